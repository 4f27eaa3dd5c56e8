#pragma once
// CDialog: a dialog from a template resource, modal or modeless. DoModal runs the layer's own
// message loop, so that the controls' PreTranslateMessage sees each key before the dialog
// manager does. Data exchange moves values between members and controls: the base
// OnInitDialog loads them, the base OnOK saves and validates them and ends only when all pass.
#include "fw/Wnd.h"

class CDataExchange;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Shows the dialog modally; returns the code given to EndDialog, or -1 when the dialog
    // could not be created, failed to initialise, or was destroyed without EndDialog.
    virtual INT_PTR DoModal();
    // Creates the dialog modeless; it lives until DestroyWindow. A creation that fails ends
    // with PostNcDestroy, as CWnd::Create does.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);

    // Moves data between the members and the controls; FALSE when a value failed validation
    // (the failing control then has the focus).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The dialog's own table first, then the application's (help).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

protected:
    virtual void DoDataExchange(CDataExchange*) {}
    DECLARE_MESSAGE_MAP()

private:
    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
    HWND CreateFromTemplate(HWND hWndParent);
    bool m_bEnded = false;
    bool m_bCenter = false;
    int m_nModalResult = -1;
};

// One pass of data exchange over a dialog's controls.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    BOOL m_bSaveAndValidate;  // TRUE: controls to members, with validation
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;

    // The control a routine is about to exchange with; a missing control is a fault of the
    // program, reported as a resource failure.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Ends the exchange: the last control gets the focus (an edit box's text selected), the
    // dialog stays open. The user has been told why already.
    [[noreturn]] void Fail();
};
