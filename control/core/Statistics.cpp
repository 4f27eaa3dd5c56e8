#include "Statistics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

ByteStatistics CountBytes(IQuadrilleSource& source, std::uint64_t nFirst, std::uint64_t nLength, std::uint32_t nSlices,
                          ITaskProgress* pProgress)
{
    const std::uint64_t nSize = source.GetSize();
    nLength = nFirst >= nSize ? 0 : std::min(nLength, nSize - nFirst);
    ByteStatistics result;
    result.slices = CutIntoSlices(nFirst, nLength, nSlices);
    const Slices& slices = result.slices;
    result.entropies.reserve(slices.nCount);

    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(nLength, kChunkBytes)));
    std::uint64_t sliceCounts[256] = {};  // the slice being counted
    std::uint64_t nSliceEnd = slices.nCount ? slices.SliceStart(1) : nFirst + nLength;
    const std::uint64_t nEnd = nFirst + nLength;
    std::uint64_t nAt = nFirst;
    while (nAt < nEnd) {
        const std::size_t nWanted = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), nEnd - nAt));
        const std::size_t nRead = std::min(source.Read(nAt, buffer.data(), nWanted), nWanted);
        for (std::size_t n = 0; n < nRead;) {
            const std::uint64_t nToSliceEnd = nSliceEnd - (nAt + n);
            const std::size_t nPart = static_cast<std::size_t>(std::min<std::uint64_t>(nRead - n, nToSliceEnd));
            AddToHistogram(buffer.data() + n, nPart, sliceCounts);
            n += nPart;
            if (nAt + n == nSliceEnd && result.entropies.size() < slices.nCount) {
                result.entropies.push_back(Entropy(sliceCounts));
                for (int v = 0; v < 256; ++v)
                    result.counts[v] += sliceCounts[v];
                std::memset(sliceCounts, 0, sizeof(sliceCounts));
                if (result.entropies.size() < slices.nCount)
                    nSliceEnd = slices.SliceStart(static_cast<std::uint32_t>(result.entropies.size() + 1));
            }
        }
        nAt += nRead;
        if (nRead < nWanted) {
            result.nStatus = ByteStatistics::readFailed;
            result.nFailedAt = nAt;
            break;
        }
        if (pProgress && !pProgress->Continue(nAt - nFirst, nLength)) {
            result.nStatus = ByteStatistics::cancelled;
            break;
        }
    }
    // Without slices, or stopped inside one: what was counted still counts.
    for (int v = 0; v < 256; ++v)
        result.counts[v] += sliceCounts[v];
    result.nCounted = nAt - nFirst;
    return result;
}

}  // namespace qcore
