#pragma once
// What each row of a kept picture was drawn from, as a digest, so that a paint draws again only
// the rows whose digest differs from the one they were drawn with.
#include <cstdint>
#include <optional>
#include <vector>

namespace qcore {

class RowMemo {
public:
    // Nothing drawn is known any more: a new picture, or one drawn over without the memo.
    void Forget() { m_rows.clear(); }
    // Whether row nRow was last drawn from nDigest.
    bool Holds(int nRow, std::uint64_t nDigest) const;
    void Keep(int nRow, std::uint64_t nDigest);
    // The picture's rows 0 to nRows - 1 moved up by nMoved rows (down when negative): each
    // row's digest goes with it, the rows that came in are unknown, rows from nRows on stay.
    void Move(int nRows, int nMoved);

private:
    std::vector<std::optional<std::uint64_t>> m_rows;
};

}  // namespace qcore
