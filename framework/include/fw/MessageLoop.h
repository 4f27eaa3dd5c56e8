#pragma once
// The one message loop of the layer, used by the application, by modal dialogs and by tests.
#include <windows.h>

// Whether a key (VK_CONTROL, VK_SHIFT, ...) is down as the message being handled saw it.
inline bool AfxIsKeyDown(int nVirtKey)
{
    return (::GetKeyState(nVirtKey) & 0x8000) != 0;
}

// Accelerators translated for the thread's messages, on behalf of hWndTarget (none when null).
void AfxSetAccelerators(HWND hWndTarget, HACCEL hAccel);

// One queued message: PreTranslateMessage from its window up through its parents, then the
// accelerators, then translation and dispatch.
void AfxProcessMessage(MSG& msg);
// Waits for one message and processes it; FALSE when it was WM_QUIT (which is put back).
BOOL AfxPumpMessage();
// Processes everything queued now, then frees the temporary window objects.
void AfxPumpPending();
// Runs until WM_QUIT; returns its exit code.
int AfxRunMessageLoop();
