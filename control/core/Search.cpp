#include "Search.h"

#include "ChunkReader.h"

#include <algorithm>
#include <memory>
#include <cstring>
#include <vector>

namespace qcore {

namespace {
// For each byte, the least k from 1 to nLength-1 whose set setAt(k) holds it, else nLength: the
// nearest holder decides, so once every byte has one the farther sets change nothing.
template <typename SetAt>
void NearestShifts(std::size_t nLength, SetAt setAt, std::size_t (&anShift)[256])
{
    std::fill(std::begin(anShift), std::end(anShift), nLength);
    bool abSet[256] = {};
    int nLeft = 256;
    for (std::size_t k = 1; k < nLength && nLeft > 0; ++k) {
        const ByteSet& set = setAt(k);
        for (int b = 0; b < 256; ++b) {
            if (!abSet[b] && set.Has(static_cast<std::uint8_t>(b))) {
                abSet[b] = true;
                anShift[b] = k;
                --nLeft;
            }
        }
    }
}
}  // namespace

PatternFinder::PatternFinder(const SearchPattern& pattern) : m_pattern(pattern), m_nLength(pattern.GetLength())
{
    const std::size_t nLast = m_nLength - 1;
    NearestShifts(m_nLength, [&](std::size_t k) -> const ByteSet& { return pattern.GetSet(nLast - k); }, m_anShift);
    NearestShifts(m_nLength, [&](std::size_t k) -> const ByteSet& { return pattern.GetSet(k); }, m_anShiftBack);
    for (int b = 0; b < 256; ++b) {
        const auto n = static_cast<std::uint8_t>(b);
        m_anSkip[b] = m_nLength != 0 && pattern.GetSet(nLast).Has(n) ? 0 : m_anShift[b];
        m_anSkipBack[b] = m_nLength != 0 && pattern.GetSet(0).Has(n) ? 0 : m_anShiftBack[b];
    }
}

std::size_t PatternFinder::FindFirst(const std::uint8_t* pBytes, std::size_t nCount) const
{
    return Scan<false>(pBytes, nCount);
}

std::size_t PatternFinder::FindLast(const std::uint8_t* pBytes, std::size_t nCount) const
{
    return Scan<true>(pBytes, nCount);
}

// Step j is the window starting at j forward, or at the last start less j backward, so both
// directions find the match of the least step. Each step waits on two loads (the byte under
// the window, then its move), so two lanes over the two halves of the steps go together and
// wait at the same time; the second lane's match counts only when the first lane has none.
template <bool bBackward>
std::size_t PatternFinder::Scan(const std::uint8_t* pBytes, std::size_t nCount) const
{
    if (m_nLength == 0 || nCount < m_nLength)
        return npos;
    const std::size_t nSteps = nCount - m_nLength + 1;
    const std::uint8_t* const pKey = bBackward ? pBytes + (nSteps - 1) : pBytes + (m_nLength - 1);
    const std::size_t* const anSkip = bBackward ? m_anSkipBack : m_anSkip;
    const std::size_t* const anShift = bBackward ? m_anShiftBack : m_anShift;
    auto keyAt = [pKey](std::size_t j) { return bBackward ? *(pKey - j) : pKey[j]; };
    auto startAt = [nSteps](std::size_t j) { return bBackward ? nSteps - 1 - j : j; };
    // The move from step j after the skip table sent the window there: 0 for a match.
    auto tryAt = [&](std::size_t j) { return m_pattern.MatchesAt(pBytes + startAt(j)) ? 0 : anShift[keyAt(j)]; };
    auto runLane = [&](std::size_t j, std::size_t nEnd) {
        while (j < nEnd) {
            std::size_t nMove = anSkip[keyAt(j)];
            if (nMove == 0 && (nMove = tryAt(j)) == 0)
                return startAt(j);
            j += nMove;
        }
        return npos;
    };

    std::size_t jA = 0, nEndA = nSteps / 2;
    std::size_t jB = nEndA, nEndB = nSteps;
    std::size_t nFoundB = npos;
    while (jA < nEndA && jB < nEndB) {
        std::size_t nMoveA = anSkip[keyAt(jA)];
        std::size_t nMoveB = anSkip[keyAt(jB)];
        if ((nMoveA == 0) | (nMoveB == 0)) {
            if (nMoveA == 0 && (nMoveA = tryAt(jA)) == 0)
                return startAt(jA);
            if (nMoveB == 0 && (nMoveB = tryAt(jB)) == 0) {
                nFoundB = startAt(jB);
                nEndB = jB;
            }
        }
        jA += nMoveA;
        jB += nMoveB;
    }
    const std::size_t nFoundA = runLane(jA, nEndA);
    if (nFoundA != npos)
        return nFoundA;
    return nFoundB != npos ? nFoundB : runLane(jB, nEndB);
}

namespace {
// Match starts nFirst up to nEnd (exclusive); empty when nFirst >= nEnd.
struct StartRange {
    std::uint64_t nFirst;
    std::uint64_t nEnd;
};

// One search over one or two ranges: the buffer (a chunk, no more than the search reads, and
// the bytes kept from the chunk before), the progress told to the caller.
class RangeScan {
public:
    RangeScan(IQuadrilleSource& source, const SearchPattern& pattern, std::size_t nChunk, ITaskProgress* pProgress,
              std::uint64_t nTotal, bool bReadAhead)
        : m_source(source), m_finder(pattern), m_nLength(pattern.GetLength()),
          m_nChunk(std::max(static_cast<std::size_t>(std::min<std::uint64_t>(nChunk, nTotal)), m_nLength)),
          m_buffer(m_nChunk + m_nLength - 1), m_pProgress(pProgress), m_nTotal(nTotal)
    {
        if (bReadAhead) {
            m_pReader = std::make_unique<ChunkReader>(source);
            m_next.resize(m_buffer.size());
        }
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
    // Forward's reads: the chunk started ahead, if any, else one read now.
    std::size_t ReadForward(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount);
    // Starts reading the chunk after the one just read, into the spare buffer past the bytes kept.
    void ReadAhead(std::uint64_t nPosition, std::size_t nCount);
    bool Continue() { return !m_pProgress || m_pProgress->Continue(m_nDone, m_nTotal); }

    IQuadrilleSource& m_source;
    PatternFinder m_finder;
    std::size_t m_nLength;
    std::size_t m_nChunk;
    std::vector<std::uint8_t> m_buffer;
    ITaskProgress* m_pProgress;
    std::uint64_t m_nTotal;
    std::uint64_t m_nDone = 0;
    // Reading ahead: the spare buffer the next chunk comes into (it outlives the reader, which
    // may still be reading into it when the search ends), and where that chunk starts.
    std::vector<std::uint8_t> m_next;
    std::unique_ptr<ChunkReader> m_pReader;
    bool m_bAhead = false;
    std::uint64_t m_nAheadAt = 0;
    std::size_t m_nAheadCount = 0;
};

std::size_t RangeScan::ReadForward(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount)
{
    if (!m_bAhead)
        return Read(nPosition, pBuffer, nCount);
    // The chunk read ahead is the one wanted: Forward asks for the chunks in order.
    const std::size_t nRead = m_pReader->Wait();
    m_bAhead = false;
    m_nDone += nRead;
    return m_nAheadAt == nPosition && m_nAheadCount == nCount ? nRead : Read(nPosition, pBuffer, nCount);
}

void RangeScan::ReadAhead(std::uint64_t nPosition, std::size_t nCount)
{
    if (!m_pReader || nCount == 0)
        return;
    m_nAheadAt = nPosition;
    m_nAheadCount = nCount;
    m_bAhead = true;
    m_pReader->Start(nPosition, m_next.data() + (m_nLength - 1), nCount);
}

// Chunks from the range's start on; the last nLength-1 bytes of each stay for the next.
SearchResult RangeScan::Forward(StartRange range)
{
    const std::size_t nKeep = m_nLength - 1;
    const std::uint64_t nEnd = range.nEnd - 1 + m_nLength;  // one past the last byte a match reads
    std::uint64_t nHeldAt = range.nFirst;
    std::uint64_t nNext = range.nFirst;
    std::size_t nHeld = 0;
    // Reading ahead, the chunks alternate between the two buffers; the first is read now.
    std::uint8_t* pBuffer = m_buffer.data();
    for (;;) {
        const auto nWant = static_cast<std::size_t>(std::min<std::uint64_t>(m_nChunk, nEnd - nNext));
        const std::size_t nRead = ReadForward(nNext, pBuffer + nHeld, nWant);
        nHeld += nRead;
        nNext += nRead;
        if (nRead == nWant)
            ReadAhead(nNext, static_cast<std::size_t>(std::min<std::uint64_t>(m_nChunk, nEnd - nNext)));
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
        std::uint8_t* const pNext = m_pReader ? m_next.data() : pBuffer;
        std::memmove(pNext, pBuffer + nHeld - nKeep, nKeep);
        if (m_pReader) {
            m_next.swap(m_buffer);
            pBuffer = m_buffer.data();
        }
        nHeldAt += nHeld - nKeep;
        nHeld = nKeep;
    }
}

// Chunks from the range's end down; the first nLength-1 bytes of each stay after the next.
SearchResult RangeScan::Backward(StartRange range)
{
    std::uint8_t* const pBuffer = m_buffer.data();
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
