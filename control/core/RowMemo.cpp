/*
 * Digests sit in a vector indexed by row that grows on demand; a row past its end or without a
 * value is unknown, so Holds denies it for any digest.
 */
#include "RowMemo.h"

#include <algorithm>

namespace qcore {

bool RowMemo::Holds(int nRow, std::uint64_t nDigest) const
{
    return nRow >= 0 && static_cast<size_t>(nRow) < m_rows.size() && m_rows[static_cast<size_t>(nRow)] == nDigest;
}

void RowMemo::Keep(int nRow, std::uint64_t nDigest)
{
    if (nRow < 0)
        return;
    if (static_cast<size_t>(nRow) >= m_rows.size())
        m_rows.resize(static_cast<size_t>(nRow) + 1);
    m_rows[static_cast<size_t>(nRow)] = nDigest;
}

void RowMemo::Move(int nRows, int nMoved)
{
    nRows = std::max(nRows, 0);
    if (m_rows.size() < static_cast<size_t>(nRows))
        m_rows.resize(static_cast<size_t>(nRows));
    const auto first = m_rows.begin(), end = m_rows.begin() + nRows;
    // Compared, not negated: the least int has no negation.
    if (nMoved >= nRows || nMoved <= -nRows) {
        std::fill(first, end, std::nullopt);
    } else if (nMoved > 0) {
        // Of 10 rows moved by 3, rows 3 to 9 land on 0 to 6, and 7 to 9 become unknown.
        std::move(first + nMoved, end, first);
        std::fill(end - nMoved, end, std::nullopt);
    } else if (nMoved < 0) {
        // Copies from the back, since the target overlaps the rows still to be moved.
        std::move_backward(first, end + nMoved, end);
        std::fill(first, first - nMoved, std::nullopt);
    }
}

}  // namespace qcore
