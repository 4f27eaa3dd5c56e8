// What every bar has: its place in the frame's list, and the gripper with which a docked bar
// is dragged to another side or out into a window of its own.
#include "fw/ControlBars.h"

#include "fw/Frame.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONDBLCLK()
END_MESSAGE_MAP()

CControlBar::~CControlBar()
{
    if (m_pDockFrame)
        m_pDockFrame->DestroyWindow();
    if (m_pFrame)
        m_pFrame->RemoveControlBar(this);
}

DWORD CControlBar::SplitBarStyle(DWORD dwStyle)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    // The bar places itself where the frame puts it; comctl32 must not move or size it.
    return (dwStyle & ~CBRS_ALL) | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NORESIZE | CCS_NODIVIDER;
}

void CControlBar::RegisterWithFrame()
{
    CWnd* pParent = FromHandlePermanent(::GetParent(m_hWnd));
    if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        m_pFrame = static_cast<CFrameWnd*>(pParent);
        m_pFrame->AddControlBar(this);
    }
}

void CControlBar::ChangeBarStyle(DWORD dwStyle)
{
    SetBarStyle(dwStyle);
    // The non-client area is measured again, so the gripper moves to the bar's new start.
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    OnOrientationChanged(IsHorz());
}

namespace {
// The gripper's strip in window coordinates: across the start of a bar along an edge.
CRect GripperRect(const CRect& rcWindow, BOOL bHorz, int nSize)
{
    return bHorz ? CRect(0, 0, nSize, rcWindow.Height()) : CRect(0, 0, rcWindow.Width(), nSize);
}
}  // namespace

LRESULT CControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    const LRESULT lResult = Default();
    if (HasGripper()) {
        RECT& rc = lpncsp->rgrc[0];
        if (IsHorz())
            rc.left = std::min(rc.left + kGripper, rc.right);
        else
            rc.top = std::min(rc.top + kGripper, rc.bottom);
    }
    return lResult;
}

void CControlBar::OnNcPaint()
{
    Default();
    if (!HasGripper())
        return;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    HDC hDC = ::GetWindowDC(m_hWnd);
    CDC dc;
    dc.Attach(hDC);
    const CRect rcGripper = GripperRect(rcWindow, IsHorz(), kGripper);
    dc.FillSolidRect(rcGripper, ::GetSysColor(COLOR_BTNFACE));
    // One raised ridge along the bar's thickness.
    CRect rcRidge = IsHorz() ? CRect(3, 3, 6, rcGripper.bottom - 3) : CRect(3, 3, rcGripper.right - 3, 6);
    dc.DrawEdge(rcRidge, BDR_RAISEDINNER, BF_RECT);
    dc.Detach();
    ::ReleaseDC(m_hWnd, hDC);
}

LRESULT CControlBar::OnNcHitTest(CPoint point)
{
    if (HasGripper()) {
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        CRect rcGripper = GripperRect(rcWindow, IsHorz(), kGripper);
        rcGripper.OffsetRect(rcWindow.left, rcWindow.top);
        if (rcGripper.PtInRect(point))
            return HTCAPTION;
    }
    return Default();
}

void CControlBar::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // The system would move the child window itself on its caption: the bar does its own.
    if (nHitTest == HTCAPTION && HasGripper())
        TrackDrag(point);
    else
        Default();
}

void CControlBar::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    if (nHitTest == HTCAPTION && HasGripper() && m_pFrame)
        m_pFrame->FloatControlBar(this, point);
    else
        Default();
}

void CControlBar::TrackDrag(CPoint ptScreen)
{
    if (!m_pFrame)
        return;
    CRect rcStart;
    (m_pDockFrame ? static_cast<CWnd*>(m_pDockFrame) : this)->GetWindowRect(&rcStart);
    const CPoint ptGrab(ptScreen.x - rcStart.left, ptScreen.y - rcStart.top);
    // Messages dispatched during the drag may end the bar's window (and its frame with it).
    const HWND hBar = m_hWnd;
    SetCapture();

    // The outline of where the bar would go, drawn on the screen and taken away again.
    CRect rcShown;
    auto showOutline = [&rcShown](const CRect& rc) {
        HDC hScreen = ::GetDC(nullptr);
        if (!rcShown.IsRectEmpty())
            ::DrawFocusRect(hScreen, &rcShown);
        rcShown = rc;
        if (!rcShown.IsRectEmpty())
            ::DrawFocusRect(hScreen, &rcShown);
        ::ReleaseDC(nullptr, hScreen);
    };
    CFrameWnd::CDockTarget target = {};
    bool bMoved = false, bDone = false, bCancelled = false;
    while (!bDone && !bCancelled) {
        MSG msg;
        if (!::GetMessageA(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            bCancelled = true;
            break;
        }
        if (::GetCapture() != hBar) {
            bCancelled = true;  // someone else took the mouse
            ::DispatchMessageA(&msg);
            break;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            POINT pt = { static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)) };
            ::ClientToScreen(msg.hwnd, &pt);
            if (!bMoved && std::abs(pt.x - ptScreen.x) < ::GetSystemMetrics(SM_CXDRAG) &&
                std::abs(pt.y - ptScreen.y) < ::GetSystemMetrics(SM_CYDRAG)) {
                bDone = msg.message == WM_LBUTTONUP;  // a click without a drag moves nothing
                break;
            }
            bMoved = true;
            target = m_pFrame->DockTargetAt(this, CPoint(pt), ptGrab, ::GetKeyState(VK_CONTROL) < 0);
            showOutline(target.rcOutline);
            bDone = msg.message == WM_LBUTTONUP;
            break;
        }
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
                bCancelled = true;
            break;
        case WM_RBUTTONDOWN:
            bCancelled = true;
            break;
        default:
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
            break;
        }
    }
    showOutline(CRect());
    if (::GetCapture() == hBar)
        ::ReleaseCapture();
    if (bCancelled || !bMoved || !::IsWindow(hBar))
        return;
    if (target.dwSide)
        m_pFrame->DockControlBar(this, CFrameWnd::DockBarIdOf(target.dwSide));
    else
        m_pFrame->FloatControlBar(this, target.rcOutline.TopLeft());
}
