// How the control looks: its colours (the defaults following the system's), the symbol for
// control codes, its font and the DPI it is measured at.
#include "QuadrilleCtrl.h"

#include "GlyphCanvas.h"
#include "SystemChars.h"

#include "fw/Dpi.h"

#include <algorithm>

namespace {
// The DPI at which a pixel is a point.
constexpr UINT kPointsDpi = 72;

bool IsHighContrast()
{
    HIGHCONTRASTA hc = {};
    hc.cbSize = sizeof(hc);
    return ::SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof(hc), &hc, 0) && (hc.dwFlags & HCF_HIGHCONTRASTON);
}

// The colour an index has by default: a system colour or a colour of the grid's own. Under a
// high-contrast theme every index takes the system colour of its kind, in the pairs the theme
// makes legible: text on the window, the highlight's text on the highlight.
COLORREF DefaultColor(int nIndex, bool bHighContrast)
{
    if (bHighContrast) {
        switch (nIndex) {
        case QCC_DATA_BG:
        case QCC_ERROR_FG: return ::GetSysColor(COLOR_WINDOW);
        case QCC_CHANGED_FG: return ::GetSysColor(COLOR_HOTLIGHT);
        case QCC_EDIT_FG: return ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        case QCC_EDIT_BG:
        case QCC_CARET_BG:
        case QCC_TRACK_RECT: return ::GetSysColor(COLOR_HIGHLIGHT);
        default: return ::GetSysColor(COLOR_WINDOWTEXT);  // values, errors' background, addresses, lines, names
        }
    }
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

// A selected value's text on the theme's highlight takes the highlight's text colour, as its
// ink would not show there; on any other mark (CLR_NONE) it keeps its ink.
COLORREF SelectedTextColor(bool bHighContrast, bool bHostMark)
{
    return bHighContrast && !bHostMark ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : CLR_NONE;
}
}  // namespace

COLORREF CQuadrilleCtrl::SetColor(int nIndex, COLORREF cr, BOOL bRedraw)
{
    if (nIndex < 0 || nIndex >= QCC_COUNT)
        return 0;
    // The automatic colour of a colour picker is no GDI colour: it stands for the default.
    const bool bDefault = cr == CLR_DEFAULT;
    m_look.hostColors.set(static_cast<size_t>(nIndex), !bDefault);
    const bool bHighContrast = IsHighContrast();
    m_look.crSelectedText = SelectedTextColor(bHighContrast, m_look.hostColors.test(QCC_CARET_BG));
    return ApplyColor(nIndex, bDefault ? DefaultColor(nIndex, bHighContrast) : cr, bRedraw);
}

COLORREF CQuadrilleCtrl::ApplyColor(int nIndex, COLORREF cr, BOOL bRedraw)
{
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
    m_look.hostColors.reset();
    UpdateDefaultColors(bRedraw);
}

void CQuadrilleCtrl::UpdateDefaultColors(BOOL bRedraw)
{
    const bool bHighContrast = IsHighContrast();
    for (int nIndex = 0; nIndex < QCC_COUNT; ++nIndex) {
        if (!m_look.hostColors.test(static_cast<size_t>(nIndex)))
            ApplyColor(nIndex, DefaultColor(nIndex, bHighContrast), FALSE);
    }
    m_look.crDisabledText = ::GetSysColor(bHighContrast ? COLOR_GRAYTEXT : COLOR_BTNSHADOW);
    m_look.crDisabledBack = ::GetSysColor(COLOR_BTNFACE);
    m_look.crSelectedText = SelectedTextColor(bHighContrast, m_look.hostColors.test(QCC_CARET_BG));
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
    if (!pLogFont) {
        CancelEdit();
        m_pCanvas->ForgetGlyphs();
        m_font.DeleteObject();
        m_look.nFontDpi = 0;
        if (bRedraw)
            Redraw();
        return FALSE;
    }
    return SetGridFontAt(*pLogFont, GetGridDpi(), bRedraw);
}

BOOL CQuadrilleCtrl::SetGridFontAt(const LOGFONTA& lf, UINT nFontDpi, BOOL bRedraw)
{
    CancelEdit();
    m_pCanvas->ForgetGlyphs();  // they are the old font's
    if (!MakeGridFont(AfxScaleLogFont(lf, nFontDpi, GetGridDpi()), bRedraw))
        return FALSE;
    m_look.lfGiven = lf;
    m_look.nFontDpi = nFontDpi;
    return TRUE;
}

BOOL CQuadrilleCtrl::MakeGridFont(const LOGFONTA& lf, BOOL bRedraw)
{
    // A font whose metrics no grid can use is refused, and the control keeps the one it has.
    CFont font;
    if (!font.CreateFontIndirect(&lf) || !IsGridSized(font))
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
    // Given in points, the font is the same size at every DPI: its height is kept in points
    // (pixels at 72 DPI), so that no DPI's rounding reaches another's.
    LOGFONTA lf = {};
    lf.lfHeight = -nPointSize;
    lf.lfUnderline = static_cast<BYTE>(bUnderline);
    lf.lfWeight = bBold == 1 ? FW_BOLD : 0;
    lf.lfStrikeOut = static_cast<BYTE>(bStrikeOut);
    lf.lfItalic = static_cast<BYTE>(bItalic);
    ::lstrcpynA(lf.lfFaceName, lpszFaceName ? lpszFaceName : "", LF_FACESIZE);
    return SetGridFontAt(lf, kPointsDpi, bRedraw);
}

BOOL CQuadrilleCtrl::SetDefaultGridFont(BOOL bRedraw)
{
    return SetGridFont("Courier", 8, FALSE, FALSE, FALSE, FALSE, bRedraw);
}

UINT CQuadrilleCtrl::GetGridDpi() const
{
    // Before its window exists the grid is at the screen's DPI.
    return m_look.nDpi != 0 ? m_look.nDpi : AfxGetDpiForWindow(m_hWnd);
}

void CQuadrilleCtrl::ScaleToDpi(UINT nDpi)
{
    if (nDpi == 0 || nDpi == GetGridDpi())
        return;
    m_look.nDpi = nDpi;
    CancelEdit();
    m_pCanvas->ForgetGlyphs();
    // A font too large for a grid at this DPI leaves the last one in place.
    if (m_look.nFontDpi != 0)
        MakeGridFont(AfxScaleLogFont(m_look.lfGiven, m_look.nFontDpi, nDpi), FALSE);
    SizeTooltip();
    Redraw();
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
