#include "Selection.h"

#include "GridCodes.h"

#include <utility>

namespace qcore {

Selection NormalizeSelection(int nFirst, int nLast, bool bSelecting, int nValueCount)
{
    if (nFirst < 0)
        nFirst = 0;
    if (nLast < 0 || !bSelecting)
        nLast = nFirst;
    else if (nLast < nFirst)
        std::swap(nFirst, nLast);
    const bool bValid = nFirst < nValueCount && nLast < nValueCount;
    return { bValid, nFirst, nLast };
}

int RoundTopIndex(int nIndex, int nValueCount, int nValuesPerRow)
{
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex >= nValueCount || nValuesPerRow <= 0)
        return -1;
    return nIndex - nIndex % nValuesPerRow;
}

ScrollTarget EnsureVisibleTop(int nIndex, int nValuesPerRow, int nValuesPerPage, int nTopIndex)
{
    const int R = nValuesPerRow;
    const int P = nValuesPerPage;
    if (R <= 0)
        return { false, nTopIndex };
    const int nRowStart = R * (nIndex / R);
    if (nRowStart < nTopIndex)
        return { true, nRowStart };
    if (nRowStart < nTopIndex + P)
        return { false, nTopIndex };
    // The row becomes the last whole row shown; with no whole row on the page, the first.
    const int nTop = P >= R ? nRowStart + R - P : nRowStart;
    return { nTop != nTopIndex, nTop };
}

int CurrentIndex(const CurrentIndexInputs& in)
{
    const bool bOverCell = !in.bTrackEmpty && in.nHoverPart >= QCH_ADDRESS;
    if (in.bEditing) {
        const bool bOnBar = in.nEditPart < QCH_ADDRESS;
        return bOnBar || !bOverCell ? in.nEditIndex : in.nHoverIndex;
    }
    return bOverCell ? in.nHoverIndex : in.nSelFirst;
}

}  // namespace qcore
