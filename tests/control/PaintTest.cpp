// What a paint puts on the screen, read back pixel by pixel at places computed from the
// measured font and the layout the paint left behind.
#include "Diagnostics.h"
#include "ControlHarness.h"
#include "Pixels.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace control_tests {
namespace {

using testing_support::CPixels;

// Colours nothing else on the screen has, so that a pixel tells who drew it.
constexpr COLORREF kConst = RGB(10, 20, 30);
constexpr COLORREF kBack = RGB(250, 250, 240);
constexpr COLORREF kChanged = RGB(200, 10, 10);
constexpr COLORREF kCaret = RGB(10, 230, 230);
constexpr COLORREF kAddress = RGB(10, 150, 10);
constexpr COLORREF kSeparator = RGB(120, 90, 60);
constexpr COLORREF kFieldName = RGB(60, 90, 120);
constexpr COLORREF kTrack = RGB(240, 120, 0);
constexpr COLORREF kDisabledText = RGB(90, 90, 91);
constexpr COLORREF kDisabledBack = RGB(211, 212, 213);

// Pixels that differ between two pictures of the same window (over the part both cover).
int DifferingPixels(const CPixels& a, const CPixels& b)
{
    int nDiffering = 0;
    for (int y = 0; y < a.Height() && y < b.Height(); ++y) {
        for (int x = 0; x < a.Width() && x < b.Width(); ++x)
            nDiffering += a.At(x, y) != b.At(x, y);
    }
    return nDiffering;
}

class PaintTest : public ControlTest {
protected:
    int StalePixels();
    void SetUp() override
    {
        ControlTest::SetUp();
        m_host.ShowWindow(SW_SHOWNOACTIVATE);
        const std::pair<int, COLORREF> colors[] = {
            { QCC_CONST_FG, kConst }, { QCC_DATA_BG, kBack }, { QCC_CHANGED_FG, kChanged }, { QCC_CARET_BG, kCaret },
            { QCC_ADDRESS_FG, kAddress }, { QCC_SEPARATOR, kSeparator }, { QCC_FIELD_NAME_FG, kFieldName },
            { QCC_TRACK_RECT, kTrack },
        };
        for (const auto& c : colors)
            m_pCtrl->SetColor(c.first, c.second, FALSE);
        m_pCtrl->m_look.crDisabledText = kDisabledText;
        m_pCtrl->m_look.crDisabledBack = kDisabledBack;
        // The demo's set-up: bytes 0-255 against a reference of zeros.
        m_pCtrl->SetGridStyle(0x452F23, FALSE);
        m_pCtrl->SetSpecialChar('.', FALSE);
        m_pCtrl->SetData(256, m_data, m_reference, FALSE);
    }
    CPixels Paint() { return CPixels::Paint(m_pCtrl->m_hWnd); }
    CRect Cell(int nIndex, int nPart) const { return m_pCtrl->GetPartRect(nIndex, nPart); }

    BYTE m_reference[256] = {};
};

TEST_F(PaintTest, ChangedValuesInTheirColour)
{
    const CPixels px = Paint();
    ASSERT_GT(m_pCtrl->ValuesPerRow(), 1);
    // Value 0 equals its reference and carries the caret; every other value differs.
    EXPECT_GT(px.Count(Cell(0, QCH_HEX), kConst), 0);
    EXPECT_EQ(px.Count(Cell(0, QCH_HEX), kChanged), 0);
    for (int i : { 1, 2, 0x41, 0xFF }) {
        if (i >= m_pCtrl->ValuesPerPage())
            continue;
        EXPECT_GT(px.Count(Cell(i, QCH_HEX), kChanged), 0) << i;
        EXPECT_EQ(px.Count(Cell(i, QCH_HEX), kConst), 0) << i;
        EXPECT_GT(px.Count(Cell(i, QCH_ASCII), kChanged), 0) << i;
    }
    // Addresses in their own colour, a whole row's worth in each address cell.
    EXPECT_GT(px.Count(Cell(0, QCH_ADDRESS), kAddress), 0);
    EXPECT_EQ(px.Count(Cell(0, QCH_ADDRESS), kChanged), 0);
    // The whole client area is painted: the background in the empty space at the right.
    const CRect& ascii = m_pCtrl->FieldRect(QCF_ASCII);
    EXPECT_EQ(px.At(ascii.right + 3, ascii.top + 40), kBack);
}

TEST_F(PaintTest, SelectedValuesGetSeparateMarks)
{
    m_pCtrl->ModifyGridStyle(QCS_SELECTING, 0, FALSE);
    m_pCtrl->SetSelection(2, 4, FALSE);
    const CPixels px = Paint();
    const CRect first = Cell(2, QCH_HEX), last = Cell(4, QCH_HEX);
    const int y = first.top + 1;  // the marks' top row, above the glyphs
    EXPECT_EQ(px.Runs(y, first.left - 2, last.right + 2, kCaret), 3);
    const CRect firstChar = Cell(2, QCH_ASCII), lastChar = Cell(4, QCH_ASCII);
    EXPECT_EQ(px.Runs(y, firstChar.left - 2, lastChar.right + 2, kCaret), 3);
    // No mark on the address column, nor on unselected values.
    EXPECT_EQ(px.Count(m_pCtrl->FieldRect(QCF_ADDRESS), kCaret), 0);
    EXPECT_EQ(px.Count(Cell(5, QCH_HEX), kCaret), 0);
    EXPECT_EQ(px.Count(Cell(1, QCH_HEX), kCaret), 0);
}

TEST_F(PaintTest, NameRowLinesWithoutSeparators)
{
    m_pCtrl->ModifyGridStyle(0, QCS_SEPARATORS, FALSE);
    const CPixels px = Paint();
    const CRect& hex = m_pCtrl->FieldRect(QCF_HEX);
    const int xLine = hex.right;
    // The short line between the names, and the line under the row.
    EXPECT_EQ(px.At(xLine, hex.top - m_pCtrl->RowHeight() / 2), kSeparator);
    EXPECT_EQ(px.At(hex.left + 2, hex.top - 1), kSeparator);
    EXPECT_GT(px.Count(CRect(hex.left, hex.top - m_pCtrl->RowHeight(), hex.right, hex.top), kFieldName), 0);
    // Nothing continues into the value rows.
    EXPECT_EQ(px.Count(CRect(xLine, hex.top + 1, xLine + 1, hex.bottom), kSeparator), 0);

    m_pCtrl->ModifyGridStyle(QCS_SEPARATORS, 0, FALSE);
    const CPixels withLines = Paint();
    EXPECT_EQ(withLines.Count(CRect(xLine, hex.top + 1, xLine + 1, hex.bottom), kSeparator), hex.Height() - 1);
}

TEST_F(PaintTest, LeftOutBarItemDrawsNothing)
{
    // A binary word item is wider than this bar: neither its label nor its value appears.
    m_pCtrl->MoveWindow(0, 0, 150, 300);
    m_pCtrl->SetGridStyle(QCS_BAR_BIN | QCS_WORD_DATA | QCS_FIELD_HEX, FALSE);
    const CPixels px = Paint();
    EXPECT_TRUE(m_pCtrl->GetPartRect(0, QCH_BAR_BIN).IsRectEmpty());
    EXPECT_EQ(px.Count(m_pCtrl->BarRect(), kConst), 0);
    EXPECT_EQ(px.Count(m_pCtrl->BarRect(), kBack), 0);
    EXPECT_GT(px.Count(m_pCtrl->BarRect(), ::GetSysColor(COLOR_BTNFACE)), 0);

    // With room the item has its label, its value and the value's patch.
    m_pCtrl->MoveWindow(0, 0, 640, 300);
    const CPixels wide = Paint();
    EXPECT_FALSE(m_pCtrl->GetPartRect(0, QCH_BAR_BIN).IsRectEmpty());
    EXPECT_GT(wide.Count(m_pCtrl->GetPartRect(0, QCH_BAR_BIN), kBack), 0);
    EXPECT_GT(wide.Count(m_pCtrl->BarRect(), kConst), 0);
}

TEST_F(PaintTest, DisabledLook)
{
    m_pCtrl->ModifyGridStyle(QCS_SELECTING, 0, FALSE);
    m_pCtrl->SetSelection(2, 9, FALSE);
    m_pCtrl->EnableWindow(FALSE);
    const CPixels px = Paint();
    const CRect all(0, 0, px.Width(), px.Height());
    for (COLORREF cr : { kCaret, kChanged, kConst, kAddress, kSeparator, kFieldName, kBack })
        EXPECT_EQ(px.Count(all, cr), 0) << std::hex << cr;
    EXPECT_GT(px.Count(Cell(3, QCH_HEX), kDisabledText), 0);
    EXPECT_GT(px.Count(all, kDisabledBack), 0);
    EXPECT_FALSE(m_pCtrl->m_wndScrollBar.IsWindowEnabled());

    m_pCtrl->EnableWindow(TRUE);
    const CPixels enabled = Paint();
    EXPECT_GT(enabled.Count(Cell(3, QCH_HEX), kCaret), 0);
    EXPECT_EQ(enabled.Count(all, kDisabledText), 0);
    EXPECT_TRUE(m_pCtrl->m_wndScrollBar.IsWindowEnabled());
}

TEST_F(PaintTest, TooNarrowForOneValue)
{
    m_pCtrl->MoveWindow(0, 0, 60, 300);
    const CPixels px = Paint();
    EXPECT_EQ(px.Count(CRect(0, 0, px.Width(), px.Height()), kChanged), 0);
    EXPECT_FALSE(m_pCtrl->m_wndScrollBar.IsWindowVisible());
    EXPECT_EQ(m_pCtrl->ValuesPerRow(), 1);  // as the paint leaves it
}

TEST_F(PaintTest, ScrollBarFollowsTheRows)
{
    BYTE big[4096] = {};
    m_pCtrl->SetData(sizeof(big), big, nullptr, FALSE);
    Paint();
    ASSERT_TRUE(m_pCtrl->m_wndScrollBar.IsWindowVisible());
    int nMin = -1, nMax = -1;
    m_pCtrl->m_wndScrollBar.GetScrollRange(&nMin, &nMax);
    const int vpr = m_pCtrl->ValuesPerRow();
    EXPECT_EQ(nMax, (4096 + vpr - 1) / vpr - m_pCtrl->ValuesPerPage() / vpr);
    CRect rcBar;
    m_pCtrl->m_wndScrollBar.GetWindowRect(&rcBar);
    m_pCtrl->ScreenToClient(&rcBar);
    EXPECT_EQ(rcBar.right, m_pCtrl->ValueAreaRect().right);
    EXPECT_EQ(rcBar.top, m_pCtrl->ValueAreaRect().top);
    EXPECT_EQ(rcBar.Width(), ::GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(m_pCtrl->m_wndScrollBar.GetDlgCtrlID(), 100);
    EXPECT_EQ(m_pCtrl->m_wndScrollBar.GetStyle() & 0xFFFF000F, 0x50000005u);

    m_pCtrl->AssumeLayout(vpr, m_pCtrl->ValuesPerPage());
    m_pCtrl->SetTopIndex(vpr * 7, FALSE);
    Paint();
    EXPECT_EQ(m_pCtrl->m_wndScrollBar.GetScrollPos(), 7);
}

TEST_F(PaintTest, EmptyBlockPutsTheCaretAtZero)
{
    m_pCtrl->SetSelection(5, 9, FALSE);
    m_pCtrl->SetData(0, m_data, nullptr, FALSE);  // no selection of the old block survives it
    int f, l;
    m_pCtrl->GetSelection(f, l);
    EXPECT_EQ(f, 0);
    EXPECT_EQ(l, 0);
    Paint();
    m_pCtrl->GetSelection(f, l);
    EXPECT_EQ(f, 0);
    EXPECT_EQ(l, 0);
}

TEST_F(PaintTest, EraseBackgroundDrawsNothing)
{
    HDC hDC = ::GetDC(m_pCtrl->m_hWnd);
    const RECT rc = { 0, 0, 20, 20 };
    HBRUSH hBrush = ::CreateSolidBrush(RGB(1, 2, 3));
    ::FillRect(hDC, &rc, hBrush);
    EXPECT_NE(m_pCtrl->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC)), 0);
    EXPECT_EQ(::GetPixel(hDC, 5, 5), RGB(1, 2, 3));
    ::DeleteObject(hBrush);
    ::ReleaseDC(m_pCtrl->m_hWnd, hDC);
}

TEST_F(PaintTest, TrackAndFocusFrames)
{
    Paint();
    const CRect cell = Cell(3, QCH_HEX);
    m_pCtrl->m_hover.rcTrack = cell;
    m_pCtrl->DrawTrackRect(TRUE, nullptr);
    CPixels px = CPixels::Capture(m_pCtrl->m_hWnd);
    EXPECT_EQ(px.At(cell.left, cell.top), kTrack);
    EXPECT_EQ(px.At(cell.right - 1, cell.bottom - 1), kTrack);
    EXPECT_EQ(px.Count(cell, kTrack), 2 * (cell.Width() + cell.Height()) - 4);

    px = Paint();  // the paint draws it again
    EXPECT_EQ(px.Count(cell, kTrack), 2 * (cell.Width() + cell.Height()) - 4);

    m_pCtrl->DrawTrackRect(FALSE, nullptr);  // what it covered is painted again
    EXPECT_TRUE(m_pCtrl->m_hover.rcTrack.IsRectEmpty());
    m_pCtrl->UpdateWindow();
    px = CPixels::Capture(m_pCtrl->m_hWnd);
    EXPECT_EQ(px.Count(cell, kTrack), 0);
    EXPECT_EQ(px.At(cell.left, cell.top), kBack);

    // Without track-mouse nothing is framed.
    m_pCtrl->m_hover.rcTrack = cell;
    m_pCtrl->SetTrackMouse(FALSE, FALSE);
    px = Paint();
    EXPECT_EQ(px.Count(cell, kTrack), 0);
}

TEST_F(PaintTest, BarValuesRedrawnOutsidePainting)
{
    Paint();
    const CRect item = m_pCtrl->GetPartRect(0, QCH_BAR_HEX);
    CPixels before = CPixels::Capture(m_pCtrl->m_hWnd);
    m_pCtrl->SetColor(QCC_CONST_FG, RGB(1, 100, 200), FALSE);
    m_pCtrl->DrawBarValues(nullptr, FALSE, 0x41);
    CPixels after = CPixels::Capture(m_pCtrl->m_hWnd);
    EXPECT_GT(before.Count(item, kConst), 0);
    EXPECT_GT(after.Count(item, RGB(1, 100, 200)), 0);
    EXPECT_EQ(after.Count(item, kConst), 0);
    EXPECT_GT(after.Count(item, kBack), 0);  // the patch behind the value
}

TEST_F(PaintTest, NoGdiObjectsLeakAcrossPaints)
{
    m_pCtrl->SetGridStyle(QCS_FIELD_MASK | QCS_BAR_MASK | QCS_FIELD_NAMES | QCS_SEPARATORS | QCS_SELECTING, FALSE);
    m_pCtrl->SetSelection(3, 40, FALSE);
    Paint();
    const int nBefore = AfxGdiObjectCount();
    ASSERT_GT(nBefore, 0);
    for (int i = 0; i < 200; ++i)
        Paint();
    m_pCtrl->m_hover.rcTrack = Cell(3, QCH_HEX);
    m_pCtrl->DrawTrackRect(TRUE, nullptr);
    m_pCtrl->DrawBarValues(nullptr, FALSE, -1);
    m_pCtrl->DrawTrackRect(FALSE, nullptr);
    EXPECT_EQ(AfxGdiObjectCount(), nBefore);
}

TEST_F(PaintTest, OddInputsPaintWithoutHarm)
{
    // No font, a null block, extreme colours and sizes.
    EXPECT_FALSE(m_pCtrl->SetGridFont(static_cast<const LOGFONTA*>(nullptr), FALSE));
    m_pCtrl->SetData(100000, nullptr, nullptr, FALSE);
    for (int i = 0; i < QCC_COUNT; ++i)
        m_pCtrl->SetColor(i, 0xFFFFFFFF, FALSE);
    m_pCtrl->SetGridStyle(0xFFFFFFFF, FALSE);
    // Each paint completes (nothing left to paint), reports no fault and keeps no GDI object.
    testing_support::CDialogCloser closer;
    Paint();
    const int nGdi = AfxGdiObjectCount();
    for (const CSize& size : { CSize(0, 0), CSize(1, 1), CSize(5000, 3000), CSize(3, 900) }) {
        m_pCtrl->MoveWindow(0, 0, size.cx, size.cy);
        Paint();
        EXPECT_FALSE(::GetUpdateRect(m_pCtrl->m_hWnd, nullptr, FALSE)) << size.cx << "x" << size.cy;
    }
    EXPECT_EQ(closer.Closed(), 0);
    EXPECT_EQ(AfxGdiObjectCount(), nGdi);
}

TEST_F(PaintTest, DrawingOutsideThePaintLeavesAnOpenEditorAlone)
{
    EXPECT_TRUE(m_pCtrl->GetStyle() & WS_CLIPCHILDREN);
    Paint();
    m_pCtrl->BeginEdit(3, QCH_HEX);
    HWND hEdit = m_pCtrl->EditorWindow();
    ASSERT_NE(hEdit, nullptr);
    ::UpdateWindow(hEdit);
    const CPixels before = CPixels::Capture(hEdit);
    // A frame right over the editor, in the track colour, and the bar's values redrawn.
    CRect rcEdit;
    ::GetWindowRect(hEdit, &rcEdit);
    m_pCtrl->ScreenToClient(&rcEdit);
    rcEdit.InflateRect(-1, -1);
    m_pCtrl->m_hover.rcTrack = rcEdit;
    m_pCtrl->DrawTrackRect(TRUE, nullptr);
    m_pCtrl->DrawBarValues(nullptr, FALSE, 3);
    const CPixels after = CPixels::Capture(hEdit);
    EXPECT_EQ(DifferingPixels(before, after), 0);
    EXPECT_EQ(after.Count(CRect(0, 0, after.Width(), after.Height()), kTrack), 0);
}

// Pixels of the grid, scroll bar included, that differ from a fresh full repaint once the
// queued messages are done and any burst of wheel notches has rested.
int PaintTest::StalePixels()
{
    const DWORD dwStart = ::GetTickCount();
    while (m_pCtrl->m_thumb.bLate && ::GetTickCount() - dwStart < 2000) {
        ::Sleep(5);
        testing_support::Pump();
    }
    testing_support::Pump();
    ::RedrawWindow(m_pCtrl->m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const CPixels shown = CPixels::Capture(m_pCtrl->m_hWnd);
    ::RedrawWindow(m_pCtrl->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const CPixels fresh = CPixels::Capture(m_pCtrl->m_hWnd);
    return DifferingPixels(shown, fresh);
}

// A burst of wheel notches tells the scroll bar every position at once, draws the thumb at the
// display's pace, and leaves it exact once the burst rests.
TEST_F(PaintTest, AWheelBurstLeavesTheThumbExactWhenItRests)
{
    static BYTE block[4096];
    m_pCtrl->SetGridStyle(QCS_FIELD_MASK | QCS_BAR_MASK | QCS_FIELD_NAMES, FALSE);
    m_pCtrl->SetData(4096, block, nullptr, FALSE);
    Paint();
    const int R = m_pCtrl->GetShownValuesPerRow();
    int nNotchRows = 0;
    for (int nNotch = 1; nNotch <= 12; ++nNotch) {
        m_pCtrl->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
        ::UpdateWindow(m_pCtrl->m_hWnd);
        EXPECT_EQ(m_pCtrl->m_wndScrollBar.GetScrollPos(), m_pCtrl->GetTopIndex() / R) << "notch " << nNotch;
        if (nNotch == 1)
            nNotchRows = m_pCtrl->GetTopIndex() / R;
    }
    EXPECT_GT(nNotchRows, 0);
    EXPECT_EQ(m_pCtrl->GetTopIndex(), 12 * nNotchRows * R);
    EXPECT_EQ(StalePixels(), 0);
    EXPECT_FALSE(m_pCtrl->m_thumb.bLate);
    // A key's scroll right after a notch draws its thumb at once.
    m_pCtrl->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    m_pCtrl->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_FALSE(m_pCtrl->m_thumb.bLate);
}

// The pointer going from value to value, across fields, onto a bar item and off the grid
// shows its frame and the bar's values at once, copied from the kept picture: nothing is left
// for a paint, and the screen is what a fresh repaint of the same state draws.
TEST_F(PaintTest, APointerMoveShowsTheFrameAndTheBarWithoutAPaint)
{
    static BYTE block[1024];
    for (int i = 0; i < 1024; ++i)
        block[i] = static_cast<BYTE>(i * 5);
    m_pCtrl->SetGridStyle(QCS_FIELD_MASK | QCS_BAR_MASK | QCS_FIELD_NAMES | QCS_TRACK_MOUSE, FALSE);
    m_pCtrl->SetData(1024, block, nullptr, FALSE);
    m_pCtrl->SetFocus();
    Paint();
    const CPoint points[] = { CenterOf(0, QCH_HEX), CenterOf(1, QCH_HEX),   CenterOf(17, QCH_ASCII),
                              CenterOf(17, QCH_BIN), CenterOf(40, QCH_DEC), CenterOf(0, QCH_BAR_HEX),
                              CPoint(1, 1) };
    for (const CPoint& pt : points) {
        CPoint ptScreen = pt;
        m_pCtrl->ClientToScreen(&ptScreen);
        ::SetCursorPos(ptScreen.x, ptScreen.y);
        testing_support::Pump();
        m_pCtrl->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        EXPECT_FALSE(::GetUpdateRect(m_pCtrl->m_hWnd, nullptr, FALSE)) << pt.x << "," << pt.y;
        const CPixels shown = CPixels::Capture(m_pCtrl->m_hWnd);
        ::RedrawWindow(m_pCtrl->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_EQ(DifferingPixels(shown, CPixels::Capture(m_pCtrl->m_hWnd)), 0) << pt.x << "," << pt.y;
    }
}

// What is on the screen after any mix of scrolls and changes equals a fresh full repaint of
// the same state, the scroll bar included.
TEST_F(PaintTest, ScrollsAndChangesLeaveNoStalePixel)
{
    static BYTE block[4096];
    for (int i = 0; i < 4096; ++i)
        block[i] = static_cast<BYTE>(i * 7);
    m_pCtrl->SetGridStyle(QCS_FIELD_MASK | QCS_BAR_MASK | QCS_FIELD_NAMES | QCS_SEPARATORS | QCS_TRACK_MOUSE, FALSE);
    m_pCtrl->SetData(4096, block, m_reference, FALSE);
    m_pCtrl->SetFocus();
    Paint();
    std::mt19937 random(11);
    const UINT codes[] = { SB_LINEDOWN, SB_LINEUP, SB_PAGEDOWN, SB_PAGEUP };
    StalePixels();
    const int nGdi = AfxGdiObjectCount();
    for (int nStep = 0; nStep < 10000; ++nStep) {
        switch (random() % 6) {
        case 0:
        case 1:
            m_pCtrl->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(random() % 2 ? -WHEEL_DELTA : WHEEL_DELTA)), 0);
            break;
        case 2:
            m_pCtrl->SendMessage(WM_VSCROLL, codes[random() % 4]);
            break;
        case 3:
            testing_support::PostAndPump(m_pCtrl->m_hWnd, WM_KEYDOWN, random() % 2 ? VK_DOWN : VK_NEXT, 1);
            break;
        case 4:
            m_pCtrl->SetColor(QCC_CHANGED_FG, RGB(random() % 256, 0, 0), TRUE);
            break;
        default:
            MouseMove(CPoint(static_cast<int>(random() % 600), static_cast<int>(random() % 380)));
            break;
        }
        // Every step at first, then every 100th: a stale pixel stays until it is painted over.
        if (nStep < 200 || nStep % 100 == 0) {
            ASSERT_EQ(StalePixels(), 0) << "step " << nStep;
        }
    }
    EXPECT_EQ(StalePixels(), 0);
    EXPECT_EQ(AfxGdiObjectCount(), nGdi);
    // A font change, a resize to nothing and back, a block replaced while scrolled.
    m_pCtrl->SetGridFont("Courier", 10, FALSE, TRUE, FALSE, FALSE, TRUE);
    EXPECT_EQ(StalePixels(), 0);
    m_pCtrl->MoveWindow(0, 0, 0, 0);
    testing_support::Pump();
    ::RedrawWindow(m_pCtrl->m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    m_pCtrl->MoveWindow(0, 0, 640, 400);
    EXPECT_EQ(StalePixels(), 0);
    m_pCtrl->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    m_pCtrl->SetData(256, m_data, m_reference, TRUE);
    EXPECT_EQ(StalePixels(), 0);
    m_pCtrl->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(StalePixels(), 0);
}

// The rows drawn glyph run by glyph run, or glyph by glyph into the canvas, put every pixel
// where drawing cell by cell puts it.
TEST_F(PaintTest, BatchedRowsEqualCellByCellPixelForPixel)
{
    for (int i = 0; i < 256; i += 3)
        m_reference[i] = static_cast<BYTE>(i);  // every third value equals its reference
    struct Case {
        const char* pszName;
        DWORD dwStyle;
        const char* pszFace;  // null: the default font
        bool bBold, bUnderline;
        int nFirst, nLast;  // the selection
        int nTop;
        int cx;
        bool bDisabled;
        char chSpecial;
        int nCharSet = QCCS_SYSTEM;
        bool bText = false;  // the block holds UTF-8 and UTF-16 text instead of 0-255
        bool bBookmarks = false;
    };
    const DWORD kAll = QCS_FIELD_MASK | QCS_BAR_MASK | QCS_FIELD_NAMES | QCS_SEPARATORS | QCS_SELECTING;
    const Case cases[] = {
        { "demo", 0x452F23, nullptr, false, false, 5, 5, 0, 640, false, '.' },
        { "all fields, a range", kAll, nullptr, false, false, 17, 60, 0, 640, false, '.' },
        { "control codes as they are", kAll, nullptr, false, false, 0, 0, 0, 640, false, 0 },
        { "words", kAll | QCS_WORD_DATA, nullptr, false, false, 3, 9, 0, 640, false, 0 },
        { "words low to high", kAll | QCS_WORD_DATA | QCS_LOW_TO_HIGH, nullptr, false, false, 0, 0, 0, 900, false, '*' },
        { "bold", kAll, "Courier", true, false, 30, 40, 0, 640, false, '.' },
        { "underlined", kAll, "Courier", false, true, 30, 40, 0, 640, false, '.' },
        { "proportional", kAll, "Arial", false, false, 30, 40, 0, 640, false, '.' },
        { "disabled", kAll, nullptr, false, false, 30, 40, 0, 640, true, '.' },
        { "scrolled", kAll, nullptr, false, false, 100, 120, 96, 640, false, '.' },
        { "narrow", kAll, nullptr, false, false, 0, 3, 0, 200, false, '.' },
        { "wide", kAll, nullptr, false, false, 0, 255, 0, 1600, false, '.' },
        { "Windows-1252", kAll, nullptr, false, false, 0, 0, 0, 640, false, 0, QCCS_WINDOWS_1252 },
        { "ISO-8859-1", kAll, nullptr, false, false, 0, 0, 0, 640, false, '.', QCCS_ISO_8859_1 },
        { "OEM 437", kAll, nullptr, false, false, 0, 0, 0, 640, false, 0, QCCS_OEM_437 },
        { "ASCII", kAll, nullptr, false, false, 0, 0, 0, 640, false, '.', QCCS_ASCII },
        { "EBCDIC 037", kAll, nullptr, false, false, 0, 0, 0, 640, false, '.', QCCS_EBCDIC_037 },
        { "UTF-8 text", kAll, nullptr, false, false, 3, 9, 0, 640, false, '.', QCCS_UTF8, true },
        { "UTF-8 bytes", kAll, nullptr, false, false, 0, 0, 0, 640, false, 0, QCCS_UTF8 },
        { "UTF-16 text", kAll, nullptr, false, false, 0, 0, 0, 640, false, '.', QCCS_UTF16LE, true },
        { "UTF-16 big-endian words", kAll | QCS_WORD_DATA, nullptr, false, false, 0, 0, 0, 640, false, '.', QCCS_UTF16BE, true },
        { "UTF-8 proportional", kAll, "Arial", false, false, 0, 0, 0, 640, false, '.', QCCS_UTF8, true },
        { "bookmarks", kAll, nullptr, false, false, 2, 6, 0, 640, false, '.', QCCS_SYSTEM, false, true },
    };
    // Text in several scripts, in UTF-8 and UTF-16 little-endian after it.
    const char* const pszText = u8"Abc é € Ω Ж 中文 😀 end. ";
    const std::u16string strText16 = u"Abc é € Ω Ж 中文 😀 end. ";
    BYTE textBytes[256] = {};
    for (size_t i = 0, n = std::strlen(pszText); i < 128; ++i)
        textBytes[i] = static_cast<BYTE>(pszText[i % n]);
    for (size_t i = 0; i < 64; ++i) {
        const char16_t unit = strText16[i % strText16.size()];
        textBytes[128 + 2 * i] = static_cast<BYTE>(unit);
        textBytes[129 + 2 * i] = static_cast<BYTE>(unit >> 8);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_pCtrl->SetData(256, c.bText ? textBytes : m_data, m_reference, FALSE);
        m_pCtrl->SetCharSet(c.nCharSet, FALSE);
        m_pCtrl->SetBookmarks(c.bBookmarks ? std::vector<LONGLONG>{ 0, 3, 17, 40 } : std::vector<LONGLONG>{}, FALSE);
        m_pCtrl->SetGridStyle(c.dwStyle, FALSE);
        if (c.pszFace)
            ASSERT_TRUE(m_pCtrl->SetGridFont(c.pszFace, 8, c.bUnderline, c.bBold, FALSE, FALSE, FALSE));
        else
            ASSERT_TRUE(m_pCtrl->SetDefaultGridFont(FALSE));
        m_pCtrl->SetSpecialChar(c.chSpecial, FALSE);
        m_pCtrl->MoveWindow(0, 0, c.cx, 400);
        m_pCtrl->EnableWindow(!c.bDisabled);
        Paint();  // the layout the selection and the top row are set in
        m_pCtrl->SetTopIndex(c.nTop, FALSE);
        m_pCtrl->SetSelection(c.nFirst, c.nLast, FALSE);
        {
            // The fast path is taken for every font that allows it.
            CClientDC dc(m_pCtrl);
            CDCSelection font(dc, m_pCtrl->m_font);
            const bool bProportional = c.pszFace && lstrcmpA(c.pszFace, "Arial") == 0;
            EXPECT_EQ(m_pCtrl->MeasurePitch(dc).bByCell, c.bUnderline || bProportional);
        }
        m_pCtrl->m_nTextPathLimit = 2;
        const CPixels byCell = Paint();
        // Glyph runs drawn by the system, then glyphs written into the canvas.
        for (int nLimit : { 1, 0 }) {
            m_pCtrl->m_nTextPathLimit = nLimit;
            const CPixels fast = Paint();
            ASSERT_EQ(fast.Width(), byCell.Width());
            ASSERT_EQ(fast.Height(), byCell.Height());
            EXPECT_EQ(DifferingPixels(fast, byCell), 0) << "path limit " << nLimit;
        }
    }
    m_pCtrl->EnableWindow(TRUE);
}

TEST_F(PaintTest, EachCharacterSetDrawsItsCharacters)
{
    // What the character field draws for chosen bytes of each set: the characters, the symbol,
    // and nothing for the bytes that continue a character.
    constexpr char32_t kNone = CQuadrilleCtrl::kContinuation;
    struct Case {
        int nCharSet;
        std::vector<BYTE> bytes;
        char chSpecial;
        std::u32string drawn;
    };
    const Case cases[] = {
        { QCCS_SYSTEM, { 0x41, 0x01, 0x7F }, '.', U"A.\x7F" },
        { QCCS_SYSTEM, { 0x41, 0x01 }, 0, U"A\x01" },  // no symbol: the control code itself
        { QCCS_WINDOWS_1252, { 0x80, 0xE9, 0x81 }, '.', U"€é." },
        { QCCS_ISO_8859_1, { 0x80, 0xE9 }, '.', U".é" },
        { QCCS_OEM_437, { 0x01, 0xB0, 0x00 }, '.', U"☺░." },
        { QCCS_ASCII, { 0x41, 0xE9, 0x1F }, '*', U"A**" },
        { QCCS_EBCDIC_037, { 0xC1, 0x5F, 0x40 }, '.', U"A¬ " },
        { QCCS_UTF8, { 0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xFF }, '.', { U'A', U'é', kNone, U'€', kNone, kNone, U'.' } },
        { QCCS_UTF8, { 0xF0, 0x9F, 0x98, 0x80 }, '.', { U'😀', kNone, kNone, kNone } },
        { QCCS_UTF16LE, { 0x41, 0x00, 0xAC, 0x20 }, '.', { U'A', kNone, U'€', kNone } },
        { QCCS_UTF16BE, { 0x00, 0x41, 0xD8, 0x3D, 0xDE, 0x00 }, '.', { U'A', kNone, U'😀', kNone, kNone, kNone } },
    };
    for (const Case& c : cases) {
        BYTE block[8] = {};
        std::copy(c.bytes.begin(), c.bytes.end(), block);
        m_pCtrl->SetData(static_cast<int>(c.bytes.size()), block, nullptr, FALSE);
        m_pCtrl->SetCharSet(c.nCharSet, FALSE);
        m_pCtrl->SetSpecialChar(c.chSpecial, FALSE);
        qcore::ByteWindow window;
        m_pCtrl->ReadValues(window, 0, static_cast<LONGLONG>(c.bytes.size()));
        std::u32string drawn;
        m_pCtrl->GetDrawnChars(window, 0, static_cast<int>(c.bytes.size()), drawn);
        EXPECT_TRUE(drawn == c.drawn) << qcore::CharSetName(c.nCharSet);
    }
    // A word's character is its low byte's; in the system's code page the symbol stands for a
    // whole word below 32 only.
    BYTE words[6] = { 0x01, 0x41, 0x42, 0x02, 0x00, 0x05 };
    m_pCtrl->SetCharSet(QCCS_SYSTEM, FALSE);
    m_pCtrl->SetSpecialChar('.', FALSE);
    for (const DWORD dwOrder : { DWORD(0), DWORD(QCS_LOW_TO_HIGH) }) {
        m_pCtrl->SetGridStyle(QCS_DEFAULT_STYLE | QCS_WORD_DATA | dwOrder, FALSE);
        m_pCtrl->SetData(6, words, nullptr, FALSE);
        qcore::ByteWindow window;
        m_pCtrl->ReadValues(window, 0, 3);
        std::u32string drawn;
        m_pCtrl->GetDrawnChars(window, 0, 3, drawn);
        const std::u32string want = dwOrder ? std::u32string{ U'\x01', U'B', U'\0' } : std::u32string{ U'A', U'\x02', U'.' };
        EXPECT_TRUE(drawn == want) << dwOrder;
    }
}

TEST_F(PaintTest, TheTooltipAndTheBarTellTheCharacterInTheSet)
{
    BYTE block[4] = { 0x80, 0xE2, 0x82, 0xAC };
    m_pCtrl->SetData(4, block, nullptr, FALSE);
    m_pCtrl->SetTooltipFormat(CString("%A|%H"), FALSE);
    m_pCtrl->SetCharSet(QCCS_WINDOWS_1252, FALSE);
    EXPECT_STREQ(m_pCtrl->BuildTooltipText(0), u8"€|80");
    m_pCtrl->SetCharSet(QCCS_UTF8, FALSE);
    EXPECT_STREQ(m_pCtrl->BuildTooltipText(1), u8"€|E2");
    EXPECT_STREQ(m_pCtrl->BuildTooltipText(2), "|82");  // a continuation byte has no character of its own
    EXPECT_STREQ(m_pCtrl->BuildTooltipText(0), ".|80");  // not UTF-8 alone: the symbol
}

TEST_F(PaintTest, BookmarksAreMarkedInEveryField)
{
    constexpr COLORREF kBookmark = RGB(20, 40, 250);
    m_pCtrl->SetBookmarkColor(kBookmark, FALSE);
    m_pCtrl->SetBookmarks({ 0x41, 3, 3 }, FALSE);  // in any order, twice as good as once
    EXPECT_EQ(m_pCtrl->GetBookmarks(), (std::vector<LONGLONG>{ 3, 0x41 }));
    const CPixels px = Paint();
    for (int nPart : { QCH_HEX, QCH_ASCII }) {
        EXPECT_GT(px.Count(Cell(3, nPart), kBookmark), 0) << nPart;
        EXPECT_EQ(px.Count(Cell(2, nPart), kBookmark), 0) << nPart;
        EXPECT_EQ(px.Count(Cell(4, nPart), kBookmark), 0) << nPart;
    }
    m_pCtrl->SetBookmarks({}, FALSE);
    EXPECT_EQ(Paint().Count(Cell(3, QCH_HEX), kBookmark), 0);
}

TEST_F(PaintTest, AFixedNumberOfValuesARow)
{
    // Sixteen a row in a window too narrow for them: the columns run on past its edge; the
    // values shown are hit where they are drawn.
    m_pCtrl->SetValuesPerRow(16, FALSE);
    m_pCtrl->MoveWindow(0, 0, 300, 400);
    Paint();
    EXPECT_EQ(m_pCtrl->ValuesPerRow(), 16);
    EXPECT_EQ(m_pCtrl->GetValuesPerRow(), 16);
    LONGLONG nIndex = -1;
    EXPECT_EQ(m_pCtrl->HitTest64(Cell(17, QCH_HEX).CenterPoint(), nIndex), QCH_HEX);
    EXPECT_EQ(nIndex, 17);
    m_pCtrl->MoveWindow(0, 0, 1600, 400);  // room for more: still sixteen
    Paint();
    EXPECT_EQ(m_pCtrl->ValuesPerRow(), 16);
    m_pCtrl->SetValuesPerRow(0, FALSE);  // as many as fit again
    Paint();
    EXPECT_GT(m_pCtrl->ValuesPerRow(), 16);
}

}  // namespace
}  // namespace control_tests
