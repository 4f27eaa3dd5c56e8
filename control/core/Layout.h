#pragma once
// Splitting the client rectangle into control bar, field-name row, field columns and value rows.
#include "Geometry.h"
#include "ScrollMap.h"

namespace qcore {

// Field columns and values per row from the full client rectangle; nScrollBarWidth is the
// system's vertical scroll-bar width. With no value field, or (when as many as fit are asked
// for) no room for one spare character, values per row is 0 and the value columns keep their
// previous rectangles. A fixed count of values a row gets its columns whatever the width.
void LayoutFields(GridGeometry& g, const Rect& rcClient, const GridFormat& fmt, int nScrollBarWidth);

// Places the control-bar items in lines across rcClient's width and returns the bar's bottom.
// An item wider than the whole bar is left out (its rectangle empty) and the next ones go on.
int LayoutControlBar(GridGeometry& g, const Rect& rcClient, const GridFormat& fmt);

// Fully visible rows times values per row; never negative.
int ValuesPerPage(const GridGeometry& g);
int WholeRows(const GridGeometry& g);

// The whole vertical order of a paint: fields, control bar, field-name row, the columns' tops
// and values per page. cw and rh must already be in g. Returns the field-name row (empty
// when the row is not shown).
Rect LayoutGrid(GridGeometry& g, const Rect& rcClient, const GridFormat& fmt, int nScrollBarWidth);

// The scroll bar after the values are painted. Values per row 0 becomes 1 here, as the
// paint leaves it. Positions stand for rows (see ScrollMap.h).
struct ScrollLayout {
    ScrollMap map;
    int nPos;
    bool bShow;
    Rect rcScrollBar;
};
ScrollLayout LayoutScrollBar(GridGeometry& g, std::int64_t nValueCount, std::int64_t nTopIndex, int nScrollBarWidth);

}  // namespace qcore
