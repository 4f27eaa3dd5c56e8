#include "FolioApp.h"

#include "AboutBox.h"
#include "FilesGiven.h"
#include "FolioDoc.h"
#include "FolioSettings.h"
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
    // The frame comes up hidden, to be shown first where the kept settings place it.
    const int nCmdShow = m_nCmdShow;
    m_nCmdShow = SW_HIDE;
    if (!ProcessShellCommand(cmdInfo)) {
        // A file named that cannot be shown has been reported: Folio starts as without one.
        if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen)
            OnFileNew();
    }
    m_nCmdShow = nCmdShow;
    if (!m_pMainWnd)
        return FALSE;
    m_pMainWnd->ShowWindow(RestoreFolioSettings(*static_cast<CMainFrame*>(m_pMainWnd), nCmdShow));
    m_pMainWnd->UpdateWindow();
    ReportFilesNotOpened(cmdInfo.m_otherFileNames);
    return TRUE;
}

void CFolioApp::OnAppAbout()
{
    CAboutBox aboutDlg;
    aboutDlg.DoModal();
}
