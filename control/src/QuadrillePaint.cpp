// Painting: the whole paint into one offscreen bitmap (background, control bar, field-name row,
// columns, scroll bar, track and focus frames), single cells, and the track frame and control
// bar's values drawn outside a paint.
#include "QuadrilleCtrl.h"

#include "CoreRect.h"
#include "GlyphCanvas.h"
#include "core/Layout.h"
#include "fw/Debug.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {
constexpr DWORD kScrollBarStyle = WS_CHILD | WS_VISIBLE | SBS_VERT | SBS_RIGHTALIGN;

// A cell's text as the system draws it, UTF-16. Every cell text but a character's is ASCII.
std::wstring WideText(const CString& str)
{
    return std::wstring(str.str().begin(), str.str().end());
}

void AppendUtf16(std::wstring& str, char32_t ch)
{
    if (ch >= 0x10000) {
        str += static_cast<wchar_t>(0xD800 + ((ch - 0x10000) >> 10));
        str += static_cast<wchar_t>(0xDC00 + ((ch - 0x10000) & 0x3FF));
    } else {
        str += static_cast<wchar_t>(ch);
    }
}

// A character cell's text: the character between two blanks, or three blanks for a byte that
// continues a character drawn before it.
std::wstring CharCellText(char32_t ch, char32_t chContinuation)
{
    std::wstring str = L" ";
    AppendUtf16(str, ch == chContinuation ? U' ' : ch);
    str += L' ';
    return str;
}

// The DC a drawing outside the paint was given, or else the window's own.
class CGivenOrClientDC {
public:
    CGivenOrClientDC(CDC* pDC, CWnd* pWnd) : m_pDC(pDC ? pDC : &m_client.emplace(pWnd)) {}
    operator CDC&() const { return *m_pDC; }

private:
    std::optional<CClientDC> m_client;
    CDC* m_pDC;
};
}  // namespace

BOOL CQuadrilleCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE;  // the paint covers every pixel
}

void CQuadrilleCtrl::OnPaint()
{
    // What the paint reads: the caret and the top row within the block (at 0 when it is empty).
    ASSERT(m_data.nValueCount > 0
               ? 0 <= m_caret.nSelFirst && m_caret.nSelFirst <= m_caret.nSelLast && m_caret.nSelLast < m_data.nValueCount
               : m_caret.nSelFirst == 0 && m_caret.nSelLast == 0);
    ASSERT(m_caret.nTopIndex == 0 || (m_caret.nTopIndex > 0 && m_caret.nTopIndex < m_data.nValueCount));
    CPaintDC dc(this);
    if (m_caret.nSelFirst >= m_data.nValueCount)
        m_caret.nSelFirst = m_caret.nSelLast = 0;
    const BOOL bDisabled = (GetStyle() & WS_DISABLED) != 0;
    if (bDisabled)
        CancelEdit();
    if (!m_wndScrollBar.m_hWnd) {
        m_wndScrollBar.Create(kScrollBarStyle, CRect(0, 0, 100, 100), this, kScrollBarId);
        m_thumb = ThumbState();
    }
    m_wndScrollBar.EnableWindow(!bDisabled);

    CRect rcClient;
    GetClientRect(&rcClient);
    const CRect rcFocus = rcClient;
    // What the window asks for: a scroll leaves only the rows that came in.
    CRect rcPaint;
    dc.GetClipBox(&rcPaint);
    // Everything is drawn on the canvas and copied at once; without memory for one, directly.
    const bool bCanvas = m_pCanvas->Prepare(dc, rcClient.Width(), rcClient.Height());
    CDC& dcOff = bCanvas ? m_pCanvas->DC() : static_cast<CDC&>(dc);
    {
        CDCState state(dcOff);
        dcOff.FillSolidRect(rcPaint, bDisabled ? m_look.crDisabledBack : m_look.crColors[QCC_DATA_BG]);
        CDCSelection font(dcOff, m_font.m_hObject);
        dcOff.SetBkMode(TRANSPARENT);
        dcOff.SetTextColor(bDisabled ? m_look.crDisabledText : m_look.crColors[QCC_CONST_FG]);

        MeasureFont(dcOff);
        TextPitch pitch = MeasurePitch(dcOff);
        pitch.bGlyphs = bCanvas && !pitch.bByCell && m_nTextPathLimit == 0 && HasPlainTextColors(bDisabled) &&
                        m_pCanvas->UseGlyphs(pitch.nAdvance, m_geometry.nRowHeight);
        const CRect rcNames = LayoutGrid(rcClient);
        LoadShownRows(rcPaint);
        const CRect rcBar = FromCore(m_geometry.rcBar);
        CRect rcShown;
        if (rcShown.IntersectRect(&rcBar, &rcPaint))
            PaintControlBar(dcOff, rcBar, bDisabled);
        if (rcShown.IntersectRect(&rcNames, &rcPaint))
            PaintFieldNames(dcOff, rcNames, bDisabled);

        if ((m_dwGridStyle & QCS_FIELD_ADDRESS) && m_geometry.nValuesPerRow != 0)
            PaintField(dcOff, QCF_ADDRESS, bDisabled, pitch, rcPaint);
        for (int f = QCF_HEX; f <= QCF_ASCII; ++f) {
            if (m_dwGridStyle & FieldBit(f))
                PaintField(dcOff, f, bDisabled, pitch, rcPaint);
        }
        PaintScrollBar(dc);
        DrawTrackRect(TRUE, &dcOff);
        if (m_caret.bFocused) {
            dcOff.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
            dcOff.SetBkColor(::GetSysColor(COLOR_WINDOW));
            dcOff.DrawFocusRect(rcFocus);
        }
    }
    if (bCanvas)
        m_pCanvas->CopyTo(dc);
}

CRect CQuadrilleCtrl::RowBand(int nFirstRow, int nEndRow) const
{
    const qcore::Rect& va = m_geometry.rcValueArea;
    const int rh = m_geometry.nRowHeight;
    const int nTop = va.top + rh / 4;
    return CRect(va.left, nTop + nFirstRow * rh, va.right, nTop + nEndRow * rh);
}

void CQuadrilleCtrl::InvalidateBar()
{
    if (!m_hWnd || !(m_dwGridStyle & QCS_BAR_MASK))
        return;
    const CRect rcBar = FromCore(m_geometry.rcBar);
    InvalidateRect(&rcBar, FALSE);
}

void CQuadrilleCtrl::LoadShownRows(const CRect& rcPaint)
{
    // Only the rows this paint draws are read: a scroll paints the rows that came in.
    const int R = m_geometry.nValuesPerRow, rh = m_geometry.nRowHeight;
    if (R <= 0 || rh <= 0) {
        m_window.Load(*m_data.pSource, 0, 0, 1);
        return;
    }
    const int nRowsTop = m_geometry.rcValueArea.top + rh / 4;
    const int nFirstRow = std::max(static_cast<int>(rcPaint.top) - nRowsTop, 0) / rh;
    const int nEndRow = (std::max(static_cast<int>(rcPaint.bottom) - nRowsTop, 0) + rh - 1) / rh;
    ReadValues(m_window, m_caret.nTopIndex + static_cast<std::int64_t>(nFirstRow) * R,
               static_cast<std::int64_t>(std::max(nEndRow - nFirstRow, 0)) * R);
}

void CQuadrilleCtrl::ScrollView(std::int64_t nOldTop)
{
    const int R = m_geometry.nValuesPerRow, rh = m_geometry.nRowHeight;
    const int nRows = qcore::WholeRows(m_geometry);
    const std::int64_t nMoved = R > 0 ? (m_caret.nTopIndex - nOldTop) / R : 0;
    if (!m_hWnd || nRows <= 0 || rh <= 0 || nMoved == 0 || nMoved >= nRows || -nMoved >= nRows ||
        (m_caret.nTopIndex - nOldTop) % R != 0) {
        Redraw();
        return;
    }
    // The frame is where the pointer is, not on the rows: it goes before they move, and so
    // does anything else waiting to be painted, as the screen shows it still.
    const std::int64_t nNewTop = m_caret.nTopIndex;
    m_caret.nTopIndex = nOldTop;
    DrawTrackRect(FALSE, nullptr);
    UpdateWindow();
    m_caret.nTopIndex = nNewTop;
    // The rows, up to the scroll bar. The client's first column and last line stay where they
    // are: they hold the focus frame's dotted edges, and they are background in any row.
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcRows = RowBand(0, nRows);
    rcRows.left += 1;
    rcRows.right -= ScrollBarWidth();
    rcRows.bottom = std::min(rcRows.bottom, rcClient.bottom - 1);
    ScrollWindowEx(0, -static_cast<int>(nMoved) * rh, &rcRows, &rcRows, SW_INVALIDATE);
}

void CQuadrilleCtrl::InvalidateRows(std::int64_t nFirst, std::int64_t nLast)
{
    const int R = m_geometry.nValuesPerRow;
    const int nRows = qcore::WholeRows(m_geometry);
    if (!m_hWnd || R <= 0 || nRows <= 0 || nLast < m_caret.nTopIndex)
        return;
    const std::int64_t nFirstRow = std::max<std::int64_t>(0, (nFirst - m_caret.nTopIndex) / R);
    const std::int64_t nLastRow = std::min<std::int64_t>(nRows - 1, (nLast - m_caret.nTopIndex) / R);
    if (nFirstRow > nLastRow)
        return;
    const CRect rc = RowBand(static_cast<int>(nFirstRow), static_cast<int>(nLastRow + 1));
    InvalidateRect(&rc, FALSE);
}

bool CQuadrilleCtrl::HasPlainTextColors(BOOL bDisabled) const
{
    // A palette index or an invalid colour is left to the system to resolve.
    auto plain = [](COLORREF cr) { return (cr >> 24) == 0; };
    return bDisabled ? plain(m_look.crDisabledText) : plain(m_look.crColors[QCC_CONST_FG]) && plain(m_look.crColors[QCC_CHANGED_FG]);
}

void CQuadrilleCtrl::SetThumb(int nMax, int nPos)
{
    // The scroll bar is told only what changed, and drawn again only when what it shows
    // changes: the thumb's place or size, or an arrow's state. Most steps through a large
    // block move the thumb by less than a pixel.
    if (nMax == m_thumb.nMax && nPos == m_thumb.nPos)
        return;
    SCROLLBARINFO before = {}, after = {};
    before.cbSize = after.cbSize = sizeof(SCROLLBARINFO);
    const BOOL bBefore = ::GetScrollBarInfo(m_wndScrollBar.m_hWnd, OBJID_CLIENT, &before);
    if (nMax != m_thumb.nMax)
        m_wndScrollBar.SetScrollRange(0, nMax, FALSE);
    m_wndScrollBar.SetScrollPos(nPos, FALSE);
    m_thumb.nMax = nMax;
    m_thumb.nPos = nPos;
    const BOOL bAfter = ::GetScrollBarInfo(m_wndScrollBar.m_hWnd, OBJID_CLIENT, &after);
    if (!bBefore || !bAfter || before.xyThumbTop != after.xyThumbTop || before.xyThumbBottom != after.xyThumbBottom ||
        std::memcmp(before.rgstate, after.rgstate, sizeof(before.rgstate)) != 0)
        m_wndScrollBar.Invalidate(FALSE);
}

void CQuadrilleCtrl::PaintScrollBar(CDC& dc)
{
    const qcore::ScrollLayout s =
        qcore::LayoutScrollBar(m_geometry, m_data.nValueCount, m_caret.nTopIndex, ScrollBarWidth());
    m_scrollMap = s.map;
    SetThumb(s.map.nMax, s.nPos);
    const CRect rcBar = FromCore(s.rcScrollBar);
    if (s.bShow != m_thumb.bShow) {
        m_wndScrollBar.ShowScrollBar(s.bShow);
        m_thumb.bShow = s.bShow;
    }
    if (rcBar != m_thumb.rcBar) {
        m_wndScrollBar.MoveWindow(rcBar, TRUE);
        m_thumb.rcBar = rcBar;
    }
    // The final copy must leave the scroll bar's own pixels alone.
    if (s.bShow && m_data.nValueCount > 0) {
        CRgn rgn;
        rgn.CreateRectRgnIndirect(rcBar);
        dc.SelectClipRgn(&rgn, RGN_DIFF);
    }
}

int CQuadrilleCtrl::PaintControlBar(CDC& dc, const CRect& rcBar, BOOL bDisabled)
{
    if (!(m_dwGridStyle & QCS_BAR_MASK))
        return rcBar.top;
    dc.FillSolidRect(rcBar, ::GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(rcBar, ::GetSysColor(COLOR_3DLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    DrawBarItems(dc, GetCurrentIndex64(), bDisabled, true);
    return rcBar.bottom;
}

void CQuadrilleCtrl::DrawBarItems(CDC& dc, std::int64_t nIndex, BOOL bDisabled, bool bLabels)
{
    const int cw = m_geometry.nCharWidth;
    const int nValue = GetValue64(nIndex, TRUE, QCO_BY_STYLE, 0);
    const bool bReadable = m_data.nValueCount == 0 || IsValueReadable(nIndex);
    for (int f = QCF_ADDRESS; f < QCF_COUNT; ++f) {
        const CRect rcItem = FromCore(m_geometry.rcBarItem[f]);
        if (!(m_dwGridStyle & BarBit(f)) || rcItem.IsRectEmpty())
            continue;
        if (bLabels) {
            const CString strLabel = CString(qcore::kFieldNames[f]) + ":";
            dc.TextOut(rcItem.left - strLabel.GetLength() * cw, rcItem.top, strLabel);
        }
        std::wstring strText;
        if (f == QCF_ADDRESS)
            strText = WideText(GetAddressText(nIndex));
        else if (!bReadable)
            strText = WideText(UnreadableText(f));
        else if (f == QCF_ASCII)
            strText = CharCellText(m_data.nValueCount > 0 ? DrawnChar(CharCellOf(nIndex)) : U'\0', kContinuation);
        else
            strText = WideText(GetCellText(f, nValue));
        DrawCell(dc, f, rcItem, strText, TRUE, FALSE, bDisabled, f != QCF_ADDRESS && !bReadable);
    }
}

int CQuadrilleCtrl::PaintFieldNames(CDC& dc, const CRect& rcNames, BOOL bDisabled)
{
    if (!(m_dwGridStyle & QCS_FIELD_NAMES))
        return rcNames.top;
    dc.FillSolidRect(rcNames, bDisabled ? m_look.crDisabledBack : m_look.crColors[QCC_DATA_BG]);
    CPen pen(PS_SOLID, 1, LineColor(bDisabled));
    CDCState state(dc);
    dc.SetTextColor(bDisabled ? m_look.crDisabledText : m_look.crColors[QCC_FIELD_NAME_FG]);
    dc.SelectObject(&pen);
    dc.MoveTo(rcNames.left, rcNames.bottom - 1);
    dc.LineTo(rcNames.right, rcNames.bottom - 1);
    for (int f = QCF_ADDRESS; f < QCF_COUNT; ++f) {
        if (!(m_dwGridStyle & FieldBit(f)))
            continue;
        const qcore::Rect& rcField = m_geometry.rcField[f];
        CRect rcName(rcField.left, rcNames.top, rcField.right, rcNames.bottom);
        dc.DrawText(qcore::kFieldNames[f], &rcName, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc.MoveTo(rcField.right, rcNames.top);
        dc.LineTo(rcField.right, rcNames.bottom);
    }
    return rcNames.bottom;
}

CQuadrilleCtrl::TextPitch CQuadrilleCtrl::MeasurePitch(CDC& dc) const
{
    TextPitch pitch = { true, false, 0, 0 };
    TEXTMETRICA tm = {};
    if (m_nTextPathLimit >= 2 || !dc.GetTextMetrics(&tm))
        return pitch;
    // The pitch bit set means a variable pitch.
    if ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) || tm.tmItalic || tm.tmUnderlined || tm.tmStruckOut)
        return pitch;
    const int nOne = dc.GetTextExtent("0").cx;
    const int nTwo = dc.GetTextExtent("00").cx;
    pitch.nAdvance = nTwo - nOne;
    pitch.nOverhang = nOne - pitch.nAdvance;
    pitch.bByCell = pitch.nAdvance <= 0;
    return pitch;
}

void CQuadrilleCtrl::PaintField(CDC& dc, int nField, BOOL bDisabled, const TextPitch& pitch, const CRect& rcPaint)
{
    const CRect rcColumn = FromCore(m_geometry.rcField[nField]);
    const bool bAddress = nField == QCF_ADDRESS, bChars = nField == QCF_ASCII;
    CPen pen(PS_SOLID, 1, LineColor(bDisabled));
    CDCState state(dc);
    dc.SetTextColor(bDisabled ? m_look.crDisabledText : m_look.crColors[bAddress ? QCC_ADDRESS_FG : QCC_CONST_FG]);
    dc.SelectObject(&pen);
    if (m_dwGridStyle & QCS_SEPARATORS) {
        dc.MoveTo(rcColumn.right, rcColumn.top);
        dc.LineTo(rcColumn.right, rcColumn.bottom);
    }
    const int cw = m_geometry.nCharWidth, rh = m_geometry.nRowHeight, R = m_geometry.nValuesPerRow;
    const int nStep = bChars ? 2 * cw : cw;  // cells overlap by their framing blanks
    const int nBottom = rcColumn.bottom - rh;
    const int nBytes = ValueBytes();
    const CellShape shape = ShapeOf(nField);
    // A row's glyphs by colour (constant, changed, unreadable): each character and where it goes.
    constexpr int kConstant = 0, kChanged = 1, kUnreadable = 2, kRuns = 3;
    static constexpr int kRunColor[kRuns] = { QCC_CONST_FG, QCC_CHANGED_FG, QCC_ERROR_FG };
    std::u32string runs[kRuns];
    std::vector<int> places[kRuns];
    std::vector<INT> advances;
    std::wstring strRun;
    std::u32string chars;
    struct CellText {
        int x;
        int nRun;
        std::wstring strText;
    };
    std::vector<CellText> texts;
    const qcore::ByteSpan data = m_window.Data();
    std::int64_t i = m_caret.nTopIndex;
    for (int nRowTop = rcColumn.top + rh / 4; rh > 0 && i < m_data.nValueCount && nRowTop <= nBottom; nRowTop += rh) {
        if (nRowTop + rh <= rcPaint.top || nRowTop >= rcPaint.bottom) {
            i += R;  // a row the paint does not show
            continue;
        }
        if (bAddress) {
            // One address a row: that of the row's first value.
            DrawCell(dc, QCF_ADDRESS, CRect(rcColumn.left, nRowTop, rcColumn.right, nBottom), WideText(GetAddressText(i)),
                     FALSE, FALSE, bDisabled, false);
            i += R;
            continue;
        }
        const int nInRow = static_cast<int>(std::min<std::int64_t>(R, m_data.nValueCount - i));
        if (bChars)
            GetDrawnChars(m_window, i, nInRow, chars);
        int x = rcColumn.left;
        for (int nColumn = 0; nColumn < nInRow; ++nColumn, ++i) {
            const std::int64_t nStart = qcore::ValueStart(m_dwGridStyle, i);
            const bool bUnreadable = !m_window.IsReadable(nStart, nBytes);
            const bool bChanged = !bDisabled && !bUnreadable && m_window.IsChanged(nStart, nBytes);
            const bool bMarked = !bDisabled && IsBookmarked(i);
            char32_t chDrawn = kContinuation;
            std::wstring strText;
            if (bUnreadable)
                strText = WideText(UnreadableText(nField));
            else if (bChars)
                strText = CharCellText(chDrawn = chars[static_cast<size_t>(nColumn)], kContinuation);
            else
                strText = WideText(GetCellText(nField, qcore::GetValue(data, m_dwGridStyle, i, QCO_BY_STYLE, 0)));
            const bool bContinuation = bChars && !bUnreadable && chDrawn == kContinuation;
            const int nLength = bChars ? 3 : static_cast<int>(strText.size());
            const int nRight = pitch.bByCell ? CellRight(dc, nField, x, strText)
                                             : x + (nLength > 0 ? nLength * pitch.nAdvance + pitch.nOverhang : 0) + shape.nExtra;
            const int nRun = bDisabled || !(bUnreadable || bChanged) ? kConstant : bUnreadable ? kUnreadable : kChanged;
            if (!bDisabled)
                DrawCellBack(dc, shape, x, nRight, nRowTop, IsSelected64(i), bUnreadable);
            DrawMarks(dc, shape, x, nRight, nRowTop, bMarked, bContinuation);
            if (pitch.bByCell) {
                // Each cell's text after every cell's background, as the runs below go.
                texts.push_back({ x, nRun, std::move(strText) });
                x = nRight - nStep;
                continue;
            }
            if (bChars && !bUnreadable) {
                if (chDrawn != kContinuation && chDrawn != U' ') {
                    runs[nRun].push_back(chDrawn);
                    places[nRun].push_back(x + pitch.nAdvance);
                }
            } else {
                for (int n = 0; n < nLength; ++n) {
                    if (strText[static_cast<size_t>(n)] == L' ')
                        continue;  // a blank draws nothing on a transparent background
                    runs[nRun].push_back(strText[static_cast<size_t>(n)]);
                    places[nRun].push_back(x + n * pitch.nAdvance);
                }
            }
            x = nRight - nStep;
        }
        for (const CellText& text : texts) {
            if (!bDisabled)
                dc.SetTextColor(m_look.crColors[kRunColor[text.nRun]]);
            ::TextOutW(dc.m_hDC, text.x, nRowTop, text.strText.data(), static_cast<int>(text.strText.size()));
        }
        texts.clear();
        if (pitch.bGlyphs)
            ::GdiFlush();  // the marks first
        for (int nRun = 0; nRun < kRuns; ++nRun) {
            if (runs[nRun].empty())
                continue;
            const COLORREF cr = bDisabled ? m_look.crDisabledText : m_look.crColors[kRunColor[nRun]];
            if (!bDisabled)
                dc.SetTextColor(cr);
            // The glyphs the canvas writes itself go there; the rest, the system draws in one
            // call, each at its place.
            strRun.clear();
            advances.clear();
            int nRunLeft = 0, nLastPlace = 0;
            size_t nLastUnit = 0;
            for (size_t n = 0; n < runs[nRun].size(); ++n) {
                const char32_t ch = runs[nRun][n];
                const int nPlace = places[nRun][n];
                if (pitch.bGlyphs && m_pCanvas->DrawGlyph(ch, nPlace, nRowTop, cr))
                    continue;
                if (strRun.empty())
                    nRunLeft = nPlace;
                else
                    advances[nLastUnit] = nPlace - nLastPlace;
                nLastUnit = strRun.size();
                nLastPlace = nPlace;
                AppendUtf16(strRun, ch);
                advances.resize(strRun.size(), 0);  // a surrogate pair's second unit advances nothing
                advances[nLastUnit] = pitch.nAdvance;
            }
            if (!strRun.empty())
                ::ExtTextOutW(dc.m_hDC, nRunLeft, nRowTop, 0, nullptr, strRun.data(), static_cast<UINT>(strRun.size()),
                              advances.data());
            runs[nRun].clear();
            places[nRun].clear();
        }
    }
}

void CQuadrilleCtrl::DrawMarks(CDC& dc, const CellShape& shape, int nLeft, int nRight, int nTop, bool bBookmark,
                               bool bContinuation)
{
    const CRect rcMark = MarkRect(shape, nLeft, nRight, nTop);
    // A bookmark underlines its value in every field; a byte that continues a character has a
    // short rule where a character would be.
    if (bBookmark)
        dc.FillSolidRect(CRect(rcMark.left, rcMark.bottom - 2, rcMark.right, rcMark.bottom), m_look.crBookmark);
    if (bContinuation)
        dc.FillSolidRect(CRect(rcMark.left + 1, (rcMark.top + rcMark.bottom) / 2, rcMark.right - 1,
                               (rcMark.top + rcMark.bottom) / 2 + 1), LineColor(FALSE));
}

CQuadrilleCtrl::CellShape CQuadrilleCtrl::ShapeOf(int nField) const
{
    const int cw = m_geometry.nCharWidth;
    // A character cell is one pixel wider than its text, its mark exactly the character between
    // the blanks; the others' marks cover the digits with half a character of margin, less a
    // pixel or two.
    if (nField == QCF_ASCII)
        return { 1, cw, cw + 1 };
    return { 0, cw / 2 + 1, cw / 2 + 2 };
}

CRect CQuadrilleCtrl::MarkRect(const CellShape& shape, int nLeft, int nRight, int nTop) const
{
    return CRect(nLeft + shape.nMarkLeft, nTop + 1, nRight - shape.nMarkRight, nTop + m_geometry.nRowHeight - 1);
}

int CQuadrilleCtrl::CellRight(CDC& dc, int nField, int nLeft, const std::wstring& strText) const
{
    // A character beyond the code page's takes the room of an ordinary one, whatever its glyph
    // (one the font lacks may be wider), so that the cells stay in their columns.
    const bool bWide = nField == QCF_ASCII && strText.size() > 1 && strText[1] >= 0x100;
    const std::wstring strMeasured = bWide ? std::wstring(L" 0 ") : strText;
    SIZE extent = {};
    ::GetTextExtentPoint32W(dc.m_hDC, strMeasured.data(), static_cast<int>(strMeasured.size()), &extent);
    return nLeft + extent.cx + ShapeOf(nField).nExtra;
}

void CQuadrilleCtrl::DrawCellBack(CDC& dc, const CellShape& shape, int nLeft, int nRight, int nTop, bool bSelected,
                                  bool bUnreadable)
{
    if (bSelected || bUnreadable)
        dc.FillSolidRect(MarkRect(shape, nLeft, nRight, nTop), m_look.crColors[bUnreadable ? QCC_ERROR_BG : QCC_CARET_BG]);
}

int CQuadrilleCtrl::DrawCell(CDC& dc, int nField, const CRect& rect, const std::wstring& strText, BOOL bFill,
                             BOOL bSelected, BOOL bDisabled, bool bUnreadable)
{
    const CellShape shape = ShapeOf(nField);
    const int nRight = CellRight(dc, nField, rect.left, strText);
    if (!bDisabled) {
        if (bFill)
            dc.FillSolidRect(CRect(rect.left, rect.top, nRight, rect.bottom), m_look.crColors[QCC_DATA_BG]);
        DrawCellBack(dc, shape, rect.left, nRight, rect.top, bSelected != FALSE, bUnreadable);
    }
    // A cell that could not be read says so in the error colours, whatever else it is.
    const COLORREF crText = dc.GetTextColor();
    if (bUnreadable && !bDisabled)
        dc.SetTextColor(m_look.crColors[QCC_ERROR_FG]);
    ::TextOutW(dc.m_hDC, rect.left, rect.top, strText.data(), static_cast<int>(strText.size()));
    dc.SetTextColor(crText);
    return nRight;
}

void CQuadrilleCtrl::DrawTrackRect(BOOL bDraw, CDC* pDC)
{
    if (m_hover.rcTrack.IsRectEmpty() || !IsTrackMouse() || (!pDC && !m_hWnd))
        return;
    if (!bDraw) {
        // What the frame covered is painted again: in the character field it crosses the
        // neighbouring characters.
        if (m_hWnd)
            InvalidateRect(&m_hover.rcTrack, FALSE);
        m_hover.rcTrack.SetRectEmpty();
        return;
    }
    CGivenOrClientDC given(pDC, this);
    CDC& dc = given;
    const COLORREF cr = m_look.crColors[QCC_TRACK_RECT];
    dc.Draw3dRect(m_hover.rcTrack, cr, cr);
}

void CQuadrilleCtrl::DrawBarValues(CDC* pDC, BOOL bDisabled, LONGLONG nIndex)
{
    // While an editor sits on a bar item, the bar keeps showing what is being edited.
    const bool bBarEditing = GetEditor() && IsBarPart(m_edit.nPart);
    if ((!pDC && !m_hWnd) || (nIndex == -1 && bBarEditing))
        return;
    CGivenOrClientDC given(pDC, this);
    CDC& dc = given;
    CDCState state(dc);
    dc.SetTextColor(bDisabled ? m_look.crDisabledText : m_look.crColors[QCC_CONST_FG]);
    dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    DrawBarItems(dc, nIndex == -1 ? GetCurrentIndex64() : nIndex, bDisabled, false);
}
