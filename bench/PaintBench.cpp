// Paint cost against a plain GDI baseline, where the time goes, and independence of the
// block's size.
#include "Bench.h"
#include "BenchGrid.h"
#include "Diagnostics.h"
#include "Measure.h"
#include "Baseline.h"

#include <cstring>

namespace bench {

namespace {
constexpr int kRuns = 30;

// What one visible cell costs in each GDI call the grid makes for it.
void ReportCellCosts(CBenchGrid& grid, int nCells)
{
    HDC hDC = ::GetDC(grid.m_hWnd);
    HDC hMemDC = ::CreateCompatibleDC(hDC);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, CBenchHost::kWidth, CBenchHost::kHeight);
    HGDIOBJ hOldBitmap = ::SelectObject(hMemDC, hBitmap);
    HFONT hFont = CreateGridFont();
    HGDIOBJ hOldFont = ::SelectObject(hMemDC, hFont);
    ::SetBkMode(hMemDC, TRANSPARENT);
    const char szCell[] = " 7F ";
    SIZE size;
    const double dExtent = MedianSeconds(kRuns, [&] {
        for (int i = 0; i < nCells; ++i)
            ::GetTextExtentPoint32A(hMemDC, szCell, 4, &size);
    });
    const double dColor = MedianSeconds(kRuns, [&] {
        for (int i = 0; i < nCells; ++i)
            ::SetTextColor(hMemDC, i & 1 ? RGB(255, 0, 0) : RGB(0, 0, 0));
    });
    const double dText = MedianSeconds(kRuns, [&] {
        for (int i = 0; i < nCells; ++i)
            ::TextOutA(hMemDC, (i * 24) % 1800, (i / 75) * 15 % 1180, szCell, 4);
    });
    Report("cell_extent_us", dExtent / nCells * 1e6, "us");
    Report("cell_text_color_us", dColor / nCells * 1e6, "us");
    Report("cell_text_out_us", dText / nCells * 1e6, "us");
    ::SelectObject(hMemDC, hOldFont);
    ::DeleteObject(hFont);
    ::SelectObject(hMemDC, hOldBitmap);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemDC);
    ::ReleaseDC(grid.m_hWnd, hDC);
}
}  // namespace

void RunPaintBenchmarks(size_t nLargeBytes)
{
    CBenchHost host;
    host.Show(1024, true);
    FullRepaint(host.Grid());  // the first paint creates the scroll bar
    const CBaseline baseline(host.m_grid);
    const long long nHeapBefore = AfxHeapBytesInUse();
    const int nGdiBefore = AfxGdiObjectCount();
    const auto [dPaint, dBaseline] = PairedMedianSeconds(kRuns, [&] { FullRepaint(host.Grid()); },
                                                         [&] { baseline.Draw(host.Grid()); });
    Report("paint_heap_delta", static_cast<double>(AfxHeapBytesInUse() - nHeapBefore), "bytes");
    Report("paint_gdi_delta", AfxGdiObjectCount() - nGdiBefore, "objects");
    const int nCells = host.m_grid.ValuesPerPage() * 5;
    Report("visible_cells", nCells, "cells");
    Report("paint_ms", dPaint * 1e3, "ms");
    Report("baseline_ms", dBaseline * 1e3, "ms");
    Report("paint_vs_baseline_ratio", dPaint / dBaseline, "x");
    ReportCellCosts(host.m_grid, nCells);

    // The same paint over a block a million times larger, in a second grid, in turns.
    CBenchHost large;
    if (!large.Show(nLargeBytes, false))
        return;
    host.Show(1024, false);
    const auto [dLarge, dSmall] = PairedMedianSeconds(kRuns, [&] { FullRepaint(large.Grid()); },
                                                      [&] { FullRepaint(host.Grid()); });
    Report("large_block_mib", static_cast<double>(nLargeBytes >> 20), "MiB");
    Report("paint_large_ms", dLarge * 1e3, "ms");
    Report("paint_large_vs_small_ratio", dLarge / dSmall, "x");
}

}  // namespace bench
