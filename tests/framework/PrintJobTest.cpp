// A view's printing steps as the layer runs them: a job whose printer will not start is
// reported and ended, and a preview draws only the pages it shows, however many there are.
#include "FrameworkTests.h"
#include "Pixels.h"
#include "TestWindows.h"

#include "fw/AfxRes.h"
#include "fw/DocTemplate.h"
#include "fw/Frame.h"
#include "fw/Preview.h"
#include "fw/WinApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::CDialogCloser;
using testing_support::Pump;

namespace {

// The document template creates the view through its runtime class, so a test has no chance to
// hand it a log; the view and the tests share this one instead. SetUp empties it, because steps
// left by an earlier test would break the exact comparisons.
std::vector<std::string> g_steps;

class CPrintTestDoc : public CDocument {
    DECLARE_DYNCREATE(CPrintTestDoc)
};
IMPLEMENT_DYNCREATE(CPrintTestDoc, CDocument)

// Counts a million pages and notes every step the layer takes with it.
class CPrintTestView : public CView {
    DECLARE_DYNCREATE(CPrintTestView)
public:
    void OnDraw(CDC*) override {}
    // A million does not fit the 16-bit page fields of the system's print dialog structure, whose
    // largest value is 65535.
    static constexpr UINT kPages = 1000000;

    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        g_steps.push_back(pInfo->m_bPreview ? "prepare preview" : "prepare");
        if (pInfo->m_bPreview)
            return DoPreparePrinting(pInfo);
        // A DC that is no printer's: the job cannot start on it.
        pInfo->m_pPD->m_pd.hDC = ::CreateCompatibleDC(nullptr);
        // TRUE without a call to DoPreparePrinting lets the layer go on with the memory DC, so the
        // failure comes only when the job is started, after OnBeginPrinting has been logged.
        return TRUE;
    }
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        g_steps.push_back("begin at " + std::to_string(pDC->GetDeviceCaps(LOGPIXELSX)) + " dpi");
        // The page count is given here and not while preparing, so the layer must read it after
        // this call; GetPageCount in the preview test depends on that.
        pInfo->SetMaxPage(kPages);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        // The suffix makes the comparison fail if a preview draws a page on a DC that does not
        // report itself as printing.
        g_steps.push_back("print " + std::to_string(pInfo->m_nCurPage) + (pDC->IsPrinting() ? "" : " on no printer"));
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { g_steps.push_back("end"); }

protected:
    DECLARE_MESSAGE_MAP()
};
// The print handlers are inherited from CView; the entries in this table are what connect the two
// commands to them.
IMPLEMENT_DYNCREATE(CPrintTestView, CView)
BEGIN_MESSAGE_MAP(CPrintTestView, CView)
    ON_COMMAND_EX(ID_FILE_PRINT, &CPrintTestView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CPrintTestView::OnFilePrintPreview)
END_MESSAGE_MAP()

class PrintJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_steps.clear();
        m_app.AddDocTemplate(new CSingleDocTemplate(IDR_TEST_FRAME, RUNTIME_CLASS(CPrintTestDoc),
                                                    RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CPrintTestView)));
        ASSERT_NE(m_app.OpenDocumentFile(nullptr), nullptr);
        m_pFrame = static_cast<CFrameWnd*>(m_app.m_pMainWnd);
        Pump();
    }
    void TearDown() override
    {
        // The menu test destroys the frame itself, so the main window may be gone by now.
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        Pump();
        // A quit message left in the thread's queue would be met by the message pump of the next
        // test.
        MSG msg;
        ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);  // the main frame's end posts one
    }
    // Sent, not posted: the command's handler has returned before the test looks at the result.
    // The high word of wParam is zero, as for a menu command.
    void Command(UINT nID) { m_pFrame->SendMessage(WM_COMMAND, nID, 0); }
    // Null both without an active view and while the ordinary view is active, so the tests can use
    // it to see a preview open and to see it closed again.
    CPreviewView* Preview() const
    {
        CView* pView = m_pFrame->GetActiveView();
        return pView && pView->IsKindOf(RUNTIME_CLASS(CPreviewView)) ? static_cast<CPreviewView*>(pView) : nullptr;
    }

    CWinApp m_app{ "Print Tests" };
    CFrameWnd* m_pFrame = nullptr;
};

TEST_F(PrintJobTest, AJobThePrinterWillNotStartIsReportedAndEnded)
{
    // The closer has to exist before the command is sent, since the report is a dialog and the
    // command does not return until it is closed.
    CDialogCloser closer(IDOK);
    Command(ID_FILE_PRINT);
    Pump();
    // No "print" step stands between "begin" and "end": a job that does not start draws no page,
    // yet OnEndPrinting still runs to match OnBeginPrinting.
    const std::vector<std::string> want = { "prepare", "begin at " + std::to_string(AfxGetScreenDpi()) + " dpi", "end" };
    EXPECT_EQ(g_steps, want);
    EXPECT_EQ(closer.Closed(), 1);
    EXPECT_STREQ(closer.LastText(), "\"" + m_pFrame->GetActiveDocument()->GetTitle() + "\" could not be printed.");
}

TEST_F(PrintJobTest, APreviewDrawsOnlyThePagesItShows)
{
    if (testing_support::PrinterInstalled())
        GTEST_SKIP() << "the pages are laid out for the stand-in printer only where there is none";
    Command(ID_FILE_PRINT_PREVIEW);
    CPreviewView* pPreview = Preview();
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->GetPageCount(), CPrintTestView::kPages);
    // Pages are drawn while painting, so each paint adds the steps for the pages newly shown: page
    // 1 here, page 1000000 after the End key, and page 999999 once two pages are shown.
    testing_support::CPixels::Paint(pPreview->m_hWnd);
    testing_support::PostAndPump(pPreview->m_hWnd, WM_KEYDOWN, VK_END, 1);
    testing_support::CPixels::Paint(pPreview->m_hWnd);
    Command(AFX_ID_PREVIEW_NUMPAGE);  // the last two: only the one before is new
    testing_support::CPixels::Paint(pPreview->m_hWnd);
    testing_support::CPixels::Paint(pPreview->m_hWnd);  // drawn already: nothing more
    Command(AFX_ID_PREVIEW_CLOSE);
    Pump();
    const std::vector<std::string> want = { "prepare preview", "begin at 600 dpi", "print 1", "print 1000000",
                                            "print 999999", "end" };
    EXPECT_EQ(g_steps, want);
    EXPECT_EQ(Preview(), nullptr);
}

TEST_F(PrintJobTest, AFrameThatGoesWhileItPreviewsTakesItsMenuAlong)
{
    // Taken before the preview opens, because the frame has no menu to ask for while it previews.
    const HMENU hMenu = ::GetMenu(m_pFrame->m_hWnd);
    ASSERT_NE(hMenu, nullptr);
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), nullptr);  // the preview holds it meanwhile
    // The system frees only the menu attached to a window when that window is destroyed. This one
    // is detached at the moment, so it would outlive the frame unless the layer freed it.
    m_pFrame->DestroyWindow();
    Pump();
    EXPECT_FALSE(::IsMenu(hMenu));
}

}  // namespace
