// In-place editing: opening, committing and cancelling the editor, the editor's notifications,
// and its switches between fields.
#include "QuadrilleCtrl.h"

#include "core/Navigation.h"
#include "fw/Debug.h"

namespace {
constexpr DWORD kEditorStyle = WS_CHILD | WS_VISIBLE | ES_CENTER;

// The grid's editor belongs to its window. The grid ends an edit by destroying the window,
// often from inside the editor's own key handler; the layer keeps the object alive until that
// handler has returned, and the object then frees itself. The grid knows it by its window
// alone, so an editor whose window went by any hand is simply no longer there.
class CGridEditor : public CValueEdit {
protected:
    void PostNcDestroy() override { delete this; }
};

// The editor's notation for a field kind.
int NotationOf(int nField)
{
    switch (nField) {
    case QCF_DEC: return QEB_DEC;
    case QCF_BIN: return QEB_BIN;
    case QCF_OCT: return QEB_OCT;
    case QCF_ASCII: return QEB_ASCII;
    default: return QEB_HEX;  // hexadecimal and the address
    }
}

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

CValueEdit* CQuadrilleCtrl::GetEditor() const
{
    return static_cast<CValueEdit*>(CWnd::FromHandlePermanent(m_hWndEdit));
}

BOOL CQuadrilleCtrl::CancelEdit()
{
    CValueEdit* pEdit = GetEditor();
    m_hWndEdit = nullptr;
    if (!pEdit)
        return FALSE;
    pEdit->DestroyWindow();  // the editor goes with its window
    return TRUE;
}

void CQuadrilleCtrl::BeginEdit(int nIndex, int nPart)
{
    CancelEdit();
    if (nIndex >= 0)
        m_nEditIndex = nIndex;
    if (nPart >= 0)
        m_nEditPart = nPart;
    const int nField = PartField(m_nEditPart);
    if (nField < QCF_ADDRESS || nField > QCF_ASCII)
        return;
    auto editable = [&] {
        // An edit of a value the block does not have would be reported to the host as if it did.
        return m_hWnd && !GetEditor() && m_nEditIndex >= 0 && m_nEditIndex < m_nValueCount &&
               (!(m_dwGridStyle & QCS_READ_ONLY) || nField == QCF_ADDRESS);
    };
    if (!editable())
        return;
    // Scrolling tells the host, who may change the block, the style or the window meanwhile,
    // or open an editor of its own.
    if (IsCellPart(m_nEditPart) && (EnsureVisible(m_nEditIndex), !editable()))
        return;

    const CRect rcEdit = GetPartRect(m_nEditIndex, m_nEditPart);
    // A part the layout left out, or one outside a window too small for it, has nothing to
    // edit over.
    CRect rcClient, rcVisible;
    GetClientRect(&rcClient);
    if (!::IntersectRect(&rcVisible, &rcEdit, &rcClient))
        return;
    ASSERT(!GetEditor());  // one editor at most: the one before was ended above
    auto* pEdit = new CGridEditor;
    if (!pEdit->Create(kEditorStyle, rcEdit, this, kEditorId))
        return;  // the editor has deleted itself
    m_hWndEdit = pEdit->m_hWnd;
    pEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.m_hObject), TRUE);
    for (int i = QEC_EDIT_FG; i <= QEC_ERROR_BG; ++i)
        pEdit->SetEditColor(i, m_crColors[QCC_EDIT_FG + i], i == QEC_ERROR_BG);

    if (nField == QCF_ADDRESS) {
        const UINT nFirst = static_cast<UINT>(m_nOffsetAddress);
        pEdit->SetEditValue(nFirst + static_cast<UINT>(m_nEditIndex), QEB_HEX, QER_CUSTOM, nFirst,
                            nFirst + static_cast<UINT>(m_nValueCount) - 1);
    } else {
        const int nRange = (m_dwGridStyle & QCS_WORD_DATA) ? QER_WORD : QER_BYTE;
        pEdit->SetEditValue(static_cast<UINT>(GetValue(m_nEditIndex, TRUE, QCO_BY_STYLE, 0)), NotationOf(nField), nRange);
    }
    pEdit->SetFocus();
    pEdit->SetSel(0, -1);
}

BOOL CQuadrilleCtrl::CommitEdit(UINT nValue, BOOL bClose)
{
    CValueEdit* pEdit = GetEditor();
    if (!pEdit || !pEdit->IsValueInRange())
        return FALSE;
    // The block or the style may have changed under the editor: a value the block no longer
    // has, or one it may no longer change, is dropped rather than reported.
    const bool bAddress = PartField(m_nEditPart) == QCF_ADDRESS;
    if (m_nEditIndex >= m_nValueCount || (IsReadOnly() && !bAddress)) {
        CancelEdit();
        return TRUE;
    }
    if (pEdit->IsModified()) {
        if (bAddress)
            SetSelection(static_cast<int>(nValue - static_cast<UINT>(m_nOffsetAddress)), -1, TRUE);
        else if (!SendNotify(QCN_VALUE_CHANGED, m_nEditIndex, static_cast<int>(nValue))) {
            CancelEdit();  // its window went with the control's
            return TRUE;
        }
    }
    if (bClose) {
        CancelEdit();
        Redraw();
    }
    return TRUE;
}

void CQuadrilleCtrl::OnEditCommit(NMHDR* pNMHDR, LRESULT* pResult)
{
    CommitEdit(reinterpret_cast<NMVALUEEDIT*>(pNMHDR)->nValue, TRUE);
    *pResult = 0;
}

void CQuadrilleCtrl::OnEditCancel(NMHDR*, LRESULT* pResult)
{
    CancelEdit();
    *pResult = 0;
}

BOOL CQuadrilleCtrl::SwitchEditField(int nAction, BOOL bFromEditor)
{
    if (IsReadOnly())
        return FALSE;
    const int nPart = BarPartOf(nAction);
    if (nPart == QCH_NONE || !IsPartShown(nPart))
        return FALSE;
    if (bFromEditor) {
        if (GetEditor() && m_nEditPart == nPart)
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
