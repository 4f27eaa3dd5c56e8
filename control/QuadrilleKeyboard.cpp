// The keyboard: caret moves, the editor's chains of commit-move-reopen, field switches into the
// control bar, and the focus.
#include "QuadrilleCtrl.h"

#include "core/EditRules.h"
#include "core/Navigation.h"

namespace {
// The control-bar item a field action opens the editor in.
int BarPartOf(int nAction)
{
    switch (nAction) {
    case QEA_HEX: return QCH_BAR_HEX;
    case QEA_DEC: return QCH_BAR_DEC;
    case QEA_BIN: return QCH_BAR_BIN;
    case QEA_OCT: return QCH_BAR_OCT;
    case QEA_ASCII: return QCH_BAR_ASCII;
    default: return QCH_NONE;
    }
}
}  // namespace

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
        if (bCtrl && nAction >= QEA_HEX) {
            SwitchEditField(nAction, FALSE);
            return TRUE;
        }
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
    // and Enter and the field shortcuts are taken before the dialog sees them.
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
    const qcore::CaretMove move = qcore::MoveTarget(nAction, m_nSelFirst, m_nValuesPerRow, m_nValuesPerPage, m_nValueCount);
    if (move.bSelect)
        SetSelection(move.nTarget, -1, FALSE);
    EnsureVisible(move.nTarget);
    if (bFromEditor) {
        m_nEditIndex = m_nSelFirst;
        BeginEdit(-1, -1);
    }
}

BOOL CQuadrilleCtrl::SwitchEditField(int nAction, BOOL bFromEditor)
{
    if (IsReadOnly())
        return FALSE;
    const int nPart = BarPartOf(nAction);
    if (nPart == QCH_NONE || !IsPartShown(nPart))
        return FALSE;
    if (bFromEditor) {
        if (m_pEdit && m_nEditPart == nPart)
            return FALSE;
        CancelEdit();
    } else {
        m_nEditIndex = m_nSelFirst;
    }
    m_nEditPart = nPart;
    DrawBarValues(nullptr, FALSE, m_nEditIndex);
    BeginEdit(-1, -1);
    return TRUE;
}

int CQuadrilleCtrl::NextEditField(int nPart) const
{
    return qcore::NextField(nPart, m_dwGridStyle);
}

int CQuadrilleCtrl::PrevEditField(int nPart) const
{
    return qcore::PrevField(nPart, m_dwGridStyle);
}

void CQuadrilleCtrl::OnEditMove(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // The address editor keeps the focus: moves do nothing there.
    if (PartField(m_nEditPart) == QCF_ADDRESS)
        return;
    const auto* pEdit = reinterpret_cast<const NMVALUEEDIT*>(pNMHDR);
    MoveCaret(pEdit->nAction, TRUE, pEdit->nValue);
}

void CQuadrilleCtrl::OnEditSwitchField(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    SwitchEditField(reinterpret_cast<const NMVALUEEDIT*>(pNMHDR)->nAction, TRUE);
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
