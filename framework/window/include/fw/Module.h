#pragma once
// The module's instance and resource handles, and window-class registration.
#include "fw/String.h"

#include <windows.h>

HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();

// Registers a window class; a class of that name that this module registered already counts as success.
BOOL AfxRegisterClass(WNDCLASSA* pWndClass);
// Registers, once, a class named lpszName of the default window procedure with the arrow
// cursor, the system colour nBackground (a COLOR_ index) behind it and an icon (or none).
// Returns the name, or null when the class cannot be registered.
LPCTSTR AfxRegisterWndClass(LPCTSTR lpszName, UINT nClassStyle, int nBackground, HICON hIcon = nullptr);
// A string resource; empty when it does not exist.
CString AfxLoadString(UINT nID);
// The program's file, whatever the length of its path.
CString AfxGetModuleFileName();
// The program's name: its title resource (AFX_IDS_APP_TITLE), else its file's name without the
// extension.
CString AfxGetModuleTitle();
