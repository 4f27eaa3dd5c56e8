// Printed pages over any area, fields, font and range: the pages hold every value of the range
// exactly once, in order, each page but the last full, each starting a row; the rows fit the
// page's height (but for the one row a page of a font too tall), as many as fit; the columns
// fit its width wherever the grid's rule found room for one value.
//
// Input: the fields and flags (bits 0-5 the fields, 6 the names, 7 words), the address digit
// count, the area's left and top (words), width and height (dwords), the character width and
// the row height (words), the range's first and last value (dwords), then pages to look at
// (dwords).
#include "FuzzInput.h"

#include "core/Digits.h"
#include "core/Layout.h"
#include "core/PageLayout.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

// Pages of a range with no more than this many are looked at one by one; of larger ranges,
// the first two, the last two and those the input names.
constexpr int kPagesWalked = 4096;

struct Pages {
    qcore::PageLayout p;
    qcore::Rect rcArea;
    int nLast = 0;

    // A property of these pages: a broken one is reported with the layout.
    void Require(bool bHeld, const char* pszProperty, int nPage = 0) const
    {
        if (!bHeld)
            qfuzz::Fail(std::string(pszProperty) + "\n  page " + std::to_string(nPage) + " of " +
                        std::to_string(p.PageCount()) + ", values " + std::to_string(p.nFirst) + " to " +
                        std::to_string(nLast) + ", " + std::to_string(p.g.nValuesPerRow) + " a row, " +
                        std::to_string(p.nRowsPerPage) + " rows from " + std::to_string(p.nRowsTop) + ", area " +
                        std::to_string(rcArea.right - rcArea.left) + "x" + std::to_string(rcArea.bottom - rcArea.top) +
                        ", cw " + std::to_string(p.g.nCharWidth) + ", rh " + std::to_string(p.g.nRowHeight));
    }
    void CheckPage(int nPage) const
    {
        const int nFirst = p.PageFirst(nPage), nEnd = p.PageEnd(nPage);
        const long long nPerPage = static_cast<long long>(p.nRowsPerPage) * p.g.nValuesPerRow;
        Require(nFirst < nEnd, "a page holds no value", nPage);
        Require(nEnd - nFirst <= nPerPage, "a page holds more rows than fit", nPage);
        Require((static_cast<long long>(nFirst) - p.nFirst) % p.g.nValuesPerRow == 0, "a page starts inside a row", nPage);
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
    const int nAddressDigits = in.Byte() % 16;
    const int nLeft = static_cast<std::int16_t>(in.Word()), nTop = static_cast<std::int16_t>(in.Word());
    // Areas and fonts up to plotters' sizes, a million pixels and 16,383 pixels a character.
    const int nWidth = static_cast<int>(in.Dword() % (1u << 20)), nHeight = static_cast<int>(in.Dword() % (1u << 20));
    const int cw = in.Word() % 16384, rh = in.Word() % 16384;
    const int nFirst = static_cast<int>(in.Dword());

    Pages pages;
    // Ranges lie within a block, whose values an int counts: the last is below INT_MAX.
    pages.nLast = std::min(static_cast<int>(in.Dword()), INT_MAX - 1);
    qcore::GridFormat fmt;
    fmt.dwStyle = (nFlags & QCS_FIELD_MASK) | ((nFlags & 0x40) ? QCS_FIELD_NAMES : 0) | ((nFlags & 0x80) ? QCS_WORD_DATA : 0);
    qcore::FieldDigits((fmt.dwStyle & QCS_WORD_DATA) != 0, nAddressDigits, fmt.digits);
    pages.rcArea = { nLeft, nTop, nLeft + nWidth, nTop + nHeight };
    pages.p = qcore::LayoutPages(pages.rcArea, fmt, cw, rh, nFirst, pages.nLast);
    const qcore::PageLayout& p = pages.p;

    // The range.
    const int nStart = std::max(nFirst, 0);
    const int nCount = pages.nLast >= nStart ? pages.nLast - nStart + 1 : 0;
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
    for (int f = 0; f < QCF_COUNT && grid.nValuesPerRow > 0; ++f) {
        if (fmt.dwStyle & FieldBit(f))
            pages.Require(p.g.rcField[f].right <= pages.rcArea.right + (f == QCF_ASCII), "a column runs past the page's edge");
    }

    if (nCount == 0)
        return 0;
    pages.Require(p.PageFirst(1) == nStart, "the first page does not start at the first value", 1);
    const int nPages = p.PageCount();
    if (nPages <= kPagesWalked) {
        for (int nPage = 1; nPage <= nPages; ++nPage)
            pages.CheckPage(nPage);
        return 0;
    }
    for (int nPage : { 1, 2, nPages - 1, nPages })
        pages.CheckPage(nPage);
    while (!in.AtEnd())
        pages.CheckPage(1 + static_cast<int>(in.Dword() % static_cast<std::uint32_t>(nPages)));
    return 0;
}
