// Editing as Folio edits: a value typed into a grid that shows an edit layer over a file,
// stored and painted, in a 16 GiB file against a 1 KiB one; the layer's memory after 10,000
// edits scattered over the 16 GiB file; and Save of a 1 GiB file with one insert near its
// start, as the document saves it, against the system's CopyFile of it.
#include "Bench.h"
#include "BenchFiles.h"
#include "BenchGrid.h"
#include "FileSource.h"
#include "Measure.h"
#include "SaveFile.h"

#include "core/EditLayer.h"
#include "core/PageCache.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace bench {

namespace {
constexpr int kRounds = 100;
constexpr int kSaveRuns = 3;
constexpr int kScatteredEdits = 10000;
constexpr int kTypingHeight = 300;
constexpr std::size_t kPageSize = 64 * 1024;
constexpr std::size_t kPageCount = 256;

// A file and the edit layer over it, read through a page cache, as Folio's document holds them.
class CEditedFile {
public:
    explicit CEditedFile(LPCTSTR lpszPath)
        : m_pFile(std::make_shared<CFileSource>(lpszPath)),
          m_layer(std::make_shared<qcore::PageCache>(m_pFile, kPageSize, kPageCount))
    {
    }
    std::shared_ptr<CFileSource> m_pFile;
    qcore::EditLayer m_layer;
};

// A typed value: stored over the caret's byte, the grid told, and the change painted.
class CTyping {
public:
    CTyping(CBenchHost& host, CEditedFile& file) : m_host(host), m_file(file)
    {
        CQuadrilleCtrl& grid = m_host.m_grid;
        grid.SetSource(&m_file.m_layer, TRUE);
        FullRepaint(m_host.Grid());  // lays the rows out
        // The middle of the file in view, the caret two rows down; a page of values whatever the
        // file, so that the file's size is all that differs.
        const LONGLONG R = std::max(grid.GetShownValuesPerRow(), 1);
        const LONGLONG nCount = grid.GetValueCount64();
        const LONGLONG nTop = std::max<LONGLONG>(std::min<LONGLONG>(nCount / 2, nCount - grid.GetValuesPerPage()), 0) / R * R;
        grid.SetTopIndex64(nTop, FALSE);
        m_nPosition = static_cast<std::uint64_t>(std::min(nTop + 2 * R, grid.GetValueCount64() - 1));
        grid.SetSelection64(static_cast<LONGLONG>(m_nPosition), -1, FALSE);
        FullRepaint(m_host.Grid());
    }
    ~CTyping() { m_host.m_grid.SetSource(nullptr, FALSE); }
    CTyping(const CTyping&) = delete;
    CTyping& operator=(const CTyping&) = delete;

    Sample Type()
    {
        return { m_host.Grid(), [this] {
                    const std::uint8_t nValue = ++m_nValue;
                    const qcore::CaretRecord caret = { m_nPosition, m_nPosition, m_nPosition, 0 };
                    m_file.m_layer.Overwrite(m_nPosition, &nValue, 1, caret, caret);
                    m_host.m_grid.NotifySourceChanged(m_nPosition, 1);
                    m_host.m_grid.UpdateWindow();
                },
                 {} };
    }

private:
    CBenchHost& m_host;
    CEditedFile& m_file;
    std::uint64_t m_nPosition = 0;
    std::uint8_t m_nValue = 0;
};

// Overwrites, inserts and erases of one to four bytes at positions spread over the layer.
void ScatterEdits(qcore::EditLayer& layer, int nEdits)
{
    std::uint64_t n = 0x9E3779B97F4A7C15ull;
    const auto next = [&n] {
        n ^= n << 13;
        n ^= n >> 7;
        n ^= n << 17;
        return n;
    };
    const qcore::CaretRecord caret = {};
    for (int i = 0; i < nEdits; ++i) {
        const std::uint64_t nPosition = next() % layer.GetSize();
        const std::uint8_t bytes[4] = { static_cast<std::uint8_t>(i), 1, 2, 3 };
        const std::size_t nCount = 1 + next() % 4;
        switch (next() % 3) {
        case 0: layer.Overwrite(nPosition, bytes, std::min<std::uint64_t>(nCount, layer.GetSize() - nPosition), caret, caret); break;
        case 1: layer.Insert(nPosition, bytes, nCount, caret, caret); break;
        default: layer.Erase(nPosition, std::min<std::uint64_t>(nCount, layer.GetSize() - nPosition), caret, caret); break;
        }
    }
}

// What the document's Save does with one insert: the history kept, the bytes written beside
// the file, the file let go while it takes them, and the layer based on the file saved.
void SaveWithInsert(LPCTSTR lpszPath)
{
    CEditedFile file(lpszPath);
    const std::uint8_t nValue = 0x5A;
    const qcore::CaretRecord caret = { 100, 100, 100, 0 };
    file.m_layer.Insert(100, &nValue, 1, caret, caret);
    file.m_layer.PrepareRebase(std::uint64_t(256) << 20);
    CNoProgress progress;
    CPendingSave save(lpszPath);
    save.Write(*file.m_layer.Snapshot(file.m_pFile), progress);
    file.m_pFile->Close();
    save.Commit(progress);
    file.m_layer.Rebase(std::make_shared<qcore::PageCache>(std::make_shared<CFileSource>(lpszPath), kPageSize, kPageCount));
}
}  // namespace

void RunEditBenchmarks(CBenchData&)
{
    const CString strHuge = MakeFile(16ULL << 30, false);
    const CString strSmall = MakeFile(1024, true);
    {
        CScreenPlaces places;
        // Windows whose page the 1 KiB file fills.
        CBenchHost hostHuge(places, 1920, kTypingHeight), hostSmall(places, 1920, kTypingHeight);
        CEditedFile huge(strHuge), small(strSmall);
        CTyping typingHuge(hostHuge, huge), typingSmall(hostSmall, small);
        RequireWhollyVisible({ hostHuge.Grid(), hostSmall.Grid() });
        const std::vector<double> t = MedianSecondsInTurns(kRounds, { typingHuge.Type(), typingSmall.Type() });
        Report("edit_page_values", hostSmall.m_grid.ValuesPerPage(), "values");
        Report("edit_16g_ms", t[0] * 1e3, "ms");
        Report("edit_1k_ms", t[1] * 1e3, "ms");
        Report("edit_16g_vs_1k_ratio", t[0] / t[1], "x");
    }
    {
        CEditedFile huge(strHuge);
        ScatterEdits(huge.m_layer, kScatteredEdits);
        Report("edit_layer_10k_mib", static_cast<double>(huge.m_layer.GetMemoryUsed()) / (1 << 20), "MiB");
    }
    ::DeleteFileA(strHuge);
    ::DeleteFileA(strSmall);

    // A 1 GiB file written whole (in the system's cache), saved over itself.
    const CString strLarge = MakeFile(1ULL << 30, true);
    const CString strCopied = TempPath("cpy");
    const auto medians =
        PairedMedianSeconds(kSaveRuns, [&] { SaveWithInsert(strLarge); }, [&] { ::CopyFileA(strLarge, strCopied, FALSE); });
    Report("save_insert_ms", medians.first * 1e3, "ms");
    Report("copyfile_ms", medians.second * 1e3, "ms");
    Report("save_insert_vs_copyfile_ratio", medians.first / medians.second, "ratio");
    ::DeleteFileA(strLarge);
    ::DeleteFileA(strCopied);
}

}  // namespace bench
