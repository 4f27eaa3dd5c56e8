#include "FolioApp.h"

#include "AboutBox.h"
#include "FolioDoc.h"
#include "FolioView.h"
#include "MainFrm.h"
#include "Resource.h"

BEGIN_MESSAGE_MAP(CFolioApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CFolioApp::OnAppAbout)
END_MESSAGE_MAP()

BOOL CFolioApp::InitInstance()
{
    SetRegistryKey("Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CFolioDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CFolioView)));
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

void CFolioApp::OnAppAbout()
{
    CAboutBox aboutDlg;
    aboutDlg.DoModal();
}
