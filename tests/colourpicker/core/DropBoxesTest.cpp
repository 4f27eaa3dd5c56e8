/*
 * Checks the palette's geometry and keyboard rules as plain arithmetic, without creating a window.
 * DefaultInput describes one palette, LayoutDrop turns it into a window rectangle, a grid and text
 * boxes, and BoxesOf joins input and layout into the DropBoxes that the hit tests, index
 * conversions, colour marking and key moves take. Most tables rest on that input: 40 boxes of 18
 * pixels in 8 columns and 5 rows with a margin of 2. The text boxes and the lack of a box are
 * special index values beside the grid's 0 to 39.
 */
#include "core/DropBoxes.h"

#include "core/PaletteTable.h"

#include <gtest/gtest.h>

namespace {

using namespace ccore;

// The palette as the picker opens it: margin 2, boxes of 18, labels 13 pixels high.
DropLayoutInput DefaultInput()
{
    DropLayoutInput in;
    in.nCount = kPaletteCount;
    in.nBoxSize = 18;
    in.nMargin = 2;
    in.bAutomatic = in.bMore = true;
    in.cxText = 80;
    in.cyText = 13;
    in.x = 100;
    in.y = 200;
    in.cxScreen = 1024;
    in.cyScreen = 768;
    in.cyButton = 24;
    return in;
}

// Runs the layout first, since the columns, rows and text rectangles are its results; the
// remaining fields are copied from the same input, so the two always agree.
DropBoxes BoxesOf(const DropLayoutInput& in)
{
    const DropLayout layout = LayoutDrop(in);
    DropBoxes boxes;
    boxes.nCount = in.nCount;
    boxes.nColumns = layout.nColumns;
    boxes.nRows = layout.nRows;
    boxes.nBoxSize = in.nBoxSize;
    boxes.nMargin = in.nMargin;
    boxes.bAutomatic = in.bAutomatic;
    boxes.bMore = in.bMore;
    boxes.rcAutomatic = layout.rcAutomatic;
    boxes.rcMore = layout.rcMore;
    return boxes;
}

DropLayoutInput WithLabels(bool bAutomatic, bool bMore)
{
    DropLayoutInput in = DefaultInput();
    in.bAutomatic = bAutomatic;
    in.bMore = bMore;
    return in;
}

TEST(DropLayout, DefaultLabelsGiveA148By152Window)
{
    const DropLayout layout = LayoutDrop(DefaultInput());
    EXPECT_EQ(layout.nColumns, 8);
    EXPECT_EQ(layout.nRows, 5);
    // The width is 2 * 2 + 8 * 18 = 148. The bare grid is 2 * 2 + 5 * 18 = 94 high and each text
    // box adds 29, which makes 152.
    EXPECT_EQ(layout.rcScreen, (Rect{ 100, 200, 248, 352 }));
    // T = 13 + 4m + 2 = 23: the automatic box under the top margin, the more box at the bottom.
    EXPECT_EQ(layout.rcAutomatic, (Rect{ 2, 2, 146, 27 }));
    EXPECT_EQ(layout.rcMore, (Rect{ 2, 123, 146, 148 }));
}

TEST(DropLayout, SizesFollowTheLabelsAndTheCount)
{
    struct Case {
        bool bAutomatic, bMore;
        int nCount, cxText;
        int cx, cy;
    };
    // Counted from the bare 148 x 94: one label adds 29 for 123, a text of 200 with two margins
    // needs 204, and 41 boxes start a sixth row of 18 for 112.
    const Case cases[] = {
        { false, false, 40, 80, 148, 94 },
        { true, false, 40, 80, 148, 123 },
        { false, true, 40, 80, 148, 123 },
        { true, true, 40, 200, 204, 152 },   // a label wider than the grid widens the window
        { false, false, 41, 80, 148, 112 },  // a started row counts
    };
    for (const Case& c : cases) {
        DropLayoutInput in = WithLabels(c.bAutomatic, c.bMore);
        in.nCount = c.nCount;
        in.cxText = c.cxText;
        const DropLayout layout = LayoutDrop(in);
        EXPECT_EQ(layout.rcScreen.Width(), c.cx) << c.bAutomatic << c.bMore << c.nCount << " " << c.cxText;
        EXPECT_EQ(layout.rcScreen.Height(), c.cy) << c.bAutomatic << c.bMore << c.nCount << " " << c.cxText;
    }
    DropLayoutInput wide = DefaultInput();
    wide.cxText = 200;
    const DropLayout layout = LayoutDrop(wide);
    // The widened window of 204 less the right margin of 2.
    EXPECT_EQ(layout.rcAutomatic.right, 202);  // the text boxes span the widened window
    EXPECT_EQ(layout.rcMore.right, 202);
}

TEST(DropLayout, FitsOntoTheScreen)
{
    struct Case {
        const char* what;
        int x, y;
        Rect rcScreen;
    };
    // A window past the right edge moves left until it fits: 1024 - 148 = 876. One that would end
    // below the screen, 700 + 152 = 852 against 768, goes above the button instead: 700 - 24 - 152
    // = 524.
    const Case cases[] = {
        { "inside", 100, 200, { 100, 200, 248, 352 } },
        { "past the right edge", 950, 200, { 876, 200, 1024, 352 } },
        { "left of the screen", -30, 200, { 0, 200, 148, 352 } },
        { "below the screen: above the button", 100, 700, { 100, 524, 248, 676 } },
        { "bottom right corner", 1000, 760, { 876, 584, 1024, 736 } },
    };
    for (const Case& c : cases) {
        DropLayoutInput in = DefaultInput();
        in.x = c.x;
        in.y = c.y;
        EXPECT_EQ(LayoutDrop(in).rcScreen, c.rcScreen) << c.what;
    }
}

TEST(DropBoxes, BoxRectsSitBelowTheAutomaticBox)
{
    const DropBoxes boxes = BoxesOf(DefaultInput());
    struct Case {
        int nIndex;
        bool bBox;
        Rect rect;
    };
    // The grid starts at 2, 29, under the automatic box. Index 9 is row 1, column 1, so it starts
    // at 2 + 18 = 20, 29 + 18 = 47; index 39 is row 4, column 7, at 2 + 126 = 128, 29 + 72 = 101.
    const Case cases[] = {
        { 0, true, { 2, 29, 20, 47 } },
        { 9, true, { 20, 47, 38, 65 } },
        { 39, true, { 128, 101, 146, 119 } },
        { DROP_AUTOMATIC, true, { 2, 2, 146, 27 } },
        { DROP_MORE, true, { 2, 123, 146, 148 } },
        { 40, false, {} },
        { DROP_NONE, false, {} },
        { -4, false, {} },
    };
    for (const Case& c : cases) {
        Rect rect;
        EXPECT_EQ(BoxRect(boxes, c.nIndex, rect), c.bBox) << c.nIndex;
        // The rectangle is compared only when there is a box; its content after a false return is
        // left open.
        if (c.bBox) {
            EXPECT_EQ(rect, c.rect) << c.nIndex;
        }
    }
    const DropBoxes bare = BoxesOf(WithLabels(false, false));
    Rect rect;
    EXPECT_TRUE(BoxRect(bare, 0, rect));
    // Without the automatic box the grid moves up to the top margin, from 29 to 2.
    EXPECT_EQ(rect, (Rect{ 2, 2, 20, 20 }));
    EXPECT_FALSE(BoxRect(bare, DROP_AUTOMATIC, rect));
    EXPECT_FALSE(BoxRect(bare, DROP_MORE, rect));
}

TEST(DropBoxes, BoxAtFindsTheBoxUnderAPoint)
{
    const DropBoxes boxes = BoxesOf(DefaultInput());
    struct Case {
        int x, y, nBox;
    };
    // Right and bottom edges are exclusive: 19, 46 is the last pixel of box 0 and 20, 47 the first
    // of box 9. The grid ends at x = 146, so 147 lies in the right margin.
    const Case cases[] = {
        { 10, 10, DROP_AUTOMATIC }, { 140, 140, DROP_MORE }, { 2, 29, 0 }, { 19, 46, 0 },
        { 20, 47, 9 }, { 145, 118, 39 }, { 0, 0, DROP_NONE },  // the margin
        { 100, 120, DROP_NONE },  // between the grid and the more box
        { 147, 60, DROP_NONE },
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoxAt(boxes, c.x, c.y), c.nBox) << c.x << "," << c.y;
}

TEST(DropBoxes, IndexRowAndColumn)
{
    const DropBoxes boxes = BoxesOf(DefaultInput());
    // Boxes are numbered row by row: 1 * 8 + 1 = 9 and 4 * 8 + 7 = 39.
    EXPECT_EQ(IndexAt(boxes, 1, 1), 9);
    EXPECT_EQ(IndexAt(boxes, 4, 7), 39);
    EXPECT_EQ(IndexAt(boxes, 5, 0), DROP_NONE);
    // Column 8 is refused rather than carried over into the next row as box 8.
    EXPECT_EQ(IndexAt(boxes, 0, 8), DROP_NONE);
    EXPECT_EQ(IndexAt(boxes, -1, 0), DROP_NONE);
    // A text box given as either the row or the column is returned as it is, and the other
    // argument does not matter.
    EXPECT_EQ(IndexAt(boxes, DROP_MORE, 3), DROP_MORE);
    EXPECT_EQ(IndexAt(boxes, 2, DROP_AUTOMATIC), DROP_AUTOMATIC);
    EXPECT_EQ(RowOf(boxes, 35), 4);
    EXPECT_EQ(ColumnOf(boxes, 35), 3);
    EXPECT_EQ(RowOf(boxes, DROP_MORE), DROP_MORE);
    EXPECT_EQ(ColumnOf(boxes, DROP_AUTOMATIC), DROP_AUTOMATIC);
    EXPECT_EQ(RowOf(boxes, 40), -1);
    EXPECT_EQ(ColumnOf(boxes, DROP_NONE), -1);

    const DropBoxes bare = BoxesOf(WithLabels(false, false));
    // The same text box values count as nothing once the palette lacks those boxes.
    EXPECT_EQ(IndexAt(bare, DROP_MORE, 0), DROP_NONE);
    EXPECT_EQ(IndexAt(bare, DROP_AUTOMATIC, 0), DROP_NONE);
    EXPECT_EQ(RowOf(bare, DROP_MORE), -1);
    EXPECT_EQ(ColumnOf(bare, DROP_AUTOMATIC), -1);

    DropBoxes unlaid = bare;  // before the layout there are no columns
    unlaid.nColumns = unlaid.nRows = 0;
    EXPECT_EQ(RowOf(unlaid, 9), -1);
    EXPECT_EQ(ColumnOf(unlaid, 9), -1);
    EXPECT_EQ(IndexAt(unlaid, 0, 0), DROP_NONE);
}

TEST(DropBoxes, MarkColour)
{
    const DropBoxes both = BoxesOf(DefaultInput());
    const DropBoxes bare = BoxesOf(WithLabels(false, false));
    struct Case {
        std::uint32_t colour;
        int nWithLabels, nWithout;
    };
    // A colour of the table finds its box whatever the labels. Another colour falls to the more
    // box, or to DROP_NONE when there is none.
    const Case cases[] = {
        { 0x0000FF, 16, 16 },
        { 0x000000, 0, 0 },
        { kColourDefault, DROP_AUTOMATIC, DROP_NONE },
        { 0x123456, DROP_MORE, DROP_NONE },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarkColour(both, c.colour), c.nWithLabels) << std::hex << c.colour;
        EXPECT_EQ(MarkColour(bare, c.colour), c.nWithout) << std::hex << c.colour;
    }
    // Automatic without its box, but with the more box: not a table colour.
    EXPECT_EQ(MarkColour(BoxesOf(WithLabels(false, true)), kColourDefault), DROP_MORE);
}

struct KeyCase {
    int nFrom;
    DropKey key;
    int nTo;
};

void ExpectKeys(const DropBoxes& boxes, const KeyCase* pBegin, const KeyCase* pEnd, const char* what)
{
    // Indexed by the enumerator's value, so the names must stay in the order of DropKey.
    static const char* const names[] = { "Down", "Up", "Right", "Left" };
    for (const KeyCase* c = pBegin; c != pEnd; ++c)
        EXPECT_EQ(KeyTarget(boxes, c->nFrom, c->key), c->nTo)
            << what << ": " << names[static_cast<int>(c->key)] << " from " << c->nFrom;
}

TEST(DropKeys, WithBothLabelsTheBoxesFormOneRing)
{
    // Right runs from the automatic box through 0 to 39, then the more box and round again; Left
    // runs back. Up and Down step by 8, so 12 goes to 4 or 20, while 3 - 8 and 35 + 8 leave the
    // grid and reach a text box.
    const KeyCase cases[] = {
        { 3, DropKey::Up, DROP_AUTOMATIC },
        { 35, DropKey::Down, DROP_MORE },
        { DROP_MORE, DropKey::Down, DROP_AUTOMATIC },
        { DROP_MORE, DropKey::Right, DROP_AUTOMATIC },
        { DROP_MORE, DropKey::Up, 39 },
        { DROP_MORE, DropKey::Left, 39 },
        { DROP_AUTOMATIC, DropKey::Down, 0 },
        { DROP_AUTOMATIC, DropKey::Right, 0 },
        { DROP_AUTOMATIC, DropKey::Up, DROP_MORE },
        { DROP_AUTOMATIC, DropKey::Left, DROP_MORE },
        { 8, DropKey::Left, 7 },
        { 7, DropKey::Right, 8 },
        { 39, DropKey::Right, DROP_MORE },
        { 0, DropKey::Left, DROP_AUTOMATIC },
        { 12, DropKey::Down, 20 },
        { 12, DropKey::Up, 4 },
        { 12, DropKey::Right, 13 },
        { 12, DropKey::Left, 11 },
        { DROP_NONE, DropKey::Down, DROP_MORE },
        { DROP_NONE, DropKey::Right, DROP_MORE },
        { DROP_NONE, DropKey::Up, DROP_AUTOMATIC },
        { DROP_NONE, DropKey::Left, DROP_AUTOMATIC },
    };
    ExpectKeys(BoxesOf(DefaultInput()), std::begin(cases), std::end(cases), "both labels");
}

TEST(DropKeys, MissingLabelsCloseTheRingOverTheGrid)
{
    // Leaving the grid does not keep the column: 35 + 8 = 43 is past the end and goes to box 0,
    // and Up from 3 goes to the last box, 39.
    const KeyCase bare[] = {
        { 35, DropKey::Down, 0 },
        { 3, DropKey::Up, 39 },
        { 39, DropKey::Right, 0 },
        { 0, DropKey::Left, 39 },
        { DROP_NONE, DropKey::Down, 0 },
        { DROP_NONE, DropKey::Up, 39 },
        { DROP_MORE, DropKey::Down, 0 },  // a text box that does not exist counts as nothing
        { DROP_AUTOMATIC, DropKey::Left, 39 },
    };
    ExpectKeys(BoxesOf(WithLabels(false, false)), std::begin(bare), std::end(bare), "no labels");

    // A single label closes the ring by itself: leaving the grid at the top or at the bottom leads
    // to the same box.
    const KeyCase automaticOnly[] = {
        { 35, DropKey::Down, DROP_AUTOMATIC },
        { 3, DropKey::Up, DROP_AUTOMATIC },
        { DROP_AUTOMATIC, DropKey::Up, 39 },
        { DROP_AUTOMATIC, DropKey::Down, 0 },
        { DROP_NONE, DropKey::Right, DROP_AUTOMATIC },
    };
    ExpectKeys(BoxesOf(WithLabels(true, false)), std::begin(automaticOnly), std::end(automaticOnly), "automatic only");

    const KeyCase moreOnly[] = {
        { 35, DropKey::Down, DROP_MORE },
        { 3, DropKey::Up, DROP_MORE },
        { DROP_MORE, DropKey::Down, 0 },
        { DROP_MORE, DropKey::Up, 39 },
        { DROP_NONE, DropKey::Left, DROP_MORE },
    };
    ExpectKeys(BoxesOf(WithLabels(false, true)), std::begin(moreOnly), std::end(moreOnly), "more only");
}

TEST(DropBoxes, BoxSideLeavesASwatchOfFivePixels)
{
    // The swatch is the side less two margins and 2 pixels, here 18 - 4 - 2 = 12, so the requested
    // side stands.
    EXPECT_EQ(BoxSideFor(18, 2), 18);
    EXPECT_EQ(BoxSideFor(18, 5), 18);   // 18 - 10 - 2 = 6
    EXPECT_EQ(BoxSideFor(18, 6), 19);   // 18 - 12 - 2 = 4: 2m + 7
    // 4 - 0 - 2 = 2 is below five, so the side becomes 2 * 0 + 7 = 7.
    EXPECT_EQ(BoxSideFor(4, 0), 7);
}

}  // namespace
