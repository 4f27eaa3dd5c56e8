#pragma once
// ITaskProgress: what a long task over a source (a search, a count, a save) reports as it goes,
// and where it learns that it is to stop. Called now and then from the thread the task runs on.
#include <cstdint>

class ITaskProgress {
public:
    virtual ~ITaskProgress() = default;
    // nDone of nTotal bytes are done; false stops the task, which then ends as cancelled.
    virtual bool Continue(std::uint64_t nDone, std::uint64_t nTotal) = 0;
};
