// Binding window objects: the creation hook that attaches an object before its window's first
// message, and the window procedure that every bound window runs through.
#include "HandleMap.h"
#include "fw/Debug.h"
#include "fw/Exceptions.h"
#include "fw/Module.h"
#include "fw/Wnd.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
thread_local HHOOK t_hCbtHook;
// The windows whose messages are being handled now, innermost last, and the objects whose
// window ended while one of their handlers was still running.
thread_local std::vector<HWND> t_dispatching;
thread_local std::vector<std::pair<HWND, CWnd*>> t_endsPending;

bool IsDispatching(HWND hWnd)
{
    return std::find(t_dispatching.begin(), t_dispatching.end(), hWnd) != t_dispatching.end();
}
thread_local CWnd* t_pWndInit;  // the object whose window is being created now
}  // namespace

LRESULT CALLBACK AfxCbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND && t_pWndInit) {
        CWnd* pWnd = t_pWndInit;
        t_pWndInit = nullptr;
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        AfxCallGuarded(0, [&] {
            pWnd->Attach(hWnd);
            pWnd->HookProcedure(hWnd);
            pWnd->PreSubclassWindow();
            return 0;
        });
    }
    return ::CallNextHookEx(t_hCbtHook, nCode, wParam, lParam);
}

HWND CWnd::CreateBound(const std::function<HWND()>& fnCreate)
{
    if (!t_hCbtHook)
        t_hCbtHook = ::SetWindowsHookExA(WH_CBT, &AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
    t_pWndInit = this;
    HWND hWnd = fnCreate();
    // The hook takes the object when it binds it; creations nested inside this one (children
    // made in WM_CREATE) have given it back by now.
    const bool bBound = t_pWndInit != this;
    t_pWndInit = nullptr;
    if (bBound)
        return hWnd;  // null when the window went during its creation: its end ran PostNcDestroy
    ASSERT(!hWnd);    // the hook binds every window made here before its first message
    PostNcDestroy();  // never met a window: it ends as if one had gone
    return nullptr;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT_PTR nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd)
        return FALSE;
    CREATESTRUCTA cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    cs.hMenu = reinterpret_cast<HMENU>(nIDorHMenu);
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // Nothing of this object is touched once the creation has failed: it may be gone.
    return CreateBound([&cs] {
        return ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                 cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    }) != nullptr;
}

CDispatchScope::CDispatchScope(HWND hWnd) : m_hWnd(hWnd)
{
    t_dispatching.push_back(hWnd);
}

CDispatchScope::~CDispatchScope()
{
    ASSERT(!t_dispatching.empty() && t_dispatching.back() == m_hWnd);  // scopes end innermost first
    t_dispatching.pop_back();
    if (IsDispatching(m_hWnd))
        return;
    const auto it = std::find_if(t_endsPending.begin(), t_endsPending.end(),
                                 [this](const std::pair<HWND, CWnd*>& end) { return end.first == m_hWnd; });
    if (it == t_endsPending.end())
        return;
    CWnd* pWnd = it->second;
    t_endsPending.erase(it);
    pWnd->PostNcDestroy();
}

void AfxEndWindowObject(HWND hWnd, CWnd* pWnd)
{
    if (IsDispatching(hWnd))
        t_endsPending.emplace_back(hWnd, pWnd);
    else
        pWnd->PostNcDestroy();
}

void AfxForgetWindowObject(CWnd* pWnd)
{
    t_endsPending.erase(std::remove_if(t_endsPending.begin(), t_endsPending.end(),
                                       [pWnd](const std::pair<HWND, CWnd*>& end) { return end.second == pWnd; }),
                        t_endsPending.end());
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = handle_map::Lookup(hWnd);
    if (!pWnd)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);

    CurrentMessage current = { hWnd, message, wParam, lParam };
    CurrentMessage* pOuter = AfxCurrentMessage();
    AfxCurrentMessage() = &current;
    bool bFailed = true;
    LRESULT lResult = 0;
    {
        CDispatchScope scope(hWnd);
        lResult = AfxCallGuarded<LRESULT>(0, [&] {
            const LRESULT lHandled = pWnd->WindowProc(message, wParam, lParam);
            bFailed = false;
            return lHandled;
        });
    }
    AfxCurrentMessage() = pOuter;
    // A paint that failed would otherwise be asked for again at once, for ever.
    if (bFailed && message == WM_PAINT)
        ::ValidateRect(hWnd, nullptr);

    if (message == WM_NCDESTROY && handle_map::Lookup(hWnd) == pWnd) {
        pWnd->Detach();
        pWnd->m_pfnSuper = nullptr;
        AfxEndWindowObject(hWnd, pWnd);
    }
    return lResult;
}
