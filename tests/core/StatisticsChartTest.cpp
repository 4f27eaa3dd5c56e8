#include "core/StatisticsChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using qcore::ChartColour;
using qcore::StripPixels;

constexpr std::uint64_t k16GiB = std::uint64_t(16) << 30;

TEST(StatisticsChart, TheBarsTileTheWidthAndEveryPixelFindsItsBar)
{
    for (int nWidth : { 1, 100, 255, 256, 257, 300, 777, 4096 }) {
        EXPECT_EQ(qcore::ValueLeft(0, nWidth), 0);
        EXPECT_EQ(qcore::ValueLeft(256, nWidth), nWidth);
        for (int v = 0; v < 256; ++v) {
            const int nBar = qcore::ValueLeft(v + 1, nWidth) - qcore::ValueLeft(v, nWidth);
            EXPECT_TRUE(nBar == nWidth / 256 || nBar == nWidth / 256 + 1) << nWidth << " value " << v;
        }
        for (int x = 0; x < nWidth; ++x) {
            const int v = qcore::ValueAt(x, nWidth);
            ASSERT_LE(qcore::ValueLeft(v, nWidth), x) << nWidth;
            ASSERT_GT(qcore::ValueLeft(v + 1, nWidth), x) << nWidth;
        }
        EXPECT_EQ(qcore::ValueAt(-5, nWidth), 0);
        EXPECT_EQ(qcore::ValueAt(nWidth + 5, nWidth), 255);
    }
    EXPECT_EQ(qcore::ValueAt(10, 0), 0);
}

TEST(StatisticsChart, BarHeightsOnBothScales)
{
    struct Case {
        std::uint64_t nCount, nMost;
        int nHeight;
        bool bLog;
        int nWant;
    };
    const std::uint64_t nBillion = 1000000000;
    const Case cases[] = {
        { 0, 100, 50, false, 0 },
        { 100, 100, 50, false, 50 },
        { 50, 100, 50, false, 25 },
        { 1, nBillion, 100, false, 1 },  // one byte among a billion still shows
        { 0, 100, 50, true, 0 },
        { 100, 100, 50, true, 50 },
        { 1, nBillion, 100, true, 3 },   // 1 of log2(1e9 + 1), about 30
        { 31, 1023, 100, true, 50 },     // log2(32) of log2(1024)
        { 5, 0, 50, false, 0 },          // nothing counted
        { 5, 10, 0, true, 0 },           // no room
    };
    for (const Case& c : cases)
        EXPECT_EQ(qcore::BarHeight(c.nCount, c.nMost, c.nHeight, c.bLog), c.nWant) << c.nCount << " of " << c.nMost << (c.bLog ? " log" : "");
    // The logarithmic scale raises the small counts and keeps their order.
    int nLast = 0;
    for (std::uint64_t n = 1; n <= nBillion; n *= 10) {
        const int nHeight = qcore::BarHeight(n, nBillion, 300, true);
        EXPECT_GT(nHeight, nLast) << n;
        EXPECT_GE(nHeight, qcore::BarHeight(n, nBillion, 300, false)) << n;
        nLast = nHeight;
    }
}

TEST(StatisticsChart, StripPixelsStandForTheRangeAndFindIt)
{
    struct Case {
        std::uint64_t nFirst, nLength;
        int nWidth;
    };
    const Case cases[] = {
        { 0, 1000, 1000 },             // a byte a pixel
        { 0, 100, 300 },               // three pixels a byte
        { 7, 10, 64 },                 // six or seven pixels a byte
        { 100, 1000000000000, 1920 },  // half a gigabyte a pixel
        { 0, k16GiB, 1919 },
        { 5, k16GiB - 5, 1 },
    };
    for (const Case& c : cases) {
        const StripPixels strip(c.nFirst, c.nLength, c.nWidth);
        EXPECT_EQ(strip.PositionOf(0), c.nFirst);
        EXPECT_EQ(strip.PositionOf(c.nWidth), c.nFirst + c.nLength);
        for (int x : { 0, 1, c.nWidth / 3, c.nWidth / 2, c.nWidth - 2, c.nWidth - 1 }) {
            if (x < 0 || x >= c.nWidth)
                continue;
            // The pixels of the byte a pixel stands for hold that pixel; those beside them
            // stand for other bytes.
            const std::uint64_t nAt = strip.PositionOf(x);
            ASSERT_LT(nAt, c.nFirst + c.nLength);
            int nLeft = -1, nRight = -1;
            strip.PixelsOf(nAt, nAt + 1, nLeft, nRight);
            EXPECT_LE(nLeft, x) << c.nLength << " pixel " << x;
            EXPECT_GT(nRight, x) << c.nLength << " pixel " << x;
            EXPECT_LE(strip.PositionOf(nLeft), nAt) << c.nLength << " pixel " << x;
            if (nLeft > 0) {
                EXPECT_LT(strip.PositionOf(nLeft - 1), nAt) << c.nLength << " pixel " << x;
            }
            if (nRight < c.nWidth) {
                EXPECT_GT(strip.PositionOf(nRight), nAt) << c.nLength << " pixel " << x;
            }
        }
        // The whole range is every pixel; bytes outside count as the nearest end's.
        const std::uint64_t nEnd = c.nFirst + c.nLength;
        int nLeft = -1, nRight = -1;
        strip.PixelsOf(c.nFirst, nEnd, nLeft, nRight);
        EXPECT_EQ(nLeft, 0);
        EXPECT_EQ(nRight, c.nWidth);
        int nLastLeft = -1, nLastRight = -1;
        strip.PixelsOf(nEnd - 1, nEnd, nLastLeft, nLastRight);
        strip.PixelsOf(nEnd + 10, nEnd + 20, nLeft, nRight);
        EXPECT_EQ(nLeft, nLastLeft) << c.nLength;
        EXPECT_EQ(nRight, nLastRight) << c.nLength;
        int nFirstLeft = -1, nFirstRight = -1;
        strip.PixelsOf(c.nFirst, c.nFirst + 1, nFirstLeft, nFirstRight);
        strip.PixelsOf(0, c.nFirst + 1, nLeft, nRight);
        EXPECT_EQ(nLeft, nFirstLeft) << c.nLength;
        EXPECT_EQ(nRight, nFirstRight) << c.nLength;
    }

    // A strip of as many slices as pixels shows one a pixel: pixel x stands for slice x.
    const qcore::Slices slices = qcore::CutIntoSlices(3, 12345679, 1920);
    const StripPixels strip(3, 12345679, 1920);
    for (int x : { 0, 1, 999, 1918, 1919 })
        EXPECT_EQ(slices.SliceOf(strip.PositionOf(x)), static_cast<std::uint32_t>(x));
    int nLeft = -1, nRight = -1;
    strip.PixelsOf(slices.SliceStart(10), slices.SliceStart(13), nLeft, nRight);
    EXPECT_EQ(nLeft, 10);
    EXPECT_EQ(nRight, 13);
}

TEST(StatisticsChart, EntropyColoursRunFromBlackToRed)
{
    const ChartColour black = { 0, 0, 0 }, red = qcore::EntropyColour(8);
    EXPECT_EQ(qcore::EntropyColour(0), black);
    EXPECT_GT(red.r, 2 * red.g);
    EXPECT_GT(red.r, 2 * red.b);
    const ChartColour green = qcore::EntropyColour(4);
    EXPECT_GT(green.g, green.r);
    EXPECT_GT(green.g, green.b);
    const ChartColour blue = qcore::EntropyColour(2);
    EXPECT_GT(blue.b, blue.r);
    EXPECT_GT(blue.b, blue.g);
    // Between two stops, a mix of them; outside 0 to 8, the nearest end.
    const ChartColour mid = qcore::EntropyColour(3);
    EXPECT_EQ(mid.g, (blue.g + green.g + 1) / 2);
    EXPECT_EQ(qcore::EntropyColour(-1), black);
    EXPECT_EQ(qcore::EntropyColour(std::numeric_limits<double>::quiet_NaN()), black);
    EXPECT_EQ(qcore::EntropyColour(9), red);
    // Near 8 bits is near red, and apart from a text's 4 or 5.
    const ChartColour nearly = qcore::EntropyColour(7.99);
    EXPECT_LE(std::abs(nearly.r - red.r) + std::abs(nearly.g - red.g) + std::abs(nearly.b - red.b), 6);
    EXPECT_FALSE(qcore::EntropyColour(4.5) == nearly);
}

}  // namespace
