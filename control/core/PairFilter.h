#pragma once
// A scan that tests two of a pattern's positions at 16 window starts at once with the
// processor's vector compares, and tries the whole pattern only where both pass: faster than
// any skipping search when the two positions' sets are rare bytes, as most patterns' are.
#include "SearchPattern.h"

#include <cstddef>
#include <cstdint>

namespace qcore {

// A position's set as a vector compare tests it: a byte passes when (b & anMask[t]) equals
// anValue[t] for t 0 or 1; a set of one such term holds it twice.
struct LaneTest {
    std::uint8_t anMask[2];
    std::uint8_t anValue[2];
};

class PairFilter {
public:
    static constexpr std::size_t npos = ~std::size_t(0);

    // Chooses the two positions whose sets a file's bytes pass least often, far apart on a tie
    // (one position twice when only one can be tested).
    explicit PairFilter(const SearchPattern& pattern);

    // Whether the processor has the vector compares and the pattern a position narrow enough
    // to test with them (at most 16 bytes, in at most two terms); the finds serve only then.
    bool IsUsable() const { return m_bUsable; }

    // The start of the first (last) match lying wholly within the nCount bytes, or npos.
    std::size_t FindFirst(const std::uint8_t* pBytes, std::size_t nCount) const;
    std::size_t FindLast(const std::uint8_t* pBytes, std::size_t nCount) const;

private:
    template <bool bBackward>
    std::size_t Scan(const std::uint8_t* pBytes, std::size_t nCount) const;

    SearchPattern m_pattern;
    std::size_t m_nLength;
    bool m_bUsable = false;
    std::size_t m_anAt[2] = {};
    LaneTest m_aTests[2] = {};
};

}  // namespace qcore
