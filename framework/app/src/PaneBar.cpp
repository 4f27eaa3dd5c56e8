// A pane docked beside the view: its caption and close box and its sizing edge in the
// non-client area, the edge's drag on the mouse capture, and its one window filling the rest.
#include "fw/PaneBar.h"

#include "fw/AfxRes.h"
#include "fw/DC.h"
#include "fw/Frame.h"
#include "fw/MessageLoop.h"
#include "fw/Module.h"

#include <algorithm>

// Computes a docked pane's caption, close box and sizing edge in one place, MeasureParts, from the
// window size, the docked side and the DPI. The non-client size, paint and hit-test handlers share
// that result, so what is drawn, what reacts to the mouse and what is left to the content agree.
// Hit codes lead on to docking drag, closing or sizing. Sizing lasts while m_pSizing is set and
// holds the capture; each move passes through SizeTo and SetPaneSize to a new frame layout. m_size
// is the wanted size, which is clamped for the docked layout.
IMPLEMENT_DYNAMIC(CPaneBar, CControlBar)

BEGIN_MESSAGE_MAP(CPaneBar, CControlBar)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_MESSAGE(WM_NCLBUTTONUP, &CPaneBar::OnNcLButtonUp)
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(WM_CAPTURECHANGED, &CPaneBar::OnCaptureChanged)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
constexpr char kPaneClass[] = "FwPaneBar";
const DWORD kPaneSides[] = { CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM };

// The caption's height: the system's small caption at the DPI, which follows its font.
int CaptionHeight(UINT nDpi)
{
    return AfxGetSystemMetricsForDpi(SM_CYSMCAPTION, nDpi);
}
}  // namespace

BOOL CPaneBar::Create(CFrameWnd* pFrame, LPCTSTR lpszTitle, UINT nID, CSize sizeDefault, UINT nDockBarID)
{
    // Stays zero when the ID belongs to none of the pane's sides, and creation then fails before a
    // window exists.
    DWORD dwSide = 0;
    for (DWORD dwPaneSide : kPaneSides) {
        if (CFrameWnd::DockBarIdOf(dwPaneSide) == nDockBarID)
            dwSide = dwPaneSide;
    }
    LPCTSTR lpszClass = AfxRegisterWndClass(kPaneClass, CS_DBLCLKS, COLOR_BTNFACE);
    if (!dwSide || !lpszClass)
        return FALSE;
    // Must be in place before docking, because CalcFixedLayout answers from it.
    m_size = sizeDefault;
    if (!CreateEx(0, lpszClass, lpszTitle, WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pFrame, nID))
        return FALSE;
    ChangeBarStyle(dwSide);
    EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT | CBRS_ALIGN_BOTTOM);
    RegisterWithFrame();
    pFrame->DockControlBar(this, nDockBarID);
    return TRUE;
}

// Stores the pointer without taking ownership; nothing here deletes or hides the content it
// replaces. OnSize is called directly so that the new window fills the pane at once instead of at
// the next WM_SIZE. Null leaves the pane empty.
void CPaneBar::SetContent(CWnd* pContent)
{
    m_pContent = pContent;
    CRect rc;
    GetClientRect(&rc);
    OnSize(SIZE_RESTORED, rc.Width(), rc.Height());
}

// Keeps the size as given and has the owner ask for it again: a floating pane's mini frame is
// placed anew at the same top left corner, a docked pane's frame recalculates its layout. With
// neither, the size waits for later docking.
void CPaneBar::SetPaneSize(CSize size)
{
    m_size = size;
    if (CMiniDockFrameWnd* pFloat = GetDockingFrame()) {
        CRect rcFloat;
        pFloat->GetWindowRect(&rcFloat);
        pFloat->PlaceAround(rcFloat.TopLeft());
    } else if (GetDockSite()) {
        GetDockSite()->RecalcLayout();
    }
}

// Zero means floating. The callers read it as having no caption or edge to measure, paint or hit.
DWORD CPaneBar::DockedSide() const
{
    return IsFloating() ? 0 : GetBarStyle() & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT | CBRS_ALIGN_BOTTOM);
}

// With a caption of 22 and an edge of 4, nLeast is 48, so a frame 800 wide allows widths from 48
// to 752. In a frame too small for both limits the outer max wins and the pane keeps nLeast.
CSize CPaneBar::ClampedSize(CSize size) const
{
    // At least a caption's room for the window; the view keeps as much beside the pane.
    const int nLeast = 2 * CaptionHeight(m_nDpi) + AfxGetSystemMetricsForDpi(SM_CYSIZEFRAME, m_nDpi);
    CRect rcFrame(0, 0, size.cx, size.cy);
    if (GetDockSite())
        GetDockSite()->GetClientRect(&rcFrame);
    return CSize(std::max(nLeast, std::min<int>(size.cx, rcFrame.Width() - nLeast)),
                 std::max(nLeast, std::min<int>(size.cy, rcFrame.Height() - nLeast)));
}

// Relies on m_nDpi holding the new value already: a width of 200 going from 96 to 144 becomes 300.
void CPaneBar::OnDpiScaled(UINT nOldDpi)
{
    // The pane keeps its share of the frame, which grew or shrank with the DPI.
    m_size = CSize(::MulDiv(m_size.cx, static_cast<int>(m_nDpi), static_cast<int>(nOldDpi)),
                   ::MulDiv(m_size.cy, static_cast<int>(m_nDpi), static_cast<int>(nOldDpi)));
}

// The clamp applies to the answer and leaves m_size alone, so a pane squeezed by a small frame
// gets its width back when the frame grows.
CSize CPaneBar::CalcFixedLayout(BOOL, BOOL)
{
    // The frame takes the width on a side and the height at the bottom; floating, both.
    return IsFloating() ? m_size : ClampedSize(m_size);
}

// Rectangles count from the window's top left corner. Floating, just rcInside is set and covers
// the whole window. Docked left at 200 by 400, with an edge of 4, a caption of 22 and a gap of 2,
// the edge spans x 196 to 200, the caption y 0 to 22, the close box x 176 to 194, and the inside
// is what remains.
CPaneBar::Parts CPaneBar::MeasureParts(CSize sizeWindow) const
{
    Parts parts;
    parts.rcInside = CRect(0, 0, sizeWindow.cx, sizeWindow.cy);
    const DWORD dwSide = DockedSide();
    if (!dwSide)
        return parts;
    CRect& rc = parts.rcInside;
    const int cxEdge = AfxGetSystemMetricsForDpi(SM_CXSIZEFRAME, m_nDpi);
    const int cyEdge = AfxGetSystemMetricsForDpi(SM_CYSIZEFRAME, m_nDpi);
    // The edge lies on the side facing the view and is taken off first, so the caption never runs
    // over it. The min and max keep it within a window thinner than the edge itself.
    switch (dwSide) {
    case CBRS_ALIGN_LEFT:
        parts.rcEdge = CRect(std::max<int>(rc.left, rc.right - cxEdge), rc.top, rc.right, rc.bottom);
        rc.right = parts.rcEdge.left;
        break;
    case CBRS_ALIGN_RIGHT:
        parts.rcEdge = CRect(rc.left, rc.top, std::min<int>(rc.right, rc.left + cxEdge), rc.bottom);
        rc.left = parts.rcEdge.right;
        break;
    default:
        parts.rcEdge = CRect(rc.left, rc.top, rc.right, std::min<int>(rc.bottom, rc.top + cyEdge));
        rc.top = parts.rcEdge.bottom;
        break;
    }
    parts.rcCaption = CRect(rc.left, rc.top, rc.right, std::min<int>(rc.bottom, rc.top + CaptionHeight(m_nDpi)));
    rc.top = parts.rcCaption.bottom;
    const int nGap = AfxScaleForDpi(2, m_nDpi);
    const int nBox = std::max(0, parts.rcCaption.Height() - 2 * nGap);
    parts.rcClose = CRect(parts.rcCaption.right - nGap - nBox, parts.rcCaption.top + nGap, parts.rcCaption.right - nGap,
                          parts.rcCaption.top + nGap + nBox);
    return parts;
}

LRESULT CPaneBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    // Comes in as the window's rectangle and goes out as the client area. MeasureParts works from
    // a zero origin, hence the offset back.
    RECT& rc = lpncsp->rgrc[0];
    const CRect rcWindow = rc;
    CRect rcInside = MeasureParts(CSize(rcWindow.Width(), rcWindow.Height())).rcInside;
    rcInside.OffsetRect(rcWindow.left, rcWindow.top);
    rc = rcInside;
    return 0;
}

void CPaneBar::OnNcPaint()
{
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    const Parts parts = MeasureParts(CSize(rcWindow.Width(), rcWindow.Height()));
    // A floating pane is client area throughout, so there is nothing to paint here.
    if (!DockedSide())
        return;
    CWindowDC dc(this);
    dc.FillSolidRect(parts.rcEdge, ::GetSysColor(COLOR_BTNFACE));
    CRect rcCaption = parts.rcCaption;
    dc.FillSolidRect(rcCaption, ::GetSysColor(COLOR_BTNFACE));
    dc.DrawEdge(rcCaption, BDR_RAISEDINNER, BF_RECT);

    // The title in the small caption font, cut short before the close box.
    NONCLIENTMETRICSA metrics = {};
    // The call checks this size, so it must be filled in first.
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    CFont font;
    font.CreateFontIndirect(&metrics.lfSmCaptionFont);
    CString strTitle;
    GetWindowText(strTitle);
    CRect rcText(rcCaption.left + 4, rcCaption.top, parts.rcClose.left - 2, rcCaption.bottom);
    {
        CDCSelection selectFont(dc, font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
        dc.DrawText(strTitle, rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    CRect rcClose = parts.rcClose;
    dc.DrawFrameControl(rcClose, DFC_CAPTION, DFCS_CAPTIONCLOSE);
}

LRESULT CPaneBar::OnNcHitTest(CPoint point)
{
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    const Parts parts = MeasureParts(CSize(rcWindow.Width(), rcWindow.Height()));
    const CPoint pt(point.x - rcWindow.left, point.y - rcWindow.top);
    // The box lies inside the caption and has to be tested before it.
    if (parts.rcClose.PtInRect(pt))
        return HTCLOSE;
    if (parts.rcCaption.PtInRect(pt))
        return HTCAPTION;
    if (parts.rcEdge.PtInRect(pt)) {
        const DWORD dwSide = DockedSide();
        // A pane on the left is sized by its right edge, and so on. The system picks the sizing
        // cursor from these codes, and OnNcLButtonDown starts the drag from them.
        return dwSide == CBRS_ALIGN_LEFT ? HTRIGHT : dwSide == CBRS_ALIGN_RIGHT ? HTLEFT : HTTOP;
    }
    return Default();
}

// The codes handled here are kept from Default, which would otherwise start the system's own move
// or size loop.
void CPaneBar::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    m_bClosePressed = nHitTest == HTCLOSE;
    switch (nHitTest) {
    case HTCLOSE:
        break;  // the release over the box closes
    case HTCAPTION:
        BeginDrag(point);
        break;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
        if (GetDockSite() && !IsDragging()) {
            // The point is in screen coordinates, as SizeTo expects. With the capture, moves
            // outside the narrow edge still arrive, as client mouse messages.
            m_pSizing = std::make_unique<Sizing>(Sizing{ point, m_size });
            SetCapture();
        }
        break;
    default:
        Default();
        break;
    }
}

LRESULT CPaneBar::OnNcLButtonUp(WPARAM wParam, LPARAM)
{
    // Closing takes both the press and the release over the box. The pane is hidden, not
    // destroyed.
    if (wParam == HTCLOSE && m_bClosePressed && GetDockSite())
        GetDockSite()->ShowControlBar(this, FALSE, FALSE);
    m_bClosePressed = false;
    return Default();
}

void CPaneBar::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    if (nHitTest == HTCAPTION && GetDockSite())
        GetDockSite()->FloatControlBar(this, point);
    else
        Default();
}

// Works from the start of the drag on each call, so rounding and clamping do not add up. If 900 is
// stored but 752 shown, a move of 2 inwards gives 750, not 898. A right or bottom pane grows as
// the mouse moves left or up, hence the minus.
void CPaneBar::SizeTo(CPoint ptScreen)
{
    // Only the dimension dragged changes; it starts from the size shown.
    const Sizing& sizing = *m_pSizing;
    const CSize sizeShown = ClampedSize(sizing.sizeStart);
    const int dx = ptScreen.x - sizing.ptStart.x, dy = ptScreen.y - sizing.ptStart.y;
    CSize size = sizing.sizeStart;
    switch (DockedSide()) {
    case CBRS_ALIGN_LEFT: size.cx = ClampedSize(CSize(sizeShown.cx + dx, size.cy)).cx; break;
    case CBRS_ALIGN_RIGHT: size.cx = ClampedSize(CSize(sizeShown.cx - dx, size.cy)).cx; break;
    default: size.cy = ClampedSize(CSize(size.cx, sizeShown.cy - dy)).cy; break;
    }
    SetPaneSize(size);
}

void CPaneBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_pSizing) {
        CControlBar::OnMouseMove(nFlags, point);
        return;
    }
    // The pane's own origin can move while it is sized, so the drag is measured on the screen.
    ClientToScreen(&point);
    SizeTo(point);
}

void CPaneBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_pSizing) {
        CControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    ClientToScreen(&point);
    // Comes before the capture is released, since that sends WM_CAPTURECHANGED, whose handler
    // frees the m_pSizing read here.
    SizeTo(point);
    ::ReleaseCapture();
}

BOOL CPaneBar::PreTranslateMessage(MSG* pMsg)
{
    // While the edge is dragged the keys are the drag's: Escape puts the size back.
    if (!m_pSizing || pMsg->message != WM_KEYDOWN)
        return CControlBar::PreTranslateMessage(pMsg);
    if (pMsg->wParam == VK_ESCAPE) {
        // Also has to precede the release. The stored size goes back, not the clamped one.
        SetPaneSize(m_pSizing->sizeStart);
        ::ReleaseCapture();
    }
    // Other key presses are swallowed too until the drag ends.
    return TRUE;
}

LRESULT CPaneBar::OnCaptureChanged(WPARAM wParam, LPARAM lParam)
{
    // However the edge's drag ends, the size it reached stays.
    if (!m_pSizing)
        return CControlBar::OnCaptureChanged(wParam, lParam);
    // The one place where sizing ends, whether the pane let go of the capture or another window
    // took it.
    m_pSizing.reset();
    return Default();
}

// The client area already leaves out caption and edge, so the content starts at 0, 0. SetContent
// calls this as well, possibly before the content has a window.
void CPaneBar::OnSize(UINT, int cx, int cy)
{
    if (m_pContent && m_pContent->m_hWnd)
        m_pContent->MoveWindow(0, 0, cx, cy, TRUE);
}
