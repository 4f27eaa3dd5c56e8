// The grid's geometry and caret over any style, window, font, block size and offset: the cell
// or bar item under any point is the one whose rectangle holds the point, and the middle of any
// shown cell or item hits it; every caret move stays in the block and the scroll that follows
// shows the caret's row from a row's start; the scroll range reaches the last row and no further.
//
// Input: the style (dword), the offset address and the value count (dwords), the client's width
// and height, the character width (0: no font yet), the font height, the scroll bar's width,
// the client's width and height before (words), where the top row is (dword), then steps: 0 a point (two words), 1 the middle of a cell (dword index,
// byte kind) or of a bar item, 2 a caret move (a byte for the action) (a step byte counts
// modulo 3).
#include "FuzzInput.h"

#include "core/Digits.h"
#include "core/HitTest.h"
#include "core/EditCodes.h"
#include "core/Layout.h"
#include "core/Navigation.h"
#include "core/Selection.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

namespace {

struct Grid {
    qcore::GridGeometry g;
    qcore::GridFormat fmt;
    qcore::Rect rcClient;
    std::int64_t nCount = 0;
    std::int64_t nTop = 0;
    std::int64_t nCaret = 0;
    // The last point tried and what it hit, for the report.
    mutable int xProbe = 0, yProbe = 0;
    mutable qcore::HitResult probe = { QCH_NONE, -1 };

    // A property of this grid: a broken one is reported with the grid's state.
    void Require(bool bHeld, const char* pszProperty) const
    {
        if (bHeld)
            return;
        std::string str = pszProperty;
        char sz[200];
        std::snprintf(sz, sizeof(sz), "\n  style %08X, %lld values, top %lld, caret %lld, client %dx%d, cw %d, rh %d, %d a row, %d a page",
                      fmt.dwStyle, static_cast<long long>(nCount), static_cast<long long>(nTop), static_cast<long long>(nCaret), rcClient.right, rcClient.bottom, g.nCharWidth, g.nRowHeight,
                      g.nValuesPerRow, g.nValuesPerPage);
        str += sz;
        std::snprintf(sz, sizeof(sz), "\n  point %d,%d hit part %02X, index %lld", xProbe, yProbe, probe.nPart,
                      static_cast<long long>(probe.nIndex));
        str += sz;
        const auto add = [&](const char* pszName, const qcore::Rect& rc) {
            std::snprintf(sz, sizeof(sz), "\n  %s %d,%d-%d,%d", pszName, rc.left, rc.top, rc.right, rc.bottom);
            str += sz;
        };
        add("bar", g.rcBar);
        add("values", g.rcValueArea);
        for (int f = 0; f < QCF_COUNT; ++f) {
            add(qcore::kFieldNames[f], g.rcField[f]);
            str += " digits " + std::to_string(fmt.digits[f]);
            add("  bar item", g.rcBarItem[f]);
        }
        qfuzz::Fail(str);
    }

    qcore::HitResult Hit(int x, int y) const
    {
        xProbe = x;
        yProbe = y;
        probe = qcore::HitTest(g, fmt, nTop, nCount, nCaret, x, y);
        return probe;
    }
    // The values in whole rows on the page: the ones a point can hit.
    long long HittableEnd() const
    {
        return std::min<long long>(nCount, nTop + static_cast<long long>(qcore::WholeRows(g)) * g.nValuesPerRow);
    }

    void CheckPoint(int x, int y) const
    {
        const qcore::HitResult hit = Hit(x, y);
        if (hit.nPart == QCH_NONE)
            return;
        Require(qcore::IsPartShown(fmt.dwStyle, hit.nPart), "a point hits a part that is not shown");
        Require(qcore::PartRect(g, fmt, nTop, hit.nIndex, hit.nPart).Contains(x, y),
                "a point hits a part whose rectangle does not hold it");
        if (IsBarPart(hit.nPart))
            Require(hit.nIndex == nCaret, "a bar item stands for another value than the current one");
        else
            Require(hit.nIndex >= nTop && hit.nIndex < HittableEnd(), "a point hits a value that is not shown");
    }
    void CheckMiddle(int nIndex, int nPart) const
    {
        const qcore::Rect rc = qcore::PartRect(g, fmt, nTop, nIndex, nPart);
        const int x = rc.left + (rc.right - rc.left) / 2, y = rc.top + (rc.bottom - rc.top) / 2;
        if (!rcClient.Contains(x, y))
            return;  // outside the window: a column wider than the client, a bar taller than it
        const qcore::HitResult hit = Hit(x, y);
        Require(hit.nPart == nPart && hit.nIndex == (IsBarPart(nPart) ? nCaret : nIndex),
                "the middle of a shown part does not hit it");
    }
    void Move(int nAction)
    {
        const qcore::CaretMove move = qcore::MoveTarget(nAction, nCaret, g.nValuesPerRow, g.nValuesPerPage, nCount);
        if (g.nValuesPerRow <= 0 || nCount == 0)
            return;
        Require(move.nTarget >= 0 && move.nTarget < nCount, "a caret move leaves the block");
        if (move.bSelect)
            nCaret = move.nTarget;
        const qcore::ScrollTarget scroll =
            qcore::EnsureVisibleTop(move.nTarget, g.nValuesPerRow, g.nValuesPerPage, nTop, nCount);
        nTop = scroll.nTopIndex;
        const long long nShown = std::max(g.nValuesPerPage, g.nValuesPerRow);
        Require(nTop >= 0 && nTop < nCount && nTop % g.nValuesPerRow == 0, "the top is no row start in the block");
        Require(move.nTarget >= nTop && move.nTarget < nTop + nShown, "the scroll does not show the caret's row");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    qfuzz::CFuzzInput in(pData, nSize);
    Grid grid;
    grid.fmt.dwStyle = in.Dword();
    const int nOffset = static_cast<int>(in.Dword() & INT_MAX);
    grid.nCount = static_cast<int>(in.Dword() & INT_MAX);
    qcore::FieldDigits((grid.fmt.dwStyle & QCS_WORD_DATA) != 0, qcore::AddressDigits(nOffset, grid.nCount), grid.fmt.digits);
    // Windows up to 32,767 pixels a side; fonts of 1 to the grid's largest size, as the control
    // takes them, or none measured yet.
    grid.rcClient = { 0, 0, in.Word() & 0x7FFF, in.Word() & 0x7FFF };
    const int nWidthPick = in.Word(), nHeightPick = in.Word();
    if (nWidthPick != 0) {
        grid.g.nCharWidth = 1 + nWidthPick % qcore::kMaxFontPixels;
        grid.g.nRowHeight = qcore::RowHeight(1 + nHeightPick % qcore::kMaxFontPixels);
    }
    const int nScrollBarWidth = in.Word() % 64;
    // The geometry as the control holds it between paints: laid out for the client it had
    // before, whose columns a layout with no room for a value keeps, then for this one; each
    // time the scroll bar's layout after it makes 0 values a row 1.
    const qcore::Rect rcBefore = { 0, 0, in.Word() & 0x7FFF, in.Word() & 0x7FFF };
    qcore::LayoutGrid(grid.g, rcBefore, grid.fmt, nScrollBarWidth);
    qcore::LayoutScrollBar(grid.g, grid.nCount, 0, nScrollBarWidth);
    qcore::LayoutGrid(grid.g, grid.rcClient, grid.fmt, nScrollBarWidth);
    const bool bRoom = grid.g.nValuesPerRow > 0;
    const std::uint32_t nTopPick = in.Dword();
    if (grid.nCount > 0)
        grid.nTop = qcore::RoundTopIndex(static_cast<int>(nTopPick % static_cast<std::uint32_t>(grid.nCount)), grid.nCount,
                                         std::max(grid.g.nValuesPerRow, 1));
    grid.nCaret = grid.nTop;
    const qcore::ScrollLayout scroll = qcore::LayoutScrollBar(grid.g, grid.nCount, grid.nTop, nScrollBarWidth);
    const int vpr = grid.g.nValuesPerRow;

    // The scroll range: its last position shows the last row, and none goes past it. (A window
    // shorter than a row scrolls as far as there are rows; the control stops at the last itself.)
    if (bRoom && grid.nCount > 0 && qcore::WholeRows(grid.g) > 0) {
        const long long nLastTop = qcore::ScrollRowOf(scroll.map, scroll.map.nMax) * vpr;
        grid.Require(nLastTop < grid.nCount, "the scroll range goes past the last row");
        grid.Require(nLastTop + static_cast<long long>(qcore::WholeRows(grid.g)) * vpr >= grid.nCount,
                "the scroll range stops short of the last row");
    }

    const int w = grid.rcClient.right, h = grid.rcClient.bottom;
    while (!in.AtEnd()) {
        switch (in.Byte() % 3) {
        case 0: {
            // Anywhere in the client and a little around it.
            const int x = in.Word() % (w + 16) - 8, y = in.Word() % (h + 16) - 8;
            grid.CheckPoint(x, y);
            break;
        }
        case 1: {
            const std::uint32_t nPick = in.Dword();
            const int nKind = 1 + in.Byte() % QCF_COUNT;
            // A bar item, and a cell in the whole rows shown (a layout with no room for a value
            // shows none); an address cell stands for its row's first value.
            const int nBar = nKind;
            if (qcore::IsPartShown(grid.fmt.dwStyle, nBar) && !grid.g.rcBarItem[nKind - 1].IsEmpty())
                grid.CheckMiddle(grid.nCaret, nBar);
            const int nCell = 0x10 + nKind;
            const long long nShown = grid.HittableEnd() - grid.nTop;
            if (bRoom && qcore::IsPartShown(grid.fmt.dwStyle, nCell) && nShown > 0) {
                const int nIndex = grid.nTop + static_cast<int>(nPick % nShown);
                grid.CheckMiddle(nCell == QCH_ADDRESS ? nIndex - nIndex % vpr : nIndex, nCell);
            }
            break;
        }
        default:
            grid.Move(QEA_FIRST + in.Byte() % (QEA_PAGE_DOWN - QEA_FIRST + 1));
            break;
        }
    }
    return 0;
}
