/*
 * Maps points to grid parts and parts back to rectangles, using the geometry left by the last
 * layout. HitTest settles on a part code first, the control bar before the fields, and then turns
 * the pixel offset inside a field into a row, a column and a value index. PartRect goes the other
 * way with the same margins and cell widths, so a change to the arithmetic of one has to be made
 * in the other.
 */
#include "HitTest.h"

#include <algorithm>

namespace qcore {

bool IsPartShown(std::uint32_t dwStyle, int nPart)
{
    if (IsBarPart(nPart))
        return (dwStyle & BarBit(PartField(nPart))) != 0;
    if (IsCellPart(nPart))
        return (dwStyle & FieldBit(PartField(nPart))) != 0;
    return false;
}

HitResult HitTest(const GridGeometry& g, const GridFormat& fmt, std::int64_t nTopIndex, std::int64_t nValueCount,
                  std::int64_t nCurrentIndex, int x, int y)
{
    const HitResult none = { QCH_NONE, -1 };
    int nPart = QCH_NONE;
    if ((fmt.dwStyle & QCS_BAR_MASK) && g.rcBar.Contains(x, y)) {
        for (int nKind = 1; nKind <= QCF_COUNT && nPart == QCH_NONE; ++nKind) {
            if (IsPartShown(fmt.dwStyle, nKind) && g.rcBarItem[nKind - 1].Contains(x, y))
                nPart = nKind;
        }
        // A point on the bar but on no item ends here, so the fields are not searched beneath it.
        if (nPart == QCH_NONE)
            return none;
    }
    if (nPart == QCH_NONE && (fmt.dwStyle & QCS_FIELD_MASK)) {
        // Outside the value area the part is none but the index is still the current one; a miss
        // inside it gives -1.
        if (!g.rcValueArea.Contains(x, y))
            return { QCH_NONE, nCurrentIndex };
        for (int nKind = 1; nKind <= QCF_COUNT && nPart == QCH_NONE; ++nKind) {
            if (IsPartShown(fmt.dwStyle, 0x10 + nKind) && g.rcField[nKind - 1].Contains(x, y))
                nPart = 0x10 + nKind;
        }
        if (nPart == QCH_NONE)
            return none;
    }
    if (nPart < 0x10)
        return { nPart, nCurrentIndex };

    const int W = g.nCharWidth, H = g.nRowHeight;
    if (W <= 0 || H <= 0 || g.nValuesPerRow <= 0)
        return none;
    const int nField = PartField(nPart);
    const Rect& r = g.rcField[nField];
    const int D = fmt.digits[nField];
    const int nInnerTop = r.top + H / 4;
    // Cuts the height to whole rows: with H 16, an inner top of 24 and a bottom of 100, 76 / 16
    // gives 4 rows and an inner bottom of 88.
    const int nInnerBottom = nInnerTop + H * ((r.bottom - nInnerTop) / H);
    int nInnerLeft, nInnerRight, nColumn;
    if (nField == QCF_ASCII) {
        nInnerLeft = r.left + W - 1;
        nInnerRight = r.right - W - 1;
        nColumn = (x - nInnerLeft) / (W + 1);
    } else {
        nInnerLeft = r.left + W / 2;
        nInnerRight = r.right - W / 2 - 1;
        // With W 8 and D 2, an offset of 50 pixels is character 6, and 6 / 3 is column 2; the
        // blank after the digits belongs to its cell. Left of the margin the division may round to
        // column 0, which rcInner then rejects.
        nColumn = ((x - nInnerLeft) / W) / (D + 1);
    }
    const Rect rcInner = { nInnerLeft, nInnerTop, nInnerRight, nInnerBottom };
    // A column left over from a wider layout holds no value: only the first nValuesPerRow
    // columns are drawn.
    if (!rcInner.Contains(x, y) || nColumn >= g.nValuesPerRow)
        return none;
    const int nRow = (y - nInnerTop) / H;
    // Compared with the values left below the top: near the largest count a sum would pass it.
    const std::int64_t nBelowTop = static_cast<std::int64_t>(nRow) * g.nValuesPerRow + nColumn;
    if (nBelowTop >= nValueCount - nTopIndex)
        return none;
    return { nPart, nTopIndex + nBelowTop };
}

Rect PartRect(const GridGeometry& g, const GridFormat& fmt, std::int64_t nTopIndex, std::int64_t nIndex, int nPart)
{
    if (nPart <= 0)
        return Rect();
    if (IsBarPart(nPart))
        return g.rcBarItem[PartField(nPart)];
    if (!IsCellPart(nPart) || g.nValuesPerRow <= 0)
        return Rect();
    const int W = g.nCharWidth, H = g.nRowHeight;
    const int nField = PartField(nPart);
    const Rect& r = g.rcField[nField];
    const int D = fmt.digits[nField];
    // Rows further away than this are all just off the client area: the pixels stay in an int.
    constexpr std::int64_t kFarRows = 1 << 16;
    const std::int64_t nRel = nIndex - nTopIndex;
    // A floored remainder, so cells above the top keep their column: at 16 per row, nRel -1 gives
    // column 15 and row (-1 - 15) / 16 = -1.
    const int nColumn = static_cast<int>(((nRel % g.nValuesPerRow) + g.nValuesPerRow) % g.nValuesPerRow);
    const int nRow = static_cast<int>(std::clamp<std::int64_t>((nRel - nColumn) / g.nValuesPerRow, -kFarRows, kFarRows));
    Rect rc;
    rc.top = r.top + H / 4 + nRow * H;
    rc.bottom = rc.top + H;
    if (nField == QCF_ASCII) {
        rc.left = r.left + W - 1 + nColumn * (W + 1);
        rc.right = rc.left + W + 2;
    } else {
        rc.left = r.left + W / 2 + nColumn * (D + 1) * W;
        rc.right = rc.left + (D + 1) * W;
    }
    return rc;
}

}  // namespace qcore
