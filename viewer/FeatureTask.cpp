/*
 * Gives a feature one call for short and long work, choosing between the calling thread and the
 * task's worker.
 */
#include "FeatureTask.h"

#include <utility>

namespace {
// Quick work is never stopped.
class CNoProgress : public ITaskProgress {
public:
    bool Continue(std::uint64_t, std::uint64_t) override { return true; }
};
}  // namespace

bool RunFeatureWork(CFolioTask& task, bool bInBackground, LPCTSTR lpszWhat, CFolioTask::Work work, CFolioTask::Done done)
{
    if (CFolioTask::Running())
        return false;
    if (bInBackground)
        return task.Start(lpszWhat, std::move(work), std::move(done));
    CNoProgress progress;
    // Run here, work and done have both finished when the call returns.
    work(progress);
    done(true);
    return true;
}
