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

ScrollTarget EnsureVisibleTop(int nIndex, int nValuesPerRow, int nValuesPerPage, int nTopIndex, int nValueCount)
{
    const long long R = nValuesPerRow;
    const long long P = nValuesPerPage > 0 ? nValuesPerPage : 0;
    if (R <= 0 || nIndex < 0 || nIndex >= nValueCount)
        return { false, nTopIndex };
    const long long nRowStart = R * (nIndex / R);
    if (nRowStart < nTopIndex)
        return { true, static_cast<int>(nRowStart) };
    if (nRowStart < nTopIndex + P)
        return { false, nTopIndex };
    // The row becomes the last whole row shown; with no whole row on the page, the first.
    long long nTop = P >= R ? nRowStart + R - P : nRowStart;
    if (nTop < 0)
        nTop = 0;
    nTop -= nTop % R;
    return { nTop != nTopIndex, static_cast<int>(nTop) };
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
