// Counting the byte histogram of a large block in memory against a plain loop that sums the
// same bytes, the whole statistics pass (histogram and entropy strip) through a source, and
// Folio's pass over a file in the system's cache against a plain read that sums it.
#include "Bench.h"
#include "BenchFiles.h"
#include "Measure.h"
#include "StatisticsPass.h"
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

// One plain pass over a file: read in large pieces, each summed.
void SumFile(LPCTSTR lpszPath)
{
    HANDLE hFile = ::CreateFileA(lpszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    std::vector<std::uint8_t> buffer(std::size_t(4) << 20);
    std::uint64_t nSum = 0;
    DWORD nRead = 0;
    while (::ReadFile(hFile, buffer.data(), static_cast<DWORD>(buffer.size()), &nRead, nullptr) && nRead > 0) {
        for (DWORD i = 0; i < nRead; ++i)
            nSum += buffer[i];
    }
    ::CloseHandle(hFile);
    g_nSink = nSum;
}

// Folio's statistics of a whole file of 1 GiB in the system's cache (its histogram and a strip
// of 1920 slices, over the document's sources, one a thread) against one plain pass that reads
// the file and sums its bytes.
void FilePassAgainstSum()
{
    const ULONGLONG nBytes = 1ULL << 30;
    const CString strPath = MakeFile(nBytes, true);
    {
        CFolioDoc doc;
        doc.OnOpenDocument(strPath);
        const auto [dPass, dSum] = PairedMedianSeconds(
            kRuns,
            [&] {
                CStatisticsPass pass(doc, 0, nBytes, kStripColumns);
                pass.Run(nullptr);
                g_nSink = pass.GetResult().counts[1];
            },
            [&] { SumFile(strPath); });
        Report("statistics_threads", static_cast<double>(CStatisticsPass::ThreadCount()), "threads");
        Report("statistics_file_ms", dPass * 1000.0, "ms");
        Report("file_sum_ms", dSum * 1000.0, "ms");
        Report("statistics_vs_sum_ratio", dPass / dSum, "ratio");
    }
    ::DeleteFileA(strPath);
}
}  // namespace

void RunStatisticsBenchmarks(CBenchData& data)
{
    FilePassAgainstSum();  // first: the block below would take the file's room in the cache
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
