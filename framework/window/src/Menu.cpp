/*
 * Wraps menu handles, one per object until Detach, and hands out temporary wrappers for foreign
 * ones, freed by AfxDeleteTempMenus.
 */
#include "fw/Menu.h"

#include "TempMap.h"
#include "fw/Module.h"
#include "fw/Wnd.h"

namespace {
thread_local TempMap<HMENU, CMenu> t_temporaryMenus;
}

void AfxDeleteTempMenus()
{
    t_temporaryMenus.Clear();
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    return t_temporaryMenus.Get(hMenu);
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (!hMenu || m_hMenu)
        return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
    if (!hMenu)
        return FALSE;
    // The new menu is loaded first, so a failure keeps the old one; that one must go before
    // Attach, which refuses while a menu is held.
    DestroyMenu();
    return Attach(hMenu);
}

BOOL CMenu::CreatePopupMenu()
{
    HMENU hMenu = ::CreatePopupMenu();
    if (!hMenu)
        return FALSE;
    DestroyMenu();
    return Attach(hMenu);
}

BOOL CMenu::DestroyMenu()
{
    // Detach clears the member before the system call, so a second call does nothing and returns
    // FALSE.
    return m_hMenu && ::DestroyMenu(Detach());
}

CString CMenu::GetMenuString(UINT nIDItem, UINT nFlags) const
{
    char szText[256] = {};
    // Text beyond 255 characters is cut off.
    const int nLength = ::GetMenuStringA(m_hMenu, nIDItem, szText, sizeof(szText), nFlags);
    return CString(szText, nLength);
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd) const
{
    return ::TrackPopupMenuEx(m_hMenu, nFlags, x, y, pWnd ? pWnd->m_hWnd : nullptr, nullptr);
}
