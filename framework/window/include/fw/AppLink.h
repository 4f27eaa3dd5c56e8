#pragma once
// What the window layer needs from the application above it, reached through a registration
// instead of an include: the program's main window, which owns the dialogs and message boxes
// opened without an owner, the command target that gets the commands a dialog leaves (help,
// for one), and the program's name, which titles the layer's message boxes. The application object registers itself while it exists; without a
// registration there is no main window and a dialog's commands end at the dialog.
#include "fw/String.h"

#include <windows.h>

class CCmdTarget;
class CWnd;

struct AFX_APPLINK {
    CWnd* (*pfnGetMainWnd)();
    CCmdTarget* (*pfnGetCmdTarget)();
    LPCTSTR (*pfnGetAppName)();
};

// Registers the link (null removes it); the layer keeps the pointer, not a copy.
void AfxSetAppLink(const AFX_APPLINK* pLink);

// The main window the application names now, or null.
CWnd* AfxGetMainWnd();
// The target after a dialog's own table, or null.
CCmdTarget* AfxGetAppCmdTarget();
// The window the layer's message boxes and common dialogs belong to: the main window, or the
// active one while there is none.
HWND AfxGetDialogOwner();
// The title of the layer's message boxes: the application's name, else the module's.
CString AfxGetAppTitle();
