/*
 * Turns the grid's current picture into two lists, filled rectangles and placed texts, and replays
 * them with GDI on each paint. The constructor reads all it needs from the grid, so the grid must
 * be laid out first and later changes in it do not show here. Fills are replayed in the order they
 * were added and before the texts, so the background is queued first and whatever covers it comes
 * later.
 */
#include "Baseline.h"

namespace bench {

BEGIN_MESSAGE_MAP(CBaselineWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CBaselineWnd::CBaselineWnd(CScreenPlaces& places, const CBenchGrid& grid)
{
    grid.CopyFont(m_font);
    CRect rcClient;
    grid.GetClientRect(&rcClient);
    m_fills.push_back({ rcClient, grid.GetColor(QCC_DATA_BG) });
    AddControlBar(grid);
    CreateEx(0, nullptr, "Baseline", WS_POPUP | WS_VISIBLE, places.Next(rcClient.Width(), rcClient.Height()),
             nullptr, 0);
    CClientDC dc(this);
    m_dcCanvas.CreateCompatibleDC(&dc);
    // Made to match the window's DC: a new memory DC holds a monochrome bitmap, and a bitmap
    // matched to that would lose the colours.
    m_bmCanvas.CreateCompatibleBitmap(dc, rcClient.Width(), rcClient.Height());
    m_hOldCanvas = m_dcCanvas.SelectObject(&m_bmCanvas);
    {
        CDCSelection font(m_dcCanvas, m_font);
        AddFieldNames(grid, m_dcCanvas);
    }
    AddRows(grid);
    UpdateWindow();
}

CBaselineWnd::~CBaselineWnd()
{
    // The window goes first so that no paint can reach the canvas any more; then the old bitmap
    // returns to the DC, because GDI does not delete a bitmap that is still selected.
    DestroyWindow();
    m_dcCanvas.SelectObject(m_hOldCanvas);
}

void CBaselineWnd::AddControlBar(const CBenchGrid& grid)
{
    const qcore::GridGeometry& g = grid.Geometry();
    const CRect rcBar(g.rcBar.left, g.rcBar.top, g.rcBar.right, g.rcBar.bottom);
    const COLORREF crLight = ::GetSysColor(COLOR_3DLIGHT), crShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_fills.push_back({ rcBar, ::GetSysColor(COLOR_BTNFACE) });
    m_fills.push_back({ CRect(rcBar.left, rcBar.top, rcBar.right - 1, rcBar.top + 1), crLight });
    m_fills.push_back({ CRect(rcBar.left, rcBar.top, rcBar.left + 1, rcBar.bottom - 1), crLight });
    m_fills.push_back({ CRect(rcBar.right - 1, rcBar.top, rcBar.right, rcBar.bottom), crShadow });
    m_fills.push_back({ CRect(rcBar.left, rcBar.bottom - 1, rcBar.right, rcBar.bottom), crShadow });
    // The bar shows the caret's value, the first one.
    const int cw = grid.CharWidth();
    const COLORREF cr = grid.GetColor(QCC_CONST_FG);
    for (int f = QCF_ADDRESS; f < QCF_COUNT; ++f) {
        const qcore::Rect& rcItem = g.rcBarItem[f];
        if (rcItem.IsEmpty())
            continue;
        const CString strLabel = CString(qcore::kFieldNames[f]) + ":";
        // The label ends where the value begins: 8 characters of 7 pixels start 56 pixels to its
        // left.
        m_texts.push_back({ rcItem.left - strLabel.GetLength() * cw, rcItem.top, strLabel, {}, cr });
        const CString strValue =
            grid.GetCellText(f, f == QCF_ADDRESS ? grid.GetOffsetAddress() : grid.GetValue(0, TRUE));
        m_fills.push_back({ CRect(rcItem.left, rcItem.top, rcItem.left + strValue.GetLength() * cw, rcItem.bottom),
                            grid.GetColor(QCC_DATA_BG) });
        m_texts.push_back({ rcItem.left, rcItem.top, strValue, {}, cr });
    }
}

void CBaselineWnd::AddFieldNames(const CBenchGrid& grid, CDC& dc)
{
    const qcore::GridGeometry& g = grid.Geometry();
    const int nTop = g.rcValueArea.top - grid.RowHeight(), nBottom = g.rcValueArea.top;
    const COLORREF crLine = grid.GetColor(QCC_SEPARATOR);
    m_fills.push_back({ CRect(g.rcValueArea.left, nBottom - 1, g.rcValueArea.right, nBottom), crLine });
    TEXTMETRICA tm = {};
    dc.GetTextMetrics(&tm);
    for (int f = QCF_ADDRESS; f < QCF_COUNT; ++f) {
        const qcore::Rect& rcField = g.rcField[f];
        const CString strName = qcore::kFieldNames[f];
        // Centres the name over its column: in a field from 100 to 180, a name 48 pixels wide
        // starts at (280 - 48) / 2 = 116.
        const int x = (rcField.left + rcField.right - dc.GetTextExtent(strName).cx) / 2;
        m_texts.push_back({ x, nTop + (nBottom - nTop - tm.tmHeight) / 2, strName, {},
                            grid.GetColor(QCC_FIELD_NAME_FG) });
        m_fills.push_back({ CRect(rcField.right, nTop, rcField.right + 1, nBottom), crLine });
    }
}

void CBaselineWnd::AddRows(const CBenchGrid& grid)
{
    const qcore::GridGeometry& g = grid.Geometry();
    const int cw = grid.CharWidth(), rh = grid.RowHeight(), R = grid.ValuesPerRow();
    const std::vector<GridRow> rows = ReadGridRows(grid, grid.WholeRows());
    for (size_t nRow = 0; nRow < rows.size(); ++nRow) {
        const GridRow& row = rows[nRow];
        // Text starts a quarter row below the area's top: with the top at 40 and rows of 16, row 2
        // is at 40 + 4 + 32 = 76.
        const int y = g.rcValueArea.top + rh / 4 + static_cast<int>(nRow) * rh;
        for (int f = QCF_ADDRESS; f < QCF_COUNT; ++f) {
            const CString& strText = row.strFields[f];
            // The number fields' glyphs a character apart from the column's left edge; the
            // characters one pixel further apart than the font advances, from their cells.
            std::vector<int> places;
            for (int n = 0; n < strText.GetLength(); ++n)
                places.push_back(g.rcField[f].left + n * cw);
            // The first and last characters keep their plain places; character n between them
            // belongs to value nFirst + n - 1. With top index 32 and 16 values a row, row 2 begins
            // at value 64.
            if (f == QCF_ASCII) {
                const int nFirst = grid.GetTopIndex() + static_cast<int>(nRow) * R;
                for (int n = 1; n + 1 < strText.GetLength(); ++n)
                    places[n] = grid.GetPartRect(nFirst + n - 1, QCH_ASCII).left + 1;
            }
            // Flipped, the marks pick exactly the glyphs the second call leaves out, so no glyph
            // is drawn in both colours.
            std::vector<bool> unchanged = row.changed[f];
            unchanged.flip();
            AddGlyphs(strText, places, unchanged, y, grid.GetColor(f == QCF_ADDRESS ? QCC_ADDRESS_FG : QCC_CONST_FG));
            AddGlyphs(strText, places, row.changed[f], y, grid.GetColor(QCC_CHANGED_FG));
        }
    }
}

// Joins the chosen glyphs into one text and turns their absolute places into the distances
// ExtTextOut takes: places 10, 18 and 34 give x = 10 and advances 8, 16, 0. Both vectors need an
// entry for each character of strText.
void CBaselineWnd::AddGlyphs(const CString& strText, const std::vector<int>& places, const std::vector<bool>& take,
                             int y, COLORREF cr)
{
    Text text = { 0, y, CString(), {}, cr };
    std::vector<int> xs;
    for (int n = 0; n < strText.GetLength(); ++n) {
        if (strText[n] == ' ' || !take[n])
            continue;  // a blank draws nothing on a transparent background
        text.strText += strText[n];
        xs.push_back(places[n]);
    }
    if (xs.empty())
        return;
    text.x = xs.front();
    for (size_t n = 0; n + 1 < xs.size(); ++n)
        text.advances.push_back(xs[n + 1] - xs[n]);
    // ExtTextOut reads one distance per character, the last included, though nothing follows it.
    text.advances.push_back(0);
    m_texts.push_back(text);
}

void CBaselineWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    for (const Fill& fill : m_fills)
        m_dcCanvas.FillSolidRect(fill.rc, fill.cr);
    CDCSelection font(m_dcCanvas, m_font);
    m_dcCanvas.SetBkMode(TRANSPARENT);
    for (const Text& text : m_texts) {
        m_dcCanvas.SetTextColor(text.cr);
        m_dcCanvas.ExtTextOut(text.x, text.y, 0, nullptr, text.strText, text.strText.GetLength(),
                              text.advances.empty() ? nullptr : text.advances.data());
    }
    dc.BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &m_dcCanvas, 0, 0, SRCCOPY);
}

BOOL CBaselineWnd::OnEraseBkgnd(CDC*)
{
    // Reports the erase as done, since OnPaint's copy covers the whole client area anyway.
    return TRUE;
}

}  // namespace bench
