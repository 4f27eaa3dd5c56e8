#include "Compare.h"

#include "PairReader.h"

#include <algorithm>
#include <cstring>

namespace qcore {

namespace {
// Blocks of both buffers are compared whole first: a pair that mostly agrees costs one pass
// that the compiler makes vector operations of (the C library's memcmp may go a byte at a
// time), and only a block that differs is looked at byte by byte.
constexpr std::size_t kBlock = 4096;

bool SameBytes(const std::uint8_t* pA, const std::uint8_t* pB, std::size_t nCount)
{
    // Words of the machine's width: a 32-bit build has no 64-bit operations to spare.
    using Word = std::uintptr_t;
    Word nDiffer = 0;
    std::size_t i = 0;
    for (; i + sizeof(Word) <= nCount; i += sizeof(Word)) {
        Word a, b;
        std::memcpy(&a, pA + i, sizeof(Word));
        std::memcpy(&b, pB + i, sizeof(Word));
        nDiffer |= a ^ b;
    }
    for (; i < nCount; ++i)
        nDiffer |= static_cast<Word>(pA[i] ^ pB[i]);
    return nDiffer == 0;
}

// The bytes of a word that are not zero: a byte's high bit after adding 0x7F to its low
// seven bits is set when those bits are not all zero, and its own high bit joins it.
unsigned NonZeroBytes(std::uint64_t v)
{
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t nHigh = (((v & kLow7) + kLow7) | v) & ~kLow7;
    return static_cast<unsigned>(__builtin_popcountll(nHigh));
}

std::uint64_t CountMismatches(const std::uint8_t* pA, const std::uint8_t* pB, std::size_t nCount)
{
    std::uint64_t nDiffering = 0;
    for (std::size_t nBlock = 0; nBlock < nCount; nBlock += kBlock) {
        const std::size_t nEnd = std::min(nCount, nBlock + kBlock);
        if (SameBytes(pA + nBlock, pB + nBlock, nEnd - nBlock))
            continue;
        std::size_t i = nBlock;
        for (; i + 8 <= nEnd; i += 8) {
            std::uint64_t a, b;
            std::memcpy(&a, pA + i, 8);
            std::memcpy(&b, pB + i, 8);
            nDiffering += NonZeroBytes(a ^ b);
        }
        for (; i < nEnd; ++i)
            nDiffering += pA[i] != pB[i];
    }
    return nDiffering;
}

// The first (last) index of the nCount bytes where the two differ (bDiffer) or agree, or nCount.
std::size_t FirstWhere(bool bDiffer, const std::uint8_t* pA, const std::uint8_t* pB, std::size_t nCount)
{
    std::size_t i = 0;
    if (bDiffer) {
        while (i < nCount) {
            const std::size_t n = std::min(kBlock, nCount - i);
            if (!SameBytes(pA + i, pB + i, n))
                break;
            i += n;
        }
    }
    for (; i < nCount; ++i) {
        if ((pA[i] != pB[i]) == bDiffer)
            return i;
    }
    return nCount;
}

std::size_t LastWhere(bool bDiffer, const std::uint8_t* pA, const std::uint8_t* pB, std::size_t nCount)
{
    std::size_t nEnd = nCount;
    if (bDiffer) {
        while (nEnd > 0) {
            const std::size_t n = std::min(kBlock, nEnd);
            if (!SameBytes(pA + nEnd - n, pB + nEnd - n, n))
                break;
            nEnd -= n;
        }
    }
    for (std::size_t i = nEnd; i-- > 0;) {
        if ((pA[i] != pB[i]) == bDiffer)
            return i;
    }
    return nCount;
}

struct Probe {
    CompareOutcome nOutcome;  // Found, NotFound, Cancelled or ReadFailed
    std::uint64_t nPosition;  // Found: where; ReadFailed: the first byte not read
};

// Chunks smaller than this cost less to read than to hand to another thread.
constexpr std::size_t kReadAheadChunk = 64 * 1024;

// Both sources read in chunks aligned to the chunk size, the last chunk kept, the next one
// read ahead while this one is looked at: the steps of one search that start where the one
// before stopped read nothing twice. Past the shorter source's end every byte differs and
// nothing is read.
class PairScan {
public:
    PairScan(IQuadrilleSource& data, IQuadrilleSource& reference, std::size_t nChunk, ITaskProgress* pProgress)
        : m_data(data), m_reference(reference), m_nDataSize(data.GetSize()), m_nReferenceSize(reference.GetSize()),
          m_nCommon(std::min(m_nDataSize, m_nReferenceSize)), m_nChunk(std::max<std::size_t>(nChunk, 1)),
          m_pProgress(pProgress), m_reader(data, reference, m_nChunk)
    {
    }

    std::uint64_t DataSize() const { return m_nDataSize; }
    std::uint64_t Common() const { return m_nCommon; }
    std::uint64_t Longer() const { return std::max(m_nDataSize, m_nReferenceSize); }

    // The progress counts from nOrigin, up to nTotal bytes away.
    void SetProgress(std::uint64_t nOrigin, std::uint64_t nTotal)
    {
        m_nOrigin = nOrigin;
        m_nTotal = nTotal;
    }

    // The first (Forward) or last (Backward) position of [nFirst, nEnd) where the bytes
    // differ (bDiffer) or agree.
    Probe Forward(bool bDiffer, std::uint64_t nFirst, std::uint64_t nEnd);
    Probe Backward(bool bDiffer, std::uint64_t nFirst, std::uint64_t nEnd);
    // Calls each of the chunks of [nFirst, nEnd) within the common part in turn, as
    // visit(position, bytes of the data, bytes of the reference, count): Done, or how it stopped.
    template <typename Visit>
    Probe Chunks(std::uint64_t nFirst, std::uint64_t nEnd, bool bBackward, Visit visit);

private:
    // The aligned chunk that holds nPosition, and its bytes within the common part.
    std::uint64_t ChunkAt(std::uint64_t nPosition) const { return nPosition / m_nChunk * m_nChunk; }
    std::size_t ChunkBytes(std::uint64_t nChunkAt) const
    {
        return static_cast<std::size_t>(std::min<std::uint64_t>(m_nChunk, m_nCommon - nChunkAt));
    }
    // Has the bytes [nFirst, nEnd) of one aligned chunk of both at hand, reading the chunk
    // unless it is the one read last or ahead; false with the first byte that could not be read.
    bool Load(std::uint64_t nFirst, std::uint64_t nEnd, std::uint64_t& nFailedAt);
    bool Continue(std::uint64_t nPosition)
    {
        const std::uint64_t nDone = nPosition > m_nOrigin ? nPosition - m_nOrigin : m_nOrigin - nPosition;
        return !m_pProgress || m_pProgress->Continue(nDone, m_nTotal);
    }

    IQuadrilleSource& m_data;
    IQuadrilleSource& m_reference;
    std::uint64_t m_nDataSize;
    std::uint64_t m_nReferenceSize;
    std::uint64_t m_nCommon;
    std::size_t m_nChunk;
    ITaskProgress* m_pProgress;
    std::uint64_t m_nOrigin = 0;
    std::uint64_t m_nTotal = 0;
    PairReader m_reader;
    PairReader::Chunk m_chunk = {};
};

bool PairScan::Load(std::uint64_t nFirst, std::uint64_t nEnd, std::uint64_t& nFailedAt)
{
    const std::uint64_t nChunkAt = ChunkAt(nFirst);
    m_chunk = m_reader.Read(nChunkAt, ChunkBytes(nChunkAt));
    if (nEnd <= nChunkAt + m_chunk.nRead)
        return true;
    nFailedAt = std::max(nFirst, nChunkAt + m_chunk.nRead);
    return false;
}

template <typename Visit>
Probe PairScan::Chunks(std::uint64_t nFirst, std::uint64_t nEnd, bool bBackward, Visit visit)
{
    nEnd = std::min(nEnd, m_nCommon);
    if (nFirst >= nEnd)
        return { CompareOutcome::Done, 0 };
    std::uint64_t nAt = bBackward ? nEnd : nFirst;
    for (;;) {
        // The piece of the aligned chunk that holds nAt (backward: the byte before it).
        std::uint64_t nPieceFirst, nPieceEnd;
        if (bBackward) {
            nPieceEnd = nAt;
            nPieceFirst = std::max(nFirst, (nAt - 1) / m_nChunk * m_nChunk);
        } else {
            nPieceFirst = nAt;
            nPieceEnd = std::min(nEnd, (nAt / m_nChunk + 1) * m_nChunk);
        }
        // A read that failed inside the piece leaves its bytes before the failure to look at
        // going forward; going backward, the bytes above them are unknown.
        std::uint64_t nFailedAt = 0;
        const bool bLoaded = Load(nPieceFirst, nPieceEnd, nFailedAt);
        const bool bMore = bBackward ? nPieceFirst > nFirst : nPieceEnd < nEnd;
        if (bLoaded && bMore && m_nChunk >= kReadAheadChunk) {
            const std::uint64_t nNextAt = bBackward ? ChunkAt(nPieceFirst - 1) : nPieceEnd;
            m_reader.ReadAhead(nNextAt, ChunkBytes(nNextAt));
        }
        const std::uint64_t nVisitEnd = bLoaded ? nPieceEnd : bBackward ? nPieceFirst : nFailedAt;
        if (nVisitEnd > nPieceFirst) {
            const auto nOffset = static_cast<std::size_t>(nPieceFirst - m_chunk.nAt);
            const Probe probe = visit(nPieceFirst, m_chunk.pFirst + nOffset, m_chunk.pSecond + nOffset,
                                      static_cast<std::size_t>(nVisitEnd - nPieceFirst));
            if (probe.nOutcome != CompareOutcome::Done)
                return probe;
        }
        if (!bLoaded)
            return { CompareOutcome::ReadFailed, nFailedAt };
        nAt = bBackward ? nPieceFirst : nPieceEnd;
        if (nAt == (bBackward ? nFirst : nEnd))
            return { CompareOutcome::Done, 0 };
        if (!Continue(nAt))
            return { CompareOutcome::Cancelled, 0 };
    }
}

Probe PairScan::Forward(bool bDiffer, std::uint64_t nFirst, std::uint64_t nEnd)
{
    const Probe probe = Chunks(nFirst, nEnd, false, [bDiffer](std::uint64_t nAt, const std::uint8_t* pA, const std::uint8_t* pB, std::size_t n) {
        const std::size_t i = FirstWhere(bDiffer, pA, pB, n);
        return i < n ? Probe{ CompareOutcome::Found, nAt + i } : Probe{ CompareOutcome::Done, 0 };
    });
    if (probe.nOutcome != CompareOutcome::Done)
        return probe;
    const std::uint64_t nTail = std::max(nFirst, m_nCommon);
    if (bDiffer && nTail < nEnd)
        return { CompareOutcome::Found, nTail };
    return { CompareOutcome::NotFound, 0 };
}

Probe PairScan::Backward(bool bDiffer, std::uint64_t nFirst, std::uint64_t nEnd)
{
    if (bDiffer && nEnd > std::max(nFirst, m_nCommon))
        return { CompareOutcome::Found, nEnd - 1 };
    const Probe probe = Chunks(nFirst, nEnd, true, [bDiffer](std::uint64_t nAt, const std::uint8_t* pA, const std::uint8_t* pB, std::size_t n) {
        const std::size_t i = LastWhere(bDiffer, pA, pB, n);
        return i < n ? Probe{ CompareOutcome::Found, nAt + i } : Probe{ CompareOutcome::Done, 0 };
    });
    return probe.nOutcome == CompareOutcome::Done ? Probe{ CompareOutcome::NotFound, 0 } : probe;
}

DifferenceRun Failed(const Probe& probe)
{
    return { probe.nOutcome, probe.nOutcome == CompareOutcome::ReadFailed ? probe.nPosition : 0, 0 };
}
}  // namespace

DifferenceCount CountDifferences(IQuadrilleSource& data, IQuadrilleSource& reference, std::uint64_t nFrom,
                                 ITaskProgress* pProgress, std::size_t nChunk)
{
    PairScan scan(data, reference, nChunk, pProgress);
    scan.SetProgress(0, scan.Longer());
    std::uint64_t nDiffering = 0, nReached = nFrom;
    const Probe probe = scan.Chunks(nFrom, scan.Common(), false, [&](std::uint64_t nAt, const std::uint8_t* pA, const std::uint8_t* pB, std::size_t n) {
        nDiffering += CountMismatches(pA, pB, n);
        nReached = nAt + n;
        return Probe{ CompareOutcome::Done, 0 };
    });
    if (probe.nOutcome == CompareOutcome::ReadFailed)
        return { probe.nOutcome, nDiffering, probe.nPosition };
    if (probe.nOutcome == CompareOutcome::Cancelled)
        return { probe.nOutcome, nDiffering, nReached };
    const std::uint64_t nTail = std::max(nFrom, scan.Common());
    if (scan.Longer() > nTail)
        nDiffering += scan.Longer() - nTail;
    return { CompareOutcome::Done, nDiffering, std::max(nFrom, scan.Longer()) };
}

DifferenceRun FindDifference(IQuadrilleSource& data, IQuadrilleSource& reference, std::uint64_t nFrom, bool bBackward,
                             ITaskProgress* pProgress, std::size_t nChunk)
{
    PairScan scan(data, reference, nChunk, pProgress);
    const std::uint64_t nEnd = scan.DataSize();
    if (bBackward) {
        const std::uint64_t nTop = std::min(nFrom, nEnd);
        scan.SetProgress(nTop, nTop);
        // The last differing byte before nFrom lies in the run wanted; then the run's ends.
        const Probe last = scan.Backward(true, 0, nTop);
        if (last.nOutcome != CompareOutcome::Found)
            return Failed(last);
        const Probe before = scan.Backward(false, 0, last.nPosition);
        if (before.nOutcome != CompareOutcome::Found && before.nOutcome != CompareOutcome::NotFound)
            return Failed(before);
        const Probe after = scan.Forward(false, last.nPosition, nEnd);
        if (after.nOutcome != CompareOutcome::Found && after.nOutcome != CompareOutcome::NotFound)
            return Failed(after);
        const std::uint64_t nStart = before.nOutcome == CompareOutcome::Found ? before.nPosition + 1 : 0;
        const std::uint64_t nStop = after.nOutcome == CompareOutcome::Found ? after.nPosition : nEnd;
        return { CompareOutcome::Found, nStart, nStop - nStart };
    }
    if (nFrom >= nEnd)
        return { CompareOutcome::NotFound, 0, 0 };
    scan.SetProgress(nFrom, nEnd - nFrom);
    // A run that holds the byte before nFrom began before it: the search starts after it.
    std::uint64_t nStart = nFrom;
    if (nFrom > 0) {
        const Probe agree = scan.Forward(false, nFrom - 1, nEnd);
        if (agree.nOutcome != CompareOutcome::Found)
            return Failed(agree);
        nStart = std::max(nFrom, agree.nPosition);
    }
    const Probe first = scan.Forward(true, nStart, nEnd);
    if (first.nOutcome != CompareOutcome::Found)
        return Failed(first);
    const Probe stop = scan.Forward(false, first.nPosition, nEnd);
    if (stop.nOutcome != CompareOutcome::Found && stop.nOutcome != CompareOutcome::NotFound)
        return Failed(stop);
    const std::uint64_t nStop = stop.nOutcome == CompareOutcome::Found ? stop.nPosition : nEnd;
    return { CompareOutcome::Found, first.nPosition, nStop - first.nPosition };
}

}  // namespace qcore
