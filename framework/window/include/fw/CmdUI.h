#pragma once
// CCmdUI: one menu item, tool-bar button or status pane during an update pass. The command's
// update handler calls Enable, SetCheck or SetText on it; a user-interface element with its
// own way of showing those (a tool bar, a status bar) derives its own CCmdUI.
#include "fw/Menu.h"

class CCmdTarget;
class CWnd;

class CCmdUI {
public:
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;        // position of the item in its menu or bar
    UINT m_nIndexMax = 0;     // items in the menu or bar; handlers that add or remove items update both
    CMenu* m_pMenu = nullptr; // the menu being updated, or null
    CWnd* m_pOther = nullptr; // the bar or window being updated, or null
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetText(LPCTSTR lpszText);
    // Lets the command go on to the next target even though this handler saw it.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Offers this item to pTarget's update handlers; when nobody updates it and
    // bDisableIfNoHandler is set, it is enabled exactly when some target handles the command.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);
};

// The update pass of a popup menu about to be shown: every command item is offered to
// pTarget. Commands of the system menu (0xF000 and above) are left to the system.
void AfxUpdateMenuPopup(CMenu* pPopup, CCmdTarget* pTarget, BOOL bDisableIfNoHandler);

// Whether command nID is enabled as pTarget's update handlers say (TRUE when none speaks).
BOOL AfxIsCommandEnabled(CCmdTarget* pTarget, UINT nID);
