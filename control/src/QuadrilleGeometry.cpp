// The control's geometry: font metrics, layout, hit testing and part rectangles. The
// arithmetic is the portable core's.
#include "QuadrilleCtrl.h"

#include "CoreRect.h"
#include "core/HitTest.h"
#include "core/Layout.h"
#include "fw/Debug.h"
#include "fw/Dpi.h"

#include <algorithm>
#include <iterator>

qcore::GridFormat CQuadrilleCtrl::GridFormat() const
{
    qcore::GridFormat fmt;
    fmt.dwStyle = m_dwGridStyle;
    std::copy(std::begin(m_look.nFieldDigits), std::end(m_look.nFieldDigits), fmt.digits);
    fmt.nValuesPerRow = m_look.nValuesPerRow;
    return fmt;
}

void CQuadrilleCtrl::MeasureFont(CDC& dc)
{
    TEXTMETRICA tm = {};
    {
        CDCSelection font(dc, m_font.m_hObject);
        dc.GetTextMetrics(&tm);
    }
    // Whatever the device answers, the layout's arithmetic works on sane sizes.
    m_geometry.nCharWidth = std::clamp(static_cast<int>(tm.tmAveCharWidth), 0, qcore::kMaxFontPixels);
    m_geometry.nRowHeight = qcore::RowHeight(std::clamp(static_cast<int>(tm.tmHeight), 0, qcore::kMaxFontPixels));
}

CRect CQuadrilleCtrl::LayoutGrid(const CRect& rcClient)
{
    const CRect rcNames = FromCore(qcore::LayoutGrid(m_geometry, ToCore(rcClient), GridFormat(), ScrollBarWidth()));
    // Values in the rows: every column shown lies within the client width, unless the host
    // asked for more values a row than fit.
    for (int nField = QCF_ADDRESS; nField < QCF_COUNT && m_geometry.nValuesPerRow > 0 && m_look.nValuesPerRow == 0;
         ++nField) {
        const qcore::Rect& rc = m_geometry.rcField[nField];
        ASSERT(!(m_dwGridStyle & FieldBit(nField)) || (rc.left >= rcClient.left && rc.right <= rcClient.right));
    }
    return rcNames;
}

int CQuadrilleCtrl::ScrollBarWidth() const
{
    return AfxGetSystemMetricsForDpi(SM_CXVSCROLL, GetGridDpi());
}

int CQuadrilleCtrl::GetValuesPerPage() const
{
    return qcore::ValuesPerPage(m_geometry);
}

int CQuadrilleCtrl::HitTest64(CPoint pt, LONGLONG& nIndex) const
{
    const qcore::HitResult hit = qcore::HitTest(m_geometry, GridFormat(), m_caret.nTopIndex, m_data.nValueCount,
                                                GetCurrentIndex64(), pt.x, pt.y);
    nIndex = hit.nIndex;
    return hit.nPart;
}

int CQuadrilleCtrl::HitTest(CPoint pt, int& nIndex) const
{
    LONGLONG nIndex64 = -1;
    const int nPart = HitTest64(pt, nIndex64);
    nIndex = ClampToInt(nIndex64);
    return nPart;
}

CRect CQuadrilleCtrl::GetPartRect64(LONGLONG nIndex, int nPart) const
{
    return FromCore(qcore::PartRect(m_geometry, GridFormat(), m_caret.nTopIndex, nIndex, nPart));
}

BOOL CQuadrilleCtrl::IsPartShown(int nPart) const
{
    return qcore::IsPartShown(m_dwGridStyle, nPart);
}
