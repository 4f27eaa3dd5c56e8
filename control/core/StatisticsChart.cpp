#include "StatisticsChart.h"

#include <algorithm>
#include <cmath>

namespace qcore {

int ValueLeft(int nValue, int nWidth)
{
    return std::clamp(nValue, 0, 256) * std::max(nWidth, 0) / 256;
}

int ValueAt(int x, int nWidth)
{
    if (nWidth <= 0 || x < 0)
        return 0;
    // The largest value whose bar begins at or before x: v * nWidth / 256 <= x.
    return std::clamp(((x + 1) * 256 + nWidth - 1) / nWidth - 1, 0, 255);
}

int BarHeight(std::uint64_t nCount, std::uint64_t nMost, int nHeight, bool bLog)
{
    if (nCount == 0 || nMost == 0 || nHeight <= 0)
        return 0;
    const double dPart = bLog ? std::log2(1.0 + static_cast<double>(nCount)) / std::log2(1.0 + static_cast<double>(nMost))
                              : static_cast<double>(nCount) / static_cast<double>(nMost);
    return std::clamp(static_cast<int>(std::lround(dPart * nHeight)), 1, nHeight);
}

StripPixels::StripPixels(std::uint64_t nFirst, std::uint64_t nLength, int nWidth) : m_nWidth(std::max(nWidth, 1))
{
    // The pixels cut the range as slices do, one a pixel even where bytes are fewer.
    m_pixels.nFirst = nFirst;
    m_pixels.nLength = nLength;
    m_pixels.nCount = static_cast<std::uint32_t>(m_nWidth);
}

std::uint64_t StripPixels::PositionOf(int x) const
{
    return m_pixels.SliceStart(static_cast<std::uint32_t>(std::clamp(x, 0, m_nWidth)));
}

void StripPixels::PixelsOf(std::uint64_t nFrom, std::uint64_t nTo, int& nLeft, int& nRight) const
{
    const std::uint64_t nEnd = m_pixels.nFirst + m_pixels.nLength;
    nFrom = std::clamp(nFrom, m_pixels.nFirst, nEnd > m_pixels.nFirst ? nEnd - 1 : nEnd);
    nTo = std::clamp(nTo, nFrom + 1, std::max(nEnd, nFrom + 1));
    // The last pixel standing for nTo - 1, and the first standing for nFrom: where bytes are
    // fewer than pixels, the first of those that begin at it.
    nRight = static_cast<int>(m_pixels.SliceOf(nTo - 1)) + 1;
    if (m_pixels.nLength >= m_pixels.nCount || nFrom == m_pixels.nFirst)
        nLeft = m_pixels.nLength >= m_pixels.nCount ? static_cast<int>(m_pixels.SliceOf(nFrom)) : 0;
    else
        nLeft = static_cast<int>(m_pixels.SliceOf(nFrom - 1)) + 1;
}

ChartColour EntropyColour(double dBits)
{
    // Stops at 0, 2, 4, 6 and 8 bits, mixed in between.
    static const ChartColour kStops[] = { { 0, 0, 0 }, { 40, 40, 200 }, { 0, 160, 90 }, { 230, 190, 0 }, { 220, 30, 30 } };
    const double dAt = std::clamp(std::isnan(dBits) ? 0.0 : dBits, 0.0, 8.0) / 2;
    const int nStop = std::min(static_cast<int>(dAt), 3);
    const double t = dAt - nStop;
    auto mix = [t](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(std::lround(a + (b - a) * t)); };
    const ChartColour& a = kStops[nStop];
    const ChartColour& b = kStops[nStop + 1];
    return { mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b) };
}

}  // namespace qcore
