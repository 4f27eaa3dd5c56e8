/*
 * Runs the main window: it builds the toolbar and status bar, saves the settings on closing,
 * passes dropped files on, and lets a running CFolioTask filter messages first. When the program
 * is activated, it checks whether the document's file has changed and offers to read it again.
 */
#include "MainFrm.h"

#include "FilesGiven.h"
#include "FolioDoc.h"
#include "FolioSettings.h"
#include "FolioTask.h"
#include "Resource.h"

#include "fw/WinApp.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_ACTIVATEAPP()
    ON_WM_CLOSE()
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

namespace {
const UINT kIndicators[] = { ID_SEPARATOR, ID_INDICATOR_OFFSET, ID_INDICATOR_SELECTION, ID_INDICATOR_SIZE, ID_INDICATOR_COMPARE,
                             ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL };
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
                               CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME, { { 150, IDB_TOOLBAR_150 }, { 200, IDB_TOOLBAR_200 } }))
        return -1;
    m_wndToolBar.SetWindowText("Toolbar");  // the caption while it floats
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, sizeof(kIndicators) / sizeof(kIndicators[0])))
        return -1;
    // Both the bar and the frame must allow docking before DockControlBar is called.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    ::DragAcceptFiles(m_hWnd, TRUE);
    return 0;
}

void CMainFrame::OnClose()
{
    // Saved while the frame still exists, as the base class may destroy it.
    SaveFolioSettings(*this);
    CFrameWnd::OnClose();
}

void CMainFrame::OnDropFiles(HDROP hDropInfo)
{
    OpenDroppedFiles(*this, hDropInfo);
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    if (CFolioTask* pTask = CFolioTask::Running()) {
        // A message the task rejects is reported as handled, so it is neither translated nor
        // dispatched.
        if (!pTask->Filter(*pMsg))
            return TRUE;
    }
    return CFrameWnd::PreTranslateMessage(pMsg);
}

void CMainFrame::OnActivateApp(BOOL bActive, DWORD)
{
    Default();
    if (bActive)
        CheckFileChanged();
}

void CMainFrame::CheckFileChanged()
{
    auto* pDoc = dynamic_cast<CFolioDoc*>(GetActiveDocument());
    CFileSource* pFile = pDoc ? pDoc->GetFile() : nullptr;
    // One question at a time: the box itself activates and deactivates the program.
    if (!pFile || m_bCheckingFile || CFolioTask::Running() || !pFile->HasChanged())
        return;
    m_bCheckingFile = true;
    // Done before the question, so it takes effect whichever answer is given.
    pFile->AcceptChange();
    CString strPrompt;
    strPrompt.Format("%s was changed by another program.\n\nRead it again?", static_cast<LPCTSTR>(pFile->GetPathName()));
    if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONQUESTION) == IDYES)
        pDoc->ReloadFile();
    // Lowered only after the reload, so an activation during it does not ask again.
    m_bCheckingFile = false;
}
