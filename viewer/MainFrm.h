#pragma once
// The main frame: the tool bar and status bar around the view.
#include "fw/Frame.h"

#include <shellapi.h>

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

    // While a long task runs, only Escape and its Cancel button reach the windows.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Asks whether to read the file shown again when another program changed it.
    void CheckFileChanged();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    // The settings are kept as the frame closes; files dropped on it open.
    afx_msg void OnClose();
    afx_msg void OnDropFiles(HDROP hDropInfo);
    DECLARE_MESSAGE_MAP()

private:
    bool m_bCheckingFile = false;
};
