#include "Horspool.h"

#include <algorithm>
#include <iterator>

namespace qcore {

namespace {
// For each byte, the least k from 1 to nLength-1 whose set setAt(k) holds it, else nLength: the
// nearest holder decides, so once every byte has one the farther sets change nothing.
template <typename SetAt>
void NearestShifts(std::size_t nLength, SetAt setAt, std::size_t (&anShift)[256])
{
    std::fill(std::begin(anShift), std::end(anShift), nLength);
    bool abSet[256] = {};
    int nLeft = 256;
    for (std::size_t k = 1; k < nLength && nLeft > 0; ++k) {
        const ByteSet& set = setAt(k);
        for (int b = 0; b < 256; ++b) {
            if (!abSet[b] && set.Has(static_cast<std::uint8_t>(b))) {
                abSet[b] = true;
                anShift[b] = k;
                --nLeft;
            }
        }
    }
}
}  // namespace

HorspoolFinder::HorspoolFinder(const SearchPattern& pattern) : m_pattern(pattern), m_nLength(pattern.GetLength())
{
    const std::size_t nLast = m_nLength - 1;
    NearestShifts(m_nLength, [&](std::size_t k) -> const ByteSet& { return pattern.GetSet(nLast - k); }, m_anShift);
    NearestShifts(m_nLength, [&](std::size_t k) -> const ByteSet& { return pattern.GetSet(k); }, m_anShiftBack);
    for (int b = 0; b < 256; ++b) {
        const auto n = static_cast<std::uint8_t>(b);
        m_anSkip[b] = m_nLength != 0 && pattern.GetSet(nLast).Has(n) ? 0 : m_anShift[b];
        m_anSkipBack[b] = m_nLength != 0 && pattern.GetSet(0).Has(n) ? 0 : m_anShiftBack[b];
    }
}

std::size_t HorspoolFinder::FindFirst(const std::uint8_t* pBytes, std::size_t nCount) const
{
    return Scan<false>(pBytes, nCount);
}

std::size_t HorspoolFinder::FindLast(const std::uint8_t* pBytes, std::size_t nCount) const
{
    return Scan<true>(pBytes, nCount);
}

// Step j is the window starting at j forward, or at the last start less j backward, so both
// directions find the match of the least step. Each step waits on two loads (the byte under
// the window, then its move), so two lanes over the two halves of the steps go together and
// wait at the same time; the second lane's match counts only when the first lane has none.
template <bool bBackward>
std::size_t HorspoolFinder::Scan(const std::uint8_t* pBytes, std::size_t nCount) const
{
    if (m_nLength == 0 || nCount < m_nLength)
        return npos;
    const std::size_t nSteps = nCount - m_nLength + 1;
    const std::uint8_t* const pKey = bBackward ? pBytes + (nSteps - 1) : pBytes + (m_nLength - 1);
    const std::size_t* const anSkip = bBackward ? m_anSkipBack : m_anSkip;
    const std::size_t* const anShift = bBackward ? m_anShiftBack : m_anShift;
    auto keyAt = [pKey](std::size_t j) { return bBackward ? *(pKey - j) : pKey[j]; };
    auto startAt = [nSteps](std::size_t j) { return bBackward ? nSteps - 1 - j : j; };
    // The move from step j after the skip table sent the window there: 0 for a match.
    auto tryAt = [&](std::size_t j) { return m_pattern.MatchesAt(pBytes + startAt(j)) ? 0 : anShift[keyAt(j)]; };
    auto runLane = [&](std::size_t j, std::size_t nEnd) {
        while (j < nEnd) {
            std::size_t nMove = anSkip[keyAt(j)];
            if (nMove == 0 && (nMove = tryAt(j)) == 0)
                return startAt(j);
            j += nMove;
        }
        return npos;
    };

    std::size_t jA = 0, nEndA = nSteps / 2;
    std::size_t jB = nEndA, nEndB = nSteps;
    std::size_t nFoundB = npos;
    while (jA < nEndA && jB < nEndB) {
        std::size_t nMoveA = anSkip[keyAt(jA)];
        std::size_t nMoveB = anSkip[keyAt(jB)];
        if ((nMoveA == 0) | (nMoveB == 0)) {
            if (nMoveA == 0 && (nMoveA = tryAt(jA)) == 0)
                return startAt(jA);
            if (nMoveB == 0 && (nMoveB = tryAt(jB)) == 0) {
                nFoundB = startAt(jB);
                nEndB = jB;
            }
        }
        jA += nMoveA;
        jB += nMoveB;
    }
    const std::size_t nFoundA = runLane(jA, nEndA);
    if (nFoundA != npos)
        return nFoundA;
    return nFoundB != npos ? nFoundB : runLane(jB, nEndB);
}

}  // namespace qcore
