#include "DemoApp.h"

#include "DemoDlg.h"

#include "fw/AfxRes.h"

BEGIN_MESSAGE_MAP(CDemoApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

BOOL CDemoApp::InitInstance()
{
    CDemoDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;  // the dialog object ends here
    // The program ends with its dialog: no message loop follows.
    return FALSE;
}
