#include "PageLayout.h"

#include "Layout.h"

#include <algorithm>
#include <climits>

namespace qcore {

namespace {
int ClampToInt(long long n)
{
    return static_cast<int>(std::min<long long>(std::max<long long>(n, 0), INT_MAX));
}
}  // namespace

PageLayout LayoutPages(const Rect& rcArea, const GridFormat& fmt, int cw, int rh, int nFirst, int nLast)
{
    PageLayout p;
    p.g.nCharWidth = cw;
    p.g.nRowHeight = rh;
    // The grid's own column rule, with no scroll bar beside the rows.
    LayoutFields(p.g, rcArea, fmt, 0);
    if (p.g.nValuesPerRow <= 0)
        p.g.nValuesPerRow = 1;
    p.nFirst = std::max(nFirst, 0);
    p.nCount = nLast >= p.nFirst ? ClampToInt(static_cast<long long>(nLast) - p.nFirst + 1) : 0;
    // The header line, half a line of space, the names.
    p.nNamesTop = rh + rh / 2;
    p.nRowsTop = p.nNamesTop + ((fmt.dwStyle & QCS_FIELD_NAMES) ? rh : 0);
    const int nRoom = rcArea.bottom - rcArea.top - p.nRowsTop;
    p.nRowsPerPage = rh > 0 ? std::max(nRoom / rh, 1) : 1;
    return p;
}

int PageLayout::PageCount() const
{
    const long long nRows = (static_cast<long long>(nCount) + g.nValuesPerRow - 1) / g.nValuesPerRow;
    return ClampToInt((nRows + nRowsPerPage - 1) / nRowsPerPage);
}

int PageLayout::PageFirst(int nPage) const
{
    const long long nPerPage = static_cast<long long>(nRowsPerPage) * g.nValuesPerRow;
    const long long nOffset = std::min<long long>(std::max(nPage - 1, 0) * nPerPage, nCount);
    return ClampToInt(nFirst + nOffset);
}

int PageLayout::PageEnd(int nPage) const
{
    return nPage >= PageCount() ? ClampToInt(static_cast<long long>(nFirst) + nCount) : PageFirst(nPage + 1);
}

}  // namespace qcore
