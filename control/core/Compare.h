#pragma once
// Comparing the bytes shown with a second source of any size: the two as one source whose
// reference is the second (the grid colours every value that differs from it), the count of
// the bytes that differ, and the runs of differing bytes after or before a position. A byte
// that only one of the two has differs, so the longer one's bytes past the shorter one's end
// all differ.
#include "QuadrilleSource.h"
#include "TaskProgress.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qcore {

// The data of one source read against another as its reference. Both stay the caller's and
// must live while read; SetData takes the document's new bytes.
class CompareSource : public IQuadrilleSource {
public:
    CompareSource(IQuadrilleSource& data, IQuadrilleSource& reference) : m_pData(&data), m_pReference(&reference) {}
    void SetData(IQuadrilleSource& data) { m_pData = &data; }
    IQuadrilleSource& Data() const { return *m_pData; }

    std::uint64_t GetSize() const override { return m_pData->GetSize(); }
    std::size_t Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
    {
        return m_pData->Read(nPosition, pBuffer, nCount);
    }
    bool HasReference() const override { return true; }
    std::size_t ReadReference(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
    {
        return m_pReference->Read(nPosition, pBuffer, nCount);
    }

private:
    IQuadrilleSource* m_pData;
    IQuadrilleSource* m_pReference;
};

enum class CompareOutcome { Done, Found, NotFound, Cancelled, ReadFailed };

// Bytes a read of each source: large enough that a scan costs what reading costs.
constexpr std::size_t kCompareChunk = 4 << 20;

struct DifferenceCount {
    CompareOutcome nOutcome;   // Done, Cancelled or ReadFailed
    std::uint64_t nDiffering;  // the differing bytes from the start position up to nReached
    std::uint64_t nReached;    // where the count stopped: the larger size when Done; on
                               // ReadFailed the first byte not read
};

// Counts the differing bytes from nFrom to the end of the longer source. A count that was
// cancelled goes on from its nReached, its nDiffering added. pProgress (may be null) hears
// after each chunk, the positions as done and the larger size as the total.
DifferenceCount CountDifferences(IQuadrilleSource& data, IQuadrilleSource& reference, std::uint64_t nFrom,
                                 ITaskProgress* pProgress, std::size_t nChunk = kCompareChunk);

struct DifferenceRun {
    CompareOutcome nOutcome;  // Found, NotFound, Cancelled or ReadFailed
    std::uint64_t nPosition;  // Found: the run's first byte; ReadFailed: the first byte not read
    std::uint64_t nLength;    // Found: the run's length
};

// The sources one thread of a scan reads: the data and its reference.
struct SourcePair {
    IQuadrilleSource* pData;
    IQuadrilleSource* pReference;
};

// A run is a longest stretch of differing bytes of the data. Forward: the first run that
// starts at or after nFrom (a run that began before nFrom is passed over). Backward: the last
// run that starts before nFrom, whole (it may reach past nFrom). Runs lie within the data's
// size: the reference's bytes past the data's end have no place to be shown. pProgress (may
// be null) hears after each chunk, with the bytes scanned of those between nFrom and the
// data's end (its start, backward), from the calling thread.
//
// Given several pairs (the same bytes each, through sources of their own), the chunks go
// round them, one thread a pair, the first on the calling thread: reading and comparing
// then go on in parallel, and a scan of two files costs no more than reading them.
// The pairs worth giving such a scan on this machine: three, fewer where there are fewer cores.
unsigned CompareLanes();
DifferenceRun FindDifference(const std::vector<SourcePair>& pairs, std::uint64_t nFrom, bool bBackward,
                             ITaskProgress* pProgress, std::size_t nChunk = kCompareChunk);
DifferenceRun FindDifference(IQuadrilleSource& data, IQuadrilleSource& reference, std::uint64_t nFrom, bool bBackward,
                             ITaskProgress* pProgress, std::size_t nChunk = kCompareChunk);

}  // namespace qcore
