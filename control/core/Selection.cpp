/*
 * Works out which values the grid selects, shows and reports, from the numbers passed in alone: no
 * state is kept between calls. Requests that cannot be met come back marked as such, by bValid, -1
 * or bScrolled, and it is for the caller to leave its own state unchanged then.
 */
#include "Selection.h"

#include "GridCodes.h"

#include <utility>

namespace qcore {

Selection NormalizeSelection(std::int64_t nFirst, std::int64_t nLast, bool bSelecting, std::int64_t nValueCount)
{
    if (nFirst < 0)
        nFirst = 0;
    // The first end is already clamped here, so -5 to 3 becomes 0 to 3.
    if (nLast < 0 || !bSelecting)
        nLast = nFirst;
    else if (nLast < nFirst)
        std::swap(nFirst, nLast);
    const bool bValid = nFirst < nValueCount && nLast < nValueCount;
    return { bValid, nFirst, nLast };
}

std::int64_t RoundTopIndex(std::int64_t nIndex, std::int64_t nValueCount, int nValuesPerRow)
{
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex >= nValueCount || nValuesPerRow <= 0)
        return -1;
    return nIndex - nIndex % nValuesPerRow;
}

ScrollTarget EnsureVisibleTop(std::int64_t nIndex, int nValuesPerRow, int nValuesPerPage, std::int64_t nTopIndex,
                              std::int64_t nValueCount)
{
    const std::int64_t R = nValuesPerRow;
    const std::int64_t P = nValuesPerPage > 0 ? nValuesPerPage : 0;
    if (R <= 0 || nIndex < 0 || nIndex >= nValueCount)
        return { false, nTopIndex };
    // With 16 values per row, 48 per page and top index 0, index 70 has its row at 64, beyond the
    // page; the top becomes 64 - (48 - 16) = 32.
    const std::int64_t nRowStart = R * (nIndex / R);
    if (nRowStart < nTopIndex)
        return { true, nRowStart };
    // Differences, not sums: near the largest count a sum would pass it.
    if (nRowStart - nTopIndex < P)
        return { false, nTopIndex };
    // The row becomes the last whole row shown; with no whole row on the page, the first.
    std::int64_t nTop = P >= R ? nRowStart - (P - R) : nRowStart;
    if (nTop < 0)
        nTop = 0;
    nTop -= nTop % R;
    return { nTop != nTopIndex, nTop };
}

std::int64_t CurrentIndex(const CurrentIndexInputs& in)
{
    const bool bOverCell = !in.bTrackEmpty && in.nHoverPart >= QCH_ADDRESS;
    if (in.bEditing) {
        // An editor on a bar item keeps its value shown wherever the mouse is; one in a cell gives
        // way to the cell under the mouse.
        const bool bOnBar = in.nEditPart < QCH_ADDRESS;
        return bOnBar || !bOverCell ? in.nEditIndex : in.nHoverIndex;
    }
    return bOverCell ? in.nHoverIndex : in.nSelFirst;
}

}  // namespace qcore
