// Input: the pointer (hover frame and control bar, selection by press and drag, the editor on
// double-click, the context menu), the keyboard's caret moves and shortcuts, scrolling with
// the scroll bar and the wheel, and the tooltip.
#include "QuadrilleCtrl.h"

#include "core/EditRules.h"
#include "core/InputCodes.h"
#include "core/Navigation.h"
#include "core/TooltipFormat.h"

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

void CQuadrilleCtrl::FollowPointer(CPoint pt)
{
    CClientDC dc(this);
    DrawTrackRect(FALSE, &dc);
    m_nHoverPart = HitTest(pt, m_nHoverIndex);
    m_rcTrack = GetPartRect(m_nHoverIndex, m_nHoverPart);

    if (m_bDragSelecting && IsPointerOverPart() && IsValueCellPart(m_nHoverPart)) {
        const int nFirst = std::min(m_nHoverIndex, m_nSelAnchor);
        const int nLast = std::max(m_nHoverIndex, m_nSelAnchor);
        if (nFirst != m_nSelFirst || nLast != m_nSelLast) {
            m_nSelFirst = nFirst;
            m_nSelLast = nLast;
            Redraw();
        }
    }
    // The bar shows the value now current (the one under the pointer, or the caret's), under
    // the frame when that is on one of its items.
    if (m_dwGridStyle & QCS_BAR_MASK)
        DrawBarValues(&dc, FALSE, -1);
    DrawTrackRect(TRUE, &dc);

    // One leave report while the pointer is over this control in an active thread.
    CPoint ptScreen = pt;
    ClientToScreen(&ptScreen);
    if (::WindowFromPoint(ptScreen) == m_hWnd && ::GetActiveWindow()) {
        if (!m_bMouseTracked) {
            m_bMouseTracked = TRUE;
            TRACKMOUSEEVENT tme = { sizeof(tme), TME_LEAVE, m_hWnd, 0 };
            ::_TrackMouseEvent(&tme);
        }
    } else {
        m_bMouseTracked = FALSE;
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
    m_bMouseTracked = FALSE;
    const bool bFramed = IsPointerOverPart() && IsTrackMouse();
    DrawTrackRect(FALSE, nullptr);
    // Without the frame the bar speaks of the caret again, not of the value left.
    if (bFramed)
        InvalidateBar();
    return 0;
}

void CQuadrilleCtrl::OnLButtonDown(UINT, CPoint)
{
    if (IsPointerOverPart() && IsValueCellPart(m_nHoverPart)) {
        CancelEdit();
        SetSelection(m_nHoverIndex, -1, TRUE);
        m_bDragSelecting = IsSelecting();
    }
    Default();
}

void CQuadrilleCtrl::OnLButtonUp(UINT, CPoint)
{
    if (m_bDragSelecting && m_hWnd && m_hNotifyWnd && m_nSelFirst != m_nSelLast)
        SendNotify(QCN_SELECTION_MADE, m_nSelFirst, m_nSelLast);
    m_bDragSelecting = FALSE;
    Default();
}

void CQuadrilleCtrl::OnLButtonDblClk(UINT, CPoint)
{
    bool bClosed = false;
    if (m_pEdit) {
        if (!IsPointerOverPart()) {
            m_pEdit->SetFocus();
            return;
        }
        const bool bAddressEdit = PartField(m_nEditPart) == QCF_ADDRESS;
        if (!bAddressEdit)
            CommitEdit(m_pEdit->GetEditValue(), FALSE);
        CancelEdit();
        bClosed = true;
        if (bAddressEdit)
            Redraw();
    }
    const bool bAllowed = IsPointerOverPart() && (!IsReadOnly() || PartField(m_nHoverPart) == QCF_ADDRESS);
    if (IsValueCellPart(m_nHoverPart))
        SetSelection(m_nHoverIndex, -1, TRUE);
    if (!bAllowed) {
        Default();
        return;
    }
    if (m_nHoverPart == QCH_ADDRESS)
        BeginEdit(m_nHoverIndex, QCH_ADDRESS);
    else
        BeginEdit(bClosed && IsBarPart(m_nHoverPart) ? -1 : m_nSelFirst, m_nHoverPart);
}

void CQuadrilleCtrl::OnRButtonDown(UINT, CPoint)
{
    // Deliberately nothing, not even the default handling: the menu comes from PreTranslateMessage.
}

void CQuadrilleCtrl::ShowContextMenu(const MSG& msg)
{
    if (!m_hContextMenu || !IsPointerOverPart() || !IsValueCellPart(m_nHoverPart))
        return;
    HMENU hPopup = ::GetSubMenu(m_hContextMenu, 0);
    NMQUADRILLEMENU nm = {};
    nm.hMenu = hPopup;
    nm.nPart = m_nHoverPart;
    nm.nIndex = m_nHoverIndex;
    if (!NotifyHost(nm.hdr, QCN_CONTEXT_MENU) || !hPopup)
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
    m_nHoverPart = HitTest(pt, m_nHoverIndex);
    m_rcTrack = GetPartRect(m_nHoverIndex, m_nHoverPart);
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
        m_nTipIndex = -1;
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
        if (bCtrl && nAction >= QEA_HEX && SwitchEditField(nAction, FALSE))
            return TRUE;
        if (!bCtrl && nKey == VK_RETURN && !m_pEdit) {
            m_nEditPart = NextEditField(QCH_ADDRESS);
            m_nEditIndex = m_nSelFirst;
            BeginEdit(-1, -1);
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
    MoveCaret(nAction, FALSE, 0);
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
        m_nEditPart = NextEditField(m_nEditPart);
    else if (nAction == QEA_PREV_FIELD)
        m_nEditPart = PrevEditField(m_nEditPart);
    const qcore::CaretMove move = qcore::MoveTarget(nAction, m_nSelFirst, m_geometry.nValuesPerRow,
                                                    m_geometry.nValuesPerPage, m_nValueCount);
    const int nOldTop = m_nTopIndex, nOldFirst = m_nSelFirst, nOldLast = m_nSelLast;
    if (move.bSelect)
        SetSelection(move.nTarget, -1, FALSE);
    if (!bFromEditor) {
        // Only the caret moved: the rows it left and reached, and the bar, are drawn again.
        const bool bScrolled = MoveTopToShow(move.nTarget);
        if (bScrolled)
            ScrollView(nOldTop);
        InvalidateRows(nOldFirst, nOldLast);
        InvalidateRows(m_nSelFirst, m_nSelLast);
        InvalidateBar();
        if (bScrolled)
            SendNotify(QCN_TOP_INDEX_CHANGED, m_nTopIndex, 0);
        return;
    }
    // The commit told the host, who may have changed anything: all is drawn again.
    EnsureVisible(move.nTarget);
    m_nEditIndex = m_nSelFirst;
    BeginEdit(-1, -1);
}

void CQuadrilleCtrl::OnSetFocus(CWnd*)
{
    m_bFocused = TRUE;
    Redraw();
}

void CQuadrilleCtrl::OnKillFocus(CWnd*)
{
    Default();
    m_bFocused = FALSE;
    Redraw();
}

BOOL CQuadrilleCtrl::ScrollRows(UINT nCode)
{
    if (IsCellPart(m_nEditPart))
        CancelEdit();  // a cell editor would be left over another value
    const int R = m_geometry.nValuesPerRow;
    if (R <= 0 || !m_wndScrollBar.m_hWnd)
        return TRUE;
    int nMin = 0, nMax = 0;
    m_wndScrollBar.GetScrollRange(&nMin, &nMax);
    int nTrack = 0;
    if (nCode == SB_THUMBTRACK) {
        SCROLLINFO si = {};
        if (!m_wndScrollBar.GetScrollInfo(&si, SIF_TRACKPOS))
            return FALSE;
        nTrack = si.nTrackPos;
    }
    // The range is the last paint's; a block that shrank since must not be scrolled past.
    const int nLastRow = m_nValueCount > 0 ? (m_nValueCount - 1) / R : 0;
    const int nPos = std::min(nLastRow, qcore::ScrollPosition(static_cast<int>(nCode), m_wndScrollBar.GetScrollPos(),
                                                              nMin, nMax, m_geometry.nValuesPerPage / R, nTrack));
    const bool bMoved = nPos * R != m_nTopIndex;
    if (bMoved) {
        const int nOldTop = m_nTopIndex;
        m_nTopIndex = nPos * R;
        ScrollView(nOldTop);  // paints what was pending first, the old thumb with it
    }
    SetThumb(nMax, nPos);
    if (bMoved) {
        if (!SendNotify(QCN_TOP_INDEX_CHANGED, m_nTopIndex, 0))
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
    // One row per message, whatever the size of the delta.
    ScrollRows(zDelta < 0 ? SB_LINEDOWN : SB_LINEUP);
    return static_cast<BOOL>(Default());
}

namespace {
constexpr UINT_PTR kToolId = 1;
constexpr int kTipWidth = 400;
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
    m_wndToolTip.SetMaxTipWidth(kTipWidth);
}

void CQuadrilleCtrl::SetTooltipFormat(const CString& strFormat, BOOL bActivate)
{
    EnsureTooltip();
    m_strTooltipFormat = strFormat;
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

CString CQuadrilleCtrl::BuildTooltipText(int nIndex) const
{
    const qcore::TooltipSource source = { m_pData, m_nByteCount, m_dwGridStyle, m_chSpecial,
                                          m_nFieldDigits[QCF_ADDRESS] };
    return CString(qcore::ExpandTooltip(m_strTooltipFormat.str(), nIndex, source));
}

void CQuadrilleCtrl::UpdateTooltip()
{
    if (!m_wndToolTip.m_hWnd) {
        m_nTipIndex = -1;
        return;
    }
    if (m_nHoverIndex >= 0 && IsValueCellPart(m_nHoverPart)) {
        if (m_nHoverIndex == m_nTipIndex) {
            m_wndToolTip.Activate(TRUE);
            return;
        }
        m_wndToolTip.Activate(FALSE);
        m_wndToolTip.UpdateTipText(BuildTooltipText(m_nHoverIndex), this, kToolId);
        m_nTipIndex = m_nHoverIndex;
        return;
    }
    m_wndToolTip.UpdateTipText("", this, kToolId);
    m_wndToolTip.Activate(FALSE);
    m_nTipIndex = -1;
}
