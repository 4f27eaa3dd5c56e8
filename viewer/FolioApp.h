#pragma once
// The application: registry key, recent files, the single-document template, the command line.
#include "fw/WinApp.h"

class CFolioApp : public CWinApp {
public:
    BOOL InitInstance() override;

protected:
    afx_msg void OnAppAbout();
    DECLARE_MESSAGE_MAP()
};
