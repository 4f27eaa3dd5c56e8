#pragma once
// How a grid's rows go onto printed pages: a header line, the field-name row when it is shown,
// then as many value rows as fit, in columns laid out as the grid lays out its own. Values and
// pages are counted in 64 bits: a grid's source may have more of either than an int holds.
#include "Geometry.h"

#include <cstdint>

namespace qcore {

struct PageLayout {
    GridGeometry g;             // the columns across the printable area; cw and rh of the page font
    std::int64_t nFirst = 0;    // the first value printed
    std::int64_t nCount = 0;    // the number of values printed
    int nRowsPerPage = 0;       // at least 1: a font too tall for the page still gets one row a page
    int nNamesTop = 0;          // the field-name row (when shown) and the first value row, from the
    int nRowsTop = 0;           // area's top; the header line is at the top itself

    std::int64_t PageCount() const;
    // The values on page nPage (1 = the first): from PageFirst up to, not including, PageEnd.
    std::int64_t PageFirst(std::int64_t nPage) const;
    std::int64_t PageEnd(std::int64_t nPage) const;
};

// Lays out the values nFirst to nLast (inclusive, within the block) for rcArea, the printable
// area, in a font of character width cw and row height rh. An empty range prints no page.
PageLayout LayoutPages(const Rect& rcArea, const GridFormat& fmt, int cw, int rh, std::int64_t nFirst,
                       std::int64_t nLast);

}  // namespace qcore
