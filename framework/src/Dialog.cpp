#include "fw/Dialog.h"

#include "fw/MessageLoop.h"
#include "fw/Module.h"

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    // The dialog manager calls this for every message; only the first one needs it, the rest
    // reach the object through its bound window procedure.
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* pDialog = static_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
    return pDialog ? pDialog->OnInitDialog() : TRUE;
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

HWND CDialog::CreateFromTemplate(HWND hWndParent)
{
    // The creation hook binds this object to the dialog window before its first message.
    BindNextCreatedWindow();
    HWND hWnd = ::CreateDialogParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_nIDTemplate), hWndParent, &AfxDlgProc, 0);
    CancelBindNextCreatedWindow();
    return hWnd;
}

INT_PTR CDialog::DoModal()
{
    HWND hWndParent = m_pParentWnd ? m_pParentWnd->m_hWnd : ::GetActiveWindow();
    if (hWndParent)
        hWndParent = ::GetAncestor(hWndParent, GA_ROOT);
    m_bEnded = false;
    m_nModalResult = -1;
    const bool bParentEnabled = hWndParent && ::IsWindowEnabled(hWndParent);
    if (bParentEnabled)
        ::EnableWindow(hWndParent, FALSE);
    if (CreateFromTemplate(hWndParent)) {
        if (!m_bEnded)
            ShowWindow(SW_SHOW);
        while (!m_bEnded && AfxPumpMessage()) {
        }
    }
    if (bParentEnabled) {
        ::EnableWindow(hWndParent, TRUE);
        ::SetActiveWindow(hWndParent);
    }
    if (m_hWnd)
        DestroyWindow();
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bEnded = true;
    if (m_hWnd)
        ShowWindow(SW_HIDE);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Keyboard navigation among the controls (Tab, arrows, Enter, Escape, mnemonics).
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}
