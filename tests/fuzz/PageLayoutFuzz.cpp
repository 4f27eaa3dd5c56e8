// Printed pages over any area, fields, font, values a row and range of a source's 64-bit
// values: the pages hold every value of the range exactly once, in order, each page but the
// last full, each starting a row, and a page number before the first or after the last names no
// values; the rows fit the page's height (but for the one row a page of a font too tall), as
// many as fit; the columns follow each other across the row, and fit its width wherever the
// grid's rule found room for one value; a fixed count of values a row is taken up to the most
// a row's pixels hold.
//
// Input: the fields and flags (bits 0-5 the fields, 6 the names, 7 words), the address digit
// count, the area's left and top (words), width and height (dwords), the character width and
// the row height (words), the values a row (dword; 0: as many as fit), the range's first and
// last value (qwords), then pages to look at (qwords).
#include "FuzzInput.h"

#include "core/Digits.h"
#include "core/Layout.h"
#include "core/PageLayout.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// Pages of a range with no more than this many are looked at one by one; of larger ranges,
// the first two, the last two and those the input names.
constexpr int kPagesWalked = 4096;

struct Pages {
    qcore::PageLayout p;
    qcore::Rect rcArea;
    std::int64_t nLast = 0;

    // A property of these pages: a broken one is reported with the layout.
    void Require(bool bHeld, const char* pszProperty, std::int64_t nPage = 0) const
    {
        if (!bHeld)
            qfuzz::Fail(std::string(pszProperty) + "\n  page " + std::to_string(nPage) + " of " +
                        std::to_string(p.PageCount()) + ", values " + std::to_string(p.nFirst) + " to " +
                        std::to_string(nLast) + ", " + std::to_string(p.g.nValuesPerRow) + " a row, " +
                        std::to_string(p.nRowsPerPage) + " rows from " + std::to_string(p.nRowsTop) + ", area " +
                        std::to_string(rcArea.right - rcArea.left) + "x" + std::to_string(rcArea.bottom - rcArea.top) +
                        ", cw " + std::to_string(p.g.nCharWidth) + ", rh " + std::to_string(p.g.nRowHeight));
    }
    void CheckPage(std::int64_t nPage) const
    {
        const std::int64_t nFirst = p.PageFirst(nPage), nEnd = p.PageEnd(nPage);
        const std::int64_t nPerPage = static_cast<std::int64_t>(p.nRowsPerPage) * p.g.nValuesPerRow;
        Require(nFirst < nEnd, "a page holds no value", nPage);
        Require(nEnd - nFirst <= nPerPage, "a page holds more rows than fit", nPage);
        Require((nFirst - p.nFirst) % p.g.nValuesPerRow == 0, "a page starts inside a row", nPage);
        if (nPage < p.PageCount()) {
            Require(nEnd - nFirst == nPerPage, "a page before the last is not full", nPage);
            Require(nEnd == p.PageFirst(nPage + 1), "a page does not end where the next begins", nPage);
        } else {
            Require(nEnd == nLast + 1, "the last page does not end after the last value", nPage);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    qfuzz::CFuzzInput in(pData, nSize);
    const std::uint8_t nFlags = in.Byte();
    const int nAddressDigits = in.Byte() % 17;
    const int nLeft = static_cast<std::int16_t>(in.Word()), nTop = static_cast<std::int16_t>(in.Word());
    // Areas and fonts up to plotters' sizes, a million pixels and 16,383 pixels a character.
    const int nWidth = static_cast<int>(in.Dword() % (1u << 20)), nHeight = static_cast<int>(in.Dword() % (1u << 20));
    const int cw = in.Word() % 16384, rh = in.Word() % 16384;
    const int nFixedPerRow = static_cast<int>(in.Dword() & INT32_MAX);
    const auto nFirst = static_cast<std::int64_t>(in.Qword());

    Pages pages;
    // Ranges lie within a source, whose values a signed 64-bit count holds: the last is below
    // INT64_MAX.
    pages.nLast = std::min(static_cast<std::int64_t>(in.Qword()), INT64_MAX - 1);
    qcore::GridFormat fmt;
    fmt.dwStyle = (nFlags & QCS_FIELD_MASK) | ((nFlags & 0x40) ? QCS_FIELD_NAMES : 0) | ((nFlags & 0x80) ? QCS_WORD_DATA : 0);
    fmt.nValuesPerRow = nFixedPerRow;
    qcore::FieldDigits((fmt.dwStyle & QCS_WORD_DATA) != 0, nAddressDigits, fmt.digits);
    pages.rcArea = { nLeft, nTop, nLeft + nWidth, nTop + nHeight };
    pages.p = qcore::LayoutPages(pages.rcArea, fmt, cw, rh, nFirst, pages.nLast);
    const qcore::PageLayout& p = pages.p;

    // The range.
    const std::int64_t nStart = std::max<std::int64_t>(nFirst, 0);
    const std::int64_t nCount = pages.nLast >= nStart ? pages.nLast - nStart + 1 : 0;
    pages.Require(p.nFirst == nStart && p.nCount == nCount, "the layout holds another range");
    pages.Require((p.PageCount() == 0) == (nCount == 0), "an empty range prints a page, or a range none");
    pages.Require(p.g.nValuesPerRow >= 1 && p.nRowsPerPage >= 1, "a page has no room for a value");

    // The rows down the page.
    const long long nRowsBottom = p.nRowsTop + static_cast<long long>(p.nRowsPerPage) * rh;
    pages.Require(p.nRowsPerPage == 1 || nRowsBottom <= nHeight, "the rows run past the page's foot");
    pages.Require(rh <= 0 || nRowsBottom + rh > nHeight, "a page leaves room for another row");

    // The columns across it, where the grid's rule found room. That rule lets the character
    // column end one pixel beyond its room (on the screen, under the scroll bar); the pixel is
    // the blank after its last cell.
    qcore::GridGeometry grid;
    grid.nCharWidth = cw;
    grid.nRowHeight = rh;
    qcore::LayoutFields(grid, pages.rcArea, fmt, 0);
    for (int f = 0; f < QCF_COUNT && grid.nValuesPerRow > 0 && nFixedPerRow == 0; ++f) {
        if (fmt.dwStyle & FieldBit(f))
            pages.Require(p.g.rcField[f].right <= pages.rcArea.right + (f == QCF_ASCII), "a column runs past the page's edge");
    }
    int nColumnsRight = pages.rcArea.left;
    for (int f = 0; f < QCF_COUNT && cw > 0; ++f) {
        if (!(fmt.dwStyle & FieldBit(f)) || (f != QCF_ADDRESS && grid.nValuesPerRow == 0))
            continue;
        pages.Require(p.g.rcField[f].left == nColumnsRight && p.g.rcField[f].right > p.g.rcField[f].left,
                      "a column does not follow the one before it");
        nColumnsRight = p.g.rcField[f].right;
    }
    if (nFixedPerRow > 0 && grid.nValuesPerRow > 0)
        pages.Require(p.g.nValuesPerRow <= nFixedPerRow && (p.g.nValuesPerRow == nFixedPerRow || nColumnsRight - pages.rcArea.left >= (1 << 29) ||
                                                           p.g.nValuesPerRow == qcore::kMostValuesPerRow),
                      "a fixed count of values a row is not taken up to the most a row holds");

    // Page numbers outside the pages: before the first, the range's start; after the last, its end.
    const std::int64_t nPages = p.PageCount();
    // (A range of INT64_MAX values, one a page, has no page number after its last.)
    const std::int64_t nAfter = nPages < INT64_MAX ? nPages + 1 : 0;
    for (std::int64_t nPage : { INT64_MIN, std::int64_t(0), nAfter, nPages < INT64_MAX ? INT64_MAX : 0 }) {
        const std::int64_t nAt = nPage < 1 ? nStart : nStart + nCount;
        pages.Require(p.PageFirst(nPage) == nAt && p.PageEnd(nPage) == nAt, "a page outside the pages holds values", nPage);
    }
    if (nCount == 0)
        return 0;
    pages.Require(p.PageFirst(1) == nStart, "the first page does not start at the first value", 1);
    if (nPages <= kPagesWalked) {
        for (std::int64_t nPage = 1; nPage <= nPages; ++nPage)
            pages.CheckPage(nPage);
        return 0;
    }
    for (std::int64_t nPage : { std::int64_t(1), std::int64_t(2), nPages - 1, nPages })
        pages.CheckPage(nPage);
    while (!in.AtEnd())
        pages.CheckPage(1 + static_cast<std::int64_t>(in.Qword() % static_cast<std::uint64_t>(nPages)));
    return 0;
}
