#include "core/FieldRow.h"

#include "core/GridCodes.h"

#include <gtest/gtest.h>

namespace {

using qcore::FieldRow;
using qcore::Rect;
using qcore::RowCell;
using qcore::RowGlyph;

constexpr int CW = 8, RH = 19, ADV = 8, OVER = 0;

TEST(FieldRow, HexCellsOverlapByTheirBlanksAndInkOnlyTheirDigits)
{
    // " 0A " and " FF " from x = 100: the second cell starts one character before the first's end.
    RowCell cells[2];
    cells[0].pszText = " 0A ";
    cells[0].nLength = 4;
    cells[1].pszText = " FF ";
    cells[1].nLength = 4;
    cells[1].nInk = qcore::kInkChanged;
    cells[1].bSelected = true;
    FieldRow row;
    qcore::LayOutFieldRow(QCF_HEX, cells, 2, 100, 50, RH, CW, ADV, OVER, row);
    EXPECT_EQ(row.glyphs[qcore::kInkConstant], (std::vector<RowGlyph>{ { U'0', 108 }, { U'A', 116 } }));
    EXPECT_EQ(row.glyphs[qcore::kInkChanged], (std::vector<RowGlyph>{ { U'F', 132 }, { U'F', 140 } }));
    ASSERT_EQ(row.patches.size(), 1u);
    EXPECT_EQ(row.patches[0].nKind, qcore::kPatchSelected);
    // The mark covers the digits with half a character's margin, less a pixel or two.
    EXPECT_EQ(row.patches[0].rc, (Rect{ 124 + CW / 2 + 1, 51, 156 - CW / 2 - 2, 50 + RH - 1 }));
}

TEST(FieldRow, CharacterCellsMarksAndContinuations)
{
    // Three character cells: 'é' at the second character of its cell, a continuation's rule
    // where a character would be, a blank that draws nothing; cells one character and a pixel
    // apart; a bookmark's underline at the mark's foot.
    RowCell cells[3];
    cells[0].chChar = U'é';
    cells[0].bBookmark = true;
    cells[1].chChar = qcore::kNoGlyph;
    cells[2].chChar = U' ';
    FieldRow row;
    qcore::LayOutFieldRow(QCF_ASCII, cells, 3, 10, 0, RH, CW, ADV, OVER, row);
    EXPECT_EQ(row.glyphs[qcore::kInkConstant], (std::vector<RowGlyph>{ { U'é', 18 } }));
    ASSERT_EQ(row.patches.size(), 2u);
    const Rect rcFirst = qcore::MarkRect(qcore::ShapeOfField(QCF_ASCII, CW), 10, 10 + 3 * ADV + 1, 0, RH);
    EXPECT_EQ(rcFirst, (Rect{ 18, 1, 26, RH - 1 }));  // exactly the character between the blanks
    EXPECT_EQ(row.patches[0].nKind, qcore::kPatchBookmark);
    EXPECT_EQ(row.patches[0].rc, (Rect{ 18, RH - 3, 26, RH - 1 }));
    EXPECT_EQ(row.patches[1].nKind, qcore::kPatchContinuation);
    EXPECT_EQ(row.patches[1].rc.left, 18 + CW + 1 + 1);  // the next cell, one character and a pixel on
    EXPECT_EQ(row.patches[1].rc.bottom - row.patches[1].rc.top, 1);
}

TEST(FieldRow, UnreadableCellsAndAClearedRow)
{
    RowCell cell;
    cell.pszText = " ??? ";
    cell.nLength = 5;
    cell.nInk = qcore::kInkUnreadable;
    cell.bUnreadable = true;
    cell.bSelected = true;  // the unreadable patch wins over the selection's
    FieldRow row;
    qcore::LayOutFieldRow(QCF_DEC, &cell, 1, 0, 0, RH, CW, ADV, 1, row);
    ASSERT_EQ(row.patches.size(), 1u);
    EXPECT_EQ(row.patches[0].nKind, qcore::kPatchUnreadable);
    EXPECT_EQ(row.glyphs[qcore::kInkUnreadable].size(), 3u);
    row.Clear();
    EXPECT_TRUE(row.patches.empty());
    EXPECT_TRUE(row.glyphs[qcore::kInkUnreadable].empty());
}

}  // namespace
