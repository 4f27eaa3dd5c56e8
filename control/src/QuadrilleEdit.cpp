// In-place editing: opening, committing and cancelling the editor, the editor's notifications,
// and its switches between fields.
#include "QuadrilleCtrl.h"

#include "core/EditRules.h"
#include "core/Navigation.h"
#include "fw/Debug.h"
#include "fw/MessageLoop.h"

namespace {
constexpr DWORD kEditorStyle = WS_CHILD | WS_VISIBLE | ES_CENTER;

// The grid's editor belongs to its window. The grid ends an edit by destroying the window,
// often from inside the editor's own key handler; the layer keeps the object alive until that
// handler has returned, and the object then frees itself. The grid knows it by its window
// alone, so an editor whose window went by any hand is simply no longer there.
class CGridEditor : public CValueEdit {
public:
    explicit CGridEditor(const CQuadrilleCtrl& grid) : m_grid(grid) {}

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // A field shortcut that opens nothing in the grid goes on to the host's accelerators,
        // as it does while the grid itself has the focus.
        if (pMsg->message == WM_KEYDOWN && AfxIsKeyDown(VK_CONTROL)) {
            const int nAction = qcore::PreTranslatedKeyAction(static_cast<unsigned>(pMsg->wParam), true, false);
            if (nAction >= QEA_HEX && qcore::ShortcutBarPart(nAction, m_grid.GetGridStyle()) == QCH_NONE)
                return FALSE;
        }
        return CValueEdit::PreTranslateMessage(pMsg);
    }

protected:
    void PostNcDestroy() override { delete this; }

private:
    const CQuadrilleCtrl& m_grid;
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
}  // namespace

CValueEdit* CQuadrilleCtrl::GetEditor() const
{
    return static_cast<CValueEdit*>(CWnd::FromHandlePermanent(m_edit.hWnd));
}

BOOL CQuadrilleCtrl::CancelEdit()
{
    CValueEdit* pEdit = GetEditor();
    m_edit.hWnd = nullptr;
    if (!pEdit)
        return FALSE;
    pEdit->DestroyWindow();  // the editor goes with its window
    return TRUE;
}

void CQuadrilleCtrl::BeginEdit64(LONGLONG nIndex, int nPart)
{
    CancelEdit();
    if (nIndex >= 0)
        m_edit.nIndex = nIndex;
    if (nPart >= 0)
        m_edit.nPart = nPart;
    const int nField = PartField(m_edit.nPart);
    if (nField < QCF_ADDRESS || nField > QCF_ASCII)
        return;
    auto editable = [&] {
        // An edit of a value the block does not have would be reported to the host as if it did.
        return m_hWnd && !GetEditor() && m_edit.nIndex >= 0 && m_edit.nIndex < m_data.nValueCount &&
               (!(m_dwGridStyle & QCS_READ_ONLY) || nField == QCF_ADDRESS);
    };
    if (!editable())
        return;
    // Scrolling tells the host, who may change the block, the style or the window meanwhile,
    // or open an editor of its own.
    if (IsCellPart(m_edit.nPart) && (EnsureVisible64(m_edit.nIndex), !editable()))
        return;

    const CRect rcEdit = GetPartRect64(m_edit.nIndex, m_edit.nPart);
    // A part the layout left out, or one outside a window too small for it, has nothing to
    // edit over.
    CRect rcClient, rcVisible;
    GetClientRect(&rcClient);
    if (!::IntersectRect(&rcVisible, &rcEdit, &rcClient))
        return;
    ASSERT(!GetEditor());  // one editor at most: the one before was ended above
    auto* pEdit = new CGridEditor(*this);
    if (!pEdit->Create(kEditorStyle, rcEdit, this, kEditorId))
        return;  // the editor has deleted itself
    m_edit.hWnd = pEdit->m_hWnd;
    pEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.m_hObject), TRUE);
    for (int i = QEC_EDIT_FG; i <= QEC_ERROR_BG; ++i)
        pEdit->SetEditColor(i, m_look.crColors[QCC_EDIT_FG + i], i == QEC_ERROR_BG);

    if (nField == QCF_ADDRESS) {
        // A source's addresses may need more than 32 bits; a block's are ints, as before.
        const std::uint64_t nFirst = static_cast<std::uint64_t>(m_data.nOffsetAddress);
        const std::uint64_t nIndex = static_cast<std::uint64_t>(m_edit.nIndex);
        const std::uint64_t nLast = static_cast<std::uint64_t>(m_data.nValueCount) - 1;
        if (m_data.bHostSource)
            pEdit->SetEditValue64(nFirst + nIndex, QEB_HEX, nFirst, nFirst + nLast);
        else
            pEdit->SetEditValue(static_cast<UINT>(nFirst + nIndex), QEB_HEX, QER_CUSTOM, static_cast<UINT>(nFirst),
                                static_cast<UINT>(nFirst + nLast));
    } else {
        const int nRange = (m_dwGridStyle & QCS_WORD_DATA) ? QER_WORD : QER_BYTE;
        pEdit->SetEditValue(static_cast<UINT>(GetValue64(m_edit.nIndex, TRUE, QCO_BY_STYLE, 0)), NotationOf(nField), nRange);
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
    const bool bAddress = PartField(m_edit.nPart) == QCF_ADDRESS;
    if (m_edit.nIndex >= m_data.nValueCount || (IsReadOnly() && !bAddress)) {
        CancelEdit();
        return TRUE;
    }
    if (pEdit->IsModified()) {
        if (bAddress) {
            // The address back to its value: in 64 bits for a source, in a block's int arithmetic.
            const std::int64_t nIndex =
                m_data.bHostSource
                    ? static_cast<std::int64_t>(pEdit->GetEditValue64() - static_cast<std::uint64_t>(m_data.nOffsetAddress))
                    : static_cast<int>(nValue - static_cast<UINT>(m_data.nOffsetAddress));
            SetSelection64(nIndex, -1, TRUE);
        } else if (!SendNotify(QCN_VALUE_CHANGED, m_edit.nIndex, m_edit.nIndex, nValue)) {
            CancelEdit();  // its window went with the control's
            return TRUE;
        } else {
            ReportValueChange(m_edit.nIndex);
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
    const int nPart = qcore::ShortcutBarPart(nAction, m_dwGridStyle);
    if (nPart == QCH_NONE)
        return FALSE;
    if (bFromEditor) {
        if (GetEditor() && m_edit.nPart == nPart)
            return FALSE;
        CancelEdit();
    } else {
        m_edit.nIndex = m_caret.nSelFirst;
    }
    m_edit.nPart = nPart;
    DrawBarValues(nullptr, FALSE, m_edit.nIndex);
    BeginEdit64(-1, -1);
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
    if (PartField(m_edit.nPart) == QCF_ADDRESS)
        return;
    const auto* pEdit = reinterpret_cast<const NMVALUEEDIT*>(pNMHDR);
    MoveCaret(pEdit->nAction, TRUE, pEdit->nValue);
}

void CQuadrilleCtrl::OnEditSwitchField(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    SwitchEditField(reinterpret_cast<const NMVALUEEDIT*>(pNMHDR)->nAction, TRUE);
}
