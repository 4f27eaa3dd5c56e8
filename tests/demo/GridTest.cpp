// The dialog's answers to the control: edits stored in its blocks, the context menu's check
// marks and commands, the range label, and the keys inside the dialog.
#include "DemoHarness.h"
#include "ModalDriver.h"
#include "Pixels.h"

#include <algorithm>

namespace demo_tests {
namespace {

using testing_support::CModalDriver;
using testing_support::Pump;

TEST_F(DemoTest, AByteEditIsStoredWithTheOldByteAsReference)
{
    EditHex(5, "AB");
    EXPECT_EQ(m_dlg.m_data[5], 0xAB);
    EXPECT_EQ(m_dlg.m_reference[5], 5);
    EXPECT_EQ(m_dlg.m_data[6], 6);  // the neighbours stay
    EXPECT_EQ(m_dlg.m_reference[6], 0);
    // The control shows it at once, without waiting for a paint, in the changed colour.
    const testing_support::CPixels pixels = testing_support::CPixels::Capture(Grid().m_hWnd);
    EXPECT_GT(pixels.Count(Grid().GetPartRect(5, QCH_HEX), Grid().GetColor(QCC_CHANGED_FG)), 0);
    EXPECT_STREQ(Grid().GetCellText(QCF_HEX, Grid().GetValue(5, TRUE)), " AB ");
    // The same text again is no edit: the reference keeps the byte before the last change.
    EditHex(5, "AB");
    EXPECT_EQ(m_dlg.m_data[5], 0xAB);
    EXPECT_EQ(m_dlg.m_reference[5], 5);
}

TEST_F(DemoTest, AWordEditIsStoredInTheByteOrderTheControlReads)
{
    struct Case {
        bool bLowToHigh;
        BYTE first, second;
    };
    for (const Case& c : { Case{ false, 0x12, 0x34 }, Case{ true, 0x34, 0x12 } }) {
        SCOPED_TRACE(c.bLowToHigh);
        if (!m_dlg.IsDlgButtonChecked(IDC_WORD_DATA))
            Click(IDC_WORD_DATA);
        if (c.bLowToHigh)
            Click(IDC_LOW_TO_HIGH);
        const BYTE oldFirst = m_dlg.m_data[6], oldSecond = m_dlg.m_data[7];
        EditHex(3, " 1234 ");
        EXPECT_EQ(m_dlg.m_data[6], c.first);
        EXPECT_EQ(m_dlg.m_data[7], c.second);
        EXPECT_EQ(m_dlg.m_reference[6], oldFirst);
        EXPECT_EQ(m_dlg.m_reference[7], oldSecond);
        EXPECT_EQ(Grid().GetValue(3, TRUE), 0x1234);
        EXPECT_STREQ(Grid().GetCellText(QCF_HEX, Grid().GetValue(3, TRUE)), " 1234 ");
    }
}

// Opens the context menu over a value, notes the two check marks and picks a command by its
// mnemonic ('b' or 'e'), or closes the menu (0).
struct MenuPick {
    bool bSawMenu = false;
    bool bBeginChecked = false;
    bool bEndChecked = false;
};

MenuPick RightClickAndPick(CQuadrilleCtrl& grid, int nIndex, char chCommand)
{
    MenuPick pick;
    CModalDriver driver({ [&] {
        HWND hMenuWnd = ::FindWindowA("#32768", nullptr);
        if (!hMenuWnd || !::IsWindowVisible(hMenuWnd))
            return;
        pick.bSawMenu = true;
        auto hMenu = reinterpret_cast<HMENU>(::SendMessageA(hMenuWnd, MN_GETHMENU, 0, 0));
        pick.bBeginChecked = (::GetMenuState(hMenu, ID_BEGIN_SELECTION, MF_BYCOMMAND) & MF_CHECKED) != 0;
        pick.bEndChecked = (::GetMenuState(hMenu, ID_END_SELECTION, MF_BYCOMMAND) & MF_CHECKED) != 0;
        if (chCommand)
            ::PostMessageA(hMenuWnd, WM_CHAR, static_cast<WPARAM>(chCommand), 0);
        else
            ::PostMessageA(hMenuWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    } });
    const CPoint pt = CentreOf(grid, nIndex, QCH_HEX);
    MouseAt(grid, WM_MOUSEMOVE, pt);
    MouseAt(grid, WM_RBUTTONDOWN, pt, MK_RBUTTON);
    MouseAt(grid, WM_RBUTTONUP, pt);
    Pump();
    return pick;
}

TEST_F(DemoTest, TheContextMenuMarksTheEndsAndMovesThem)
{
    Click(IDC_SELECTING);
    struct Case {
        int nFirst, nLast;  // the selection before
        int nIndex;         // under the pointer
        bool bBegin, bEnd;  // the check marks shown
        char chCommand;
        int nWantFirst, nWantLast;
    };
    const Case cases[] = {
        { 0x20, 0x30, 0x20, true, false, 'b', 0x20, 0x30 },
        { 0x20, 0x30, 0x30, false, true, 'e', 0x20, 0x30 },
        { 0x50, 0x50, 0x50, true, true, 0, 0x50, 0x50 },
        { 0x20, 0x30, 0x40, false, false, 'b', 0x40, 0x40 },  // Begin after the end: just that value
        { 0x20, 0x30, 0x10, false, false, 'b', 0x10, 0x30 },
        { 0x20, 0x30, 0x10, false, false, 'e', 0x10, 0x10 },  // End before the start: just that value
        { 0x20, 0x30, 0x25, false, false, 'e', 0x20, 0x25 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nFirst << "-" << c.nLast << " at " << c.nIndex << " " << c.chCommand);
        Grid().SetSelection(c.nFirst, c.nLast, FALSE);
        const MenuPick pick = RightClickAndPick(Grid(), c.nIndex, c.chCommand);
        ASSERT_TRUE(pick.bSawMenu);
        EXPECT_EQ(m_dlg.m_menuIndex, c.nIndex);
        EXPECT_EQ(pick.bBeginChecked, c.bBegin);
        EXPECT_EQ(pick.bEndChecked, c.bEnd);
        int nFirst = -1, nLast = -1;
        Grid().GetSelection(nFirst, nLast);
        EXPECT_EQ(nFirst, c.nWantFirst);
        EXPECT_EQ(nLast, c.nWantLast);
        EXPECT_STREQ(m_dlg.GetDlgItemText(IDC_RANGE), "0000 - 0000");  // the label is the mouse's
    }
}

TEST_F(DemoTest, WithoutSelectingTheCommandsMoveTheSingleValue)
{
    using namespace testing_support;
    // Either command, on either side of the caret or on it: the one value moves there.
    struct Case {
        int nCaret;
        int nIndex;
        char chCommand;
    };
    const Case cases[] = {
        { 0, 0x33, 'b' },    { 0x20, 0x40, 'b' }, { 0x20, 0x10, 'b' },
        { 0x20, 0x40, 'e' }, { 0x20, 0x10, 'e' }, { 0x20, 0x20, 'e' },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chCommand << " on " << c.nIndex << " with the caret at " << c.nCaret);
        Grid().SetSelection(c.nCaret, -1, FALSE);
        m_dlg.m_sequence.Flush();
        const MenuPick pick = RightClickAndPick(Grid(), c.nIndex, c.chCommand);
        ASSERT_TRUE(pick.bSawMenu);
        // The one value is both ends: on it both are marked, elsewhere neither.
        EXPECT_EQ(pick.bBeginChecked, c.nIndex == c.nCaret);
        EXPECT_EQ(pick.bEndChecked, c.nIndex == c.nCaret);
        int nFirst = -1, nLast = -1;
        Grid().GetSelection(nFirst, nLast);
        EXPECT_EQ(nFirst, c.nIndex);
        EXPECT_EQ(nLast, c.nIndex);
        // The dialog hears of the menu before it opens, then gets the command posted, and
        // nothing more: no range is reported.
        const UINT nCommand = c.chCommand == 'b' ? ID_BEGIN_SELECTION : ID_END_SELECTION;
        const SeqMessage kMenuThenCommand[] = {
            { WM_NOTIFY, kSent | kCode | kId, 0, 0, QCN_CONTEXT_MENU, IDC_GRID },
            { WM_COMMAND, kPosted | kWParam | kLParam, MAKEWPARAM(nCommand, 0), 0 },
        };
        EXPECT_SEQUENCE(m_dlg.m_sequence, kMenuThenCommand);
        EXPECT_STREQ(m_dlg.GetDlgItemText(IDC_RANGE), "0000 - 0000");
    }
}

void Drag(CQuadrilleCtrl& grid, int nFrom, int nTo)
{
    MouseAt(grid, WM_MOUSEMOVE, CentreOf(grid, nFrom, QCH_HEX));
    MouseAt(grid, WM_LBUTTONDOWN, CentreOf(grid, nFrom, QCH_HEX), MK_LBUTTON);
    MouseAt(grid, WM_MOUSEMOVE, CentreOf(grid, nTo, QCH_HEX), MK_LBUTTON);
    MouseAt(grid, WM_LBUTTONUP, CentreOf(grid, nTo, QCH_HEX));
}

TEST_F(DemoTest, TheRangeLabelShowsTheLastRangeDraggedWithTheMouse)
{
    Drag(Grid(), 0x50, 0x60);  // no range without "Selecting Data"
    EXPECT_STREQ(m_dlg.GetDlgItemText(IDC_RANGE), "0000 - 0000");
    Click(IDC_SELECTING);
    Drag(Grid(), 0x10, 0x2F);
    EXPECT_STREQ(m_dlg.GetDlgItemText(IDC_RANGE), "0010 - 002F");
    Drag(Grid(), 0x44, 0x44);  // a click
    EXPECT_STREQ(m_dlg.GetDlgItemText(IDC_RANGE), "0010 - 002F");
    Drag(Grid(), 0xF1, 0xA2);  // backwards
    EXPECT_STREQ(m_dlg.GetDlgItemText(IDC_RANGE), "00A2 - 00F1");
}

TEST_F(DemoTest, OnTheDialogArrowsMoveTheCaretTabLeavesAndEnterEdits)
{
    Grid().SetFocus();
    Pump();
    PressKey(Grid().m_hWnd, VK_DOWN);
    PressKey(Grid().m_hWnd, VK_RIGHT);
    EXPECT_EQ(::GetFocus(), Grid().m_hWnd);
    int nFirst = -1, nLast = -1;
    Grid().GetSelection(nFirst, nLast);
    EXPECT_EQ(nFirst, 17);

    // Enter opens the editor instead of pressing OK; the editor keeps Escape for itself.
    PressKey(Grid().m_hWnd, VK_RETURN);
    HWND hEdit = EditorOf(Grid());
    ASSERT_NE(hEdit, nullptr);
    EXPECT_TRUE(m_dlg.IsWindowVisible());
    PressKey(hEdit, VK_ESCAPE);
    EXPECT_EQ(EditorOf(Grid()), nullptr);
    EXPECT_TRUE(m_dlg.IsWindowVisible());

    PressKey(Grid().m_hWnd, VK_TAB);
    EXPECT_NE(::GetFocus(), Grid().m_hWnd);
    EXPECT_TRUE(::IsChild(m_dlg.m_hWnd, ::GetFocus()));
}

TEST_F(DemoTest, CtrlKeysTheGridHasNoUseForGoOnToTheDialog)
{
    // The demo's bar shows every item but the octal one.
    struct Case {
        const char* pszName;
        int nBox;      // clicked before the key and back after it (0: none)
        bool bEditor;  // the key goes to an editor open on the hexadecimal cell
        UINT nKey;
        int nEditorPart;  // where the editor is afterwards (QCH_NONE: closed)
        bool bPassedOn;   // the dialog got the key
    };
    const Case cases[] = {
        { "Ctrl+H on the grid", 0, false, 'H', QCH_BAR_HEX, false },
        // Ctrl+A is the character item's only in an editor; on the grid it is Select All, the
        // grid's with the selecting style and otherwise the host's.
        { "Ctrl+A on the grid", 0, false, 'A', QCH_NONE, true },
        { "Ctrl+A on a grid that selects ranges", IDC_SELECTING, false, 'A', QCH_NONE, false },
        { "Ctrl+A in the editor", 0, true, 'A', QCH_BAR_ASCII, false },
        { "Ctrl+O on the grid", 0, false, 'O', QCH_NONE, true },
        { "Ctrl+O on the grid with the octal item", IDC_BAR_OCT, false, 'O', QCH_BAR_OCT, false },
        { "Ctrl+H on a read-only grid", IDC_READ_ONLY, false, 'H', QCH_NONE, true },
        { "Ctrl+B in the editor", 0, true, 'B', QCH_BAR_BIN, false },
        { "Ctrl+O in the editor", 0, true, 'O', QCH_HEX, true },
        { "Ctrl+D in the editor without the decimal item", IDC_BAR_DEC, true, 'D', QCH_HEX, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        if (c.nBox)
            Click(c.nBox);
        Grid().SetSelection(0x41, -1, FALSE);
        Pump();  // the bar's items are placed at the paint
        if (c.bEditor)
            Grid().BeginEdit(0x41, QCH_HEX);
        else
            Grid().SetFocus();
        m_dlg.m_keysPassedOn.clear();
        testing_support::PressWithCtrl(::GetFocus(), c.nKey);
        EXPECT_EQ(testing_support::ChildRectOf(Grid().m_hWnd, 1), Grid().GetPartRect(0x41, c.nEditorPart));
        const auto& keys = m_dlg.m_keysPassedOn;
        EXPECT_EQ(std::find(keys.begin(), keys.end(), c.nKey) != keys.end(), c.bPassedOn);
        Grid().CancelEdit();
        if (c.nBox)
            Click(c.nBox);
    }
}

}  // namespace
}  // namespace demo_tests
