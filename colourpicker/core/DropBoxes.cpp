/*
 * Works out the palette's geometry and keyboard movement from plain numbers, without a window or a
 * DC. LayoutDrop turns the measured text and box sizes into a grid, two optional text boxes and a
 * screen rectangle; with those results in a DropBoxes, the other functions translate between
 * indices, rows and columns, rectangles, points and colours. The text boxes have negative indices
 * that also serve as their row and column, so one int can name any box. Nothing is kept between
 * calls.
 */
#include "core/DropBoxes.h"

#include "core/PaletteTable.h"

namespace ccore {

int IndexAt(const DropBoxes& boxes, int nRow, int nColumn)
{
    // Either coordinate may name a text box, since RowOf and ColumnOf both return its index. If
    // that box does not exist, the negative value falls through to the range test and gives
    // DROP_NONE.
    if ((nRow == DROP_MORE || nColumn == DROP_MORE) && boxes.bMore)
        return DROP_MORE;
    if ((nRow == DROP_AUTOMATIC || nColumn == DROP_AUTOMATIC) && boxes.bAutomatic)
        return DROP_AUTOMATIC;
    if (nRow < 0 || nRow >= boxes.nRows || nColumn < 0 || nColumn >= boxes.nColumns)
        return DROP_NONE;
    const int nIndex = nRow * kDropColumns + nColumn;
    // The last row may be partly filled: with 42 boxes, row 5 and column 3 give 43, which is
    // inside the grid but names no box.
    return nIndex < boxes.nCount ? nIndex : DROP_NONE;
}

namespace {
// The row or column of a text box, or -1 when the index names nothing.
bool TextBoxPlace(const DropBoxes& boxes, int nIndex, int& nPlace)
{
    if (nIndex == DROP_MORE) {
        nPlace = boxes.bMore ? DROP_MORE : -1;
        return true;
    }
    if (nIndex == DROP_AUTOMATIC) {
        nPlace = boxes.bAutomatic ? DROP_AUTOMATIC : -1;
        return true;
    }
    if (nIndex < 0 || nIndex >= boxes.nCount || boxes.nColumns <= 0) {
        nPlace = -1;  // no box, or not laid out yet
        return true;
    }
    // False means a real colour box and a positive nColumns, so the callers can divide by it.
    return false;
}
}  // namespace

int RowOf(const DropBoxes& boxes, int nIndex)
{
    int nPlace = 0;
    return TextBoxPlace(boxes, nIndex, nPlace) ? nPlace : nIndex / boxes.nColumns;
}

int ColumnOf(const DropBoxes& boxes, int nIndex)
{
    int nPlace = 0;
    return TextBoxPlace(boxes, nIndex, nPlace) ? nPlace : nIndex % boxes.nColumns;
}

int MarkColour(const DropBoxes& boxes, std::uint32_t colour)
{
    if (colour == kColourDefault && boxes.bAutomatic)
        return DROP_AUTOMATIC;
    const int nEntry = FindPaletteColour(colour);
    // The table may hold more colours than the palette shows, so a match beyond nCount counts as
    // not found. The automatic colour is not in the table and, without its box, also ends at the
    // line below.
    if (nEntry >= 0 && nEntry < boxes.nCount)
        return nEntry;
    return boxes.bMore ? DROP_MORE : DROP_NONE;
}

bool BoxRect(const DropBoxes& boxes, int nIndex, Rect& rect)
{
    if (nIndex == DROP_MORE && boxes.bMore) {
        rect = boxes.rcMore;
        return true;
    }
    if (nIndex == DROP_AUTOMATIC && boxes.bAutomatic) {
        rect = boxes.rcAutomatic;
        return true;
    }
    if (nIndex < 0 || nIndex >= boxes.nCount)
        return false;
    const int B = boxes.nBoxSize;
    const int m = boxes.nMargin;
    // With B 18 and m 3, box 9 is in column 1 of row 1 and starts at 21, 21. An automatic box
    // pushes the whole grid down by its height and one more margin.
    rect.left = (nIndex % kDropColumns) * B + m;
    rect.top = (nIndex / kDropColumns) * B + m;
    if (boxes.bAutomatic)
        rect.top += boxes.rcAutomatic.Height() + m;
    rect.right = rect.left + B;
    rect.bottom = rect.top + B;
    return true;
}

int BoxAt(const DropBoxes& boxes, int x, int y)
{
    if (boxes.bMore && boxes.rcMore.Contains(x, y))
        return DROP_MORE;
    if (boxes.bAutomatic && boxes.rcAutomatic.Contains(x, y))
        return DROP_AUTOMATIC;
    // Neighbouring boxes share an edge, but Contains leaves out the right and bottom sides, so a
    // point on it belongs to one box only. Points in the margins match nothing.
    for (int i = 0; i < boxes.nCount; ++i) {
        Rect rect;
        if (BoxRect(boxes, i, rect) && rect.Contains(x, y))
            return i;
    }
    return DROP_NONE;
}

namespace {
bool Exists(const DropBoxes& boxes, int nBox)
{
    // A colour index is checked only for being non-negative, which turns down the nLast of -1 that
    // an empty palette gives.
    return nBox == DROP_MORE ? boxes.bMore : nBox == DROP_AUTOMATIC ? boxes.bAutomatic : nBox >= 0;
}

// The first of the boxes of the ring that exists, in the order a key tries them.
int FirstOf(const DropBoxes& boxes, int nBox, int nFallback1, int nFallback2)
{
    if (Exists(boxes, nBox))
        return nBox;
    if (Exists(boxes, nFallback1))
        return nFallback1;
    return Exists(boxes, nFallback2) ? nFallback2 : DROP_NONE;
}
}  // namespace

int KeyTarget(const DropBoxes& boxes, int nHot, DropKey key)
{
    const int nFirst = 0;
    const int nLast = boxes.nCount - 1;
    const bool bForward = key == DropKey::Down || key == DropKey::Right;
    if (nHot == DROP_AUTOMATIC && boxes.bAutomatic)
        return bForward ? nFirst : FirstOf(boxes, DROP_MORE, nLast, DROP_NONE);
    if (nHot == DROP_MORE && boxes.bMore)
        return bForward ? FirstOf(boxes, DROP_AUTOMATIC, nFirst, DROP_NONE) : nLast;

    // For DROP_NONE both are -1, so no step below finds a colour box and the key enters the ring
    // at its end.
    const int r = RowOf(boxes, nHot);
    const int c = ColumnOf(boxes, nHot);
    int nNext = DROP_NONE;
    switch (key) {
    case DropKey::Down:
        nNext = IndexAt(boxes, r + 1, c);
        break;
    case DropKey::Up:
        if (r > 0)
            nNext = IndexAt(boxes, r - 1, c);
        break;
    case DropKey::Right:
        // Right and Left run on across rows: from 7 to 8 and back. Down and Up keep the column, so
        // with 40 boxes Down from 35 finds no row 5 and leaves the grid.
        nNext = c < kDropColumns - 1 ? IndexAt(boxes, r, c + 1) : IndexAt(boxes, r + 1, 0);
        break;
    case DropKey::Left:
        if (c > 0)
            nNext = IndexAt(boxes, r, c - 1);
        else if (r > 0)
            nNext = IndexAt(boxes, r - 1, kDropColumns - 1);
        break;
    }
    // Only a colour box is a move within the grid; leaving it goes round the ring.
    if (nNext >= 0)
        return nNext;
    return bForward ? FirstOf(boxes, DROP_MORE, DROP_AUTOMATIC, nFirst)
                    : FirstOf(boxes, DROP_AUTOMATIC, DROP_MORE, nLast);
}

int BoxSideFor(int nBoxSize, int nMargin)
{
    // The swatch is the side less both margins and 2 pixels. With 18 and a margin of 6 that is 4,
    // so the side becomes 19 and the swatch 5.
    return nBoxSize - 2 * nMargin - 2 < 5 ? 2 * nMargin + 7 : nBoxSize;
}

DropLayout LayoutDrop(const DropLayoutInput& in)
{
    const int m = in.nMargin;
    const int B = in.nBoxSize;
    const int cxTextBox = in.cxText + 2 * m;   // W_t
    const int cyTextBox = in.cyText + 4 * m + 2;  // T

    DropLayout out;
    out.nColumns = kDropColumns;
    // Rounded up: 40 boxes make 5 rows, 42 make 6.
    out.nRows = in.nCount / kDropColumns + (in.nCount % kDropColumns ? 1 : 0);
    int cx = kDropColumns * B + 2 * m;
    int cy = out.nRows * B + 2 * m;
    if (in.bAutomatic) {
        if (cxTextBox > cx)
            cx = cxTextBox;
        out.rcAutomatic = { m, m, cx - m, cyTextBox + 2 * m };
        cy += cyTextBox + 3 * m;
    }
    if (in.bMore) {
        if (cxTextBox > cx)
            cx = cxTextBox;
        out.rcMore = { m, cy, cx - m, cy + m + cyTextBox };
        cy += cyTextBox + 3 * m;
    }

    Rect& rc = out.rcScreen;
    rc = { in.x, in.y, in.x + cx, in.y + cy };
    // At x 1800, a window 150 wide on a 1920 screen moves left by 30. The left edge is tested
    // afterwards, so a window wider than the screen starts at 0.
    if (rc.right > in.cxScreen) {
        const int dx = rc.right - in.cxScreen;
        rc.left -= dx;
        rc.right -= dx;
    }
    if (rc.left < 0) {
        rc.right -= rc.left;
        rc.left = 0;
    }
    if (rc.bottom > in.cyScreen) {
        // Here y is taken as the button's bottom. With y 1000, a height of 96 and a button of 20,
        // the window moves up 116 and ends at 980, the button's top.
        const int dy = cy + in.cyButton;  // directly above the button
        rc.top -= dy;
        rc.bottom -= dy;
    }
    return out;
}

}  // namespace ccore
