#pragma once
// The arithmetic of the statistics' pictures, in pixels: the histogram's bars (one a byte
// value, side by side across a width, heights on a linear or a logarithmic scale), the pixels
// of the entropy strip along a range, and the colour of an entropy.
#include "Statistics.h"

#include <cstdint>

namespace qcore {

// Where value nValue's bar begins across nWidth pixels: the 256 bars tile the width, their
// widths differing by one pixel at most; ValueLeft(256) is nWidth.
int ValueLeft(int nValue, int nWidth);
// The value whose bar holds pixel x (0 before the first, 255 after the last).
int ValueAt(int x, int nWidth);

// The height of a bar of nCount when the tallest is nMost, in nHeight pixels: 0 for none, at
// least a pixel for any, nHeight for the tallest. The logarithmic scale measures 1 + nCount,
// so that a single byte among billions still shows.
int BarHeight(std::uint64_t nCount, std::uint64_t nMost, int nHeight, bool bLog);

// The strip's nWidth pixels along [nFirst, nFirst + nLength): pixel x stands for the bytes
// from PositionOf(x) to PositionOf(x + 1), cut as slices are, so that a strip counted in
// nWidth slices shows one slice a pixel. Along a range shorter than the width, neighbouring
// pixels stand for the same byte.
class StripPixels {
public:
    StripPixels(std::uint64_t nFirst, std::uint64_t nLength, int nWidth);
    // The first byte pixel x stands for: where a click there goes.
    std::uint64_t PositionOf(int x) const;
    // The pixels standing for any byte of [nFrom, nTo), nFrom < nTo: the first and one past
    // the last, a pixel at least; bytes outside the range count as its nearest end.
    void PixelsOf(std::uint64_t nFrom, std::uint64_t nTo, int& nLeft, int& nRight) const;

private:
    Slices m_pixels;
    int m_nWidth;
};

// An entropy's colour, from black for none through blue, green and amber to red for 8 bits a
// byte.
struct ChartColour {
    std::uint8_t r, g, b;
    bool operator==(const ChartColour& o) const { return r == o.r && g == o.g && b == o.b; }
};
ChartColour EntropyColour(double dBits);

}  // namespace qcore
