// How the control looks: its colours, the symbol for control codes and its font.
#include "QuadrilleCtrl.h"

#include "GlyphCanvas.h"
#include "SystemChars.h"

#include <algorithm>

namespace {
// The colour an index has in a new control. System colours are read now and not followed
// afterwards.
COLORREF DefaultColor(int nIndex)
{
    switch (nIndex) {
    case QCC_CONST_FG: return ::GetSysColor(COLOR_WINDOWTEXT);
    case QCC_DATA_BG: return ::GetSysColor(COLOR_WINDOW);
    case QCC_CHANGED_FG: return RGB(255, 0, 0);
    case QCC_EDIT_FG: return RGB(0, 0, 0);
    case QCC_EDIT_BG: return RGB(255, 255, 0);
    case QCC_ERROR_FG: return RGB(255, 255, 255);
    case QCC_ERROR_BG: return RGB(255, 0, 0);
    case QCC_CARET_BG: return RGB(0, 255, 255);
    case QCC_ADDRESS_FG: return RGB(0, 176, 0);
    default: return ::GetSysColor(COLOR_BTNSHADOW);  // separators, field names, track frame
    }
}
}  // namespace

COLORREF CQuadrilleCtrl::SetColor(int nIndex, COLORREF cr, BOOL bRedraw)
{
    if (nIndex < 0 || nIndex >= QCC_COUNT)
        return 0;
    // The automatic colour of a colour picker is no GDI colour: it stands for the default.
    if (cr == CLR_DEFAULT)
        cr = DefaultColor(nIndex);
    const COLORREF crOld = m_look.crColors[nIndex];
    m_look.crColors[nIndex] = cr;
    // The editor's colours go to an open editor; the grid itself does not draw them.
    CValueEdit* pEdit = GetEditor();
    if (pEdit && nIndex >= QCC_EDIT_FG && nIndex <= QCC_ERROR_BG)
        pEdit->SetEditColor(nIndex - QCC_EDIT_FG, cr, bRedraw);
    else if (bRedraw)
        Redraw();
    return crOld;
}

COLORREF CQuadrilleCtrl::GetColor(int nIndex) const
{
    return nIndex < 0 || nIndex >= QCC_COUNT ? 0 : m_look.crColors[nIndex];
}

void CQuadrilleCtrl::SetDefaultColors(BOOL bRedraw)
{
    for (int nIndex = 0; nIndex < QCC_COUNT; ++nIndex)
        SetColor(nIndex, DefaultColor(nIndex), FALSE);
    if (bRedraw)
        Redraw();
}

void CQuadrilleCtrl::SetSpecialChar(char ch, BOOL bRedraw)
{
    m_look.chSpecial = ch;
    if (bRedraw)
        Redraw();
}

BOOL CQuadrilleCtrl::SetGridFont(CFont* pFont, BOOL bRedraw)
{
    LOGFONTA lf;
    if (!pFont || !pFont->GetLogFont(&lf))
        return FALSE;
    return SetGridFont(&lf, bRedraw);
}

namespace {
// Whether a font's cells can be laid out: a character width and a height of 1 to 512 pixels.
bool IsGridSized(const CFont& font)
{
    CClientDC dc(nullptr);
    CDCSelection selection(dc, font);
    TEXTMETRICA tm = {};
    if (!dc.GetTextMetrics(&tm))
        return false;
    return tm.tmHeight >= 1 && tm.tmHeight <= qcore::kMaxFontPixels && tm.tmAveCharWidth >= 1 &&
           tm.tmAveCharWidth <= qcore::kMaxFontPixels;
}
}  // namespace

BOOL CQuadrilleCtrl::SetGridFont(const LOGFONTA* pLogFont, BOOL bRedraw)
{
    CancelEdit();
    m_pCanvas->ForgetGlyphs();  // they are the old font's
    if (!pLogFont) {
        m_font.DeleteObject();
        if (bRedraw)
            Redraw();
        return FALSE;
    }
    // A font whose metrics no grid can use is refused, and the control keeps the one it has.
    CFont font;
    if (!font.CreateFontIndirect(pLogFont) || !IsGridSized(font))
        return FALSE;
    m_font.DeleteObject();
    m_font.Attach(font.Detach());
    if (bRedraw)
        Redraw();
    return TRUE;
}

BOOL CQuadrilleCtrl::SetGridFont(LPCTSTR lpszFaceName, int nPointSize, BOOL bUnderline, BOOL bBold,
                                 BOOL bStrikeOut, BOOL bItalic, BOOL bRedraw)
{
    LOGFONTA lf = {};
    {
        CClientDC dc(this);  // the screen's while there is no window
        lf.lfHeight = -::MulDiv(nPointSize, dc.GetDeviceCaps(LOGPIXELSY), 72);
    }
    lf.lfUnderline = static_cast<BYTE>(bUnderline);
    lf.lfWeight = bBold == 1 ? FW_BOLD : 0;
    lf.lfStrikeOut = static_cast<BYTE>(bStrikeOut);
    lf.lfItalic = static_cast<BYTE>(bItalic);
    ::lstrcpynA(lf.lfFaceName, lpszFaceName ? lpszFaceName : "", LF_FACESIZE);
    return SetGridFont(&lf, bRedraw);
}

BOOL CQuadrilleCtrl::SetDefaultGridFont(BOOL bRedraw)
{
    return SetGridFont("Courier", 8, FALSE, FALSE, FALSE, FALSE, bRedraw);
}

void CQuadrilleCtrl::SetCharSet(int nCharSet, BOOL bRedraw)
{
    CancelEdit();
    m_charSet = qcore::CharSet(nCharSet, SystemCodePageChars());
    if (bRedraw)
        Redraw();
}

void CQuadrilleCtrl::SetBookmarks(const std::vector<LONGLONG>& values, BOOL bRedraw)
{
    m_bookmarks = values;
    std::sort(m_bookmarks.begin(), m_bookmarks.end());
    m_bookmarks.erase(std::unique(m_bookmarks.begin(), m_bookmarks.end()), m_bookmarks.end());
    if (bRedraw)
        Redraw();
}

BOOL CQuadrilleCtrl::IsBookmarked(LONGLONG nIndex) const
{
    return std::binary_search(m_bookmarks.begin(), m_bookmarks.end(), nIndex);
}

void CQuadrilleCtrl::SetBookmarkColor(COLORREF cr, BOOL bRedraw)
{
    m_look.crBookmark = cr;
    if (bRedraw)
        Redraw();
}

void CQuadrilleCtrl::SetValuesPerRow(int nValues, BOOL bRedraw)
{
    CancelEdit();
    m_look.nValuesPerRow = std::max(nValues, 0);
    if (bRedraw)
        Redraw();
}
