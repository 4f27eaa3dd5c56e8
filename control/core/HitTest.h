#pragma once
// Which place of the grid lies under a point, and where a cell or control-bar item is.
#include "Geometry.h"

namespace qcore {

// True when the part's style bit is set: bar bits for codes 1-6, field bits for 0x11-0x16.
bool IsPartShown(std::uint32_t dwStyle, int nPart);

// The hit code under (x, y) and the value index it stands for. nCurrentIndex is what places
// that are not cells report (the control bar's index). Works on the geometry of the last layout.
struct HitResult {
    int nPart;
    std::int64_t nIndex;
};
HitResult HitTest(const GridGeometry& g, const GridFormat& fmt, std::int64_t nTopIndex, std::int64_t nValueCount,
                  std::int64_t nCurrentIndex, int x, int y);

// The rectangle of cell nIndex in the field of nPart (0x11-0x16), or of control-bar item nPart
// (1-6); empty for nPart <= 0, for unknown codes and before the first layout. A cell far
// from the shown rows lies well outside them.
Rect PartRect(const GridGeometry& g, const GridFormat& fmt, std::int64_t nTopIndex, std::int64_t nIndex, int nPart);

}  // namespace qcore
