// A grid over the 16 GiB file, read through Folio's page cache, against the same grid over a
// 1 KiB block of memory: a full repaint, a wheel notch and Ctrl+End, in turns in one run, so
// that what the size of the data costs shows as the ratio.
#include "Bench.h"
#include "BenchGrid.h"
#include "FileSource.h"
#include "Measure.h"

#include "core/PageCache.h"
#include "fw/MessageLoop.h"

#include <memory>

namespace bench {

namespace {
constexpr int kRounds = 40;

// Ctrl held while the key's message is handled, as the grid reads the keyboard's state.
void HoldControl(bool bDown)
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = bDown ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

void Deliver(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    ::PostMessageA(hWnd, nMessage, wParam, lParam);
    AfxPumpPending();
    ::UpdateWindow(hWnd);
}

// The three actions on one grid, each from the top of the data with the caret on the first value.
class CActions {
public:
    explicit CActions(CBenchGrid& grid) : m_grid(grid) {}
    void ToTop()
    {
        m_grid.SetSelection64(0, -1, TRUE);
        m_grid.UpdateWindow();
    }
    // Every row drawn again: the character field's placeholder changes, which every row shows.
    void Repaint()
    {
        m_bOther = !m_bOther;
        m_grid.SetSpecialChar(m_bOther ? ',' : '.', FALSE);
        FullRepaint(m_grid.m_hWnd);
    }
    void Wheel()
    {
        POINT pt = m_grid.ScrolledRows().CenterPoint();
        ::ClientToScreen(m_grid.m_hWnd, &pt);
        Deliver(m_grid.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(pt.x, pt.y));
    }
    void CtrlEnd()
    {
        HoldControl(true);
        Deliver(m_grid.m_hWnd, WM_KEYDOWN, VK_END, 1);
        HoldControl(false);
    }

private:
    CBenchGrid& m_grid;
    bool m_bOther = false;
};
}  // namespace

void ReportSourceAgainstBlock(CBenchData& data, LPCTSTR lpszHuge)
{
    CScreenPlaces places;
    CBenchHost huge(places, 800, 600), small(places, 800, 600);
    qcore::PageCache cache(std::make_shared<CFileSource>(lpszHuge), 64 * 1024, 256);
    huge.m_grid.SetSource(&cache, TRUE);
    // The block without a reference, as the file has none: both grids draw the same inks.
    small.m_grid.SetData(1024, data.Block(1024).Data(), nullptr, TRUE);
    FullRepaint(small.Grid());
    RequireWhollyVisible({ huge.Grid(), small.Grid() });
    ParkPointer();
    CActions hugeActions(huge.m_grid), smallActions(small.m_grid);
    const auto pair = [](HWND hWnd, CActions& actions, void (CActions::*pfn)()) {
        return Sample{ hWnd, [&actions, pfn] { (actions.*pfn)(); }, [&actions] { actions.ToTop(); } };
    };
    const std::vector<Sample> samples = {
        pair(huge.Grid(), hugeActions, &CActions::Repaint), pair(small.Grid(), smallActions, &CActions::Repaint),
        pair(huge.Grid(), hugeActions, &CActions::Wheel),   pair(small.Grid(), smallActions, &CActions::Wheel),
        pair(huge.Grid(), hugeActions, &CActions::CtrlEnd), pair(small.Grid(), smallActions, &CActions::CtrlEnd),
    };
    const std::vector<double> t = MedianSecondsInTurns(kRounds, samples);
    const bool bEnds = huge.m_grid.GetCurrentIndex64() == huge.m_grid.GetValueCount64() - 1 &&
                       small.m_grid.GetCurrentIndex64() == small.m_grid.GetValueCount64() - 1;
    Report("paint_16g_ms", t[0] * 1e3, "ms");
    Report("paint_16g_vs_1k_ratio", t[0] / t[1], "ratio");
    Report("wheel_16g_ms", t[2] * 1e3, "ms");
    Report("wheel_16g_vs_1k_ratio", t[2] / t[3], "ratio");
    Report("ctrl_end_16g_ms", t[4] * 1e3, "ms");
    Report("ctrl_end_16g_vs_1k_ratio", t[4] / t[5], "ratio");
    Report("ctrl_end_16g_reaches_end", bEnds, "bool");
    huge.m_grid.SetSource(nullptr, FALSE);
}

}  // namespace bench
