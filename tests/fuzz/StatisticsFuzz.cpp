// Statistics of any range of any bytes: the counts sum to the bytes counted and agree with a
// plain count, the slices cover the range exactly once in order, each slice's entropy is that
// of its bytes; the same count split into parts over several sources gives the same figures;
// and the slice arithmetic holds for any 64-bit range and slice count.
// Input: 8 bytes of range start, 8 of length, 4 of slices, 1 of how the source fails or the
// count is cancelled and how it is split (bits 3-4: sources besides the first; bits 5-7: the
// least part, 4 to the power of their value), then the source's bytes.
#include "FuzzInput.h"
#include "SyntheticSource.h"

#include "core/Statistics.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

void CheckSlices(const qcore::Slices& slices, std::uint64_t nFirst, std::uint64_t nLength, std::uint32_t nWanted)
{
    qfuzz::Require(slices.nCount == std::min<std::uint64_t>(nWanted, nLength), "the slices wanted, or one a byte");
    if (slices.nCount == 0)
        return;
    qfuzz::Require(slices.SliceStart(0) == nFirst && slices.SliceStart(slices.nCount) == nFirst + nLength, "the slices span the range");
    const std::uint64_t q = nLength / slices.nCount;
    // The slices at both ends and a few between: each as long as the others but one byte,
    // and every position in it belongs to it.
    for (std::uint32_t k : { 0u, 1u, slices.nCount / 3, slices.nCount / 2, slices.nCount - 2, slices.nCount - 1 }) {
        if (k >= slices.nCount)
            continue;
        const std::uint64_t nStart = slices.SliceStart(k), nEnd = slices.SliceStart(k + 1);
        qfuzz::Require(nEnd - nStart == q || nEnd - nStart == q + 1, "slices differ by one byte at most");
        qfuzz::Require(slices.SliceOf(nStart) == k && slices.SliceOf(nEnd - 1) == k, "a slice's positions belong to it");
    }
}

class CCancelAfter : public ITaskProgress {
public:
    explicit CCancelAfter(int nReports) : m_nLeft(nReports) {}
    bool Continue(std::uint64_t nDone, std::uint64_t nTotal) override
    {
        qfuzz::Require(nDone <= nTotal, "progress stays within the total");
        return m_nLeft-- > 0;
    }

private:
    int m_nLeft;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    qfuzz::CFuzzInput in(pData, nSize);
    const std::uint64_t nFirstRaw = in.Qword();
    const std::uint64_t nLengthRaw = in.Qword();
    const std::uint32_t nWanted = in.Dword();
    const std::uint8_t nMode = in.Byte();
    const std::string strBytes = in.Rest();
    const std::vector<std::uint8_t> bytes(strBytes.begin(), strBytes.end());

    // Arithmetic alone over the whole 64-bit range.
    const std::uint64_t nLengthAny = std::min(nLengthRaw, ~std::uint64_t(0) - nFirstRaw);
    CheckSlices(qcore::CutIntoSlices(nFirstRaw, nLengthAny, nWanted), nFirstRaw, nLengthAny, nWanted);

    // A count over the bytes: a range that may reach past them, a source that may fail, a
    // progress that may cancel.
    core_tests::CVectorSource source(bytes);
    const std::uint64_t nFirst = nFirstRaw % (bytes.size() + 2);
    const std::uint64_t nLength = nLengthRaw % (bytes.size() + 2);
    const std::uint32_t nSlices = nWanted % 300;
    const std::uint64_t nFailAt = (nMode & 1) ? nFirstRaw % (bytes.size() + 1) : ~std::uint64_t(0);
    source.FailFrom(nFailAt);
    CCancelAfter progress(nMode >> 1 & 3);
    const qcore::ByteStatistics stats = qcore::CountBytes(source, nFirst, nLength, nSlices, (nMode & 4) ? &progress : nullptr);

    const std::uint64_t nClipped = nFirst >= bytes.size() ? 0 : std::min<std::uint64_t>(nLength, bytes.size() - nFirst);
    CheckSlices(stats.slices, nFirst, nClipped, nSlices);
    qfuzz::Require(stats.nCounted <= nClipped, "no more bytes counted than the range has");
    if (stats.nStatus == qcore::ByteStatistics::done)
        qfuzz::Require(stats.nCounted == nClipped && stats.entropies.size() == stats.slices.nCount, "a finished count has every byte and slice");
    if (stats.nStatus == qcore::ByteStatistics::readFailed)
        qfuzz::Require(stats.nFailedAt == std::max(nFailAt, nFirst) && stats.nCounted == stats.nFailedAt - nFirst,
              "a read failure stops the count where it is");

    std::uint64_t want[256] = {};
    for (std::uint64_t n = nFirst; n < nFirst + stats.nCounted; ++n)
        ++want[bytes[static_cast<std::size_t>(n)]];
    qfuzz::Require(std::memcmp(want, stats.counts, sizeof(want)) == 0, "the counts are those of the bytes counted");
    // The slices counted whole: those that end by the bytes counted, each with its own bytes.
    qfuzz::Require(stats.entropies.size() <= stats.slices.nCount, "no more entropies than slices");
    for (std::uint32_t k = 0; k < stats.entropies.size(); ++k) {
        qfuzz::Require(stats.slices.SliceStart(k + 1) <= nFirst + stats.nCounted, "only slices counted whole have an entropy");
        std::uint64_t slice[256] = {};
        for (std::uint64_t n = stats.slices.SliceStart(k); n < stats.slices.SliceStart(k + 1); ++n)
            ++slice[bytes[static_cast<std::size_t>(n)]];
        qfuzz::Require(stats.entropies[k] == qcore::Entropy(slice), "a slice's entropy is that of its bytes");
        qfuzz::Require(stats.entropies[k] >= 0 && stats.entropies[k] <= 8, "entropy is 0 to 8 bits");
    }
    if (stats.entropies.size() < stats.slices.nCount)
        qfuzz::Require(stats.slices.SliceStart(static_cast<std::uint32_t>(stats.entropies.size()) + 1) > nFirst + stats.nCounted, "every slice counted whole has an entropy");

    // Split into parts, one a source and a thread: the same figures, wherever the parts' ends
    // cut the slices (a cancel stops the parts elsewhere than one source, so not with one).
    if (nMode & 4)
        return 0;
    std::vector<std::unique_ptr<core_tests::CVectorSource>> sources;
    std::vector<IQuadrilleSource*> pointers;
    for (int k = 0; k <= (nMode >> 3 & 3); ++k) {
        sources.push_back(std::make_unique<core_tests::CVectorSource>(bytes));
        sources.back()->FailFrom(nFailAt);
        pointers.push_back(sources.back().get());
    }
    const std::uint64_t nLeastPart = std::uint64_t(1) << (2 * (nMode >> 5));
    const qcore::ByteStatistics parts = qcore::CountBytes(pointers, nFirst, nLength, nSlices, nullptr, nLeastPart);
    qfuzz::Require(parts.nStatus == stats.nStatus && parts.nFailedAt == stats.nFailedAt && parts.nCounted == stats.nCounted,
                   "parts stop where one source stops");
    qfuzz::Require(std::memcmp(parts.counts, stats.counts, sizeof(want)) == 0, "parts count what one source counts");
    qfuzz::Require(parts.entropies == stats.entropies, "parts give each slice the entropy one source gives it");
    return 0;
}
