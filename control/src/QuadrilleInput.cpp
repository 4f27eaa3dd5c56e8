// Input: the pointer (hover frame and control bar, selection by press and drag, the editor on
// double-click, the context menu), the keyboard's caret moves and shortcuts, scrolling with
// the scroll bar and the wheel, and the tooltip.
#include "QuadrilleCtrl.h"

#include "core/EditRules.h"
#include "core/InputCodes.h"
#include "core/Navigation.h"
#include "core/TooltipFormat.h"
#include "core/Unicode.h"
#include "fw/Dpi.h"
#include "fw/MessageLoop.h"
#include "fw/Module.h"

#include <algorithm>
#include <commctrl.h>

// The core's input codes are the system's.
static_assert(qcore::kVkTab == VK_TAB && qcore::kVkReturn == VK_RETURN && qcore::kVkEscape == VK_ESCAPE, "keys");
static_assert(qcore::kVkPrior == VK_PRIOR && qcore::kVkNext == VK_NEXT && qcore::kVkEnd == VK_END &&
                  qcore::kVkHome == VK_HOME, "keys");
static_assert(qcore::kVkLeft == VK_LEFT && qcore::kVkUp == VK_UP && qcore::kVkRight == VK_RIGHT &&
                  qcore::kVkDown == VK_DOWN, "keys");
static_assert(qcore::kSbLineUp == SB_LINEUP && qcore::kSbLineDown == SB_LINEDOWN && qcore::kSbPageUp == SB_PAGEUP &&
                  qcore::kSbPageDown == SB_PAGEDOWN && qcore::kSbThumbTrack == SB_THUMBTRACK &&
                  qcore::kSbTop == SB_TOP && qcore::kSbBottom == SB_BOTTOM,
              "scroll-bar codes");
static_assert(qcore::kWheelDelta == WHEEL_DELTA && qcore::kWheelPageScroll == WHEEL_PAGESCROLL, "wheel codes");

void CQuadrilleCtrl::FollowPointer(CPoint pt)
{
    CClientDC dc(this);
    DrawTrackRect(FALSE, &dc);
    m_hover.nPart = HitTest64(pt, m_hover.nIndex);
    m_hover.rcTrack = GetPartRect64(m_hover.nIndex, m_hover.nPart);

    if (m_caret.bDragSelecting && IsPointerOverPart() && IsValueCellPart(m_hover.nPart)) {
        const std::int64_t nFirst = std::min(m_hover.nIndex, m_caret.nSelAnchor);
        const std::int64_t nLast = std::max(m_hover.nIndex, m_caret.nSelAnchor);
        m_caret.nSelEnd = m_hover.nIndex;
        if (nFirst != m_caret.nSelFirst || nLast != m_caret.nSelLast) {
            m_caret.nSelFirst = nFirst;
            m_caret.nSelLast = nLast;
            Redraw();
            ReportCaret();
        }
    }
    // The bar shows the value now current (the one under the pointer, or the caret's), under
    // the frame when that is on one of its items.
    if (m_dwGridStyle & QCS_BAR_MASK)
        DrawBarValues(nullptr, FALSE, -1);
    DrawTrackRect(TRUE, &dc);

    // One leave report while the pointer is over this control in an active thread.
    CPoint ptScreen = pt;
    ClientToScreen(&ptScreen);
    if (::WindowFromPoint(ptScreen) == m_hWnd && ::GetActiveWindow()) {
        if (!m_hover.bMouseTracked) {
            m_hover.bMouseTracked = true;
            TRACKMOUSEEVENT tme = { sizeof(tme), TME_LEAVE, m_hWnd, 0 };
            ::_TrackMouseEvent(&tme);
        }
    } else {
        m_hover.bMouseTracked = false;
    }
    UpdateTooltip();
}

void CQuadrilleCtrl::OnMouseMove(UINT, CPoint point)
{
    FollowPointer(point);
    Default();
}

LRESULT CQuadrilleCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    m_hover.bMouseTracked = false;
    const bool bFramed = IsPointerOverPart() && IsTrackMouse();
    DrawTrackRect(FALSE, nullptr);
    // Without the frame the bar speaks of the caret again, not of the value left.
    if (bFramed)
        InvalidateBar();
    return 0;
}

void CQuadrilleCtrl::OnLButtonDown(UINT, CPoint)
{
    if (IsPointerOverPart() && IsValueCellPart(m_hover.nPart)) {
        CancelEdit();
        SetSelection64(m_hover.nIndex, -1, TRUE);
        m_caret.bDragSelecting = IsSelecting() != FALSE;
    }
    Default();
}

void CQuadrilleCtrl::OnLButtonUp(UINT, CPoint)
{
    if (m_caret.bDragSelecting)
        NotifySelection();
    m_caret.bDragSelecting = false;
    Default();
}

void CQuadrilleCtrl::NotifySelection()
{
    if (m_hWnd && m_hNotifyWnd && m_caret.nSelFirst != m_caret.nSelLast)
        SendNotify(QCN_SELECTION_MADE, m_caret.nSelFirst, m_caret.nSelLast, static_cast<UINT>(m_caret.nSelLast));
}

void CQuadrilleCtrl::OnLButtonDblClk(UINT, CPoint)
{
    bool bClosed = false;
    if (CValueEdit* pEdit = GetEditor()) {
        if (!IsPointerOverPart()) {
            pEdit->SetFocus();
            return;
        }
        const bool bAddressEdit = PartField(m_edit.nPart) == QCF_ADDRESS;
        if (!bAddressEdit)
            CommitEdit(pEdit->GetEditValue(), FALSE);
        CancelEdit();
        bClosed = true;
        if (bAddressEdit)
            Redraw();
    }
    const bool bAllowed = IsPointerOverPart() && (!IsReadOnly() || PartField(m_hover.nPart) == QCF_ADDRESS);
    if (IsValueCellPart(m_hover.nPart))
        SetSelection64(m_hover.nIndex, -1, TRUE);
    if (!bAllowed) {
        Default();
        return;
    }
    if (m_hover.nPart == QCH_ADDRESS)
        BeginEdit64(m_hover.nIndex, QCH_ADDRESS);
    else
        BeginEdit64(bClosed && IsBarPart(m_hover.nPart) ? -1 : m_caret.nSelFirst, m_hover.nPart);
}

void CQuadrilleCtrl::OnRButtonDown(UINT, CPoint)
{
    // Deliberately nothing, not even the default handling: the menu comes from PreTranslateMessage.
}

void CQuadrilleCtrl::ShowContextMenu(const MSG& msg)
{
    if (!m_contextMenu.m_hMenu || !IsPointerOverPart() || !IsValueCellPart(m_hover.nPart))
        return;
    HMENU hPopup = ::GetSubMenu(m_contextMenu.m_hMenu, 0);
    bool bAlive;
    if (m_data.bHostSource) {
        NMQUADRILLEMENU64 nm = {};
        nm.hMenu = hPopup;
        nm.nPart = m_hover.nPart;
        nm.nIndex = m_hover.nIndex;
        bAlive = NotifyHost(nm.hdr, QCN_CONTEXT_MENU64);
    } else {
        NMQUADRILLEMENU nm = {};
        nm.hMenu = hPopup;
        nm.nPart = m_hover.nPart;
        nm.nIndex = static_cast<int>(m_hover.nIndex);
        bAlive = NotifyHost(nm.hdr, QCN_CONTEXT_MENU);
    }
    if (!bAlive || !hPopup)
        return;
    // The menu needs the notification window as its owner: without one nothing is shown.
    if (m_hNotifyWnd) {
        const UINT nCommand = static_cast<UINT>(::TrackPopupMenuEx(
            hPopup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, msg.pt.x, msg.pt.y, m_hNotifyWnd, nullptr));
        if (nCommand != 0)
            ::PostMessageA(m_hNotifyWnd, WM_COMMAND, LOWORD(nCommand), 0);
    }
    if (!m_hWnd)
        return;
    CPoint pt = msg.pt;
    ScreenToClient(&pt);
    m_hover.nPart = HitTest64(pt, m_hover.nIndex);
    m_hover.rcTrack = GetPartRect64(m_hover.nIndex, m_hover.nPart);
    Redraw(TRUE);
}

BOOL CQuadrilleCtrl::PreTranslateMessage(MSG* pMsg)
{
    EnsureTooltip();
    switch (pMsg->message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_HSCROLL:
    case WM_VSCROLL:
        // A click may change the value: the text is rebuilt at the next move.
        if (m_wndToolTip.m_hWnd)
            m_wndToolTip.Activate(FALSE);
        m_hover.nTipIndex = -1;
        break;
    default:
        break;
    }
    if (m_wndToolTip.m_hWnd)
        m_wndToolTip.RelayEvent(pMsg);

    if (pMsg->message == WM_RBUTTONDOWN && pMsg->hwnd == m_hWnd)
        ShowContextMenu(*pMsg);

    if (pMsg->message == WM_KEYDOWN) {
        const unsigned nKey = static_cast<unsigned>(pMsg->wParam);
        const bool bCtrl = AfxIsKeyDown(VK_CONTROL);
        const int nAction = qcore::PreTranslatedKeyAction(nKey, bCtrl, AfxIsKeyDown(VK_SHIFT));
        // A shortcut that opens nothing here is the host's: its accelerators come next.
        if (bCtrl && nAction >= QEA_HEX) {
            switch (qcore::ShortcutUse(nAction, GetEditor() != nullptr, m_dwGridStyle)) {
            case qcore::Shortcut::OpenEditor:
                if (SwitchEditField(nAction, FALSE))
                    return TRUE;
                break;
            case qcore::Shortcut::SelectAll:
                SelectAll();
                NotifySelection();
                return TRUE;
            case qcore::Shortcut::Host:
                break;
            }
        }
        if (!bCtrl && nKey == VK_RETURN && !GetEditor()) {
            m_edit.nPart = NextEditField(QCH_ADDRESS);
            m_edit.nIndex = m_caret.nSelFirst;
            BeginEdit64(-1, -1);
            return TRUE;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CQuadrilleCtrl::OnKeyDown(UINT nChar, UINT, UINT)
{
    const int nAction = qcore::GridKeyAction(nChar, AfxIsKeyDown(VK_CONTROL));
    if (nAction == QEA_NONE) {
        Default();
        return;
    }
    if (AfxIsKeyDown(VK_SHIFT) && IsSelecting())
        ExtendSelection(nAction);
    else
        MoveCaret(nAction, FALSE, 0);
}

void CQuadrilleCtrl::ExtendSelection(int nAction)
{
    CancelEdit();
    const qcore::SelectionMove move = qcore::ExtendSelection(nAction, m_caret.nSelAnchor, m_caret.nSelEnd, m_geometry.nValuesPerRow,
                                                             m_geometry.nValuesPerPage, m_data.nValueCount);
    const std::int64_t nOldTop = m_caret.nTopIndex, nOldFirst = m_caret.nSelFirst, nOldLast = m_caret.nSelLast;
    m_caret.nSelFirst = move.nFirst;
    m_caret.nSelLast = move.nLast;
    m_caret.nSelEnd = move.nEnd;
    if (!ShowCaretMove(move.nShow, nOldTop, nOldFirst, nOldLast))
        return;
    if (move.bMoved)
        NotifySelection();
}

bool CQuadrilleCtrl::ShowCaretMove(std::int64_t nShow, std::int64_t nOldTop, std::int64_t nOldFirst, std::int64_t nOldLast)
{
    // Only the selection moved: the rows it left and reached, and the bar, are drawn again.
    const bool bScrolled = MoveTopToShow(nShow);
    if (bScrolled)
        ScrollView(nOldTop);
    InvalidateRows(nOldFirst, nOldLast);
    InvalidateRows(m_caret.nSelFirst, m_caret.nSelLast);
    InvalidateBar();
    if (bScrolled && !SendNotify(QCN_TOP_INDEX_CHANGED, m_caret.nTopIndex, m_caret.nTopIndex))
        return false;
    ReportCaret();
    return true;
}

UINT CQuadrilleCtrl::OnGetDlgCode()
{
    // On a dialog the arrow keys move the caret, not the focus; Tab still leaves the control,
    // and Enter and the field shortcuts that open an editor are taken before the dialog sees them.
    return DLGC_WANTARROWS;
}

void CQuadrilleCtrl::MoveCaret(int nAction, BOOL bFromEditor, UINT nValue)
{
    if (bFromEditor)
        CommitEdit(nValue, TRUE);
    else
        CancelEdit();
    if (nAction == QEA_NEXT_FIELD)
        m_edit.nPart = NextEditField(m_edit.nPart);
    else if (nAction == QEA_PREV_FIELD)
        m_edit.nPart = PrevEditField(m_edit.nPart);
    const qcore::CaretMove move = qcore::MoveTarget(nAction, m_caret.nSelFirst, m_geometry.nValuesPerRow,
                                                    m_geometry.nValuesPerPage, m_data.nValueCount);
    const std::int64_t nOldTop = m_caret.nTopIndex, nOldFirst = m_caret.nSelFirst, nOldLast = m_caret.nSelLast;
    // A plain move collapses a range, on the caret when the caret cannot move.
    if (move.bSelect || m_caret.nSelFirst != m_caret.nSelLast)
        SetSelection64(move.bSelect ? move.nTarget : m_caret.nSelFirst, -1, FALSE);
    if (!bFromEditor) {
        ShowCaretMove(move.nTarget, nOldTop, nOldFirst, nOldLast);
        return;
    }
    // The commit told the host, who may have changed anything: all is drawn again.
    EnsureVisible64(move.nTarget);
    ReportCaret();
    m_edit.nIndex = m_caret.nSelFirst;
    BeginEdit64(-1, -1);
}

void CQuadrilleCtrl::OnSetFocus(CWnd*)
{
    m_caret.bFocused = true;
    Redraw();
    // The system reports the window's focus; clients hear which value has it too.
    if (m_data.nValueCount > 0)
        ::NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, AccessibleChildOf(m_caret.nSelEnd));
}

void CQuadrilleCtrl::OnKillFocus(CWnd*)
{
    Default();
    m_caret.bFocused = false;
    Redraw();
}

BOOL CQuadrilleCtrl::ScrollRows(UINT nCode, std::int64_t nLines, bool bWheel)
{
    if (IsCellPart(m_edit.nPart))
        CancelEdit();  // a cell editor would be left over another value
    const int R = m_geometry.nValuesPerRow;
    if (R <= 0 || !m_wndScrollBar.m_hWnd)
        return TRUE;
    int nTrack = 0;
    if (nCode == SB_THUMBTRACK) {
        SCROLLINFO si = {};
        if (!m_wndScrollBar.GetScrollInfo(&si, SIF_TRACKPOS))
            return FALSE;
        nTrack = si.nTrackPos;
    }
    // The rows are the last paint's; a block that shrank since must not be scrolled past.
    const std::int64_t nLastRow = m_data.nValueCount > 0 ? (m_data.nValueCount - 1) / R : 0;
    const std::int64_t nRow =
        std::min(nLastRow, qcore::ScrollRow(static_cast<int>(nCode), m_caret.nTopIndex / R,
                                            m_geometry.nValuesPerPage / R, m_scrollMap, nTrack, nLines));
    const bool bMoved = nRow * R != m_caret.nTopIndex;
    if (bMoved) {
        const std::int64_t nOldTop = m_caret.nTopIndex;
        m_caret.nTopIndex = nRow * R;
        ScrollView(nOldTop);  // paints what was pending first, the old thumb with it
    }
    SetThumb(m_scrollMap.nMax, qcore::ScrollPositionOf(m_scrollMap, nRow), bWheel);
    if (bMoved) {
        if (!SendNotify(QCN_TOP_INDEX_CHANGED, m_caret.nTopIndex, m_caret.nTopIndex))
            return FALSE;
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        FollowPointer(pt);
    }
    return TRUE;
}

void CQuadrilleCtrl::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    if (ScrollRows(nSBCode))
        Default();
}

BOOL CQuadrilleCtrl::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // The rows a notch the user chose in the system (asked each time: it may change), or a page.
    UINT nLinesPerNotch = 3;
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &nLinesPerNotch, 0);
    const int R = m_geometry.nValuesPerRow;
    const std::int64_t nRows =
        qcore::WheelRows(m_hover.nWheelCarry, zDelta, nLinesPerNotch, R > 0 ? m_geometry.nValuesPerPage / R : 0);
    if (nRows != 0)
        ScrollRows(nRows < 0 ? SB_LINEUP : SB_LINEDOWN, nRows < 0 ? -nRows : nRows, true);
    return static_cast<BOOL>(Default());
}

namespace {
constexpr UINT_PTR kToolId = 1;
constexpr int kTipWidth = 400;  // at 96 DPI
}  // namespace

void CQuadrilleCtrl::EnsureTooltip()
{
    if (m_wndToolTip.m_hWnd || !m_hWnd)
        return;
    if (!m_wndToolTip.Create(this))
        return;
    // A pop-up's owner is made the top-level window; the tooltip's notifications (custom draw)
    // belong to this control, so it is made the owner again.
    ::SetWindowLongPtrA(m_wndToolTip.m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(m_hWnd));
    m_wndToolTip.Activate(TRUE);
    SizeTooltip();
}

void CQuadrilleCtrl::SizeTooltip()
{
    // Its lines wrap at the same length in points at every DPI.
    if (m_wndToolTip.m_hWnd)
        m_wndToolTip.SetMaxTipWidth(AfxScaleForDpi(kTipWidth, GetGridDpi()));
}

void CQuadrilleCtrl::SetTooltipFormat(const CString& strFormat, BOOL bActivate)
{
    EnsureTooltip();
    m_look.strTooltipFormat = strFormat;
    if (!m_wndToolTip.m_hWnd)
        return;
    if (m_wndToolTip.GetToolCount() == 0) {
        CRect rcClient;
        GetClientRect(&rcClient);
        m_wndToolTip.AddTool(this, "", &rcClient, kToolId);
    }
    m_wndToolTip.Activate(!strFormat.IsEmpty() && bActivate);
}

void CQuadrilleCtrl::SetTooltipFormat(UINT nStringId, BOOL bActivate)
{
    char szFormat[1024] = {};
    ::LoadStringA(AfxGetResourceHandle(), nStringId, szFormat, sizeof(szFormat));
    SetTooltipFormat(CString(szFormat), bActivate);
}

void CQuadrilleCtrl::ActivateTooltip(BOOL bActivate)
{
    if (m_wndToolTip.m_hWnd && m_wndToolTip.GetToolCount() > 0)
        m_wndToolTip.Activate(bActivate);
}

CToolTipCtrl* CQuadrilleCtrl::GetTooltipCtrl()
{
    EnsureTooltip();
    return &m_wndToolTip;
}

namespace {
// A character in the system's code page, which the tooltip's 8-bit text is shown in (UTF-8
// under the programs' manifest, a legacy code page for other hosts): '?' where it has none.
void AppendInCodePage(std::string& str, char32_t ch)
{
    std::u16string strUnits;
    qcore::AppendUtf16(strUnits, ch);
    char buffer[8];
    const int nBytes = ::WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWCH>(strUnits.data()),
                                             static_cast<int>(strUnits.size()), buffer, sizeof(buffer), nullptr, nullptr);
    str.append(buffer, static_cast<size_t>(std::max(nBytes, 0)));
}
}  // namespace

CString CQuadrilleCtrl::BuildTooltipText64(LONGLONG nIndex) const
{
    // The value's four bytes, with the character set's bytes of context around them.
    const auto nContext = static_cast<std::int64_t>(m_charSet.ContextBytes());
    const std::int64_t nStart = qcore::ValueStart(m_dwGridStyle, nIndex);
    const std::int64_t nFrom = std::max<std::int64_t>(nStart - nContext, 0);
    const std::int64_t nTo = std::min(nStart + 4 + nContext, m_data.nByteCount);
    std::uint8_t bytes[16] = {};
    qcore::ByteSpan span = { bytes, nFrom, 0 };
    if (nFrom < nTo)
        span.nCount = static_cast<std::int64_t>(
            m_data.pSource->Read(static_cast<std::uint64_t>(nFrom), bytes, static_cast<size_t>(nTo - nFrom)));
    const qcore::TooltipSource source = { span, m_dwGridStyle, m_look.chSpecial, m_look.nFieldDigits[QCF_ADDRESS],
                                          &m_charSet, SymbolChar(), AppendInCodePage };
    return CString(qcore::ExpandTooltip(m_look.strTooltipFormat.str(), nIndex, source));
}

void CQuadrilleCtrl::UpdateTooltip()
{
    if (!m_wndToolTip.m_hWnd) {
        m_hover.nTipIndex = -1;
        return;
    }
    if (m_hover.nIndex >= 0 && IsValueCellPart(m_hover.nPart)) {
        if (m_hover.nIndex == m_hover.nTipIndex) {
            m_wndToolTip.Activate(TRUE);
            return;
        }
        m_wndToolTip.Activate(FALSE);
        // A value that cannot be read has no text to tell.
        m_wndToolTip.UpdateTipText(IsValueReadable(m_hover.nIndex) ? BuildTooltipText64(m_hover.nIndex) : CString(), this, kToolId);
        m_hover.nTipIndex = m_hover.nIndex;
        return;
    }
    m_wndToolTip.UpdateTipText("", this, kToolId);
    m_wndToolTip.Activate(FALSE);
    m_hover.nTipIndex = -1;
}
