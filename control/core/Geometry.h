#pragma once
// The grid's geometry: where the control bar, the field columns and the value rows are, as the
// last layout left them. Pixels of the client area.
#include "GridCodes.h"

namespace qcore {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool IsEmpty() const { return right <= left || bottom <= top; }
    // Left and top inclusive, right and bottom exclusive.
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const Rect& o) const { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }
};

struct GridGeometry {
    int nCharWidth = 0;      // cw: average character width
    int nRowHeight = 0;      // rh: font height x 1.2, truncated
    Rect rcField[QCF_COUNT]; // each field's column
    Rect rcBarItem[QCF_COUNT];  // each control-bar item's value rectangle; empty when left out
    Rect rcBar;              // the control bar
    Rect rcValueArea;        // the value rows, full client width
    int nValuesPerRow = 0;
    int nValuesPerPage = 0;
};

// What the layout reads besides the geometry.
struct GridFormat {
    std::uint32_t dwStyle = 0;
    std::uint8_t digits[QCF_COUNT] = {};  // each field's digit count, by field index
    // Values a row: a fixed count, which may run past the client's width (the rest is cut
    // off), or 0: as many as fit. A fixed count above kMostValuesPerRow, or above what keeps a
    // row's pixels below 2^30, is laid out as that many: so a row's columns and a page's values
    // (of up to 32,767 rows) stay within an int.
    int nValuesPerRow = 0;
};
constexpr int kMostValuesPerRow = 1 << 16;

// The rows that nValues values fill at nValuesPerRow (at least 1) a row, the last perhaps in
// part; no sum that could pass the largest count.
inline std::int64_t RowCount(std::int64_t nValues, int nValuesPerRow)
{
    return nValues / nValuesPerRow + (nValues % nValuesPerRow != 0);
}

// The row height for a font height: x 1.2, truncated.
// The largest character width or height, in pixels, that a grid's font may have: larger
// fonts are refused, and larger metrics are taken as this.
constexpr int kMaxFontPixels = 512;
int RowHeight(int nFontHeight);

}  // namespace qcore
