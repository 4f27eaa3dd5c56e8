#include "FolioTask.h"

#include "fw/AfxRes.h"
#include "fw/MessageLoop.h"

#include <commctrl.h>
#include <exception>
#include <thread>

namespace {
constexpr UINT kCancelId = 0xE8F0;
constexpr UINT_PTR kProgressTimer = 0xE8F1;
constexpr UINT kProgressRange = 1000;
thread_local CFolioTask* t_pRunning = nullptr;
}  // namespace

BEGIN_MESSAGE_MAP(CFolioTask::CCancelButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, &CFolioTask::CCancelButton::OnClicked)
END_MESSAGE_MAP()

CFolioTask::CFolioTask(CFrameWnd* pFrame) : m_pFrame(pFrame) {}

CFolioTask::~CFolioTask()
{
    HideProgress();
}

CFolioTask* CFolioTask::Running()
{
    return t_pRunning;
}

bool CFolioTask::Continue(std::uint64_t nDone, std::uint64_t nTotal)
{
    m_nDone = nDone;
    m_nTotal = nTotal;
    return !m_bCancel;
}

bool CFolioTask::Run(LPCTSTR lpszWhat, const std::function<void(ITaskProgress&)>& work)
{
    m_bCancel = false;
    m_bFinished = false;
    m_nDone = m_nTotal = 0;
    CException* pError = nullptr;
    std::exception_ptr pOther;
    const DWORD nThread = ::GetCurrentThreadId();
    std::thread worker([&] {
        try {
            work(*this);
        } catch (CException* e) {
            pError = e;
        } catch (...) {
            pOther = std::current_exception();
        }
        m_bFinished = true;
        ::PostThreadMessageA(nThread, WM_NULL, 0, 0);  // wakes the loop below
    });
    m_pOuter = t_pRunning;
    t_pRunning = this;
    ShowProgress(lpszWhat);
    AfxRunModalLoop(nullptr, [this] { return m_bFinished.load(); });
    worker.join();
    HideProgress();
    t_pRunning = m_pOuter;
    if (pError)
        throw pError;
    if (pOther)
        std::rethrow_exception(pOther);
    return !m_bCancel;
}

bool CFolioTask::Filter(const MSG& msg)
{
    const bool bKey = msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
    const bool bMouse = (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
                        (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCXBUTTONDBLCLK);
    if (msg.message == WM_TIMER && msg.wParam == kProgressTimer) {
        UpdateProgress();
        return false;
    }
    if (bKey && msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
        Cancel();
        return false;
    }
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
    if (m_pFrame && m_pFrame->m_hWnd)
        m_pFrame->KillTimer(kProgressTimer);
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
    const std::uint64_t nTotal = m_nTotal, nDone = m_nDone;
    const auto nPos = nTotal > 0 ? static_cast<WPARAM>(static_cast<double>(nDone) / static_cast<double>(nTotal) * kProgressRange) : 0;
    m_wndProgress.SendMessage(PBM_SETPOS, nPos);
}
