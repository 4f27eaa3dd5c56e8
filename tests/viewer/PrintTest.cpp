// Printing from Folio on a machine without a printer: the system's dialogs say so and nothing
// else happens; the print dialog's selection; print preview in the frame, its pages, paging
// and zoom, and the view given back as it was.
#include "Diagnostics.h"
#include "FolioHarness.h"
#include "Pixels.h"

namespace folio_tests {
namespace {

using testing_support::CDialogCloser;
using testing_support::CPixels;
using testing_support::Pump;
using testing_support::ThreadWindowCount;

// What Close must give back.
struct ViewState {
    // The selection's two ends are kept apart from the current value, so a range that came back
    // with its caret elsewhere still counts as a change.
    int nTop, nFirst, nLast, nCurrent;
    HWND hFocus;
    CRect rcView;
    // Equal only when all six members are. A test that compares with this learns that something
    // moved, not which member it was.
    bool operator==(const ViewState& o) const
    {
        return nTop == o.nTop && nFirst == o.nFirst && nLast == o.nLast && nCurrent == o.nCurrent &&
               hFocus == o.hFocus && rcView == o.rcView;
    }
};

// The fixture for the print and preview tests. Its helpers look the preview and its bar up through
// the frame at each call, so they also work before a preview opens and after it closes. Without a
// preview they give null, false or an empty string.
class PrintTest : public FolioTest {
protected:
    // The base comes first: googletest still runs TearDown after a skip in SetUp, and the skip
    // itself keeps the test body from running.
    void SetUp() override
    {
        FolioTest::SetUp();
        if (testing_support::PrinterInstalled())
            GTEST_SKIP() << "these tests are about a machine without a printer";
    }

    ViewState State() const
    {
        ViewState s = {};
        s.nTop = m_pGrid->GetTopIndex();
        m_pGrid->GetSelection(s.nFirst, s.nLast);
        s.nCurrent = m_pGrid->GetCurrentIndex();
        s.hFocus = ::GetFocus();
        // In screen coordinates, so a view that came back in another place or size, for instance
        // because a bar was not put back, is noticed too.
        m_pView->GetWindowRect(&s.rcView);
        return s;
    }
    // A file of several pages, shown, with a range selected and the rows scrolled.
    void ShowScrolledSelection()
    {
        std::vector<BYTE> bytes(16384);
        // The cast keeps the low byte: value 20 is 260, stored as 4. As 13 is odd, each run of 256
        // values holds every byte once.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<BYTE>(i * 13);
        OpenThroughDialog(WriteFile("pages.bin", bytes));
        // Sent before the selection and the top row are set, so nothing the command does to them
        // can outlast the two calls below.
        Command(ID_SELECTING);
        m_pGrid->SetFocus();
        // Both ends belong to the range: 1000 to 1300 is 301 values, the count the selection job
        // expects further down.
        m_pGrid->SetSelection(1000, 1300);
        // Set after the selection, so that this row stands even if selecting scrolled the grid.
        m_pGrid->SetTopIndex(960);
        Pump();
    }
    CPreviewView* Preview() const
    {
        CView* pActive = m_pFrame->GetActiveView();
        // The class is checked before the cast because the frame's active view is the ordinary one
        // whenever no preview is open. Null therefore doubles as the tests' sign that the preview
        // has ended.
        return pActive && pActive->IsKindOf(RUNTIME_CLASS(CPreviewView)) ? static_cast<CPreviewView*>(pActive) : nullptr;
    }
    CString BarMessage() const
    {
        auto* pBar = static_cast<CPreviewBar*>(m_pFrame->GetControlBar(AFX_IDW_PREVIEW_BAR));
        return pBar ? pBar->GetMessage() : CString();
    }
    // A preview bar button after the idle update: enabled, and its caption.
    bool ButtonEnabled(UINT nID) const
    {
        // The buttons take their state from the idle update. Read without it, they would still
        // show how things stood before the last command.
        AfxIdle();
        CWnd* pBar = m_pFrame->GetControlBar(AFX_IDW_PREVIEW_BAR);
        // False can mean a disabled button, but also that there is no bar or no such button. A
        // test expecting false should know that the preview is open.
        return pBar && ::IsWindowEnabled(::GetDlgItem(pBar->m_hWnd, static_cast<int>(nID)));
    }
    CString ButtonText(UINT nID) const
    {
        AfxIdle();
        CWnd* pBar = m_pFrame->GetControlBar(AFX_IDW_PREVIEW_BAR);
        char szText[64] = {};
        if (pBar)
            ::GetDlgItemTextA(pBar->m_hWnd, static_cast<int>(nID), szText, sizeof(szText));
        return szText;
    }
};

TEST_F(PrintTest, ThePrintCommandsAreOffered)
{
    for (UINT nID : { ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP })
        EXPECT_EQ(MenuState(nID) & MF_GRAYED, 0u) << nID;
    AfxIdle();
    // The tool bar's button is also brought up to date at idle, hence the call before it.
    EXPECT_TRUE(m_pFrame->m_wndToolBar.GetButtonState(ID_FILE_PRINT) & TBSTATE_ENABLED);
}

TEST_F(PrintTest, WithoutAPrinterEachDialogSaysSoAndNothingElseHappens)
{
    ShowScrolledSelection();
    const ViewState before = State();
    const int nWindows = ThreadWindowCount();
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        { "Print", [this] { Command(ID_FILE_PRINT); } },
        { "Ctrl+P", [this] { testing_support::PressWithCtrl(m_pGrid->m_hWnd, 'P'); } },
        { "Print direct", [this] { Command(ID_FILE_PRINT_DIRECT); } },
        { "Print Setup", [this] { Command(ID_FILE_PRINT_SETUP); } },
        { "the tool bar's Print", [this] {
              ::SendMessageA(m_pFrame->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT, BN_CLICKED),
                             reinterpret_cast<LPARAM>(m_pFrame->m_wndToolBar.m_hWnd));
          } },
    };
    for (const Case& c : cases) {
        ::SetActiveWindow(m_pFrame->m_hWnd);
        // The focus is part of the state compared below, and a dialog of the round before may have
        // moved it. Each round starts with it on the grid, as it was when the state was taken.
        m_pGrid->SetFocus();
        {
            // In place before the command runs: a modal dialog does not return until something
            // answers it.
            CDialogCloser closer(IDOK);
            c.run();
            Pump();
            EXPECT_EQ(closer.Closed(), 1) << c.name;
            EXPECT_NE(closer.LastText().Find("install a printer"), -1) << c.name << ": " << closer.LastText().str();
        }
        EXPECT_EQ(ThreadWindowCount(), nWindows) << c.name;
        EXPECT_TRUE(State() == before) << c.name;
        // Both handles stay null: no printer was found, so no device names or settings may be left
        // with the application.
        EXPECT_EQ(m_pApp->m_hDevNames, nullptr) << c.name;
        EXPECT_EQ(m_pApp->m_hDevMode, nullptr) << c.name;
    }
    EXPECT_EQ(Shown().size(), 16384u);
}

TEST_F(PrintTest, ThePrintDialogOffersASelectedRangeAndPrintsItAlone)
{
    // Calls the view's own step directly, with a closer to answer the message. The caller owns the
    // print info, so the dialog's flags can still be read after the call has failed.
    auto prepare = [this](CPrintInfo& info) {
        CDialogCloser closer(IDOK);
        return m_pView->OnPreparePrinting(&info);
    };
    {
        CPrintInfo info;
        EXPECT_FALSE(prepare(info));  // no printer
        EXPECT_NE(info.m_pPD->m_pd.Flags & PD_NOSELECTION, 0u) << "only the caret: nothing to offer";
        EXPECT_EQ(info.m_pPD->m_pd.Flags & PD_NOPAGENUMS, 0u) << "pages can always be chosen";
    }
    ShowScrolledSelection();
    CPrintInfo info;
    EXPECT_FALSE(prepare(info));
    EXPECT_EQ(info.m_pPD->m_pd.Flags & PD_NOSELECTION, 0u);

    // What the user chose decides the values laid out; the preview always shows them all.
    CStandInPrinterDC printer;
    struct Case {
        const char* name;
        DWORD dwFlags;
        BOOL bPreview;
        int nFirst, nCount;
    };
    // PD_ALLPAGES is zero, so that case is simply the absence of PD_SELECTION. The third case asks
    // for the selection and still expects all 16384 values, as the preview flag overrides it.
    const Case cases[] = {
        { "the selection", PD_SELECTION, FALSE, 1000, 301 },
        { "all", PD_ALLPAGES, FALSE, 0, 16384 },
        { "the selection in a preview", PD_SELECTION, TRUE, 0, 16384 },
    };
    for (const Case& c : cases) {
        // A fresh job each time, with the flags written in by hand in place of a user's choice,
        // since no dialog can succeed here.
        CPrintInfo job;
        job.m_bPreview = c.bPreview;
        job.m_pPD->m_pd.Flags = c.dwFlags;
        m_pView->OnBeginPrinting(&printer, &job);
        EXPECT_EQ(m_pView->GetPages().GetLayout().nFirst, c.nFirst) << c.name;
        EXPECT_EQ(m_pView->GetPages().GetLayout().nCount, c.nCount) << c.name;
        EXPECT_EQ(static_cast<int>(job.GetMaxPage()), m_pView->GetPages().GetPageCount()) << c.name;
        m_pView->OnEndPrinting(&printer, &job);
    }
}

TEST_F(PrintTest, PreviewTakesTheViewsPlaceAndCloseGivesItBackUnchanged)
{
    ShowScrolledSelection();
    const ViewState before = State();
    // Kept to check at the end that the very same menu is put back, not merely some menu.
    HMENU hMenu = ::GetMenu(m_pFrame->m_hWnd);
    const int nWindows = ThreadWindowCount();

    Command(ID_FILE_PRINT_PREVIEW);
    Pump();
    CPreviewView* pPreview = Preview();
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), nullptr);
    EXPECT_FALSE(m_pFrame->IsControlBarVisible(&m_pFrame->m_wndToolBar));
    EXPECT_TRUE(m_pFrame->IsControlBarVisible(&m_pFrame->m_wndStatusBar));
    EXPECT_FALSE(m_pView->IsWindowVisible());
    EXPECT_TRUE(pPreview->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), pPreview->m_hWnd);
    EXPECT_TRUE(pPreview->IsStandIn());
    const UINT nPages = pPreview->GetPageCount();
    EXPECT_EQ(static_cast<int>(nPages), m_pView->GetPages().GetPageCount());
    // The paging below needs room: page 2 must not be the last one, and the page before the last
    // must differ from those seen earlier.
    ASSERT_GT(nPages, 3u);
    CString strWant;
    strWant.Format("Page 1 of %u  -  No printer: laid out for %s, 600 dpi", nPages, CStandInPrinterDC().GetPaperName());
    EXPECT_STREQ(BarMessage(), strWant);

    // The page is white on the grey, with text on it.
    const CPixels shot = CPixels::Paint(pPreview->m_hWnd);
    const CRect rcPage = pPreview->GetPageRect(0);
    // Halfway between the window's left edge and the page, so on the background whatever the
    // page's size.
    EXPECT_EQ(shot.At(rcPage.left / 2, rcPage.top + 10), ::GetSysColor(COLOR_APPWORKSPACE));
    EXPECT_EQ(shot.At(rcPage.CenterPoint().x, rcPage.bottom - 3), RGB(255, 255, 255));
    // The page's area less its white pixels leaves those that were drawn on. More than 100 of them
    // means there is text, without tying the test to a font.
    EXPECT_GT(rcPage.Width() * rcPage.Height() - shot.Count(rcPage, RGB(255, 255, 255)), 100);

    // Paging: the commands of disabled buttons do nothing.
    EXPECT_FALSE(ButtonEnabled(AFX_ID_PREVIEW_PREV));
    Command(AFX_ID_PREVIEW_PREV);
    EXPECT_EQ(pPreview->GetCurrentPage(), 1u);
    Command(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(pPreview->GetCurrentPage(), 2u);
    EXPECT_TRUE(ButtonEnabled(AFX_ID_PREVIEW_PREV));
    testing_support::PostAndPump(pPreview->m_hWnd, WM_KEYDOWN, VK_END, 1);
    EXPECT_EQ(pPreview->GetCurrentPage(), nPages);
    EXPECT_FALSE(ButtonEnabled(AFX_ID_PREVIEW_NEXT));
    Command(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(pPreview->GetCurrentPage(), nPages);
    testing_support::PostAndPump(pPreview->m_hWnd, WM_KEYDOWN, VK_PRIOR, 1);
    EXPECT_EQ(pPreview->GetCurrentPage(), nPages - 1);

    // Two pages side by side end with the last two; the button offers one page again.
    EXPECT_STREQ(ButtonText(AFX_ID_PREVIEW_NUMPAGE), "&Two Page");
    // Sent from the page before the last, so the pair is already the final one and Next has
    // nowhere to go. With 10 pages, it stays on 9 and the bar reads "Pages 9-10 of 10".
    Command(AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(pPreview->GetShownPageCount(), 2);
    EXPECT_STREQ(ButtonText(AFX_ID_PREVIEW_NUMPAGE), "&One Page");
    Command(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(pPreview->GetCurrentPage(), nPages - 1);
    EXPECT_LT(pPreview->GetPageRect(0).right, pPreview->GetPageRect(1).left);
    strWant.Format("Pages %u-%u of %u", nPages - 1, nPages, nPages);
    // Found at 0 means the message begins with this text; what follows it is left open.
    EXPECT_EQ(BarMessage().Find(strWant), 0) << BarMessage().str();

    // Zoom: one page, up to its real size on the screen, with scroll bars round it.
    EXPECT_FALSE(ButtonEnabled(AFX_ID_PREVIEW_ZOOMOUT));
    Command(AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(pPreview->GetZoom(), 1);
    EXPECT_EQ(pPreview->GetShownPageCount(), 1);
    EXPECT_FALSE(ButtonEnabled(AFX_ID_PREVIEW_NUMPAGE));
    Command(AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(pPreview->GetZoom(), CPreviewView::kMaxZoom);
    EXPECT_FALSE(ButtonEnabled(AFX_ID_PREVIEW_ZOOMIN));
    CStandInPrinterDC printer;
    // The page's width in printer dots becomes inches at 600 dpi, then pixels at 96 to the inch:
    // 5100 dots would be 816 pixels. One pixel either way allows for rounding.
    EXPECT_NEAR(pPreview->GetPageRect(0).Width(), printer.GetDeviceCaps(PHYSICALWIDTH) * 96.0 / 600, 1.0);
    SCROLLINFO si = { sizeof(si), SIF_ALL, 0, 0, 0, 0, 0 };
    ::GetScrollInfo(pPreview->m_hWnd, SB_VERT, &si);
    // A scroll range includes its last position, so its length is nMax + 1. Only a length above
    // the page size leaves anything to scroll.
    EXPECT_GT(si.nMax + 1, static_cast<int>(si.nPage));
    const int nTopBefore = pPreview->GetPageRect(0).top;
    testing_support::PostAndPump(pPreview->m_hWnd, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_LT(pPreview->GetPageRect(0).top, nTopBefore);
    Command(AFX_ID_PREVIEW_ZOOMOUT);
    Command(AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(pPreview->GetZoom(), 0);
    // The choice of two pages outlasts the zoom, which showed one page only for as long as it
    // lasted.
    EXPECT_EQ(pPreview->GetShownPageCount(), 2);

    Command(AFX_ID_PREVIEW_CLOSE);
    Pump();
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), hMenu);
    EXPECT_TRUE(m_pFrame->IsControlBarVisible(&m_pFrame->m_wndToolBar));
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_PREVIEW_BAR), nullptr);
    EXPECT_TRUE(m_pView->IsWindowVisible());
    EXPECT_TRUE(State() == before);
    EXPECT_EQ(ThreadWindowCount(), nWindows);
    // The accelerators are back too.
    EXPECT_NE(m_pFrame->m_hAccelTable, nullptr);
}

TEST_F(PrintTest, APreviewKeepsNothingOnceClosed)
{
    ShowScrolledSelection();
    // An ASSERT in here leaves only the lambda, not the test, so a failed cycle is recorded and
    // the next one still starts.
    auto cycle = [this] {
        Command(ID_FILE_PRINT_PREVIEW);
        ASSERT_NE(Preview(), nullptr);
        for (UINT nID : { AFX_ID_PREVIEW_NEXT, AFX_ID_PREVIEW_NUMPAGE, AFX_ID_PREVIEW_ZOOMIN, AFX_ID_PREVIEW_ZOOMIN }) {
            Command(nID);
            // Painting at every step makes the preview create its drawing objects; without it, a
            // leaked one might never come into being.
            CPixels::Paint(Preview()->m_hWnd);
        }
        Command(AFX_ID_PREVIEW_CLOSE);
        Pump();
    };
    // The first preview leaves what the system makes once and keeps (for its buttons and
    // scroll bars): the counts are taken after it.
    cycle();
    const int nWindows = ThreadWindowCount();
    const int nGdi = AfxGdiObjectCount();
    // Five rounds against an exact count: a single object left behind by each would show as five
    // too many.
    for (int i = 0; i < 5; ++i)
        cycle();
    EXPECT_EQ(ThreadWindowCount(), nWindows);
    EXPECT_EQ(AfxGdiObjectCount(), nGdi);
}

TEST_F(PrintTest, EscapeThePrintButtonAndClosingTheFrameEndAPreview)
{
    ShowScrolledSelection();
    const ViewState before = State();
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    testing_support::PostAndPump(Preview()->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_TRUE(State() == before);

    // Print from the preview: the view first, then the job, which the system turns down.
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    {
        CDialogCloser closer(IDOK);
        CWnd* pBar = m_pFrame->GetControlBar(AFX_IDW_PREVIEW_BAR);
        ASSERT_NE(pBar, nullptr);
        ::SendMessageA(::GetDlgItem(pBar->m_hWnd, AFX_ID_PREVIEW_PRINT), BM_CLICK, 0, 0);
        Pump();
        // Exactly one dialog: the job is tried once, and its refusal does not bring the preview
        // back.
        EXPECT_EQ(closer.Closed(), 1);
    }
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_TRUE(m_pView->IsWindowVisible());

    // The frame closing in the middle of a preview.
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    m_pFrame->SendMessage(WM_CLOSE);
    Pump();
    // After the close only the application object is read. The frame, view and grid pointers must
    // not be used from here on.
    EXPECT_EQ(m_pApp->m_pMainWnd, nullptr);
}

TEST_F(PrintTest, AHugeBlockPreviewsAtOncePageByPage)
{
    // 512 MiB, or 536870912 values, with no pieces of data given.
    OpenThroughDialog(WriteSparseFile("folio-print-huge.bin", 512ULL << 20, {}));
    Command(ID_FILE_PRINT_PREVIEW);
    CPreviewView* pPreview = Preview();
    ASSERT_NE(pPreview, nullptr);
    const UINT nPages = pPreview->GetPageCount();
    // That many pages means fewer than 5369 values on each.
    EXPECT_GT(nPages, 100000u);
    testing_support::PostAndPump(pPreview->m_hWnd, WM_KEYDOWN, VK_END, 1);
    // Paints the last page straight after the jump, with none of the pages between shown first.
    CPixels::Paint(pPreview->m_hWnd);
    EXPECT_EQ(pPreview->GetCurrentPage(), nPages);
    CString strWant;
    strWant.Format("Page %u of %u", nPages, nPages);
    EXPECT_EQ(BarMessage().Find(strWant), 0) << BarMessage().str();
    Command(AFX_ID_PREVIEW_CLOSE);
    Pump();
}

}  // namespace
}  // namespace folio_tests
