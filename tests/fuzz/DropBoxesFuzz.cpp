// The colour picker's drop-down palette over any labels' sizes, margin, place on any screen,
// points and colours: the window lies on the screen wherever it fits across it, below the
// button or, where that runs past the screen's foot, right above it; the boxes lie inside the
// window, apart, the colour boxes in rows of eight below the automatic box and above the
// more-colours box; any point hits the box that holds it, or none; a box's row and column
// name it again; every arrow key leads to a box that exists, Left undoes Right and Right Left,
// and Up and Down within the grid keep the column; the box marked for a colour holds exactly
// that colour.
//
// Input: flags (1 the automatic box, 2 the more-colours box), the colour boxes (byte, 1 up to
// the palette's), the margin (byte), the labels' width and height, the window's requested
// left and top, the screen's width and height and the button's height (words, the places
// signed), then probes: a point (two signed words) and a colour (dword).
#include "FuzzInput.h"

#include "core/DropBoxes.h"
#include "core/PaletteTable.h"

#include <string>
#include <vector>

using namespace ccore;

namespace {

struct Palette {
    DropLayoutInput in;
    DropLayout layout;
    DropBoxes boxes;

    void Require(bool bHeld, const char* pszProperty, int nBox = DROP_NONE) const
    {
        if (!bHeld)
            qfuzz::Fail(std::string(pszProperty) + "\n  " + std::to_string(in.nCount) + " boxes of " +
                        std::to_string(in.nBoxSize) + ", margin " + std::to_string(in.nMargin) + ", labels " +
                        std::to_string(in.cxText) + "x" + std::to_string(in.cyText) + ", at " + std::to_string(in.x) +
                        "," + std::to_string(in.y) + " on " + std::to_string(in.cxScreen) + "x" +
                        std::to_string(in.cyScreen) + ", box " + std::to_string(nBox));
    }
    // Every box that exists: the colour boxes, then the text boxes.
    std::vector<int> Boxes() const
    {
        std::vector<int> all;
        for (int i = 0; i < boxes.nCount; ++i)
            all.push_back(i);
        if (boxes.bAutomatic)
            all.push_back(DROP_AUTOMATIC);
        if (boxes.bMore)
            all.push_back(DROP_MORE);
        return all;
    }
    bool Exists(int nBox) const
    {
        return nBox == DROP_AUTOMATIC ? boxes.bAutomatic : nBox == DROP_MORE ? boxes.bMore : nBox >= 0 && nBox < boxes.nCount;
    }

    void CheckPlace() const
    {
        const Rect& rc = layout.rcScreen;
        const int cx = rc.Width(), cy = rc.Height();
        Require(cx > 0 && cy > 0, "the window is empty");
        if (cx <= in.cxScreen)
            Require(rc.left >= 0 && rc.right <= in.cxScreen && (rc.left == in.x || rc.left == 0 || rc.right == in.cxScreen),
                    "a window that fits across the screen is not on it, where asked or at an edge");
        else
            Require(rc.left == 0, "a window wider than the screen does not start at its left edge");
        if (in.y + cy <= in.cyScreen)
            Require(rc.top == in.y, "a window that fits below the button is not there");
        else
            Require(rc.bottom == in.y - in.cyButton, "a window past the screen's foot is not right above the button");
    }
    void CheckBoxes() const
    {
        const Rect rcClient = { 0, 0, layout.rcScreen.Width(), layout.rcScreen.Height() };
        const std::vector<int> all = Boxes();
        for (int nBox : all) {
            Rect rc;
            Require(BoxRect(boxes, nBox, rc), "a box that exists has no rectangle", nBox);
            Require(rc.left >= rcClient.left && rc.top >= rcClient.top && rc.right <= rcClient.right && rc.bottom <= rcClient.bottom &&
                        rc.Width() > 0 && rc.Height() > 0,
                    "a box does not lie inside the window", nBox);
            Require(BoxAt(boxes, rc.left + rc.Width() / 2, rc.top + rc.Height() / 2) == nBox, "the middle of a box does not hit it", nBox);
            if (nBox >= 0) {
                Require(IndexAt(boxes, RowOf(boxes, nBox), ColumnOf(boxes, nBox)) == nBox, "a box's row and column name another", nBox);
                Require(ColumnOf(boxes, nBox) == nBox % kDropColumns, "the colour boxes are not in rows of eight", nBox);
                Rect rcText;
                if (BoxRect(boxes, DROP_AUTOMATIC, rcText))
                    Require(rc.top >= rcText.bottom, "a colour box is not below the automatic box", nBox);
                if (BoxRect(boxes, DROP_MORE, rcText))
                    Require(rc.bottom <= rcText.top, "a colour box is not above the more-colours box", nBox);
            }
            for (int nOther : all) {
                Rect rcOther;
                BoxRect(boxes, nOther, rcOther);
                const bool bApart = rc.right <= rcOther.left || rcOther.right <= rc.left || rc.bottom <= rcOther.top || rcOther.bottom <= rc.top;
                Require(nOther == nBox || bApart, "two boxes overlap", nBox);
            }
        }
        Rect rc;
        for (int nNone : { DROP_NONE, boxes.nCount, -4 })
            Require(!BoxRect(boxes, nNone, rc), "a box that does not exist has a rectangle", nNone);
    }
    void CheckKeys() const
    {
        std::vector<int> from = Boxes();
        from.push_back(DROP_NONE);
        for (int nBox : from) {
            for (DropKey key : { DropKey::Down, DropKey::Up, DropKey::Right, DropKey::Left }) {
                const int nTo = KeyTarget(boxes, nBox, key);
                Require(Exists(nTo) || (nTo == DROP_NONE && Boxes().empty()), "a key leads to no box", nBox);
            }
            if (nBox == DROP_NONE)
                continue;
            Require(KeyTarget(boxes, KeyTarget(boxes, nBox, DropKey::Right), DropKey::Left) == nBox, "Left does not undo Right", nBox);
            Require(KeyTarget(boxes, KeyTarget(boxes, nBox, DropKey::Left), DropKey::Right) == nBox, "Right does not undo Left", nBox);
            const int nDown = KeyTarget(boxes, nBox, DropKey::Down);
            if (nBox >= 0 && nDown >= 0 && nDown > nBox)
                Require(nDown == nBox + kDropColumns && KeyTarget(boxes, nDown, DropKey::Up) == nBox,
                        "Down within the grid does not go to the box below, or Up not back", nBox);
        }
    }
    void CheckPoint(int x, int y) const
    {
        const int nHit = BoxAt(boxes, x, y);
        Rect rc;
        if (nHit != DROP_NONE) {
            Require(Exists(nHit) && BoxRect(boxes, nHit, rc) && rc.Contains(x, y), "a point hits a box that does not hold it", nHit);
            return;
        }
        for (int nBox : Boxes())
            Require(!(BoxRect(boxes, nBox, rc) && rc.Contains(x, y)), "a point inside a box hits none", nBox);
    }
    void CheckColour(std::uint32_t colour) const
    {
        const int nMarked = MarkColour(boxes, colour);
        int nFirst = DROP_NONE;
        for (int i = 0; i < boxes.nCount && nFirst == DROP_NONE; ++i)
            nFirst = s_paletteEntries[i].colour == colour ? i : DROP_NONE;
        const int nWant = colour == kColourDefault && boxes.bAutomatic ? DROP_AUTOMATIC
                          : nFirst != DROP_NONE                       ? nFirst
                          : boxes.bMore                               ? DROP_MORE
                                                                      : DROP_NONE;
        Require(nMarked == nWant, "the box marked for a colour is not the first of that colour", nMarked);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    qfuzz::CFuzzInput in(pData, nSize);
    Palette p;
    const std::uint8_t nFlags = in.Byte();
    p.in.nCount = 1 + in.Byte() % kPaletteCount;
    // The system's edge width, and the box side the picker makes of it.
    p.in.nMargin = in.Byte() % 32;
    p.in.nBoxSize = BoxSideFor(18, p.in.nMargin);
    p.in.bAutomatic = nFlags & 1;
    p.in.bMore = nFlags & 2;
    // Labels of any length measured, and places on a virtual screen of several monitors.
    p.in.cxText = in.Word();
    p.in.cyText = in.Word() % 4096;
    p.in.x = static_cast<std::int16_t>(in.Word());
    p.in.y = static_cast<std::int16_t>(in.Word());
    p.in.cxScreen = in.Word() % 0x8000;
    p.in.cyScreen = in.Word() % 0x8000;
    p.in.cyButton = in.Word() % 1024;
    p.layout = LayoutDrop(p.in);
    p.boxes.nCount = p.in.nCount;
    p.boxes.nColumns = p.layout.nColumns;
    p.boxes.nRows = p.layout.nRows;
    p.boxes.nBoxSize = p.in.nBoxSize;
    p.boxes.nMargin = p.in.nMargin;
    p.boxes.bAutomatic = p.in.bAutomatic;
    p.boxes.bMore = p.in.bMore;
    p.boxes.rcAutomatic = p.layout.rcAutomatic;
    p.boxes.rcMore = p.layout.rcMore;

    p.CheckPlace();
    p.CheckBoxes();
    p.CheckKeys();
    while (!in.AtEnd()) {
        const int x = static_cast<std::int16_t>(in.Word()) % (p.layout.rcScreen.Width() + 8);
        const int y = static_cast<std::int16_t>(in.Word()) % (p.layout.rcScreen.Height() + 8);
        p.CheckPoint(x, y);
        p.CheckColour(in.Dword());
    }
    return 0;
}
