// The control's geometry: font metrics, layout, hit testing and part rectangles. The
// arithmetic is the portable core's.
#include "QuadrilleCtrl.h"

#include "core/HitTest.h"
#include "core/Layout.h"

#include <algorithm>

namespace {

qcore::Rect ToCore(const RECT& rc)
{
    return { static_cast<int>(rc.left), static_cast<int>(rc.top), static_cast<int>(rc.right), static_cast<int>(rc.bottom) };
}

CRect FromCore(const qcore::Rect& rc)
{
    return CRect(rc.left, rc.top, rc.right, rc.bottom);
}

int ScrollBarWidth()
{
    return ::GetSystemMetrics(SM_CXVSCROLL);
}

}  // namespace

qcore::GridGeometry CQuadrilleCtrl::CaptureGeometry() const
{
    qcore::GridGeometry g;
    g.nCharWidth = m_nCharWidth;
    g.nRowHeight = m_nRowHeight;
    for (int f = 0; f < QCF_COUNT; ++f) {
        g.rcField[f] = ToCore(m_rcField[f]);
        g.rcBarItem[f] = ToCore(m_rcBarItem[f]);
    }
    g.rcBar = ToCore(m_rcBar);
    g.rcValueArea = ToCore(m_rcValueArea);
    g.nValuesPerRow = m_nValuesPerRow;
    g.nValuesPerPage = m_nValuesPerPage;
    return g;
}

void CQuadrilleCtrl::StoreGeometry(const qcore::GridGeometry& g)
{
    m_nCharWidth = g.nCharWidth;
    m_nRowHeight = g.nRowHeight;
    for (int f = 0; f < QCF_COUNT; ++f) {
        m_rcField[f] = FromCore(g.rcField[f]);
        m_rcBarItem[f] = FromCore(g.rcBarItem[f]);
    }
    m_rcBar = FromCore(g.rcBar);
    m_rcValueArea = FromCore(g.rcValueArea);
    m_nValuesPerRow = g.nValuesPerRow;
    m_nValuesPerPage = g.nValuesPerPage;
}

void CQuadrilleCtrl::MeasureFont(HDC hDC)
{
    HGDIOBJ hOld = m_font.m_hObject ? ::SelectObject(hDC, m_font.m_hObject) : nullptr;
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hDC, &tm);
    if (hOld)
        ::SelectObject(hDC, hOld);
    // Whatever the device answers, the layout's arithmetic works on sane sizes.
    m_nCharWidth = std::clamp(static_cast<int>(tm.tmAveCharWidth), 0, qcore::kMaxFontPixels);
    m_nRowHeight = qcore::RowHeight(std::clamp(static_cast<int>(tm.tmHeight), 0, qcore::kMaxFontPixels));
}

CRect CQuadrilleCtrl::LayoutGrid(const CRect& rcClient)
{
    qcore::GridGeometry g = CaptureGeometry();
    const qcore::Rect rcNames = qcore::LayoutGrid(g, ToCore(rcClient), GridFormat(), ScrollBarWidth());
    StoreGeometry(g);
    return FromCore(rcNames);
}

void CQuadrilleCtrl::LayoutFields(int left, int top, int right, int bottom)
{
    qcore::GridGeometry g = CaptureGeometry();
    qcore::LayoutFields(g, { left, top, right, bottom }, GridFormat(), ScrollBarWidth());
    StoreGeometry(g);
}

int CQuadrilleCtrl::LayoutControlBar(int left, int top, int right, int bottom)
{
    qcore::GridGeometry g = CaptureGeometry();
    const int nBottom = qcore::LayoutControlBar(g, { left, top, right, bottom }, GridFormat());
    StoreGeometry(g);
    return nBottom;
}

int CQuadrilleCtrl::GetValuesPerPage() const
{
    return qcore::ValuesPerPage(CaptureGeometry());
}

int CQuadrilleCtrl::HitTest(CPoint pt, int& nIndex) const
{
    const qcore::HitResult hit =
        qcore::HitTest(CaptureGeometry(), GridFormat(), m_nTopIndex, m_nValueCount, GetCurrentIndex(), pt.x, pt.y);
    nIndex = hit.nIndex;
    return hit.nPart;
}

CRect CQuadrilleCtrl::GetPartRect(int nIndex, int nPart) const
{
    return FromCore(qcore::PartRect(CaptureGeometry(), GridFormat(), m_nTopIndex, nIndex, nPart));
}

BOOL CQuadrilleCtrl::IsPartShown(int nPart) const
{
    return qcore::IsPartShown(m_dwGridStyle, nPart);
}
