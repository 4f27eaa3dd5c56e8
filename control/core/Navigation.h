#pragma once
// Keyboard moves, the order of the fields the editor steps through, and scroll positions.
#include "InputCodes.h"

#include <cstdint>

namespace qcore {

// Where a navigation action (QEA_...) takes the caret F, with R values per row, P values per
// page and N values. bSelect: the caret moves to nTarget; otherwise it stays and only nTarget is
// scrolled into view (a move that would leave the block). Before the first layout (R = 0)
// nothing moves.
struct CaretMove {
    bool bSelect;
    int nTarget;
};
CaretMove MoveTarget(int nAction, int F, int R, int P, int N);

// The navigation action of a key the grid itself receives (Page Up/Down, Home/End with and
// without Ctrl, arrows), or QEA_NONE.
int GridKeyAction(unsigned nVirtKey, bool bCtrl);

// The next (or previous) shown part of the same group (control bar or fields) among the kinds
// hexadecimal to character, cyclically; the part given when none is shown.
int NextField(int nPart, std::uint32_t dwStyle);
int PrevField(int nPart, std::uint32_t dwStyle);

// The control-bar item a field shortcut (QEA_HEX to QEA_ASCII) opens the editor in, or
// QCH_NONE when it opens none in this style: another action, a read-only grid, or an item that
// is not shown. A shortcut that opens nothing is the host's key.
int ShortcutBarPart(int nAction, std::uint32_t dwStyle);

// The position a scroll-bar code (kSb...) leads to, clamped to [nMin, nMax].
int ScrollPosition(int nCode, int nPos, int nMin, int nMax, int nPageRows, int nTrackPos);

}  // namespace qcore
