/*
 * Keeps the figures of the file and of the selection and paints them as a histogram, a line of
 * text and an entropy strip. Nothing is counted here: the owner hands figures in, each setter
 * stores them and invalidates the window, and the owner is called back when a count is due, the
 * strip is clicked or a menu is wanted. Measure turns the font, the DPI and the client size into
 * the rectangles of m_layout. Painting, mouse handling and partial repaints read those rectangles,
 * so Measure has to run after a change of font or size and before the next paint.
 */
#include "StatisticsWnd.h"

#include "core/NumberText.h"
#include "core/StatisticsChart.h"
#include "fw/DC.h"
#include "fw/Dpi.h"
#include "fw/Module.h"

#include <algorithm>
#include <utility>

BEGIN_MESSAGE_MAP(CStatisticsWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, &CStatisticsWnd::OnMouseLeave)
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_CONTEXTMENU, &CStatisticsWnd::OnContextMenu)
    ON_WM_DPICHANGED_CHILD(&CStatisticsWnd::ScaleToDpi)
END_MESSAGE_MAP()

namespace {
constexpr char kClass[] = "FolioStatistics";
constexpr UINT_PTR kRecountTimer = 1;
// Long enough for a drag of the pane's edge or a burst of edits to settle.
constexpr UINT kRecountDelay = 300;
const COLORREF kBar = RGB(70, 110, 180);
const COLORREF kHoverBar = RGB(230, 120, 30);

COLORREF ColourOf(double dBits)
{
    const qcore::ChartColour c = qcore::EntropyColour(dBits);
    return RGB(c.r, c.g, c.b);
}

std::uint64_t MostOf(const std::uint64_t counts[256])
{
    return *std::max_element(counts, counts + 256);
}

// How a count stands, said in a line.
CString CountState(const CStatisticsWnd::Figures& figures)
{
    CString strState;
    // State none reads as counting too: without a selection the histogram falls back to the file's
    // figures, which are none until the owner first sets them.
    if (figures.nState != CStatisticsWnd::Figures::counted) {
        strState = "Counting...";
        return strState;
    }
    const qcore::ByteStatistics& stats = figures.stats;
    switch (stats.nStatus) {
    case qcore::ByteStatistics::done:
        strState.Format("Entropy %.2f bits a byte", qcore::Entropy(stats.counts));
        break;
    case qcore::ByteStatistics::cancelled:
        strState.Format("Counting stopped after %s of %s bytes", qcore::GroupedNumber(stats.nCounted).c_str(),
                        qcore::GroupedNumber(figures.nLength).c_str());
        break;
    case qcore::ByteStatistics::readFailed:
        strState.Format("The file could not be read at 0x%llX: %s bytes counted",
                        static_cast<unsigned long long>(stats.nFailedAt), qcore::GroupedNumber(stats.nCounted).c_str());
        break;
    }
    return strState;
}
}  // namespace

BOOL CStatisticsWnd::Create(CWnd* pParent, UINT nID)
{
    // The window is created empty; OnSize lays the parts out again once it is given a size.
    LPCTSTR lpszClass = AfxRegisterWndClass(kClass, 0, COLOR_WINDOW);
    return lpszClass && CreateEx(0, lpszClass, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParent, nID);
}

int CStatisticsWnd::OnCreate(LPCREATESTRUCT)
{
    // A return of -1 makes the creation fail, so a window that was created has a font to measure
    // and draw with.
    ScaleToDpi(AfxGetDpiForWindow(m_hWnd));
    return m_font.m_hObject ? 0 : -1;
}

void CStatisticsWnd::ScaleToDpi(UINT nDpi)
{
    // The same DPI is passed over only when there is a font, so a call after a failed one tries
    // again.
    if (nDpi == m_nDpi && m_font.m_hObject)
        return;
    // The dialogs' font, which follows the system's settings, at the window's DPI; without one
    // the last stays.
    NONCLIENTMETRICSA metrics = {};
    if (!AfxGetNonClientMetricsForDpi(metrics, nDpi) || !m_font.CreateFontIndirect(&metrics.lfMessageFont))
        return;
    // Set before Measure, which scales the margins by m_nDpi.
    m_nDpi = nDpi;
    Measure();
    Invalidate(FALSE);
}

void CStatisticsWnd::SetFileFigures(Figures figures)
{
    m_file = std::move(figures);
    Invalidate(FALSE);
}

void CStatisticsWnd::SetSelectionFigures(Figures figures)
{
    m_selection = std::move(figures);
    Invalidate(FALSE);
}

void CStatisticsWnd::MarkOutdated()
{
    // The old figures stay on show. The flag goes when a setter replaces them, as new Figures
    // start with it false; until then Draw adds "(counting...)" to the strip's title.
    m_file.bOutdated = m_selection.bOutdated = true;
    Invalidate(FALSE);
}

void CStatisticsWnd::SetShownBytes(std::uint64_t nFirst, std::uint64_t nEnd)
{
    if (nFirst == m_nShownFirst && nEnd == m_nShownEnd)
        return;
    m_nShownFirst = nFirst;
    m_nShownEnd = nEnd;
    // From the top of the upper band to the bottom of the lower one, so the strip between them is
    // painted again too; the histogram does not depend on the shown bytes.
    InvalidateRect(CRect(0, m_layout.rcMarkAbove.top, m_layout.rcMarkBelow.right, m_layout.rcMarkBelow.bottom), FALSE);
}

void CStatisticsWnd::SetLogScale(bool bLog)
{
    m_bLog = bLog;
    Invalidate(FALSE);
}

void CStatisticsWnd::DelayRecount()
{
    // Setting a timer that is already running starts its delay afresh: calls at 0 and 200 ms lead
    // to one OnRecountDue, at about 500 ms.
    SetTimer(kRecountTimer, kRecountDelay);
}

void CStatisticsWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kRecountTimer) {
        Default();
        return;
    }
    // A timer repeats until it is killed. It is killed before the owner is called, so that a
    // DelayRecount made from OnRecountDue is not undone here.
    KillTimer(kRecountTimer);
    m_owner.OnRecountDue();
}

void CStatisticsWnd::Measure()
{
    CRect rc;
    GetClientRect(&rc);
    CClientDC dc(this);
    TEXTMETRICA tm = {};
    {
        CDCSelection selectFont(dc, m_font);
        dc.GetTextMetrics(&tm);
    }
    // Margins of 6 pixels at 100 percent.
    const int m = AfxScaleForDpi(6, m_nDpi);
    const int h = tm.tmHeight + tm.tmExternalLeading;
    // With m = 6 and h = 16 the marks are 4 pixels high, the strip 32 and the legend 8.
    const int nMark = std::max(3, m * 2 / 3), nStrip = 2 * h, nLegend = std::max(4, h / 2);
    Layout& l = m_layout;
    l.nLine = h;
    // At least a pixel wide even in an empty client area, so that no mapping of pixels to values
    // or bytes is given a width of 0.
    const int x0 = m, x1 = std::max<int>(m + 1, rc.right - m);
    // Takes the next cy pixels and moves y below them: the order of the calls is the order of the
    // parts on the screen.
    auto band = [&](int& y, int cy) {
        const CRect rcBand(x0, y, x1, y + cy);
        y += cy;
        return rcBand;
    };
    int y = m;
    l.rcTitle = band(y, h);
    y += m / 2;
    // The histogram takes what the rest leaves, a line at least.
    const int nBelow = h + h + m + h + nMark + nStrip + nMark + m / 2 + nLegend + h + m;
    // nBelow adds up the bands and gaps placed after this one, so a change to those has to be made
    // in both places. With m = 6 and h = 16 it is 127 and y is 25, which leaves 248 of a height of
    // 400. In a window too low for that the histogram keeps h and the last bands run past the
    // bottom.
    l.rcHistogram = band(y, std::max(h, static_cast<int>(rc.bottom) - y - nBelow));
    l.rcAxis = band(y, h);
    l.rcInfo = band(y, h);
    y += m;
    l.rcStripTitle = band(y, h);
    l.rcMarkAbove = band(y, nMark);
    l.rcStrip = band(y, nStrip);
    l.rcMarkBelow = band(y, nMark);
    y += m / 2;
    l.rcLegend = band(y, nLegend);
    l.rcLegendText = band(y, h);
}

void CStatisticsWnd::OnSize(UINT, int, int)
{
    // Read before Measure overwrites the layout. A change of height alone needs no new count, as
    // the slices follow the strip's width.
    const int nOldStrip = m_layout.rcStrip.Width();
    Measure();
    Invalidate(FALSE);
    if (m_layout.rcStrip.Width() != nOldStrip)
        DelayRecount();
}

BOOL CStatisticsWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;  // the paint covers every pixel
}

void CStatisticsWnd::OnPaint()
{
    // Made before the test for an empty area: it validates the window, and without that WM_PAINT
    // would keep coming.
    CPaintDC dcPaint(this);
    CRect rc;
    GetClientRect(&rc);
    if (rc.IsRectEmpty())
        return;
    // Drawn aside and copied at once, so that nothing flickers.
    CDC dc;
    dc.CreateCompatibleDC(&dcPaint);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(dcPaint, rc.Width(), rc.Height());
    {
        // The scope ends the selections before the bitmap is destroyed, since GDI does not delete
        // one still selected into a DC. The copy to the window belongs inside it, while the bitmap
        // is selected.
        CDCSelection selectBitmap(dc, bitmap);
        CDCSelection selectFont(dc, m_font);
        dc.FillSolidRect(rc, ::GetSysColor(COLOR_WINDOW));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
        Draw(dc);
        dcPaint.BitBlt(0, 0, rc.Width(), rc.Height(), &dc, 0, 0, SRCCOPY);
    }
}

void CStatisticsWnd::Draw(CDC& dc) const
{
    const Layout& l = m_layout;
    const Figures& figures = HistogramFigures();
    CString strTitle;
    // HistogramFigures returns a reference to one of the two members, so the address tells which
    // it is. The end shown is the last byte itself: 0x20 bytes from 0x10 read as 0x10-0x2F.
    if (&figures == &m_selection)
        strTitle.Format("Selected bytes 0x%llX-0x%llX (%s)", static_cast<unsigned long long>(figures.nFirst),
                        static_cast<unsigned long long>(figures.nFirst + figures.nLength - 1),
                        qcore::GroupedNumber(figures.nLength).c_str());
    else
        strTitle.Format("All %s bytes of the file", qcore::GroupedNumber(figures.nLength).c_str());
    CRect rcText = l.rcTitle;
    dc.DrawText(strTitle + (m_bLog ? ", logarithmic" : ", linear"), rcText, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    DrawHistogram(dc);
    rcText = l.rcInfo;
    dc.DrawText(GetInfoText(), rcText, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);

    CString strStrip = "Entropy along the file";
    // Asks the file's figures alone, as the strip is of the whole file even while the histogram
    // shows a selection.
    if (m_file.nState == Figures::counting || m_file.bOutdated)
        strStrip += " (counting...)";
    else if (m_file.nState == Figures::counted && m_file.stats.nStatus != qcore::ByteStatistics::done)
        strStrip += " (in part)";
    rcText = l.rcStripTitle;
    dc.DrawText(strStrip, rcText, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    DrawStrip(dc);
    DrawLegend(dc);
}

void CStatisticsWnd::DrawHistogram(CDC& dc) const
{
    const Layout& l = m_layout;
    const CRect& rc = l.rcHistogram;
    const Figures& figures = HistogramFigures();
    // The axis under the bars, with the values at its quarters.
    dc.FillSolidRect(rc.left, rc.bottom, rc.Width(), 1, ::GetSysColor(COLOR_GRAYTEXT));
    for (int v : { 0x00, 0x40, 0x80, 0xC0, 0xFF }) {
        CString strValue;
        strValue.Format("%02X", v);
        const int x = rc.left + qcore::ValueLeft(v, rc.Width());
        const int cx = dc.GetTextExtent(strValue).cx;
        // The first label starts at the left edge and the last ends at the right edge, so that
        // neither sticks out; the others are centred on the left side of their column.
        const int nLeft = v == 0 ? x : v == 0xFF ? rc.right - cx : x - cx / 2;
        CRect rcValue(nLeft, l.rcAxis.top + 1, nLeft + cx, l.rcAxis.bottom);
        dc.DrawText(strValue, rcValue, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (figures.nState != Figures::counted)
        return;
    const std::uint64_t nMost = MostOf(figures.stats.counts);
    for (int v = 0; v < 256; ++v) {
        const int nHeight = qcore::BarHeight(figures.stats.counts[v], nMost, rc.Height(), m_bLog);
        // A column ends where the next begins, so rounding leaves no gaps or overlaps. Below 256
        // pixels some values get a width of 0 and are not drawn.
        const int x = rc.left + qcore::ValueLeft(v, rc.Width()), cx = qcore::ValueLeft(v + 1, rc.Width()) - (x - rc.left);
        if (nHeight > 0 && cx > 0)
            dc.FillSolidRect(x, rc.bottom - nHeight, cx, nHeight, v == m_nHover ? kHoverBar : kBar);
    }
}

void CStatisticsWnd::DrawStrip(CDC& dc) const
{
    const Layout& l = m_layout;
    const CRect& rc = l.rcStrip;
    const int nWidth = rc.Width();
    const qcore::StripPixels pixels(m_file.nFirst, m_file.nLength, nWidth);
    const qcore::ByteStatistics& stats = m_file.stats;
    const bool bCounted = m_file.nState == Figures::counted;
    // A run of pixels of one colour at a time: a slice a pixel, the slices not counted grey.
    const COLORREF crNone = ::GetSysColor(COLOR_BTNFACE);
    int xRun = 0;
    COLORREF crRun = crNone;
    // Runs one step past the last pixel to fill the last run. With colours A A B B B, x = 2 fills
    // the two of A and x = 5 the three of B.
    for (int x = 0; x <= nWidth; ++x) {
        COLORREF cr = crNone;
        if (x < nWidth && bCounted && m_file.nLength > 0) {
            // Goes from the pixel to a byte and from the byte to its slice, so figures counted for
            // another width still fill the strip until the new ones arrive.
            const std::uint32_t nSlice = stats.slices.SliceOf(pixels.PositionOf(x));
            if (nSlice < stats.entropies.size())
                cr = ColourOf(stats.entropies[nSlice]);
        }
        if (x == nWidth || cr != crRun) {
            if (x > xRun)
                dc.FillSolidRect(rc.left + xRun, rc.top, x - xRun, rc.Height(), crRun);
            xRun = x;
            crRun = cr;
        }
    }
    // The bytes the grid shows, marked above and below.
    if (m_file.nLength == 0 || m_nShownEnd <= m_nShownFirst)
        return;
    int nLeft = 0, nRight = 0;
    pixels.PixelsOf(m_nShownFirst, m_nShownEnd, nLeft, nRight);
    // A screen of a large file is less than a pixel: its mark is as wide as it is high.
    const int nLeast = std::min(l.rcMarkAbove.Height(), nWidth);
    if (nRight - nLeft < nLeast) {
        // Widens the mark about its middle and keeps it within the strip. With nLeast 4 and a
        // width of 200, a mark of one pixel at 50 becomes 49 to 53, and one at 199 becomes 196 to
        // 200. nLeast is no more than nWidth, so the clamp's upper bound is not below 0.
        nLeft = std::clamp(nLeft - (nLeast - (nRight - nLeft)) / 2, 0, nWidth - nLeast);
        nRight = nLeft + nLeast;
    }
    const COLORREF crMark = ::GetSysColor(COLOR_HIGHLIGHT);
    for (const CRect& rcBand : { l.rcMarkAbove, l.rcMarkBelow })
        dc.FillSolidRect(rcBand.left + nLeft, rcBand.top, nRight - nLeft, rcBand.Height(), crMark);
}

void CStatisticsWnd::DrawLegend(CDC& dc) const
{
    const Layout& l = m_layout;
    const CRect& rc = l.rcLegend;
    const int nWidth = rc.Width();
    // Divides by nWidth - 1 so that the last column is exactly 8 bits: of 101 columns, column 50
    // is 4. A single column takes 0 instead of dividing by 0.
    for (int x = 0; x < nWidth; ++x)
        dc.FillSolidRect(rc.left + x, rc.top, 1, rc.Height(), ColourOf(nWidth > 1 ? 8.0 * x / (nWidth - 1) : 0));
    CRect rcText = l.rcLegendText;
    dc.DrawText("0", rcText, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    dc.DrawText("4", rcText, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc.DrawText("8 bits a byte", rcText, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
}

CString CStatisticsWnd::GetInfoText() const
{
    const Figures& figures = HistogramFigures();
    // A hover of -1 must not get past here, as it is used as an index into the counts below.
    if (m_nHover < 0 || figures.nState != Figures::counted)
        return CountState(figures);
    const std::uint64_t nCount = figures.stats.counts[m_nHover];
    CString strCharacter;
    // Only printable ASCII is quoted: 0x41 gives "0x41 (65, 'A')", while 0x00 gives the numbers
    // alone.
    if (m_nHover >= 0x20 && m_nHover < 0x7F)
        strCharacter.Format(", '%c'", m_nHover);
    CString strInfo;
    strInfo.Format("0x%02X (%d%s): %s bytes, %.2f%%", m_nHover, m_nHover, static_cast<LPCTSTR>(strCharacter),
                   qcore::GroupedNumber(nCount).c_str(), 100.0 * qcore::Share(figures.stats.counts, m_nHover));
    return strInfo;
}

void CStatisticsWnd::SetHover(int nValue)
{
    if (nValue == m_nHover)
        return;
    m_nHover = nValue;
    CRect rc = m_layout.rcHistogram;
    // Down to the text line, since both the bar's colour and the line's words depend on the
    // hovered value.
    rc.bottom = m_layout.rcInfo.bottom;
    InvalidateRect(rc, FALSE);
}

void CStatisticsWnd::OnMouseMove(UINT, CPoint point)
{
    // A request brings one WM_MOUSELEAVE and is then spent, so it is made again at the first move
    // after OnMouseLeave. If it fails, the next move tries again.
    if (!m_bTracking) {
        TRACKMOUSEEVENT track = { sizeof(track), TME_LEAVE, m_hWnd, 0 };
        m_bTracking = ::TrackMouseEvent(&track) != FALSE;
    }
    // Anywhere over the bars' columns, above a short bar too.
    const CRect& rc = m_layout.rcHistogram;
    // The bottom is included because the axis is drawn on that row; the right is not, which keeps
    // the offset given to ValueAt below the width.
    const bool bOver = point.x >= rc.left && point.x < rc.right && point.y >= rc.top && point.y <= rc.bottom;
    SetHover(bOver ? qcore::ValueAt(point.x - rc.left, rc.Width()) : -1);
}

LRESULT CStatisticsWnd::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracking = false;
    SetHover(-1);
    return 0;
}

void CStatisticsWnd::OnLButtonDown(UINT, CPoint point)
{
    // The strip and its marks above and below it.
    const CRect& rc = m_layout.rcStrip;
    if (m_file.nLength == 0 || point.x < rc.left || point.x >= rc.right || point.y < m_layout.rcMarkAbove.top ||
        point.y >= m_layout.rcMarkBelow.bottom)
        return;
    // The same range and width as in DrawStrip, so a click leads to the byte whose slice coloured
    // that column.
    const qcore::StripPixels pixels(m_file.nFirst, m_file.nLength, rc.Width());
    m_owner.OnStripClicked(pixels.PositionOf(point.x - rc.left));
}

LRESULT CStatisticsWnd::OnContextMenu(WPARAM, LPARAM lParam)
{
    // The message carries screen coordinates, as the owner expects; just the place chosen for the
    // menu key has to be converted.
    CPoint pt(lParam);
    if (pt.x == -1 && pt.y == -1) {  // the menu key: at the window's top left
        pt = CPoint(m_layout.rcHistogram.left, m_layout.rcHistogram.top);
        ClientToScreen(&pt);
    }
    m_owner.OnContextMenu(pt);
    return 0;
}
