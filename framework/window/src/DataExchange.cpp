/*
 * Moves values between a dialog's controls and variables, in the direction m_bSaveAndValidate
 * gives. Each DDX call looks its control up through the CDataExchange, which remembers it as the
 * last one. DDV_MaxChars works on that remembered control, so it must directly follow the DDX_Text
 * of the same field.
 */
#include "fw/DataExchange.h"

#include "fw/AppLink.h"
#include "fw/Exceptions.h"

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        CWnd::FromHandle(hWndCtrl)->GetWindowText(value);
    } else {
        ::SetWindowTextA(hWndCtrl, value);
    }
}

// The value is the button's raw check state, so a three-state box can also give 2.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0));
    else
        ::SendMessageA(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate) {
        // Characters as the edit control counts them (UTF-16 units), not the bytes of the text.
        const int nLength = ::MultiByteToWideChar(CP_ACP, 0, value, value.GetLength(), nullptr, 0);
        if (nLength > nChars) {
            CString strMessage;
            strMessage.Format("Enter no more than %d characters.", nChars);
            ::MessageBoxA(pDX->m_pDlgWnd->m_hWnd, strMessage, AfxGetAppTitle(), MB_OK | MB_ICONEXCLAMATION);
            // Fail puts the focus back on the field and throws, so the message has to come first.
            pDX->Fail();
        }
    } else if (pDX->m_hWndLastControl && pDX->m_bEditLastControl) {
        ::SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
    }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // The exchange runs again with every UpdateData, but a control is bound only once.
    if (rControl.m_hWnd)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowResourceException();
}
