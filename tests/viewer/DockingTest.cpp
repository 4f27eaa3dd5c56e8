// Folio's tool bar docked on each side of the frame and floating in its own window: moved by
// its gripper with the mouse as the message loop delivers it, re-docked by a double-click,
// shown and hidden by View > Toolbar wherever it is.
#include "FolioHarness.h"

namespace folio_tests {
namespace {

using testing_support::Pump;

class DockingTest : public FolioTest {
protected:
    CToolBar& Bar() const { return m_pFrame->m_wndToolBar; }

    CRect ScreenRect(const CWnd& wnd) const
    {
        CRect rc;
        wnd.GetWindowRect(&rc);
        return rc;
    }
    CRect ClientOnScreen() const
    {
        CRect rc;
        m_pFrame->GetClientRect(&rc);
        m_pFrame->ClientToScreen(&rc);
        return rc;
    }
    // A point on the gripper: the strip before the buttons.
    CPoint Gripper() const
    {
        const CRect rc = ScreenRect(Bar());
        return Bar().IsHorz() ? CPoint(rc.left + 3, rc.CenterPoint().y) : CPoint(rc.CenterPoint().x, rc.top + 3);
    }
    // Mouse input for the bar at a point of the screen, posted as the capture delivers it.
    void PostToBar(UINT message, CPoint ptScreen)
    {
        CPoint pt = ptScreen;
        Bar().ScreenToClient(&pt);
        ::PostMessageA(Bar().m_hWnd, message, 0, MAKELPARAM(pt.x, pt.y));
    }
    // Presses on hDown at ptFrom (the non-client hit nHit) and drags to ptTo, as posted input.
    void Drag(HWND hDown, UINT nHit, CPoint ptFrom, CPoint ptTo, bool bEscape = false)
    {
        ::PostMessageA(hDown, WM_NCLBUTTONDOWN, nHit, MAKELPARAM(ptFrom.x, ptFrom.y));
        PostToBar(WM_MOUSEMOVE, CPoint((ptFrom.x + ptTo.x) / 2, (ptFrom.y + ptTo.y) / 2));
        PostToBar(WM_MOUSEMOVE, ptTo);
        if (bEscape)
            ::PostMessageA(Bar().m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
        PostToBar(WM_LBUTTONUP, ptTo);
        Pump();
    }
    // The view fills what the docked bars and the status bar leave of the client area.
    void ExpectViewBetweenTheBars() const
    {
        CRect rcArea = ClientOnScreen();
        const CRect rcStatus = ScreenRect(m_pFrame->m_wndStatusBar);
        EXPECT_EQ(rcStatus.bottom, rcArea.bottom);
        rcArea.bottom = rcStatus.top;
        if (!Bar().IsFloating() && m_pFrame->IsControlBarVisible(&Bar())) {
            const CRect rcBar = ScreenRect(Bar());
            switch (Bar().GetBarStyle() & CBRS_ALIGN_ANY) {
            case CBRS_ALIGN_TOP: rcArea.top = rcBar.bottom; break;
            case CBRS_ALIGN_BOTTOM: rcArea.bottom = rcBar.top; break;
            case CBRS_ALIGN_LEFT: rcArea.left = rcBar.right; break;
            case CBRS_ALIGN_RIGHT: rcArea.right = rcBar.left; break;
            }
        }
        EXPECT_EQ(ScreenRect(*m_pView), rcArea);
    }
    bool ToolbarChecked() { return (MenuState(ID_VIEW_TOOLBAR) & MF_CHECKED) != 0; }
    int Caret() const
    {
        int nFirst = 0, nLast = 0;
        m_pGrid->GetSelection(nFirst, nLast);
        return nFirst;
    }
};

TEST_F(DockingTest, DockedOnEachSideTheBarLiesAlongItAndTheViewFollows)
{
    struct Case {
        UINT nDockBarID;
        DWORD dwSide;
    };
    const Case cases[] = {
        { AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT },
        { AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM },
        { AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT },
        { AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP },
    };
    for (const Case& c : cases) {
        m_pFrame->DockControlBar(&Bar(), c.nDockBarID);
        Pump();
        EXPECT_EQ(Bar().GetBarStyle() & CBRS_ALIGN_ANY, c.dwSide) << c.nDockBarID;
        EXPECT_EQ(::GetParent(Bar().m_hWnd), m_pFrame->m_hWnd);
        const CRect rcBar = ScreenRect(Bar()), rcClient = ClientOnScreen();
        const CRect rcStatus = ScreenRect(m_pFrame->m_wndStatusBar);
        // The buttons run along the side: one under the other on the left and right.
        RECT rcFirst = {}, rcSecond = {};
        Bar().SendMessage(TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rcFirst));
        Bar().SendMessage(TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rcSecond));
        switch (c.dwSide) {
        case CBRS_ALIGN_LEFT:
        case CBRS_ALIGN_RIGHT:
            EXPECT_EQ(c.dwSide == CBRS_ALIGN_LEFT ? rcBar.left : rcBar.right,
                      c.dwSide == CBRS_ALIGN_LEFT ? rcClient.left : rcClient.right);
            EXPECT_EQ(rcBar.top, rcClient.top);
            EXPECT_EQ(rcBar.bottom, rcStatus.top);
            EXPECT_LT(rcBar.Width(), rcBar.Height());
            EXPECT_EQ(rcSecond.left, rcFirst.left);
            EXPECT_GE(rcSecond.top, rcFirst.bottom);
            break;
        default:
            EXPECT_EQ(c.dwSide == CBRS_ALIGN_TOP ? rcBar.top : rcBar.bottom,
                      c.dwSide == CBRS_ALIGN_TOP ? rcClient.top : rcStatus.top);
            EXPECT_EQ(rcBar.Width(), rcClient.Width());
            EXPECT_EQ(rcSecond.top, rcFirst.top);
            EXPECT_GE(rcSecond.left, rcFirst.right);
            break;
        }
        ExpectViewBetweenTheBars();
        // The gripper answers as a caption, the buttons as the client area.
        EXPECT_EQ(Bar().SendMessage(WM_NCHITTEST, 0, MAKELPARAM(Gripper().x, Gripper().y)), HTCAPTION) << c.dwSide;
        CPoint ptButton(rcFirst.left + 4, rcFirst.top + 4);
        Bar().ClientToScreen(&ptButton);
        EXPECT_EQ(Bar().SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptButton.x, ptButton.y)), HTCLIENT) << c.dwSide;
    }
}

TEST_F(DockingTest, TheGripperDragsTheBarToAnEdgeOrOutIntoAWindow)
{
    const CRect rcClient = ClientOnScreen();
    // To the left edge: docked there.
    Drag(Bar().m_hWnd, HTCAPTION, Gripper(), CPoint(rcClient.left + 5, rcClient.CenterPoint().y));
    EXPECT_EQ(Bar().GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_LEFT));
    ExpectViewBetweenTheBars();
    // Escape, a click without a drag: nothing moves.
    Drag(Bar().m_hWnd, HTCAPTION, Gripper(), rcClient.CenterPoint(), true);
    EXPECT_EQ(Bar().GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_FALSE(Bar().IsFloating());
    Drag(Bar().m_hWnd, HTCAPTION, Gripper(), CPoint(Gripper().x + 1, Gripper().y + 1));
    EXPECT_EQ(Bar().GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(::GetCapture(), nullptr);
    // Across to the right edge, and down to the bottom.
    Drag(Bar().m_hWnd, HTCAPTION, Gripper(), CPoint(rcClient.right - 5, rcClient.CenterPoint().y));
    EXPECT_EQ(Bar().GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_RIGHT));
    const CRect rcStatus = ScreenRect(m_pFrame->m_wndStatusBar);
    Drag(Bar().m_hWnd, HTCAPTION, Gripper(), CPoint(rcClient.CenterPoint().x, rcStatus.top - 3));
    EXPECT_EQ(Bar().GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
    ExpectViewBetweenTheBars();

    // Into the middle: a tool window of its own, owned by the frame, the view taking the room.
    Drag(Bar().m_hWnd, HTCAPTION, Gripper(), rcClient.CenterPoint());
    ASSERT_TRUE(Bar().IsFloating());
    CMiniDockFrameWnd* pFloat = Bar().GetDockingFrame();
    EXPECT_EQ(::GetParent(Bar().m_hWnd), pFloat->m_hWnd);
    EXPECT_EQ(::GetWindow(pFloat->m_hWnd, GW_OWNER), m_pFrame->m_hWnd);
    EXPECT_TRUE(::GetWindowLongA(pFloat->m_hWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(pFloat->IsWindowVisible());
    CString strCaption;
    pFloat->GetWindowText(strCaption);
    EXPECT_STREQ(strCaption, "Toolbar");
    // The buttons in one row, all of them inside the window.
    CRect rcFloatClient;
    pFloat->GetClientRect(&rcFloatClient);
    RECT rcLast = {};
    Bar().SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(Bar().GetCount() - 1), reinterpret_cast<LPARAM>(&rcLast));
    EXPECT_LE(rcLast.right, rcFloatClient.right);
    EXPECT_LE(rcLast.bottom, rcFloatClient.bottom);
    ExpectViewBetweenTheBars();
    EXPECT_EQ(ScreenRect(*m_pView).top, rcClient.top);

    // With Ctrl held it floats even at an edge.
    m_pFrame->DockControlBar(&Bar(), AFX_IDW_DOCKBAR_TOP);
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    Drag(Bar().m_hWnd, HTCAPTION, Gripper(), CPoint(rcClient.left + 5, rcClient.CenterPoint().y));
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    ASSERT_TRUE(Bar().IsFloating());
    pFloat = Bar().GetDockingFrame();

    // Its caption, dragged to the top edge, docks it there.
    CRect rcFloat = ScreenRect(*pFloat);
    Drag(pFloat->m_hWnd, HTCAPTION, CPoint(rcFloat.left + 10, rcFloat.top + 5), CPoint(rcClient.CenterPoint().x, rcClient.top + 3));
    EXPECT_FALSE(Bar().IsFloating());
    EXPECT_EQ(Bar().GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_TOP));
    ExpectViewBetweenTheBars();
}

TEST_F(DockingTest, TheDragGoesOnInTheOneMessageLoopAndEndsWhereTheBarLosesTheCapture)
{
    const CRect rcClient = ClientOnScreen();
    const CPoint ptLeft(rcClient.left + 5, rcClient.CenterPoint().y);
    struct Case {
        const char* pszName;
        std::function<void()> end;
        DWORD dwSide;  // where the bar is afterwards
    };
    const Case cases[] = {
        // The key goes to the grid, which has the focus; the bar, holding the capture, sees it first.
        { "Escape", [this] { ::PostMessageA(m_pGrid->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1); }, CBRS_ALIGN_TOP },
        { "a right click", [&] { PostToBar(WM_RBUTTONDOWN, ptLeft); }, CBRS_ALIGN_TOP },
        { "the capture taken", [this] { ::SetCapture(m_pView->m_hWnd); }, CBRS_ALIGN_TOP },
        { "the release", [&] { PostToBar(WM_LBUTTONUP, ptLeft); }, CBRS_ALIGN_LEFT },
    };
    for (const Case& c : cases) {
        m_pFrame->DockControlBar(&Bar(), AFX_IDW_DOCKBAR_TOP);
        m_pGrid->SetFocus();
        ::PostMessageA(Bar().m_hWnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(Gripper().x, Gripper().y));
        PostToBar(WM_MOUSEMOVE, ptLeft);
        Pump();  // comes back: the drag holds no loop of its own
        EXPECT_TRUE(Bar().IsDragging()) << c.pszName;
        EXPECT_EQ(::GetCapture(), Bar().m_hWnd) << c.pszName;
        // Keys other than Escape are the drag's meanwhile, and reach nothing else.
        ::PostMessageA(m_pGrid->m_hWnd, WM_KEYDOWN, VK_RIGHT, 1);
        Pump();
        EXPECT_EQ(Caret(), 0) << c.pszName;
        c.end();
        Pump();
        EXPECT_FALSE(Bar().IsDragging()) << c.pszName;
        EXPECT_EQ(Bar().GetBarStyle() & CBRS_ALIGN_ANY, c.dwSide) << c.pszName;
        EXPECT_FALSE(Bar().IsFloating()) << c.pszName;
        ::ReleaseCapture();
        ExpectViewBetweenTheBars();
    }
    // Outside a drag the same key moves the caret.
    ::PostMessageA(m_pGrid->m_hWnd, WM_KEYDOWN, VK_RIGHT, 1);
    Pump();
    EXPECT_EQ(Caret(), 1);
}

TEST_F(DockingTest, DoubleClicksFloatAndDockAgainWhereTheBarWas)
{
    m_pFrame->DockControlBar(&Bar(), AFX_IDW_DOCKBAR_RIGHT);
    const CPoint ptGripper = Gripper();
    Bar().SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(ptGripper.x, ptGripper.y));
    Pump();
    ASSERT_TRUE(Bar().IsFloating());
    const HWND hFloat = Bar().GetDockingFrame()->m_hWnd;
    const CRect rcFloat = ScreenRect(*Bar().GetDockingFrame());
    ::SendMessageA(hFloat, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(rcFloat.left + 10, rcFloat.top + 5));
    Pump();
    EXPECT_FALSE(Bar().IsFloating());
    EXPECT_FALSE(::IsWindow(hFloat));
    EXPECT_EQ(Bar().GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_RIGHT));
    ExpectViewBetweenTheBars();
}

TEST_F(DockingTest, ViewToolbarHidesAndShowsTheBarWhereverItIs)
{
    const CRect rcClient = ClientOnScreen();
    auto dockLeft = [this] { m_pFrame->DockControlBar(&Bar(), AFX_IDW_DOCKBAR_LEFT); };
    auto dockTop = [this] { m_pFrame->DockControlBar(&Bar(), AFX_IDW_DOCKBAR_TOP); };
    auto floatIt = [this, rcClient] { m_pFrame->FloatControlBar(&Bar(), rcClient.CenterPoint()); };
    const std::pair<const char*, std::function<void()>> states[] = {
        { "top", dockTop }, { "left", dockLeft }, { "floating", floatIt } };
    for (const auto& state : states) {
        state.second();
        Pump();
        EXPECT_TRUE(ToolbarChecked()) << state.first;
        Command(ID_VIEW_TOOLBAR);
        EXPECT_FALSE(ToolbarChecked()) << state.first;
        EXPECT_FALSE(Bar().IsWindowVisible()) << state.first;
        if (Bar().IsFloating()) {
            EXPECT_FALSE(Bar().GetDockingFrame()->IsWindowVisible());
        }
        ExpectViewBetweenTheBars();
        Command(ID_VIEW_TOOLBAR);
        EXPECT_TRUE(ToolbarChecked()) << state.first;
        EXPECT_TRUE(Bar().IsWindowVisible()) << state.first;
        ExpectViewBetweenTheBars();
    }
    // The floating window's close box hides the bar as the menu does.
    ASSERT_TRUE(Bar().IsFloating());
    Bar().GetDockingFrame()->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_FALSE(ToolbarChecked());
    ASSERT_TRUE(Bar().IsFloating());
    EXPECT_FALSE(Bar().GetDockingFrame()->IsWindowVisible());
    Command(ID_VIEW_TOOLBAR);
    EXPECT_TRUE(Bar().GetDockingFrame()->IsWindowVisible());
}

TEST_F(DockingTest, AFloatingBarsButtonsStillCommandTheFrame)
{
    const CRect rcClient = ClientOnScreen();
    m_pFrame->FloatControlBar(&Bar(), rcClient.CenterPoint());
    Pump();
    AfxIdle();
    const int nAbout = Bar().CommandToIndex(ID_APP_ABOUT);
    RECT rcButton = {};
    Bar().SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(nAbout), reinterpret_cast<LPARAM>(&rcButton));
    const LPARAM lParam = MAKELPARAM(rcButton.left + 5, rcButton.top + 5);
    CString strCaption;
    testing_support::CModalDriver driver({ [&] {
        HWND hDialog = testing_support::FindThreadDialog();
        char szText[64] = {};
        ::GetWindowTextA(hDialog, szText, sizeof(szText));
        strCaption = szText;
        ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
    } });
    ::PostMessageA(Bar().m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    ::PostMessageA(Bar().m_hWnd, WM_LBUTTONUP, 0, lParam);
    Pump();
    EXPECT_STREQ(strCaption, "About Folio");
    // The buttons are updated from the frame's handlers while it floats too.
    EXPECT_FALSE(Bar().GetButtonState(ID_EDIT_REDO) & TBSTATE_ENABLED);  // nothing to redo
    EXPECT_TRUE(Bar().GetButtonState(ID_FILE_PRINT) & TBSTATE_ENABLED);
}

TEST_F(DockingTest, APreviewHidesAFloatingBarAndGivesItBack)
{
    m_pFrame->FloatControlBar(&Bar(), ClientOnScreen().CenterPoint());
    Pump();
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_TRUE(Bar().IsFloating());
    EXPECT_FALSE(Bar().GetDockingFrame()->IsWindowVisible());
    Command(AFX_ID_PREVIEW_CLOSE);
    Pump();
    ASSERT_TRUE(Bar().IsFloating());
    EXPECT_TRUE(Bar().GetDockingFrame()->IsWindowVisible());
    EXPECT_TRUE(ToolbarChecked());
}

}  // namespace
}  // namespace folio_tests
