#pragma once
// The one message loop of the layer, used by the application, modal dialogs, menus and tests.
// Every queued message goes through PreTranslateMessage of its window and each parent up to
// the top-level window (where a frame applies its accelerators), then translation and
// dispatch; a key goes first to the window that holds the mouse capture, if any, so that a
// drag on the capture needs no loop of its own. When the queue has emptied after a message, the idle handlers run and the
// temporary objects made by FromHandle are freed, in modal loops as in the outer one.
#include <windows.h>

#include <functional>

// Whether a key (VK_CONTROL, VK_SHIFT, ...) is down as the message being handled saw it.
inline bool AfxIsKeyDown(int nVirtKey)
{
    return (::GetKeyState(nVirtKey) & 0x8000) != 0;
}

// Idle handlers (the update of tool bars and status bars, for example), run in the order
// they were added. The cookie removes one again.
using AfxIdleHandler = std::function<void()>;
UINT_PTR AfxAddIdleHandler(AfxIdleHandler fnIdle);
void AfxRemoveIdleHandler(UINT_PTR nCookie);
// Runs the idle handlers, then frees the temporary objects.
void AfxIdle();

// One queued message, pre-translated, translated and dispatched.
void AfxProcessMessage(MSG& msg);
// Runs until fnDone (when given) says so or hWndAlive (when given) no longer exists: TRUE.
// WM_QUIT ends it too and is put back for the loop outside: FALSE.
BOOL AfxRunModalLoop(HWND hWndAlive, const std::function<bool()>& fnDone);
// Processes everything queued now, then runs the idle step.
void AfxPumpPending();
// Runs until WM_QUIT; returns its exit code.
int AfxRunMessageLoop();
