/*
 * The symbol and the format pass through DoDataExchange alone, while the offset is put in its box
 * by OnInitDialog and taken back by OnOK.
 */
#include "OptionDialogs.h"

#include "Resource.h"

#include "fw/DataExchange.h"

void CSpecialCharDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_VALUE_EDIT, m_strSymbol);
    DDV_MaxChars(pDX, m_strSymbol, 1);
}

void CTooltipFormatDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_VALUE_EDIT, m_strFormat);
}

void COffsetAddressDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_VALUE_EDIT, m_offsetEdit);
}

BOOL COffsetAddressDlg::OnInitDialog()
{
    // The base call runs the data exchange that attaches m_offsetEdit, so it must come before the
    // box is filled.
    CDialog::OnInitDialog();
    // An offset of -1 goes in as FFFFFFFF, and the cast in OnOK makes it -1 again.
    m_offsetEdit.SetEditValue(static_cast<UINT>(m_nOffset), QEB_HEX, QER_CUSTOM, 0, 0xFFFFFFFF);
    return TRUE;
}

void COffsetAddressDlg::OnOK()
{
    if (!m_offsetEdit.IsValueInRange())
        return;
    m_nOffset = static_cast<int>(m_offsetEdit.GetEditValue());
    CDialog::OnOK();
}
