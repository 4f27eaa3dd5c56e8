/*
 * Asks for an offset in a dialog, has qcore::GoTo resolve it against the caret and the source's
 * size, and moves the grid's selection to the value that holds the resulting byte. The dialog
 * counts in bytes; the feature converts between those and the grid's values.
 */
#include "GoToFeature.h"

#include "FolioView.h"
#include "GridBytes.h"

#include "core/GoTo.h"
#include "fw/Frame.h"

BOOL CGoToDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_GO_TO_TEXT, m_strText);
    ::CheckRadioButton(m_hWnd, IDC_GO_TO_HEX, IDC_GO_TO_DEC, m_bHex ? IDC_GO_TO_HEX : IDC_GO_TO_DEC);
    HWND hText = ::GetDlgItem(m_hWnd, IDC_GO_TO_TEXT);
    ::SetFocus(hText);
    ::SendMessageA(hText, EM_SETSEL, 0, -1);
    return FALSE;  // the focus is set
}

void CGoToDialog::OnOK()
{
    char szText[256] = {};
    ::GetDlgItemTextA(m_hWnd, IDC_GO_TO_TEXT, szText, sizeof(szText));
    m_strText = szText;
    m_bHex = ::IsDlgButtonChecked(m_hWnd, IDC_GO_TO_HEX) == BST_CHECKED;
    const qcore::GoToTarget target = qcore::GoTo(szText, m_nCaret, m_nSize, m_bHex);
    // A refusal returns before EndDialog, so m_nTarget is set only when the dialog ends with IDOK.
    if (!target.strError.empty()) {
        SetDlgItemText(IDC_GO_TO_ERROR, target.strError.c_str());
        ::SetFocus(::GetDlgItem(m_hWnd, IDC_GO_TO_TEXT));
        return;
    }
    m_nTarget = target.nPosition;
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CGoToFeature, CFolioFeature)
    ON_COMMAND(ID_GO_TO, &CGoToFeature::OnGoTo)
END_MESSAGE_MAP()

void CGoToFeature::OnGoTo()
{
    CQuadrilleCtrl* pGrid = m_view.GetGrid();
    IQuadrilleSource* pSource = pGrid ? pGrid->GetSource() : nullptr;
    if (!pSource)
        return;
    CGoToDialog dlg(SelectedBytes(*pGrid).nFirst, pSource->GetSize(), m_view.GetParentFrame());
    dlg.m_strText = m_strText;
    dlg.m_bHex = m_bHex;
    if (dlg.DoModal() != IDOK)
        return;
    // Cancel has returned by now, so the text and notation kept are those of the last accepted
    // entry.
    m_strText = dlg.m_strText;
    m_bHex = dlg.m_bHex;
    // The division drops the remainder: in word data byte 7 becomes value 3, the word of bytes 6
    // and 7.
    const auto nValue = static_cast<LONGLONG>(dlg.m_nTarget / static_cast<std::uint64_t>(ValueSize(*pGrid)));
    pGrid->SetSelection64(nValue, -1, TRUE);
    pGrid->SetFocus();
}
