// The grid on the system's display: a new DPI makes its font again at that DPI's size and
// lays its rows out anew; the system's colours, and a high-contrast theme, reach every colour
// the host left at its default, and never one it set.
#include "ControlHarness.h"
#include "Pixels.h"
#include "SystemLook.h"
#include "fw/Dpi.h"

namespace control_tests {
namespace {

using testing_support::CPixels;
using testing_support::CSystemLook;

class DisplayTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        m_pCtrl->SetData(256, m_data, m_reference, FALSE);
        ShowAndPaint();
    }
    // The host is told as the system tells a top-level window; the layer passes it on.
    void ChangeDpi(UINT nDpi)
    {
        CRect rc;
        m_host.GetWindowRect(&rc);
        m_host.SendMessage(WM_DPICHANGED, MAKEWPARAM(nDpi, nDpi), reinterpret_cast<LPARAM>(&rc));
        ShowAndPaint();
    }
    LONG FontHeight() const
    {
        LOGFONTA lf = {};
        m_pCtrl->m_font.GetLogFont(&lf);
        return lf.lfHeight;
    }
    int ScrollBarWidth() const
    {
        CRect rc;
        m_pCtrl->m_wndScrollBar.GetWindowRect(&rc);
        return rc.Width();
    }
    // What a test compares before and after a round of DPI changes.
    struct Measures {
        LONG nFontHeight;
        int nRowHeight;
        int nPerPage;
        int cxScrollBar;
        LRESULT cxTip;  // the tooltip's widest line
        bool operator==(const Measures& o) const
        {
            return nFontHeight == o.nFontHeight && nRowHeight == o.nRowHeight && nPerPage == o.nPerPage &&
                   cxScrollBar == o.cxScrollBar && cxTip == o.cxTip;
        }
    };
    Measures Measure() const
    {
        return { FontHeight(), m_pCtrl->RowHeight(), m_pCtrl->ValuesPerPage(), ScrollBarWidth(),
                 m_pCtrl->m_wndToolTip.SendMessage(TTM_GETMAXTIPWIDTH) };
    }

    BYTE m_reference[256] = {};
};

TEST_F(DisplayTest, ANewDpiMakesTheFontAgainAndLaysTheRowsOut)
{
    // A TrueType face grows with the DPI (Wine's raster Courier, the default face, has one
    // size only).
    ASSERT_TRUE(m_pCtrl->SetGridFont("Tahoma", 8, FALSE, FALSE, FALSE, FALSE, TRUE));
    m_pCtrl->SetTooltipFormat("%A", TRUE);
    ShowAndPaint();
    const Measures at96 = Measure();
    ASSERT_EQ(m_pCtrl->GetGridDpi(), 96u);
    ASSERT_GT(at96.nPerPage, 0);
    ASSERT_GT(at96.cxTip, 0);
    for (UINT nDpi : { 144u, 192u, 120u }) {
        ChangeDpi(nDpi);
        const Measures now = Measure();
        EXPECT_EQ(m_pCtrl->GetGridDpi(), nDpi);
        // A font given in points is that many points at every DPI, to the pixel.
        EXPECT_EQ(now.nFontHeight, -::MulDiv(8, static_cast<int>(nDpi), 72)) << nDpi;
        EXPECT_GT(now.nRowHeight, at96.nRowHeight) << nDpi;
        EXPECT_LT(now.nPerPage, at96.nPerPage) << nDpi;
        EXPECT_NEAR(now.cxScrollBar, ::MulDiv(at96.cxScrollBar, static_cast<int>(nDpi), 96), 1) << nDpi;
        EXPECT_EQ(now.cxTip, ::MulDiv(static_cast<int>(at96.cxTip), static_cast<int>(nDpi), 96)) << nDpi;
    }
    // Back at 100 percent the grid is exactly as it was, with no rounding carried over.
    ChangeDpi(96);
    EXPECT_TRUE(Measure() == at96);
    // The default font too is 8 points at each DPI.
    ASSERT_TRUE(m_pCtrl->SetDefaultGridFont(FALSE));
    ChangeDpi(144);
    EXPECT_EQ(FontHeight(), -16);
}

TEST_F(DisplayTest, AHostsFontIsTakenAsMadeForTheDpiItWasGivenAt)
{
    struct Case {
        LONG nGiven;   // at 96 DPI
        LONG nAt192;   // the font the grid shows at 192 DPI
    };
    // A font that would be too tall for any grid at the new DPI leaves the one there is.
    const Case cases[] = { { -20, -40 }, { -13, -26 }, { -300, -300 } };
    for (const Case& c : cases) {
        LOGFONTA lf = {};
        lf.lfHeight = c.nGiven;
        lstrcpyA(lf.lfFaceName, "Tahoma");
        ASSERT_TRUE(m_pCtrl->SetGridFont(&lf, FALSE)) << c.nGiven;
        ChangeDpi(192);
        EXPECT_EQ(FontHeight(), c.nAt192) << c.nGiven;
        ChangeDpi(96);
        EXPECT_EQ(FontHeight(), c.nGiven) << c.nGiven;
    }
    // A font given at 192 DPI is the host's for that DPI, and half as tall at 96.
    ChangeDpi(192);
    LOGFONTA lf = {};
    lf.lfHeight = -30;
    lstrcpyA(lf.lfFaceName, "Tahoma");
    ASSERT_TRUE(m_pCtrl->SetGridFont(&lf, FALSE));
    EXPECT_EQ(FontHeight(), -30);
    ChangeDpi(96);
    EXPECT_EQ(FontHeight(), -15);
}

TEST_F(DisplayTest, AChildToldOfItsParentsChangeReadsItsWindowsDpi)
{
    // After WM_DPICHANGED_AFTERPARENT the grid measures at its window's DPI, which the system
    // keeps (Wine keeps every window at the screen's).
    ChangeDpi(144);
    m_pCtrl->SendMessage(WM_DPICHANGED_AFTERPARENT);
    EXPECT_EQ(m_pCtrl->GetGridDpi(), AfxGetDpiForWindow(m_pCtrl->m_hWnd));
    EXPECT_EQ(FontHeight(), -::MulDiv(8, static_cast<int>(m_pCtrl->GetGridDpi()), 72));
}

// System colours that differ from every colour the grid has of its own.
constexpr COLORREF kWindow = RGB(10, 20, 30);
constexpr COLORREF kWindowText = RGB(240, 230, 220);
constexpr COLORREF kHighlight = RGB(200, 40, 120);
constexpr COLORREF kHighlightText = RGB(5, 250, 5);
constexpr COLORREF kHotLight = RGB(250, 250, 10);
constexpr COLORREF kShadow = RGB(90, 91, 92);
constexpr COLORREF kGrayText = RGB(60, 200, 200);
constexpr COLORREF kHost = RGB(1, 2, 3);

class SystemColorsTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        ASSERT_TRUE(m_look.IsActive());
        const std::pair<int, COLORREF> colors[] = {
            { COLOR_WINDOW, kWindow }, { COLOR_WINDOWTEXT, kWindowText }, { COLOR_HIGHLIGHT, kHighlight },
            { COLOR_HIGHLIGHTTEXT, kHighlightText }, { COLOR_HOTLIGHT, kHotLight }, { COLOR_BTNSHADOW, kShadow },
            { COLOR_GRAYTEXT, kGrayText },
        };
        for (const auto& c : colors)
            m_look.SetSysColor(c.first, c.second);
    }
    // The hexadecimal cell of value nIndex as painted now.
    int CellPixels(const CPixels& px, int nIndex, COLORREF cr) const { return px.Count(m_pCtrl->GetPartRect(nIndex, QCH_HEX), cr); }

    CSystemLook m_look;
};

TEST_F(SystemColorsTest, TheSystemsNewColoursReachTheDefaultsAndNotTheHostsColours)
{
    m_pCtrl->SetColor(QCC_CONST_FG, kHost, FALSE);
    // The system tells the top-level window; the layer passes it on to the grid.
    m_host.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(m_pCtrl->GetColor(QCC_DATA_BG), kWindow);
    EXPECT_EQ(m_pCtrl->GetColor(QCC_SEPARATOR), kShadow);
    EXPECT_EQ(m_pCtrl->GetColor(QCC_CONST_FG), kHost);
    EXPECT_EQ(m_pCtrl->GetColor(QCC_CHANGED_FG), RGB(255, 0, 0));  // the grid's own colour
    EXPECT_EQ(m_pCtrl->m_look.crDisabledText, kShadow);
    EXPECT_FALSE(m_pCtrl->IsDefaultColor(QCC_CONST_FG));
    EXPECT_TRUE(m_pCtrl->IsDefaultColor(QCC_DATA_BG));
    // And the grid was drawn again in them.
    const CPixels px = CPixels::Paint(m_pCtrl->m_hWnd);
    EXPECT_GT(CellPixels(px, 5, kWindow), 0);
    EXPECT_GT(CellPixels(px, 0, kHost), 0);  // value 0 equals its reference

    // The automatic colour gives the index back to the system; so do the defaults.
    m_pCtrl->SetColor(QCC_CONST_FG, CLR_DEFAULT, FALSE);
    EXPECT_EQ(m_pCtrl->GetColor(QCC_CONST_FG), kWindowText);
    m_pCtrl->SetColor(QCC_DATA_BG, kHost, FALSE);
    m_pCtrl->SetDefaultColors(FALSE);
    EXPECT_EQ(m_pCtrl->GetColor(QCC_DATA_BG), kWindow);
    m_look.SetSysColor(COLOR_WINDOW, RGB(7, 7, 7));
    m_pCtrl->SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(m_pCtrl->GetColor(QCC_DATA_BG), RGB(7, 7, 7));
}

TEST_F(SystemColorsTest, UnderHighContrastEveryDefaultIsASystemColourOfItsKind)
{
    m_pCtrl->SetColor(QCC_ERROR_BG, kHost, FALSE);
    m_look.SetHighContrast(true);
    // A theme change reaches every window, the grid's too.
    m_pCtrl->SendMessage(WM_THEMECHANGED);
    struct Case {
        int nIndex;
        COLORREF cr;
    };
    // Text on the window, the highlight's text on the highlight, errors the other way round;
    // changed values stand out in the link colour.
    const Case cases[] = {
        { QCC_CONST_FG, kWindowText },  { QCC_DATA_BG, kWindow },         { QCC_CHANGED_FG, kHotLight },
        { QCC_EDIT_FG, kHighlightText }, { QCC_EDIT_BG, kHighlight },      { QCC_ERROR_FG, kWindow },
        { QCC_ERROR_BG, kHost },         { QCC_CARET_BG, kHighlight },     { QCC_ADDRESS_FG, kWindowText },
        { QCC_SEPARATOR, kWindowText },  { QCC_FIELD_NAME_FG, kWindowText }, { QCC_TRACK_RECT, kHighlight },
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_pCtrl->GetColor(c.nIndex), c.cr) << c.nIndex;
    EXPECT_EQ(m_pCtrl->m_look.crDisabledText, kGrayText);
    const CPixels px = CPixels::Paint(m_pCtrl->m_hWnd);
    EXPECT_GT(CellPixels(px, 0, kHighlight), 0);  // the caret
    EXPECT_GT(CellPixels(px, 5, kHotLight), 0);   // a changed value
    EXPECT_EQ(CellPixels(px, 5, RGB(255, 0, 0)), 0);
    // The caret's text in the highlight's text colour, not the values' ink that it would hide.
    EXPECT_GT(CellPixels(px, 0, kHighlightText), 0);
    EXPECT_EQ(CellPixels(px, 0, kWindowText), 0);
    // A mark of the host's own colour keeps the values' ink.
    m_pCtrl->SetColor(QCC_CARET_BG, kHost, FALSE);
    const CPixels pxHostMark = CPixels::Paint(m_pCtrl->m_hWnd);
    EXPECT_GT(CellPixels(pxHostMark, 0, kWindowText), 0);
    EXPECT_EQ(CellPixels(pxHostMark, 0, kHighlightText), 0);
    m_pCtrl->SetColor(QCC_CARET_BG, CLR_DEFAULT, FALSE);

    // The theme off, the grid's own colours come back.
    m_look.SetHighContrast(false);
    m_host.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(m_pCtrl->GetColor(QCC_CHANGED_FG), RGB(255, 0, 0));
    EXPECT_EQ(m_pCtrl->GetColor(QCC_CARET_BG), RGB(0, 255, 255));
    EXPECT_EQ(m_pCtrl->GetColor(QCC_ERROR_BG), kHost);
}

TEST_F(SystemColorsTest, ANewControlUnderHighContrastStartsInSystemColours)
{
    m_look.SetHighContrast(true);
    CProbeCtrl other;
    ASSERT_TRUE(other.Create(CRect(0, 0, 200, 100), &m_host, IDC_GRID + 1));
    EXPECT_EQ(other.GetColor(QCC_CHANGED_FG), kHotLight);
    EXPECT_EQ(other.GetColor(QCC_CARET_BG), kHighlight);
}

}  // namespace
}  // namespace control_tests
