// The notification window, the context menu and the WM_NOTIFY reports to the host.
#include "QuadrilleCtrl.h"

void CQuadrilleCtrl::EnableNotify(BOOL bEnable)
{
    // Only a child window has a parent; a top-level window's owner is not one.
    const bool bChild = m_hWnd && (GetStyle() & WS_CHILD);
    m_hNotifyWnd = bEnable && bChild ? ::GetParent(m_hWnd) : nullptr;
}

BOOL CQuadrilleCtrl::SetContextMenu(UINT nMenuId, BOOL bRedraw)
{
    if (m_hContextMenu)
        ::DestroyMenu(m_hContextMenu);
    m_hContextMenu = nullptr;
    if (nMenuId != 0) {
        m_hContextMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(LOWORD(nMenuId)));
        if (!m_hContextMenu)
            return FALSE;
    }
    if (bRedraw)
        Redraw(TRUE);
    return TRUE;
}

bool CQuadrilleCtrl::SendNotifyRecord(NMHDR& hdr, UINT nCode)
{
    if (!m_hWnd || !m_hNotifyWnd)
        return m_hWnd != nullptr;
    hdr.hwndFrom = m_hWnd;
    hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    hdr.code = nCode;
    // The answer is ignored; a target that no longer exists just gets nothing.
    ::SendMessageA(m_hNotifyWnd, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
    return m_hWnd != nullptr;
}

bool CQuadrilleCtrl::SendNotify(UINT nCode, int nIndex, int nValue)
{
    NMQUADRILLE nm = {};
    nm.nIndex = nIndex;
    nm.nValue = nValue;
    return SendNotifyRecord(nm.hdr, nCode);
}
