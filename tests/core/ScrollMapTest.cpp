#include "core/ScrollMap.h"

#include <gtest/gtest.h>

namespace {

using qcore::MapScrollRows;
using qcore::ScrollPositionOf;
using qcore::ScrollRowOf;

TEST(ScrollMap, UpToTheScrollBarsRangeAPositionIsARow)
{
    for (std::int64_t nMaxRow : { std::int64_t(0), std::int64_t(1), std::int64_t(1000), std::int64_t(0x7FFFFFFF) }) {
        const qcore::ScrollMap map = MapScrollRows(nMaxRow);
        EXPECT_EQ(map.nMax, nMaxRow);
        for (std::int64_t nRow : { std::int64_t(0), nMaxRow / 3, nMaxRow }) {
            EXPECT_EQ(ScrollPositionOf(map, nRow), nRow);
            EXPECT_EQ(ScrollRowOf(map, static_cast<int>(nRow)), nRow);
        }
    }
    EXPECT_EQ(MapScrollRows(-3).nMax, 0);  // fewer rows than a page
}

TEST(ScrollMap, BeyondItRowsSpreadInProportionWithExactEnds)
{
    for (int nShift : { 31, 36, 44, 58 }) {
        const std::int64_t nMaxRow = (std::int64_t(1) << nShift) + 12345;
        const qcore::ScrollMap map = MapScrollRows(nMaxRow);
        ASSERT_EQ(map.nMax, qcore::kMostScrollPositions);
        EXPECT_EQ(ScrollPositionOf(map, 0), 0);
        EXPECT_EQ(ScrollPositionOf(map, nMaxRow), map.nMax);
        EXPECT_EQ(ScrollRowOf(map, map.nMax), nMaxRow);  // the thumb at the end: the last row exactly
        EXPECT_EQ(ScrollRowOf(map, 0), 0);
        // Half way is half way; only the last position is the last row.
        EXPECT_NEAR(static_cast<double>(ScrollRowOf(map, map.nMax / 2)), static_cast<double>(nMaxRow) / 2,
                    static_cast<double>(nMaxRow) / map.nMax * 2);
        EXPECT_LT(ScrollRowOf(map, map.nMax - 1), nMaxRow);
        EXPECT_LT(ScrollPositionOf(map, nMaxRow - 1), map.nMax);
        // Rows and positions keep their order.
        int nLast = -1;
        for (std::int64_t nRow = 0; nRow <= nMaxRow; nRow += nMaxRow / 97 + 1) {
            const int nPos = ScrollPositionOf(map, nRow);
            EXPECT_GE(nPos, nLast);
            EXPECT_LE(ScrollRowOf(map, nPos), nRow);
            nLast = nPos;
        }
    }
}

TEST(ScrollMap, BeyondItAPositionsRowIsTheFirstRowThereAndMapsBack)
{
    // A thumb dropped at a position stays there: the row it shows is put back at that very
    // position, and the row before it is at the position before. The first map is 2^62 - 1
    // words at 7 a row with 17 rows shown, where positions once came back one short.
    for (const std::int64_t nMaxRow : { ((std::int64_t(1) << 62) - 1) / 7 + 1 - 17, std::int64_t(0x80000000),
                                        (std::int64_t(1) << 40) + 3, INT64_MAX }) {
        const qcore::ScrollMap map = MapScrollRows(nMaxRow);
        for (const int nPos : { 1, 2, 12345, map.nMax / 3, map.nMax / 2 + 1, map.nMax - 1 }) {
            const std::int64_t nRow = ScrollRowOf(map, nPos);
            EXPECT_EQ(ScrollPositionOf(map, nRow), nPos) << nMaxRow;
            EXPECT_EQ(ScrollPositionOf(map, nRow - 1), nPos - 1) << nMaxRow;
        }
    }
}

}  // namespace
