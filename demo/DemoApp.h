#pragma once
// The demo's application object: its InitInstance runs the main dialog modally, and F1 asks
// for the application's help.
#include "fw/WinApp.h"

class CDemoApp : public CWinApp {
public:
    BOOL InitInstance() override;

protected:
    DECLARE_MESSAGE_MAP()
};
