// Printed pages of a grid: the layout for a printer and the drawing of one page.
#include "QuadrillePages.h"

#include "core/Layout.h"
#include "core/Unicode.h"
#include "core/ValueFormat.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
// A text whose characters stand cw apart, as the layout counts them, whatever the device
// would make of the font's own advances.
void TextAt(CDC& dc, int x, int y, const CString& strText, int cw)
{
    // One advance for each character: with cw 10, four characters stand at x, x + 10, x + 20 and x
    // + 30.
    const std::vector<INT> advances(static_cast<size_t>(strText.GetLength()), cw);
    dc.ExtTextOut(x, y, 0, nullptr, strText, static_cast<UINT>(strText.GetLength()), advances.data());
}

// A character cell: the character one cw in, between the cell's blanks (nothing for a byte
// that continues a character printed before it).
void CharAt(CDC& dc, int x, int y, char32_t ch, int cw)
{
    if (ch == CQuadrilleCtrl::kContinuation)
        return;
    std::wstring strChar;
    qcore::AppendUtf16(strChar, ch);
    // A character beyond U+FFFF takes two UTF-16 units: the first carries the whole width and the
    // second none. An ordinary character uses only the first entry.
    const INT advances[2] = { cw, 0 };
    ::ExtTextOutW(dc.m_hDC, x + cw, y, 0, nullptr, strChar.data(), static_cast<UINT>(strChar.size()), advances);
}
}  // namespace

void CQuadrillePages::Layout(const CQuadrilleCtrl& grid, CDC& dcPrinter, const CString& strTitle, LONGLONG nFirst,
                             LONGLONG nLast)
{
    // Only a pointer is kept, so the grid must outlive the pages. Its colours, style and values
    // are read when a page is drawn, not now.
    m_pGrid = &grid;
    m_strTitle = strTitle;
    const int nDpiX = dcPrinter.GetDeviceCaps(LOGPIXELSX), nDpiY = dcPrinter.GetDeviceCaps(LOGPIXELSY);
    // The grid's font is made for the DPI the grid is shown at.
    const int nGridDpi = static_cast<int>(grid.GetGridDpi());
    grid.GetGridFont().GetLogFont(&m_logFont);
    // Scales from the grid's DPI to the printer's: a height of -16 at 96 DPI becomes -100 at 600.
    // Height and width use their own axis, as a printer's two resolutions may differ.
    m_logFont.lfHeight = ::MulDiv(m_logFont.lfHeight, nDpiY, nGridDpi);
    m_logFont.lfWidth = ::MulDiv(m_logFont.lfWidth, nDpiX, nGridDpi);
    // One screen pixel in printer units, 6 at 600 DPI for a grid at 96, and at least 1.
    m_nPenWidth = std::max(1, ::MulDiv(1, nDpiX, nGridDpi));

    CFont font;
    font.CreateFontIndirect(&m_logFont);
    TEXTMETRICA tm = {};
    {
        CDCSelection select(dcPrinter, font);
        dcPrinter.GetTextMetrics(&tm);
    }
    // If the metrics could not be read, tm is still zero; the lower bound of 1 keeps a zero cell
    // size out of the layout.
    const int cw = std::max(1, static_cast<int>(tm.tmAveCharWidth));
    const int rh = std::max(1, qcore::RowHeight(tm.tmHeight));
    m_nWidth = dcPrinter.GetDeviceCaps(HORZRES);
    const qcore::Rect rcArea = { 0, 0, m_nWidth, dcPrinter.GetDeviceCaps(VERTRES) };
    // The last index is cut to the block's last value, which is -1 for an empty block.
    m_layout = qcore::LayoutPages(rcArea, grid.GridFormat(), cw, rh, nFirst, std::min(nLast, grid.GetValueCount64() - 1));
}

// Pages count from 1. The font and the layout are in the units of the DC given to Layout, so dc
// needs the same resolution.
void CQuadrillePages::DrawPage(CDC& dc, LONGLONG nPage) const
{
    if (!m_pGrid || nPage < 1 || nPage > GetPageCount())
        return;
    CFont font;
    font.CreateFontIndirect(&m_logFont);
    // Every line on the page is a separator.
    CPen pen(PS_SOLID, m_nPenWidth, m_pGrid->GetColor(QCC_SEPARATOR));
    // Declared after the font and the pen, so it is destroyed before them and the DC lets go of
    // both before they are deleted.
    CDCState state(dc);
    dc.SelectObject(&font);
    dc.SelectObject(&pen);
    dc.SetBkMode(TRANSPARENT);
    DrawHeader(dc, nPage);
    if (m_pGrid->GetGridStyle() & QCS_FIELD_NAMES)
        DrawNames(dc);
    // The end is exclusive: DrawRows stops before it.
    DrawRows(dc, m_layout.PageFirst(nPage), m_layout.PageEnd(nPage));
}

void CQuadrillePages::DrawHeader(CDC& dc, LONGLONG nPage) const
{
    const int rh = m_layout.g.nRowHeight, cw = m_layout.g.nCharWidth;
    CString strPage;
    strPage.Format("Page %lld of %lld", nPage, GetPageCount());
    dc.SetTextColor(m_pGrid->GetColor(QCC_CONST_FG));
    CRect rcPage(0, 0, m_nWidth, rh);
    dc.DrawText(strPage, &rcPage, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    // The title gives way to the page number.
    CRect rcTitle(0, 0, std::max(0, m_nWidth - (strPage.GetLength() + 2) * cw), rh);
    dc.DrawText(m_strTitle, &rcTitle, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    dc.MoveTo(0, rh + rh / 4);
    dc.LineTo(m_nWidth, rh + rh / 4);
}

void CQuadrillePages::DrawNames(CDC& dc) const
{
    const int nTop = m_layout.nNamesTop, nBottom = m_layout.nRowsTop;
    const DWORD dwStyle = m_pGrid->GetGridStyle();
    dc.SetTextColor(m_pGrid->GetColor(QCC_FIELD_NAME_FG));
    // Raised by the pen's width so that a thick line stays above the first row of values.
    dc.MoveTo(0, nBottom - m_nPenWidth);
    dc.LineTo(m_nWidth, nBottom - m_nPenWidth);
    for (int f = QCF_ADDRESS; f < QCF_COUNT; ++f) {
        const qcore::Rect& rcField = m_layout.g.rcField[f];
        // A field the style shows may still have an empty rectangle in the layout; it is then
        // skipped here and in DrawRows alike.
        if (!(dwStyle & FieldBit(f)) || rcField.IsEmpty())
            continue;
        CRect rcName(rcField.left, nTop, rcField.right, nBottom);
        dc.DrawText(qcore::kFieldNames[f], &rcName, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc.MoveTo(rcField.right, nTop);
        dc.LineTo(rcField.right, nBottom);
    }
}

void CQuadrillePages::DrawRows(CDC& dc, LONGLONG nFirst, LONGLONG nEnd) const
{
    const CQuadrilleCtrl& grid = *m_pGrid;
    const DWORD dwStyle = grid.GetGridStyle();
    const int cw = m_layout.g.nCharWidth, rh = m_layout.g.nRowHeight, vpr = m_layout.g.nValuesPerRow;
    const qcore::GridFormat fmt = grid.GridFormat();
    const int nBytes = (dwStyle & QCS_WORD_DATA) ? 2 : 1;
    // Rounds up so that a short last row counts: 250 values at 16 a row give 265 / 16 = 16 rows,
    // the last holding 10.
    const int nRows = static_cast<int>((nEnd - nFirst + vpr - 1) / vpr);
    const int nBottom = m_layout.nRowsTop + nRows * rh;
    // The page's values, read once; what could not be read prints as the screen shows it.
    qcore::ByteWindow window;
    grid.ReadValues(window, nFirst, nEnd - nFirst);
    std::u32string chars;
    for (int f = QCF_ADDRESS; f < QCF_COUNT; ++f) {
        const qcore::Rect& rcField = m_layout.g.rcField[f];
        if (!(dwStyle & FieldBit(f)) || rcField.IsEmpty())
            continue;
        // Cells overlap by their framing blanks, as on the screen.
        const int nStep = f == QCF_ASCII ? cw + 1 : (fmt.digits[f] + 1) * cw;
        const CString strUnreadable(qcore::UnreadableCellText(fmt.digits[f]));
        int y = m_layout.nRowsTop;
        for (LONGLONG nRow = nFirst; nRow < nEnd; nRow += vpr, y += rh) {
            // The address is printed once a row, whether or not the row's values could be read.
            if (f == QCF_ADDRESS) {
                dc.SetTextColor(grid.GetColor(QCC_ADDRESS_FG));
                TextAt(dc, rcField.left, y, grid.GetAddressText(nRow), cw);
                continue;
            }
            const LONGLONG nRowEnd = std::min(nEnd, nRow + vpr);
            if (f == QCF_ASCII)
                grid.GetDrawnChars(window, nRow, static_cast<int>(nRowEnd - nRow), chars);
            for (LONGLONG i = nRow; i < nRowEnd; ++i) {
                // The window is asked by byte position, so index i is first turned into the start
                // of its value, then checked over the 1 or 2 bytes it spans.
                const std::int64_t nStart = qcore::ValueStart(dwStyle, i);
                // With cw 50, the third value of a row stands 300 units in for a two-digit field
                // (2 * 3 * 50), and 102 in the character field (2 * 51).
                const int x = rcField.left + static_cast<int>(i - nRow) * nStep;
                if (!window.IsReadable(nStart, nBytes)) {
                    // The error background serves as the text's colour, since no mark is filled
                    // behind it here: the default error text is white and would not show on paper.
                    dc.SetTextColor(grid.GetColor(QCC_ERROR_BG));
                    TextAt(dc, x, y, strUnreadable, cw);
                    continue;
                }
                const bool bChanged = window.IsChanged(nStart, nBytes);
                dc.SetTextColor(grid.GetColor(bChanged ? QCC_CHANGED_FG : QCC_CONST_FG));
                // chars holds this row only and is indexed from the row's start, so a value
                // skipped as unreadable does not shift the ones after it.
                if (f == QCF_ASCII)
                    CharAt(dc, x, y, chars[static_cast<size_t>(i - nRow)], cw);
                else
                    TextAt(dc, x, y, grid.GetCellText(f, qcore::GetValue(window.Data(), dwStyle, i, QCO_BY_STYLE, 0)), cw);
            }
        }
        // Drawn once per column down to nBottom, so the line also passes a short last row. The
        // lines between the field names do not depend on this style.
        if (dwStyle & QCS_SEPARATORS) {
            dc.MoveTo(rcField.right, m_layout.nRowsTop);
            dc.LineTo(rcField.right, nBottom);
        }
    }
}
