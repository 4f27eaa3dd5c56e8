// Drawing single cells, the track frame and the control bar's values.
#include "QuadrilleCtrl.h"

#include <optional>

int CQuadrilleCtrl::DrawCell(CDC& dc, int nField, const CRect& rect, int nValue, BOOL bFill, BOOL bSelected,
                             BOOL bDisabled)
{
    // Characters have their own cell form because their mark must fit one character exactly; the
    // other fields share the text form.
    if (nField == QCF_ASCII)
        return DrawCharCell(dc, rect, nValue, bFill, bSelected, bDisabled);
    return DrawTextCell(dc, rect, GetCellText(nField, nValue), bFill, bSelected, bDisabled);
}

int CQuadrilleCtrl::DrawTextCell(CDC& dc, const CRect& rect, const CString& strText, BOOL bFill, BOOL bSelected,
                                 BOOL bDisabled)
{
    // The mark covers the digits with half a character of margin, less a pixel or two.
    const int cw = m_nCharWidth;
    // At 8 pixels per character, a four-character text drawn at 100 ends at 132 and its mark runs
    // from 105 to 126.
    return DrawMarkedText(dc, rect, strText, 0, cw / 2 + 1, cw / 2 + 2, bFill, bSelected, bDisabled);
}

int CQuadrilleCtrl::DrawCharCell(CDC& dc, const CRect& rect, int nValue, BOOL bFill, BOOL bSelected, BOOL bDisabled)
{
    // One pixel wider than its text; the mark covers exactly the character between the blanks.
    const int cw = m_nCharWidth;
    // At the same width, three characters from 100 end at 125 with the extra pixel, and the mark
    // runs from 108 to 116, one character wide.
    return DrawMarkedText(dc, rect, GetCellText(QCF_ASCII, nValue), 1, cw, cw + 1, bFill, bSelected, bDisabled);
}

int CQuadrilleCtrl::DrawMarkedText(CDC& dc, const CRect& rect, const CString& strText, int nExtra, int nMarkLeft,
                                   int nMarkRight, BOOL bFill, BOOL bSelected, BOOL bDisabled)
{
    const int nRight = rect.left + dc.GetTextExtent(strText).cx + nExtra;
    // A disabled cell gets neither background nor mark, just its text in the colour the caller has
    // set.
    if (!bDisabled) {
        if (bFill)
            dc.FillSolidRect(CRect(rect.left, rect.top, nRight, rect.bottom), m_crColors[QCC_DATA_BG]);
        if (bSelected)
            dc.FillSolidRect(CRect(rect.left + nMarkLeft, rect.top + 1, nRight - nMarkRight, rect.top + m_nRowHeight - 1),
                             m_crColors[QCC_CARET_BG]);
    }
    dc.TextOut(rect.left, rect.top, strText);
    return nRight;
}

void CQuadrilleCtrl::DrawTrackRect(BOOL bDraw, CDC* pDC)
{
    if (m_rcTrack.IsRectEmpty() || !IsTrackMouse() || (!pDC && !m_hWnd))
        return;
    // Declared outside the if, so that a DC made here lives until the function returns; pDC points
    // into it.
    std::optional<CClientDC> dcWindow;
    if (!pDC)
        pDC = &dcWindow.emplace(this);
    CDC& dc = *pDC;
    // Erasing means drawing the same frame in the data background, so m_rcTrack is emptied only
    // afterwards. A second erase then returns at the top.
    const COLORREF cr = m_crColors[bDraw ? QCC_TRACK_RECT : QCC_DATA_BG];
    dc.Draw3dRect(m_rcTrack, cr, cr);
    if (!bDraw)
        m_rcTrack.SetRectEmpty();
}

void CQuadrilleCtrl::DrawBarValues(CDC* pDC, BOOL bDisabled, int nIndex)
{
    if (!pDC && !m_hWnd)
        return;
    std::optional<CClientDC> dcWindow;
    if (!pDC)
        pDC = &dcWindow.emplace(this);
    CDC& dc = *pDC;
    const COLORREF crOldText = dc.SetTextColor(bDisabled ? m_crDisabledText : m_crColors[QCC_CONST_FG]);
    CDCSelection font(dc, m_font.m_hObject);
    // Transparent, so that the text does not paint over the fill beneath it. The mode and the text
    // colour are put back at the end because the DC may be the caller's.
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    // While an editor sits on a bar item, the bar keeps showing what is being edited.
    const bool bBarEditing = m_pEdit && IsBarPart(m_nEditPart);
    // An index of -1 stands for the current one and is skipped during a bar edit; an explicit
    // index is drawn even then, as SwitchEditField needs when it changes fields.
    if (nIndex != -1 || !bBarEditing) {
        if (nIndex == -1)
            nIndex = GetCurrentIndex();
        const int nValue = GetValue(nIndex, TRUE, QCO_BY_STYLE, 0);
        for (int f = QCF_ADDRESS; f < QCF_COUNT; ++f) {
            // An item needs both its style bit and a non-empty rectangle. The address item shows
            // the index plus m_nOffsetAddress, the others the value.
            if ((m_dwGridStyle & BarBit(f)) && !m_rcBarItem[f].IsRectEmpty())
                DrawCell(dc, f, m_rcBarItem[f], f == QCF_ADDRESS ? m_nOffsetAddress + nIndex : nValue, TRUE, FALSE,
                         bDisabled);
        }
    }
    dc.SetBkMode(nOldMode);
    dc.SetTextColor(crOldText);
}
