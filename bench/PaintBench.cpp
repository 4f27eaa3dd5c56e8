// Full repaints of the grid against the floor (one BitBlt of a ready picture), the plain GDI
// baseline and the controls a developer would pick instead, at 1920 x 1200 and 3840 x 2160;
// where the time of a cell-by-cell paint would go; independence of the block's size.
#include "Bench.h"
#include "Baseline.h"
#include "BenchGrid.h"
#include "Diagnostics.h"
#include "Floor.h"
#include "Measure.h"
#include "Peers.h"

#include <algorithm>

namespace bench {

namespace {
constexpr int kRounds = 40;
// A block that fills every row of the largest window, with values that differ from the
// reference in both colours.
constexpr size_t kPaintBytes = 64 << 10;

Sample Repaint(HWND hWnd)
{
    return { hWnd, [hWnd] { FullRepaint(hWnd); }, {} };
}

// A full repaint after every shown byte changed (untimed), so that no row is as the last paint
// left it.
Sample RepaintChanged(CBenchHost& host, const CBenchBlock& block)
{
    auto fnChange = [&host, &block] {
        const size_t nShown = std::min(block.Size(), static_cast<size_t>(host.m_grid.ValuesPerPage()));
        for (size_t n = 0; n < nShown; ++n)
            block.Data()[n] ^= 0x55;
    };
    const HWND hWnd = host.Grid();
    return { hWnd, [hWnd] { FullRepaint(hWnd); }, fnChange };
}

// A full repaint until the X server has the pixels: with Wine's hand-over of the whole window.
Sample RepaintShown(HWND hWnd)
{
    auto fnRun = [hWnd] {
        FullRepaint(hWnd);
        SettleDisplay();
    };
    return { hWnd, fnRun, {} };
}

void ReportAgainstFloorAndPeers(CBenchData& data)
{
    CScreenPlaces places;
    CBenchHost host(places, 1920, 1200);
    const CBenchBlock& block = data.Block(kPaintBytes);
    host.Show(block);
    CFloorWnd floor(places, host.m_grid);
    CBaselineWnd baseline(places, host.m_grid);
    CListViewPeer listView(places, host.m_grid);
    CEditPeer edit(places, host.m_grid);
    RequireWhollyVisible({ host.Grid(), floor, baseline, listView.Control(), edit.Control() });
    ParkPointer();
    FullRepaint(host.Grid());
    const std::vector<Sample> samples = { Repaint(host.Grid()), Repaint(floor), Repaint(baseline),
                                          Repaint(listView.Control()), Repaint(edit.Control()), RepaintShown(floor),
                                          RepaintChanged(host, block) };
    std::vector<double> t(samples.size());
    // The row buffers grow once to what a picture of every value changed needs: not counted.
    t = MedianSecondsInTurns(1, samples);
    const long long nHeapBefore = AfxHeapBytesInUse();
    const int nGdiBefore = AfxGdiObjectCount();
    t = MedianSecondsInTurns(kRounds, samples);
    Report("paint_heap_delta", static_cast<double>(AfxHeapBytesInUse() - nHeapBefore), "bytes");
    Report("paint_gdi_delta", AfxGdiObjectCount() - nGdiBefore, "objects");
    Report("visible_cells", host.m_grid.ValuesPerPage() * 5, "cells");
    Report("paint_ms", t[0] * 1e3, "ms");
    Report("floor_ms", t[1] * 1e3, "ms");
    Report("baseline_ms", t[2] * 1e3, "ms");
    Report("listview_ms", t[3] * 1e3, "ms");
    Report("edit_ms", t[4] * 1e3, "ms");
    Report("floor_shown_ms", t[5] * 1e3, "ms");
    Report("paint_changed_ms", t[6] * 1e3, "ms");
    Report("paint_vs_floor_ratio", t[0] / t[1], "x");
    Report("paint_changed_vs_floor_ratio", t[6] / t[1], "x");
    Report("paint_vs_baseline_ratio", t[0] / t[2], "x");
    Report("paint_vs_listview_ratio", t[0] / t[3], "x");
    Report("paint_vs_edit_ratio", t[0] / t[4], "x");
}

void ReportLargeWindow(CBenchData& data)
{
    CScreenPlaces places;
    CBenchHost host(places, 3840, 2160);
    const CBenchBlock& block = data.Block(kPaintBytes);
    host.Show(block);
    CFloorWnd floor(places, host.m_grid);
    RequireWhollyVisible({ host.Grid(), floor });
    ParkPointer();
    const std::vector<double> t = MedianSecondsInTurns(
        kRounds, { Repaint(host.Grid()), Repaint(floor), RepaintShown(floor), RepaintChanged(host, block) });
    Report("paint_4k_ms", t[0] * 1e3, "ms");
    Report("floor_4k_ms", t[1] * 1e3, "ms");
    Report("floor_4k_shown_ms", t[2] * 1e3, "ms");
    Report("paint_4k_changed_ms", t[3] * 1e3, "ms");
    Report("paint_4k_vs_floor_ratio", t[0] / t[1], "x");
    Report("paint_4k_changed_vs_floor_ratio", t[3] / t[1], "x");
}

// The same paint with the large block, in a second grid, in turns.
void ReportLargeBlock(CBenchData& data)
{
    const CBenchBlock& large = data.Large();
    CScreenPlaces places;
    CBenchHost host(places, 1920, 1200);
    host.Show(data.Block(kPaintBytes));
    CBenchHost hostLarge(places, 1920, 1200);
    hostLarge.Show(large);
    RequireWhollyVisible({ host.Grid(), hostLarge.Grid() });
    ParkPointer();
    const std::vector<double> t = MedianSecondsInTurns(kRounds, { Repaint(hostLarge.Grid()), Repaint(host.Grid()) });
    Report("large_block_mib", static_cast<double>(large.Size() >> 20), "MiB");
    Report("paint_large_ms", t[0] * 1e3, "ms");
    Report("paint_large_vs_small_ratio", t[0] / t[1], "x");
}

// What one visible cell would cost in each GDI call of a cell-by-cell paint.
void ReportCellCosts(CBenchData& data)
{
    constexpr int kCx = 1920, kCy = 1200;
    CScreenPlaces places;
    CBenchHost host(places, kCx, kCy);
    host.Show(data.Block(kPaintBytes));
    const int nCells = host.m_grid.ValuesPerPage() * 5;
    CClientDC dc(&host.m_grid);
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(dc, kCx, kCy);
    CDCSelection selected(dcMem, bitmap);
    CDCSelection font(dcMem, host.m_grid.GetGridFont());
    dcMem.SetBkMode(TRANSPARENT);
    const char szCell[] = " 7F ";
    SIZE size;
    const double dExtent = MedianSeconds(kRounds, [&] {
        for (int i = 0; i < nCells; ++i)
            ::GetTextExtentPoint32A(dcMem, szCell, 4, &size);
    });
    const double dColor = MedianSeconds(kRounds, [&] {
        for (int i = 0; i < nCells; ++i)
            dcMem.SetTextColor(i & 1 ? RGB(255, 0, 0) : RGB(0, 0, 0));
    });
    const double dText = MedianSeconds(kRounds, [&] {
        for (int i = 0; i < nCells; ++i)
            ::TextOutA(dcMem, (i * 24) % (kCx - 120), (i / 75) * 15 % (kCy - 20), szCell, 4);
    });
    Report("cell_extent_us", dExtent / nCells * 1e6, "us");
    Report("cell_text_color_us", dColor / nCells * 1e6, "us");
    Report("cell_text_out_us", dText / nCells * 1e6, "us");
}
}  // namespace

void RunPaintBenchmarks(CBenchData& data)
{
    // Each figure (or set of figures measured together) is one function over windows of its own.
    for (void (*fnFigure)(CBenchData&) : { ReportAgainstFloorAndPeers, ReportLargeWindow, ReportLargeBlock, ReportCellCosts })
        fnFigure(data);
}

}  // namespace bench
