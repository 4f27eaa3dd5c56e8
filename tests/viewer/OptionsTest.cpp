// The "&CQuadrilleCtrl" menu: the nineteen option commands with their check marks, "&Enables",
// and the control's Ctrl keys: its own before the frame's accelerators, the others reaching them.
#include "FolioHarness.h"

namespace folio_tests {
namespace {

using testing_support::CDialogCloser;
using testing_support::Pump;

TEST_F(FolioTest, EachOptionSwitchesItsStyleBitAndItsCheckMark)
{
    DWORD dwStyle = m_pGrid->GetGridStyle();
    for (const FolioOption& option : kFolioOptions) {
        const bool bOnBefore = (dwStyle & option.dwStyleBit) != 0;
        EXPECT_EQ(bOnBefore, option.bOnAtStart != FALSE) << option.nCommand;
        EXPECT_EQ(MenuState(option.nCommand), bOnBefore ? static_cast<UINT>(MF_CHECKED) : 0u) << option.nCommand;
        Command(option.nCommand);
        dwStyle ^= option.dwStyleBit;
        EXPECT_EQ(m_pGrid->GetGridStyle(), dwStyle) << option.nCommand;
        EXPECT_EQ(MenuState(option.nCommand), bOnBefore ? 0u : static_cast<UINT>(MF_CHECKED)) << option.nCommand;
    }
    for (const FolioOption& option : kFolioOptions)
        Command(option.nCommand);
    EXPECT_EQ(m_pGrid->GetGridStyle(), 0x452F23u);
}

TEST_F(FolioTest, AnyOptionGoesBackToTheFirstRowAndValue)
{
    m_pFrame->MoveWindow(0, 0, 500, 300);
    Pump();
    m_pGrid->SetSelection(200, -1, FALSE);
    m_pGrid->SetTopIndex(192, FALSE);
    Command(ID_SEPARATORS);
    EXPECT_EQ(m_pGrid->GetTopIndex(), 0);
    EXPECT_EQ(m_pGrid->GetCurrentIndex(), 0);
}

TEST_F(FolioTest, EnablesSwitchesTheControlAndNeverShowsACheckMark)
{
    EXPECT_EQ(MenuState(ID_ENABLES), 0u);
    Command(ID_ENABLES);
    EXPECT_FALSE(m_pGrid->IsWindowEnabled());
    EXPECT_EQ(MenuState(ID_ENABLES), 0u);
    Command(ID_ENABLES);
    EXPECT_TRUE(m_pGrid->IsWindowEnabled());
    EXPECT_EQ(MenuState(ID_ENABLES), 0u);
}

TEST_F(FolioTest, CtrlKeysTheGridHasNoUseForReachTheFramesAccelerators)
{
    // Folio's bar shows every item but the octal one: Ctrl+O is File > Open there unless the
    // bar shows that item too.
    enum Focus { kGrid, kEditor, kView };
    struct Case {
        const char* pszName;
        bool bOctalItem;
        Focus focus;
        UINT nKey;
        int nFileDialogs;
        int nEditorPart;  // where the editor is afterwards (QCH_NONE: closed)
    };
    const Case cases[] = {
        { "Ctrl+O on the grid", false, kGrid, 'O', 1, QCH_NONE },
        { "Ctrl+O on the grid with the octal item", true, kGrid, 'O', 0, QCH_BAR_OCT },
        { "Ctrl+H on the grid", false, kGrid, 'H', 0, QCH_BAR_HEX },
        { "Ctrl+A in the editor", false, kEditor, 'A', 0, QCH_BAR_ASCII },
        { "Ctrl+D in the editor", false, kEditor, 'D', 0, QCH_BAR_DEC },
        { "Ctrl+O in the editor", false, kEditor, 'O', 1, QCH_HEX },
        { "Ctrl+O in the editor with the octal item", true, kEditor, 'O', 0, QCH_BAR_OCT },
        { "Ctrl+O on the view", false, kView, 'O', 1, QCH_NONE },
    };
    ::SetActiveWindow(m_pFrame->m_hWnd);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        if (((m_pGrid->GetGridStyle() & QCS_BAR_OCT) != 0) != c.bOctalItem)
            Command(ID_BAR_OCT);
        Pump();  // the bar's items are placed at the paint
        m_pGrid->CancelEdit();
        m_pGrid->SetSelection(0x41, -1, FALSE);
        if (c.focus == kEditor)
            m_pGrid->BeginEdit(0x41, QCH_HEX);
        else
            m_pGrid->SetFocus();
        // The view passes its focus on to the grid: its key is posted to it directly.
        HWND hTarget = c.focus == kView ? m_pView->m_hWnd : ::GetFocus();
        CDialogCloser closer(IDCANCEL);
        testing_support::PressWithCtrl(hTarget, c.nKey);
        Pump();
        EXPECT_EQ(closer.Closed(), c.nFileDialogs);
        EXPECT_EQ(testing_support::ChildRectOf(m_pGrid->m_hWnd, 1), m_pGrid->GetPartRect(0x41, c.nEditorPart));
    }
    EXPECT_EQ(Shown(), StartValues());
}

TEST_F(FolioTest, ARightClickShowsTheGridsMenuAndAnEditIsNotStored)
{
    m_pGrid->UpdateWindow();
    const CRect rcCell = m_pGrid->GetPartRect(0x41, QCH_HEX);
    // The menu opens on the value (its items are the find tests'); Escape closes it, and
    // nothing changes.
    bool bSawMenu = false;
    {
        testing_support::CModalDriver driver({ [&] {
            HWND hMenuWnd = ::FindWindowA("#32768", nullptr);
            bSawMenu = hMenuWnd && ::IsWindowVisible(hMenuWnd);
            if (hMenuWnd)
                ::PostMessageA(hMenuWnd, WM_KEYDOWN, VK_ESCAPE, 0);
        } });
        testing_support::PostAndPump(m_pGrid->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(rcCell.CenterPoint().x, rcCell.CenterPoint().y));
        testing_support::PostAndPump(m_pGrid->m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON,
                                     MAKELPARAM(rcCell.CenterPoint().x, rcCell.CenterPoint().y));
    }
    EXPECT_TRUE(bSawMenu);
    EXPECT_EQ(Shown(), StartValues());

    m_pGrid->BeginEdit(0x41, QCH_HEX);
    HWND hEdit = ::GetDlgItem(m_pGrid->m_hWnd, 1);
    ASSERT_NE(hEdit, nullptr);
    ::SetWindowTextA(hEdit, "7F");
    testing_support::PostAndPump(hEdit, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(Shown(), StartValues());  // no host stores it
    EXPECT_EQ(m_pGrid->GetValue(0x41, TRUE), 0x41);
}

}  // namespace
}  // namespace folio_tests
