// Routing of WM_COMMAND and WM_NOTIFY: a child's own notification goes back to the child first
// (reflection), then to the parent's table.
#include "fw/CmdUI.h"
#include "fw/Wnd.h"

BOOL CWnd::ReflectChildNotify(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    CWnd* pChild = FromHandlePermanent(hWndChild);
    return pChild && pChild != this && pChild->OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const MessageEntry* pEntry = nullptr;
    WPARAM wReflected = wParam;
    LPARAM lReflected = lParam;
    if (message == WM_COMMAND) {
        pEntry = FindMessageEntry(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0);
    } else if (message == WM_NOTIFY) {
        pEntry = FindMessageEntry(WM_REFLECT_BASE + WM_NOTIFY, reinterpret_cast<NMHDR*>(lParam)->code, 0);
    } else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        pEntry = FindMessageEntry(WM_REFLECT_CTLCOLOR, 0, 0);
        lReflected = static_cast<LPARAM>(message - WM_CTLCOLORMSGBOX);  // CTLCOLOR_MSGBOX ... CTLCOLOR_STATIC
    } else {
        pEntry = FindMessageEntry(WM_REFLECT_BASE + message, 0, 0);
    }
    if (!pEntry)
        return FALSE;
    LRESULT lResult = 0;
    if (!pEntry->pfnHandler(this, wReflected, lReflected, &lResult))
        return FALSE;  // the child let its parent have the notification too
    // A colour handler that gives no brush leaves the colours to the parent.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC && lResult == 0)
        return FALSE;
    if (pResult)
        *pResult = lResult;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    const UINT nID = LOWORD(wParam);
    if (hWndCtrl) {
        LRESULT lResult = 0;
        if (ReflectChildNotify(hWndCtrl, WM_COMMAND, wParam, lParam, &lResult))
            return TRUE;
        return OnCmdMsg(nID, HIWORD(wParam), nullptr, nullptr);
    }
    // Menus send code 0 and accelerators code 1: both are plain commands, and an accelerator
    // of a command its update handler disables does nothing.
    if (!AfxIsCommandEnabled(this, nID))
        return TRUE;
    return OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (!pHeader)
        return FALSE;
    if (ReflectChildNotify(pHeader->hwndFrom, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    const MessageEntry* pEntry = FindMessageEntry(WM_NOTIFY, pHeader->code, static_cast<UINT>(pHeader->idFrom));
    return pEntry && pEntry->pfnHandler(this, wParam, lParam, pResult);
}
