#pragma once
// CStatisticsPass: one count of a range of the document's bytes (its histogram and, with
// slices, its entropy strip), split over the machine's cores. The sources are opened where the
// pass is made, on the user interface thread, and read by the pass wherever it runs, so the
// document may go on to other bytes meanwhile.
#include "FolioDoc.h"

#include "core/Statistics.h"

#include <memory>
#include <vector>

class CStatisticsPass {
public:
    CStatisticsPass(const CFolioDoc& doc, std::uint64_t nFirst, std::uint64_t nLength, std::uint32_t nSlices);

    // Counts; pProgress hears how far the pass is and may cancel it.
    void Run(ITaskProgress* pProgress);
    const qcore::ByteStatistics& GetResult() const { return m_result; }
    std::uint64_t GetFirst() const { return m_nFirst; }
    std::uint64_t GetLength() const { return m_nLength; }

    // The threads a pass takes: the cores, up to four, beyond which the memory's speed, not
    // the counting, bounds a pass.
    static std::size_t ThreadCount();

private:
    std::vector<std::unique_ptr<IQuadrilleSource>> m_sources;
    std::uint64_t m_nFirst;
    std::uint64_t m_nLength;
    std::uint32_t m_nSlices;
    qcore::ByteStatistics m_result;
};
