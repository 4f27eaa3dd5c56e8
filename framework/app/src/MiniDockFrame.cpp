// The tool window of a floating bar.
#include "fw/Docking.h"

#include "fw/ControlBars.h"
#include "fw/Frame.h"
#include "fw/Module.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CWnd)
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_MOUSEACTIVATE()
    ON_WM_CLOSE()
    ON_MESSAGE(WM_DPICHANGED, &CMiniDockFrameWnd::OnDpiChanged)
END_MESSAGE_MAP()

namespace {
constexpr char kMiniFrameClass[] = "FwMiniDockFrame";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;
}  // namespace

BOOL CMiniDockFrameWnd::Create(LPCTSTR lpszTitle)
{
    // Owned by the frame: above it, and gone with it.
    return CreateEx(kExStyle, nullptr, lpszTitle, kStyle, CRect(0, 0, 0, 0), m_pFrame, 0);
}

BOOL CMiniDockFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.lpszClass = AfxRegisterWndClass(kMiniFrameClass, CS_DBLCLKS, COLOR_BTNFACE);
    return cs.lpszClass != nullptr;
}

CRect CMiniDockFrameWnd::WindowRectFor(CSize sizeBar)
{
    CRect rc(0, 0, sizeBar.cx, sizeBar.cy);
    ::AdjustWindowRectEx(&rc, kStyle, FALSE, kExStyle);
    return rc;
}

void CMiniDockFrameWnd::PlaceAround(CPoint ptScreen)
{
    const CSize size = m_pBar->CalcFixedLayout(FALSE, TRUE);
    const CRect rc = WindowRectFor(size);
    // Kept on the screen, caption first.
    RECT rcWork = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
    const int x = std::max(static_cast<int>(rcWork.left), std::min<int>(ptScreen.x, rcWork.right - rc.Width()));
    const int y = std::max(static_cast<int>(rcWork.top), std::min<int>(ptScreen.y, rcWork.bottom - rc.Height()));
    SetWindowPos(nullptr, x, y, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_pBar->MoveWindow(0, 0, size.cx, size.cy, TRUE);
}

LRESULT CMiniDockFrameWnd::OnDpiChanged(WPARAM, LPARAM lParam)
{
    // The bar has measured itself at the new DPI (the layer told it first): the window fits it
    // again where the system suggests.
    const auto* pSuggested = reinterpret_cast<const RECT*>(lParam);
    CRect rc;
    GetWindowRect(&rc);
    PlaceAround(pSuggested ? CPoint(pSuggested->left, pSuggested->top) : rc.TopLeft());
    return 0;
}

void CMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // Dragged by its caption it may dock again.
    if (nHitTest == HTCAPTION)
        m_pBar->BeginDrag(point);
    else
        Default();
}

void CMiniDockFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint)
{
    if (nHitTest == HTCAPTION)
        m_pFrame->DockControlBar(m_pBar, CFrameWnd::DockBarIdOf(m_pBar->m_dwDockedSide));
    else
        Default();
}

int CMiniDockFrameWnd::OnMouseActivate(CWnd*, UINT, UINT)
{
    // Clicking a button leaves the frame active, as it is with the bar docked.
    return MA_NOACTIVATE;
}

void CMiniDockFrameWnd::OnClose()
{
    m_pFrame->ShowControlBar(m_pBar, FALSE, FALSE);
}

void CMiniDockFrameWnd::PostNcDestroy()
{
    if (m_pBar && m_pBar->m_pDockFrame == this)
        m_pBar->m_pDockFrame = nullptr;
    delete this;
}
