// Opening a large file through the viewer's loading path against one plain ReadFile of the
// same file into a buffer, and the process's peak memory while loading.
#include "Bench.h"
#include "FileBlock.h"
#include "Measure.h"

#include <psapi.h>

#include <cstdlib>

namespace bench {

namespace {
constexpr int kRuns = 5;

// The process's resident memory, now or at its peak. (Wine does not count large blocks in
// the commit figures, but every page read into is resident.)
SIZE_T ResidentBytes(bool bPeak)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return bPeak ? counters.PeakWorkingSetSize : counters.WorkingSetSize;
}

CString MakeFile(size_t nBytes)
{
    char szFolder[MAX_PATH] = {};
    char szPath[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, szFolder);
    ::GetTempFileNameA(szFolder, "big", 0, szPath);
    HANDLE hFile = ::CreateFileA(szPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    std::vector<BYTE> chunk(1 << 20);
    for (size_t i = 0; i < chunk.size(); ++i)
        chunk[i] = static_cast<BYTE>(i * 31);
    for (size_t nDone = 0; nDone < nBytes; nDone += chunk.size()) {
        DWORD nWritten = 0;
        ::WriteFile(hFile, chunk.data(), static_cast<DWORD>(chunk.size()), &nWritten, nullptr);
    }
    ::CloseHandle(hFile);
    return szPath;
}

void PlainRead(LPCTSTR lpszPath, size_t nBytes)
{
    HANDLE hFile = ::CreateFileA(lpszPath, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    void* pBuffer = std::malloc(nBytes);
    DWORD nRead = 0;
    ::ReadFile(hFile, pBuffer, static_cast<DWORD>(nBytes), &nRead, nullptr);
    ::CloseHandle(hFile);
    std::free(pBuffer);
}
}  // namespace

void RunOpenBenchmarks(CBenchData& data)
{
    const size_t nLargeBytes = data.LargeBytes();
    const CString strPath = MakeFile(nLargeBytes);

    // Peak memory first, before anything else of the process has been this large.
    const SIZE_T nBefore = ResidentBytes(false);
    {
        CFileBlock block = ReadFileBlock(strPath);
        Report("open_block_ok", block.nSize == static_cast<int>(nLargeBytes) ? 1 : 0, "bool");
    }
    const double dOverFile = static_cast<double>(ResidentBytes(true) - nBefore) - static_cast<double>(nLargeBytes);
    Report("open_peak_over_file_mib", dOverFile / (1 << 20), "MiB");

    // Alternating runs, so that both see the same state of the system's file cache.
    std::vector<double> viewer, plain;
    for (int i = 0; i < kRuns + 1; ++i) {
        const double dViewer = TimeOnce([&] { CFileBlock block = ReadFileBlock(strPath); });
        const double dPlain = TimeOnce([&] { PlainRead(strPath, nLargeBytes); });
        if (i > 0) {  // the first pair warms the cache
            viewer.push_back(dViewer);
            plain.push_back(dPlain);
        }
    }
    const double dViewer = Median(viewer), dPlain = Median(plain);
    Report("open_ms", dViewer * 1000.0, "ms");
    Report("plain_read_ms", dPlain * 1000.0, "ms");
    Report("open_vs_plain_read_ratio", dViewer / dPlain, "ratio");
    ::DeleteFileA(strPath);
}

}  // namespace bench
