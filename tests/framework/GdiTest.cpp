// GDI ownership: owning wrappers release what they replace, borrowed handles are never
// deleted, DC state and selections come back, palettes, and an owner-drawn button drawing
// itself through reflection.
#include "Diagnostics.h"
#include "TestWindows.h"

#include "fw/Controls.h"
#include "fw/DC.h"
#include "fw/Gdi.h"

#include <gtest/gtest.h>

using testing_support::CTestFrame;
using testing_support::Pump;

namespace {

// The zeroed fields leave the other choices to GDI's defaults. A negative height asks for a
// character height, a positive one for a cell height.
LOGFONTA Courier(int nHeight)
{
    LOGFONTA lf = {};
    lf.lfHeight = nHeight;
    lstrcpyA(lf.lfFaceName, "Courier");
    return lf;
}

TEST(GdiOwnership, RecreatingOneFontAThousandTimesLeaksNothing)
{
    CFont font;
    LOGFONTA lf = Courier(-13);
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    // Counted with one font already alive, so replacing it must keep the total level; a single
    // leak per round would add 1000.
    const int nBefore = AfxGdiObjectCount();
    for (int i = 0; i < 1000; ++i) {
        // Heights cycle from -10 to -16, so neighbouring rounds always ask for a different font.
        // The last round, i = 999, gives 999 % 7 = 5 and a height of -15.
        lf.lfHeight = -(10 + i % 7);
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
    }
    EXPECT_EQ(AfxGdiObjectCount(), nBefore);
    LOGFONTA got = {};
    font.GetLogFont(&got);
    EXPECT_EQ(got.lfHeight, lf.lfHeight);  // holds the last one
}

TEST(GdiOwnership, AFailedCreateKeepsTheHandleItHad)
{
    CPalette palette;
    LOGPALETTE lp = { 0x300, 1, { { 1, 2, 3, 0 } } };
    ASSERT_TRUE(palette.CreatePalette(&lp));
    HGDIOBJ hHeld = palette.m_hObject;
    // The new palette has to be made before the old one is released; releasing first would leave
    // the object empty after this failure.
    EXPECT_FALSE(palette.CreatePalette(nullptr));
    EXPECT_EQ(palette.m_hObject, hHeld);
    EXPECT_EQ(palette.GetEntryCount(), 1);
}

TEST(GdiOwnership, BorrowedAndStockHandlesAreNeverDeleted)
{
    CFont owner;
    LOGFONTA lf = Courier(-13);
    ASSERT_TRUE(owner.CreateFontIndirect(&lf));
    CClientDC dc(nullptr);
    {
        CFontHandle borrowed(owner);
        CBrushHandle stock = CBrushHandle::Stock(WHITE_BRUSH);
        CDCSelection selectFont(dc, borrowed);
        // Locals are destroyed in reverse order, so both selections put back the old objects
        // before the wrappers go.
        CDCSelection selectBrush(dc, stock);
    }
    // GetObjectType gives 0 for a handle that has been deleted, so the right type shows the font
    // is still alive.
    EXPECT_EQ(::GetObjectType(owner.m_hObject), static_cast<DWORD>(OBJ_FONT));
    EXPECT_EQ(::GetObjectType(::GetStockObject(WHITE_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
}

TEST(GdiOwnership, DCStateAndSelectionsComeBack)
{
    CClientDC dc(nullptr);
    const COLORREF crBefore = dc.GetTextColor();
    HGDIOBJ hFontBefore = ::GetCurrentObject(dc, OBJ_FONT);
    CFont font;
    LOGFONTA lf = Courier(-20);
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    {
        // Restores the whole state at the end of the block, colour and font together, so
        // SelectObject needs no matching call.
        CDCState state(dc);
        dc.SetTextColor(RGB(1, 2, 3));
        dc.SelectObject(&font);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), font.m_hObject);
    }
    EXPECT_EQ(dc.GetTextColor(), crBefore);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), hFontBefore);
    {
        // Undoes just its own selection. The font must be out of the DC by the end, as it is
        // destroyed before dc.
        CDCSelection selection(dc, font);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), font.m_hObject);
    }
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), hFontBefore);
}

// The system sends WM_DRAWITEM to the button's parent. DrawItem runs only because the parent hands
// the message back to the control.
class COwnerDrawn : public CButton {
public:
    int m_nDrawn = 0;
    UINT m_nDrawnId = 0;
    void DrawItem(LPDRAWITEMSTRUCT pDraw) override
    {
        ++m_nDrawn;
        m_nDrawnId = pDraw->CtlID;
        CDC::FromHandle(pDraw->hDC)->FillSolidRect(&pDraw->rcItem, RGB(0, 0, 255));
    }
};

TEST(Reflection, OwnerDrawnButtonDrawsItself)
{
    CTestFrame parent;
    ASSERT_TRUE(parent.CreateFrame(100, 60));
    COwnerDrawn button;
    ASSERT_TRUE(button.Create("b", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 40, 20), &parent, 55));
    parent.ShowWindow(SW_SHOW);
    parent.UpdateWindow();
    Pump();
    // At least once, not exactly: the system may ask for more than one drawing while the window is
    // shown.
    EXPECT_GE(button.m_nDrawn, 1);
    EXPECT_EQ(button.m_nDrawnId, 55u);
    parent.ShowWindow(SW_HIDE);
}

}  // namespace
