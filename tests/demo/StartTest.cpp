// The dialog as it opens: its layout from the template, the control's start state, the
// system menu's about box, help, the modal run from the program's entry, and many openings.
#include "DemoHarness.h"
#include "Diagnostics.h"
#include "ModalDriver.h"
#include "Pixels.h"

namespace demo_tests {
namespace {

using testing_support::CModalDriver;
using testing_support::FindThreadDialog;
using testing_support::Pump;

// Where a control is, in dialog units of the dialog's font, as the client area has it.
CRect InDialogUnits(HWND hDialog, int nID)
{
    // GetWindowRect gives screen pixels. Mapping both corners from the null window, which stands
    // for the screen, turns them into client pixels of the dialog.
    CRect rect;
    ::GetWindowRect(::GetDlgItem(hDialog, nID), &rect);
    ::MapWindowPoints(nullptr, hDialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The dialog manager converts a control's place and its size each on its own.
CRect FromDialogUnits(HWND hDialog, int x, int y, int cx, int cy)
{
    // Not a true rectangle: right and bottom carry the width and height, so that MapDialogRect
    // scales them alone. Rounding makes this differ from converting the far edge: at 6 pixels to 4
    // units, x 1 and cx 1 become 2 each and end at 4, while an edge at 2 would become 3.
    CRect units(x, y, cx, cy);
    ::MapDialogRect(hDialog, &units);
    return CRect(units.left, units.top, units.left + units.right, units.top + units.bottom);
}

TEST_F(DemoTest, TheDialogIsLaidOutAsItsTemplateSays)
{
    CString strCaption;
    m_dlg.GetWindowText(strCaption);
    EXPECT_STREQ(strCaption, "Tessera_demo");
    CRect rcClient;
    m_dlg.GetClientRect(&rcClient);
    EXPECT_EQ(rcClient, FromDialogUnits(m_dlg.m_hWnd, 0, 0, 551, 327));

    struct Item {
        int nID;
        const char* pszText;
        CRect rcUnits;  // an empty size: only the place is checked (the pickers size themselves)
    };
    // The rectangles hold edges, not sizes: { 450, 21, 490, 31 } is 40 by 10 units. A null text
    // leaves the text unchecked here.
    const Item items[] = {
        { IDC_BAR_ADDRESS, "Address", { 450, 21, 490, 31 } },
        { IDC_BAR_ASCII, "AscII", { 450, 71, 490, 81 } },
        { IDC_FIELD_OCT, "Oct", { 502, 61, 542, 71 } },
        { IDC_FIELD_NAMES, "Field's Name", { 451, 103, 536, 113 } },
        { IDC_LOW_TO_HIGH, "Low to High Byte", { 452, 155, 537, 165 } },
        { IDC_TRACK_MOUSE, "Track mouse", { 451, 166, 536, 176 } },
        { IDC_SPECIAL_CHAR, ".", { 509, 194, 524, 206 } },
        { IDC_SET_SPECIAL_CHAR, "Set", { 525, 194, 541, 206 } },
        { IDC_TOOLTIP_FORMAT, nullptr, { 449, 218, 524, 230 } },
        { IDC_ENABLE_CONTROL, "Enable Control", { 449, 233, 511, 243 } },
        { IDC_OFFSET, "0000", { 498, 254, 525, 266 } },
        { IDC_RANGE, "0000 - 0000", { 499, 270, 544, 278 } },
        { IDOK, "OK", { 494, 287, 544, 301 } },
        { IDCANCEL, "Cancel", { 494, 306, 544, 320 } },
        { IDC_CONST_FG, "", { 107, 263, 107, 263 } },
        { IDC_TRACK_RECT, "", { 259, 303, 259, 303 } },
        { IDC_ERROR_BG, "", { 409, 301, 409, 301 } },
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.nID);
        if (item.pszText) {
            EXPECT_STREQ(m_dlg.GetDlgItemText(item.nID), item.pszText);
        }
        const CRect rcWant = FromDialogUnits(m_dlg.m_hWnd, item.rcUnits.left, item.rcUnits.top,
                                             item.rcUnits.Width(), item.rcUnits.Height());
        const CRect rcHave = InDialogUnits(m_dlg.m_hWnd, item.nID);
        EXPECT_EQ(rcHave.TopLeft(), rcWant.TopLeft());
        if (!item.rcUnits.IsRectEmpty()) {
            EXPECT_EQ(rcHave.Size(), rcWant.Size());
        }
    }

    // The control takes the placeholder's place, which is hidden.
    CWnd* pPlace = m_dlg.GetDlgItem(IDC_GRID_PLACE);
    EXPECT_FALSE(pPlace->IsWindowVisible());
    EXPECT_EQ(InDialogUnits(m_dlg.m_hWnd, IDC_GRID_PLACE), FromDialogUnits(m_dlg.m_hWnd, 7, 7, 431, 243));
    CRect rcGrid;
    // The window rectangle includes the border, so it is the control's outer edge that must match
    // the placeholder.
    Grid().GetWindowRect(&rcGrid);
    m_dlg.ScreenToClient(&rcGrid);
    EXPECT_EQ(rcGrid, InDialogUnits(m_dlg.m_hWnd, IDC_GRID_PLACE));
    EXPECT_EQ(Grid().GetDlgCtrlID(), IDC_GRID);
    // The mask drops the low word, which belongs to the control's class, and ignores
    // WS_CLIPCHILDREN. What remains is WS_CHILD, WS_VISIBLE, WS_BORDER and WS_TABSTOP.
    EXPECT_EQ(Grid().GetStyle() & 0xFFFF0000u & ~static_cast<DWORD>(WS_CLIPCHILDREN), 0x50810000u);
}

TEST_F(DemoTest, TheControlStartsWithTheDemoSetUp)
{
    EXPECT_EQ(Grid().GetGridStyle(), 0x452F23u);
    for (const CDemoDlg::StyleBox& box : CDemoDlg::s_styleBoxes)
        EXPECT_EQ(m_dlg.IsDlgButtonChecked(box.nID), box.bChecked ? BST_CHECKED : BST_UNCHECKED) << box.nID;
    for (int i = 0; i < QCC_COUNT; ++i) {
        const CDemoDlg::ColourButton& button = CDemoDlg::s_colourButtons[i];
        EXPECT_EQ(PickerOf(m_dlg, button.nID).GetPickerColour(), Grid().GetColor(button.nColorIndex)) << button.nID;
    }
    // Each byte holds its own index and each reference is 0, so value 0 alone equals its
    // reference; the colour check further down relies on this. ASSERT stops at the first mismatch
    // instead of reporting up to 256.
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(m_dlg.m_data[i], i);
        ASSERT_EQ(m_dlg.m_reference[i], 0);
    }
    EXPECT_EQ(m_dlg.IsDlgButtonChecked(IDC_ENABLE_CONTROL), static_cast<UINT>(BST_CHECKED));
    EXPECT_TRUE(Grid().IsWindowEnabled());
    EXPECT_STREQ(m_dlg.GetDlgItemText(IDC_TOOLTIP_FORMAT),
                 "Address: %R Hex%n------ Data -------%nHex:%t%H%nDec:%t%D%nOct:%t%O%nBin:%t%B%nAscii:%t%A");
    // "Address: " takes nine characters and the address four, hence 13.
    EXPECT_STREQ(Grid().BuildTooltipText(0x41).Left(13), "Address: 0041");
    EXPECT_STREQ(Grid().GetCellText(QCF_ASCII, 1), " . ");

    // Value 0 equals its reference and shows in the constant colour, value 1 in the changed one.
    const testing_support::CPixels pixels = testing_support::CPixels::Paint(Grid().m_hWnd);
    const COLORREF crConst = Grid().GetColor(QCC_CONST_FG);
    const COLORREF crChanged = Grid().GetColor(QCC_CHANGED_FG);
    const CRect rcZero = Grid().GetPartRect(0, QCH_HEX);
    const CRect rcOne = Grid().GetPartRect(1, QCH_HEX);
    // Each cell is checked for both colours: its own must appear and the other must be absent, so
    // a cell painted in a mixture fails too.
    EXPECT_GT(pixels.Count(rcZero, crConst), 0);
    EXPECT_EQ(pixels.Count(rcZero, crChanged), 0);
    EXPECT_GT(pixels.Count(rcOne, crChanged), 0);
    EXPECT_EQ(pixels.Count(rcOne, crConst), 0);

    // The tooltip speaks in the dialog's fixed-pitch font (a copy of it, in some versions).
    auto hTipFont = reinterpret_cast<HFONT>(Grid().GetTooltipCtrl()->SendMessage(WM_GETFONT));
    LOGFONTA lf = {};
    // GetObject returns 0 for a handle that is no font, which would leave lf zeroed and make the
    // next checks misleading.
    ASSERT_NE(::GetObjectA(hTipFont, sizeof(lf), &lf), 0);
    EXPECT_STREQ(lf.lfFaceName, "Courier");
    EXPECT_EQ(lf.lfHeight, -11);

    // The program's icon, big and small, and for dragging the minimised dialog.
    ASSERT_NE(m_dlg.m_hIcon, nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(m_dlg.SendMessage(WM_GETICON, ICON_BIG)), m_dlg.m_hIcon);
    EXPECT_EQ(reinterpret_cast<HICON>(m_dlg.SendMessage(WM_GETICON, ICON_SMALL)), m_dlg.m_hIcon);
    EXPECT_EQ(reinterpret_cast<HICON>(m_dlg.SendMessage(WM_QUERYDRAGICON)), m_dlg.m_hIcon);
}

TEST_F(DemoTest, TheSystemMenuOpensTheAboutBox)
{
    CMenu* pSysMenu = m_dlg.GetSystemMenu(FALSE);
    ASSERT_NE(pSysMenu, nullptr);
    const int nCount = pSysMenu->GetMenuItemCount();
    // Keeps nCount - 2 from going negative in the lookups that follow.
    ASSERT_GE(nCount, 2);
    EXPECT_EQ(pSysMenu->GetMenuItemID(nCount - 2), 0u);  // a separator
    EXPECT_EQ(pSysMenu->GetMenuItemID(nCount - 1), static_cast<UINT>(IDM_ABOUTBOX));
    EXPECT_STREQ(pSysMenu->GetMenuString(nCount - 1, MF_BYPOSITION), "&About Tessera_demo...");

    CString strCaption, strVersion;
    // The driver must exist before the command is sent, because SendMessage returns only after the
    // about box has closed. The step runs while the box is open, reads its texts into the outer
    // strings and then presses OK.
    CModalDriver driver({ [&] {
        HWND hAbout = FindThreadDialog();
        ASSERT_NE(hAbout, nullptr);
        CWnd::FromHandle(hAbout)->GetWindowText(strCaption);
        char szLine[64] = {};
        HWND hChild = ::GetWindow(hAbout, GW_CHILD);
        // A text other than the version line is wiped, so the loop goes on until the wanted one
        // stays in szLine. If no child has it, strVersion ends up empty and the comparison after
        // the box fails.
        for (; hChild && !szLine[0]; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
            ::GetWindowTextA(hChild, szLine, sizeof(szLine));
            if (lstrcmpA(szLine, "CQuadrilleCtrl_demo Version 1.0") != 0)
                szLine[0] = 0;
        }
        strVersion = szLine;
        ::PostMessageA(hAbout, WM_COMMAND, IDOK, 0);
    } });
    m_dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX | 0x3, 0);  // the low four bits are the system's
    // Nothing pending means that the step did run, so the strings were filled from a real box.
    EXPECT_EQ(driver.Pending(), 0u);
    EXPECT_STREQ(strCaption, "About CQuadrilleCtrl_demo");
    EXPECT_STREQ(strVersion, "CQuadrilleCtrl_demo Version 1.0");
    EXPECT_TRUE(m_dlg.IsWindowVisible());
}

TEST_F(DemoTest, HelpSaysThereIsNoHelpFile)
{
    CString strMessage;
    CModalDriver driver({ [&] {
        HWND hBox = FindThreadDialog();  // the message box: its owner is disabled meanwhile
        ASSERT_NE(hBox, m_dlg.m_hWnd);
        // 0xFFFF is the identifier a system message box gives its text.
        strMessage = CWnd::FromHandle(hBox)->GetDlgItemText(0xFFFF);
        ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
    } });
    m_dlg.GetDlgItem(IDC_WORD_DATA)->SetFocus();
    // The key goes to the focused check box and not to the dialog, so the help request has to find
    // its way up from a control.
    PressKey(::GetFocus(), VK_F1);
    EXPECT_EQ(driver.Pending(), 0u);
    EXPECT_STREQ(strMessage, "No help is available for " + m_app.GetAppName() + ".");
    EXPECT_TRUE(m_dlg.IsWindowVisible());
}

// A plain TEST, because the DemoTest fixture would bring a second application object and an open
// dialog that FindThreadDialog could find instead.
TEST(DemoProgram, InitInstanceRunsTheDialogModallyAndEndsTheProgram)
{
    CDemoApp app;
    bool bMainWindowWasTheDialog = false;
    CModalDriver driver({ [&] {
        auto* pMain = dynamic_cast<CDemoDlg*>(AfxGetMainWnd());
        bMainWindowWasTheDialog = pMain && pMain->IsWindow() && pMain->m_hWnd == FindThreadDialog();
        ::PostMessageA(FindThreadDialog(), WM_COMMAND, IDOK, 0);
    } });
    // InitInstance stays in the modal loop until the driver's step posts IDOK. Its FALSE tells MFC
    // to end the program rather than start a message loop.
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(bMainWindowWasTheDialog);
    // The dialog is gone by now, so a main window pointer left set would dangle.
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(FindThreadDialog(), nullptr);
}

TEST(DemoProgram, OkAndCancelEndTheModalDialogAndTheControlGoesFirst)
{
    // Cancel shares its identifier with the control; its click still cancels.
    for (int nButton : { IDOK, IDCANCEL }) {
        CProbeDemoDlg dialog;
        HWND hGrid = nullptr;
        CModalDriver driver({ [&] {
            // The handle is noted while the dialog runs, since m_pGrid is null once DoModal
            // returns and the window could no longer be looked up through it.
            hGrid = dialog.m_pGrid->m_hWnd;
            // The click goes through the button itself, so the dialog gets the notification a
            // user's click would cause.
            dialog.GetDlgItem(nButton)->SendMessage(BM_CLICK);
        } });
        EXPECT_EQ(dialog.DoModal(), nButton);
        EXPECT_EQ(dialog.m_pGrid, nullptr) << nButton;
        EXPECT_FALSE(::IsWindow(hGrid)) << nButton;
    }
}

TEST(DemoProgram, OpeningAndClosingTheDialogLeavesNoGdiObjectOrWindow)
{
    auto openAndClose = [] {
        CProbeDemoDlg dialog;
        // ASSERT_TRUE needs a function that returns void, which the lambda is; a failure leaves
        // only that one opening.
        ASSERT_TRUE(dialog.Create(IDD_TESSERA_DEMO_DIALOG));
        dialog.ShowWindow(SW_SHOW);
        // Asks for the tooltip so that its window and font are among the things that must be gone
        // after closing.
        dialog.m_pGrid->GetTooltipCtrl();
        Pump();
        dialog.DestroyWindow();
        Pump();
    };
    openAndClose();  // what the first one fills (the system's caches) stays
    const int nGdi = AfxGdiObjectCount();
    const int nWindows = testing_support::ThreadWindowCount();
    // Repeating makes a leak add up: one object lost per opening would leave the count 40 higher.
    for (int i = 0; i < 40; ++i)
        openAndClose();
    EXPECT_EQ(AfxGdiObjectCount(), nGdi);
    EXPECT_EQ(testing_support::ThreadWindowCount(), nWindows);
}

}  // namespace
}  // namespace demo_tests
