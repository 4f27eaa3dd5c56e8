// The scroll map over any number of rows: the ends exact, rows and positions in order, a
// position the exact proportion of its row (rounded down) and a row the first one at its
// position, so that up to the scroll bar's range a row is its position, and beyond it a
// position's row maps back to the position.
//
// Input: the last row the top can be on (qword), then probes: a row and a position (qwords),
// each taken near the map's start or end or anywhere as its top two bits say.
#include "FuzzInput.h"

#include "core/ScrollMap.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using Wide = unsigned __int128;

struct Map {
    qcore::ScrollMap map;

    void Require(bool bHeld, const char* pszProperty, std::int64_t nRow, int nPos) const
    {
        if (!bHeld)
            qfuzz::Fail(std::string(pszProperty) + "\n  last row " + std::to_string(map.nMaxRow) + ", last position " +
                        std::to_string(map.nMax) + ", row " + std::to_string(nRow) + ", position " + std::to_string(nPos));
    }

    // The row's position and the position's row from exact arithmetic: the proportion of the
    // row rounded down, and the first row whose position that is (the proportion rounded up).
    int PositionOf(std::int64_t nRow) const
    {
        if (nRow <= 0 || map.nMaxRow == 0)
            return 0;
        if (nRow >= map.nMaxRow)
            return map.nMax;
        return static_cast<int>(static_cast<Wide>(nRow) * static_cast<Wide>(map.nMax) / static_cast<Wide>(map.nMaxRow));
    }
    std::int64_t RowOf(int nPos) const
    {
        if (nPos <= 0 || map.nMax == 0)
            return 0;
        if (nPos >= map.nMax)
            return map.nMaxRow;
        const Wide n = static_cast<Wide>(nPos) * static_cast<Wide>(map.nMaxRow);
        return static_cast<std::int64_t>((n + static_cast<Wide>(map.nMax) - 1) / static_cast<Wide>(map.nMax));
    }

    void CheckRow(std::int64_t nRow) const
    {
        const int nPos = qcore::ScrollPositionOf(map, nRow);
        Require(nPos == PositionOf(nRow), "a row's position is not its proportion rounded down", nRow, nPos);
        if (map.nMaxRow <= qcore::kMostScrollPositions && nRow >= 0 && nRow <= map.nMaxRow)
            Require(nPos == nRow && qcore::ScrollRowOf(map, nPos) == nRow, "within the scroll bar's range a row is not its position", nRow, nPos);
        // Its neighbours keep the order.
        if (nRow > INT64_MIN)
            Require(qcore::ScrollPositionOf(map, nRow - 1) <= nPos, "rows and their positions are out of order", nRow, nPos);
        if (nRow < INT64_MAX)
            Require(qcore::ScrollPositionOf(map, nRow + 1) >= nPos, "rows and their positions are out of order", nRow, nPos);
    }
    void CheckPosition(int nPos) const
    {
        const std::int64_t nRow = qcore::ScrollRowOf(map, nPos);
        Require(nRow == RowOf(nPos), "a position's row is not the first row there", nRow, nPos);
        Require(nRow >= 0 && nRow <= map.nMaxRow, "a position's row lies outside the rows", nRow, nPos);
        if (nPos >= 0 && nPos <= map.nMax) {
            Require(qcore::ScrollPositionOf(map, nRow) == nPos, "a position's row does not map back to it", nRow, nPos);
            if (nPos > 0)
                Require(qcore::ScrollPositionOf(map, nRow - 1) == nPos - 1, "the row before a position's row is not at the position before", nRow, nPos);
        }
        if (nPos > INT32_MIN)
            Require(qcore::ScrollRowOf(map, nPos - 1) <= nRow, "positions and their rows are out of order", nRow, nPos);
        if (nPos < INT32_MAX)
            Require(qcore::ScrollRowOf(map, nPos + 1) >= nRow, "positions and their rows are out of order", nRow, nPos);
    }
};

// Near the start, near nEnd, or nAny itself, as the pick's top two bits say; within the type.
template <typename T>
T Near(std::uint64_t nPick, std::int64_t nEnd, T nAny)
{
    const __int128 nSmall = static_cast<__int128>(nPick & 0xFF) - 2;
    const __int128 n = nPick >> 62 == 0 ? nSmall : nPick >> 62 == 1 ? nEnd - nSmall : nAny;
    return static_cast<T>(std::clamp<__int128>(n, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    qfuzz::CFuzzInput in(pData, nSize);
    Map m;
    const auto nMaxRow = static_cast<std::int64_t>(in.Qword());
    m.map = qcore::MapScrollRows(nMaxRow);
    m.Require(m.map.nMaxRow == std::max<std::int64_t>(nMaxRow, 0) &&
                  m.map.nMax == std::min<std::int64_t>(m.map.nMaxRow, qcore::kMostScrollPositions),
              "the map holds other rows or positions than it was given", nMaxRow, 0);
    // The ends.
    m.Require(qcore::ScrollPositionOf(m.map, 0) == 0 && qcore::ScrollRowOf(m.map, 0) == 0, "the first row is not at the first position", 0, 0);
    m.Require(qcore::ScrollPositionOf(m.map, m.map.nMaxRow) == m.map.nMax && qcore::ScrollRowOf(m.map, m.map.nMax) == m.map.nMaxRow,
              "the last row is not at the last position", m.map.nMaxRow, m.map.nMax);
    while (!in.AtEnd()) {
        const std::uint64_t nRowPick = in.Qword(), nPosPick = in.Qword();
        m.CheckRow(Near(nRowPick, m.map.nMaxRow, static_cast<std::int64_t>(nRowPick & INT64_MAX)));
        m.CheckPosition(Near(nPosPick, m.map.nMax, static_cast<std::int32_t>(nPosPick)));
    }
    return 0;
}
