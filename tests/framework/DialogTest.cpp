// Dialogs: modal loops (nested, ended by the owner's destruction, by WM_QUIT), idle handlers
// inside them, data exchange with validation, modeless dialogs, and exceptions from dialog
// handlers and paints, each reported once.
#include "FrameworkTests.h"
#include "ModalDriver.h"
#include "TestWindows.h"

#include <gtest/gtest.h>

#include <stdexcept>

using testing_support::CDialogCloser;
using testing_support::CModalDriver;
using testing_support::FindThreadDialog;
using testing_support::Pump;

namespace {

// One dialog serves the whole file. Tests set the public fields before the dialog opens, and the
// text comes back through m_strText after OK.
class CTestDialog : public CDialog {
public:
    explicit CTestDialog(CWnd* pParent = nullptr) : CDialog(IDD_TEST_DIALOG, pParent) {}
    CString m_strText;
    int m_nMaxChars = 4;
    bool m_bThrowInInit = false;

protected:
    BOOL OnInitDialog() override
    {
        // Thrown before the base call, so the data exchange has not run when the exception leaves.
        if (m_bThrowInInit)
            throw std::runtime_error("cannot initialise");
        return CDialog::OnInitDialog();
    }
    // Runs in both directions: from the field to the box on init, and back on OK. The check comes
    // directly after the exchange of the same control, because a failure returns the focus to the
    // control exchanged last. While loading, DDV_MaxChars sets the box's limit instead of
    // checking.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_TEST_EDIT, m_strText);
        DDV_MaxChars(pDX, m_strText, m_nMaxChars);
    }
    void OnThrow() { AfxThrowResourceException(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
    ON_BN_CLICKED(IDC_TEST_THROW, &CTestDialog::OnThrow)
END_MESSAGE_MAP()

void Click(HWND hDialog, int nID)
{
    ::PostMessageA(hDialog, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, nID)));
}

CString EditText(HWND hDialog)
{
    // Holds 63 characters and the terminator; longer text is cut.
    char szText[64] = {};
    ::GetDlgItemTextA(hDialog, IDC_TEST_EDIT, szText, sizeof(szText));
    return szText;
}

TEST(DialogData, LoadsOnInitAndSavesOnOk)
{
    CTestDialog dlg;
    dlg.m_strText = "abc";
    CString strShown;
    // DoModal blocks, so the steps are queued beforehand and the driver runs them one by one from
    // inside the modal loop.
    CModalDriver driver({
        [&] { strShown = EditText(FindThreadDialog()); },
        [&] { ::SetDlgItemTextA(FindThreadDialog(), IDC_TEST_EDIT, "wxyz"); },
        [&] { Click(FindThreadDialog(), IDOK); },
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(strShown, "abc");
    EXPECT_STREQ(dlg.m_strText, "wxyz");
}

TEST(DialogData, FailedValidationKeepsTheDialogOpenWithTheFocusOnTheControl)
{
    CTestDialog dlg;
    // "long" has four characters and fails this limit, while "ok" has exactly two and passes.
    dlg.m_nMaxChars = 2;
    int nFocusAfterFail = 0;
    bool bStillOpen = false;
    CString strBox;
    CModalDriver driver({
        [&] { ::SendMessageA(::GetDlgItem(FindThreadDialog(), IDC_TEST_EDIT), EM_LIMITTEXT, 0, 0);  // lift the box's limit
              ::SetDlgItemTextA(FindThreadDialog(), IDC_TEST_EDIT, "long"); },
        [&] { Click(FindThreadDialog(), IDOK); },
        [&] { HWND hBox = FindThreadDialog();  // the validation's message box, over the dialog
              char szText[128] = {};
              ::GetDlgItemTextA(hBox, 0xFFFF, szText, sizeof(szText));
              // The text is copied before the box is told to close, as its control goes with it.
              strBox = szText;
              ::PostMessageA(hBox, WM_COMMAND, IDOK, 0); },
        [&] { HWND hDialog = FindThreadDialog();
              bStillOpen = hDialog != nullptr;
              // The focus counts only if it is on a direct child of the dialog. Otherwise the
              // result is 0, which differs from IDC_TEST_EDIT and fails the check.
              nFocusAfterFail = ::GetFocus() && ::GetParent(::GetFocus()) == hDialog ? ::GetDlgCtrlID(::GetFocus()) : 0;
              ::SetDlgItemTextA(hDialog, IDC_TEST_EDIT, "ok");
              Click(hDialog, IDOK); },
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(strBox, "Enter no more than 2 characters.");
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(nFocusAfterFail, IDC_TEST_EDIT);
    EXPECT_STREQ(dlg.m_strText, "ok");
}

TEST(DialogData, LoadingLimitsTheBox)
{
    CTestDialog dlg;
    dlg.m_nMaxChars = 3;
    LRESULT nLimit = 0;
    CModalDriver driver({
        [&] { HWND hDialog = FindThreadDialog();
              nLimit = ::SendMessageA(::GetDlgItem(hDialog, IDC_TEST_EDIT), EM_GETLIMITTEXT, 0, 0);
              // Cancel leaves the loop without saving or validating, so the text plays no part
              // here.
              Click(hDialog, IDCANCEL); },
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(nLimit, 3);
}

// The outer driver's first step stays inside inner.DoModal until that dialog closes. Its second
// step therefore finds the outer dialog, and the different results, IDCANCEL and IDOK, show that
// neither loop took the other's.
TEST(ModalLoop, NestedDialogsEachReturnTheirOwnResult)
{
    CTestDialog outer;
    INT_PTR nInner = 0;
    CModalDriver driver({
        [&] {
            CTestDialog inner;
            CModalDriver innerDriver({ [&] { Click(FindThreadDialog(), IDCANCEL); } });
            nInner = inner.DoModal();
        },
        [&] { Click(FindThreadDialog(), IDOK); },
    });
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_EQ(nInner, IDCANCEL);
}

TEST(ModalLoop, ReturnsWhenTheOwnerDestroysTheDialog)
{
    testing_support::CTestFrame owner;
    ASSERT_TRUE(owner.CreateFrame(200, 100));
    CTestDialog dlg(&owner);
    // Destroying a window destroys the windows it owns, so the dialog goes without EndDialog and
    // there is no button result to return. DoModal gives -1 instead.
    CModalDriver driver({ [&] { owner.DestroyWindow(); } });
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(ModalLoop, QuitEndsTheDialogAndReachesTheOuterLoop)
{
    CTestDialog dlg;
    // 7 is an arbitrary exit code that has to survive the dialog's loop and come out of the outer
    // one.
    CModalDriver driver({ [] { ::PostQuitMessage(7); } });
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(AfxRunMessageLoop(), 7);  // the quit was put back for the loop outside
}

TEST(ModalLoop, IdleHandlersRunInsideModalLoops)
{
    int nIdle = 0;
    // The lambda refers to a local counter, so the handler must be removed before this test
    // returns.
    const UINT_PTR nCookie = AfxAddIdleHandler([&] { ++nIdle; });
    CTestDialog dlg;
    int nIdleWhileOpen = 0;
    // Counted at the second tick: the loop has emptied its queue since the first one, however
    // late the dialog's creation made that.
    CModalDriver driver({
        [&] {},
        [&] {
            nIdleWhileOpen = nIdle;
            Click(FindThreadDialog(), IDCANCEL);
        },
    });
    dlg.DoModal();
    AfxRemoveIdleHandler(nCookie);
    EXPECT_GT(nIdleWhileOpen, 0);
    // Taken after the removal; a pump that runs out of messages would raise the count if the
    // handler were still registered.
    const int nAfter = nIdle;
    Pump();
    EXPECT_EQ(nIdle, nAfter);  // removed
}

TEST(ModelessDialog, LivesUntilDestroyed)
{
    CTestDialog dlg;
    dlg.m_strText = "free";
    // Create returns at once, with the init handler already run, so the box can be read without a
    // driver.
    ASSERT_TRUE(dlg.Create(IDD_TEST_DIALOG));
    EXPECT_STREQ(EditText(dlg.m_hWnd), "free");  // the base OnInitDialog loaded it
    // The object is on the stack, so its window is ended explicitly before the object goes out of
    // scope.
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(Guard, ExceptionFromOnInitDialogIsReportedOnceAndTheDialogEnds)
{
    // No driver is needed, since the dialog never stays open. The closer must be in place first
    // because the report is a modal box shown from within DoModal.
    CDialogCloser closer;
    CTestDialog dlg;
    dlg.m_bThrowInInit = true;
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(closer.Closed(), 1);
    EXPECT_STREQ(closer.LastText(), "cannot initialise");
}

TEST(Guard, ExceptionFromADialogCommandIsReportedOnceAndTheDialogStays)
{
    CTestDialog dlg;
    bool bStillOpen = false;
    int nBoxes = 0;
    CModalDriver driver({
        [&] { Click(FindThreadDialog(), IDC_TEST_THROW); },
        [&] { HWND hBox = FindThreadDialog();
              char szClass[16] = {};
              ::GetWindowTextA(hBox, szClass, sizeof(szClass));
              // szClass holds the window's title. Only a title other than "Test" adds one, so
              // finding the dialog itself here would leave the count at 0.
              nBoxes += lstrcmpA(szClass, "Test") != 0;
              ::PostMessageA(hBox, WM_COMMAND, IDOK, 0); },
        [&] { bStillOpen = FindThreadDialog() != nullptr; Click(FindThreadDialog(), IDCANCEL); },
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(nBoxes, 1);
    EXPECT_TRUE(bStillOpen);
}

// OnPaint throws without BeginPaint, which is what normally clears the update region. Unless the
// layer clears it after the exception, the system keeps sending WM_PAINT and each one brings
// another report.
class CThrowingPaint : public CWnd {
public:
    int m_nPaints = 0;

protected:
    void OnPaint()
    {
        ++m_nPaints;
        throw std::runtime_error("paint failed");
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingPaint, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(Guard, ThrowingPaintIsReportedOnceAndNotAskedForAgain)
{
    CThrowingPaint wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "paint", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
    {
        CDialogCloser closer;
        wnd.ShowWindow(SW_SHOW);
        // Sends WM_PAINT directly to the window, bypassing the queue, if any part of it needs
        // painting.
        wnd.UpdateWindow();
        Pump();
        // Waits for the report to be closed, for at most 20 rounds of 20 ms, about 400 ms of
        // sleep.
        for (int i = 0; i < 20 && closer.Closed() == 0; ++i) {
            ::Sleep(20);
            Pump();
        }
        ::Sleep(100);
        // The extra 100 ms give a second report time to appear; checking at once could see a count
        // of 1 too early.
        Pump();
        EXPECT_EQ(closer.Closed(), 1);
        EXPECT_STREQ(closer.LastText(), "paint failed");
    }
    // FALSE means no area is waiting to be painted, so the failed paint was still marked as done.
    EXPECT_FALSE(::GetUpdateRect(wnd.m_hWnd, nullptr, FALSE));
    const int nPaints = wnd.m_nPaints;
    Pump();
    EXPECT_EQ(wnd.m_nPaints, nPaints);
    wnd.DestroyWindow();
}

}  // namespace
