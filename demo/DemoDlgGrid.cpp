// The main dialog's answers to the control: edits stored in the dialog's blocks, the context
// menu's check marks and its two selection commands, and the label of the last range chosen
// with the mouse.
#include "DemoDlg.h"

#include <cstdio>

void CDemoDlg::OnGridValueChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pNotify = reinterpret_cast<const NMQUADRILLE*>(pNMHDR);
    StoreValue(pNotify->nIndex, pNotify->nValue);
    m_pGrid->RedrawWindow(nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    *pResult = 0;
}

void CDemoDlg::StoreValue(int nIndex, int nValue)
{
    // The reference keeps the value before the last edit, so the edited value shows changed.
    if (IsDlgButtonChecked(IDC_WORD_DATA)) {
        if (nIndex < 0 || nIndex >= static_cast<int>(sizeof(m_data)) / 2)
            return;  // no such word in the block
        BYTE* pWord = m_data + 2 * nIndex;
        m_reference[2 * nIndex] = pWord[0];
        m_reference[2 * nIndex + 1] = pWord[1];
        const BYTE high = static_cast<BYTE>((nValue >> 8) & 0xFF);
        const BYTE low = static_cast<BYTE>(nValue & 0xFF);
        // The order in which the control reads words: high byte first unless told otherwise.
        const bool bLowFirst = IsDlgButtonChecked(IDC_LOW_TO_HIGH) != 0;
        pWord[0] = bLowFirst ? low : high;
        pWord[1] = bLowFirst ? high : low;
    } else {
        if (nIndex < 0 || nIndex >= static_cast<int>(sizeof(m_data)))
            return;
        m_reference[nIndex] = m_data[nIndex];
        m_data[nIndex] = static_cast<BYTE>(nValue & 0xFF);
    }
}

void CDemoDlg::OnGridContextMenu(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pNotify = reinterpret_cast<const NMQUADRILLEMENU*>(pNMHDR);
    m_menuIndex = pNotify->nIndex;
    int nFirst = 0, nLast = 0;
    m_pGrid->GetSelection(nFirst, nLast);
    ::CheckMenuItem(pNotify->hMenu, ID_BEGIN_SELECTION, MF_BYCOMMAND | (m_menuIndex == nFirst ? MF_CHECKED : MF_UNCHECKED));
    ::CheckMenuItem(pNotify->hMenu, ID_END_SELECTION, MF_BYCOMMAND | (m_menuIndex == nLast ? MF_CHECKED : MF_UNCHECKED));
    *pResult = 0;
}

void CDemoDlg::OnBeginSelection()
{
    int nFirst = 0, nLast = 0;
    m_pGrid->GetSelection(nFirst, nLast);
    if (m_menuIndex > nLast)
        m_pGrid->SetSelection(m_menuIndex, -1, TRUE);
    else
        m_pGrid->SetSelection(m_menuIndex, nLast, TRUE);
}

void CDemoDlg::OnEndSelection()
{
    int nFirst = 0, nLast = 0;
    m_pGrid->GetSelection(nFirst, nLast);
    // Without range selection the control keeps one value, which would stay at the start: the
    // command moves it to the menu's value, as Begin Selection does.
    if (m_menuIndex < nFirst || !(m_pGrid->GetGridStyle() & QCS_SELECTING))
        m_pGrid->SetSelection(m_menuIndex, -1, TRUE);
    else
        m_pGrid->SetSelection(nFirst, m_menuIndex, TRUE);
}

void CDemoDlg::OnGridSelection(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pNotify = reinterpret_cast<const NMQUADRILLE*>(pNMHDR);
    char szRange[32] = {};
    std::snprintf(szRange, sizeof(szRange), "%04X - %04X", static_cast<unsigned>(pNotify->nIndex),
                  static_cast<unsigned>(pNotify->nValue));
    SetDlgItemText(IDC_RANGE, szRange);
    *pResult = 0;
}
