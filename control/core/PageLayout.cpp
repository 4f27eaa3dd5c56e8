#include "PageLayout.h"

#include "Layout.h"

#include <algorithm>

namespace qcore {

PageLayout LayoutPages(const Rect& rcArea, const GridFormat& fmt, int cw, int rh, std::int64_t nFirst,
                       std::int64_t nLast)
{
    PageLayout p;
    p.g.nCharWidth = cw;
    p.g.nRowHeight = rh;
    // The grid's own column rule, with no scroll bar beside the rows.
    LayoutFields(p.g, rcArea, fmt, 0);
    if (p.g.nValuesPerRow <= 0)
        p.g.nValuesPerRow = 1;
    p.nFirst = std::max<std::int64_t>(nFirst, 0);
    p.nCount = nLast >= p.nFirst ? nLast - p.nFirst + 1 : 0;
    // The header line, half a line of space, the names.
    p.nNamesTop = rh + rh / 2;
    p.nRowsTop = p.nNamesTop + ((fmt.dwStyle & QCS_FIELD_NAMES) ? rh : 0);
    const int nRoom = rcArea.bottom - rcArea.top - p.nRowsTop;
    p.nRowsPerPage = rh > 0 ? std::max(nRoom / rh, 1) : 1;
    return p;
}

std::int64_t PageLayout::PageCount() const
{
    return RowCount(RowCount(nCount, g.nValuesPerRow), nRowsPerPage);
}

std::int64_t PageLayout::PageFirst(std::int64_t nPage) const
{
    // Pages before the first start at the first value, pages past the last at the end; a page
    // of the range starts before the end, so its product stays below the count.
    if (nPage <= 1)
        return nFirst;
    if (nPage > PageCount())
        return nFirst + nCount;
    return nFirst + (nPage - 1) * nRowsPerPage * g.nValuesPerRow;
}

std::int64_t PageLayout::PageEnd(std::int64_t nPage) const
{
    return nPage >= PageCount() ? nFirst + nCount : PageFirst(nPage + 1);
}

}  // namespace qcore
