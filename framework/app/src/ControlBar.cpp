// What every bar has: its place in the frame's list, the gripper with which a docked bar is
// dragged to another side or out into a window of its own, and the drag itself, which runs
// on the mouse capture while the one message loop goes on.
#include "fw/ControlBars.h"

#include "fw/DC.h"
#include "fw/Frame.h"
#include "fw/MessageLoop.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_MESSAGE(WM_CAPTURECHANGED, &CControlBar::OnCaptureChanged)
    ON_WM_DPICHANGED_CHILD(&CControlBar::ScaleToDpi)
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
    m_nDpi = AfxGetDpiForWindow(m_hWnd);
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

void CControlBar::ScaleToDpi(UINT nDpi)
{
    // The frame lays the bars out again once each has measured itself.
    if (nDpi == 0 || nDpi == m_nDpi)
        return;
    const UINT nOldDpi = m_nDpi;
    m_nDpi = nDpi;
    OnDpiScaled(nOldDpi);
    // The gripper's width is measured again.
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
            rc.left = std::min(rc.left + GripperSize(), rc.right);
        else
            rc.top = std::min(rc.top + GripperSize(), rc.bottom);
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
    CWindowDC dc(this);
    const CRect rcGripper = GripperRect(rcWindow, IsHorz(), GripperSize());
    dc.FillSolidRect(rcGripper, ::GetSysColor(COLOR_BTNFACE));
    // One raised ridge along the bar's thickness.
    const int nIn = AfxScaleForDpi(3, m_nDpi), nOut = AfxScaleForDpi(6, m_nDpi);
    CRect rcRidge = IsHorz() ? CRect(nIn, nIn, nOut, rcGripper.bottom - nIn) : CRect(nIn, nIn, rcGripper.right - nIn, nOut);
    dc.DrawEdge(rcRidge, BDR_RAISEDINNER, BF_RECT);
}

LRESULT CControlBar::OnNcHitTest(CPoint point)
{
    if (HasGripper()) {
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        CRect rcGripper = GripperRect(rcWindow, IsHorz(), GripperSize());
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
        BeginDrag(point);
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

void CControlBar::BeginDrag(CPoint ptScreen)
{
    if (!m_pFrame || m_pDrag)
        return;
    CRect rcStart;
    (m_pDockFrame ? static_cast<CWnd*>(m_pDockFrame) : this)->GetWindowRect(&rcStart);
    m_pDrag = std::make_unique<DragState>();
    m_pDrag->ptStart = ptScreen;
    m_pDrag->ptGrab = CPoint(ptScreen.x - rcStart.left, ptScreen.y - rcStart.top);
    m_pDrag->target = { 0, CRect() };
    m_pDrag->bMoved = m_pDrag->bDrop = false;
    SetCapture();
}

void CControlBar::DragTo(CPoint ptClient, bool bRelease)
{
    DragState& drag = *m_pDrag;
    CPoint pt = ptClient;
    ClientToScreen(&pt);
    // Within the system's drag distance of the press nothing moves yet: a click is no drag.
    const bool bNear = std::abs(pt.x - drag.ptStart.x) < ::GetSystemMetrics(SM_CXDRAG) &&
                       std::abs(pt.y - drag.ptStart.y) < ::GetSystemMetrics(SM_CYDRAG);
    if (drag.bMoved || !bNear) {
        drag.bMoved = true;
        drag.target = m_pFrame->DockTargetAt(this, pt, drag.ptGrab, AfxIsKeyDown(VK_CONTROL));
        ShowDragOutline(drag.target.rcOutline);
    }
    if (bRelease) {
        drag.bDrop = drag.bMoved;
        ::ReleaseCapture();
    }
}

void CControlBar::ShowDragOutline(const CRect& rc)
{
    // Drawn over everything on the screen, and taken away by drawing it again.
    CWindowDC dcScreen(nullptr);
    CRect& rcShown = m_pDrag->rcShown;
    if (!rcShown.IsRectEmpty())
        dcScreen.DrawFocusRect(rcShown);
    rcShown = rc;
    if (!rcShown.IsRectEmpty())
        dcScreen.DrawFocusRect(rcShown);
}

void CControlBar::OnMouseMove(UINT, CPoint point)
{
    if (m_pDrag)
        DragTo(point, false);
    else
        Default();
}

void CControlBar::OnLButtonUp(UINT, CPoint point)
{
    if (m_pDrag)
        DragTo(point, true);
    else
        Default();
}

void CControlBar::OnRButtonDown(UINT, CPoint)
{
    if (m_pDrag)
        ::ReleaseCapture();  // the drag ends where it began
    else
        Default();
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg)
{
    // The bar holds the capture while it is dragged, so it sees the keys first, wherever the
    // focus is: Escape ends the drag where it began, the other keys do nothing meanwhile.
    if (!m_pDrag || pMsg->message != WM_KEYDOWN)
        return CWnd::PreTranslateMessage(pMsg);
    if (pMsg->wParam == VK_ESCAPE)
        ::ReleaseCapture();
    return TRUE;
}

LRESULT CControlBar::OnCaptureChanged(WPARAM, LPARAM)
{
    // The one end of every drag: a release, Escape, a right click, or the capture taken away.
    const LRESULT lResult = Default();
    if (!m_pDrag)
        return lResult;
    ShowDragOutline(CRect());
    const std::unique_ptr<DragState> pDrag = std::move(m_pDrag);
    if (pDrag->bDrop && pDrag->target.dwSide)
        m_pFrame->DockControlBar(this, CFrameWnd::DockBarIdOf(pDrag->target.dwSide));
    else if (pDrag->bDrop)
        m_pFrame->FloatControlBar(this, pDrag->target.rcOutline.TopLeft());
    return lResult;
}
