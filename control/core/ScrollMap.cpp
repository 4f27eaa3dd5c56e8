#include "ScrollMap.h"

#include <algorithm>

namespace qcore {

namespace {

// a * b / d, rounded down or up, exactly: the product is taken in 128 bits as two halves and
// divided a bit at a time, since no 128-bit type exists on every target. The quotient must fit
// 64 bits and d lie below 2^63.
std::uint64_t MulDiv(std::uint64_t a, std::uint64_t b, std::uint64_t d, bool bRoundUp)
{
    const std::uint64_t nLowMask = 0xFFFFFFFFu;
    const std::uint64_t ll = (a & nLowMask) * (b & nLowMask), lh = (a & nLowMask) * (b >> 32);
    const std::uint64_t hl = (a >> 32) * (b & nLowMask), hh = (a >> 32) * (b >> 32);
    const std::uint64_t nMiddle = (ll >> 32) + (lh & nLowMask) + (hl & nLowMask);
    const std::uint64_t halves[2] = { hh + (lh >> 32) + (hl >> 32) + (nMiddle >> 32), nMiddle << 32 | (ll & nLowMask) };
    std::uint64_t nQuotient = 0, nRest = 0;
    for (int nBit = 127; nBit >= 0; --nBit) {
        nRest = nRest << 1 | (halves[nBit < 64] >> (nBit % 64) & 1);
        nQuotient <<= 1;
        if (nRest >= d) {
            nRest -= d;
            nQuotient |= 1;
        }
    }
    return nQuotient + (bRoundUp && nRest != 0);
}

}  // namespace

ScrollMap MapScrollRows(std::int64_t nMaxRow)
{
    ScrollMap map;
    map.nMaxRow = std::max<std::int64_t>(nMaxRow, 0);
    map.nMax = static_cast<int>(std::min<std::int64_t>(map.nMaxRow, kMostScrollPositions));
    return map;
}

int ScrollPositionOf(const ScrollMap& map, std::int64_t nRow)
{
    if (nRow <= 0 || map.nMaxRow <= 0)
        return 0;
    if (nRow >= map.nMaxRow)
        return map.nMax;
    return static_cast<int>(MulDiv(static_cast<std::uint64_t>(nRow), static_cast<std::uint64_t>(map.nMax),
                                   static_cast<std::uint64_t>(map.nMaxRow), false));
}

// The first row whose position is nPos: the thumb put back after a drag stays where it was
// dropped.
std::int64_t ScrollRowOf(const ScrollMap& map, int nPos)
{
    if (nPos <= 0 || map.nMax <= 0)
        return 0;
    if (nPos >= map.nMax)
        return map.nMaxRow;
    return static_cast<std::int64_t>(MulDiv(static_cast<std::uint64_t>(nPos), static_cast<std::uint64_t>(map.nMaxRow),
                                            static_cast<std::uint64_t>(map.nMax), true));
}

}  // namespace qcore
