#include "core/RowMemo.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// For each row, 1 when the memo holds it with the digest of the row it was before (100 + that
// row), or when it came in (place -1; checked apart).
std::vector<int> HeldRows(const qcore::RowMemo& memo, const std::vector<int>& places)
{
    std::vector<int> held;
    for (int nRow = 0; nRow < static_cast<int>(places.size()); ++nRow) {
        const int nPlace = places[static_cast<size_t>(nRow)];
        held.push_back(nPlace < 0 || memo.Holds(nRow, 100u + nPlace));
    }
    return held;
}

TEST(RowMemo, RowsKeepTheirDigestsAsTheyMove)
{
    // Five whole rows move; row 5 (a part row below them) stays where it is.
    struct Case {
        int nMoved;
        std::vector<int> places;  // where each row now was before, or -1 for one that came in
    } const cases[] = {
        { 0, { 0, 1, 2, 3, 4, 5 } },
        { 1, { 1, 2, 3, 4, -1, 5 } },
        { 2, { 2, 3, 4, -1, -1, 5 } },
        { -1, { -1, 0, 1, 2, 3, 5 } },
        { -3, { -1, -1, -1, 0, 1, 5 } },
        { 5, { -1, -1, -1, -1, -1, 5 } },
        { -7, { -1, -1, -1, -1, -1, 5 } },
        { INT_MAX, { -1, -1, -1, -1, -1, 5 } },
        { INT_MIN, { -1, -1, -1, -1, -1, 5 } },
    };
    for (const Case& c : cases) {
        qcore::RowMemo memo;
        for (int nRow = 0; nRow < 6; ++nRow)
            memo.Keep(nRow, 100u + nRow);
        memo.Move(5, c.nMoved);
        EXPECT_EQ(HeldRows(memo, c.places), std::vector<int>(6, 1)) << "moved " << c.nMoved;
        for (int nRow = 0; nRow < 5; ++nRow) {
            if (c.places[static_cast<size_t>(nRow)] < 0) {
                for (int nDigest = 100; nDigest < 106; ++nDigest)
                    EXPECT_FALSE(memo.Holds(nRow, nDigest)) << "moved " << c.nMoved << " row " << nRow;
            }
        }
    }
}

TEST(RowMemo, KnowsOnlyWhatItKept)
{
    qcore::RowMemo memo;
    EXPECT_FALSE(memo.Holds(0, 0));
    EXPECT_FALSE(memo.Holds(-1, 0));
    memo.Keep(3, 7);
    EXPECT_TRUE(memo.Holds(3, 7));
    EXPECT_FALSE(memo.Holds(3, 8));
    EXPECT_FALSE(memo.Holds(2, 0));  // rows before it were never drawn
    memo.Move(10, 2);                // more rows than it knew
    EXPECT_TRUE(memo.Holds(1, 7));
    memo.Forget();
    EXPECT_FALSE(memo.Holds(1, 7));
}

}  // namespace
