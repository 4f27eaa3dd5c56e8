// Scrolling rows with the scroll bar and the mouse wheel.
#include "QuadrilleCtrl.h"

#include "core/Navigation.h"

#include <algorithm>

BOOL CQuadrilleCtrl::ScrollRows(UINT nCode)
{
    if (IsCellPart(m_nEditPart))
        CancelEdit();  // a cell editor would be left over another value
    const int R = m_nValuesPerRow;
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
                                                              nMin, nMax, m_nValuesPerPage / R, nTrack));
    m_wndScrollBar.SetScrollPos(nPos, TRUE);
    if (nPos * R != m_nTopIndex) {
        m_nTopIndex = nPos * R;
        Redraw();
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
