#pragma once
// The scroll bar counts its positions in an int; a grid may have more rows than that. Up to
// kMostScrollPositions rows a position is a row; beyond, rows are spread over the positions in
// proportion, the first and last rows on the first and last positions exactly, and a position's
// row is the first row at that position, so that the position of a position's row is the
// position itself.
#include <cstdint>

namespace qcore {

constexpr int kMostScrollPositions = 0x7FFFFFFF;

struct ScrollMap {
    std::int64_t nMaxRow = 0;  // the last row the top can be on
    int nMax = 0;              // the scroll bar's last position
};
ScrollMap MapScrollRows(std::int64_t nMaxRow);

int ScrollPositionOf(const ScrollMap& map, std::int64_t nRow);
std::int64_t ScrollRowOf(const ScrollMap& map, int nPos);

}  // namespace qcore
