// Folio at start: caption, view and control, tool bar, status bar, the commands nobody
// handles, About, the View menu and Exit.
#include "FolioHarness.h"

namespace folio_tests {
namespace {

using testing_support::CDialogCloser;
using testing_support::CModalDriver;
using testing_support::FindThreadDialog;
using testing_support::Pump;

TEST_F(FolioTest, StartsWithTheStartValuesUnderUnknownDocument)
{
    ASSERT_NE(m_pGrid, nullptr);
    EXPECT_STREQ(Caption(), "Unknown Document - Folio");
    EXPECT_EQ(Shown(), StartValues());
    EXPECT_EQ(m_pGrid->GetGridStyle(), 0x452F23u);
    EXPECT_EQ(m_pGrid->GetDlgCtrlID(), IDC_GRID);
    EXPECT_EQ(m_pGrid->GetStyle() & 0xFFFF0000u & ~static_cast<DWORD>(WS_CLIPCHILDREN), 0x50810000u);
    // The block is its own reference: nothing shows as changed.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(m_pGrid->GetValue(i, TRUE), m_pGrid->GetValue(i, FALSE));
    EXPECT_TRUE(m_pGrid->BuildTooltipText(0).IsEmpty());  // no tooltip format yet
    EXPECT_STREQ(m_pGrid->GetCellText(QCF_ASCII, 1), " \x01 ");  // no symbol yet: the code itself

    CRect rcView, rcGrid;
    m_pView->GetClientRect(&rcView);
    m_pGrid->GetWindowRect(&rcGrid);
    m_pView->ScreenToClient(&rcGrid);
    EXPECT_EQ(rcGrid, rcView);
}

TEST_F(FolioTest, ControlFollowsTheViewsSize)
{
    m_pFrame->MoveWindow(0, 0, 700, 500);
    Pump();
    CRect rcView, rcGrid;
    m_pView->GetClientRect(&rcView);
    m_pGrid->GetWindowRect(&rcGrid);
    m_pView->ScreenToClient(&rcGrid);
    EXPECT_EQ(rcGrid, rcView);
    // The bars sit above and below the view.
    CRect rcToolBar, rcStatus, rcViewOnScreen;
    m_pFrame->m_wndToolBar.GetWindowRect(&rcToolBar);
    m_pFrame->m_wndStatusBar.GetWindowRect(&rcStatus);
    m_pView->GetWindowRect(&rcViewOnScreen);
    EXPECT_EQ(rcToolBar.bottom, rcViewOnScreen.top);
    EXPECT_EQ(rcStatus.top, rcViewOnScreen.bottom);
}

TEST_F(FolioTest, ToolBarButtonsWithTheirTipsAndStates)
{
    CToolBar& bar = m_pFrame->m_wndToolBar;
    const UINT want[] = { ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0,
                          ID_FILE_PRINT, 0, ID_APP_ABOUT };
    ASSERT_EQ(bar.GetCount(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(bar.GetItemID(i), want[i]) << i;
    AfxIdle();  // the buttons' update runs at idle
    auto enabled = [&](UINT nID) { return (bar.GetButtonState(nID) & TBSTATE_ENABLED) != 0; };
    EXPECT_TRUE(enabled(ID_FILE_NEW));
    EXPECT_TRUE(enabled(ID_FILE_OPEN));
    EXPECT_TRUE(enabled(ID_FILE_SAVE));
    EXPECT_TRUE(enabled(ID_APP_ABOUT));
    EXPECT_TRUE(enabled(ID_EDIT_COPY));  // the caret's value, at least, is there to copy
    EXPECT_FALSE(enabled(ID_EDIT_CUT));
    EXPECT_FALSE(enabled(ID_EDIT_PASTE));

    // The tip is the part of the command's string after the newline.
    NMTTDISPINFOA info = {};
    info.hdr.hwndFrom = reinterpret_cast<HWND>(bar.SendMessage(TB_GETTOOLTIPS));
    info.hdr.idFrom = ID_FILE_OPEN;
    info.hdr.code = TTN_GETDISPINFOA;
    m_pFrame->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(info.lpszText, "Open");
}

TEST_F(FolioTest, StatusBarShowsReadyPromptsAndKeyStates)
{
    CStatusBar& status = m_pFrame->m_wndStatusBar;
    ASSERT_EQ(status.GetCount(), 8);  // the message, the caret, the selection, the size, the comparison, CAP, NUM, SCRL
    EXPECT_STREQ(status.GetPaneText(0), "Ready");
    // A menu item under the pointer shows its prompt; closing the menu brings "Ready" back.
    m_pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_FILE_OPEN, MF_STRING), reinterpret_cast<LPARAM>(m_pFrame->GetMenu()->m_hMenu));
    EXPECT_STREQ(status.GetPaneText(0), "Open an existing document");
    m_pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_OFFSET_ADDRESS, MF_STRING), reinterpret_cast<LPARAM>(m_pFrame->GetMenu()->m_hMenu));
    EXPECT_STREQ(status.GetPaneText(0), "");  // the control's commands have no prompt
    m_pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_STREQ(status.GetPaneText(0), "Ready");
    // A tool-bar button under the pointer does the same.
    NMTBHOTITEM hot = {};
    hot.hdr.hwndFrom = m_pFrame->m_wndToolBar.m_hWnd;
    hot.hdr.idFrom = AFX_IDW_TOOLBAR;
    hot.hdr.code = TBN_HOTITEMCHANGE;
    hot.idNew = ID_FILE_SAVE;
    m_pFrame->SendMessage(WM_NOTIFY, AFX_IDW_TOOLBAR, reinterpret_cast<LPARAM>(&hot));
    EXPECT_STREQ(status.GetPaneText(0), "Save the active document");
    hot.dwFlags = HICF_LEAVING;
    m_pFrame->SendMessage(WM_NOTIFY, AFX_IDW_TOOLBAR, reinterpret_cast<LPARAM>(&hot));
    EXPECT_STREQ(status.GetPaneText(0), "Ready");

    // CAP, NUM and SCRL show while their keys are toggled on.
    BYTE keys[256];
    ::GetKeyboardState(keys);
    const BYTE caps = keys[VK_CAPITAL];
    keys[VK_CAPITAL] = 1;
    keys[VK_NUMLOCK] = 0;
    ::SetKeyboardState(keys);
    AfxIdle();
    EXPECT_STREQ(status.GetPaneText(4), "");  // no comparison
    EXPECT_STREQ(status.GetPaneText(5), "CAP");
    EXPECT_STREQ(status.GetPaneText(6), "");
    keys[VK_CAPITAL] = caps;
    ::SetKeyboardState(keys);
}

TEST_F(FolioTest, CommandsNobodyHandlesAreDisabled)
{
    const UINT disabled[] = { ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_PASTE };
    for (UINT nID : disabled)
        EXPECT_EQ(MenuState(nID), static_cast<UINT>(MF_GRAYED)) << nID;
    const UINT enabled[] = { ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_APP_EXIT, ID_APP_ABOUT,
                             ID_ENABLES, ID_OFFSET_ADDRESS, ID_SPECIAL_CHARS, ID_FORMAT_TOOLTIP,
                             ID_EDIT_COPY, ID_EDIT_SELECT_ALL, ID_EDIT_FIND, ID_FIND_NEXT, ID_GO_TO };
    for (UINT nID : enabled)
        EXPECT_EQ(MenuState(nID) & MF_GRAYED, 0u) << nID;
    EXPECT_EQ(MenuState(ID_FILE_MRU_FILE1), static_cast<UINT>(MF_GRAYED));  // "Recent File" while the list is empty
    // Their accelerators do nothing: F6 and Ctrl+X reach no handler and change nothing.
    const std::vector<BYTE> before = Shown();
    Command(ID_NEXT_PANE);
    Command(ID_EDIT_CUT);
    EXPECT_EQ(Shown(), before);
}

TEST_F(FolioTest, AboutShowsDialog100)
{
    CString strCaption, strVersion;
    CModalDriver driver({ [&] {
        HWND hDialog = FindThreadDialog();
        char szText[64] = {};
        ::GetWindowTextA(hDialog, szText, sizeof(szText));
        strCaption = szText;
        // The version line is the first static text after the icon.
        for (HWND hChild = ::GetWindow(hDialog, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
            ::GetWindowTextA(hChild, szText, sizeof(szText));
            if (lstrcmpA(szText, "Folio Version 1.0") == 0)
                strVersion = szText;
        }
        ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
    } });
    Command(ID_APP_ABOUT);
    EXPECT_STREQ(strCaption, "About Folio");
    EXPECT_STREQ(strVersion, "Folio Version 1.0");
}

TEST_F(FolioTest, ViewMenuTogglesTheBars)
{
    EXPECT_EQ(MenuState(ID_VIEW_TOOLBAR), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(MenuState(ID_VIEW_STATUS_BAR), static_cast<UINT>(MF_CHECKED));
    CRect rcBefore;
    m_pView->GetWindowRect(&rcBefore);
    Command(ID_VIEW_TOOLBAR);
    EXPECT_FALSE(m_pFrame->m_wndToolBar.IsWindowVisible());
    EXPECT_EQ(MenuState(ID_VIEW_TOOLBAR), 0u);
    CRect rcAfter;
    m_pView->GetWindowRect(&rcAfter);
    EXPECT_LT(rcAfter.top, rcBefore.top);  // the view took the bar's place
    Command(ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(m_pFrame->m_wndStatusBar.IsWindowVisible());
    Command(ID_VIEW_TOOLBAR);
    Command(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(m_pFrame->m_wndToolBar.IsWindowVisible());
    EXPECT_TRUE(m_pFrame->m_wndStatusBar.IsWindowVisible());
    m_pView->GetWindowRect(&rcAfter);
    EXPECT_EQ(rcAfter, rcBefore);
}

TEST_F(FolioTest, ExitEndsTheProgram)
{
    Command(ID_APP_EXIT);
    EXPECT_EQ(m_pApp->m_pMainWnd, nullptr);
    MSG msg = {};
    EXPECT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

}  // namespace
}  // namespace folio_tests
