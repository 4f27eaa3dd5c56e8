#pragma once
// One row of a value field as a paint draws it in a fixed-pitch font, as plain data: the patches
// and marks behind each cell and the glyphs of its text in their inks, each at its place. The
// shell only draws what this gives.
#include "Geometry.h"

#include <cstdint>
#include <vector>

namespace qcore {

// A cell's shape: what its right edge adds to its text's extent, and how far the selection mark
// stays in from the text's ends. A character cell is one pixel wider than its text, its mark
// exactly the character between the blanks; the others' marks cover the digits with half a
// character of margin, less a pixel or two.
struct CellShape {
    int nExtra;
    int nMarkLeft;
    int nMarkRight;
};
CellShape ShapeOfField(int nField, int nCharWidth);
// The mark of a cell from nLeft to nRight in the row at nTop: one pixel inside the row.
Rect MarkRect(const CellShape& shape, int nLeft, int nRight, int nTop, int nRowHeight);

// The inks of a cell's text; a selected cell's own where its mark needs a text colour of its
// own to stay legible (a high-contrast theme's highlight).
constexpr int kInkConstant = 0, kInkChanged = 1, kInkUnreadable = 2, kInkSelected = 3, kInkCount = 4;
// What goes behind a cell's text: the selection's mark or an unreadable cell's; over the
// background, a bookmark's underline and the rule of a byte that continues a character.
constexpr int kPatchSelected = 0, kPatchUnreadable = 1, kPatchBookmark = 2, kPatchContinuation = 3;
// A character cell that draws no glyph: its byte continues a character drawn before it.
constexpr char32_t kNoGlyph = 0xFFFFFFFF;

struct RowCell {
    const char* pszText = nullptr;  // a numeric or unreadable cell's text, nLength characters
    int nLength = 0;
    char32_t chChar = 0;            // without a text: the character between the cell's blanks
    int nInk = kInkConstant;
    bool bSelected = false;
    bool bUnreadable = false;
    bool bBookmark = false;
};

struct RowPatch {
    Rect rc;
    int nKind;
};
struct RowGlyph {
    char32_t ch;
    int x;
    bool operator==(const RowGlyph& o) const { return ch == o.ch && x == o.x; }
};

struct FieldRow {
    std::vector<RowPatch> patches;  // in drawing order
    std::vector<RowGlyph> glyphs[kInkCount];
    void Clear();
};

// The row of nCount cells of field nField from nLeft, its row's top at nTop: each character nAdvance
// further, a text's end nOverhang beyond its last advance; the cells overlap by their framing
// blanks (one character width cw, two for characters). Blanks draw nothing and give no glyph.
void LayOutFieldRow(int nField, const RowCell* pCells, int nCount, int nLeft, int nTop, int nRowHeight, int nCharWidth,
                    int nAdvance, int nOverhang, FieldRow& row);

}  // namespace qcore
