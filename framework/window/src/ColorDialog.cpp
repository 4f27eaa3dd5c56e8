/*
 * Shows the system's colour chooser. The custom colours are static, so what the user mixes in one
 * dialog is there in the next until the program ends.
 */
#include "fw/ColorDialog.h"

#include "fw/AppLink.h"

COLORREF CColorDialog::s_customColors[16] = {
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
};

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : m_cc(), m_pParentWnd(pParentWnd)
{
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.rgbResult = clrInit;
    m_cc.lpCustColors = s_customColors;
    // The initial colour is only shown when the dialog is told to use it.
    m_cc.Flags = dwFlags | CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal()
{
    // Chosen at each showing, so a main window made after this object still becomes the owner.
    CWnd* pOwner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    m_cc.hwndOwner = pOwner ? pOwner->m_hWnd : nullptr;
    // A failure to open also comes back as IDCANCEL.
    return ::ChooseColorA(&m_cc) ? IDOK : IDCANCEL;
}
