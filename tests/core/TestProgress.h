#pragma once
// A progress for the core's tests: it records every report and cancels at a chosen one.
#include "core/TaskProgress.h"

#include <utility>
#include <vector>

namespace core_tests {

class CRecordingProgress : public ITaskProgress {
public:
    // Continue returns false from report nCancelAt on (0 is the first); -1 never cancels.
    explicit CRecordingProgress(int nCancelAt = -1) : m_nCancelAt(nCancelAt) {}

    bool Continue(std::uint64_t nDone, std::uint64_t nTotal) override
    {
        m_reports.emplace_back(nDone, nTotal);
        return m_nCancelAt < 0 || static_cast<int>(m_reports.size()) <= m_nCancelAt;
    }

    // Each report's (done, total).
    const std::vector<std::pair<std::uint64_t, std::uint64_t>>& Reports() const { return m_reports; }

private:
    int m_nCancelAt;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> m_reports;
};

}  // namespace core_tests
