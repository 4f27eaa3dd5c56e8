// The statistics' pictures over any width, any counts and any 64-bit range: the 256 bars tile
// the width from its start to its end, no two differing by more than a pixel, and the value
// at any pixel is the one whose bar holds it; a bar is empty for no bytes, at least a pixel for
// any, the full height for the tallest, never lower for a larger count, and never lower on the
// logarithmic scale than on the linear one; the strip's pixels stand for the range from its
// first byte to its end in order, and the pixels of any bytes are exactly those standing for
// one of them; an entropy's colour is black for none, red for 8 bits, and changes by little
// where the entropy does.
//
// Input: the width (word, as a window's), then probes of 49 bytes: a pixel (word), two counts
// and the tallest (qwords), the strip's first byte and length (qwords), the bytes asked for
// (two qwords: from the strip's first byte where the top bit is clear, else anywhere), an
// entropy (8 bytes of a double).
#include "FuzzInput.h"

#include "core/StatisticsChart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

void Require(bool bHeld, const char* pszProperty, const std::string& strState)
{
    if (!bHeld)
        qfuzz::Fail(std::string(pszProperty) + "\n  " + strState);
}

void CheckBars(int nWidth)
{
    const std::string strState = "width " + std::to_string(nWidth);
    Require(qcore::ValueLeft(0, nWidth) == 0 && qcore::ValueLeft(256, nWidth) == std::max(nWidth, 0),
            "the bars do not span the width", strState);
    const int nNarrow = std::max(nWidth, 0) / 256;
    for (int v = 0; v < 256; ++v) {
        const int nBar = qcore::ValueLeft(v + 1, nWidth) - qcore::ValueLeft(v, nWidth);
        Require(nBar == nNarrow || nBar == nNarrow + 1, "the bars differ by more than a pixel", strState + ", value " + std::to_string(v));
    }
}

void CheckValueAt(int x, int nWidth)
{
    const int v = qcore::ValueAt(x, nWidth);
    const std::string strState = "width " + std::to_string(nWidth) + ", pixel " + std::to_string(x) + ", value " + std::to_string(v);
    Require(v >= 0 && v <= 255, "a pixel's value is no byte", strState);
    if (nWidth <= 0 || x < 0)
        Require(v == 0, "a pixel before the bars is not the first value's", strState);
    else if (x >= nWidth)
        Require(v == 255, "a pixel after the bars is not the last value's", strState);
    else
        Require(qcore::ValueLeft(v, nWidth) <= x && x < qcore::ValueLeft(v + 1, nWidth), "a pixel's value's bar does not hold it", strState);
}

void CheckHeights(std::uint64_t nLow, std::uint64_t nHigh, std::uint64_t nMost, int nHeight)
{
    const std::string strState = "counts " + std::to_string(nLow) + " and " + std::to_string(nHigh) + " of " + std::to_string(nMost) +
                                 ", height " + std::to_string(nHeight);
    for (bool bLog : { false, true }) {
        const int nLowBar = qcore::BarHeight(nLow, nMost, nHeight, bLog), nHighBar = qcore::BarHeight(nHigh, nMost, nHeight, bLog);
        if (nHeight <= 0) {
            Require(nLowBar == 0 && nHighBar == 0, "a bar shows in no height", strState);
            continue;
        }
        Require(nLowBar <= nHighBar, "a larger count has a lower bar", strState);
        Require((nLowBar == 0) == (nLow == 0), "a bar is empty for some bytes, or shows for none", strState);
        Require(nHighBar <= nHeight && (nMost == 0 || qcore::BarHeight(nMost, nMost, nHeight, bLog) == nHeight),
                "the tallest bar is not the full height", strState);
    }
    Require(qcore::BarHeight(nLow, nMost, nHeight, true) >= qcore::BarHeight(nLow, nMost, nHeight, false),
            "the logarithmic scale shows a bar lower than the linear one", strState);
}

void CheckStrip(std::uint64_t nFirst, std::uint64_t nLength, int nWidth, std::uint64_t nFrom, std::uint64_t nTo)
{
    const qcore::StripPixels strip(nFirst, nLength, nWidth);
    const int w = std::max(nWidth, 1);
    const std::uint64_t nEnd = nFirst + nLength;
    int nLeft = -1, nRight = -1;
    strip.PixelsOf(nFrom, nTo, nLeft, nRight);
    const std::string strState = "range " + std::to_string(nFirst) + " + " + std::to_string(nLength) + ", width " + std::to_string(nWidth) +
                                 ", bytes " + std::to_string(nFrom) + " to " + std::to_string(nTo) + ", pixels " +
                                 std::to_string(nLeft) + " to " + std::to_string(nRight);
    Require(strip.PositionOf(0) == nFirst && strip.PositionOf(w) == nEnd, "the strip does not span the range", strState);
    Require(0 <= nLeft && nLeft < nRight && nRight <= w, "the pixels of some bytes are none, or off the strip", strState);
    if (nLength == 0)
        return;
    // Each pixel stands for the bytes to the next pixel's first, or for its first byte alone
    // where bytes are fewer than pixels and the next pixel begins at the same byte.
    const auto standsFor = [&](int x, std::uint64_t nLow, std::uint64_t nHigh) {
        const std::uint64_t nStart = strip.PositionOf(x), nStop = std::max(strip.PositionOf(x + 1), nStart + 1);
        return nStart < nEnd && nStart < nHigh && nLow < nStop;
    };
    for (int x : { 0, nLeft / 2, nLeft, nRight - 1, nRight, w - 1 })
        Require(x < 0 || x >= w || strip.PositionOf(x) <= strip.PositionOf(x + 1), "the pixels' bytes are out of order", strState);
    // Bytes outside the range count as its nearest end.
    const std::uint64_t nLow = std::clamp(nFrom, nFirst, nEnd - 1), nHigh = std::clamp(nTo, nLow + 1, nEnd);
    Require(standsFor(nLeft, nLow, nHigh) && standsFor(nRight - 1, nLow, nHigh), "the pixels of some bytes stand for none of them", strState);
    Require((nLeft == 0 || !standsFor(nLeft - 1, nLow, nHigh)) && (nRight == w || !standsFor(nRight, nLow, nHigh)),
            "a pixel beside the pixels of some bytes stands for one of them", strState);
}

void CheckColour(double dBits)
{
    const qcore::ChartColour c = qcore::EntropyColour(dBits), black = { 0, 0, 0 }, red = { 220, 30, 30 };
    const std::string strState = "entropy " + std::to_string(dBits);
    Require(!(std::isnan(dBits) || dBits <= 0) || c == black, "no entropy is not black", strState);
    Require(!(dBits >= 8) || c == red, "8 bits a byte is not red", strState);
    if (!std::isfinite(dBits))
        return;
    const qcore::ChartColour d = qcore::EntropyColour(dBits + 1.0 / 256);
    const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    Require(near(c.r, d.r) && near(c.g, d.g) && near(c.b, d.b), "the colour jumps where the entropy barely changes", strState);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    qfuzz::CFuzzInput in(pData, nSize);
    // Windows and points up to 32,767 pixels, and a little before 0.
    const int nWidth = in.Word() % 32776 - 8;
    CheckBars(nWidth);
    while (!in.AtEnd()) {
        CheckValueAt(in.Word() % 32776 - 8, nWidth);
        std::uint64_t nLow = in.Qword(), nHigh = in.Qword();
        const std::uint64_t nMost = std::max({ in.Qword(), nLow, nHigh });
        if (nLow > nHigh)
            std::swap(nLow, nHigh);
        CheckHeights(nLow, nHigh, nMost, nWidth);  // the width serves as a height too

        const std::uint64_t nFirst = in.Qword();
        const std::uint64_t nLength = std::min(in.Qword(), ~std::uint64_t(0) - nFirst);
        // Bytes in the range or at its end where the top bit is clear, else any.
        const auto pick = [&](std::uint64_t n) { return n >> 63 ? n : nFirst + n % (nLength + (nLength < ~std::uint64_t(0))); };
        std::uint64_t nFrom = pick(in.Qword()), nTo = pick(in.Qword());
        if (nFrom > nTo)
            std::swap(nFrom, nTo);
        if (nFrom < nTo)
            CheckStrip(nFirst, nLength, nWidth, nFrom, nTo);

        const std::uint64_t nBits = in.Qword();
        double dBits;
        std::memcpy(&dBits, &nBits, sizeof(dBits));
        CheckColour(dBits);
    }
    return 0;
}
