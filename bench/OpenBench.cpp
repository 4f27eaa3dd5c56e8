// Opening files the way Folio opens them (kept open, read through the page cache, the first
// screen shown in a grid) at 16 GiB against 1 MiB, the process's peak memory meanwhile, and
// Save As of a large file against the system's CopyFile of it.
#include "Bench.h"
#include "BenchFiles.h"
#include "FileSource.h"
#include "Measure.h"
#include "SaveFile.h"

#include "QuadrilleCtrl.h"
#include "core/PageCache.h"
#include "fw/Module.h"

#include <psapi.h>

#include <memory>

namespace bench {

namespace {
constexpr int kRuns = 9;

// The process's resident memory, now or at its peak.
double ResidentMib(bool bPeak)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return static_cast<double>(bPeak ? counters.PeakWorkingSetSize : counters.WorkingSetSize) / (1 << 20);
}

// A visible grid in a popup of its own, as Folio's view holds it.
class COpenHost {
public:
    COpenHost()
    {
        m_frame.CreateEx(0, AfxRegisterWndClass("QuadrilleOpenBench", 0, COLOR_WINDOW), "open", WS_POPUP | WS_VISIBLE,
                         CRect(0, 0, 800, 600), nullptr, 0);
        m_grid.Create(CRect(0, 0, 800, 600), &m_frame, 1);
    }
    ~COpenHost() { m_frame.DestroyWindow(); }
    // Opens the file, shows its first screen and then its last, as a user going to its end.
    void Open(LPCTSTR lpszPath)
    {
        auto pFile = std::make_shared<CFileSource>(lpszPath);
        m_pCache = std::make_unique<qcore::PageCache>(pFile, 64 * 1024, 256);
        m_grid.SetSource(m_pCache.get(), TRUE);
        m_grid.UpdateWindow();
    }
    void Close() { m_grid.SetSource(nullptr, FALSE); m_pCache.reset(); }
    CQuadrilleCtrl m_grid;

private:
    CWnd m_frame;
    std::unique_ptr<qcore::PageCache> m_pCache;
};

// Counts nothing and never cancels.
class CNoProgress : public ITaskProgress {
public:
    bool Continue(std::uint64_t, std::uint64_t) override { return true; }
};
}  // namespace

void RunOpenBenchmarks(CBenchData& data)
{
    const size_t nLargeBytes = data.LargeBytes();
    const double dEmpty = ResidentMib(false);
    const CString strHuge = MakeFile(16ULL << 30, false);
    const CString strSmall = MakeFile(1ULL << 20, true);
    {
        COpenHost host;
        // Peak memory first, before anything else of the process has been this large: the
        // whole 16 GiB visited from its first screen to its last.
        host.Open(strHuge);
        host.m_grid.SetSelection64(host.m_grid.GetValueCount64() - 1, -1, TRUE);
        host.m_grid.UpdateWindow();
        host.Close();
        Report("open_16g_peak_over_empty_mib", ResidentMib(true) - dEmpty, "MiB");

        const auto medians = PairedMedianSeconds(
            kRuns, [&] { host.Open(strHuge); host.Close(); }, [&] { host.Open(strSmall); host.Close(); });
        Report("open_16g_ms", medians.first * 1000.0, "ms");
        Report("open_16g_vs_1m_ratio", medians.first / medians.second, "ratio");
    }
    ReportSourceAgainstBlock(data, strHuge);
    ::DeleteFileA(strHuge);
    ::DeleteFileA(strSmall);

    // Save As of the large file (written whole, in the system's cache) against CopyFile.
    const CString strLarge = MakeFile(nLargeBytes, true);
    const CString strSaved = TempPath("sav"), strCopied = TempPath("cpy");
    auto pFile = std::make_shared<CFileSource>(strLarge);
    const auto medians = PairedMedianSeconds(
        3,
        [&] {
            qcore::PageCache cache(pFile, 64 * 1024, 1);
            CNoProgress progress;
            CPendingSave save(strSaved);
            save.Write(cache, progress);
            save.Commit();
        },
        [&] { ::CopyFileA(strLarge, strCopied, FALSE); });
    Report("save_as_vs_copyfile_ratio", medians.first / medians.second, "ratio");
    pFile.reset();
    for (const CString& strPath : { strLarge, strSaved, strCopied })
        ::DeleteFileA(strPath);
}

}  // namespace bench
