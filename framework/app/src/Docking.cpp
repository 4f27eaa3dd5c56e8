// The docking rules: the sides of a frame a bar docks on and the order a bar docked without
// a side takes them, where a bar dragged to a point goes (near an edge it may dock on,
// docked there; elsewhere, floating), and docking a bar or floating it in its tool window.
#include "fw/Frame.h"

#include "fw/AfxRes.h"

#include <algorithm>

namespace {
struct DockSide {
    DWORD dwSide;
    UINT nDockBarID;
};
// In the order a bar docked without a side takes them.
const DockSide kDockSides[] = {
    { CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP },
    { CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM },
    { CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT },
    { CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT },
};
}  // namespace

UINT CFrameWnd::DockBarIdOf(DWORD dwSide)
{
    for (const DockSide& side : kDockSides) {
        if (side.dwSide == dwSide)
            return side.nDockBarID;
    }
    return 0;
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID)
{
    const DWORD dwAllowed = pBar->GetDockStyle() & m_dwDockStyle;
    DWORD dwSide = 0;
    for (const DockSide& side : kDockSides) {
        if ((dwAllowed & side.dwSide) && (nDockBarID == 0 || nDockBarID == side.nDockBarID)) {
            dwSide = side.dwSide;
            break;
        }
    }
    if (!dwSide)
        return;
    if (CMiniDockFrameWnd* pDockFrame = pBar->m_pDockFrame) {
        pBar->m_pDockFrame = nullptr;
        ::SetParent(pBar->m_hWnd, m_hWnd);
        pDockFrame->DestroyWindow();
    }
    pBar->ChangeBarStyle((pBar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | dwSide);
    pBar->m_dwDockedSide = dwSide;
    RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint ptScreen)
{
    CMiniDockFrameWnd* pDockFrame = pBar->m_pDockFrame;
    if (!pDockFrame) {
        pDockFrame = new CMiniDockFrameWnd(this, pBar);
        CString strTitle;
        pBar->GetWindowText(strTitle);
        if (!pDockFrame->Create(strTitle))
            return;  // the window deletes itself as it goes, a failed creation included
        pBar->m_pDockFrame = pDockFrame;
        ::SetParent(pBar->m_hWnd, pDockFrame->m_hWnd);
        pBar->ChangeBarStyle((pBar->GetBarStyle() & ~CBRS_ALIGN_ANY) | CBRS_FLOATING);
    }
    pDockFrame->PlaceAround(ptScreen);
    if (pBar->GetStyle() & WS_VISIBLE)
        pDockFrame->ShowWindow(SW_SHOWNOACTIVATE);
    RecalcLayout();
}

CDockTarget CFrameWnd::DockTargetAt(const CControlBar* pBar, CPoint ptScreen, CPoint ptGrab, BOOL bFloatOnly) const
{
    CRect rcDock;
    GetClientRect(&rcDock);
    ClientToScreen(&rcDock);
    auto* pMutableBar = const_cast<CControlBar*>(pBar);
    const CSize sizeHorz = pMutableBar->CalcFixedLayout(FALSE, TRUE);
    const CSize sizeVert = pMutableBar->CalcFixedLayout(FALSE, FALSE);
    const DWORD dwAllowed = pBar->GetDockStyle() & m_dwDockStyle;
    if (!bFloatOnly && rcDock.PtInRect(ptScreen) && dwAllowed) {
        // Within a bar's thickness of an edge it may dock on, but no more than two captions
        // deep, so that a wide pane dropped inside the frame still floats; the side it is on
        // keeps it while the pointer stays that close, so a small drag never moves it round a
        // corner.
        const int nZone = std::min<int>(std::max(sizeHorz.cy, sizeVert.cx), 2 * ::GetSystemMetrics(SM_CYCAPTION));
        const struct {
            DWORD dwSide;
            int nDistance;
            CRect rcOutline;
        } sides[] = {
            { CBRS_ALIGN_TOP, ptScreen.y - rcDock.top, CRect(rcDock.left, rcDock.top, rcDock.right, rcDock.top + sizeHorz.cy) },
            { CBRS_ALIGN_BOTTOM, rcDock.bottom - ptScreen.y, CRect(rcDock.left, rcDock.bottom - sizeHorz.cy, rcDock.right, rcDock.bottom) },
            { CBRS_ALIGN_LEFT, ptScreen.x - rcDock.left, CRect(rcDock.left, rcDock.top, rcDock.left + sizeVert.cx, rcDock.bottom) },
            { CBRS_ALIGN_RIGHT, rcDock.right - ptScreen.x, CRect(rcDock.right - sizeVert.cx, rcDock.top, rcDock.right, rcDock.bottom) },
        };
        const DWORD dwCurrent = pBar->IsFloating() ? 0 : (pBar->GetBarStyle() & CBRS_ALIGN_ANY);
        int nBest = -1;
        for (int i = 0; i < 4; ++i) {
            if (!(dwAllowed & sides[i].dwSide) || sides[i].nDistance > nZone)
                continue;
            if (sides[i].dwSide == dwCurrent) {
                nBest = i;
                break;
            }
            if (nBest < 0 || sides[i].nDistance < sides[nBest].nDistance)
                nBest = i;
        }
        if (nBest >= 0)
            return { sides[nBest].dwSide, sides[nBest].rcOutline };
    }
    CRect rcFloat = CMiniDockFrameWnd::WindowRectFor(sizeHorz);
    rcFloat.OffsetRect(ptScreen.x - std::min<int>(ptGrab.x, rcFloat.Width() - 1) - rcFloat.left,
                       ptScreen.y - std::min<int>(ptGrab.y, rcFloat.Height() - 1) - rcFloat.top);
    return { 0, rcFloat };
}
