// The "&CQuadrilleCtrl" menu: the nineteen option commands with their check marks, "&Enables",
// and the control's keys coming before the frame's accelerators.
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

TEST_F(FolioTest, CtrlOReachesTheControlWhileItHasTheFocusAndOpensOtherwise)
{
    auto pressCtrlO = [](HWND hWnd) {
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_CONTROL] = 0x80;
        ::SetKeyboardState(keys);
        testing_support::PostAndPump(hWnd, WM_KEYDOWN, 'O', 1);
        keys[VK_CONTROL] = 0;
        ::SetKeyboardState(keys);
    };
    ::SetActiveWindow(m_pFrame->m_hWnd);
    {
        CDialogCloser closer(IDCANCEL);
        m_pGrid->SetFocus();
        pressCtrlO(m_pGrid->m_hWnd);
        Pump();
        EXPECT_EQ(closer.Closed(), 0);  // the control took it: no file dialog
    }
    {
        CDialogCloser closer(IDCANCEL);
        m_pView->SetFocus();
        pressCtrlO(m_pView->m_hWnd);
        EXPECT_EQ(closer.Closed(), 1);  // the frame's accelerator opened the file dialog
    }
    EXPECT_EQ(Shown(), StartValues());
}

TEST_F(FolioTest, ARightClickShowsNoMenuAndAnEditIsNotStored)
{
    m_pGrid->UpdateWindow();
    const CRect rcCell = m_pGrid->GetPartRect(0x41, QCH_HEX);
    testing_support::PostAndPump(m_pGrid->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(rcCell.CenterPoint().x, rcCell.CenterPoint().y));
    testing_support::PostAndPump(m_pGrid->m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON,
                                 MAKELPARAM(rcCell.CenterPoint().x, rcCell.CenterPoint().y));
    EXPECT_EQ(::FindWindowA("#32768", nullptr) && ::IsWindowVisible(::FindWindowA("#32768", nullptr)), false);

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
