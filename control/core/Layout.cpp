/*
 * Computes the grid's rectangles, its values per row and page, and its scroll range from the
 * client area and the format. The character width and row height must already be in the geometry.
 * LayoutGrid places the fields horizontally, stacks the control bar and the names row above them,
 * and then moves the fields' tops below both. LayoutScrollBar comes afterwards, as it needs the
 * values per row and the final value area.
 */
#include "Layout.h"

#include <algorithm>
#include <cstring>

namespace qcore {

// The fraction is cut off: a font height of 16 gives 19.
int RowHeight(int nFontHeight)
{
    return static_cast<int>(nFontHeight * 1.2);
}

namespace {
bool HasBar(std::uint32_t dwStyle) { return (dwStyle & QCS_BAR_MASK) != 0; }
int NameLength(int nField) { return static_cast<int>(std::strlen(kFieldNames[nField])); }
}  // namespace

void LayoutFields(GridGeometry& g, const Rect& rcClient, const GridFormat& fmt, int nScrollBarWidth)
{
    const int cw = g.nCharWidth;
    const int left = rcClient.left, top = rcClient.top, right = rcClient.right, bottom = rcClient.bottom;
    g.rcValueArea = { left, top, right, bottom };
    int x = left;
    if (fmt.dwStyle & QCS_FIELD_ADDRESS) {
        g.rcField[QCF_ADDRESS] = { left, top, left + (fmt.digits[QCF_ADDRESS] + 2) * cw, bottom };
        x = g.rcField[QCF_ADDRESS].right;
    }
    if (cw <= 0) {  // no font measured yet
        g.nValuesPerRow = 0;
        return;
    }

    int nCols = (right - x - nScrollBarWidth) / cw;
    double dAvail = right - x - nScrollBarWidth;
    double dPer = 0;
    int nChars = 0;
    for (int f = QCF_HEX; f <= QCF_OCT; ++f) {
        if (!(fmt.dwStyle & FieldBit(f)))
            continue;
        nCols -= 1;
        nChars += fmt.digits[f] + 1;
        dPer += (fmt.digits[f] + 1) * cw;
        dAvail -= cw;
    }
    const bool bAscii = (fmt.dwStyle & QCS_FIELD_ASCII) != 0;
    if (bAscii) {
        nCols -= 2;
        nChars += fmt.digits[QCF_ASCII];
        dPer += fmt.digits[QCF_ASCII] * cw + 1;
        dAvail -= 2 * cw - 1;
    }
    // Leaves before the divisions by dPer when no value column is shown. A fixed count goes on
    // even without room and may run past the right edge.
    if (nChars == 0 || (nCols <= 0 && fmt.nValuesPerRow <= 0)) {
        g.nValuesPerRow = 0;
        return;
    }
    // Keeps a fixed row's width near 2^30 pixels at most, so the rectangles below stay within an
    // int.
    const int nMostFixed = static_cast<int>(std::min<double>(kMostValuesPerRow, std::max(1.0, (1 << 30) / dPer)));
    // Automatic count: 600 free pixels and two hex digits at width 8 take 24 each, giving 25
    // values.
    const int vpr = fmt.nValuesPerRow > 0 ? std::min(fmt.nValuesPerRow, nMostFixed) : dAvail > 0 ? static_cast<int>(dAvail / dPer) : 0;
    g.nValuesPerRow = vpr;
    for (int f = QCF_HEX; f <= QCF_OCT; ++f) {
        if (!(fmt.dwStyle & FieldBit(f)))
            continue;
        // The extra character is the margin, half on each side, that HitTest and PartRect count
        // on.
        g.rcField[f] = { x, top, x + (vpr * (fmt.digits[f] + 1) + 1) * cw, bottom };
        x = g.rcField[f].right;
    }
    if (bAscii)
        g.rcField[QCF_ASCII] = { x, top, x + (vpr * fmt.digits[QCF_ASCII] + 2) * cw + vpr, bottom };
}

int LayoutControlBar(GridGeometry& g, const Rect& rcClient, const GridFormat& fmt)
{
    const int cw = g.nCharWidth, rh = g.nRowHeight;
    // Items that are hidden or left out below must not keep the place of an earlier layout.
    for (Rect& rc : g.rcBarItem)
        rc = Rect();
    const int x0 = rcClient.left + cw;
    const int xMax = rcClient.right - cw;
    int x = x0;
    int nLineTop = rcClient.top + rh / 6;
    int nLineBottom = nLineTop + rh;
    for (int f = QCF_ADDRESS; f < QCF_COUNT; ++f) {
        if (!(fmt.dwStyle & BarBit(f)))
            continue;
        // Name, digits and 3 more characters; the item's box is the last digits + 2 of them.
        const int w = (NameLength(f) + fmt.digits[f] + 3) * cw;
        if (w >= xMax - x0)
            continue;  // never fits: left out
        // Wraps to a new line. The check above makes sure the item fits there.
        if (x + w > xMax) {
            x = x0;
            nLineTop += rh;
            nLineBottom += rh;
        }
        g.rcBarItem[f] = { x + w - (fmt.digits[f] + 2) * cw, nLineTop, x + w, nLineBottom - rh / 6 };
        x += w + cw;
    }
    return nLineBottom;
}

int WholeRows(const GridGeometry& g)
{
    const int rh = g.nRowHeight;
    if (rh <= 0)
        return 0;
    // The quarter row is the gap above the first row, the same as in HitTest.
    const int nRows = (g.rcValueArea.bottom - (g.rcValueArea.top + rh / 4)) / rh;
    return nRows > 0 ? nRows : 0;
}

int ValuesPerPage(const GridGeometry& g)
{
    return WholeRows(g) * g.nValuesPerRow;
}

Rect LayoutGrid(GridGeometry& g, const Rect& rcClient, const GridFormat& fmt, int nScrollBarWidth)
{
    LayoutFields(g, rcClient, fmt, nScrollBarWidth);
    int top = rcClient.top;
    if (HasBar(fmt.dwStyle)) {
        g.rcBar = { rcClient.left, rcClient.top, rcClient.right, LayoutControlBar(g, rcClient, fmt) };
        top = g.rcBar.bottom;
    }
    Rect rcNames;
    if (fmt.dwStyle & QCS_FIELD_NAMES) {
        rcNames = { rcClient.left, top, rcClient.right, top + g.nRowHeight };
        top = rcNames.bottom;
    }
    // LayoutFields used the client's top, since the heights of bar and names were not known yet.
    for (Rect& rc : g.rcField) {
        rc.top = top;
        rc.bottom = rcClient.bottom;
    }
    g.rcValueArea.top = top;
    g.rcValueArea.bottom = rcClient.bottom;
    // Has to follow the new top, or the page would count rows hidden by the bar.
    g.nValuesPerPage = ValuesPerPage(g);
    return rcNames;
}

ScrollLayout LayoutScrollBar(GridGeometry& g, std::int64_t nValueCount, std::int64_t nTopIndex, int nScrollBarWidth)
{
    ScrollLayout s = {};
    // Avoids dividing by 0 below. The map stays zeroed, so no scroll bar is shown, but the 1
    // remains in the geometry.
    if (g.nValuesPerRow <= 0)
        g.nValuesPerRow = 1;
    else
        s.map = MapScrollRows(RowCount(nValueCount, g.nValuesPerRow) - WholeRows(g));
    s.nPos = ScrollPositionOf(s.map, nTopIndex / g.nValuesPerRow);
    s.bShow = s.map.nMax > 0;
    const Rect& va = g.rcValueArea;
    s.rcScrollBar = { va.right - nScrollBarWidth, va.top, va.right, va.bottom };
    return s;
}

}  // namespace qcore
