#pragma once
// Keyboard moves, the order of the fields the editor steps through, and scroll positions.
#include "InputCodes.h"
#include "ScrollMap.h"

#include <cstdint>

namespace qcore {

// Where a navigation action (QEA_...) takes the caret F, with R values per row, P values per
// page and N values. bSelect: the caret moves to nTarget; otherwise it stays and only nTarget is
// scrolled into view (a move that would leave the block). Before the first layout (R = 0)
// nothing moves.
struct CaretMove {
    bool bSelect;
    std::int64_t nTarget;
};
CaretMove MoveTarget(int nAction, std::int64_t F, int R, int P, std::int64_t N);

// A move with Shift held: the selection's moving end nEnd goes where the action takes it (as
// MoveTarget takes a caret), the anchor stays, and the selection spans the two. bMoved is false
// when the end stays (at either end of the block); nShow is the value to scroll into view.
struct SelectionMove {
    bool bMoved;
    std::int64_t nFirst;
    std::int64_t nLast;
    std::int64_t nEnd;
    std::int64_t nShow;
};
SelectionMove ExtendSelection(int nAction, std::int64_t nAnchor, std::int64_t nEnd, int R, int P, std::int64_t N);

// The navigation action of a key the grid itself receives (Page Up/Down, Home/End with and
// without Ctrl, arrows), or QEA_NONE.
int GridKeyAction(unsigned nVirtKey, bool bCtrl);

// The next (or previous) shown part of the same group (control bar or fields) among the kinds
// hexadecimal to character, cyclically; the part given when none is shown.
int NextField(int nPart, std::uint32_t dwStyle);
int PrevField(int nPart, std::uint32_t dwStyle);

// What a field shortcut (QEA_HEX to QEA_ASCII) pressed with Ctrl does. Ctrl+A is the character
// item's only while an editor is open: from the grid it is Select All where ranges may be
// selected, and otherwise the host's, like any Ctrl key the grid does not use.
enum class Shortcut { OpenEditor, SelectAll, Host };
Shortcut ShortcutUse(int nAction, bool bEditorOpen, std::uint32_t dwStyle);

// The control-bar item a field shortcut (QEA_HEX to QEA_ASCII) opens the editor in, or
// QCH_NONE when it opens none in this style: another action, a read-only grid, or an item that
// is not shown. A shortcut that opens nothing is the host's key.
int ShortcutBarPart(int nAction, std::uint32_t dwStyle);

// The top row a scroll-bar code (kSb...) leads to from row nRow, clamped to the map's rows:
// lines (nLines of them) and pages move by rows, the thumb goes to the row of its track
// position nTrackPos.
std::int64_t ScrollRow(int nCode, std::int64_t nRow, int nPageRows, const ScrollMap& map, int nTrackPos,
                       std::int64_t nLines = 1);

// The rows a turn of the wheel by nDelta scrolls, towards the end when positive (a forward
// turn, a positive delta, goes towards the start): nLinesPerNotch rows a notch (kWheelDelta),
// or nPageRows when that is kWheelPageScroll, and none with 0. A fine wheel's smaller deltas
// scroll their share: what a message leaves short of a row is carried in nCarry to the next,
// until the wheel turns the other way.
std::int64_t WheelRows(int& nCarry, int nDelta, unsigned nLinesPerNotch, int nPageRows);

// A burst of wheel notches draws the scroll bar's thumb at the display's pace: again only once
// a frame has passed since it was last drawn (times in milliseconds of a clock that wraps at
// 32 bits), and for the last time once the burst has rested kWheelRestMs.
constexpr std::uint32_t kFrameMs = 16, kWheelRestMs = 50;
constexpr bool FramePassed(std::uint32_t nDrawnAt, std::uint32_t nNow) { return nNow - nDrawnAt >= kFrameMs; }

}  // namespace qcore
