#pragma once
// CFolioTask: a long task over a file's bytes (a save, a search, a count) run on a worker thread
// while the frame stays drawn and answers. The status bar shows what is being done with a
// progress bar and a Cancel button; Escape or the button stops the task, which then ends as
// cancelled. One task runs at a time in a thread's frames.
//
// Run waits for its task in the frame's message loop, which meanwhile takes no input but Escape
// and the button (a save). Start returns at once and calls its end back on the user interface
// thread when the task is over, while the user goes on working (a search).
#include "core/TaskProgress.h"
#include "fw/Controls.h"
#include "fw/Frame.h"

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

class CFolioTask : public ITaskProgress {
public:
    using Work = std::function<void(ITaskProgress&)>;
    // After the task: bCompleted false when it was cancelled or failed (a failure has been
    // reported by then).
    using Done = std::function<void(bool bCompleted)>;

    explicit CFolioTask(CFrameWnd* pFrame);
    // A task still running is cancelled and waited for; its end is not called.
    ~CFolioTask() override;
    CFolioTask(const CFolioTask&) = delete;
    CFolioTask& operator=(const CFolioTask&) = delete;

    // Runs work on a worker thread with lpszWhat in the status bar ("Saving folio.bin...") and
    // waits for it. True when it ran to its end, false when it was cancelled. A CException the
    // work throws is thrown here.
    bool Run(LPCTSTR lpszWhat, const Work& work);
    // Starts work on a worker thread and returns; false (nothing started) while another task
    // runs. A CException the work throws is reported when it ends.
    bool Start(LPCTSTR lpszWhat, Work work, Done done);
    bool IsRunning() const { return m_worker.joinable(); }
    // Whether Run waits for it: the frame then takes no input but Escape and the button.
    bool IsModal() const { return m_bModal; }
    void Cancel() { m_bCancel = true; }

    // The task running in this thread now, or null: the frame asks it what input to let through.
    static CFolioTask* Running();
    // Whether the message may go on to its window while the task runs: Escape cancels, and
    // while Run waits only the Cancel button takes input.
    bool Filter(const MSG& msg);

    bool Continue(std::uint64_t nDone, std::uint64_t nTotal) override;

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

    void Launch(LPCTSTR lpszWhat, Work work);
    // Waits for the work of a started task, then calls its end.
    void End();
    // Joins the worker and takes the status bar back; the work's failure, if any, is returned.
    std::exception_ptr Finish();
    void ShowProgress(LPCTSTR lpszWhat);
    void HideProgress();
    void UpdateProgress();

    CFrameWnd* m_pFrame;
    CString m_strWhat;
    CWnd m_wndProgress;
    CCancelButton m_wndCancel{ *this };
    std::thread m_worker;
    std::exception_ptr m_pError;
    Done m_done;
    bool m_bModal = false;
    std::atomic<std::uint64_t> m_nDone{ 0 };
    std::atomic<std::uint64_t> m_nTotal{ 0 };
    std::atomic<bool> m_bCancel{ false };
    std::atomic<bool> m_bFinished{ false };
};
