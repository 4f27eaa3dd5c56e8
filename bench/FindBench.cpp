// Find over a large file as Folio runs it (a worker's page cache over the file, an 8-byte
// pattern that is not there), against a plain Horspool search of the same bytes already in
// memory (the file in the system's cache), and against a plain sequential read of the file
// from the disk (the file's pages dropped from the system's cache before each run, where the
// system lets us: under Wine on Linux; find_cold_cache_dropped says whether it did).
#include "Bench.h"
#include "FileSource.h"
#include "Measure.h"

#include "core/PageCache.h"
#include "core/Search.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

namespace {
constexpr int kWarmRuns = 5;
constexpr int kColdRuns = 9;
constexpr std::size_t kChunk = 1 << 20;
// Absent from the file below: its bytes run in an order the file's never take.
const std::uint8_t kAbsent[8] = { 0x00, 0xFF, 0x00, 0xFF, 0x01, 0xFE, 0x01, 0xFE };

volatile std::size_t g_nSink;

// Bytes of no period a search could learn, as a file of mixed content has.
void FillBlock(std::vector<std::uint8_t>& block)
{
    std::uint32_t n = 0x9E3779B9u;
    for (std::uint8_t& b : block) {
        n ^= n << 13;
        n ^= n >> 17;
        n ^= n << 5;
        b = static_cast<std::uint8_t>(n >> 24) | 0x02;  // never 0x00 or 0x01: the pattern is nowhere
    }
}

CString WriteBlock(const std::vector<std::uint8_t>& block)
{
    char szFolder[MAX_PATH] = {};
    char szPath[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, szFolder);
    ::GetTempFileNameA(szFolder, "big", 0, szPath);
    HANDLE hFile = ::CreateFileA(szPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    for (std::size_t nDone = 0; nDone < block.size(); nDone += kChunk) {
        DWORD nWritten = 0;
        ::WriteFile(hFile, block.data() + nDone, static_cast<DWORD>(std::min(kChunk, block.size() - nDone)), &nWritten, nullptr);
    }
    // On the disk, so that none of its pages is dirty: the system drops only clean ones.
    ::FlushFileBuffers(hFile);
    ::CloseHandle(hFile);
    return szPath;
}

// wine_get_unix_file_name's result, which the caller frees from the process's heap.
struct CHeapFree {
    void operator()(char* p) const { ::HeapFree(::GetProcessHeap(), 0, p); }
};

// Asks the system to forget its cached pages of the file at lpszPath, and of no other file:
// under Wine on Linux, coreutils' dd with nothing to copy advises the kernel to drop them
// (iflag=nocache count=0), which takes no rights beyond reading the file. Wine starts a Unix
// program without a handle to wait on, so the shell that runs dd leaves a mark beside the file
// when it is done. False where there is no Unix name to give it (Windows).
bool DropFileCache(LPCTSTR lpszPath)
{
    using UnixName = char*(CDECL*)(LPCWSTR);
    const auto pfnUnixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    WCHAR szPath[MAX_PATH] = {};
    if (!pfnUnixName || !::MultiByteToWideChar(CP_ACP, 0, lpszPath, -1, szPath, MAX_PATH))
        return false;
    const std::unique_ptr<char, CHeapFree> pszUnix(pfnUnixName(szPath));
    // The shell's quotes hold any name without a quote of its own.
    if (!pszUnix || std::strchr(pszUnix.get(), '\'') != nullptr)
        return false;
    const CString strMark = CString(lpszPath) + ".dropped";
    ::DeleteFileA(strMark);
    char szCommand[2 * MAX_PATH + 128] = {};
    std::snprintf(szCommand, sizeof(szCommand),
                  "/bin/sh -c \"dd if='%s' iflag=nocache count=0 status=none && touch '%s.dropped'\"", pszUnix.get(),
                  pszUnix.get());
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA("Z:\\bin\\sh", szCommand, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    for (int i = 0; i < 1000 && ::GetFileAttributesA(strMark) == INVALID_FILE_ATTRIBUTES; ++i)
        ::Sleep(10);
    return ::DeleteFileA(strMark) != FALSE;
}

// What Folio's Find does: a worker's cache of 16 pages of 64 KiB over the file, read ahead.
void FolioFind(const std::shared_ptr<CFileSource>& pFile, const qcore::SearchPattern& pattern)
{
    qcore::PageCache cache(pFile, 64 * 1024, 16);
    CNoProgress progress;
    qcore::SearchOptions options;
    options.bReadAhead = true;
    const qcore::SearchResult result = qcore::SearchSource(cache, pattern, 0, options, &progress);
    g_nSink = static_cast<std::size_t>(result.nOutcome == qcore::SearchOutcome::NotFound);
}

void PlainRead(LPCTSTR lpszPath, std::vector<std::uint8_t>& buffer)
{
    HANDLE hFile = ::CreateFileA(lpszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    DWORD nRead = 0;
    std::size_t nTotal = 0;
    while (::ReadFile(hFile, buffer.data(), static_cast<DWORD>(buffer.size()), &nRead, nullptr) && nRead > 0)
        nTotal += nRead;
    ::CloseHandle(hFile);
    g_nSink = nTotal;
}
}  // namespace

void RunFindBenchmarks(CBenchData& data)
{
    std::vector<std::uint8_t> block(data.LargeBytes());
    FillBlock(block);
    const CString strPath = WriteBlock(block);
    const qcore::SearchPattern pattern =
        qcore::PatternFromBytes(std::vector<std::uint8_t>(std::begin(kAbsent), std::end(kAbsent)), nullptr).pattern;
    auto pFile = std::make_shared<CFileSource>(strPath);

    // The file in the system's cache against the bytes in memory.
    const std::boyer_moore_horspool_searcher<const std::uint8_t*> searcher(std::begin(kAbsent), std::end(kAbsent));
    const auto warm = PairedMedianSeconds(
        kWarmRuns, [&] { FolioFind(pFile, pattern); },
        [&] { g_nSink = static_cast<std::size_t>(std::search(block.data(), block.data() + block.size(), searcher) - block.data()); });
    Report("find_ms", warm.first * 1000.0, "ms");
    Report("horspool_in_memory_ms", warm.second * 1000.0, "ms");
    Report("find_vs_horspool_ratio", warm.first / warm.second, "ratio");
    block = std::vector<std::uint8_t>();

    // From the disk: each run after the file's pages are dropped, which is not timed; the
    // plain read from the cache beside it shows that they were.
    std::vector<std::uint8_t> buffer(kChunk);
    const double dReadWarm = MedianSeconds(kColdRuns, [&] { PlainRead(strPath, buffer); });
    const bool bCold = DropFileCache(strPath);
    auto dropCache = [&] { DropFileCache(strPath); };
    const std::vector<double> cold = MedianSecondsInTurns(kColdRuns, { { nullptr, [&] { FolioFind(pFile, pattern); }, dropCache },
                                                                       { nullptr, [&] { PlainRead(strPath, buffer); }, dropCache } });
    Report("find_cold_cache_dropped", bCold ? 1.0 : 0.0, "bool");
    Report("find_cold_ms", cold[0] * 1000.0, "ms");
    Report("read_cold_ms", cold[1] * 1000.0, "ms");
    Report("read_warm_ms", dReadWarm * 1000.0, "ms");
    Report("find_cold_vs_read_ratio", cold[0] / cold[1], "ratio");
    pFile.reset();
    ::DeleteFileA(strPath);
}

}  // namespace bench
