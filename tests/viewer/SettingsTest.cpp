// Folio's settings across runs: what the user set (the options, the window's place, the bars'
// places) is back after Exit and a new start; values written by hand in the registry are taken
// when they make sense and passed over for the default when they do not.
#include "FolioHarness.h"

#include <functional>

namespace folio_tests {
namespace {

using testing_support::Pump;

// Ends in a backslash so that Write can append the section name directly: "Options" gives the
// subkey ...\Folio\Options under HKEY_CURRENT_USER.
constexpr char kKey[] = "Software\\Local AppWizard-Generated Applications\\Folio\\";
// The grid style expected when no usable style is stored. The hand-written cases OR one bit into
// it, so a style that was taken can be told from the default.
constexpr DWORD kStartStyle = 0x452F23;

// Adds to the harness a restart through the program's own Exit command, and two accessors that go
// through m_pFrame on every call, so after a restart they reach the new frame and not the old one.
class SettingsTest : public FolioTest {
protected:
    // Exit, as the user leaves, and a new start.
    void Restart()
    {
        // Exit has to come before StopApp: the tests are about what survives when the program is
        // left by its own command.
        Command(ID_APP_EXIT);
        StopApp();
        StartApp();
    }
    CToolBar& ToolBar() const { return m_pFrame->m_wndToolBar; }
    // The outer rectangle in screen coordinates, borders included, which is also what MoveWindow
    // sets for a top-level window.
    CRect FrameRect() const
    {
        CRect rc;
        m_pFrame->GetWindowRect(&rc);
        return rc;
    }
};

// A value as a person writes it with the registry editor: a string or a DWORD.
struct Written {
    const char* pszSection;
    const char* pszEntry;
    DWORD dwType;
    // Null in the DWORD rows; Write reads it only when dwType is REG_SZ.
    const char* pszText;  // REG_SZ
    DWORD dwValue;        // REG_DWORD
};

// Stores one value under its section. The ASSERT macros need a void function, and a failure leaves
// only this helper: the calling test is marked as failed but runs on.
void Write(const Written& value)
{
    const CString strKey = CString(kKey) + value.pszSection;
    if (value.dwType == REG_SZ) {
        // The size of a REG_SZ value counts the terminating null, hence the + 1: "#" is stored as
        // 2 bytes.
        ASSERT_EQ(::RegSetKeyValueA(HKEY_CURRENT_USER, strKey, value.pszEntry, REG_SZ, value.pszText,
                                    static_cast<DWORD>(lstrlenA(value.pszText) + 1)),
                  ERROR_SUCCESS);
    } else {
        ASSERT_EQ(::RegSetKeyValueA(HKEY_CURRENT_USER, strKey, value.pszEntry, value.dwType, &value.dwValue, sizeof(DWORD)),
                  ERROR_SUCCESS);
    }
}

TEST_F(SettingsTest, OptionsPlaceAndBarsComeBackAfterARestart)
{
    // The options are switched in both directions: after the restart ID_FIELD_DEC must be checked
    // and ID_TRACK_MOUSE unchecked, so neither a lost "on" nor a lost "off" goes unnoticed.
    Command(ID_FIELD_DEC);
    Command(ID_WORD_DATA);
    Command(ID_TRACK_MOUSE);
    const DWORD dwStyle = m_pGrid->GetGridStyle();
    // If the commands had left the style at its default, the comparison after the restart would
    // pass even with nothing stored.
    ASSERT_NE(dwStyle, kStartStyle);
    m_pView->SetSpecial("*");
    m_pView->SetTipFormat("%A at %R");
    m_pView->SetOffset(0x1000);
    // MoveWindow takes a width and a height, while the check after the restart uses edges: 40 +
    // 700 = 740 and 30 + 520 = 550.
    m_pFrame->MoveWindow(40, 30, 700, 520);
    m_pFrame->DockControlBar(&ToolBar(), AFX_IDW_DOCKBAR_LEFT);
    m_pFrame->ShowControlBar(&m_pFrame->m_wndStatusBar, FALSE, FALSE);
    Restart();

    EXPECT_EQ(m_pGrid->GetGridStyle(), dwStyle);
    EXPECT_EQ(MenuState(ID_FIELD_DEC), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(MenuState(ID_TRACK_MOUSE), 0u);
    // Symbol and offset are read from both the grid and the view, as a restored value has to reach
    // the control as well as the view's own copy.
    EXPECT_EQ(m_pGrid->GetSpecialChar(), '*');
    EXPECT_STREQ(m_pView->GetSpecial(), "*");
    EXPECT_STREQ(m_pGrid->GetTooltipFormat(), "%A at %R");
    EXPECT_EQ(m_pGrid->GetOffsetAddress(), 0x1000);
    EXPECT_EQ(m_pView->GetOffset(), 0x1000);
    EXPECT_EQ(FrameRect(), CRect(40, 30, 740, 550));
    EXPECT_FALSE(ToolBar().IsFloating());
    // The mask keeps only the bits for the docking side, so other bar styles do not disturb the
    // comparison.
    EXPECT_EQ(ToolBar().GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_TRUE(m_pFrame->IsControlBarVisible(&ToolBar()));
    EXPECT_FALSE(m_pFrame->IsControlBarVisible(&m_pFrame->m_wndStatusBar));
    EXPECT_EQ(MenuState(ID_VIEW_STATUS_BAR), 0u);
}

// Exit runs here too, so a default that changes on its way through a stop and a start would show
// up.
TEST_F(SettingsTest, WhatWasNeverSetStaysAsAtTheFirstStart)
{
    Restart();
    EXPECT_EQ(m_pGrid->GetGridStyle(), kStartStyle);
    EXPECT_EQ(m_pGrid->GetSpecialChar(), '\0');  // the codes themselves, no symbol
    EXPECT_TRUE(m_pGrid->GetTooltipFormat().IsEmpty());
    EXPECT_EQ(m_pGrid->GetOffsetAddress(), 0);
    EXPECT_EQ(ToolBar().GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_TOP));
    EXPECT_TRUE(m_pFrame->IsControlBarVisible(&m_pFrame->m_wndStatusBar));
}

TEST_F(SettingsTest, AFloatingToolBarAHiddenOneAndAMaximisedWindowComeBack)
{
    m_pFrame->FloatControlBar(&ToolBar(), CPoint(300, 200));
    ASSERT_TRUE(ToolBar().IsFloating());
    CRect rcFloat;
    // For a floating bar this is the small frame window around it, not the main frame. Its top
    // left corner is compared after the restart; its size is not.
    ToolBar().GetDockingFrame()->GetWindowRect(&rcFloat);
    m_pFrame->ShowWindow(SW_MAXIMIZE);
    Restart();
    ASSERT_TRUE(ToolBar().IsFloating());
    CRect rcBack;
    ToolBar().GetDockingFrame()->GetWindowRect(&rcBack);
    EXPECT_EQ(rcBack.TopLeft(), rcFloat.TopLeft());
    EXPECT_TRUE(::IsZoomed(m_pFrame->m_hWnd));

    // The second round starts from the restored state, with the bar floating and the window
    // maximised, and checks that both can be undone.
    m_pFrame->ShowControlBar(&ToolBar(), FALSE, FALSE);
    m_pFrame->ShowWindow(SW_RESTORE);
    Restart();
    EXPECT_FALSE(m_pFrame->IsControlBarVisible(&ToolBar()));
    // The floating frame must be hidden along with its bar, or an empty frame would stay on the
    // screen. Had the bar come back docked, this would be the visible main frame and the check
    // would fail.
    EXPECT_FALSE(ToolBar().GetDockingFrame()->IsWindowVisible());
    EXPECT_FALSE(::IsZoomed(m_pFrame->m_hWnd));
}

TEST_F(SettingsTest, ValuesWrittenByHandAreTakenWhenTheyMakeSense)
{
    // 600 wide and 400 high, the same edges that the window rows below write one by one.
    const CRect rcHand(10, 20, 610, 420);
    struct Case {
        const char* pszName;
        std::vector<Written> values;
        // Runs after the new start. The lambdas reach m_pGrid and m_pFrame through the fixture, so
        // they see the objects of the run that read the values.
        std::function<void()> check;
    };
    // Each row names the case, lists the values to write and checks the outcome. The off-screen
    // row compares the size, so a window merely moved into sight would fail too. In the row past
    // any desktop, the width from 0x80000001 to 0x7FFFFFFF does not fit a signed 32-bit number: it
    // is 4294967294, which wraps to -2. That row therefore looks at the height, 420 - 20 = 400.
    const Case cases[] = {
        { "a style as a DWORD", { { "Options", "Style", REG_DWORD, nullptr, kStartStyle | QCS_FIELD_DEC } },
          [&] { EXPECT_EQ(m_pGrid->GetGridStyle(), kStartStyle | QCS_FIELD_DEC); } },
        { "a style in words", { { "Options", "Style", REG_SZ, "hex and ascii", 0 } },
          [&] { EXPECT_EQ(m_pGrid->GetGridStyle(), kStartStyle); } },
        { "a style bit no option has", { { "Options", "Style", REG_DWORD, nullptr, kStartStyle | 0x80000000u } },
          [&] { EXPECT_EQ(m_pGrid->GetGridStyle(), kStartStyle); } },
        { "a symbol", { { "Options", "Symbol", REG_SZ, "#", 0 } }, [&] { EXPECT_EQ(m_pGrid->GetSpecialChar(), '#'); } },
        { "two symbols", { { "Options", "Symbol", REG_SZ, "ab", 0 } }, [&] { EXPECT_EQ(m_pGrid->GetSpecialChar(), '\0'); } },
        { "a symbol as a number", { { "Options", "Symbol", REG_DWORD, nullptr, 42 } },
          [&] { EXPECT_EQ(m_pGrid->GetSpecialChar(), '\0'); } },
        { "an offset as a DWORD", { { "Options", "Offset", REG_DWORD, nullptr, 0x20 } },
          [&] { EXPECT_EQ(m_pGrid->GetOffsetAddress(), 0x20); } },
        { "an offset with letters after it", { { "Options", "Offset", REG_SZ, "12x", 0 } },
          [&] { EXPECT_EQ(m_pGrid->GetOffsetAddress(), 0); } },
        { "a place on the screen",
          { { "Window", "Left", REG_DWORD, nullptr, 10 }, { "Window", "Top", REG_DWORD, nullptr, 20 },
            { "Window", "Right", REG_SZ, "610", 0 }, { "Window", "Bottom", REG_SZ, "420", 0 } },
          [&] { EXPECT_EQ(FrameRect(), rcHand); } },
        { "a place off every screen",
          { { "Window", "Left", REG_DWORD, nullptr, 5000 }, { "Window", "Top", REG_DWORD, nullptr, 5000 },
            { "Window", "Right", REG_DWORD, nullptr, 5600 }, { "Window", "Bottom", REG_DWORD, nullptr, 5400 } },
          [&] { EXPECT_NE(FrameRect().Size(), CSize(600, 400)); } },  // not even moved onto the screen
        { "a place too small for a window",
          { { "Window", "Left", REG_DWORD, nullptr, 10 }, { "Window", "Top", REG_DWORD, nullptr, 20 },
            { "Window", "Right", REG_DWORD, nullptr, 12 }, { "Window", "Bottom", REG_DWORD, nullptr, 21 } },
          [&] { EXPECT_GT(FrameRect().Width(), 100); } },
        { "a place with a side missing",
          { { "Window", "Left", REG_DWORD, nullptr, 10 }, { "Window", "Top", REG_DWORD, nullptr, 20 },
            { "Window", "Right", REG_DWORD, nullptr, 610 } },
          [&] { EXPECT_NE(FrameRect(), rcHand); } },
        { "a place past any desktop",
          { { "Window", "Left", REG_DWORD, nullptr, 0x80000001u }, { "Window", "Top", REG_DWORD, nullptr, 20 },
            { "Window", "Right", REG_DWORD, nullptr, 0x7FFFFFFF }, { "Window", "Bottom", REG_DWORD, nullptr, 420 } },
          [&] { EXPECT_NE(FrameRect().Height(), 400); } },
        { "maximised neither yes nor no", { { "Window", "Maximized", REG_DWORD, nullptr, 7 } },
          [&] { EXPECT_FALSE(::IsZoomed(m_pFrame->m_hWnd)); } },
        { "the tool bar at the bottom", { { "Bars", "ToolBarPlace", REG_SZ, "bottom", 0 } },
          [&] { EXPECT_EQ(ToolBar().GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_BOTTOM)); } },
        { "the tool bar on no side", { { "Bars", "ToolBarPlace", REG_SZ, "diagonal", 0 } },
          [&] { EXPECT_EQ(ToolBar().GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_TOP)); } },
        { "the tool bar floating off every screen",
          { { "Bars", "ToolBarPlace", REG_SZ, "floating", 0 }, { "Bars", "ToolBarLeft", REG_DWORD, nullptr, 9000 },
            { "Bars", "ToolBarTop", REG_DWORD, nullptr, 9000 } },
          [&] { EXPECT_FALSE(ToolBar().IsFloating()); } },
        { "the tool bar shown twice", { { "Bars", "ToolBar", REG_DWORD, nullptr, 2 } },
          [&] { EXPECT_TRUE(m_pFrame->IsControlBarVisible(&ToolBar())); } },
        { "the status bar hidden", { { "Bars", "StatusBar", REG_SZ, "0", 0 } },
          [&] { EXPECT_FALSE(m_pFrame->IsControlBarVisible(&m_pFrame->m_wndStatusBar)); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The order matters: the running program is stopped first, so nothing it stores can land
        // on top of the new values; clearing then removes what earlier rows wrote; and the values
        // must be in place before the start that reads them.
        StopApp();
        ClearSettings();
        for (const Written& value : c.values)
            Write(value);
        StartApp();
        // The checks dereference the harness's pointers, so a failed start ends the whole test
        // here.
        ASSERT_NE(m_pView, nullptr);
        c.check();
    }
}

}  // namespace
}  // namespace folio_tests
