#pragma once
// The module's instance and resource handles, and window-class registration.
#include <windows.h>

HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();

// Registers a window class; a class of that name that this module registered already counts as success.
BOOL AfxRegisterClass(WNDCLASSA* pWndClass);
