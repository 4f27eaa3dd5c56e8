// Drawing single cells, the track frame and the control bar's values.
#include "QuadrilleCtrl.h"

#include <optional>

int CQuadrilleCtrl::DrawCell(CDC& dc, int nField, const CRect& rect, int nValue, BOOL bFill, BOOL bSelected,
                             BOOL bDisabled)
{
    if (nField == QCF_ASCII)
        return DrawCharCell(dc, rect, nValue, bFill, bSelected, bDisabled);
    return DrawTextCell(dc, rect, GetCellText(nField, nValue), bFill, bSelected, bDisabled);
}

int CQuadrilleCtrl::DrawTextCell(CDC& dc, const CRect& rect, const CString& strText, BOOL bFill, BOOL bSelected,
                                 BOOL bDisabled)
{
    const int cw = m_nCharWidth, rh = m_nRowHeight;
    const int nRight = rect.left + dc.GetTextExtent(strText).cx;
    if (!bDisabled) {
        if (bFill)
            dc.FillSolidRect(CRect(rect.left, rect.top, nRight, rect.bottom), m_crColors[QCC_DATA_BG]);
        if (bSelected)
            dc.FillSolidRect(CRect(rect.left + cw / 2 + 1, rect.top + 1, nRight - cw / 2 - 2, rect.top + rh - 1),
                             m_crColors[QCC_CARET_BG]);
    }
    dc.TextOut(rect.left, rect.top, strText);
    return nRight;
}

int CQuadrilleCtrl::DrawCharCell(CDC& dc, const CRect& rect, int nValue, BOOL bFill, BOOL bSelected, BOOL bDisabled)
{
    const int cw = m_nCharWidth, rh = m_nRowHeight;
    const CString strText = GetCellText(QCF_ASCII, nValue);
    const int nRight = rect.left + dc.GetTextExtent(strText).cx + 1;
    if (!bDisabled) {
        if (bFill)
            dc.FillSolidRect(CRect(rect.left, rect.top, nRight, rect.bottom), m_crColors[QCC_DATA_BG]);
        if (bSelected)
            dc.FillSolidRect(CRect(rect.left + cw, rect.top + 1, nRight - cw - 1, rect.top + rh - 1),
                             m_crColors[QCC_CARET_BG]);
    }
    dc.TextOut(rect.left, rect.top, strText);
    return nRight;
}

void CQuadrilleCtrl::DrawTrackRect(BOOL bDraw, CDC* pDC)
{
    if (m_rcTrack.IsRectEmpty() || !IsTrackMouse())
        return;
    std::optional<CClientDC> dcWindow;
    if (!pDC)
        pDC = &dcWindow.emplace(this);
    CDC& dc = *pDC;
    const COLORREF cr = m_crColors[bDraw ? QCC_TRACK_RECT : QCC_DATA_BG];
    dc.Draw3dRect(m_rcTrack, cr, cr);
    if (!bDraw)
        m_rcTrack.SetRectEmpty();
}

void CQuadrilleCtrl::DrawBarValues(CDC* pDC, BOOL bDisabled, int nIndex)
{
    std::optional<CClientDC> dcWindow;
    if (!pDC)
        pDC = &dcWindow.emplace(this);
    CDC& dc = *pDC;
    const COLORREF crOldText = dc.SetTextColor(bDisabled ? m_crDisabledText : m_crColors[QCC_CONST_FG]);
    CDCSelection font(dc, m_font.m_hObject);
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    // While an editor sits on a bar item, the bar keeps showing what is being edited.
    const bool bBarEditing = m_pEdit && m_nEditPart < 0x10;
    if (nIndex != -1 || !bBarEditing) {
        if (nIndex == -1)
            nIndex = GetCurrentIndex();
        const int nValue = GetValue(nIndex, TRUE, QCO_BY_STYLE, 0);
        for (int f = QCF_ADDRESS; f < QCF_COUNT; ++f) {
            if ((m_dwGridStyle & BarBit(f)) && !m_rcBarItem[f].IsRectEmpty())
                DrawCell(dc, f, m_rcBarItem[f], f == QCF_ADDRESS ? m_nOffsetAddress + nIndex : nValue, TRUE, FALSE,
                         bDisabled);
        }
    }
    dc.SetBkMode(nOldMode);
    dc.SetTextColor(crOldText);
}
