#include "Navigation.h"

#include "EditCodes.h"
#include "EditRules.h"
#include "HitTest.h"

#include <algorithm>

namespace qcore {

CaretMove MoveTarget(int nAction, std::int64_t F, int R, int P, std::int64_t N)
{
    if (R <= 0)
        return { false, F };
    // Forward moves are measured against the values left, never summed: near the largest
    // count a sum would pass it.
    const std::int64_t nRowStart = R * (F / R);
    const std::int64_t nLeft = N - 1 - F;
    std::int64_t b = F;
    bool bPastEnd = false;
    const auto forward = [&](std::int64_t nBy) {
        bPastEnd = nBy > nLeft;
        b = bPastEnd ? F : F + nBy;
    };
    switch (nAction) {
    case QEA_FIRST: b = 0; break;
    case QEA_LAST: b = N - 1; break;
    case QEA_ROW_START: b = nRowStart; break;
    case QEA_ROW_END: b = nRowStart + std::min<std::int64_t>(R - 1, N - 1 - nRowStart); break;
    case QEA_LEFT: b = F - 1; break;
    case QEA_RIGHT: forward(1); break;
    case QEA_UP: b = F - R; break;
    case QEA_DOWN: forward(R); break;
    case QEA_PAGE_UP: b = F - P >= 0 ? F - P : F % R; break;
    case QEA_PAGE_DOWN: forward(P); break;
    default: break;
    }
    if (!bPastEnd && b >= 0 && b < N)
        return { true, b };
    if (!bPastEnd && b < 0)
        return { false, 0 };
    // Past the end: stay, and show the last value unless the caret is on the last row already.
    const bool bLastRow = R >= N - nRowStart;
    return { false, bLastRow ? F : N - 1 };
}

SelectionMove ExtendSelection(int nAction, std::int64_t nAnchor, std::int64_t nEnd, int R, int P, std::int64_t N)
{
    const CaretMove move = MoveTarget(nAction, nEnd, R, P, N);
    const std::int64_t nNewEnd = move.bSelect ? move.nTarget : nEnd;
    return { move.bSelect && nNewEnd != nEnd, std::min(nAnchor, nNewEnd), std::max(nAnchor, nNewEnd), nNewEnd, move.nTarget };
}

int GridKeyAction(unsigned nVirtKey, bool bCtrl)
{
    switch (nVirtKey) {
    case kVkPrior: return QEA_PAGE_UP;
    case kVkNext: return QEA_PAGE_DOWN;
    case kVkHome: return bCtrl ? QEA_FIRST : QEA_ROW_START;
    case kVkEnd: return bCtrl ? QEA_LAST : QEA_ROW_END;
    case kVkLeft: return QEA_LEFT;
    case kVkRight: return QEA_RIGHT;
    case kVkUp: return QEA_UP;
    case kVkDown: return QEA_DOWN;
    default: return QEA_NONE;
    }
}

int NextField(int nPart, std::uint32_t dwStyle)
{
    int nTry = nPart;
    for (int n = 0; n < 5; ++n) {
        ++nTry;
        if ((nTry & 0x0F) > 6)
            nTry = (nTry & ~0x0F) + 2;
        if (IsPartShown(dwStyle, nTry))
            return nTry;
    }
    return nPart;
}

int PrevField(int nPart, std::uint32_t dwStyle)
{
    int nTry = nPart;
    for (int n = 0; n < 5; ++n) {
        --nTry;
        if ((nTry & 0x0F) < 2)
            nTry = (nTry & ~0x0F) + 6;
        if (IsPartShown(dwStyle, nTry))
            return nTry;
    }
    return nPart;
}

Shortcut ShortcutUse(int nAction, bool bEditorOpen, std::uint32_t dwStyle)
{
    if (nAction != QEA_ASCII || bEditorOpen)
        return ShortcutBarPart(nAction, dwStyle) != QCH_NONE ? Shortcut::OpenEditor : Shortcut::Host;
    return (dwStyle & QCS_SELECTING) ? Shortcut::SelectAll : Shortcut::Host;
}

int ShortcutBarPart(int nAction, std::uint32_t dwStyle)
{
    if (nAction < QEA_HEX || nAction > QEA_ASCII || (dwStyle & QCS_READ_ONLY))
        return QCH_NONE;
    static_assert(QEA_ASCII - QEA_HEX == QCH_BAR_ASCII - QCH_BAR_HEX, "field actions in the bar's order");
    const int nPart = QCH_BAR_HEX + (nAction - QEA_HEX);
    return IsPartShown(dwStyle, nPart) ? nPart : QCH_NONE;
}

std::int64_t ScrollRow(int nCode, std::int64_t nRow, int nPageRows, const ScrollMap& map, int nTrackPos,
                       std::int64_t nLines)
{
    // Lines and pages go down against the rows left, never summed: a wheel's many lines from a
    // row near the largest would pass it.
    const auto down = [&](std::int64_t nBy) { return nBy >= map.nMaxRow - nRow ? map.nMaxRow : nRow + nBy; };
    switch (nCode) {
    case kSbLineUp: nRow -= nLines; break;
    case kSbLineDown: nRow = down(nLines); break;
    case kSbPageUp: nRow -= nPageRows; break;
    case kSbPageDown: nRow = down(nPageRows); break;
    case kSbThumbTrack: nRow = ScrollRowOf(map, nTrackPos); break;
    case kSbTop: nRow = 0; break;
    case kSbBottom: nRow = map.nMaxRow; break;
    default: break;
    }
    return std::max<std::int64_t>(0, std::min(nRow, map.nMaxRow));
}

std::int64_t WheelRows(int& nCarry, int nDelta, unsigned nLinesPerNotch, int nPageRows)
{
    if ((nCarry > 0 && nDelta < 0) || (nCarry < 0 && nDelta > 0))
        nCarry = 0;  // turned back: what was left of the other way is dropped
    const std::int64_t nPerNotch =
        nLinesPerNotch == kWheelPageScroll ? std::max(1, nPageRows) : static_cast<std::int64_t>(nLinesPerNotch);
    // Counted in rows times a notch's delta, so that a notch of any number of rows divides exactly.
    const std::int64_t nTotal = nCarry + static_cast<std::int64_t>(nDelta) * nPerNotch;
    const std::int64_t nRows = nTotal / kWheelDelta;
    nCarry = static_cast<int>(nTotal - nRows * kWheelDelta);
    return -nRows;
}

}  // namespace qcore
