// Folio on the system's display: a DPI change sent to the live frame (the frame's new place,
// the grid's font and rows, the tool bar's images and size, the status bar), the application
// manifest in both programs with the version-6 common controls it brings, and the system's
// colours reaching the grid through the frame.
#include "FolioHarness.h"
#include "StatisticsWnd.h"
#include "SystemLook.h"
#include "TestWindows.h"

#include "fw/Dpi.h"
#include "fw/PaneBar.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace folio_tests {
namespace {

using testing_support::Pump;

CRect WindowRectOf(HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

CRect ClientRectOf(HWND hWnd)
{
    CRect rc;
    ::GetClientRect(hWnd, &rc);
    return rc;
}

class FolioDisplayTest : public FolioTest {
protected:
    // The system's message to the frame: the DPI and the place it suggests, the frame's own
    // grown or shrunk by the same factor.
    CRect ChangeDpi(UINT nDpi)
    {
        const CRect rc = WindowRectOf(m_pFrame->m_hWnd);
        const UINT nOld = m_pGrid->GetGridDpi();
        CRect rcSuggested(rc.TopLeft(), CSize(::MulDiv(rc.Width(), static_cast<int>(nDpi), static_cast<int>(nOld)),
                                              ::MulDiv(rc.Height(), static_cast<int>(nDpi), static_cast<int>(nOld))));
        m_pFrame->SendMessage(WM_DPICHANGED, MAKEWPARAM(nDpi, nDpi), reinterpret_cast<LPARAM>(&rcSuggested));
        m_pGrid->UpdateWindow();
        Pump();
        return rcSuggested;
    }
    struct Layout {
        CRect rcToolBar, rcStatus, rcView;
        CSize sizeImage;
        int nCellHeight;
        int nRows;
        LONG nStatusFont;
    };
    LONG StatusFontHeight() const
    {
        LOGFONTA lf = {};
        HGDIOBJ hFont = reinterpret_cast<HGDIOBJ>(m_pFrame->m_wndStatusBar.SendMessage(WM_GETFONT));
        ::GetObjectA(hFont ? hFont : ::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
        return lf.lfHeight;
    }
    Layout Measure() const
    {
        Layout l;
        l.rcToolBar = WindowRectOf(m_pFrame->m_wndToolBar.m_hWnd);
        l.rcStatus = WindowRectOf(m_pFrame->m_wndStatusBar.m_hWnd);
        l.rcView = WindowRectOf(m_pView->m_hWnd);
        l.sizeImage = m_pFrame->m_wndToolBar.GetImageSize();
        l.nCellHeight = m_pGrid->GetPartRect(0, QCH_HEX).Height();
        l.nRows = m_pGrid->GetShownValuesPerRow() > 0 ? m_pGrid->GetValuesPerPage() / m_pGrid->GetShownValuesPerRow() : 0;
        l.nStatusFont = StatusFontHeight();
        return l;
    }
};

// The statistics pane measures its text and parts again at a new DPI, and back at 100 percent
// they are as they were.
TEST_F(FolioDisplayTest, TheStatisticsPaneMeasuresItsTextAtANewDpi)
{
    Command(ID_VIEW_STATISTICS);
    Pump();
    auto* pPane = dynamic_cast<CPaneBar*>(m_pFrame->GetControlBar(IDC_STATISTICS_PANE));
    ASSERT_NE(pPane, nullptr);
    auto* pPictures = dynamic_cast<CStatisticsWnd*>(pPane->GetContent());
    ASSERT_NE(pPictures, nullptr);
    const int cyStrip = pPictures->GetStripRect().Height();
    ASSERT_GT(cyStrip, 0);
    ChangeDpi(192);
    EXPECT_NEAR(pPictures->GetStripRect().Height(), 2 * cyStrip, 4);
    ChangeDpi(96);
    EXPECT_EQ(pPictures->GetStripRect().Height(), cyStrip);
}

TEST_F(FolioDisplayTest, ADpiChangeSentToTheFrameMeasuresEveryPartAgain)
{
    // Small enough to grow to 200 percent on the screen; and a face that has every size
    // (Wine's raster Courier, Folio's own, has one).
    m_pFrame->MoveWindow(0, 0, 400, 300);
    ASSERT_TRUE(m_pGrid->SetGridFont("Tahoma", 8, FALSE, FALSE, FALSE, FALSE, TRUE));
    m_pGrid->UpdateWindow();
    Pump();
    const Layout at96 = Measure();
    ASSERT_EQ(at96.sizeImage, CSize(16, 15));
    struct Case {
        UINT nDpi;
        CSize sizeImage;  // the images drawn for the scale, or for the largest below it
    };
    const Case cases[] = { { 144, CSize(24, 23) }, { 192, CSize(32, 30) }, { 120, CSize(16, 15) } };
    for (const Case& c : cases) {
        const CRect rcSuggested = ChangeDpi(c.nDpi);
        const Layout now = Measure();
        EXPECT_EQ(WindowRectOf(m_pFrame->m_hWnd), rcSuggested) << c.nDpi;
        EXPECT_EQ(m_pGrid->GetGridDpi(), c.nDpi);
        LOGFONTA lf = {};
        m_pGrid->GetGridFont().GetLogFont(&lf);
        EXPECT_EQ(lf.lfHeight, -::MulDiv(8, static_cast<int>(c.nDpi), 72)) << c.nDpi;
        EXPECT_NEAR(now.nCellHeight, ::MulDiv(at96.nCellHeight, static_cast<int>(c.nDpi), 96), 2) << c.nDpi;
        // The rows fill the view below the first at the new row height.
        const int nBelowTop = ClientRectOf(m_pGrid->m_hWnd).Height() - m_pGrid->GetPartRect(0, QCH_HEX).top;
        EXPECT_NEAR(now.nRows, nBelowTop / now.nCellHeight, 1) << c.nDpi;
        EXPECT_EQ(now.sizeImage, c.sizeImage) << c.nDpi;
        // The buttons are their images with margins at the new scale; the status bar's font
        // is its first one at the new DPI.
        const DWORD dwButton = static_cast<DWORD>(m_pFrame->m_wndToolBar.SendMessage(TB_GETBUTTONSIZE));
        const int nMargin = AfxScaleForDpi(7, c.nDpi);
        EXPECT_EQ(CSize(LOWORD(dwButton), HIWORD(dwButton)), CSize(now.sizeImage.cx + nMargin, now.sizeImage.cy + nMargin))
            << c.nDpi;
        EXPECT_GE(now.rcToolBar.Height(), HIWORD(dwButton)) << c.nDpi;
        EXPECT_EQ(StatusFontHeight(), ::MulDiv(at96.nStatusFont, static_cast<int>(c.nDpi), 96)) << c.nDpi;
        EXPECT_GT(now.rcStatus.Height(), at96.rcStatus.Height()) << c.nDpi;
        EXPECT_EQ(m_pFrame->m_wndToolBar.GetBarDpi(), c.nDpi);
        // The frame laid its parts out again round the view.
        EXPECT_EQ(now.rcToolBar.bottom, now.rcView.top) << c.nDpi;
        EXPECT_EQ(now.rcStatus.top, now.rcView.bottom) << c.nDpi;

        // Back at 100 percent, everything is where and as large as it was.
        ChangeDpi(96);
        const Layout back = Measure();
        EXPECT_EQ(back.rcToolBar, at96.rcToolBar) << c.nDpi;
        EXPECT_EQ(back.rcStatus, at96.rcStatus) << c.nDpi;
        EXPECT_EQ(back.rcView, at96.rcView) << c.nDpi;
        EXPECT_EQ(back.sizeImage, at96.sizeImage) << c.nDpi;
        EXPECT_EQ(back.nCellHeight, at96.nCellHeight) << c.nDpi;
        EXPECT_EQ(back.nStatusFont, at96.nStatusFont) << c.nDpi;
    }
}

TEST_F(FolioDisplayTest, AFloatingToolBarsWindowFitsTheBarAtItsNewDpi)
{
    CToolBar& bar = m_pFrame->m_wndToolBar;
    m_pFrame->FloatControlBar(&bar, CPoint(100, 100));
    Pump();
    CMiniDockFrameWnd* pFloat = bar.GetDockingFrame();
    ASSERT_NE(pFloat, nullptr);
    const CSize sizeAt96 = ClientRectOf(pFloat->m_hWnd).Size();
    for (UINT nDpi : { 192u, 96u }) {
        // The floating window is a top-level window of its own, which the system tells itself.
        CRect rcSuggested(200, 150, 600, 300);
        pFloat->SendMessage(WM_DPICHANGED, MAKEWPARAM(nDpi, nDpi), reinterpret_cast<LPARAM>(&rcSuggested));
        Pump();
        EXPECT_EQ(bar.GetBarDpi(), nDpi);
        EXPECT_EQ(WindowRectOf(pFloat->m_hWnd).TopLeft(), rcSuggested.TopLeft()) << nDpi;
        // The window holds the bar exactly, at the bar's size for the DPI.
        EXPECT_EQ(ClientRectOf(pFloat->m_hWnd).Size(), WindowRectOf(bar.m_hWnd).Size()) << nDpi;
        EXPECT_EQ(WindowRectOf(bar.m_hWnd).Size(), bar.CalcFixedLayout(FALSE, TRUE)) << nDpi;
    }
    EXPECT_EQ(ClientRectOf(pFloat->m_hWnd).Size(), sizeAt96);
}

TEST_F(FolioDisplayTest, TheSystemsColoursReachTheGridThroughTheFrame)
{
    testing_support::CSystemLook look;
    ASSERT_TRUE(look.IsActive());
    look.SetSysColor(COLOR_WINDOW, RGB(10, 20, 30));
    m_pFrame->SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(m_pGrid->GetColor(QCC_DATA_BG), RGB(10, 20, 30));
    look.SetHighContrast(true);
    look.SetSysColor(COLOR_HOTLIGHT, RGB(250, 250, 10));
    m_pFrame->SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(m_pGrid->GetColor(QCC_CHANGED_FG), RGB(250, 250, 10));
}

// How many pixels of tool-bar image nImage, drawn on a background of crBack, have colour cr.
int ImagePixels(const CToolBar& bar, int nImage, COLORREF crBack, COLORREF cr)
{
    HIMAGELIST hImages = reinterpret_cast<HIMAGELIST>(bar.SendMessage(TB_GETIMAGELIST));
    const CSize size = bar.GetImageSize();
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, size.cx, size.cy);
    ::ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    HBRUSH hBack = ::CreateSolidBrush(crBack);
    const RECT rc = { 0, 0, size.cx, size.cy };
    ::FillRect(hMem, &rc, hBack);
    ::DeleteObject(hBack);
    ::ImageList_Draw(hImages, nImage, hMem, 0, 0, ILD_NORMAL);
    int nCount = 0;
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x)
            nCount += ::GetPixel(hMem, x, y) == cr;
    }
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    return nCount;
}

TEST_F(FolioDisplayTest, TheToolBarsImagesTakeTheSystemsNewButtonColours)
{
    const CToolBar& bar = m_pFrame->m_wndToolBar;
    constexpr COLORREF kBack = RGB(90, 10, 90);
    constexpr COLORREF kText = RGB(200, 0, 100);
    // The picture's face shows what is behind it; its black is the button text's colour.
    const int nBlack = ImagePixels(bar, 0, kBack, ::GetSysColor(COLOR_BTNTEXT));
    ASSERT_GT(nBlack, 0);
    const int nFace = ImagePixels(bar, 0, kBack, kBack);
    EXPECT_GT(nFace, 0);
    EXPECT_EQ(ImagePixels(bar, 0, kBack, ::GetSysColor(COLOR_BTNFACE)), 0);
    testing_support::CSystemLook look;
    ASSERT_TRUE(look.IsActive());
    look.SetSysColor(COLOR_BTNTEXT, kText);
    m_pFrame->SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(ImagePixels(bar, 0, kBack, kText), nBlack);
    EXPECT_EQ(ImagePixels(bar, 0, kBack, kBack), nFace);
}

std::string Lower(std::string str)
{
    std::transform(str.begin(), str.end(), str.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return str;
}

// The application manifest of a program file (null: this test program), or empty.
std::string ManifestOf(LPCTSTR lpszProgram)
{
    HMODULE hModule = lpszProgram ? ::LoadLibraryExA(lpszProgram, nullptr, LOAD_LIBRARY_AS_DATAFILE) : ::GetModuleHandleA(nullptr);
    std::string strManifest;
    if (HRSRC hResource = hModule ? ::FindResourceA(hModule, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24)) : nullptr) {
        const char* pText = static_cast<const char*>(::LockResource(::LoadResource(hModule, hResource)));
        strManifest.assign(pText, ::SizeofResource(hModule, hResource));
    }
    if (lpszProgram && hModule)
        ::FreeLibrary(hModule);
    return strManifest;
}

TEST_F(FolioDisplayTest, BothProgramsCarryTheManifestOfVersion6ControlsAndPerMonitorDpi)
{
    for (LPCTSTR lpszProgram : { QUADRILLE_FOLIO_EXE, QUADRILLE_DEMO_EXE, static_cast<LPCTSTR>(nullptr) }) {
        const std::string strManifest = ManifestOf(lpszProgram);
        const char* pszName = lpszProgram ? lpszProgram : "this test program";
        EXPECT_NE(strManifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos) << pszName;
        EXPECT_NE(strManifest.find(">PerMonitorV2"), std::string::npos) << pszName;
        EXPECT_NE(strManifest.find(">true/pm<"), std::string::npos) << pszName;
    }
    // The loader took it: the process's settings say so.
    using QueryFn = BOOL(WINAPI*)(DWORD, HANDLE, LPCWSTR, LPCWSTR, LPWSTR, SIZE_T, SIZE_T*);
    const auto pfnQuery = reinterpret_cast<QueryFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "QueryActCtxSettingsW")));
    ASSERT_NE(pfnQuery, nullptr);
    WCHAR szValue[64] = {};
    SIZE_T nLength = 0;
    ASSERT_TRUE(pfnQuery(0, nullptr, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness", szValue,
                         64, &nLength));
    EXPECT_STREQ(szValue, L"PerMonitorV2, PerMonitor");
}

TEST_F(FolioDisplayTest, TheBarsAndTheirTipsAreTheVersion6CommonControls)
{
    // Each control's window procedure is the side-by-side version 6 of comctl32's.
    const HWND windows[] = {
        m_pFrame->m_wndToolBar.m_hWnd,
        m_pFrame->m_wndStatusBar.m_hWnd,
        reinterpret_cast<HWND>(m_pFrame->m_wndToolBar.SendMessage(TB_GETTOOLTIPS)),
        m_pGrid->GetTooltipCtrl()->m_hWnd,
    };
    for (HWND hWnd : windows) {
        ASSERT_NE(hWnd, nullptr);
        const std::string strPath = testing_support::ClassModulePath(hWnd);
        EXPECT_NE(Lower(strPath).find("microsoft.windows.common-controls"), std::string::npos) << strPath;
        EXPECT_NE(Lower(strPath).find("_6.0."), std::string::npos) << strPath;
    }
}

}  // namespace
}  // namespace folio_tests
