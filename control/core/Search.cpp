#include "Search.h"

#include "ChunkReader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace qcore {

namespace {
// Match starts nFirst up to nEnd (exclusive); empty when nFirst >= nEnd.
struct StartRange {
    std::uint64_t nFirst;
    std::uint64_t nEnd;
};

// Reading ahead, the chunks started while one is scanned: enough that the next read starts as
// soon as one is done, however late the scan hears of it.
constexpr std::size_t kReadsAhead = 4;

// One search over one or two ranges: the buffers (each a chunk, no more than the search reads,
// and the bytes kept from the chunk before), the progress told to the caller.
class RangeScan {
public:
    RangeScan(IQuadrilleSource& source, const SearchPattern& pattern, std::size_t nChunk, ITaskProgress* pProgress,
              std::uint64_t nTotal, bool bReadAhead)
        : m_source(source), m_finder(pattern), m_nLength(pattern.GetLength()),
          m_nChunk(std::max(static_cast<std::size_t>(std::min<std::uint64_t>(nChunk, nTotal)), m_nLength)),
          m_pProgress(pProgress), m_nTotal(nTotal),
          m_buffers(bReadAhead ? 1 + kReadsAhead : 1, std::vector<std::uint8_t>(m_nChunk + m_nLength - 1))
    {
        if (bReadAhead)
            m_pReader = std::make_unique<ChunkReader>(source);
    }

    SearchResult Forward(StartRange range);
    SearchResult Backward(StartRange range);

private:
    SearchResult Outcome(SearchOutcome nOutcome, std::uint64_t nPosition = 0) const
    {
        return { nOutcome, nPosition, nOutcome == SearchOutcome::Found ? m_nLength : 0, false };
    }
    std::size_t Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount)
    {
        const std::size_t nRead = m_source.Read(nPosition, pBuffer, nCount);
        m_nDone += nRead;
        return nRead;
    }
    // Forward's reads: the oldest chunk started ahead, if any, else one read now.
    std::size_t ReadForward(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount);
    // Starts reading the chunks after those started, from nPosition on when none is, up to nEnd,
    // each into the next buffer free, past the bytes kept.
    void ReadAhead(std::uint64_t nPosition, std::uint64_t nEnd);
    bool Continue() { return !m_pProgress || m_pProgress->Continue(m_nDone, m_nTotal); }

    IQuadrilleSource& m_source;
    PatternFinder m_finder;
    std::size_t m_nLength;
    std::size_t m_nChunk;
    ITaskProgress* m_pProgress;
    std::uint64_t m_nTotal;
    std::uint64_t m_nDone = 0;
    // The buffers the chunks come into in turn, one without reading ahead (they outlive the
    // reader, which may still be reading into one when the search ends); the one scanned; and
    // the reads started, into the buffers after it in turn, and where the last of them ends.
    std::vector<std::vector<std::uint8_t>> m_buffers;
    std::size_t m_nScanned = 0;
    std::size_t m_nAhead = 0;
    std::uint64_t m_nAheadEnd = 0;
    std::unique_ptr<ChunkReader> m_pReader;
};

std::size_t RangeScan::ReadForward(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount)
{
    if (m_nAhead == 0)
        return Read(nPosition, pBuffer, nCount);
    // The oldest chunk started ahead is the one wanted: the chunks started follow on from the
    // end of a whole read, and Forward goes on only after whole reads.
    --m_nAhead;
    const std::size_t nRead = m_pReader->Wait();
    m_nDone += nRead;
    return nRead;
}

void RangeScan::ReadAhead(std::uint64_t nPosition, std::uint64_t nEnd)
{
    if (!m_pReader)
        return;
    if (m_nAhead == 0)
        m_nAheadEnd = nPosition;
    while (m_nAhead < kReadsAhead && m_nAheadEnd < nEnd) {
        const auto nCount = static_cast<std::size_t>(std::min<std::uint64_t>(m_nChunk, nEnd - m_nAheadEnd));
        std::vector<std::uint8_t>& buffer = m_buffers[(m_nScanned + 1 + m_nAhead) % m_buffers.size()];
        m_pReader->Start(m_nAheadEnd, buffer.data() + (m_nLength - 1), nCount);
        m_nAheadEnd += nCount;
        ++m_nAhead;
    }
}

// Chunks from the range's start on; the last nLength-1 bytes of each stay for the next.
SearchResult RangeScan::Forward(StartRange range)
{
    const std::size_t nKeep = m_nLength - 1;
    const std::uint64_t nEnd = range.nEnd - 1 + m_nLength;  // one past the last byte a match reads
    std::uint64_t nHeldAt = range.nFirst;
    std::uint64_t nNext = range.nFirst;
    std::size_t nHeld = 0;
    // Reading ahead, the first chunk is read now and the next ones come into the buffers after.
    std::uint8_t* pBuffer = m_buffers[m_nScanned].data();
    for (;;) {
        const auto nWant = static_cast<std::size_t>(std::min<std::uint64_t>(m_nChunk, nEnd - nNext));
        const std::size_t nRead = ReadForward(nNext, pBuffer + nHeld, nWant);
        nHeld += nRead;
        nNext += nRead;
        if (nRead == nWant)
            ReadAhead(nNext, nEnd);
        // Every byte before a failed read was read, so a match among them is still the first.
        const std::size_t nAt = m_finder.FindFirst(pBuffer, nHeld);
        if (nAt != PatternFinder::npos)
            return Outcome(SearchOutcome::Found, nHeldAt + nAt);
        if (nRead < nWant)
            return Outcome(SearchOutcome::ReadFailed, nNext);
        if (nNext == nEnd)
            return Outcome(SearchOutcome::NotFound);
        if (!Continue())
            return Outcome(SearchOutcome::Cancelled);
        m_nScanned = (m_nScanned + 1) % m_buffers.size();
        std::uint8_t* const pNext = m_buffers[m_nScanned].data();
        std::memmove(pNext, pBuffer + nHeld - nKeep, nKeep);
        pBuffer = pNext;
        nHeldAt += nHeld - nKeep;
        nHeld = nKeep;
    }
}

// Chunks from the range's end down; the first nLength-1 bytes of each stay after the next.
SearchResult RangeScan::Backward(StartRange range)
{
    std::uint8_t* const pBuffer = m_buffers[m_nScanned].data();
    const std::size_t nKeep = m_nLength - 1;
    std::uint64_t nHeldAt = range.nEnd - 1 + m_nLength;
    std::size_t nHeld = 0;
    for (;;) {
        const auto nWant = static_cast<std::size_t>(std::min<std::uint64_t>(m_nChunk, nHeldAt - range.nFirst));
        const std::size_t nCarry = std::min(nHeld, nKeep);
        std::memmove(pBuffer + nWant, pBuffer, nCarry);
        // Bytes above a failed read are unknown, so no match below them can be the last.
        const std::size_t nRead = Read(nHeldAt - nWant, pBuffer, nWant);
        if (nRead < nWant)
            return Outcome(SearchOutcome::ReadFailed, nHeldAt - nWant + nRead);
        nHeldAt -= nWant;
        nHeld = nWant + nCarry;
        const std::size_t nAt = m_finder.FindLast(pBuffer, nHeld);
        if (nAt != PatternFinder::npos)
            return Outcome(SearchOutcome::Found, nHeldAt + nAt);
        if (nHeldAt == range.nFirst)
            return Outcome(SearchOutcome::NotFound);
        if (!Continue())
            return Outcome(SearchOutcome::Cancelled);
    }
}
}  // namespace

SearchResult SearchSource(IQuadrilleSource& source, const SearchPattern& pattern, std::uint64_t nFrom,
                          const SearchOptions& options, ITaskProgress* pProgress)
{
    const std::uint64_t nLength = pattern.GetLength();
    const std::uint64_t nSize = source.GetSize();
    if (nLength == 0 || nSize < nLength)
        return { SearchOutcome::NotFound, 0, 0, false };
    const std::uint64_t nStarts = nSize - nLength + 1;
    nFrom = std::min(nFrom, nStarts);
    const StartRange before = { 0, nFrom };
    const StartRange after = { nFrom, nStarts };
    const StartRange first = options.bBackward ? before : after;
    const StartRange second = options.bBackward ? after : before;
    const bool bFirst = first.nFirst < first.nEnd;
    const bool bSecond = options.bWrap && second.nFirst < second.nEnd;

    // The bytes the ranges read, for the progress.
    auto span = [&](StartRange range, bool bScanned) { return bScanned ? range.nEnd - range.nFirst + nLength - 1 : 0; };
    const std::uint64_t nTotal = span(first, bFirst) + span(second, bSecond);
    RangeScan scan(source, pattern, options.nChunkSize, pProgress, nTotal, options.bReadAhead && !options.bBackward);
    auto scanRange = [&](StartRange range) { return options.bBackward ? scan.Backward(range) : scan.Forward(range); };
    if (bFirst) {
        const SearchResult result = scanRange(first);
        if (result.nOutcome != SearchOutcome::NotFound || !bSecond)
            return result;
    }
    if (!bSecond)
        return { SearchOutcome::NotFound, 0, 0, false };
    SearchResult result = scanRange(second);
    result.bWrapped = true;
    return result;
}

}  // namespace qcore
