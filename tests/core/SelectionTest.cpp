#include "core/Selection.h"

#include "core/GridCodes.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct SelectionCase {
    int nFirst, nLast;
    bool bSelecting;
    int nCount;
    bool bValid;
    int nWantFirst, nWantLast;
};

TEST(NormalizeSelection, Rules)
{
    const SelectionCase cases[] = {
        { 9, 3, true, 256, true, 3, 9 },      // reversed ends are swapped
        { 9, 3, false, 256, true, 9, 9 },     // without range selection only the first counts
        { 3, 9, true, 256, true, 3, 9 },
        { 5, -1, true, 256, true, 5, 5 },     // a caret without a range
        { -4, 2, true, 256, true, 0, 2 },     // a negative first counts as 0
        { -4, -7, true, 256, true, 0, 0 },
        { 0, 10, true, 10, false, 0, 10 },    // the last end beyond the block
        { 10, -1, true, 10, false, 10, 10 },
        { 9, 9, true, 10, true, 9, 9 },
        { 0, -1, false, 0, false, 0, 0 },     // empty block: nothing can be selected
    };
    for (const SelectionCase& c : cases) {
        const qcore::Selection s = qcore::NormalizeSelection(c.nFirst, c.nLast, c.bSelecting, c.nCount);
        EXPECT_EQ(s.bValid, c.bValid) << c.nFirst << ".." << c.nLast;
        if (s.bValid) {
            EXPECT_EQ(s.nFirst, c.nWantFirst) << c.nFirst << ".." << c.nLast;
            EXPECT_EQ(s.nLast, c.nWantLast) << c.nFirst << ".." << c.nLast;
        }
    }
}

TEST(RoundTopIndex, RoundsToRowStartsAndIgnoresWhatCannotBeShown)
{
    EXPECT_EQ(qcore::RoundTopIndex(37, 256, 16), 32);
    EXPECT_EQ(qcore::RoundTopIndex(-5, 256, 16), 0);
    EXPECT_EQ(qcore::RoundTopIndex(255, 256, 16), 240);
    EXPECT_EQ(qcore::RoundTopIndex(256, 256, 16), -1);
    EXPECT_EQ(qcore::RoundTopIndex(10, 256, 0), -1);  // before the first layout
    EXPECT_EQ(qcore::RoundTopIndex(0, 0, 16), -1);    // empty block
}

struct ScrollCase {
    int nIndex, R, P, T;
    bool bScrolled;
    int nTop;
};

TEST(EnsureVisibleTop, ScrollsOnlyWhenTheRowIsHidden)
{
    const ScrollCase cases[] = {
        { 37, 16, 160, 0, false, 0 },     // already on the page
        { 160, 16, 160, 0, true, 16 },    // just below: becomes the last whole row
        { 255, 16, 160, 0, true, 96 },
        { 5, 16, 160, 96, true, 0 },      // above: becomes the first row
        { 96, 16, 160, 96, false, 96 },
        { 40, 0, 0, 0, false, 0 },        // no layout yet: nothing is divided by zero
        { 40, 16, 0, 0, true, 32 },       // no whole row fits: the row goes to the top
        { 40, 16, 0, 32, false, 32 },     // ... and stays there on the next call
        // Indices the block of 256 does not have leave the top where it is.
        { 256, 16, 160, 32, false, 32 },
        { -1, 16, 160, 32, false, 32 },
        { INT_MAX, 16, 160, 0, false, 0 },
        { INT_MIN, 16, 160, 96, false, 96 },
        { 255, 7, 3, 0, true, 252 },      // a page shorter than a row: the row's start, on the grid
        { 10, 16, 400, 200, true, 0 },    // above the page: its row, never below 0
    };
    for (const ScrollCase& c : cases) {
        const qcore::ScrollTarget t = qcore::EnsureVisibleTop(c.nIndex, c.R, c.P, c.T, 256);
        EXPECT_EQ(t.bScrolled, c.bScrolled) << "index " << c.nIndex << " top " << c.T;
        EXPECT_EQ(t.nTopIndex, c.nTop) << "index " << c.nIndex << " top " << c.T;
    }
}

TEST(EnsureVisibleTop, AtTheLargestCount)
{
    // The last value of INT64_MAX, 16 a row and 10 rows a page: its row, 2^63 - 16, becomes
    // the last whole row, and then stays shown; a page further on lies past the largest count.
    const std::int64_t nLast = INT64_MAX - 1, nRow = INT64_MAX - 15, nTop = nRow - 144;
    const qcore::ScrollTarget scrolled = qcore::EnsureVisibleTop(nLast, 16, 160, 0, INT64_MAX);
    EXPECT_TRUE(scrolled.bScrolled);
    EXPECT_EQ(scrolled.nTopIndex, nTop);
    const qcore::ScrollTarget shown = qcore::EnsureVisibleTop(nLast, 16, 160, nTop, INT64_MAX);
    EXPECT_FALSE(shown.bScrolled);
    EXPECT_EQ(shown.nTopIndex, nTop);
}

TEST(CurrentIndex, EditorBarAndHover)
{
    // editing, edit part, edit index, track empty, hover part, hover index, caret -> expected
    struct Case {
        qcore::CurrentIndexInputs in;
        int nWant;
    };
    const Case cases[] = {
        { { false, -1, -1, true, -1, -1, 7 }, 7 },            // nothing hovered: the caret
        { { false, -1, -1, false, QCH_HEX, 40, 7 }, 40 },     // a framed cell
        { { false, -1, -1, false, QCH_BAR_HEX, 7, 7 }, 7 },   // a framed bar item is not a cell
        { { false, -1, -1, true, QCH_HEX, 40, 7 }, 7 },       // no frame (tracking off)
        { { true, QCH_HEX, 12, false, QCH_DEC, 40, 7 }, 40 }, // cell editor, another cell framed
        { { true, QCH_BAR_DEC, 12, false, QCH_DEC, 40, 7 }, 12 },  // bar editor keeps its value
        { { true, QCH_HEX, 12, true, QCH_DEC, 40, 7 }, 12 },
        { { true, QCH_ADDRESS, 16, false, QCH_ASCII, 40, 7 }, 40 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(qcore::CurrentIndex(c.in), c.nWant) << "editing " << c.in.bEditing << " part " << c.in.nEditPart;
}

}  // namespace
