#include "ScrollMap.h"

#include <algorithm>

namespace qcore {

ScrollMap MapScrollRows(std::int64_t nMaxRow)
{
    ScrollMap map;
    map.nMaxRow = std::max<std::int64_t>(nMaxRow, 0);
    map.nMax = static_cast<int>(std::min<std::int64_t>(map.nMaxRow, kMostScrollPositions));
    return map;
}

// Beyond the identity the proportion is taken in long double, whose 64-bit mantissa holds any
// row exactly; the ends are exact by construction.
int ScrollPositionOf(const ScrollMap& map, std::int64_t nRow)
{
    if (nRow <= 0 || map.nMaxRow <= 0)
        return 0;
    if (nRow >= map.nMaxRow)
        return map.nMax;
    if (map.nMaxRow == map.nMax)
        return static_cast<int>(nRow);
    const long double dPos = static_cast<long double>(nRow) * map.nMax / static_cast<long double>(map.nMaxRow);
    return std::min(static_cast<int>(dPos), map.nMax - 1);
}

std::int64_t ScrollRowOf(const ScrollMap& map, int nPos)
{
    if (nPos <= 0 || map.nMax <= 0)
        return 0;
    if (nPos >= map.nMax)
        return map.nMaxRow;
    if (map.nMaxRow == map.nMax)
        return nPos;
    const long double dRow = static_cast<long double>(nPos) * static_cast<long double>(map.nMaxRow) / map.nMax;
    return std::min(static_cast<std::int64_t>(dRow), map.nMaxRow - 1);
}

}  // namespace qcore
