/*
 * Runs one piece of work on a worker thread while the user interface thread goes on handling
 * messages. The two threads share atomic counters and flags, plus the stored failure, which is
 * read only after the join; the windows are created, updated and destroyed on the user interface
 * side. Run and Start both go through Launch, and each end goes through Finish. In between, Filter
 * sees the thread's messages: its timer moves the progress bar and, for a task from Start, notices
 * that the work is over.
 */
#include "FolioTask.h"

#include "fw/AfxRes.h"
#include "fw/MessageLoop.h"
#include "fw/WinApp.h"

#include <commctrl.h>
#include <utility>

namespace {
constexpr UINT kCancelId = 0xE8F0;
constexpr UINT_PTR kProgressTimer = 0xE8F1;
constexpr UINT kProgressRange = 1000;
// Being per thread, this is null when read from the worker, which has its own copy.
thread_local CFolioTask* t_pRunning = nullptr;

// A failure the work threw, as a CException to report, or thrown on.
void ReportFailure(const std::exception_ptr& pError)
{
    try {
        std::rethrow_exception(pError);
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
    }
}
}  // namespace

BEGIN_MESSAGE_MAP(CFolioTask::CCancelButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, &CFolioTask::CCancelButton::OnClicked)
END_MESSAGE_MAP()

CFolioTask::CFolioTask(CFrameWnd* pFrame) : m_pFrame(pFrame) {}

CFolioTask::~CFolioTask()
{
    // Destroying a joinable std::thread ends the program, so the worker must be joined first. The
    // wait lasts until the work heeds the cancel or finishes.
    if (IsRunning()) {
        Cancel();
        const std::exception_ptr pError = Finish();
        if (pError) {
            try {
                std::rethrow_exception(pError);
            } catch (CException* e) {
                e->Delete();  // nobody is left to tell
            } catch (...) {
            }
        }
    }
}

CFolioTask* CFolioTask::Running()
{
    return t_pRunning;
}

// Called by the work, on the worker thread. Cancelling is cooperative: false asks the work to
// return, and nothing interrupts it between two calls.
bool CFolioTask::Continue(std::uint64_t nDone, std::uint64_t nTotal)
{
    m_nDone = nDone;
    m_nTotal = nTotal;
    return !m_bCancel;
}

void CFolioTask::Launch(LPCTSTR lpszWhat, Work work)
{
    // The state is reset before the thread exists, because the worker may write to it at once.
    m_bCancel = false;
    m_bFinished = false;
    m_nDone = m_nTotal = 0;
    m_pError = nullptr;
    // Taken outside the lambda, where the same call would name the worker instead of the thread to
    // wake.
    const DWORD nThread = ::GetCurrentThreadId();
    m_worker = std::thread([this, nThread, work = std::move(work)] {
        try {
            work(*this);
        } catch (...) {
            // An exception that left the thread's function would end the program, so it is carried
            // over to Finish.
            m_pError = std::current_exception();
        }
        // Set after m_pError and before the post: a loop woken earlier would find the flag false
        // and could go back to sleep.
        m_bFinished = true;
        ::PostThreadMessageA(nThread, WM_NULL, 0, 0);  // wakes a loop waiting for the end
    });
    t_pRunning = this;
    ShowProgress(lpszWhat);
}

std::exception_ptr CFolioTask::Finish()
{
    // Once joined, the worker can no longer touch m_pError, so it is read without a lock.
    m_worker.join();
    HideProgress();
    if (t_pRunning == this)
        t_pRunning = nullptr;
    return std::exchange(m_pError, nullptr);
}

bool CFolioTask::Run(LPCTSTR lpszWhat, const Work& work)
{
    // A task in the background gives way to one the user waits for.
    if (t_pRunning && t_pRunning != this) {
        // The background task's end is called, with bCompleted false, before the new work starts.
        t_pRunning->Cancel();
        t_pRunning->End();
    }
    m_bModal = true;
    Launch(lpszWhat, work);
    AfxRunModalLoop(nullptr, [this] { return m_bFinished.load(); });
    // The status bar is cleared and the worker joined before a failure is thrown on, so the task
    // can be used again.
    const std::exception_ptr pError = Finish();
    if (pError)
        std::rethrow_exception(pError);
    return !m_bCancel;
}

bool CFolioTask::Start(LPCTSTR lpszWhat, Work work, Done done)
{
    if (t_pRunning)
        return false;
    m_bModal = false;
    m_done = std::move(done);
    Launch(lpszWhat, std::move(work));
    return true;
}

void CFolioTask::End()
{
    // The end comes back here, in the user interface thread, once the work is over.
    const std::exception_ptr pError = Finish();
    const bool bCompleted = !pError && !m_bCancel;
    if (pError)
        ReportFailure(pError);
    // Moved to a local first, so that the callback may start this same task with a new end without
    // overwriting the function being run.
    const Done done = std::move(m_done);
    if (done)
        done(bCompleted);
}

bool CFolioTask::Filter(const MSG& msg)
{
    if (msg.message == WM_TIMER && msg.wParam == kProgressTimer) {
        UpdateProgress();
        // A background task's end is noticed at a timer tick, so it may come about 100 ms late.
        // Run needs no such check, as its loop watches the flag.
        if (!m_bModal && m_bFinished)
            End();
        return false;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
        Cancel();
        return false;
    }
    if (!m_bModal)
        return true;
    const bool bKey = msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
    // Mouse input on the window's frame counts as well, or the title bar's buttons would still
    // work while Run waits.
    const bool bMouse = (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
                        (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCXBUTTONDBLCLK);
    if (bMouse && m_wndCancel.m_hWnd && msg.hwnd == m_wndCancel.m_hWnd)
        return true;
    return !bKey && !bMouse;
}

void CFolioTask::ShowProgress(LPCTSTR lpszWhat)
{
    m_strWhat = lpszWhat;
    CControlBar* pBar = m_pFrame ? m_pFrame->GetControlBar(AFX_IDW_STATUS_BAR) : nullptr;
    if (!pBar || !pBar->m_hWnd)
        return;
    m_pFrame->SetMessageText(m_strWhat);
    // The bar and the button stand at the right end of the message pane.
    CRect rcPane;
    pBar->SendMessage(SB_GETRECT, 0, reinterpret_cast<LPARAM>(&rcPane));
    // Sizes follow the pane's height. A pane 22 high with its right edge at 600 gives cyInner 20,
    // a button 80 wide from 519 to 599, and a bar 240 wide from 275 to 515.
    const int cyInner = rcPane.Height() - 2;
    const int cxButton = 8 * cyInner / 2, cxBar = 12 * cyInner;
    CRect rcButton(rcPane.right - cxButton - 1, rcPane.top + 1, rcPane.right - 1, rcPane.bottom - 1);
    CRect rcProgress(rcButton.left - cxBar - 4, rcButton.top, rcButton.left - 4, rcButton.bottom);
    m_wndProgress.Create(PROGRESS_CLASSA, nullptr, WS_CHILD | WS_VISIBLE, rcProgress, pBar, 0);
    m_wndProgress.SendMessage(PBM_SETRANGE32, 0, kProgressRange);
    m_wndCancel.Create("Cancel", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rcButton, pBar, kCancelId);
    m_wndCancel.SendMessage(WM_SETFONT, pBar->SendMessage(WM_GETFONT), FALSE);
    m_pFrame->SetTimer(kProgressTimer, 100);
    pBar->UpdateWindow();
}

void CFolioTask::HideProgress()
{
    if (m_pFrame && m_pFrame->m_hWnd) {
        m_pFrame->KillTimer(kProgressTimer);
        m_pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    }
    // Tested one by one, since ShowProgress creates neither window when there is no status bar.
    if (m_wndProgress.m_hWnd)
        m_wndProgress.DestroyWindow();
    if (m_wndCancel.m_hWnd)
        m_wndCancel.DestroyWindow();
}

void CFolioTask::UpdateProgress()
{
    if (!m_wndProgress.m_hWnd)
        return;
    m_pFrame->SetMessageText(m_strWhat);  // the idle update may have put its own message there
    // Each counter is loaded once, so the total tested against zero is the one divided by. The
    // worker may still change one between the two loads.
    const std::uint64_t nTotal = m_nTotal, nDone = m_nDone;
    // Dividing as double avoids overflow on huge files: 1 GB done of 4 GB gives 0.25, position 250
    // of 1000. An unknown total shows 0.
    const auto nPos = nTotal > 0 ? static_cast<WPARAM>(static_cast<double>(nDone) / static_cast<double>(nTotal) * kProgressRange) : 0;
    m_wndProgress.SendMessage(PBM_SETPOS, nPos);
}
