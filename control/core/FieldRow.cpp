/*
 * Turns a row of cells into plain drawing data: LayOutFieldRow walks the cells from left to right,
 * takes their shape from ShapeOfField and their marks from MarkRect, and appends patches and
 * glyphs to a FieldRow. It only appends, so a FieldRow used again must go through Clear first.
 * After the first cell, each left edge follows from the right edge of the cell before.
 */
#include "FieldRow.h"

#include "GridCodes.h"

namespace qcore {

CellShape ShapeOfField(int nField, int nCharWidth)
{
    if (nField == QCF_ASCII)
        return { 1, nCharWidth, nCharWidth + 1 };
    return { 0, nCharWidth / 2 + 1, nCharWidth / 2 + 2 };
}

Rect MarkRect(const CellShape& shape, int nLeft, int nRight, int nTop, int nRowHeight)
{
    return { nLeft + shape.nMarkLeft, nTop + 1, nRight - shape.nMarkRight, nTop + nRowHeight - 1 };
}

void FieldRow::Clear()
{
    patches.clear();
    for (std::vector<RowGlyph>& glyphsOfInk : glyphs)
        glyphsOfInk.clear();
}

void LayOutFieldRow(int nField, const RowCell* pCells, int nCount, int nLeft, int nTop, int nRowHeight, int nCharWidth,
                    int nAdvance, int nOverhang, FieldRow& row)
{
    const bool bChars = nField == QCF_ASCII;
    const CellShape shape = ShapeOfField(nField, nCharWidth);
    const int nStep = bChars ? 2 * nCharWidth : nCharWidth;
    int x = nLeft;
    for (int n = 0; n < nCount; ++n) {
        const RowCell& cell = pCells[n];
        const int nLength = cell.pszText ? cell.nLength : 3;
        const int nRight = x + nLength * nAdvance + nOverhang + shape.nExtra;
        const Rect rcMark = MarkRect(shape, x, nRight, nTop, nRowHeight);
        // Unreadable wins over selected. The bookmark's line is pushed later so that it is drawn
        // over this patch.
        if (cell.bUnreadable || cell.bSelected)
            row.patches.push_back({ rcMark, cell.bUnreadable ? kPatchUnreadable : kPatchSelected });
        if (cell.bBookmark)
            row.patches.push_back({ { rcMark.left, rcMark.bottom - 2, rcMark.right, rcMark.bottom }, kPatchBookmark });
        std::vector<RowGlyph>& glyphs = row.glyphs[cell.nInk];
        if (cell.pszText) {
            for (int c = 0; c < nLength; ++c) {
                if (cell.pszText[c] != ' ')
                    glyphs.push_back({ static_cast<unsigned char>(cell.pszText[c]), x + c * nAdvance });
            }
        } else if (cell.chChar == kNoGlyph) {
            const int nMiddle = (rcMark.top + rcMark.bottom) / 2;
            row.patches.push_back({ { rcMark.left + 1, nMiddle, rcMark.right - 1, nMiddle + 1 }, kPatchContinuation });
        } else if (cell.chChar != U' ') {
            glyphs.push_back({ cell.chChar, x + nAdvance });
        }
        // With a character width and advance of 8 and no overhang, a character cell at 0 has its
        // right edge at 3 * 8 + 1 = 25 and its mark from 8 to 16. The next cell starts at 25 - 16
        // = 9, which puts its character at 17.
        x = nRight - nStep;
    }
}

}  // namespace qcore
