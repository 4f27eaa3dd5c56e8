// The grid's geometry and caret over any style, window, font, value count and offset (64-bit,
// as a source's): the cell or bar item under any point is the one whose rectangle holds the
// point, and the middle of any shown cell or item hits it, a value not shown lies off the rows;
// every caret move stays in the values, a Shift move takes the selection's end where the caret
// would go and keeps its anchor, and the scroll that follows shows the row moved to from a
// row's start; the scroll range reaches the last row and no further, and the scroll bar's codes
// keep the top on a row of the values; the address digits hold the highest address, and any
// value's address cell shows its address whole.
//
// Input: the style and the values a row (dwords; 0: as many as fit, else that many whether they
// fit or not), the offset address and the value count (qwords: the offset's top bit
// picks a block's int addresses, offset and count then taken as ints), the client's width and
// height, the character width (0: no font yet), the font height, the scroll bar's width, the
// client's width and height before (words), where the top row is (qword), then steps: 0 a
// point (two words), 1 the middle of a cell (qword index, byte kind) or of a bar item, and any
// value's cell (qword), 2 a caret move (a byte for the action, with Shift where its top bit
// is set), 3 a scroll-bar code (a byte, and a dword for the thumb's position) (a step byte
// counts modulo 4).
#include "FuzzInput.h"

#include "core/Digits.h"
#include "core/HitTest.h"
#include "core/EditCodes.h"
#include "core/InputCodes.h"
#include "core/Layout.h"
#include "core/Navigation.h"
#include "core/Selection.h"
#include "core/ValueFormat.h"

#include <algorithm>
#include <cstdint>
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
    std::int64_t nAnchor = 0, nEnd = 0;  // the selection's ends, the moving one last
    qcore::ScrollMap map;
    std::uint64_t nOffset = 0;
    bool bBlock = false;  // a block's addresses: 32-bit sums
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
    std::int64_t HittableEnd() const
    {
        return nTop + std::min<std::int64_t>(nCount - nTop, static_cast<std::int64_t>(qcore::WholeRows(g)) * g.nValuesPerRow);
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
    void CheckMiddle(std::int64_t nIndex, int nPart) const
    {
        const qcore::Rect rc = qcore::PartRect(g, fmt, nTop, nIndex, nPart);
        const int x = rc.left + (rc.right - rc.left) / 2, y = rc.top + (rc.bottom - rc.top) / 2;
        if (!rcClient.Contains(x, y))
            return;  // outside the window: a column wider than the client, a bar taller than it
        const qcore::HitResult hit = Hit(x, y);
        Require(hit.nPart == nPart && hit.nIndex == (IsBarPart(nPart) ? nCaret : nIndex),
                "the middle of a shown part does not hit it");
    }
    // The address cell of a value: its address between two blanks, in the address digits, whole.
    void CheckAddress(std::int64_t nIndex) const
    {
        const int nDigits = fmt.digits[QCF_ADDRESS];
        const std::uint64_t nAddress = bBlock ? static_cast<std::uint32_t>(nOffset + static_cast<std::uint64_t>(nIndex))
                                              : nOffset + static_cast<std::uint64_t>(nIndex);
        const std::string str = qcore::AddressCellText(nAddress, nDigits);
        Require(str.size() == static_cast<std::size_t>(nDigits) + 2 && str.front() == ' ' && str.back() == ' ' &&
                    std::stoull(str.substr(1, static_cast<std::size_t>(nDigits)), nullptr, 16) == nAddress,
                "an address cell does not show its address whole");
    }
    // A value above the top row lies above the rows, one past the rows the client has room for
    // below the client, however far away it is.
    void CheckOffRows(std::int64_t nIndex, int nPart) const
    {
        const std::int64_t nRows = qcore::WholeRows(g) + 1;
        const qcore::Rect rc = qcore::PartRect(g, fmt, nTop, nIndex, nPart);
        const int nFirstRowTop = g.rcField[PartField(nPart)].top + g.nRowHeight / 4;
        if (nIndex < nTop)
            Require(rc.bottom <= nFirstRowTop, "a value above the top row is not above the rows");
        else if ((nIndex - nTop) / g.nValuesPerRow >= nRows)
            Require(rc.top >= rcClient.bottom, "a value past the rows shown is not below the client");
    }
    // A caret move, or with Shift the selection's moving end's: the end goes where a caret
    // there would, the anchor stays, and the scroll that follows shows where the move went.
    void Move(int nAction, bool bShift)
    {
        const qcore::CaretMove move = qcore::MoveTarget(nAction, bShift ? nEnd : nCaret, g.nValuesPerRow, g.nValuesPerPage, nCount);
        if (g.nValuesPerRow <= 0 || nCount == 0)
            return;
        Require(move.nTarget >= 0 && move.nTarget < nCount, "a caret move leaves the block");
        std::int64_t nShow = move.nTarget;
        if (bShift) {
            const qcore::SelectionMove sel = qcore::ExtendSelection(nAction, nAnchor, nEnd, g.nValuesPerRow, g.nValuesPerPage, nCount);
            const std::int64_t nWant = move.bSelect ? move.nTarget : nEnd;
            Require(sel.nEnd == nWant && sel.bMoved == (nWant != nEnd), "a Shift move's end goes elsewhere than the caret would");
            Require(sel.nFirst == std::min(nAnchor, nWant) && sel.nLast == std::max(nAnchor, nWant),
                    "a Shift move's selection is not from its anchor to its end");
            nEnd = sel.nEnd;
            nShow = sel.nShow;
            Require(nShow >= 0 && nShow < nCount, "a Shift move shows a value outside the block");
        } else if (move.bSelect) {
            nCaret = nAnchor = nEnd = move.nTarget;
        }
        const qcore::ScrollTarget scroll = qcore::EnsureVisibleTop(nShow, g.nValuesPerRow, g.nValuesPerPage, nTop, nCount);
        nTop = scroll.nTopIndex;
        const std::int64_t nShown = std::max(g.nValuesPerPage, g.nValuesPerRow);
        Require(nTop >= 0 && nTop < nCount && nTop % g.nValuesPerRow == 0, "the top is no row start in the block");
        Require(nShow >= nTop && nShow - nTop < nShown, "the scroll does not show the caret's row");
    }
    // A scroll-bar code as the control takes it: the row it leads to, no further than the last
    // row (a window shorter than a row may scroll to it), and the thumb put where that row is.
    void Scroll(int nCode, int nTrackPos)
    {
        const int vpr = g.nValuesPerRow;
        if (vpr <= 0 || nCount == 0)
            return;
        const std::int64_t nRow = nTop / vpr, nLastRow = (nCount - 1) / vpr, nPageRows = g.nValuesPerPage / vpr;
        const std::int64_t nNewRow = std::min(nLastRow, qcore::ScrollRow(nCode, nRow, nPageRows, map, nTrackPos));
        Require(nNewRow >= 0 && nNewRow <= map.nMaxRow, "a scroll leaves the scroll range");
        // A page down is summed up to the last row only: near the largest row the sum would pass it.
        const std::int64_t nWant = nCode == qcore::kSbLineUp     ? nRow - 1
                                   : nCode == qcore::kSbLineDown ? nRow + 1
                                   : nCode == qcore::kSbPageUp   ? nRow - nPageRows
                                   : nCode == qcore::kSbPageDown ? nRow + std::min(nPageRows, nLastRow - nRow)
                                   : nCode == qcore::kSbTop      ? 0
                                   : nCode == qcore::kSbBottom   ? map.nMaxRow
                                                                 : qcore::ScrollRowOf(map, nTrackPos);
        Require(nNewRow == std::clamp<std::int64_t>(nWant, 0, std::min(map.nMaxRow, nLastRow)),
                "a scroll goes elsewhere than its code says");
        nTop = nNewRow * vpr;
        Require(nTop < nCount, "a scroll puts the top past the values");
        const int nThumb = qcore::ScrollPositionOf(map, nNewRow);
        Require(nThumb >= 0 && nThumb <= map.nMax, "the thumb leaves the scroll bar");
        if (nCode == qcore::kSbThumbTrack && nTrackPos >= 0 && nTrackPos <= map.nMax && nNewRow == qcore::ScrollRowOf(map, nTrackPos))
            Require(nThumb == nTrackPos, "the thumb does not stay where it was dragged");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    qfuzz::CFuzzInput in(pData, nSize);
    Grid grid;
    grid.fmt.dwStyle = in.Dword();
    // The host asks for any count ("SetValuesPerRow" takes an int).
    grid.fmt.nValuesPerRow = static_cast<int>(in.Dword() & INT32_MAX);
    const std::uint64_t nOffsetPick = in.Qword(), nCountPick = in.Qword();
    // A source's offset and bytes fill a signed 64-bit count, a word taking two bytes.
    const std::int64_t nMostValues = (grid.fmt.dwStyle & QCS_WORD_DATA) ? INT64_MAX / 2 : INT64_MAX;
    int nAddressDigits;
    grid.bBlock = nOffsetPick >> 63;
    if (grid.bBlock) {
        const int nOffset = static_cast<int>(nOffsetPick & INT32_MAX);
        grid.nOffset = static_cast<std::uint64_t>(nOffset);
        grid.nCount = static_cast<int>(nCountPick & INT32_MAX);
        nAddressDigits = qcore::AddressDigits(nOffset, static_cast<int>(grid.nCount));
    } else {
        grid.nOffset = nOffsetPick;
        grid.nCount = static_cast<std::int64_t>((nCountPick & INT64_MAX) % (static_cast<std::uint64_t>(nMostValues) + 1));
        const std::uint64_t nHighest = nOffsetPick + static_cast<std::uint64_t>(std::max<std::int64_t>(grid.nCount, 1)) - 1;
        nAddressDigits = qcore::AddressDigits(nHighest);
        grid.Require(nAddressDigits >= 4 && (nAddressDigits >= 16 || nHighest >> (4 * nAddressDigits) == 0) &&
                         (nAddressDigits == 4 || nHighest >> (4 * nAddressDigits - 4) != 0),
                     "the address digits are not those of the highest address");
    }
    qcore::FieldDigits((grid.fmt.dwStyle & QCS_WORD_DATA) != 0, nAddressDigits, grid.fmt.digits);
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
    const std::uint64_t nTopPick = in.Qword();
    if (grid.nCount > 0)
        grid.nTop = qcore::RoundTopIndex(static_cast<std::int64_t>(nTopPick % static_cast<std::uint64_t>(grid.nCount)),
                                         grid.nCount, std::max(grid.g.nValuesPerRow, 1));
    grid.nCaret = grid.nAnchor = grid.nEnd = grid.nTop;
    const qcore::ScrollLayout scroll = qcore::LayoutScrollBar(grid.g, grid.nCount, grid.nTop, nScrollBarWidth);
    grid.map = scroll.map;
    const int vpr = grid.g.nValuesPerRow;

    // The scroll range: its last position shows the last row, and none goes past it. (A window
    // shorter than a row scrolls as far as there are rows; the control stops at the last itself.)
    if (bRoom && grid.nCount > 0 && qcore::WholeRows(grid.g) > 0) {
        const std::int64_t nLastTop = qcore::ScrollRowOf(scroll.map, scroll.map.nMax) * vpr;
        grid.Require(nLastTop < grid.nCount, "the scroll range goes past the last row");
        grid.Require(grid.nCount - nLastTop <= static_cast<std::int64_t>(qcore::WholeRows(grid.g)) * vpr,
                     "the scroll range stops short of the last row");
    }
    grid.Require(scroll.nPos >= 0 && scroll.nPos <= scroll.map.nMax, "the thumb leaves the scroll bar");

    const int w = grid.rcClient.right, h = grid.rcClient.bottom;
    while (!in.AtEnd()) {
        switch (in.Byte() % 4) {
        case 0: {
            // Anywhere in the client and a little around it.
            const int x = in.Word() % (w + 16) - 8, y = in.Word() % (h + 16) - 8;
            grid.CheckPoint(x, y);
            break;
        }
        case 1: {
            const std::uint64_t nPick = in.Qword();
            const int nKind = 1 + in.Byte() % QCF_COUNT;
            const std::uint64_t nAnyPick = in.Qword();
            // A bar item, and a cell in the whole rows shown (a layout with no room for a value
            // shows none); an address cell stands for its row's first value.
            const int nBar = nKind;
            if (qcore::IsPartShown(grid.fmt.dwStyle, nBar) && !grid.g.rcBarItem[nKind - 1].IsEmpty())
                grid.CheckMiddle(grid.nCaret, nBar);
            const int nCell = 0x10 + nKind;
            const std::int64_t nShown = grid.HittableEnd() - grid.nTop;
            if (bRoom && qcore::IsPartShown(grid.fmt.dwStyle, nCell) && nShown > 0) {
                const std::int64_t nIndex = grid.nTop + static_cast<std::int64_t>(nPick % static_cast<std::uint64_t>(nShown));
                grid.CheckMiddle(nCell == QCH_ADDRESS ? nIndex - nIndex % vpr : nIndex, nCell);
            }
            if (grid.nCount > 0)
                grid.CheckAddress(static_cast<std::int64_t>(nAnyPick % static_cast<std::uint64_t>(grid.nCount)));
            if (bRoom && grid.nCount > 0 && grid.g.nRowHeight > 0)
                grid.CheckOffRows(static_cast<std::int64_t>(nAnyPick % static_cast<std::uint64_t>(grid.nCount)), nCell);
            break;
        }
        case 2: {
            const std::uint8_t nPick = in.Byte();
            grid.Move(QEA_FIRST + nPick % (QEA_PAGE_DOWN - QEA_FIRST + 1), (nPick & 0x80) != 0);
            break;
        }
        default: {
            static const int kCodes[] = { qcore::kSbLineUp, qcore::kSbLineDown, qcore::kSbPageUp, qcore::kSbPageDown,
                                          qcore::kSbThumbTrack, qcore::kSbTop, qcore::kSbBottom };
            const int nCode = kCodes[in.Byte() % 7];
            grid.Scroll(nCode, static_cast<int>(in.Dword()));
            break;
        }
        }
    }
    return 0;
}
