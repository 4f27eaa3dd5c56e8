#include "core/HitTest.h"

#include "core/Digits.h"
#include "core/Layout.h"

#include <gtest/gtest.h>

namespace {

using qcore::GridFormat;
using qcore::GridGeometry;
using qcore::HitResult;
using qcore::Rect;

// The default style in a 600 x 400 client with cw 8, rh 19 and a 16-pixel scroll bar: the bar
// items on one line (bar 22 high), then address 0-48, hexadecimal 48-416, character 416-567,
// fifteen values per row, the first row's cells from y 26.
struct Grid {
    GridGeometry g;
    GridFormat fmt;
    std::int64_t nTop = 0;
    std::int64_t nCount = 256;
    static constexpr int kCurrent = 7;

    explicit Grid(std::uint32_t dwStyle = QCS_DEFAULT_STYLE)
    {
        fmt.dwStyle = dwStyle;
        qcore::FieldDigits((dwStyle & QCS_WORD_DATA) != 0, 4, fmt.digits);
        g.nCharWidth = 8;
        g.nRowHeight = 19;
        qcore::LayoutGrid(g, { 0, 0, 600, 400 }, fmt, 16);
    }
    HitResult Hit(int x, int y) const { return qcore::HitTest(g, fmt, nTop, nCount, kCurrent, x, y); }
};

TEST(HitTest, CellsOfEveryKind)
{
    Grid grid;
    ASSERT_EQ(grid.g.nValuesPerRow, 15);
    struct Case {
        int x, y;
        int nPart;
        std::int64_t nIndex;
    };
    const Case cases[] = {
        { 52 + 3 * 24 + 5, 26 + 2 * 19 + 3, QCH_HEX, 33 },  // column 3, row 2
        { 52, 26, QCH_HEX, 0 },                             // inner corner, inclusive
        { 423 + 3 * 9 + 2, 26 + 2 * 19, QCH_ASCII, 33 },
        { 10, 26 + 2 * 19 + 1, QCH_ADDRESS, 30 },            // an address cell stands for its row
        { 50, 30, QCH_NONE, -1 },                            // the margin before the first hex cell
        { 52, 25, QCH_NONE, -1 },                            // above the first row
        { 580, 100, QCH_NONE, -1 },                          // right of the last column
        { 140, 10, QCH_BAR_HEX, Grid::kCurrent },            // a bar item reports the current index
        { 100, 10, QCH_NONE, -1 },                           // the bar between items
        { 300, -5, QCH_NONE, Grid::kCurrent },               // outside bar and value rows
    };
    for (const Case& c : cases) {
        const HitResult hit = grid.Hit(c.x, c.y);
        EXPECT_EQ(hit.nPart, c.nPart) << "at " << c.x << "," << c.y;
        EXPECT_EQ(hit.nIndex, c.nIndex) << "at " << c.x << "," << c.y;
    }

    grid.nTop = 30;
    EXPECT_EQ(grid.Hit(52 + 3 * 24 + 5, 26 + 2 * 19 + 3).nIndex, 63);
}

TEST(HitTest, BeyondTheLastValueOfAPartialRow)
{
    Grid grid;
    grid.nCount = 20;  // the second row holds 15-19
    EXPECT_EQ(grid.Hit(52 + 4 * 24 + 2, 26 + 19 + 2).nIndex, 19);
    EXPECT_EQ(grid.Hit(52 + 5 * 24 + 2, 26 + 19 + 2).nPart, QCH_NONE);
    EXPECT_EQ(grid.Hit(52 + 5 * 24 + 2, 26 + 19 + 2).nIndex, -1);
}

TEST(HitTest, NothingBeyondTheColumnsAFailedLayoutLeaves)
{
    // Too narrow for one value: the columns keep the rectangles of the wide layout before,
    // while the scroll bar's layout makes it one value a row, the only column drawn.
    Grid grid(QCS_FIELD_HEX | QCS_FIELD_ASCII);
    qcore::LayoutGrid(grid.g, { 0, 0, 40, 400 }, grid.fmt, 16);
    qcore::LayoutScrollBar(grid.g, grid.nCount, 0, 16);
    ASSERT_EQ(grid.g.nValuesPerRow, 1);
    const Rect rcFirst = qcore::PartRect(grid.g, grid.fmt, 0, 0, QCH_HEX);
    EXPECT_EQ(grid.Hit(rcFirst.left + 2, rcFirst.top + 2).nIndex, 0);
    const int cxCell = rcFirst.right - rcFirst.left, cyCell = rcFirst.bottom - rcFirst.top;
    EXPECT_EQ(grid.Hit(rcFirst.left + 2, rcFirst.top + cyCell + 2).nIndex, 1);  // the next row
    // The second column of the old rectangle, still inside the window, is no value.
    ASSERT_LT(rcFirst.left + cxCell + 2, 40);
    for (int nRow : { 0, 1 }) {
        const HitResult hit = grid.Hit(rcFirst.left + cxCell + 2, rcFirst.top + nRow * cyCell + 2);
        EXPECT_EQ(hit.nPart, QCH_NONE) << nRow;
        EXPECT_EQ(hit.nIndex, -1) << nRow;
    }
}

TEST(HitTest, BarOnlyAndFieldsOnly)
{
    Grid barOnly(QCS_BAR_MASK);  // no field shown: outside the bar reports the current index
    EXPECT_EQ(barOnly.Hit(300, 200).nPart, QCH_NONE);
    EXPECT_EQ(barOnly.Hit(300, 200).nIndex, Grid::kCurrent);

    Grid fieldsOnly(QCS_FIELD_HEX);
    EXPECT_EQ(fieldsOnly.Hit(4 + 2, 4 + 2).nPart, QCH_HEX);
    EXPECT_EQ(fieldsOnly.Hit(4 + 2, 4 + 2).nIndex, 0);
}

TEST(PartRect, RectanglesAgreeWithTheHitTest)
{
    Grid grid(QCS_DEFAULT_STYLE | QCS_FIELD_MASK);
    grid.nTop = 15 * 2;
    const int vpr = grid.g.nValuesPerRow;
    ASSERT_GT(vpr, 0);
    for (int nPart = QCH_HEX; nPart <= QCH_ASCII; ++nPart) {
        for (int i = grid.nTop; i < grid.nTop + 3 * vpr; ++i) {
            const Rect rc = qcore::PartRect(grid.g, grid.fmt, grid.nTop, i, nPart);
            const HitResult hit = grid.Hit((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
            EXPECT_EQ(hit.nPart, nPart) << "index " << i;
            EXPECT_EQ(hit.nIndex, i) << "part " << nPart;
        }
    }
}

TEST(PartRect, CellsBarItemsAndNothing)
{
    Grid grid;
    EXPECT_EQ(qcore::PartRect(grid.g, grid.fmt, 0, 33, QCH_HEX), (Rect{ 124, 64, 148, 83 }));
    EXPECT_EQ(qcore::PartRect(grid.g, grid.fmt, 0, 33, QCH_ASCII), (Rect{ 450, 64, 460, 83 }));
    // Character cells step one character width plus one pixel.
    EXPECT_EQ(qcore::PartRect(grid.g, grid.fmt, 0, 34, QCH_ASCII).left, 459);
    EXPECT_EQ(qcore::PartRect(grid.g, grid.fmt, 0, 0, QCH_BAR_HEX), grid.g.rcBarItem[QCF_HEX]);
    for (int nPart : { 0, -1, 7, 0x10, 0x17 })
        EXPECT_TRUE(qcore::PartRect(grid.g, grid.fmt, 0, 3, nPart).IsEmpty()) << nPart;

    GridGeometry unlaid;  // before the first layout
    EXPECT_TRUE(qcore::PartRect(unlaid, grid.fmt, 0, 3, QCH_HEX).IsEmpty());
    EXPECT_EQ(qcore::HitTest(unlaid, grid.fmt, 0, 10, 0, 5, 5).nPart, QCH_NONE);
}

TEST(PartRect, AtTheEndOfAHugeSourceAndFarFromTheRowsShown)
{
    // The last rows of 2^40 values and of the largest count: cells hit and framed as at the
    // start; cells far above or below the rows shown lie outside the client area, never
    // wrapped into it.
    for (const std::int64_t nCount : { std::int64_t(1) << 40, INT64_MAX }) {
        Grid grid;
        const int vpr = grid.g.nValuesPerRow;
        grid.nCount = nCount;
        grid.nTop = grid.nCount - grid.nCount % vpr - 3 * vpr;
        for (std::int64_t nBelowTop = 0; nBelowTop < grid.nCount - grid.nTop; nBelowTop += 7) {
            const std::int64_t i = grid.nTop + nBelowTop;
            const Rect rc = qcore::PartRect(grid.g, grid.fmt, grid.nTop, i, QCH_HEX);
            EXPECT_EQ(grid.Hit((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2).nIndex, i);
        }
        EXPECT_EQ(grid.Hit(52 + 24 * (vpr - 1), 26 + 3 * 19 + 2).nPart, QCH_NONE) << nCount;  // past the last value
        for (std::int64_t nAway : { -(std::int64_t(1) << 35), std::int64_t(-1), std::int64_t(1) << 35 }) {
            if (nAway >= grid.nCount - grid.nTop)
                continue;  // no value lies that far below the last rows of the largest count
            const Rect rc = qcore::PartRect(grid.g, grid.fmt, grid.nTop, grid.nTop + nAway, QCH_HEX);
            EXPECT_TRUE(rc.bottom <= 26 || rc.top >= 400) << nAway;
        }
    }
}

TEST(IsPartShown, FollowsTheStyleBits)
{
    for (int f = 0; f < QCF_COUNT; ++f) {
        EXPECT_TRUE(qcore::IsPartShown(FieldBit(f), 0x11 + f));
        EXPECT_FALSE(qcore::IsPartShown(FieldBit(f), 1 + f));
        EXPECT_TRUE(qcore::IsPartShown(BarBit(f), 1 + f));
    }
    for (int nPart : { -1, 0, 7, 0x10, 0x17, 0x100 })
        EXPECT_FALSE(qcore::IsPartShown(0xFFFFFFFF, nPart));
}

}  // namespace
