// The jump to the next difference over two large files whose only difference is their last
// byte, read as Folio's worker reads them (in lanes, each through page caches of its own over
// the files kept open), against a plain sequential read of both files in chunks of the
// same size.
#include "Bench.h"
#include "BenchFiles.h"
#include "FileSource.h"
#include "Measure.h"

#include "core/Compare.h"
#include "core/PageCache.h"

#include <memory>
#include <vector>

namespace bench {

namespace {
constexpr int kRuns = 5;

// Another value in the file's last byte.
void ChangeLastByte(LPCTSTR lpszPath, ULONGLONG nSize)
{
    HANDLE hFile = ::CreateFileA(lpszPath, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(nSize - 1);
    at.OffsetHigh = static_cast<DWORD>((nSize - 1) >> 32);
    const BYTE value = 0xA5;
    DWORD nWritten = 0;
    ::WriteFile(hFile, &value, 1, &nWritten, &at);
    ::CloseHandle(hFile);
}

// Both files from their start to their end, a chunk of one then a chunk of the other.
void ReadBoth(LPCTSTR lpszFirst, LPCTSTR lpszSecond, std::vector<BYTE>& buffer)
{
    HANDLE hFiles[2] = {
        ::CreateFileA(lpszFirst, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
        ::CreateFileA(lpszSecond, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
    };
    for (bool bMore = true; bMore;) {
        for (HANDLE hFile : hFiles) {
            DWORD nRead = 0;
            bMore = ::ReadFile(hFile, buffer.data(), static_cast<DWORD>(buffer.size()), &nRead, nullptr) && nRead > 0;
        }
    }
    for (HANDLE hFile : hFiles)
        ::CloseHandle(hFile);
}
}  // namespace

void RunCompareBenchmarks(CBenchData& data)
{
    const ULONGLONG nSize = data.LargeBytes();
    const CString strFirst = MakeFile(nSize, true), strSecond = MakeFile(nSize, true);
    ChangeLastByte(strSecond, nSize);
    {
        auto pFirst = std::make_shared<CFileSource>(strFirst);
        auto pSecond = std::make_shared<CFileSource>(strSecond);
        std::vector<BYTE> buffer(qcore::kCompareChunk);
        qcore::DifferenceRun run = {};
        const auto [dJump, dRead] = PairedMedianSeconds(
            kRuns,
            [&] {
                std::vector<std::unique_ptr<qcore::PageCache>> caches;
                std::vector<qcore::SourcePair> pairs;
                for (unsigned i = 0; i < qcore::CompareLanes(); ++i) {
                    caches.push_back(std::make_unique<qcore::PageCache>(pFirst, 64 * 1024, 1));
                    caches.push_back(std::make_unique<qcore::PageCache>(pSecond, 64 * 1024, 1));
                    pairs.push_back({ caches[caches.size() - 2].get(), caches.back().get() });
                }
                run = qcore::FindDifference(pairs, 0, false, nullptr);
            },
            [&] { ReadBoth(strFirst, strSecond, buffer); });
        Report("next_difference_found_ok", run.nOutcome == qcore::CompareOutcome::Found && run.nPosition == nSize - 1 ? 1 : 0, "bool");
        Report("next_difference_lanes", qcore::CompareLanes(), "count");
        Report("next_difference_ms", dJump * 1000.0, "ms");
        Report("both_files_read_ms", dRead * 1000.0, "ms");
        Report("next_difference_vs_read_ratio", dJump / dRead, "ratio");
    }
    ::DeleteFileA(strFirst);
    ::DeleteFileA(strSecond);
}

}  // namespace bench
