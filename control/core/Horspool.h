#pragma once
// Horspool's search on byte sets: the scan for any pattern, however wide its sets.
#include "SearchPattern.h"

#include <cstddef>
#include <cstdint>

namespace qcore {

// Horspool's search on byte sets over bytes in memory. The window moves by the distance from
// its end (going backward, its start) to the nearest other position whose set holds the byte
// found there, so a wildcard shortens every shift and a set shortens its bytes' shifts.
class HorspoolFinder {
public:
    static constexpr std::size_t npos = ~std::size_t(0);

    explicit HorspoolFinder(const SearchPattern& pattern);

    // The start of the first (last) match lying wholly within the nCount bytes, or npos.
    std::size_t FindFirst(const std::uint8_t* pBytes, std::size_t nCount) const;
    std::size_t FindLast(const std::uint8_t* pBytes, std::size_t nCount) const;

private:
    template <bool bBackward>
    std::size_t Scan(const std::uint8_t* pBytes, std::size_t nCount) const;

    SearchPattern m_pattern;
    std::size_t m_nLength;
    // Forward: the move for the window's last byte, 0 where that byte may end a match (the
    // window is tried), and the move after a try. Backward: the same for the window's first byte.
    std::size_t m_anSkip[256];
    std::size_t m_anShift[256];
    std::size_t m_anSkipBack[256];
    std::size_t m_anShiftBack[256];
};

}  // namespace qcore
