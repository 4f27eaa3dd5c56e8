/*
 * Keeps menu items and controls in step with the state of their commands. DoUpdate sends
 * CN_UPDATE_COMMAND_UI along the target's command route with the CCmdUI itself as the extra
 * argument, and the handler calls back Enable, SetCheck or SetText. These act on the menu item at
 * m_nIndex when there is a menu, otherwise on the window m_pOther.
 */
#include "fw/CmdUI.h"

#include "fw/CmdTarget.h"
#include "fw/Wnd.h"

void CCmdUI::Enable(BOOL bOn)
{
    // Noted before anything else, because DoUpdate reads it to learn whether a handler has decided
    // the state.
    m_bEnableChanged = TRUE;
    if (m_pMenu) {
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_DISABLED | MF_GRAYED));
    } else if (m_pOther) {
        m_pOther->EnableWindow(bOn);
    }
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu) {
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther) {
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
    }
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pMenu) {
        // ModifyMenu keeps the item's command but forgets its state: carry it over.
        const UINT nState = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | nState, m_nID, lpszText);
    } else if (m_pOther) {
        // Updates come at every idle moment: a window is touched only when its text changes.
        CString strOld;
        m_pOther->GetWindowText(strOld);
        if (strOld != lpszText)
            m_pOther->SetWindowText(lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    // Cleared for each command, since AfxUpdateMenuPopup reuses one object for all items of a
    // menu.
    m_bEnableChanged = FALSE;
    m_bContinueRouting = FALSE;
    const BOOL bHandled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    // An update handler that only set a check mark has not decided this, so the item still follows
    // whether a command handler exists. Passing info makes this a search that runs nothing.
    if (bDisableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info = {};
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return bHandled;
}

void AfxUpdateMenuPopup(CMenu* pPopup, CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    CCmdUI state;
    state.m_pMenu = pPopup;
    state.m_nIndexMax = static_cast<UINT>(pPopup->GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pPopup->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
            continue;  // separator or popup
        // Identifiers from 0xF000 up are not disabled for want of a handler: 0xEFFF may be greyed
        // here, 0xF000 is left alone.
        state.DoUpdate(pTarget, bDisableIfNoHandler && state.m_nID < 0xF000);
    }
}

namespace {
// Notes only whether the command is enabled, changing nothing on screen.
class CTestCmdUI : public CCmdUI {
public:
    // Starts enabled, so a command without an update handler counts as enabled.
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override { m_bEnabled = bOn; m_bEnableChanged = TRUE; }
    void SetCheck(int) override {}
    void SetText(LPCTSTR) override {}
};
}  // namespace

BOOL AfxIsCommandEnabled(CCmdTarget* pTarget, UINT nID)
{
    CTestCmdUI state;
    state.m_nID = nID;
    pTarget->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
    return state.m_bEnabled;
}
