#pragma once
// The drop-down palette's boxes: an optional automatic box at the top, the colour boxes in
// rows, an optional more-colours box at the bottom. Which box sits where, which box the keys
// lead to, and the window's layout on the screen. Pixels; client coordinates unless said.
#include <cstdint>

namespace ccore {

// Box indices: 0 .. count-1 are the colour boxes; these name the rest.
constexpr int DROP_NONE = -1;
constexpr int DROP_MORE = -2;
constexpr int DROP_AUTOMATIC = -3;

constexpr int kDropColumns = 8;

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // Left and top inclusive, right and bottom exclusive.
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const Rect& o) const { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }
};

// What the box arithmetic reads of a laid-out palette.
struct DropBoxes {
    int nCount = 0;
    int nColumns = 0;
    int nRows = 0;
    int nBoxSize = 0;     // B
    int nMargin = 0;      // m
    bool bAutomatic = false;  // the automatic box exists (its label is not empty)
    bool bMore = false;       // the more-colours box exists
    Rect rcAutomatic;
    Rect rcMore;
};

// The box at a row and column: row or column -2 names the more-colours box, -3 the automatic
// box (when they exist); DROP_NONE when nothing is there.
int IndexAt(const DropBoxes& boxes, int nRow, int nColumn);
// A box's row and column: -2 and -3 for the text boxes, -1 for no box.
int RowOf(const DropBoxes& boxes, int nIndex);
int ColumnOf(const DropBoxes& boxes, int nIndex);
// The box drawn pressed for a colour: the automatic box for the automatic colour, else the
// first colour box of exactly that colour, else the more-colours box, else none.
int MarkColour(const DropBoxes& boxes, std::uint32_t colour);
// A box's rectangle; false for an index that names no box.
bool BoxRect(const DropBoxes& boxes, int nIndex, Rect& rect);
// The box containing a point (the text boxes first), or DROP_NONE.
int BoxAt(const DropBoxes& boxes, int x, int y);

// The arrow keys of the palette, and the box each leads to from the highlighted box (or from
// DROP_NONE). With both text boxes the boxes form one ring: automatic, the grid row by row, more.
enum class DropKey { Down, Up, Right, Left };
int KeyTarget(const DropBoxes& boxes, int nHot, DropKey key);

// The side of a colour box: large enough for a swatch of at least 5 pixels inside its margins.
int BoxSideFor(int nBoxSize, int nMargin);

// Laying the palette out at a point on the screen.
struct DropLayoutInput {
    int nCount = 0;
    int nBoxSize = 0;
    int nMargin = 0;
    bool bAutomatic = false;
    bool bMore = false;
    int cxText = 0;    // the widest label's width and the tallest label's height, measured
    int cyText = 0;    //   in the labels' font (0 when both labels are empty)
    int x = 0;         // the requested top-left corner, screen coordinates
    int y = 0;
    int cxScreen = 0;
    int cyScreen = 0;
    int cyButton = 0;  // the height of the button the palette drops from
};
struct DropLayout {
    int nColumns = 0;
    int nRows = 0;
    Rect rcAutomatic;
    Rect rcMore;
    Rect rcScreen;  // the window, screen coordinates
};
// Sizes the grid and the text boxes and fits the window onto the screen: moved left at the
// right edge, right at the left edge, and above the button at the bottom edge.
DropLayout LayoutDrop(const DropLayoutInput& in);

}  // namespace ccore
