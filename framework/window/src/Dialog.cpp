#include "fw/Dialog.h"

#include "fw/AfxRes.h"
#include "fw/AppLink.h"
#include "fw/Exceptions.h"
#include "fw/MessageLoop.h"
#include "fw/Module.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    // The dialog manager calls this for every message; only the first one needs it, the rest
    // reach the object through its bound window procedure.
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* pDialog = static_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
    if (!pDialog)
        return TRUE;
    bool bFailed = true;
    const BOOL bFocus = AfxCallGuarded<BOOL>(FALSE, [&] {
        const BOOL bResult = pDialog->OnInitDialog();
        bFailed = false;
        return bResult;
    });
    // A dialog that could not initialise is not shown half made.
    if (bFailed) {
        pDialog->EndDialog(-1);
        return bFocus;
    }
    if (pDialog->m_bCenter)
        pDialog->CenterWindow();
    return bFocus;
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

namespace {
// Whether a template places its dialog at position 0,0 (the owner's corner).
bool TemplateAtOrigin(UINT nIDTemplate)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceA(hInst, MAKEINTRESOURCEA(nIDTemplate), MAKEINTRESOURCEA(5));  // RT_DIALOG
    HGLOBAL hGlobal = hResource ? ::LoadResource(hInst, hResource) : nullptr;
    const auto* pWords = hGlobal ? static_cast<const WORD*>(::LockResource(hGlobal)) : nullptr;
    if (!pWords)
        return false;
    // The extended form starts with version 1 and 0xFFFF, and keeps x and y further on.
    const bool bExtended = pWords[0] == 1 && pWords[1] == 0xFFFF;
    const WORD* pPosition = bExtended ? pWords + 9 : pWords + 5;
    return pPosition[0] == 0 && pPosition[1] == 0;
}
}  // namespace

HWND CDialog::CreateFromTemplate(HWND hWndParent)
{
    // A template that puts the dialog at its owner's corner gets it centred over the owner.
    m_bCenter = TemplateAtOrigin(m_nIDTemplate);
    return CreateBound([nIDTemplate = m_nIDTemplate, hWndParent] {
        return ::CreateDialogParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDTemplate), hWndParent, &AfxDlgProc, 0);
    });
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    return CreateFromTemplate(pParentWnd ? pParentWnd->m_hWnd : nullptr) != nullptr;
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
    if (HWND hWnd = CreateFromTemplate(hWndParent)) {
        if (!m_bEnded)
            ShowWindow(SW_SHOW);
        // Ends with EndDialog, with the window (its owner may destroy it) or with WM_QUIT.
        AfxRunModalLoop(hWnd, [this] { return m_bEnded; });
    }
    if (bParentEnabled && ::IsWindow(hWndParent)) {
        ::EnableWindow(hWndParent, TRUE);
        ::SetActiveWindow(hWndParent);
    }
    if (m_hWnd)
        DestroyWindow();
    return m_bEnded ? m_nModalResult : -1;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bEnded = true;
    if (m_hWnd)
        ShowWindow(SW_HIDE);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CCmdTarget* pApp = AfxGetAppCmdTarget();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Keyboard navigation among the controls (Tab, arrows, Enter, Escape, mnemonics).
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    // F1 anywhere in the dialog asks for help, whoever handles the command.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1) {
        SendMessage(WM_COMMAND, ID_HELP);
        return TRUE;
    }
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (!hWndCtrl)
        AfxThrowResourceException();
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}
