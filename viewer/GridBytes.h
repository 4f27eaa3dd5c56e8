#pragma once
// The grid's selection and caret in bytes of the document (the grid counts values: bytes, or
// words of two), and the character set it shows them in, for the features that work on bytes.
#include "QuadrilleCtrl.h"

#include "core/CharSet.h"

#include <cstdint>

struct ByteRange {
    std::uint64_t nFirst;
    std::uint64_t nCount;
};

// The bytes of one value.
inline int ValueSize(const CQuadrilleCtrl& grid)
{
    return (grid.GetGridStyle() & QCS_WORD_DATA) ? 2 : 1;
}

// The bytes of the selected values (the caret's alone when nothing more is selected).
inline ByteRange SelectedBytes(const CQuadrilleCtrl& grid)
{
    LONGLONG nFirst = 0, nLast = 0;
    grid.GetSelection64(nFirst, nLast);
    const auto nSize = static_cast<std::uint64_t>(ValueSize(grid));
    return { static_cast<std::uint64_t>(nFirst) * nSize, static_cast<std::uint64_t>(nLast - nFirst + 1) * nSize };
}

// Selects the values that hold the nCount bytes from nFirst (at least one) and shows them.
inline void SelectBytes(CQuadrilleCtrl& grid, std::uint64_t nFirst, std::uint64_t nCount)
{
    const auto nSize = static_cast<std::uint64_t>(ValueSize(grid));
    const std::uint64_t nLast = nFirst + (nCount > 0 ? nCount - 1 : 0);
    grid.SelectRange64(static_cast<LONGLONG>(nFirst / nSize), static_cast<LONGLONG>(nLast / nSize), TRUE);
}

// The character set the grid shows its bytes in: what Find encodes text with and what Copy As
// plain text decodes.
inline const qcore::CharSet& ShownCharSet(const CQuadrilleCtrl& grid)
{
    return grid.GetCharSetTable();
}
