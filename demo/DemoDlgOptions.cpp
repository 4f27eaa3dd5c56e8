// The main dialog's option handlers: the style boxes, "Enable Control", the colour pickers,
// the tooltip format and special-character boxes and the offset box.
#include "DemoDlg.h"

void CDemoDlg::OnStyleBoxClicked(UINT)
{
    ApplyGridStyle();
}

void CDemoDlg::ApplyGridStyle()
{
    // The whole style from all the boxes, so that the control always shows what they say.
    DWORD dwStyle = 0;
    for (const StyleBox& box : s_styleBoxes) {
        if (IsDlgButtonChecked(box.nID))
            dwStyle |= box.dwBit;
    }
    m_pGrid->SetGridStyle(dwStyle, TRUE);
}

void CDemoDlg::OnEnableControl()
{
    UpdateData(TRUE);
    m_pGrid->EnableWindow(m_bEnable);
}

LRESULT CDemoDlg::OnPickerAccept(WPARAM, LPARAM lParam)
{
    // Only an accepted choice reaches the control; "Automatic" (CLR_DEFAULT) goes as it is.
    for (int i = 0; i < QCC_COUNT; ++i) {
        if (s_colourButtons[i].nID == static_cast<int>(lParam)) {
            m_pGrid->SetColor(s_colourButtons[i].nColorIndex, m_colourButtons[i].GetPickerColour(), TRUE);
            break;
        }
    }
    return 0;
}

void CDemoDlg::OnSetTooltipFormat()
{
    m_pGrid->SetTooltipFormat(GetDlgItemText(IDC_TOOLTIP_FORMAT), TRUE);
}

void CDemoDlg::OnSetSpecialChar()
{
    const CString strSymbol = GetDlgItemText(IDC_SPECIAL_CHAR);
    m_pGrid->SetSpecialChar(strSymbol.IsEmpty() ? '\0' : strSymbol[0], TRUE);
}

void CDemoDlg::OnOffsetCommit(NMHDR*, LRESULT* pResult)
{
    ApplyOffset();
    *pResult = 0;
}

void CDemoDlg::ApplyOffset()
{
    // The box commits only within its bounds; they are checked again all the same.
    if (!m_offsetEdit.IsValueInRange() || !m_offsetEdit.IsModified())
        return;
    const UINT nOffset = m_offsetEdit.GetEditValue();
    m_pGrid->SetOffsetAddress(static_cast<int>(nOffset), TRUE);
    // From now on the box compares its text with the offset just applied, so that 0000 after
    // 1000 is a change again and the box always says what the control has.
    ShowOffset(nOffset);
}

void CDemoDlg::ShowOffset(UINT nOffset)
{
    m_offsetEdit.SetEditValue(nOffset, QEB_HEX, QER_CUSTOM, 0, 0xFFFF);
}
