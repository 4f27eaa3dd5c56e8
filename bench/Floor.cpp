/*
 * Takes the grid's client pixels once, in the constructor, and answers WM_PAINT by blitting from
 * that copy. Wheel and key input end in ScrollRows, which shifts pixels on the screen. The copy
 * itself does not scroll, so an uncovered strip shows the picture's pixels for that place, not
 * further rows.
 */
#include "Floor.h"

#include "Diagnostics.h"

#include "core/Navigation.h"

namespace bench {

int WheelNotchRows(int nPageRows)
{
    // Stays 3 if the call fails.
    UINT nLinesPerNotch = 3;
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &nLinesPerNotch, 0);
    int nCarry = 0;
    return static_cast<int>(qcore::WheelRows(nCarry, -WHEEL_DELTA, nLinesPerNotch, nPageRows));
}

BEGIN_MESSAGE_MAP(CFloorWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CFloorWnd::CFloorWnd(CScreenPlaces& places, CBenchGrid& grid)
    : m_rcRows(grid.ScrolledRows()), m_nRowHeight(grid.RowHeight()), m_nPageRows(grid.WholeRows())
{
    CRect rcClient;
    grid.GetClientRect(&rcClient);
    const int cx = rcClient.Width(), cy = rcClient.Height();
    CClientDC dcGrid(&grid);
    m_dcPicture.CreateCompatibleDC(&dcGrid);
    void* pBits = nullptr;
    m_bmPicture.Attach(AfxCreateTopDownDib(dcGrid, cx, cy, &pBits));
    m_hOldPicture = m_dcPicture.SelectObject(&m_bmPicture);
    m_dcPicture.BitBlt(0, 0, cx, cy, &dcGrid, 0, 0, SRCCOPY);
    CreateEx(0, nullptr, "Floor", WS_POPUP | WS_VISIBLE, places.Next(cx, cy), nullptr, 0);
    UpdateWindow();
}

CFloorWnd::~CFloorWnd()
{
    DestroyWindow();
    // The bitmap member is destroyed before the DC member, and GDI does not delete a bitmap still
    // selected into a DC.
    m_dcPicture.SelectObject(m_hOldPicture);
}

void CFloorWnd::OnPaint()
{
    CPaintDC dc(this);
    const RECT& rc = dc.m_ps.rcPaint;
    dc.BitBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, &m_dcPicture, rc.left, rc.top, SRCCOPY);
}

BOOL CFloorWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

BOOL CFloorWnd::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Only the sign counts: a delta of -240 scrolls no further than -120.
    const int nRows = WheelNotchRows(m_nPageRows);
    ScrollRows(zDelta < 0 ? nRows : -nRows);
    return TRUE;
}

void CFloorWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    switch (nChar) {
    case VK_DOWN: ScrollRows(1); break;
    case VK_UP: ScrollRows(-1); break;
    case VK_NEXT: ScrollRows(m_nPageRows); break;
    case VK_PRIOR: ScrollRows(-m_nPageRows); break;
    default: break;
    }
}

void CFloorWnd::ScrollRows(int nRows)
{
    // Three rows of 15 pixels give -45: the band moves up and its lowest 45 pixels become invalid.
    ScrollWindowEx(0, -nRows * m_nRowHeight, &m_rcRows, &m_rcRows, SW_INVALIDATE);
}

}  // namespace bench
