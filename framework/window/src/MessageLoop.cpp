#include "fw/MessageLoop.h"

#include "fw/Exceptions.h"
#include "fw/Wnd.h"

#include <utility>
#include <vector>

namespace {
struct IdleEntry {
    UINT_PTR nCookie;
    AfxIdleHandler fnIdle;
};
thread_local std::vector<IdleEntry> t_idleHandlers;
thread_local UINT_PTR t_nNextCookie = 1;
thread_local POINT t_ptLastMouse = { -1, -1 };

// Whether a message can change what the idle handlers show: paints, the caret's blink timer
// and a mouse move that did not move cannot.
bool WakesIdle(const MSG& msg)
{
    if (msg.message == WM_PAINT || msg.message == 0x0118)
        return false;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        const bool bMoved = msg.pt.x != t_ptLastMouse.x || msg.pt.y != t_ptLastMouse.y;
        t_ptLastMouse = msg.pt;
        return bMoved;
    }
    return true;
}

enum class LoopEnd { Done, Quit };

// The loop itself; on WM_QUIT it hands back the exit code and leaves the re-posting to the caller.
LoopEnd RunLoop(HWND hWndAlive, const std::function<bool()>& fnDone, int& nExitCode)
{
    bool bIdlePending = true;
    for (;;) {
        if ((fnDone && fnDone()) || (hWndAlive && !::IsWindow(hWndAlive)))
            return LoopEnd::Done;
        MSG msg;
        if (bIdlePending && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            AfxIdle();
            bIdlePending = false;
            continue;  // an idle handler may have ended the loop or queued work
        }
        const BOOL bGot = ::GetMessageA(&msg, nullptr, 0, 0);
        if (bGot == 0 || bGot == -1) {
            nExitCode = bGot == 0 ? static_cast<int>(msg.wParam) : -1;
            return LoopEnd::Quit;
        }
        AfxProcessMessage(msg);
        bIdlePending = bIdlePending || WakesIdle(msg);
    }
}
}  // namespace

UINT_PTR AfxAddIdleHandler(AfxIdleHandler fnIdle)
{
    const UINT_PTR nCookie = t_nNextCookie++;
    t_idleHandlers.push_back({ nCookie, std::move(fnIdle) });
    return nCookie;
}

void AfxRemoveIdleHandler(UINT_PTR nCookie)
{
    for (auto it = t_idleHandlers.begin(); it != t_idleHandlers.end(); ++it) {
        if (it->nCookie == nCookie) {
            t_idleHandlers.erase(it);
            return;
        }
    }
}

void AfxIdle()
{
    // A handler may add or remove handlers: walk a copy of the cookies.
    std::vector<UINT_PTR> cookies;
    for (const IdleEntry& entry : t_idleHandlers)
        cookies.push_back(entry.nCookie);
    for (UINT_PTR nCookie : cookies) {
        for (const IdleEntry& entry : t_idleHandlers) {
            if (entry.nCookie == nCookie) {
                AfxIdleHandler fnIdle = entry.fnIdle;
                AfxCallGuarded(0, [&] { fnIdle(); return 0; });
                break;
            }
        }
    }
    AfxDeleteTempMap();  // nothing refers to the temporary objects now
}

void AfxProcessMessage(MSG& msg)
{
    if (msg.hwnd && CWnd::WalkPreTranslateTree(&msg))
        return;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
}

BOOL AfxRunModalLoop(HWND hWndAlive, const std::function<bool()>& fnDone)
{
    int nExitCode = 0;
    if (RunLoop(hWndAlive, fnDone, nExitCode) == LoopEnd::Done)
        return TRUE;
    ::PostQuitMessage(nExitCode);
    return FALSE;
}

void AfxPumpPending()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        AfxProcessMessage(msg);
    }
    AfxIdle();
}

int AfxRunMessageLoop()
{
    int nExitCode = 0;
    RunLoop(nullptr, nullptr, nExitCode);
    return nExitCode;
}
