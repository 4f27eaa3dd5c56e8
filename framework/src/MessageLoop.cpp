/*
 * Takes messages off the thread's queue and passes each through AfxProcessMessage, whichever loop
 * fetched it. Temporary window objects are freed only when the queue has been drained or a quit
 * was met, as handlers may still be using them before that.
 */
#include "fw/MessageLoop.h"

#include "fw/Wnd.h"

namespace {
// Kept per thread, like the message queue itself.
thread_local HWND t_hWndAccelTarget;
thread_local HACCEL t_hAccel;

BOOL TranslateAccelerators(MSG& msg)
{
    return t_hAccel && t_hWndAccelTarget && ::TranslateAcceleratorA(t_hWndAccelTarget, t_hAccel, &msg);
}
}  // namespace

void AfxSetAccelerators(HWND hWndTarget, HACCEL hAccel)
{
    t_hWndAccelTarget = hWndTarget;
    t_hAccel = hAccel;
}

void AfxProcessMessage(MSG& msg)
{
    // A thread message has no window to walk up from, so it goes straight to the accelerators.
    if (msg.hwnd && CWnd::WalkPreTranslateTree(&msg))
        return;
    if (TranslateAccelerators(msg))
        return;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
}

BOOL AfxPumpMessage()
{
    MSG msg;
    const BOOL bGot = ::GetMessageA(&msg, nullptr, 0, 0);
    // Putting the quit back lets the loop outside a modal dialog end too. A GetMessage error
    // becomes a quit with code -1.
    if (bGot == 0 || bGot == -1) {
        ::PostQuitMessage(bGot == 0 ? static_cast<int>(msg.wParam) : -1);
        return FALSE;
    }
    AfxProcessMessage(msg);
    return TRUE;
}

void AfxPumpPending()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Must stop here, since the reposted quit would be fetched again without end.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        AfxProcessMessage(msg);
    }
    AfxDeleteTempMap();
}

int AfxRunMessageLoop()
{
    MSG msg;
    for (;;) {
        // Only looks whether the queue is empty; GetMessage below does the removing and waiting.
        if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
            AfxDeleteTempMap();  // idle: nothing refers to the temporary objects now
        const BOOL bGot = ::GetMessageA(&msg, nullptr, 0, 0);
        if (bGot == 0)
            return static_cast<int>(msg.wParam);
        if (bGot == -1)
            return -1;
        AfxProcessMessage(msg);
    }
}
