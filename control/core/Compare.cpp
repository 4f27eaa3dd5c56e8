#include "Compare.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qcore {

namespace {
// Blocks of both buffers are compared whole first: a pair that mostly agrees costs one pass
// that the compiler makes vector operations of (the C library's memcmp may go a byte at a
// time), and only a block that differs is looked at byte by byte.
constexpr std::size_t kBlock = 4096;

bool SameBytes(const std::uint8_t* pA, const std::uint8_t* pB, std::size_t nCount)
{
    // Words of the machine's width (a 32-bit build has no 64-bit operations to spare), two at
    // a time into two sums, so that neither waits for the other.
    using Word = std::uintptr_t;
    Word nDiffer = 0, nDifferToo = 0;
    std::size_t i = 0;
    for (; i + 2 * sizeof(Word) <= nCount; i += 2 * sizeof(Word)) {
        Word a, b, c, d;
        std::memcpy(&a, pA + i, sizeof(Word));
        std::memcpy(&b, pB + i, sizeof(Word));
        std::memcpy(&c, pA + i + sizeof(Word), sizeof(Word));
        std::memcpy(&d, pB + i + sizeof(Word), sizeof(Word));
        nDiffer |= a ^ b;
        nDifferToo |= c ^ d;
    }
    for (; i < nCount; ++i)
        nDiffer |= static_cast<Word>(pA[i] ^ pB[i]);
    return (nDiffer | nDifferToo) == 0;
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
    CompareOutcome nOutcome;  // Found, NotFound, Cancelled or ReadFailed; Done for a step
    std::uint64_t nPosition;  // Found: where; ReadFailed: the first byte not read
};

// The chunks of a scan shared out among lanes: lane nLane of nCount takes every nCount-th.
struct Lane {
    unsigned nLane = 0;
    unsigned nCount = 1;
};

// One pair of sources read in chunks aligned to the chunk size, the last chunk kept: the steps
// of one search that start where the one before stopped read nothing twice. Past the shorter
// source's end every byte differs and nothing is read.
class PairScan {
public:
    PairScan(const SourcePair& pair, std::size_t nChunk, ITaskProgress* pProgress)
        : m_data(*pair.pData), m_reference(*pair.pReference), m_nDataSize(m_data.GetSize()),
          m_nReferenceSize(m_reference.GetSize()), m_nCommon(std::min(m_nDataSize, m_nReferenceSize)),
          m_nChunk(std::max<std::size_t>(nChunk, 1)), m_pProgress(pProgress)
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
    // differ (bDiffer) or agree, looking at the lane's chunks of the common part only; the
    // bytes past it (which all differ) are the caller's.
    Probe Forward(bool bDiffer, std::uint64_t nFirst, std::uint64_t nEnd, const Lane& lane = Lane());
    Probe Backward(bool bDiffer, std::uint64_t nFirst, std::uint64_t nEnd, const Lane& lane = Lane());
    // Calls each of the lane's chunks of [nFirst, nEnd) within the common part in turn, as
    // visit(position, bytes of the data, bytes of the reference, count): Done, or how it stopped.
    template <typename Visit>
    Probe Chunks(std::uint64_t nFirst, std::uint64_t nEnd, bool bBackward, const Lane& lane, Visit visit);

private:
    // Has the bytes [nFirst, nEnd) of one aligned chunk of both at hand, reading the chunk
    // unless it is the one read last; false with the first byte that could not be read.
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
    std::vector<std::uint8_t> m_a, m_b;
    std::uint64_t m_nLoadedAt = 0;
    std::size_t m_nLoaded = 0;
};

bool PairScan::Load(std::uint64_t nFirst, std::uint64_t nEnd, std::uint64_t& nFailedAt)
{
    const std::uint64_t nChunkAt = nFirst / m_nChunk * m_nChunk;
    if (m_nLoadedAt != nChunkAt || nEnd > nChunkAt + m_nLoaded) {
        const auto nCount = static_cast<std::size_t>(std::min<std::uint64_t>(m_nChunk, m_nCommon - nChunkAt));
        m_a.resize(m_nChunk);
        m_b.resize(m_nChunk);
        const std::size_t nA = m_data.Read(nChunkAt, m_a.data(), nCount);
        const std::size_t nB = m_reference.Read(nChunkAt, m_b.data(), nCount);
        m_nLoadedAt = nChunkAt;
        m_nLoaded = std::min(nA, nB);
    }
    if (nEnd <= nChunkAt + m_nLoaded)
        return true;
    nFailedAt = std::max(nFirst, nChunkAt + m_nLoaded);
    return false;
}

template <typename Visit>
Probe PairScan::Chunks(std::uint64_t nFirst, std::uint64_t nEnd, bool bBackward, const Lane& lane, Visit visit)
{
    nEnd = std::min(nEnd, m_nCommon);
    if (nFirst >= nEnd)
        return { CompareOutcome::Done, 0 };
    // The lanes count the chunks from the one the scan starts in.
    const std::uint64_t nStartChunk = (bBackward ? nEnd - 1 : nFirst) / m_nChunk;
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
        const std::uint64_t nChunk = nPieceFirst / m_nChunk;
        if ((bBackward ? nStartChunk - nChunk : nChunk - nStartChunk) % lane.nCount == lane.nLane) {
            // A read that failed inside the piece leaves its bytes before the failure to look
            // at going forward; going backward, the bytes above them are unknown.
            std::uint64_t nFailedAt = 0;
            const bool bLoaded = Load(nPieceFirst, nPieceEnd, nFailedAt);
            const std::uint64_t nVisitEnd = bLoaded ? nPieceEnd : bBackward ? nPieceFirst : nFailedAt;
            if (nVisitEnd > nPieceFirst) {
                const auto nOffset = static_cast<std::size_t>(nPieceFirst - m_nLoadedAt);
                const Probe probe = visit(nPieceFirst, m_a.data() + nOffset, m_b.data() + nOffset,
                                          static_cast<std::size_t>(nVisitEnd - nPieceFirst));
                if (probe.nOutcome != CompareOutcome::Done)
                    return probe;
            }
            if (!bLoaded)
                return { CompareOutcome::ReadFailed, nFailedAt };
        }
        nAt = bBackward ? nPieceFirst : nPieceEnd;
        if (nAt == (bBackward ? nFirst : nEnd))
            return { CompareOutcome::Done, 0 };
        if (!Continue(nAt))
            return { CompareOutcome::Cancelled, 0 };
    }
}

Probe PairScan::Forward(bool bDiffer, std::uint64_t nFirst, std::uint64_t nEnd, const Lane& lane)
{
    const Probe probe = Chunks(nFirst, nEnd, false, lane, [bDiffer](std::uint64_t nAt, const std::uint8_t* pA, const std::uint8_t* pB, std::size_t n) {
        const std::size_t i = FirstWhere(bDiffer, pA, pB, n);
        return i < n ? Probe{ CompareOutcome::Found, nAt + i } : Probe{ CompareOutcome::Done, 0 };
    });
    return probe.nOutcome == CompareOutcome::Done ? Probe{ CompareOutcome::NotFound, 0 } : probe;
}

Probe PairScan::Backward(bool bDiffer, std::uint64_t nFirst, std::uint64_t nEnd, const Lane& lane)
{
    const Probe probe = Chunks(nFirst, nEnd, true, lane, [bDiffer](std::uint64_t nAt, const std::uint8_t* pA, const std::uint8_t* pB, std::size_t n) {
        const std::size_t i = LastWhere(bDiffer, pA, pB, n);
        return i < n ? Probe{ CompareOutcome::Found, nAt + i } : Probe{ CompareOutcome::Done, 0 };
    });
    return probe.nOutcome == CompareOutcome::Done ? Probe{ CompareOutcome::NotFound, 0 } : probe;
}

// The scans of one search, a pair of sources each; the first tells the progress.
using Scans = std::vector<PairScan*>;

// The first (backward: last) position of [nFirst, nEnd) where the bytes differ (bDiffer) or
// agree. With several scans the chunks of the common part go round them, each scan on a
// thread of its own but the first: a lane stops at a chunk beyond what another lane found,
// and the answer is the nearest find with no unread byte before it.
Probe Seek(const Scans& scans, bool bDiffer, bool bBackward, std::uint64_t nFirst, std::uint64_t nEnd)
{
    PairScan& first = *scans.front();
    // Past the common part every byte differs.
    const std::uint64_t nTail = std::max(nFirst, first.Common());
    if (bBackward && bDiffer && nEnd > nTail)
        return { CompareOutcome::Found, nEnd - 1 };
    if (scans.size() == 1) {
        const Probe probe = bBackward ? first.Backward(bDiffer, nFirst, nEnd) : first.Forward(bDiffer, nFirst, nEnd);
        if (probe.nOutcome == CompareOutcome::NotFound && !bBackward && bDiffer && nTail < nEnd)
            return { CompareOutcome::Found, nTail };
        return probe;
    }
    // What the lanes found: the nearest find and failure, each by the position a lane
    // beyond it would start reading at.
    std::mutex mutex;
    constexpr std::uint64_t kNone = ~std::uint64_t(0);
    std::uint64_t nFound = kNone, nFailed = kNone;
    bool bCancelled = false;
    // Whether position a comes before b in the scan's direction (anything comes before none).
    auto nearer = [bBackward](std::uint64_t a, std::uint64_t b) { return b == kNone || (bBackward ? a > b : a < b); };
    auto runLane = [&](unsigned nLane) {
        PairScan& scan = *scans[nLane];
        const Lane lane{ nLane, static_cast<unsigned>(scans.size()) };
        auto visit = [&](std::uint64_t nAt, const std::uint8_t* pA, const std::uint8_t* pB, std::size_t n) {
            {
                // Nothing in a chunk past what another lane found can be the answer.
                std::lock_guard<std::mutex> lock(mutex);
                if (bCancelled)
                    return Probe{ CompareOutcome::Cancelled, 0 };
                if (nFound != kNone && !nearer(nAt, nFound) && !nearer(nAt + n - 1, nFound))
                    return Probe{ CompareOutcome::NotFound, 0 };
            }
            const std::size_t i = bBackward ? LastWhere(bDiffer, pA, pB, n) : FirstWhere(bDiffer, pA, pB, n);
            return i < n ? Probe{ CompareOutcome::Found, nAt + i } : Probe{ CompareOutcome::Done, 0 };
        };
        const Probe probe = scan.Chunks(nFirst, nEnd, bBackward, lane, visit);
        std::lock_guard<std::mutex> lock(mutex);
        if (probe.nOutcome == CompareOutcome::Found && nearer(probe.nPosition, nFound))
            nFound = probe.nPosition;
        if (probe.nOutcome == CompareOutcome::ReadFailed && nearer(probe.nPosition, nFailed))
            nFailed = probe.nPosition;
        if (probe.nOutcome == CompareOutcome::Cancelled)
            bCancelled = true;
    };
    std::vector<std::thread> threads;
    for (unsigned nLane = 1; nLane < scans.size(); ++nLane)
        threads.emplace_back(runLane, nLane);
    runLane(0);
    for (std::thread& thread : threads)
        thread.join();
    if (bCancelled)
        return { CompareOutcome::Cancelled, 0 };
    // A find counts only nearer than every failure: going forward the bytes after a failure
    // are unread, going backward those above it in its chunk.
    if (nFailed != kNone && (nFound == kNone || !nearer(nFound, nFailed)))
        return { CompareOutcome::ReadFailed, nFailed };
    if (nFound != kNone)
        return { CompareOutcome::Found, nFound };
    if (!bBackward && bDiffer && nTail < nEnd)
        return { CompareOutcome::Found, nTail };
    return { CompareOutcome::NotFound, 0 };
}

DifferenceRun Failed(const Probe& probe)
{
    return { probe.nOutcome, probe.nOutcome == CompareOutcome::ReadFailed ? probe.nPosition : 0, 0 };
}
}  // namespace

DifferenceCount CountDifferences(IQuadrilleSource& data, IQuadrilleSource& reference, std::uint64_t nFrom,
                                 ITaskProgress* pProgress, std::size_t nChunk)
{
    PairScan scan({ &data, &reference }, nChunk, pProgress);
    scan.SetProgress(0, scan.Longer());
    std::uint64_t nDiffering = 0, nReached = nFrom;
    const Probe probe = scan.Chunks(nFrom, scan.Common(), false, Lane(), [&](std::uint64_t nAt, const std::uint8_t* pA, const std::uint8_t* pB, std::size_t n) {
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

unsigned CompareLanes()
{
    // Past three the reads of the files, not the comparing, set the pace.
    return std::max(1u, std::min(3u, std::thread::hardware_concurrency()));
}

DifferenceRun FindDifference(const std::vector<SourcePair>& pairs, std::uint64_t nFrom, bool bBackward,
                             ITaskProgress* pProgress, std::size_t nChunk)
{
    if (pairs.empty())
        return { CompareOutcome::NotFound, 0, 0 };
    std::vector<std::unique_ptr<PairScan>> owned;
    Scans lanes;
    for (const SourcePair& pair : pairs) {
        owned.push_back(std::make_unique<PairScan>(pair, nChunk, owned.empty() ? pProgress : nullptr));
        lanes.push_back(owned.back().get());
    }
    // The long scan goes round the lanes; the first alone finds a run's ends near what it found.
    PairScan& scan = *lanes.front();
    const Scans first = { &scan };
    const std::uint64_t nEnd = scan.DataSize();
    if (bBackward) {
        const std::uint64_t nTop = std::min(nFrom, nEnd);
        scan.SetProgress(nTop, nTop);
        // The last differing byte before nFrom lies in the run wanted; then the run's ends.
        const Probe last = Seek(lanes, true, true, 0, nTop);
        if (last.nOutcome != CompareOutcome::Found)
            return Failed(last);
        const Probe before = Seek(first, false, true, 0, last.nPosition);
        if (before.nOutcome != CompareOutcome::Found && before.nOutcome != CompareOutcome::NotFound)
            return Failed(before);
        const Probe after = Seek(first, false, false, last.nPosition, nEnd);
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
        const Probe agree = Seek(first, false, false, nFrom - 1, nEnd);
        if (agree.nOutcome != CompareOutcome::Found)
            return Failed(agree);
        nStart = std::max(nFrom, agree.nPosition);
    }
    const Probe found = Seek(lanes, true, false, nStart, nEnd);
    if (found.nOutcome != CompareOutcome::Found)
        return Failed(found);
    const Probe stop = Seek(first, false, false, found.nPosition, nEnd);
    if (stop.nOutcome != CompareOutcome::Found && stop.nOutcome != CompareOutcome::NotFound)
        return Failed(stop);
    const std::uint64_t nStop = stop.nOutcome == CompareOutcome::Found ? stop.nPosition : nEnd;
    return { CompareOutcome::Found, found.nPosition, nStop - found.nPosition };
}

DifferenceRun FindDifference(IQuadrilleSource& data, IQuadrilleSource& reference, std::uint64_t nFrom, bool bBackward,
                             ITaskProgress* pProgress, std::size_t nChunk)
{
    return FindDifference({ { &data, &reference } }, nFrom, bBackward, pProgress, nChunk);
}

}  // namespace qcore
