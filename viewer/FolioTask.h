#pragma once
// CFolioTask: a long task over a file's bytes (a save, and later searches and counts) run on a
// worker thread while the frame stays drawn and answers. The status bar shows what is being
// done with a progress bar and a Cancel button; Escape or the button stops the task, which
// then ends as cancelled. A failure the worker throws (a CException) comes back to the thread
// that started the task and is thrown there.
#include "core/TaskProgress.h"
#include "fw/Controls.h"
#include "fw/Frame.h"

#include <atomic>
#include <functional>

class CFolioTask : public ITaskProgress {
public:
    explicit CFolioTask(CFrameWnd* pFrame);
    ~CFolioTask() override;
    CFolioTask(const CFolioTask&) = delete;
    CFolioTask& operator=(const CFolioTask&) = delete;

    // Runs work on a worker thread, lpszWhat in the status bar ("Saving folio.bin"), and waits
    // for it in the frame's message loop, which meanwhile takes no input but Escape and the
    // Cancel button. True when the work ran to its end, false when it was cancelled.
    bool Run(LPCTSTR lpszWhat, const std::function<void(ITaskProgress&)>& work);

    // The task running in this thread's frame now, or null: the frame asks it what input to let
    // through.
    static CFolioTask* Running();
    // Whether the message may reach its window while a task runs; Escape cancels the task.
    bool Filter(const MSG& msg);

    bool Continue(std::uint64_t nDone, std::uint64_t nTotal) override;
    void Cancel() { m_bCancel = true; }

private:
    // The status bar's Cancel button: a click stops the task.
    class CCancelButton : public CButton {
    public:
        explicit CCancelButton(CFolioTask& task) : m_task(task) {}

    protected:
        afx_msg void OnClicked() { m_task.Cancel(); }
        DECLARE_MESSAGE_MAP()

    private:
        CFolioTask& m_task;
    };

    void ShowProgress(LPCTSTR lpszWhat);
    void HideProgress();
    void UpdateProgress();

    CFrameWnd* m_pFrame;
    CString m_strWhat;
    CWnd m_wndProgress;
    CCancelButton m_wndCancel{ *this };
    std::atomic<std::uint64_t> m_nDone{ 0 };
    std::atomic<std::uint64_t> m_nTotal{ 0 };
    std::atomic<bool> m_bCancel{ false };
    std::atomic<bool> m_bFinished{ false };
    CFolioTask* m_pOuter = nullptr;  // a task that was running when this one started
};
