// Painting the palette: the colour boxes, the two text boxes and the raised frame.
#include "ColourPicker.h"

// DrawBox is shared with SetHot, which repaints through a client DC just the box losing the
// highlight and the one gaining it; here each box in use is drawn.
void CColourDropWnd::OnPaint()
{
    CPaintDC dc(this);
    if (!m_automaticLabel.IsEmpty())
        DrawBox(&dc, DROP_AUTOMATIC);
    for (int i = 0; i < m_count; ++i)
        DrawBox(&dc, i);
    if (!m_moreLabel.IsEmpty())
        DrawBox(&dc, DROP_MORE);
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.DrawEdge(&rcClient, EDGE_RAISED, BF_RECT);
}

void CColourDropWnd::DrawBox(CDC* pDC, int nIndex)
{
    // An index that names no box in use, such as that of a text box with an empty label, draws
    // nothing.
    if (nIndex >= 0 && nIndex < m_count)
        DrawColourBox(*pDC, nIndex);
    else if ((nIndex == DROP_AUTOMATIC && !m_automaticLabel.IsEmpty()) || (nIndex == DROP_MORE && !m_moreLabel.IsEmpty()))
        DrawTextBox(*pDC, nIndex);
}

namespace {
// A highlighted box stands out, a marked one is pressed in; a box that is neither is flat.
void DrawBoxEdge(CDC& dc, CRect rect, bool bHot, bool bMarked)
{
    if (bHot)
        dc.DrawEdge(&rect, BDR_RAISEDINNER, BF_RECT);
    else if (bMarked)
        dc.DrawEdge(&rect, BDR_SUNKENOUTER, BF_RECT);
}
}  // namespace

void CColourDropWnd::DrawColourBox(CDC& dc, int nIndex)
{
    CRect rect;
    BoxRect(nIndex, &rect);
    // On a palette device the swatches take their colours from the palette's own entries.
    HPALETTE hOldPalette = nullptr;
    const bool bPalette = (dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0;
    if (bPalette) {
        hOldPalette = dc.SelectPalette(&m_swatchPalette, FALSE);
        dc.RealizePalette();
    }
    // The state is read from m_hot at draw time, so SetHot has to change m_hot before it redraws
    // the old box, or that box would keep its raised edge.
    const bool bHot = nIndex == m_hot;
    const bool bMarked = nIndex == m_marked;
    dc.FillSolidRect(&rect, ::GetSysColor(bMarked && !bHot ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
    DrawBoxEdge(dc, rect, bHot, bMarked);

    // With a margin of 2, an 18-pixel box loses 3 on each side, leaving a 12-pixel swatch clear of
    // the edge.
    rect.DeflateRect(m_margin + 1, m_margin + 1);
    {
        // PALETTERGB(0, 0, 0) is the bare flag 0x02000000; OR-ed with a colour of 0x000000FF it
        // gives 0x020000FF, which GDI matches to the selected palette.
        CBrush brush(PALETTERGB(0, 0, 0) | s_paletteEntries[nIndex].colour);
        CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
        CDCSelection selectBrush(dc, brush);
        CDCSelection selectPen(dc, pen);
        dc.Rectangle(&rect);
    }
    if (bPalette)
        ::SelectPalette(dc, hOldPalette, FALSE);
}

void CColourDropWnd::DrawTextBox(CDC& dc, int nIndex)
{
    const bool bMore = nIndex == DROP_MORE;
    const bool bHot = nIndex == m_hot;
    const bool bMarked = nIndex == m_marked;
    const int m = m_margin;
    CRect rect;
    if (bMore) {
        rect = m_moreRect;
        // With m = 2 the fill starts 4 pixels down, below the two separator lines; in a 100-pixel
        // wide box those run for 92 pixels, starting 4 in.
        rect.top += 2 * m;
        dc.FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
        // The separator above the box.
        const int x = m_moreRect.left + 2 * m;
        const int cx = m_moreRect.Width() - 4 * m;
        dc.FillSolidRect(x, m_moreRect.top, cx, 1, ::GetSysColor(COLOR_BTNSHADOW));
        dc.FillSolidRect(x, m_moreRect.top + 1, cx, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    } else {
        rect = m_automaticRect;
        dc.FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    }
    rect.DeflateRect(1, 1);
    dc.FillSolidRect(&rect, ::GetSysColor(bMarked && !bHot ? COLOR_3DLIGHT : COLOR_BTNFACE));
    if (!bMore) {
        // The automatic box's outline, inside its margins.
        CRect rcOutline = rect;
        rcOutline.DeflateRect(2 * m, 2 * m);
        CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
        CDCSelection selectPen(dc, pen);
        // The hollow brush lets the fill just painted show through; a solid one would cover it.
        CDCSelection selectBrush(dc, ::GetStockObject(NULL_BRUSH));
        dc.Rectangle(&rcOutline);
    }
    DrawBoxEdge(dc, rect, bHot, bMarked);

    CDCSelection font(dc, m_textFont);
    // The window class has CS_CLASSDC, so a mode left changed here could persist into later
    // drawing.
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    dc.DrawText(bMore ? m_moreLabel : m_automaticLabel, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SetBkMode(nOldMode);
}
