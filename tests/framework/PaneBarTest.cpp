// The docking pane in a frame: docked on the left, the right and the bottom with its caption,
// close box and sizing edge, its one window filling it; dragged by its caption to another
// side or out into a window of its own; closed by its box; sized by its edge within what the
// frame can give, with input posted as the message loop delivers it.
#include "FrameworkTests.h"
#include "TestWindows.h"

#include "fw/AfxRes.h"
#include "fw/DocTemplate.h"
#include "fw/Frame.h"
#include "fw/PaneBar.h"
#include "fw/WinApp.h"

#include <gtest/gtest.h>

namespace {

using testing_support::Pump;

class CPaneTestDoc : public CDocument {
    DECLARE_DYNCREATE(CPaneTestDoc)
};
IMPLEMENT_DYNCREATE(CPaneTestDoc, CDocument)

class CPaneTestView : public CView {
    DECLARE_DYNCREATE(CPaneTestView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPaneTestView, CView)

constexpr UINT kPaneId = 0x120;
const CSize kPaneSize(200, 150);

CPoint Moved(CPoint pt, CSize by)
{
    return CPoint(pt.x + by.cx, pt.y + by.cy);
}

CRect ScreenRect(HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

class PaneBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app.AddDocTemplate(new CSingleDocTemplate(IDR_TEST_FRAME, RUNTIME_CLASS(CPaneTestDoc), RUNTIME_CLASS(CFrameWnd),
                                                    RUNTIME_CLASS(CPaneTestView)));
        ASSERT_NE(m_app.OpenDocumentFile(nullptr), nullptr);
        m_pFrame = static_cast<CFrameWnd*>(m_app.m_pMainWnd);
        m_pFrame->MoveWindow(40, 40, 640, 480);
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_pane.Create(m_pFrame, "Pane", kPaneId, kPaneSize, AFX_IDW_DOCKBAR_RIGHT));
        ASSERT_TRUE(m_content.Create("STATIC", nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_pane, 1));
        m_pane.SetContent(&m_content);
        EXPECT_FALSE(m_pane.IsWindowVisible());  // made hidden, shown by its owner
        m_pFrame->ShowControlBar(&m_pane, TRUE, FALSE);
        Pump();
    }
    void TearDown() override
    {
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        Pump();
        MSG quit;
        ::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);  // the main frame's end posts one
    }

    DWORD Side() const { return m_pane.GetBarStyle() & CBRS_ALIGN_ANY; }
    CRect ClientOnScreen() const
    {
        CRect rc;
        m_pFrame->GetClientRect(&rc);
        m_pFrame->ClientToScreen(&rc);
        return rc;
    }
    CRect ViewRect() const { return ScreenRect(m_pFrame->GetActiveView()->m_hWnd); }
    CRect ContentRect() const { return ScreenRect(m_content.m_hWnd); }
    // The pane's inside on the screen: where its window must lie.
    CRect InsideRect() const
    {
        CRect rc;
        m_pane.GetClientRect(&rc);
        m_pane.ClientToScreen(&rc);
        return rc;
    }
    LRESULT HitTest(CPoint pt) const { return m_pane.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)); }
    // Points of the caption row, just above the pane's window: its middle and its right end.
    CPoint CaptionMiddle() const { return CPoint(ContentRect().CenterPoint().x, ContentRect().top - 3); }
    CPoint CloseBox() const { return CPoint(ContentRect().right - 6, ContentRect().top - 6); }
    // A point of the edge towards the view.
    CPoint Edge() const
    {
        const CRect rc = ScreenRect(m_pane.m_hWnd);
        switch (Side()) {
        case CBRS_ALIGN_LEFT: return CPoint(rc.right - 1, rc.CenterPoint().y);
        case CBRS_ALIGN_RIGHT: return CPoint(rc.left, rc.CenterPoint().y);
        default: return CPoint(rc.CenterPoint().x, rc.top);
        }
    }
    // Mouse input for the pane at a point of the screen, as the capture delivers it.
    void PostToPane(UINT message, CPoint ptScreen)
    {
        CPoint pt = ptScreen;
        m_pane.ScreenToClient(&pt);
        ::PostMessageA(m_pane.m_hWnd, message, 0, MAKELPARAM(pt.x, pt.y));
    }
    // Presses on hDown at ptFrom (the non-client hit nHit), moves to ptTo and releases there.
    void Drag(HWND hDown, UINT nHit, CPoint ptFrom, CPoint ptTo)
    {
        ::PostMessageA(hDown, WM_NCLBUTTONDOWN, nHit, MAKELPARAM(ptFrom.x, ptFrom.y));
        Pump();
        PostToPane(WM_MOUSEMOVE, ptTo);
        Pump();
        PostToPane(WM_LBUTTONUP, ptTo);
        Pump();
    }
    // The view fills what the docked pane leaves, and the pane's window fills its inside.
    void ExpectViewBesideThePane() const
    {
        CRect rcArea = ClientOnScreen();
        if (!m_pane.IsFloating() && m_pane.IsWindowVisible()) {
            const CRect rcPane = ScreenRect(m_pane.m_hWnd);
            switch (Side()) {
            case CBRS_ALIGN_LEFT: rcArea.left = rcPane.right; break;
            case CBRS_ALIGN_RIGHT: rcArea.right = rcPane.left; break;
            default: rcArea.bottom = rcPane.top; break;
            }
        }
        EXPECT_EQ(ViewRect(), rcArea);
        EXPECT_EQ(ContentRect(), InsideRect());
    }

    CWinApp m_app{ "Pane Tests" };
    CFrameWnd* m_pFrame = nullptr;
    CPaneBar m_pane;
    CWnd m_content;
};

TEST_F(PaneBarTest, DockedOnEachSideItLiesAlongItWithItsCaptionCloseBoxAndEdge)
{
    struct Case {
        UINT nDockBarID;
        DWORD dwSide;
        LRESULT nEdgeHit;
    };
    const Case cases[] = {
        { AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT, HTRIGHT },
        { AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM, HTTOP },
        { AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT, HTLEFT },
    };
    for (const Case& c : cases) {
        m_pFrame->DockControlBar(&m_pane, c.nDockBarID);
        Pump();
        ASSERT_EQ(Side(), c.dwSide) << c.nDockBarID;
        const CRect rcPane = ScreenRect(m_pane.m_hWnd), rcClient = ClientOnScreen();
        if (c.dwSide == CBRS_ALIGN_BOTTOM) {
            EXPECT_EQ(rcPane, CRect(rcClient.left, rcClient.bottom - kPaneSize.cy, rcClient.right, rcClient.bottom));
        } else {
            const int x = c.dwSide == CBRS_ALIGN_LEFT ? rcClient.left : rcClient.right - kPaneSize.cx;
            EXPECT_EQ(rcPane, CRect(x, rcClient.top, x + kPaneSize.cx, rcClient.bottom)) << c.dwSide;
        }
        ExpectViewBesideThePane();
        // The caption above the window, its close box at its end, the edge towards the view.
        EXPECT_GT(ContentRect().top, rcPane.top + 6) << c.dwSide;
        EXPECT_EQ(HitTest(CaptionMiddle()), HTCAPTION) << c.dwSide;
        EXPECT_EQ(HitTest(CloseBox()), HTCLOSE) << c.dwSide;
        EXPECT_EQ(HitTest(Edge()), c.nEdgeHit) << c.dwSide;
        EXPECT_EQ(HitTest(ContentRect().CenterPoint()), HTCLIENT) << c.dwSide;
    }
}

TEST_F(PaneBarTest, TheCaptionDragsThePaneToAnotherSideOrOutIntoAWindowOfItsOwn)
{
    const CRect rcClient = ClientOnScreen();
    Drag(m_pane.m_hWnd, HTCAPTION, CaptionMiddle(), CPoint(rcClient.left + 5, rcClient.CenterPoint().y));
    EXPECT_EQ(Side(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    ExpectViewBesideThePane();
    Drag(m_pane.m_hWnd, HTCAPTION, CaptionMiddle(), CPoint(rcClient.CenterPoint().x, rcClient.bottom - 5));
    EXPECT_EQ(Side(), static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
    ExpectViewBesideThePane();

    // Dropped well inside the frame, if within its own width of an edge, it floats: its
    // window fills the tool window, titled as the pane, and the view takes the room.
    Drag(m_pane.m_hWnd, HTCAPTION, CaptionMiddle(), CPoint(rcClient.right - kPaneSize.cx / 2, rcClient.CenterPoint().y));
    ASSERT_TRUE(m_pane.IsFloating());
    CMiniDockFrameWnd* pFloat = m_pane.GetDockingFrame();
    CString strCaption;
    pFloat->GetWindowText(strCaption);
    EXPECT_STREQ(strCaption, "Pane");
    CRect rcFloatInside;
    pFloat->GetClientRect(&rcFloatInside);
    pFloat->ClientToScreen(&rcFloatInside);
    EXPECT_EQ(ContentRect(), rcFloatInside);
    EXPECT_EQ(rcFloatInside.Size(), kPaneSize);
    EXPECT_EQ(HitTest(ContentRect().CenterPoint()), HTCLIENT);
    ExpectViewBesideThePane();

    // A double-click on the tool window's caption docks it where it was last; one on the
    // pane's caption floats it again.
    const CRect rcFloat = ScreenRect(pFloat->m_hWnd);
    pFloat->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(rcFloat.left + 10, rcFloat.top + 5));
    Pump();
    ASSERT_FALSE(m_pane.IsFloating());
    EXPECT_EQ(Side(), static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
    ExpectViewBesideThePane();
    const CPoint ptCaption = CaptionMiddle();
    m_pane.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(ptCaption.x, ptCaption.y));
    Pump();
    EXPECT_TRUE(m_pane.IsFloating());
}

TEST_F(PaneBarTest, TheCloseBoxHidesThePaneAndTheViewTakesItsRoom)
{
    // A press on the box released elsewhere closes nothing.
    CPoint pt = CloseBox();
    ::PostMessageA(m_pane.m_hWnd, WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(pt.x, pt.y));
    ::PostMessageA(m_pane.m_hWnd, WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(pt.x - 40, pt.y));
    Pump();
    EXPECT_TRUE(m_pane.IsWindowVisible());
    ::PostMessageA(m_pane.m_hWnd, WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(pt.x, pt.y));
    ::PostMessageA(m_pane.m_hWnd, WM_NCLBUTTONUP, HTCLOSE, MAKELPARAM(pt.x, pt.y));
    Pump();
    EXPECT_FALSE(m_pane.IsWindowVisible());
    EXPECT_FALSE(m_pFrame->IsControlBarVisible(&m_pane));
    ExpectViewBesideThePane();
    EXPECT_EQ(ViewRect(), ClientOnScreen());

    m_pFrame->ShowControlBar(&m_pane, TRUE, FALSE);
    Pump();
    EXPECT_EQ(Side(), static_cast<DWORD>(CBRS_ALIGN_RIGHT));
    EXPECT_EQ(ScreenRect(m_pane.m_hWnd).Width(), kPaneSize.cx);
    ExpectViewBesideThePane();
}

TEST_F(PaneBarTest, TheEdgeDragsTheWidthOrHeightWithinWhatTheFrameCanGive)
{
    struct Case {
        UINT nDockBarID;
        CSize sizeTowardsView;  // a move of the pointer into the view by 50
    };
    const Case cases[] = {
        { AFX_IDW_DOCKBAR_LEFT, CSize(50, 0) },
        { AFX_IDW_DOCKBAR_RIGHT, CSize(-50, 0) },
        { AFX_IDW_DOCKBAR_BOTTOM, CSize(0, -50) },
    };
    const CRect rcClient = ClientOnScreen();
    for (const Case& c : cases) {
        m_pane.SetPaneSize(kPaneSize);
        m_pFrame->DockControlBar(&m_pane, c.nDockBarID);
        Pump();
        const bool bWidth = c.sizeTowardsView.cx != 0;
        auto length = [&] { return bWidth ? ScreenRect(m_pane.m_hWnd).Width() : ScreenRect(m_pane.m_hWnd).Height(); };
        const int nStart = length();

        CPoint ptFrom = Edge();
        Drag(m_pane.m_hWnd, static_cast<UINT>(HitTest(ptFrom)), ptFrom, Moved(ptFrom, c.sizeTowardsView));
        EXPECT_EQ(length(), nStart + 50) << c.nDockBarID;
        EXPECT_EQ(bWidth ? m_pane.GetPaneSize().cx : m_pane.GetPaneSize().cy, nStart + 50);
        EXPECT_FALSE(m_pane.IsSizing());
        EXPECT_EQ(::GetCapture(), nullptr);
        ExpectViewBesideThePane();

        // Far into the view, or far out of the frame: the view and the pane each keep room.
        for (int nFar : { 20, -20 }) {
            ptFrom = Edge();
            Drag(m_pane.m_hWnd, static_cast<UINT>(HitTest(ptFrom)), ptFrom,
                 Moved(ptFrom, CSize(c.sizeTowardsView.cx * nFar, c.sizeTowardsView.cy * nFar)));
            ExpectViewBesideThePane();
            const CRect rcView = ViewRect();
            EXPECT_GT(bWidth ? rcView.Width() : rcView.Height(), 0) << c.nDockBarID << " " << nFar;
            EXPECT_GT(InsideRect().Height(), 0) << c.nDockBarID << " " << nFar;
            EXPECT_GT(InsideRect().Width(), 0) << c.nDockBarID << " " << nFar;
            EXPECT_TRUE(rcClient.PtInRect(ScreenRect(m_pane.m_hWnd).TopLeft()));
        }

        // Escape during the drag puts the size back; the key goes to the pane holding the
        // capture, wherever the focus is.
        m_pane.SetPaneSize(kPaneSize);
        Pump();
        ptFrom = Edge();
        ::PostMessageA(m_pane.m_hWnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HitTest(ptFrom)), MAKELPARAM(ptFrom.x, ptFrom.y));
        Pump();
        PostToPane(WM_MOUSEMOVE, Moved(ptFrom, c.sizeTowardsView));
        Pump();
        EXPECT_TRUE(m_pane.IsSizing());
        EXPECT_EQ(length(), nStart + 50);
        ::PostMessageA(m_pFrame->GetActiveView()->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
        Pump();
        EXPECT_FALSE(m_pane.IsSizing());
        EXPECT_EQ(length(), nStart) << c.nDockBarID;
        EXPECT_EQ(m_pane.GetPaneSize(), kPaneSize);
    }
}

TEST_F(PaneBarTest, ADpiChangeScalesThePaneWithTheFrame)
{
    m_pFrame->MoveWindow(40, 40, 480, 360);
    Pump();
    const CRect rcPane = ScreenRect(m_pane.m_hWnd);
    const int cyCaption = ContentRect().top - rcPane.top;
    auto changeDpi = [this](UINT nDpi, UINT nOld) {
        CRect rc = ScreenRect(m_pFrame->m_hWnd);
        rc.right = rc.left + ::MulDiv(rc.Width(), static_cast<int>(nDpi), static_cast<int>(nOld));
        rc.bottom = rc.top + ::MulDiv(rc.Height(), static_cast<int>(nDpi), static_cast<int>(nOld));
        m_pFrame->SendMessage(WM_DPICHANGED, MAKEWPARAM(nDpi, nDpi), reinterpret_cast<LPARAM>(&rc));
        Pump();
    };
    changeDpi(192, 96);
    EXPECT_EQ(m_pane.GetBarDpi(), 192u);
    EXPECT_EQ(m_pane.GetPaneSize().cx, 2 * kPaneSize.cx);
    EXPECT_EQ(ScreenRect(m_pane.m_hWnd).Width(), 2 * rcPane.Width());
    EXPECT_GT(ContentRect().top - ScreenRect(m_pane.m_hWnd).top, cyCaption);  // the caption at the new DPI
    ExpectViewBesideThePane();
    changeDpi(96, 192);
    EXPECT_EQ(m_pane.GetPaneSize(), kPaneSize);
    EXPECT_EQ(ScreenRect(m_pane.m_hWnd).Size(), rcPane.Size());
    ExpectViewBesideThePane();
}

}  // namespace
