// Paint cost against a plain GDI baseline, where the time goes, and independence of the
// block's size.
#include "Bench.h"
#include "BenchGrid.h"
#include "Diagnostics.h"
#include "Measure.h"

#include <cstring>

namespace bench {

namespace {
constexpr int kRuns = 30;

// The grid's default font: "Courier", 8 points at the screen's resolution.
HFONT CreateGridFont()
{
    HDC hScreen = ::GetDC(nullptr);
    LOGFONTA lf = {};
    lf.lfHeight = -::MulDiv(8, ::GetDeviceCaps(hScreen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, hScreen);
    lstrcpyA(lf.lfFaceName, "Courier");
    return ::CreateFontIndirectA(&lf);
}

// The same glyph strings as the grid's visible rows, one ExtTextOut per row and field, into an
// offscreen bitmap copied once: what drawing these texts costs at least.
struct Baseline {
    struct Line {
        int x, y;
        CString strText;
        COLORREF cr;
    };
    std::vector<Line> lines;
    HFONT hFont;

    explicit Baseline(CBenchGrid& grid)
    {
        hFont = CreateGridFont();
        const int R = grid.ValuesPerRow(), P = grid.ValuesPerPage();
        const int nTop = grid.GetTopIndex();
        for (int nRow = 0; R > 0 && nRow < P / R; ++nRow) {
            const int nFirst = nTop + nRow * R;
            const CRect rcAddress = grid.GetPartRect(nFirst, QCH_ADDRESS);
            lines.push_back({ rcAddress.left - grid.GetPartRect(0, QCH_ADDRESS).left, rcAddress.top,
                              grid.GetCellText(QCF_ADDRESS, nFirst), grid.GetColor(QCC_ADDRESS_FG) });
            for (int f = QCF_HEX; f <= QCF_ASCII; ++f) {
                CString strRow;
                for (int i = nFirst; i < nFirst + R; ++i) {
                    const CString strCell = grid.GetCellText(f, grid.GetValue(i, TRUE));
                    strRow += strRow.IsEmpty() ? strCell : strCell.Mid(f == QCF_ASCII ? 2 : 1);
                }
                const CRect rcCell = grid.GetPartRect(nFirst, 0x11 + f);
                lines.push_back({ rcCell.left, rcCell.top, strRow, grid.GetColor(QCC_CHANGED_FG) });
            }
        }
    }
    ~Baseline() { ::DeleteObject(hFont); }

    void Draw(HWND hWnd) const
    {
        HDC hWindowDC = ::GetDC(hWnd);
        HDC hMemDC = ::CreateCompatibleDC(hWindowDC);
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hWindowDC, CBenchHost::kWidth, CBenchHost::kHeight);
        HGDIOBJ hOldBitmap = ::SelectObject(hMemDC, hBitmap);
        HGDIOBJ hOldFont = ::SelectObject(hMemDC, hFont);
        const RECT rc = { 0, 0, CBenchHost::kWidth, CBenchHost::kHeight };
        ::SetBkColor(hMemDC, RGB(255, 255, 255));
        ::ExtTextOutA(hMemDC, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
        ::SetBkMode(hMemDC, TRANSPARENT);
        for (const Line& line : lines) {
            ::SetTextColor(hMemDC, line.cr);
            ::ExtTextOutA(hMemDC, line.x, line.y, 0, nullptr, line.strText, line.strText.GetLength(), nullptr);
        }
        ::BitBlt(hWindowDC, 0, 0, CBenchHost::kWidth, CBenchHost::kHeight, hMemDC, 0, 0, SRCCOPY);
        ::SelectObject(hMemDC, hOldFont);
        ::SelectObject(hMemDC, hOldBitmap);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hMemDC);
        ::ReleaseDC(hWnd, hWindowDC);
    }
};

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
    const long long nHeapBefore = AfxHeapBytesInUse();
    const int nGdiBefore = AfxGdiObjectCount();
    const double dPaint = MedianSeconds(kRuns, [&] { FullRepaint(host.Grid()); });
    Report("paint_heap_delta", static_cast<double>(AfxHeapBytesInUse() - nHeapBefore), "bytes");
    Report("paint_gdi_delta", AfxGdiObjectCount() - nGdiBefore, "objects");

    const Baseline baseline(host.m_grid);
    const double dBaseline = MedianSeconds(kRuns, [&] { baseline.Draw(host.Grid()); });
    const int nCells = host.m_grid.ValuesPerPage() * 5;
    Report("visible_cells", nCells, "cells");
    Report("paint_ms", dPaint * 1e3, "ms");
    Report("baseline_ms", dBaseline * 1e3, "ms");
    Report("paint_vs_baseline_ratio", dPaint / dBaseline, "x");
    ReportCellCosts(host.m_grid, nCells);

    // The same paint over a block a million times larger.
    if (!host.Show(nLargeBytes, false))
        return;
    const double dLarge = MedianSeconds(kRuns, [&] { FullRepaint(host.Grid()); });
    host.Show(1024, false);
    const double dSmall = MedianSeconds(kRuns, [&] { FullRepaint(host.Grid()); });
    Report("large_block_mib", static_cast<double>(nLargeBytes >> 20), "MiB");
    Report("paint_large_ms", dLarge * 1e3, "ms");
    Report("paint_large_vs_small_ratio", dLarge / dSmall, "x");
}

}  // namespace bench
