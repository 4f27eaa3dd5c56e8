// Following the mouse: hover frame and control bar, selection by press and drag, the editor on
// double-click, and the context menu on the right button.
#include "QuadrilleCtrl.h"

#include <commctrl.h>

#include <algorithm>

// Also called by ScrollRows, since scrolling puts another value under a pointer that has not
// moved. The old frame is dealt with first, while m_rcTrack still holds its rectangle.
void CQuadrilleCtrl::FollowPointer(CPoint pt)
{
    CClientDC dc(this);
    DrawTrackRect(FALSE, &dc);
    m_nHoverPart = HitTest(pt, m_nHoverIndex);
    m_rcTrack = GetPartRect(m_nHoverIndex, m_nHoverPart);

    if (m_bDragSelecting && IsPointerOverPart() && IsValueCellPart(m_nHoverPart)) {
        // The anchor stays fixed while the range turns around it: with the anchor at 10, a pointer
        // at 6 selects 6 to 10 and one at 14 selects 10 to 14.
        const int nFirst = std::min(m_nHoverIndex, m_nSelAnchor);
        const int nLast = std::max(m_nHoverIndex, m_nSelAnchor);
        if (nFirst != m_nSelFirst || nLast != m_nSelLast) {
            m_nSelFirst = nFirst;
            m_nSelLast = nLast;
            Redraw();
        }
    }
    DrawTrackRect(TRUE, &dc);
    if ((m_dwGridStyle & QCS_BAR_MASK) && (m_nHoverPart == QCH_NONE || IsCellPart(m_nHoverPart)))
        DrawBarValues(&dc, FALSE, -1);

    // One leave report while the pointer is over this control in an active thread.
    CPoint ptScreen = pt;
    ClientToScreen(&ptScreen);
    if (::WindowFromPoint(ptScreen) == m_hWnd && ::GetActiveWindow()) {
        if (!m_bMouseTracked) {
            m_bMouseTracked = TRUE;
            // A TME_LEAVE request is used up by the one WM_MOUSELEAVE it brings, so OnMouseLeave
            // clears the flag and the next move asks again.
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
    DrawTrackRect(FALSE, nullptr);
    return 0;
}

void CQuadrilleCtrl::OnLButtonDown(UINT, CPoint)
{
    if (IsPointerOverPart() && IsValueCellPart(m_nHoverPart)) {
        CancelEdit();
        // This also sets the anchor from which FollowPointer stretches the range during a drag.
        SetSelection(m_nHoverIndex, -1, TRUE);
        m_bDragSelecting = IsSelecting();
    }
    Default();
}

void CQuadrilleCtrl::OnLButtonUp(UINT, CPoint)
{
    // A press and release on one value is not reported, only a drag that ended with a range.
    if (m_bDragSelecting && m_hWnd && m_hNotifyWnd && m_nSelFirst != m_nSelLast)
        SendNotify(QCN_SELECTION_MADE, m_nSelFirst, m_nSelLast);
    m_bDragSelecting = FALSE;
    Default();
}

// With an editor open, a double-click over no part just returns the focus to it. Over a part, a
// value edit is committed first, while an address edit is dropped and the grid redrawn.
void CQuadrilleCtrl::OnLButtonDblClk(UINT, CPoint)
{
    bool bClosed = false;
    if (m_pEdit) {
        if (!IsPointerOverPart()) {
            m_pEdit->SetFocus();
            return;
        }
        // Read before CancelEdit, while m_nEditPart still belongs to the open editor.
        const bool bAddressEdit = PartField(m_nEditPart) == QCF_ADDRESS;
        if (!bAddressEdit)
            CommitEdit(m_pEdit->GetEditValue(), FALSE);
        CancelEdit();
        bClosed = true;
        if (bAddressEdit)
            Redraw();
    }
    // The address field can be edited even when the control is read-only.
    const bool bAllowed = IsPointerOverPart() && (!IsReadOnly() || PartField(m_nHoverPart) == QCF_ADDRESS);
    if (IsValueCellPart(m_nHoverPart))
        SetSelection(m_nHoverIndex, -1, TRUE);
    if (!bAllowed) {
        Default();
        return;
    }
    // An address edit takes the index under the pointer. Other parts take the first selected
    // value, which SetSelection has just been asked to move for a value cell; a bar part gets -1
    // if this click closed an editor.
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
    // The host receives the menu handle before the menu is shown and can adjust it. A false result
    // means the control's window went away during the report.
    if (!SendNotifyRecord(nm.hdr, QCN_CONTEXT_MENU) || !hPopup)
        return;
    // The menu needs the notification window as its owner: without one nothing is shown.
    if (m_hNotifyWnd) {
        // With TPM_RETURNCMD the call returns the chosen command, or 0 if none was chosen, so the
        // command is posted to the host by hand below.
        const UINT nCommand = static_cast<UINT>(::TrackPopupMenuEx(
            hPopup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, msg.pt.x, msg.pt.y, m_hNotifyWnd, nullptr));
        if (nCommand != 0)
            ::PostMessageA(m_hNotifyWnd, WM_COMMAND, LOWORD(nCommand), 0);
    }
    // The menu runs its own message loop, in which this window can be destroyed.
    if (!m_hWnd)
        return;
    CPoint pt = msg.pt;
    ScreenToClient(&pt);
    // The hover is found again at the point of the click, not at the pointer's present place.
    m_nHoverPart = HitTest(pt, m_nHoverIndex);
    m_rcTrack = GetPartRect(m_nHoverIndex, m_nHoverPart);
    Redraw(TRUE);
}
