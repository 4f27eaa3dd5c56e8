// Command targets: routing from the view through its document and the frame to the
// application, update handlers on menus, commands nobody handles, ON_COMMAND_EX, the range
// forms, frame accelerators, and classes made from their run-time records.
#include "FrameworkTests.h"
#include "TestWindows.h"

#include "fw/DocTemplate.h"
#include "fw/Frame.h"
#include "fw/WinApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

using testing_support::Pump;

namespace {

// Shared log of handler calls. Each handler appends its own text, so the vector shows which
// targets ran and in what order; SetUp empties it before each test.
std::vector<CString> g_calls;

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("Framework Tests") {}

protected:
    void OnApp() { g_calls.push_back("app"); }
    void OnShared() { g_calls.push_back("app shared"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_CMD_APP, &CTestApp::OnApp)
    ON_COMMAND(ID_CMD_SHARED, &CTestApp::OnShared)
END_MESSAGE_MAP()

class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)

protected:
    void OnDoc() { g_calls.push_back("document"); }
    void OnShared() { g_calls.push_back("document shared"); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(ID_CMD_DOC, &CTestDoc::OnDoc)
    ON_COMMAND(ID_CMD_SHARED, &CTestDoc::OnShared)
END_MESSAGE_MAP()

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    // What OnSharedEx returns. FALSE declines the command, so routing goes on to the document;
    // TRUE ends it at the view.
    BOOL m_bTakeShared = FALSE;
    BOOL m_bEnableDisabled = FALSE;
    void OnDraw(CDC*) override {}

protected:
    void OnView() { g_calls.push_back("view"); }
    // Logs before answering, so a declined command still leaves its trace ahead of the entry from
    // the target that takes it.
    BOOL OnSharedEx(UINT nID)
    {
        g_calls.push_back(nID == ID_CMD_SHARED ? "view saw shared" : "view saw another");
        return m_bTakeShared;
    }
    void OnRange(UINT nID) { g_calls.push_back(nID == ID_CMD_RANGE2 ? "range 2" : "range other"); }
    void OnDisabled() { g_calls.push_back("disabled ran"); }
    // Sets the check mark and nothing else. With no ON_COMMAND entry for ID_CMD_CHECKED on any
    // target, the item ends up both checked and grayed.
    void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    // One handler serves three items and tells them apart by m_nID. For ID_CMD_RANGE2 the label
    // number is 40017 - 40016 + 1 = 2, giving "Item 2"; ID_CMD_RANGE3 is the one it disables.
    void OnUpdateRange(CCmdUI* pCmdUI)
    {
        CString strText;
        strText.Format("Item %u", pCmdUI->m_nID - ID_CMD_RANGE1 + 1);
        pCmdUI->SetText(strText);
        pCmdUI->Enable(pCmdUI->m_nID != ID_CMD_RANGE3);
    }
    // Asked both when the menu opens and when the accelerator arrives, so the flag governs the two
    // paths alike.
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bEnableDisabled); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND(ID_CMD_VIEW, &CTestView::OnView)
    ON_COMMAND_EX(ID_CMD_SHARED, &CTestView::OnSharedEx)
    ON_COMMAND_RANGE(ID_CMD_RANGE1, ID_CMD_RANGE3, &CTestView::OnRange)
    ON_COMMAND(ID_CMD_DISABLED, &CTestView::OnDisabled)
    ON_UPDATE_COMMAND_UI(ID_CMD_CHECKED, &CTestView::OnUpdateChecked)
    ON_UPDATE_COMMAND_UI_RANGE(ID_CMD_RANGE1, ID_CMD_RANGE3, &CTestView::OnUpdateRange)
    ON_UPDATE_COMMAND_UI(ID_CMD_DISABLED, &CTestView::OnUpdateDisabled)
END_MESSAGE_MAP()

class CTestFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CTestFrameWnd)

protected:
    void OnFrame() { g_calls.push_back("frame"); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CTestFrameWnd, CFrameWnd)
BEGIN_MESSAGE_MAP(CTestFrameWnd, CFrameWnd)
    ON_COMMAND(ID_CMD_FRAME, &CTestFrameWnd::OnFrame)
END_MESSAGE_MAP()

class CommandTest : public ::testing::Test {
protected:
    // Builds a full document, frame and view through the application before each test. The ASSERTs
    // stop the setup at the first null, since each later step dereferences what the earlier one
    // found.
    void SetUp() override
    {
        g_calls.clear();
        m_app.AddDocTemplate(new CSingleDocTemplate(IDR_TEST_FRAME, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrameWnd),
                                                    RUNTIME_CLASS(CTestView)));
        // A null name asks for a new, empty document. The call also makes the frame and view and
        // leaves the frame in m_pMainWnd, which the next lines rely on.
        m_pDoc = m_app.OpenDocumentFile(nullptr);
        ASSERT_NE(m_pDoc, nullptr);
        m_pFrame = static_cast<CFrameWnd*>(m_app.m_pMainWnd);
        ASSERT_NE(m_pFrame, nullptr);
        // The cast is unchecked. It holds because the template registered in this method names
        // CTestView as its view class.
        m_pView = static_cast<CTestView*>(m_pFrame->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        // Handles the messages that window creation left in the queue, so they cannot mix with
        // what the test sends.
        Pump();
    }
    void TearDown() override
    {
        // The test that closes the main frame has already left m_pMainWnd null, so there is
        // nothing to destroy then.
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        Pump();
        ::PeekMessageA(&m_quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);  // the main frame's end posts one
    }
    // Sent, not posted, so g_calls is complete when this returns. The high word of the parameter
    // is 0 for a menu choice and 1 for an accelerator; a zero last argument means that no control
    // sent it.
    void Command(UINT nID, WORD nCode = 0) { m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(nID, nCode), 0); }
    // The update pass of the first popup, as the menu's opening runs it.
    CMenu* OpenTestPopup()
    {
        CMenu* pPopup = m_pFrame->GetMenu()->GetSubMenu(0);
        // The low word is the popup's position, 0, and the high word says it is not the window
        // menu. The handlers have run by the time SendMessage returns, so callers may read the
        // item states at once.
        m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pPopup->m_hMenu), MAKELPARAM(0, FALSE));
        return pPopup;
    }
    // Keeps just the two bits the update pass decides, so 0 means enabled and unchecked. For an id
    // that is not in the menu GetMenuState gives -1, which reads here as both grayed and checked.
    UINT StateOf(CMenu* pPopup, UINT nID) { return pPopup->GetMenuState(nID, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED); }

    CTestApp m_app;
    // These three pointers do not own what they point at, and serve only while the main frame's
    // window lives.
    CDocument* m_pDoc = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    CTestView* m_pView = nullptr;
    MSG m_quit = {};
};

TEST_F(CommandTest, EachCommandReachesTheTargetThatHandlesIt)
{
    struct Case {
        UINT nID;
        const char* pszCalled;
    };
    const Case cases[] = {
        { ID_CMD_VIEW, "view" }, { ID_CMD_DOC, "document" }, { ID_CMD_FRAME, "frame" }, { ID_CMD_APP, "app" },
    };
    for (const Case& c : cases) {
        g_calls.clear();
        Command(c.nID);
        // Comparing the whole log, not just its last entry, also catches a command that reaches a
        // second target after its handler has run.
        const std::vector<CString> want = { c.pszCalled };
        EXPECT_EQ(g_calls, want) << c.nID;
    }
    g_calls.clear();
    // The id has no entry in any of the four message maps, so routing runs to its end without
    // calling a handler.
    Command(ID_CMD_NOBODY);
    EXPECT_TRUE(g_calls.empty());
}

// The application maps ID_CMD_SHARED too, yet "app shared" is not expected: a plain ON_COMMAND
// handler, here the document's, ends the routing.
TEST_F(CommandTest, CommandExDeclinedGoesOnToTheNextTarget)
{
    Command(ID_CMD_SHARED);
    std::vector<CString> want = { "view saw shared", "document shared" };
    EXPECT_EQ(g_calls, want);

    g_calls.clear();
    m_pView->m_bTakeShared = TRUE;
    Command(ID_CMD_SHARED);
    want = { "view saw shared" };
    EXPECT_EQ(g_calls, want);
}

TEST_F(CommandTest, RangeHandlersGetTheCommandId)
{
    // 40017 lies inside the mapped span 40016 to 40018. The handler logs "range 2" only if it was
    // passed the actual id, not the first one of the span.
    Command(ID_CMD_RANGE2);
    const std::vector<CString> want = { "range 2" };
    EXPECT_EQ(g_calls, want);
}

TEST_F(CommandTest, MenuUpdatePassEnablesChecksRelabelsAndDisablesTheUnhandled)
{
    CMenu* pPopup = OpenTestPopup();
    // The view has no update handler for this item; having a command handler is enough to keep it
    // enabled.
    EXPECT_EQ(StateOf(pPopup, ID_CMD_VIEW), 0u);
    EXPECT_EQ(StateOf(pPopup, ID_CMD_APP), 0u);        // handled as far away as the application
    EXPECT_EQ(StateOf(pPopup, ID_CMD_NOBODY), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(StateOf(pPopup, ID_CMD_CHECKED), static_cast<UINT>(MF_GRAYED | MF_CHECKED));  // checked, no handler
    EXPECT_EQ(StateOf(pPopup, ID_CMD_RANGE1), 0u);
    // OnRange would handle this command, but the update handler's answer overrides the default
    // that a handler's presence gives.
    EXPECT_EQ(StateOf(pPopup, ID_CMD_RANGE3), static_cast<UINT>(MF_GRAYED));
    EXPECT_STREQ(pPopup->GetMenuString(ID_CMD_RANGE2, MF_BYCOMMAND), "Item 2");
    EXPECT_EQ(StateOf(pPopup, ID_CMD_DISABLED), static_cast<UINT>(MF_GRAYED));

    m_pView->m_bEnableDisabled = TRUE;
    // Changing the flag does not touch the menu. The item's state is worked out only when the
    // popup opens, so the pass has to run again.
    pPopup = OpenTestPopup();
    EXPECT_EQ(StateOf(pPopup, ID_CMD_DISABLED), 0u);
}

TEST_F(CommandTest, ADisabledCommandsAcceleratorDoesNothing)
{
    // No menu has been opened in this test, so the refusal cannot come from a grayed item. It
    // comes from asking the update handler when the command arrives, which is why the flag alone
    // changes the outcome below.
    Command(ID_CMD_DISABLED, 1);
    EXPECT_TRUE(g_calls.empty());
    m_pView->m_bEnableDisabled = TRUE;
    Command(ID_CMD_DISABLED, 1);
    const std::vector<CString> want = { "disabled ran" };
    EXPECT_EQ(g_calls, want);
}

TEST_F(CommandTest, FrameAcceleratorsApplyOnlyToTheFramesOwnWindows)
{
    // A second top-level window on the same thread, outside the main frame, whose keystrokes pass
    // through the same message loop.
    testing_support::CTestFrame other;
    ASSERT_TRUE(other.CreateFrame(100, 100));
    BYTE keys[256];
    ::GetKeyboardState(keys);
    // The high bit marks a key as held down. Accelerator matching reads Ctrl from the thread's key
    // state, and a posted WM_KEYDOWN for K does not set it.
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    // Posted because accelerators are translated in the message loop; a message sent straight to
    // the window would bypass that step.
    testing_support::PostAndPump(other.m_hWnd, WM_KEYDOWN, 'K', 1);
    EXPECT_TRUE(g_calls.empty());
    testing_support::PostAndPump(m_pView->m_hWnd, WM_KEYDOWN, 'K', 1);
    // Releases Ctrl again, as the key state belongs to the thread and would otherwise carry over
    // into later tests.
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    const std::vector<CString> want = { "frame" };
    EXPECT_EQ(g_calls, want);
}

TEST_F(CommandTest, CaptionCarriesTheDocumentTitle)
{
    CString strCaption;
    m_pFrame->GetWindowText(strCaption);
    EXPECT_STREQ(strCaption, "Sample - Test Frame");
    // The caption is read straight after this without pumping, so SetTitle must update the frame
    // before it returns.
    m_pDoc->SetTitle("Other");
    m_pFrame->GetWindowText(strCaption);
    EXPECT_STREQ(strCaption, "Other - Test Frame");
}

TEST_F(CommandTest, ClosingTheMainFrameDeletesDocumentAndViewAndEndsTheLoop)
{
    // The fixture's frame, document and view pointers are not used past this point.
    m_pFrame->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    MSG msg = {};
    // Takes the quit message out of the queue, so the PeekMessageA in TearDown finds none left.
    EXPECT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_FALSE(::IsWindow(::FindWindowA(nullptr, "Sample - Test Frame")));
}

// The parts of a document whose view cannot be made, each counting its deletions.
int g_nDeleted[3];  // documents, frames, views
// Picks the stage of failure: false refuses in PreCreateWindow, before a window exists; true lets
// creation begin and fails in OnCreate.
bool g_bFailInCreate;

class CCountedDoc : public CDocument {
    DECLARE_DYNCREATE(CCountedDoc)
public:
    ~CCountedDoc() override { ++g_nDeleted[0]; }
};
IMPLEMENT_DYNCREATE(CCountedDoc, CDocument)

class CCountedFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CCountedFrame)
public:
    ~CCountedFrame() override { ++g_nDeleted[1]; }
};
IMPLEMENT_DYNCREATE(CCountedFrame, CFrameWnd)

// Refused before its window exists, or failing once it does.
class CFailingView : public CView {
    DECLARE_DYNCREATE(CFailingView)
public:
    ~CFailingView() override { ++g_nDeleted[2]; }
    void OnDraw(CDC*) override {}
    // With the flag false the base is not called and FALSE refuses the window. With it true the
    // base decides and creation goes on to OnCreate.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override { return g_bFailInCreate && CView::PreCreateWindow(cs); }

protected:
    // Returning -1 from WM_CREATE makes the system destroy the half-made window and the create
    // call return null, so cleanup also has to cope with a window that briefly existed.
    int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CFailingView, CView)
BEGIN_MESSAGE_MAP(CFailingView, CView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(FailedCreation, ADocumentWhoseViewCannotBeMadeIsReportedAndLeavesNothing)
{
    for (const bool bFailInCreate : { false, true }) {
        g_bFailInCreate = bFailInCreate;
        // Reset for each pass, so that 1 means exactly one deletion: a leaked object would show 0
        // and one deleted twice 2.
        std::fill(std::begin(g_nDeleted), std::end(g_nDeleted), 0);
        const int nWindows = testing_support::ThreadWindowCount();
        CTestApp app;
        app.AddDocTemplate(new CSingleDocTemplate(IDR_TEST_FRAME, RUNTIME_CLASS(CCountedDoc), RUNTIME_CLASS(CCountedFrame),
                                                  RUNTIME_CLASS(CFailingView)));
        // Must exist before the call below, which shows a modal box and would otherwise wait for a
        // user.
        testing_support::CDialogCloser closer;
        EXPECT_EQ(app.OpenDocumentFile(nullptr), nullptr) << bFailInCreate;
        EXPECT_EQ(closer.Closed(), 1) << bFailInCreate;
        EXPECT_STREQ(closer.LastText(), "Failed to create empty document.");
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        for (int nDeleted : g_nDeleted)
            EXPECT_EQ(nDeleted, 1) << bFailInCreate;
        // Equal to the count taken before the application was made, so neither the frame nor a
        // partly created view left a window behind.
        EXPECT_EQ(testing_support::ThreadWindowCount(), nWindows) << bFailInCreate;
    }
}

TEST(RuntimeClass, DynamicCreationByNameAndKinds)
{
    // The key is the bare class name held in the run-time record, although the class itself sits
    // in an unnamed namespace.
    CObject* pObject = CRuntimeClass::CreateObject("CTestView");
    ASSERT_NE(pObject, nullptr);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CView)));
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_FALSE(pObject->IsKindOf(RUNTIME_CLASS(CDocument)));
    EXPECT_STREQ(pObject->GetRuntimeClass()->m_lpszClassName, "CTestView");
    // The caller owns what CreateObject returns. No window was created for this view, so a plain
    // delete ends it.
    delete pObject;

    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CView"), nullptr);  // known, but not creatable
    // Compares addresses: looking up the name must find the very record that RUNTIME_CLASS refers
    // to.
    EXPECT_EQ(CRuntimeClass::FromName("CView"), RUNTIME_CLASS(CView));
}

}  // namespace
