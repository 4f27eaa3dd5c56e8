// Painting: the whole paint into one offscreen bitmap (background, control bar, field-name row,
// columns, scroll bar, track and focus frames), single cells, and the track frame and control
// bar's values drawn outside a paint.
#include "QuadrilleCtrl.h"

#include "CoreRect.h"
#include "GlyphCanvas.h"
#include "core/FieldRow.h"
#include "core/Layout.h"
#include "core/Navigation.h"
#include "core/Unicode.h"
#include "fw/Debug.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {
constexpr DWORD kScrollBarStyle = WS_CHILD | WS_VISIBLE | SBS_VERT | SBS_RIGHTALIGN;
// The timer that ends a burst of wheel notches.
constexpr UINT_PTR kThumbTimer = 1;

// A cell's text as the system draws it, UTF-16. Every cell text but a character's is ASCII.
std::wstring WideText(const CString& str)
{
    return std::wstring(str.str().begin(), str.str().end());
}

// A character cell's text: the character between two blanks, or three blanks for a byte that
// continues a character drawn before it.
std::wstring CharCellText(char32_t ch, char32_t chContinuation)
{
    std::wstring str = L" ";
    qcore::AppendUtf16(str, ch == chContinuation ? U' ' : ch);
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

        if (!bCanvas)
            m_rowMemo.Forget();
        PaintRows(dcOff, bDisabled, pitch, rcPaint, bCanvas);
        PaintScrollBar(dc);
    }
    if (bCanvas)
        m_pCanvas->CopyTo(dc);
    DrawFrames(dc, rcFocus);
}

void CQuadrilleCtrl::DrawFrames(CDC& dc, const CRect& rcClient)
{
    // The frames go over the copy: the canvas keeps only what the rows are, so that a row
    // unchanged since the last paint is copied again as it is.
    DrawTrackRect(TRUE, &dc);
    if (m_caret.bFocused) {
        CDCState state(dc);
        dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
        dc.SetBkColor(::GetSysColor(COLOR_WINDOW));
        dc.DrawFocusRect(rcClient);
    }
}

bool CQuadrilleCtrl::HoldsPicture() const
{
    if (!m_hWnd)
        return false;
    CRect rcClient;
    GetClientRect(&rcClient);
    return m_pCanvas->Holds(rcClient.Width(), rcClient.Height());
}

void CQuadrilleCtrl::ShowFromCanvas(const CRect& rc)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CClientDC dc(this);
    dc.IntersectClipRect(&rc);
    m_pCanvas->CopyTo(dc);
    DrawFrames(dc, rcClient);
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
    // The canvas's rows move with the window's, whole, so that those that stay are known as drawn.
    m_pCanvas->MoveLines(rcRows.top, rcRows.bottom, static_cast<int>(nMoved) * rh);
    m_rowMemo.Move(nRows, static_cast<int>(nMoved));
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
    return bDisabled ? plain(m_look.crDisabledText)
                     : plain(m_look.crColors[QCC_CONST_FG]) && plain(m_look.crColors[QCC_CHANGED_FG]) &&
                           plain(m_look.crColors[QCC_ERROR_FG]) && plain(m_look.crColors[QCC_ADDRESS_FG]);
}

void CQuadrilleCtrl::SetThumb(int nMax, int nPos, bool bWheel)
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
    const bool bChanged = !bBefore || !bAfter || before.xyThumbTop != after.xyThumbTop ||
                          before.xyThumbBottom != after.xyThumbBottom ||
                          std::memcmp(before.rgstate, after.rgstate, sizeof(before.rgstate)) != 0;
    if (!bChanged && !m_thumb.bLate)
        return;
    // The system's drawing of a moved thumb costs more than the rows a notch brings in: in a
    // burst of notches it waits for the next frame, and the rest of the burst for its end.
    if (bWheel) {
        SetTimer(kThumbTimer, qcore::kWheelRestMs);
        if (!qcore::FramePassed(m_thumb.dwDrawnAt, ::GetTickCount())) {
            m_thumb.bLate = true;
            return;
        }
    }
    DrawThumb();
}

void CQuadrilleCtrl::DrawThumb()
{
    m_wndScrollBar.Invalidate(FALSE);
    m_thumb.dwDrawnAt = ::GetTickCount();
    m_thumb.bLate = false;
}

void CQuadrilleCtrl::OnTimer(UINT_PTR nIdEvent)
{
    if (nIdEvent != kThumbTimer)
        return;
    KillTimer(kThumbTimer);
    if (m_thumb.bLate)
        DrawThumb();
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

int CQuadrilleCtrl::CellRight(CDC& dc, int nField, int nLeft, const std::wstring& strText) const
{
    // A character beyond the code page's takes the room of an ordinary one, whatever its glyph
    // (one the font lacks may be wider), so that the cells stay in their columns.
    const bool bWide = nField == QCF_ASCII && strText.size() > 1 && strText[1] >= 0x100;
    const std::wstring strMeasured = bWide ? std::wstring(L" 0 ") : strText;
    SIZE extent = {};
    ::GetTextExtentPoint32W(dc.m_hDC, strMeasured.data(), static_cast<int>(strMeasured.size()), &extent);
    return nLeft + extent.cx + qcore::ShapeOfField(nField, m_geometry.nCharWidth).nExtra;
}

int CQuadrilleCtrl::DrawCell(CDC& dc, int nField, const CRect& rect, const std::wstring& strText, BOOL bFill,
                             BOOL bSelected, BOOL bDisabled, bool bUnreadable)
{
    const int nRight = CellRight(dc, nField, rect.left, strText);
    if (!bDisabled) {
        if (bFill)
            dc.FillSolidRect(CRect(rect.left, rect.top, nRight, rect.bottom), m_look.crColors[QCC_DATA_BG]);
        if (bSelected || bUnreadable)
            dc.FillSolidRect(FromCore(qcore::MarkRect(qcore::ShapeOfField(nField, m_geometry.nCharWidth), rect.left, nRight,
                                                      rect.top, m_geometry.nRowHeight)),
                             PatchColor(bUnreadable ? qcore::kPatchUnreadable : qcore::kPatchSelected, bDisabled));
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
        // What the frame covered is shown again (in the character field it crosses the
        // neighbouring characters): copied from the kept picture, where that has it, without
        // the cost of a paint at every move of the pointer or notch of the wheel.
        const CRect rcTrack = m_hover.rcTrack;
        m_hover.rcTrack.SetRectEmpty();
        if (HoldsPicture())
            ShowFromCanvas(rcTrack);
        else if (m_hWnd)
            InvalidateRect(&rcTrack, FALSE);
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
    // Without a DC of the caller's the values go on the kept picture, and from there to the
    // screen, so that the picture stays what the screen shows.
    const bool bOnCanvas = !pDC && HoldsPicture();
    {
        CGivenOrClientDC given(bOnCanvas ? &m_pCanvas->DC() : pDC, this);
        CDC& dc = given;
        CDCState state(dc);
        dc.SetTextColor(bDisabled ? m_look.crDisabledText : m_look.crColors[QCC_CONST_FG]);
        dc.SelectObject(&m_font);
        dc.SetBkMode(TRANSPARENT);
        DrawBarItems(dc, nIndex == -1 ? GetCurrentIndex64() : nIndex, bDisabled, false);
    }
    if (bOnCanvas)
        ShowFromCanvas(FromCore(m_geometry.rcBar));
}
