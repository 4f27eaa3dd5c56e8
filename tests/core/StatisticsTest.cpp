#include "core/Statistics.h"

#include "SyntheticSource.h"
#include "TestProgress.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

namespace {

using core_tests::CRecordingProgress;
using core_tests::CSyntheticSource;
using qcore::ByteStatistics;
using qcore::CountBytes;

constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;
constexpr std::uint64_t k16GiB = std::uint64_t(16) << 30;

std::uint8_t Varied(std::uint64_t n)
{
    return static_cast<std::uint8_t>((n * n >> 7) ^ (n >> 3));
}

std::uint8_t Random(std::uint64_t n)
{
    std::uint64_t x = (n + 1) * 0x9E3779B97F4A7C15ull;
    x ^= x >> 29;
    x *= 0xBF58476D1CE4E5B9ull;
    return static_cast<std::uint8_t>(x >> 56);
}

std::uint64_t Sum(const std::uint64_t counts[256])
{
    std::uint64_t n = 0;
    for (int v = 0; v < 256; ++v)
        n += counts[v];
    return n;
}

TEST(Statistics, EntropyAndShare)
{
    struct Case {
        std::vector<std::pair<int, std::uint64_t>> counts;
        double dBits;
    };
    const Case cases[] = {
        { {}, 0 },
        { { { 7, 1000 } }, 0 },
        { { { 'a', 5 }, { 'b', 5 } }, 1 },
        { { { 0, 1 }, { 1, 1 }, { 2, 1 }, { 3, 1 } }, 2 },
        { { { 'x', 3 }, { 'y', 1 } }, 0.8112781244591328 },
        { { { 0, std::uint64_t(1) << 40 }, { 255, std::uint64_t(1) << 40 } }, 1 },  // counts beyond 32 bits
    };
    for (const Case& c : cases) {
        std::uint64_t counts[256] = {};
        for (const auto& entry : c.counts)
            counts[entry.first] = entry.second;
        EXPECT_NEAR(qcore::Entropy(counts), c.dBits, 1e-12);
    }
    std::uint64_t all[256];
    for (int v = 0; v < 256; ++v)
        all[v] = 3;
    EXPECT_NEAR(qcore::Entropy(all), 8, 1e-12);
    EXPECT_LE(qcore::Entropy(all), 8.0);

    std::uint64_t counts[256] = {};
    EXPECT_EQ(qcore::Share(counts, 65), 0);  // nothing counted
    counts[65] = 3;
    counts[66] = 1;
    EXPECT_EQ(qcore::Share(counts, 65), 0.75);
    EXPECT_EQ(qcore::Share(counts, 67), 0);
    EXPECT_EQ(qcore::Share(counts, 256), 0);
}

TEST(Statistics, HistogramOfAnyLength)
{
    // Lengths about the direct count's limit and the unrolled loop's tail, with long runs of
    // one value and mixed values.
    std::vector<std::uint8_t> bytes(100003);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = i % 5000 < 3000 ? 0xAB : Varied(i);
    for (size_t nCount : { 0, 1, 7, 8, 9, 1023, 1024, 1025, 1031, 4096, 100003 }) {
        std::uint64_t counts[256] = {}, want[256] = {};
        counts[0xAB] = want[0xAB] = 5;  // adds to what is there
        qcore::AddToHistogram(bytes.data(), nCount, counts);
        for (size_t i = 0; i < nCount; ++i)
            ++want[bytes[i]];
        for (int v = 0; v < 256; ++v)
            ASSERT_EQ(counts[v], want[v]) << "length " << nCount << " value " << v;
    }
}

TEST(Statistics, KnownDistributions)
{
    struct Case {
        const char* pszName;
        std::uint64_t nLength;
        std::uint32_t nSlices;
        CSyntheticSource::ByteAt byteAt;
        double dLow, dHigh;  // every slice's entropy and the whole's
    };
    const Case cases[] = {
        { "one value", kMiB + 3, 7, [](std::uint64_t) { return std::uint8_t(0x41); }, 0, 0 },
        { "every value once a slice", 256 * 4096, 4096, [](std::uint64_t n) { return std::uint8_t(n); }, 8, 8 },
        { "two values", 1 << 16, 16, [](std::uint64_t n) { return std::uint8_t(n & 1 ? 'a' : 'b'); }, 1, 1 },
        { "random", 2 * kMiB, 32, Random, 7.99, 8 },
    };
    for (const Case& c : cases) {
        CSyntheticSource source(c.nLength, c.byteAt);
        const ByteStatistics stats = CountBytes(source, 0, c.nLength, c.nSlices, nullptr);
        EXPECT_EQ(stats.nStatus, ByteStatistics::done) << c.pszName;
        EXPECT_EQ(stats.nCounted, c.nLength) << c.pszName;
        EXPECT_EQ(Sum(stats.counts), c.nLength) << c.pszName;
        ASSERT_EQ(stats.entropies.size(), c.nSlices) << c.pszName;
        for (double dBits : stats.entropies) {
            EXPECT_GE(dBits, c.dLow - 1e-12) << c.pszName;
            EXPECT_LE(dBits, c.dHigh + 1e-12) << c.pszName;
        }
        EXPECT_GE(qcore::Entropy(stats.counts), c.dLow - 1e-12) << c.pszName;
    }

    // English text: about four bits a byte, far from both a single value and random bytes.
    const std::string strText = "The quick brown fox jumps over the lazy dog, and the dog sleeps on. ";
    CSyntheticSource text(strText.size() * 1000, [&](std::uint64_t n) { return std::uint8_t(strText[n % strText.size()]); });
    const ByteStatistics stats = CountBytes(text, 0, text.GetSize(), 10, nullptr);
    EXPECT_GT(qcore::Entropy(stats.counts), 3.5);
    EXPECT_LT(qcore::Entropy(stats.counts), 4.5);
    EXPECT_EQ(stats.counts[' '], 14u * 1000);
    EXPECT_NEAR(qcore::Share(stats.counts, 'o'), 6.0 / strText.size(), 1e-12);
}

// The plain model: each slice's histogram counted byte by byte, slice i beginning at
// nFirst + i * nLength / nCount (lengths here stay below 2^32, so the product fits).
void ExpectAsCountedByHand(IQuadrilleSource& source, const CSyntheticSource::ByteAt& byteAt, std::uint64_t nFirst,
                           std::uint64_t nLength, std::uint32_t nSlices)
{
    const ByteStatistics stats = CountBytes(source, nFirst, nLength, nSlices, nullptr);
    ASSERT_EQ(stats.nStatus, ByteStatistics::done);
    const std::uint32_t nCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(nSlices, nLength));
    ASSERT_EQ(stats.entropies.size(), nCount);
    std::uint64_t whole[256] = {};
    for (std::uint32_t i = 0; i < nCount; ++i) {
        std::uint64_t slice[256] = {};
        for (std::uint64_t n = nFirst + i * nLength / nCount; n < nFirst + (i + 1) * nLength / nCount; ++n)
            ++slice[byteAt(n)];
        for (int v = 0; v < 256; ++v)
            whole[v] += slice[v];
        ASSERT_EQ(stats.entropies[i], qcore::Entropy(slice)) << "slice " << i << " of " << nCount;
    }
    for (int v = 0; v < 256; ++v)
        ASSERT_EQ(stats.counts[v], whole[v]) << "value " << v;
}

TEST(Statistics, SlicesAcrossChunks)
{
    // Slices that begin and end inside chunks and chunks that end inside slices, a range that
    // starts and ends inside the source, and more slices than bytes.
    CSyntheticSource source(4 * kMiB + 12345, Varied);
    ExpectAsCountedByHand(source, Varied, 1000, source.GetSize() - 1077, 333);
    ExpectAsCountedByHand(source, Varied, 0, source.GetSize(), 1);
    ExpectAsCountedByHand(source, Varied, 4 * kMiB - 10, 20, 3);
    ExpectAsCountedByHand(source, Varied, 77, 10, 100);  // one slice a byte, each of entropy 0
    ExpectAsCountedByHand(source, Varied, 5, 1, 1920);
}

TEST(Statistics, RangesAtAndBeyondTheEnd)
{
    CSyntheticSource source(100, Varied);
    ByteStatistics stats = CountBytes(source, 50, 1000, 10, nullptr);  // clipped to the size
    EXPECT_EQ(stats.nStatus, ByteStatistics::done);
    EXPECT_EQ(stats.slices.nLength, 50u);
    EXPECT_EQ(stats.nCounted, 50u);
    EXPECT_EQ(stats.entropies.size(), 10u);
    for (std::uint64_t nFirst : { std::uint64_t(100), std::uint64_t(1000), ~std::uint64_t(0) }) {
        stats = CountBytes(source, nFirst, 10, 10, nullptr);
        EXPECT_EQ(stats.nStatus, ByteStatistics::done);
        EXPECT_EQ(stats.nCounted, 0u);
        EXPECT_EQ(stats.slices.nCount, 0u);
        EXPECT_TRUE(stats.entropies.empty());
    }
    stats = CountBytes(source, 0, 100, 0, nullptr);  // no strip wanted: the histogram alone
    EXPECT_EQ(Sum(stats.counts), 100u);
    EXPECT_TRUE(stats.entropies.empty());
}

TEST(Statistics, ReadFailureAndCancel)
{
    CSyntheticSource source(6 * kMiB, Varied);
    source.FailFrom(5 * kMiB + 3);
    ByteStatistics stats = CountBytes(source, 0, 6 * kMiB, 6, nullptr);
    EXPECT_EQ(stats.nStatus, ByteStatistics::readFailed);
    EXPECT_EQ(stats.nFailedAt, 5 * kMiB + 3);
    EXPECT_EQ(stats.nCounted, 5 * kMiB + 3);
    EXPECT_EQ(Sum(stats.counts), 5 * kMiB + 3);
    EXPECT_EQ(stats.entropies.size(), 5u);  // the slices counted whole

    source.FailFrom(10);  // failing before the range: its first read fails
    stats = CountBytes(source, 100, 6 * kMiB, 6, nullptr);
    EXPECT_EQ(stats.nStatus, ByteStatistics::readFailed);
    EXPECT_EQ(stats.nFailedAt, 100u);
    EXPECT_EQ(stats.nCounted, 0u);
    EXPECT_TRUE(stats.entropies.empty());

    // Progress after every chunk, up to the whole; a cancel stops at once.
    CSyntheticSource whole(6 * kMiB, Varied);
    CRecordingProgress progress;
    stats = CountBytes(whole, kMiB, 5 * kMiB, 10, &progress);
    EXPECT_EQ(stats.nStatus, ByteStatistics::done);
    ASSERT_GE(progress.Reports().size(), 2u);
    for (size_t i = 0; i < progress.Reports().size(); ++i) {
        EXPECT_EQ(progress.Reports()[i].second, 5 * kMiB);
        if (i > 0) {
            EXPECT_GT(progress.Reports()[i].first, progress.Reports()[i - 1].first);
        }
    }
    EXPECT_EQ(progress.Reports().back().first, 5 * kMiB);

    CRecordingProgress cancel(0);
    stats = CountBytes(whole, 0, 6 * kMiB, 10, &cancel);
    EXPECT_EQ(stats.nStatus, ByteStatistics::cancelled);
    ASSERT_EQ(cancel.Reports().size(), 1u);
    EXPECT_EQ(stats.nCounted, cancel.Reports()[0].first);
    EXPECT_LT(stats.nCounted, 6 * kMiB);
    EXPECT_EQ(Sum(stats.counts), stats.nCounted);
}

// Several sources of the same bytes, one a part: the figures are exactly those of one source,
// wherever the parts' ends cut the slices, however many parts and slices there are.
TEST(Statistics, PartsOnThreadsCountAsOneSourceDoes)
{
    struct Case {
        std::uint64_t nSize, nFirst, nLength;
        std::uint32_t nSlices;
        size_t nSources;
        std::uint64_t nLeastPart;
    };
    const Case cases[] = {
        { 100000, 0, 100000, 333, 3, 1 },           // parts' ends inside slices
        { 100000, 0, 99900, 3, 3, 1 },               // parts' ends on the slices' (a third each)
        { 100000, 17, 99000, 1, 4, 1 },              // one slice cut into four pieces
        { 100000, 17, 99000, 2, 4, 1 },
        { 100000, 5, 99990, 0, 3, 1 },               // the histogram alone
        { 1000, 3, 10, 100, 4, 1 },                  // a slice a byte, parts of two or three
        { 1000, 3, 3, 10, 4, 1 },                    // fewer bytes than sources
        { 100000, 0, 100000, 7, 3, 40000 },          // two parts of the three sources
        { k16GiB, k16GiB - 3005, 3005, 1000, 3, 1000 },                  // at the end of 16 GiB
    };
    for (const Case& c : cases) {
        CSyntheticSource one(c.nSize, Varied);
        const ByteStatistics want = CountBytes(one, c.nFirst, c.nLength, c.nSlices, nullptr);
        std::vector<std::unique_ptr<CSyntheticSource>> sources;
        std::vector<IQuadrilleSource*> pointers;
        for (size_t k = 0; k < c.nSources; ++k) {
            sources.push_back(std::make_unique<CSyntheticSource>(c.nSize, Varied));
            pointers.push_back(sources.back().get());
        }
        const ByteStatistics got = qcore::CountBytes(pointers, c.nFirst, c.nLength, c.nSlices, nullptr, c.nLeastPart);
        const std::string strCase = std::to_string(c.nFirst) + "+" + std::to_string(c.nLength) + " in " +
                                    std::to_string(c.nSlices) + " over " + std::to_string(c.nSources);
        EXPECT_EQ(got.nStatus, ByteStatistics::done) << strCase;
        EXPECT_EQ(got.nCounted, want.nCounted) << strCase;
        EXPECT_EQ(got.slices.nCount, want.slices.nCount) << strCase;
        EXPECT_EQ(got.entropies, want.entropies) << strCase;
        for (int v = 0; v < 256; ++v)
            ASSERT_EQ(got.counts[v], want.counts[v]) << strCase << " value " << v;
        // Each source read its part: as many sources as parts of the least length fit.
        const std::uint64_t nParts = std::min<std::uint64_t>(c.nSources, std::max<std::uint64_t>(1, c.nLength / c.nLeastPart));
        for (size_t k = 0; k < c.nSources; ++k)
            EXPECT_EQ(sources[k]->ReadCount() > 0, k < nParts) << strCase << " source " << k;
    }
}

// A progress that fails the test when two threads are in it at once.
class COneAtATimeProgress : public CRecordingProgress {
public:
    using CRecordingProgress::CRecordingProgress;
    bool Continue(std::uint64_t nDone, std::uint64_t nTotal) override
    {
        EXPECT_FALSE(m_bInside.exchange(true)) << "two threads reported at once";
        const bool bGoOn = CRecordingProgress::Continue(nDone, nTotal);
        m_bInside = false;
        return bGoOn;
    }

private:
    std::atomic<bool> m_bInside{ false };
};

TEST(Statistics, PartsStopAsOneSourceDoes)
{
    // Four parts of 100,000 bytes over sources that fail from a place: in a later part, in
    // the first, where a part begins. The count keeps everything before the failure, as one
    // source's count does.
    const std::uint64_t nSize = 400000, nLeast = 1000;
    for (std::uint64_t nFailFrom : { std::uint64_t(300777), std::uint64_t(50000), std::uint64_t(200000) }) {
        std::vector<std::unique_ptr<CSyntheticSource>> sources;
        std::vector<IQuadrilleSource*> pointers;
        for (int k = 0; k < 4; ++k) {
            sources.push_back(std::make_unique<CSyntheticSource>(nSize, Varied));
            sources.back()->FailFrom(nFailFrom);
            pointers.push_back(sources.back().get());
        }
        const ByteStatistics got = qcore::CountBytes(pointers, 0, nSize, 100, nullptr, nLeast);
        CSyntheticSource one(nSize, Varied);
        one.FailFrom(nFailFrom);
        const ByteStatistics want = CountBytes(one, 0, nSize, 100, nullptr);
        EXPECT_EQ(got.nStatus, ByteStatistics::readFailed) << nFailFrom;
        EXPECT_EQ(got.nFailedAt, nFailFrom);
        EXPECT_EQ(got.nCounted, nFailFrom);
        EXPECT_EQ(got.entropies, want.entropies) << nFailFrom;
        for (int v = 0; v < 256; ++v)
            ASSERT_EQ(got.counts[v], want.counts[v]) << nFailFrom << " value " << v;
    }

    // Four parts of three chunks each, of zeros (quick to make): progress of all the parts
    // together, one report at a time, up to the whole.
    const std::uint64_t nLarge = 48 * kMiB;
    std::vector<std::unique_ptr<CSyntheticSource>> sources;
    std::vector<IQuadrilleSource*> pointers;
    for (int k = 0; k < 4; ++k) {
        sources.push_back(std::make_unique<CSyntheticSource>(nLarge));
        pointers.push_back(sources.back().get());
    }
    COneAtATimeProgress progress;
    EXPECT_EQ(qcore::CountBytes(pointers, 0, nLarge, 100, &progress).nStatus, ByteStatistics::done);
    ASSERT_EQ(progress.Reports().size(), 12u);
    for (size_t i = 1; i < progress.Reports().size(); ++i)
        EXPECT_GT(progress.Reports()[i].first, progress.Reports()[i - 1].first);
    EXPECT_EQ(progress.Reports().back(), std::make_pair(nLarge, nLarge));

    // A cancel stops every part at its next chunk; what is kept was counted from the start.
    for (int nCancelAt : { 0, 5 }) {
        std::uint64_t nRead = 0;
        for (const auto& pSource : sources)
            pSource->ResetCounts();
        COneAtATimeProgress cancel(nCancelAt);
        const ByteStatistics stats = qcore::CountBytes(pointers, 0, nLarge, 100, &cancel);
        for (const auto& pSource : sources)
            nRead += pSource->BytesRead();
        EXPECT_EQ(stats.nStatus, ByteStatistics::cancelled) << nCancelAt;
        EXPECT_LE(nRead, nLarge / 12 * (static_cast<std::uint64_t>(nCancelAt) + 1 + 4)) << nCancelAt;
        EXPECT_EQ(stats.counts[0], stats.nCounted) << nCancelAt;
        EXPECT_EQ(stats.entropies.size(), stats.slices.SliceOf(stats.nCounted)) << nCancelAt;
    }

    // Without a source there is nothing to read.
    const ByteStatistics none = qcore::CountBytes(std::vector<IQuadrilleSource*>{}, 10, 100, 4, nullptr);
    EXPECT_EQ(none.nStatus, ByteStatistics::readFailed);
    EXPECT_EQ(none.nFailedAt, 10u);
    EXPECT_EQ(none.nCounted, 0u);
}

TEST(Statistics, SliceArithmeticOver16GiB)
{
    struct Case {
        std::uint64_t nFirst, nLength;
        std::uint32_t nWanted;
    };
    const Case cases[] = {
        { 0, k16GiB, 1000 },
        { 5, k16GiB + 3, 1921 },
        { k16GiB - 7, 7, 1000 },         // fewer bytes than slices: one a byte
        { 0, k16GiB, 0xFFFFFFFF },       // the largest count: products near 2^64
        { 3, ~std::uint64_t(0) - 3, 0xFFFFFFFE },
    };
    for (const Case& c : cases) {
        const qcore::Slices slices = qcore::CutIntoSlices(c.nFirst, c.nLength, c.nWanted);
        const std::uint32_t nCount = slices.nCount;
        ASSERT_EQ(nCount, std::min<std::uint64_t>(c.nWanted, c.nLength));
        EXPECT_EQ(slices.SliceStart(0), c.nFirst);
        EXPECT_EQ(slices.SliceStart(nCount), c.nFirst + c.nLength);
        const std::uint64_t q = c.nLength / nCount;
        for (std::uint32_t k : { 0u, 1u, 2u, nCount / 2, nCount - 2, nCount - 1 }) {
            const std::uint64_t nLength = slices.SliceLength(k);
            EXPECT_TRUE(nLength == q || nLength == q + 1) << "slice " << k << " of " << nCount << ": " << nLength;
            EXPECT_EQ(slices.SliceOf(slices.SliceStart(k)), k);
            EXPECT_EQ(slices.SliceOf(slices.SliceStart(k + 1) - 1), k);
        }
        EXPECT_EQ(slices.SliceOf(0), 0u);
        EXPECT_EQ(slices.SliceOf(c.nFirst + c.nLength), nCount - 1);
        EXPECT_EQ(slices.SliceOf(~std::uint64_t(0)), nCount - 1);
    }
    EXPECT_EQ(qcore::CutIntoSlices(10, 0, 100).nCount, 0u);
    EXPECT_EQ(qcore::CutIntoSlices(10, 0, 100).SliceOf(10), 0u);

    // The last bytes of a 16 GiB source, counted where they lie.
    CSyntheticSource source(k16GiB, Varied);
    const ByteStatistics stats = CountBytes(source, k16GiB - 200, 1000, 2, nullptr);
    EXPECT_EQ(stats.nStatus, ByteStatistics::done);
    EXPECT_EQ(stats.nCounted, 200u);
    ASSERT_EQ(stats.entropies.size(), 2u);
    std::uint64_t last[256] = {};
    for (std::uint64_t n = k16GiB - 100; n < k16GiB; ++n)
        ++last[Varied(n)];
    EXPECT_EQ(stats.entropies[1], qcore::Entropy(last));
}

}  // namespace
