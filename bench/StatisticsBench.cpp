// Counting the byte histogram of a large block in memory against a plain loop that sums the
// same bytes, and the whole statistics pass (histogram and entropy strip) through a source.
#include "Bench.h"
#include "Measure.h"
#include "core/Statistics.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace bench {

namespace {
constexpr int kRuns = 5;
constexpr std::uint32_t kStripColumns = 1920;

// A source over the block: each read is a copy, as from a cache of the file's pages.
class CBlockSource : public IQuadrilleSource {
public:
    explicit CBlockSource(const std::vector<std::uint8_t>& block) : m_block(block) {}
    std::uint64_t GetSize() const override { return m_block.size(); }
    std::size_t Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
    {
        const std::size_t nAt = static_cast<std::size_t>(std::min<std::uint64_t>(nPosition, m_block.size()));
        nCount = std::min(nCount, m_block.size() - nAt);
        std::memcpy(pBuffer, m_block.data() + nAt, nCount);
        return nCount;
    }

private:
    const std::vector<std::uint8_t>& m_block;
};

volatile std::uint64_t g_nSink;

void SumBytes(const std::vector<std::uint8_t>& block)
{
    std::uint64_t nSum = 0;
    for (std::uint8_t b : block)
        nSum += b;
    g_nSink = nSum;
}

void CountHistogram(const std::vector<std::uint8_t>& block)
{
    std::uint64_t counts[256] = {};
    qcore::AddToHistogram(block.data(), block.size(), counts);
    g_nSink = counts[0];
}
}  // namespace

void RunStatisticsBenchmarks(CBenchData& data)
{
    std::vector<std::uint8_t> block(data.LargeBytes());
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>((i * i >> 7) ^ (i >> 3) ^ (i * 31));

    const auto [dHistogram, dSum] = PairedMedianSeconds(kRuns, [&] { CountHistogram(block); }, [&] { SumBytes(block); });
    Report("histogram_ms", dHistogram * 1000.0, "ms");
    Report("byte_sum_ms", dSum * 1000.0, "ms");
    Report("histogram_vs_sum_ratio", dHistogram / dSum, "ratio");

    CBlockSource source(block);
    const auto [dPass, dSumAgain] = PairedMedianSeconds(
        kRuns, [&] { g_nSink = qcore::CountBytes(source, 0, block.size(), kStripColumns, nullptr).counts[0]; },
        [&] { SumBytes(block); });
    Report("statistics_pass_ms", dPass * 1000.0, "ms");
    Report("statistics_pass_vs_sum_ratio", dPass / dSumAgain, "ratio");

    // One value throughout: the run that would make every increment wait on one counter.
    std::fill(block.begin(), block.end(), std::uint8_t(0x41));
    const auto [dOneValue, dSumOne] = PairedMedianSeconds(kRuns, [&] { CountHistogram(block); }, [&] { SumBytes(block); });
    Report("histogram_one_value_vs_sum_ratio", dOneValue / dSumOne, "ratio");
}

}  // namespace bench
