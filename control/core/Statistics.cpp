#include "Statistics.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>

namespace qcore {

namespace {

// Large reads keep the source's cost per call small; 4 MiB still sits in the cache.
constexpr std::size_t kChunkBytes = std::size_t(4) << 20;
// Fewer bytes than this are counted directly: clearing and folding the sub-histograms would
// cost more than they save.
constexpr std::size_t kInterleaveFrom = 1024;
// Bytes a block of 32-bit sub-histogram counters can take without any overflowing.
constexpr std::size_t kBlockBytes = std::size_t(1) << 30;

std::uint64_t Total(const std::uint64_t counts[256])
{
    std::uint64_t nTotal = 0;
    for (int v = 0; v < 256; ++v)
        nTotal += counts[v];
    return nTotal;
}

}  // namespace

std::uint64_t Slices::SliceStart(std::uint32_t nSlice) const
{
    if (nCount == 0)
        return nFirst;
    // floor(nSlice * nLength / nCount) without a 128-bit product: nLength = q * nCount + r,
    // and nSlice * r stays below 2^64 because both are below 2^32.
    const std::uint64_t q = nLength / nCount, r = nLength % nCount;
    return nFirst + nSlice * q + std::uint64_t(nSlice) * r / nCount;
}

std::uint32_t Slices::SliceOf(std::uint64_t nPosition) const
{
    std::uint32_t nLow = 0, nHigh = nCount ? nCount - 1 : 0;
    while (nLow < nHigh) {
        const std::uint32_t nMid = nLow + (nHigh - nLow + 1) / 2;
        if (SliceStart(nMid) <= nPosition)
            nLow = nMid;
        else
            nHigh = nMid - 1;
    }
    return nLow;
}

Slices CutIntoSlices(std::uint64_t nFirst, std::uint64_t nLength, std::uint32_t nWanted)
{
    Slices slices;
    slices.nFirst = nFirst;
    slices.nLength = nLength;
    slices.nCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(nWanted, nLength));
    return slices;
}

void AddToHistogram(const std::uint8_t* pBytes, std::size_t nCount, std::uint64_t counts[256])
{
    if (nCount < kInterleaveFrom) {
        for (std::size_t i = 0; i < nCount; ++i)
            ++counts[pBytes[i]];
        return;
    }
    // Neighbouring bytes go to different sub-histograms, so that a run of one value does not
    // make every increment wait for the one before it on the same counter.
    std::uint32_t sub[4][256];
    while (nCount > 0) {
        const std::size_t nBlock = std::min(nCount, kBlockBytes);
        std::memset(sub, 0, sizeof(sub));
        std::size_t i = 0;
        for (; i + 8 <= nBlock; i += 8) {
            ++sub[0][pBytes[i]];
            ++sub[1][pBytes[i + 1]];
            ++sub[2][pBytes[i + 2]];
            ++sub[3][pBytes[i + 3]];
            ++sub[0][pBytes[i + 4]];
            ++sub[1][pBytes[i + 5]];
            ++sub[2][pBytes[i + 6]];
            ++sub[3][pBytes[i + 7]];
        }
        for (; i < nBlock; ++i)
            ++sub[0][pBytes[i]];
        for (int v = 0; v < 256; ++v)
            counts[v] += std::uint64_t(sub[0][v]) + sub[1][v] + sub[2][v] + sub[3][v];
        pBytes += nBlock;
        nCount -= nBlock;
    }
}

double Entropy(const std::uint64_t counts[256])
{
    const std::uint64_t nTotal = Total(counts);
    double dBits = 0;
    for (int v = 0; v < 256; ++v) {
        if (counts[v] == 0)
            continue;
        const double p = static_cast<double>(counts[v]) / static_cast<double>(nTotal);
        dBits -= p * std::log2(p);
    }
    return std::min(dBits, 8.0);
}

double Share(const std::uint64_t counts[256], int nValue)
{
    const std::uint64_t nTotal = Total(counts);
    if (nTotal == 0 || nValue < 0 || nValue > 255)
        return 0;
    return static_cast<double>(counts[nValue]) / static_cast<double>(nTotal);
}

namespace {

// What the parts of a count share: the progress of them all, and where the count stops.
class CPartsProgress {
public:
    CPartsProgress(ITaskProgress* pOuter, std::uint64_t nTotal) : m_pOuter(pOuter), m_nTotal(nTotal) {}

    // A part counted nBytes more; false when the whole count is to stop.
    bool Add(std::uint64_t nBytes)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_nDone += nBytes;
        if (m_pOuter && !m_bCancelled && !m_pOuter->Continue(m_nDone, m_nTotal))
            m_bCancelled = true;
        return !m_bCancelled;
    }
    // Parts after nPart need not go on: what they count is not kept.
    void StopAfter(std::size_t nPart)
    {
        std::size_t nNow = m_nStopAfter;
        while (nPart < nNow && !m_nStopAfter.compare_exchange_weak(nNow, nPart)) {
        }
    }
    void StopAll() { m_bCancelled = true; }
    bool IsStopped(std::size_t nPart) const { return m_bCancelled || nPart > m_nStopAfter; }

private:
    std::mutex m_mutex;
    ITaskProgress* m_pOuter;
    const std::uint64_t m_nTotal;
    std::uint64_t m_nDone = 0;
    std::atomic<bool> m_bCancelled{ false };
    std::atomic<std::size_t> m_nStopAfter{ ~std::size_t(0) };
};

// What one part counted of [nFrom, nTo). Its bytes are a lead (those before the first slice
// boundary after nFrom, when nFrom cuts a slice), the slices between its boundaries, counted
// whole, and a trail (those after its last boundary): the parts' leads and trails make up the
// slices their ends cut.
struct PartCount {
    std::uint64_t nFrom = 0;
    ByteStatistics::Status nStatus = ByteStatistics::done;
    std::uint64_t nFailedAt = 0;
    std::uint64_t nCounted = 0;
    std::uint64_t counts[256] = {};
    std::uint64_t lead[256] = {};
    bool bLeadEnds = false;  // the slice the lead belongs to ends inside the part
    std::vector<double> entropies;
    std::uint64_t trail[256] = {};
    std::exception_ptr pError;
};

void AddCounts(std::uint64_t to[256], const std::uint64_t from[256])
{
    for (int v = 0; v < 256; ++v)
        to[v] += from[v];
}

void CountPart(IQuadrilleSource& source, const Slices& slices, std::uint64_t nTo, std::size_t nPart, CPartsProgress& shared,
               PartCount& part)
{
    const std::uint64_t nFrom = part.nFrom;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(nTo - nFrom, kChunkBytes)));
    std::uint64_t open[256] = {};  // the bytes since the last boundary, or since nFrom
    std::uint32_t nSlice = 0;
    std::uint64_t nBoundary = ~std::uint64_t(0);
    bool bInLead = false;
    if (slices.nCount) {
        nSlice = slices.SliceOf(nFrom);
        bInLead = slices.SliceStart(nSlice) != nFrom;
        nBoundary = slices.SliceStart(nSlice + 1);
    }
    std::uint64_t nAt = nFrom;
    while (nAt < nTo) {
        if (shared.IsStopped(nPart)) {
            part.nStatus = ByteStatistics::cancelled;
            break;
        }
        const std::size_t nWanted = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), nTo - nAt));
        const std::size_t nRead = std::min(source.Read(nAt, buffer.data(), nWanted), nWanted);
        for (std::size_t n = 0; n < nRead;) {
            const std::size_t nPiece = static_cast<std::size_t>(std::min<std::uint64_t>(nRead - n, nBoundary - (nAt + n)));
            AddToHistogram(buffer.data() + n, nPiece, open);
            n += nPiece;
            if (nAt + n != nBoundary)
                continue;
            if (bInLead) {
                std::memcpy(part.lead, open, sizeof(open));
                part.bLeadEnds = true;
                bInLead = false;
            } else {
                part.entropies.push_back(Entropy(open));
            }
            AddCounts(part.counts, open);
            std::memset(open, 0, sizeof(open));
            ++nSlice;
            nBoundary = nSlice < slices.nCount ? slices.SliceStart(nSlice + 1) : ~std::uint64_t(0);
        }
        nAt += nRead;
        if (nRead < nWanted) {
            part.nStatus = ByteStatistics::readFailed;
            part.nFailedAt = nAt;
            shared.StopAfter(nPart);
            break;
        }
        if (!shared.Add(nRead)) {
            part.nStatus = ByteStatistics::cancelled;
            break;
        }
    }
    // Stopped inside a slice, or without slices: what was counted still counts.
    AddCounts(part.counts, open);
    std::memcpy(bInLead ? part.lead : part.trail, open, sizeof(open));
    part.nCounted = nAt - nFrom;
}

}  // namespace

ByteStatistics CountBytes(const std::vector<IQuadrilleSource*>& sources, std::uint64_t nFirst, std::uint64_t nLength,
                          std::uint32_t nSlices, ITaskProgress* pProgress, std::uint64_t nLeastPart)
{
    ByteStatistics result;
    if (sources.empty()) {
        result.nStatus = ByteStatistics::readFailed;
        result.nFailedAt = nFirst;
        return result;
    }
    const std::uint64_t nSize = sources.front()->GetSize();
    nLength = nFirst >= nSize ? 0 : std::min(nLength, nSize - nFirst);
    result.slices = CutIntoSlices(nFirst, nLength, nSlices);
    const Slices& slices = result.slices;

    // The parts cut the range as evenly as the slices do.
    const std::uint64_t nMostParts = std::max<std::uint64_t>(1, nLength / std::max<std::uint64_t>(nLeastPart, 1));
    const Slices parts = CutIntoSlices(nFirst, nLength, static_cast<std::uint32_t>(std::min<std::uint64_t>(sources.size(), nMostParts)));
    std::vector<PartCount> counts(parts.nCount);
    CPartsProgress shared(pProgress, nLength);
    auto countPart = [&](std::size_t k) {
        try {
            CountPart(*sources[k], slices, parts.SliceStart(static_cast<std::uint32_t>(k + 1)), k, shared, counts[k]);
        } catch (...) {
            counts[k].pError = std::current_exception();
            shared.StopAll();
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        counts[k].nFrom = parts.SliceStart(static_cast<std::uint32_t>(k));
        if (k > 0)
            threads.emplace_back(countPart, k);
    }
    if (!counts.empty())
        countPart(0);
    for (std::thread& thread : threads)
        thread.join();

    for (const PartCount& part : counts) {
        if (part.pError)
            std::rethrow_exception(part.pError);
    }

    // The parts in order, up to the first that stopped.
    result.entropies.reserve(slices.nCount);
    std::uint64_t carry[256] = {};  // the slice a part's end cut, counted so far
    result.nCounted = nLength;
    for (const PartCount& part : counts) {
        AddCounts(result.counts, part.counts);
        AddCounts(carry, part.lead);
        if (part.bLeadEnds) {
            result.entropies.push_back(Entropy(carry));
            std::memset(carry, 0, sizeof(carry));
        }
        result.entropies.insert(result.entropies.end(), part.entropies.begin(), part.entropies.end());
        AddCounts(carry, part.trail);
        if (part.nStatus != ByteStatistics::done) {
            result.nStatus = part.nStatus;
            result.nFailedAt = part.nFailedAt;
            result.nCounted = part.nFrom + part.nCounted - nFirst;
            break;
        }
    }
    return result;
}

ByteStatistics CountBytes(IQuadrilleSource& source, std::uint64_t nFirst, std::uint64_t nLength, std::uint32_t nSlices,
                          ITaskProgress* pProgress)
{
    return CountBytes(std::vector<IQuadrilleSource*>{ &source }, nFirst, nLength, nSlices, pProgress);
}

}  // namespace qcore
