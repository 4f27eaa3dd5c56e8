#include "core/PageLayout.h"

#include "core/Digits.h"
#include "core/Layout.h"

#include <gtest/gtest.h>

namespace {

using qcore::PageLayout;

constexpr int CW = 10;
constexpr int RH = 20;
constexpr std::uint32_t kAddrHexAscii = QCS_FIELD_ADDRESS | QCS_FIELD_HEX | QCS_FIELD_ASCII;

qcore::GridFormat Format(std::uint32_t dwStyle)
{
    qcore::GridFormat fmt;
    fmt.dwStyle = dwStyle;
    qcore::FieldDigits((dwStyle & QCS_WORD_DATA) != 0, 4, fmt.digits);
    return fmt;
}

// An area that holds nRows value rows below the header (and the names when shown), and
// all but a pixel of one more.
qcore::Rect AreaForRows(std::uint32_t dwStyle, int nRows, int nWidth = 800)
{
    const int nTop = RH + RH / 2 + ((dwStyle & QCS_FIELD_NAMES) ? RH : 0);
    return { 0, 0, nWidth, nTop + nRows * RH + RH - 1 };
}

TEST(PageLayout, ColumnsFollowTheGridsRuleWithoutAScrollBar)
{
    const qcore::GridFormat fmt = Format(kAddrHexAscii);
    const PageLayout p = qcore::LayoutPages({ 0, 0, 800, 1000 }, fmt, CW, RH, 0, 255);
    qcore::GridGeometry grid;
    grid.nCharWidth = CW;
    grid.nRowHeight = RH;
    qcore::LayoutFields(grid, { 0, 0, 800, 1000 }, fmt, 0);
    EXPECT_EQ(p.g.nValuesPerRow, grid.nValuesPerRow);
    for (int f = 0; f < QCF_COUNT; ++f)
        EXPECT_EQ(p.g.rcField[f], grid.rcField[f]) << "field " << f;
    // Only the rows of the page: the header and the names above them.
    EXPECT_EQ(p.nNamesTop, 30);
    EXPECT_EQ(p.nRowsTop, 30);
    EXPECT_EQ(qcore::LayoutPages({ 0, 0, 800, 1000 }, Format(kAddrHexAscii | QCS_FIELD_NAMES), CW, RH, 0, 255).nRowsTop, 50);
}

TEST(PageLayout, PagesOfABlock)
{
    const std::uint32_t dwStyle = kAddrHexAscii | QCS_FIELD_NAMES;
    const int vpr = qcore::LayoutPages(AreaForRows(dwStyle, 10), Format(dwStyle), CW, RH, 0, 0).g.nValuesPerRow;
    ASSERT_GT(vpr, 1);
    const int nPage = 10 * vpr;
    struct Case {
        const char* name;
        int nFirst, nLast;
        int nPages;
        int nLastPageFirst, nLastPageEnd;
    };
    const Case cases[] = {
        { "256 values", 0, 255, (256 + nPage - 1) / nPage, (255 / nPage) * nPage, 256 },
        { "exactly one page", 0, nPage - 1, 1, 0, nPage },
        { "one page and one row", 0, nPage + vpr - 1, 2, nPage, nPage + vpr },
        { "one page and one value", 0, nPage, 2, nPage, nPage + 1 },
        { "a single value", 7, 7, 1, 7, 8 },
        { "a range inside the block", 5, 5 + nPage, 2, 5 + nPage, 6 + nPage },
        { "nothing", 0, -1, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        const PageLayout p = qcore::LayoutPages(AreaForRows(dwStyle, 10), Format(dwStyle), CW, RH, c.nFirst, c.nLast);
        EXPECT_EQ(p.nRowsPerPage, 10) << c.name;
        EXPECT_EQ(p.PageCount(), c.nPages) << c.name;
        if (c.nPages == 0)
            continue;
        EXPECT_EQ(p.PageFirst(1), c.nFirst) << c.name;
        EXPECT_EQ(p.PageFirst(c.nPages), c.nLastPageFirst) << c.name;
        EXPECT_EQ(p.PageEnd(c.nPages), c.nLastPageEnd) << c.name;
        for (int n = 1; n < c.nPages; ++n)
            EXPECT_EQ(p.PageEnd(n), p.PageFirst(n + 1)) << c.name << " page " << n;
    }
}

TEST(PageLayout, AHugeBlockIsCountedNotListed)
{
    // 512 MiB and 16 TiB of bytes, the latter with more pages than an int counts, and the
    // largest count, and a range that starts inside the source: the count and the last page
    // come from arithmetic alone, and page numbers beyond the pages, however far, name none.
    for (const std::int64_t nValues : { std::int64_t(512) << 20, std::int64_t(16) << 40, INT64_MAX }) {
        for (const std::int64_t nFirst : { std::int64_t(0), std::int64_t(12345) }) {
            const PageLayout p = qcore::LayoutPages({ 0, 0, 4800, 6600 }, Format(kAddrHexAscii), 48, 93, nFirst, nValues - 1);
            const std::int64_t nPerPage = static_cast<std::int64_t>(p.nRowsPerPage) * p.g.nValuesPerRow;
            const std::int64_t nCount = nValues - nFirst;
            const std::int64_t nPages = p.PageCount();
            EXPECT_EQ(nPages, nCount / nPerPage + (nCount % nPerPage != 0));
            EXPECT_EQ(p.PageEnd(nPages), nValues);
            EXPECT_LT(p.PageFirst(nPages), nValues);
            EXPECT_EQ((p.PageFirst(nPages) - nFirst) % p.g.nValuesPerRow, 0);
            EXPECT_EQ(p.PageEnd(nPages - 1), p.PageFirst(nPages));
            EXPECT_EQ(p.PageFirst(nPages + 5), nValues);  // pages past the last are empty
            EXPECT_EQ(p.PageFirst(0), nFirst);
            EXPECT_EQ(p.PageFirst(INT64_MIN), nFirst);
            EXPECT_EQ(p.PageEnd(INT64_MAX), nValues);
        }
    }
}

TEST(PageLayout, AreasTooSmallStillPrintSomething)
{
    // A font taller than the page: a row a page. A page narrower than one value: a value a row.
    const PageLayout tall = qcore::LayoutPages({ 0, 0, 800, 30 }, Format(kAddrHexAscii), CW, RH, 0, 9);
    EXPECT_EQ(tall.nRowsPerPage, 1);
    const PageLayout narrow = qcore::LayoutPages({ 0, 0, 20, 1000 }, Format(kAddrHexAscii), CW, RH, 0, 9);
    EXPECT_EQ(narrow.g.nValuesPerRow, 1);
    EXPECT_EQ(narrow.PageCount(), 1);
    EXPECT_EQ(narrow.PageEnd(1), 10);
}

}  // namespace
