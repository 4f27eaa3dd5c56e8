// The window layer: binding objects to windows, message tables, commands, reflection,
// the handle map and exception containment.
#include "TestWindows.h"

#include "fw/Controls.h"
#include "fw/Dialog.h"
#include "fw/Exceptions.h"
#include "fw/MessageLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

using testing_support::CDialogCloser;
using testing_support::CTestFrame;
using testing_support::Pump;

namespace {

// Numbers from WM_APP upwards are left to applications, so neither the system nor its own controls
// use these.
constexpr UINT WM_TEST_A = WM_APP + 1;
constexpr UINT WM_TEST_B = WM_APP + 2;
constexpr UINT WM_TEST_UNHANDLED = WM_APP + 3;
constexpr UINT WM_TEST_THROW = WM_APP + 4;
constexpr UINT WM_TEST_THROW_STD = WM_APP + 5;
constexpr UINT ID_TEST_COMMAND = 40001;
constexpr UINT ID_TEST_CHILD = 500;

// Each handler logs its own text and returns its own number, so a test can tell from the log and
// from the result of SendMessage which entry of the tables was chosen.
class CBaseWnd : public CWnd {
public:
    std::vector<CString> m_calls;

protected:
    LRESULT OnTestA(WPARAM, LPARAM) { m_calls.push_back("base A"); return 1; }
    LRESULT OnTestB(WPARAM, LPARAM) { m_calls.push_back("base B"); return 2; }
    // Needs no return statement, because the call always throws. The exception starts inside a
    // window procedure, where it must be caught before it reaches the system's code.
    LRESULT OnThrow(WPARAM, LPARAM) { AfxThrowResourceException(); }
    LRESULT OnThrowStd(WPARAM, LPARAM) { throw std::runtime_error("out of range"); }
    void OnTestCommand() { m_calls.push_back("command"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_MESSAGE(WM_TEST_A, &CBaseWnd::OnTestA)
    ON_MESSAGE(WM_TEST_B, &CBaseWnd::OnTestB)
    ON_MESSAGE(WM_TEST_THROW, &CBaseWnd::OnThrow)
    ON_MESSAGE(WM_TEST_THROW_STD, &CBaseWnd::OnThrowStd)
    ON_COMMAND(ID_TEST_COMMAND, &CBaseWnd::OnTestCommand)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
    std::vector<UINT> m_seen;  // every message, from the first one on
    bool m_bBoundInPreSubclass = false;
    int m_nDestroyed = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Logged before it is handled, so a message that the handling itself sends comes later in
        // the list.
        m_seen.push_back(message);
        return CBaseWnd::WindowProc(message, wParam, lParam);
    }

protected:
    // Three things must hold at once: the handle is set, the permanent map leads back to this
    // object, and WindowProc has not yet seen a message. The empty list is what proves that
    // binding came first.
    void PreSubclassWindow() override { m_bBoundInPreSubclass = m_hWnd && FromHandlePermanent(m_hWnd) == this && m_seen.empty(); }
    // Only counts and does not delete, since the tests keep these objects on the stack.
    void PostNcDestroy() override { ++m_nDestroyed; }
    LRESULT OnTestB(WPARAM, LPARAM) { m_calls.push_back("derived B"); return 20; }
    void OnClicked() { m_calls.push_back("clicked"); }
    // The value put in pResult becomes the result of the WM_NOTIFY message; 5 stands for the
    // parent's answer and 7 for the child's.
    void OnChildNotify(NMHDR*, LRESULT* pResult) { m_calls.push_back("parent notify"); *pResult = 5; }
    DECLARE_MESSAGE_MAP()
};

// A message without an entry here is looked up in the table of CBaseWnd next, which is how
// WM_TEST_A still finds a handler.
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_MESSAGE(WM_TEST_B, &CDerivedWnd::OnTestB)
    ON_BN_CLICKED(ID_TEST_CHILD, &CDerivedWnd::OnClicked)
    ON_NOTIFY(NM_CLICK, ID_TEST_CHILD, &CDerivedWnd::OnChildNotify)
END_MESSAGE_MAP()

// A child that handles its own click notifications.
class CReflectingChild : public CWnd {
public:
    std::vector<CString> m_calls;

protected:
    void OnReflectedClick(NMHDR*, LRESULT* pResult) { m_calls.push_back("child notify"); *pResult = 7; }
    void OnReflectedCommand() { m_calls.push_back("child command"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingChild, CWnd)
    ON_NOTIFY_REFLECT(NM_CLICK, &CReflectingChild::OnReflectedClick)
    ON_CONTROL_REFLECT(BN_CLICKED, &CReflectingChild::OnReflectedCommand)
END_MESSAGE_MAP()

LRESULT SendClick(CWnd& parent, CWnd& child)
{
    // The header can live on the stack because SendMessage returns only after the notification has
    // been handled. Its hwndFrom names the child, and reflection needs that to find the object to
    // ask first.
    NMHDR hdr = { child.m_hWnd, ID_TEST_CHILD, static_cast<UINT>(NM_CLICK) };
    return parent.SendMessage(WM_NOTIFY, ID_TEST_CHILD, reinterpret_cast<LPARAM>(&hdr));
}

TEST(WndCreate, ObjectIsBoundBeforeTheFirstMessage)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "t", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
    EXPECT_TRUE(wnd.m_bBoundInPreSubclass);
    ASSERT_FALSE(wnd.m_seen.empty());
    // Overlapped windows get WM_GETMINMAXINFO even before WM_NCCREATE; both reach the object.
    EXPECT_TRUE(wnd.m_seen[0] == WM_NCCREATE || wnd.m_seen[0] == WM_GETMINMAXINFO) << wnd.m_seen[0];
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);

    // Kept aside because DestroyWindow clears m_hWnd, and the map has to be asked about the old
    // handle afterwards.
    HWND hWnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    EXPECT_EQ(wnd.m_nDestroyed, 1);
}

// A window whose creation fails where the test says, and that counts its ends.
class CFailingWnd : public CWnd {
public:
    // The failures lie at different depths: preCreate refuses before the system is asked for a
    // window, noClass makes the system refuse, and onCreate fails when the window exists already
    // and has to be taken down again.
    enum Failure { none, noClass, preCreate, onCreate };
    explicit CFailingWnd(Failure failure) : m_failure(failure) {}
    int m_nEnded = 0;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        if (m_failure == noClass)
            cs.lpszClass = "NoSuchClass";
        // With preCreate the base class is not called at all; with noClass it is, and creation
        // goes on with a class name that is not registered.
        return m_failure != preCreate && CWnd::PreCreateWindow(cs);
    }

protected:
    // A result of -1 for WM_CREATE makes the system destroy the new window and return a null
    // handle from the creation call.
    int OnCreate(LPCREATESTRUCT) { return m_failure == onCreate ? -1 : 0; }
    void PostNcDestroy() override { ++m_nEnded; }
    DECLARE_MESSAGE_MAP()

private:
    Failure m_failure;
};

BEGIN_MESSAGE_MAP(CFailingWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(WndCreate, AFailedCreationEndsWithPostNcDestroyAsADestroyedWindowDoes)
{
    struct Case {
        const char* pszName;
        CFailingWnd::Failure failure;
    };
    const Case cases[] = {
        { "no such class", CFailingWnd::noClass },
        { "refused before the window", CFailingWnd::preCreate },
        { "failed in WM_CREATE", CFailingWnd::onCreate },
    };
    // Counted before the first case, so that a window left behind by any failed creation shows as
    // a difference.
    const int nWindows = testing_support::ThreadWindowCount();
    for (const Case& c : cases) {
        CFailingWnd wnd(c.failure);
        EXPECT_FALSE(wnd.CreateEx(0, nullptr, "t", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0)) << c.pszName;
        EXPECT_EQ(wnd.m_hWnd, nullptr) << c.pszName;
        // Exactly one: in the WM_CREATE case the window is really destroyed, so an end reported
        // both by that destruction and by the failed call would count as 2.
        EXPECT_EQ(wnd.m_nEnded, 1) << c.pszName;
        EXPECT_EQ(testing_support::ThreadWindowCount(), nWindows) << c.pszName;
    }
    // The next creation still binds.
    CDerivedWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "t", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_TRUE(other.m_bBoundInPreSubclass);
    // An object that has its window refuses a second one and keeps the first: nothing ends.
    CFailingWnd made(CFailingWnd::none);
    ASSERT_TRUE(made.CreateEx(0, nullptr, "t", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    const HWND hWnd = made.m_hWnd;
    EXPECT_FALSE(made.CreateEx(0, nullptr, "t", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(made.m_hWnd, hWnd);
    EXPECT_EQ(made.m_nEnded, 0);
}

TEST(WndMessageMap, MostDerivedEntryWinsThenBasesThenDefault)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "t", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(wnd.SendMessage(WM_TEST_A), 1);
    EXPECT_EQ(wnd.SendMessage(WM_TEST_B), 20);
    EXPECT_EQ(wnd.SendMessage(WM_TEST_UNHANDLED), 0);
    // The log holds one entry for each message handled: once the derived handler for WM_TEST_B is
    // found, the one in the base class is not run as well.
    const std::vector<CString> want = { "base A", "derived B" };
    EXPECT_EQ(wnd.m_calls, want);
    // Unhandled messages take the default path: WM_SETTEXT still sets the text.
    wnd.SetWindowText("caption");
    CString str;
    wnd.GetWindowText(str);
    EXPECT_STREQ(str, "caption");
}

TEST(WndMessageMap, CommandsFromMenusAcceleratorsAndControls)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "t", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_COMMAND, 0), 0);  // menu
    // The high word of wParam is 0 for a menu and 1 for an accelerator; one ON_COMMAND entry has
    // to serve both.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_COMMAND, 1), 0);  // accelerator
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_COMMAND + 1, 0), 0);  // no entry
    CWnd button;
    ASSERT_TRUE(button.Create("BUTTON", "b", WS_VISIBLE, CRect(0, 0, 5, 5), &wnd, ID_TEST_CHILD));
    // BN_CLICKED is 0, the same code a menu command carries. What marks this as a control's
    // message is the handle in lParam.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_CHILD, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
    const std::vector<CString> want = { "command", "command", "clicked" };
    EXPECT_EQ(wnd.m_calls, want);
}

TEST(WndReflection, ChildHandlesItsOwnNotificationFirst)
{
    CDerivedWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    CReflectingChild reflecting;
    ASSERT_TRUE(reflecting.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 5, 5), &parent, ID_TEST_CHILD));
    EXPECT_EQ(SendClick(parent, reflecting), 7);
    // WM_COMMAND is reflected like WM_NOTIFY, but the child is found through the handle in lParam.
    // The empty log of the parent shows that it was not asked after the child had handled both.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_CHILD, BN_CLICKED), reinterpret_cast<LPARAM>(reflecting.m_hWnd));
    const std::vector<CString> wantChild = { "child notify", "child command" };
    EXPECT_EQ(reflecting.m_calls, wantChild);
    EXPECT_TRUE(parent.m_calls.empty());

    // A child without reflection entries leaves the notification to its parent.
    CWnd plain;
    // Both children have the same ID and the parent has an entry for it, so only the handle in the
    // notification decides which child is asked first. This one has no entry, and the parent's 5
    // comes back.
    ASSERT_TRUE(plain.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 5, 5), &parent, ID_TEST_CHILD));
    EXPECT_EQ(SendClick(parent, plain), 5);
    const std::vector<CString> wantParent = { "parent notify" };
    EXPECT_EQ(parent.m_calls, wantParent);
}

TEST(WndHandleMap, TemporaryObjectsForForeignWindows)
{
    // Made directly through the system, so no object belongs to the window and the permanent
    // lookup finds none.
    HWND hWnd = ::CreateWindowExA(0, "STATIC", "s", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    CWnd* pTemp = CWnd::FromHandle(hWnd);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hWnd, hWnd);
    // A second lookup has to give the same temporary object, not another one for the same handle.
    EXPECT_EQ(CWnd::FromHandle(hWnd), pTemp);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    // Frees the temporary objects, so pTemp must not be used from here on.
    AfxDeleteTempMap();
    EXPECT_TRUE(::IsWindow(hWnd));  // freeing the temporary object leaves the window alone
    ::DestroyWindow(hWnd);
}

TEST(WndSubclass, ExistingWindowRoutesThroughTheObjectAndBack)
{
    HWND hEdit = ::CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hEdit, nullptr);
    CDerivedWnd wnd;
    // Puts the object's procedure in front of the control's own. PreSubclassWindow runs here too,
    // again before any message has reached WindowProc.
    ASSERT_TRUE(wnd.SubclassWindow(hEdit));
    EXPECT_TRUE(wnd.m_bBoundInPreSubclass);
    EXPECT_EQ(wnd.SendMessage(WM_TEST_A), 1);
    wnd.SetWindowText("edit text");  // the edit control's own procedure still runs
    CString str;
    wnd.GetWindowText(str);
    EXPECT_STREQ(str, "edit text");
    EXPECT_FALSE(wnd.SubclassWindow(hEdit));  // bound already

    // Gives the handle back and leaves the window alive under its former procedure, so the test
    // has to destroy it itself.
    EXPECT_EQ(wnd.UnsubclassWindow(), hEdit);
    // The edit control does not know this message and answers 0, where the object would have
    // answered 1. The log still holds only the call made while the object was bound.
    EXPECT_EQ(::SendMessageA(hEdit, WM_TEST_A, 0, 0), 0);  // the object is out of the way again
    EXPECT_EQ(wnd.m_calls.size(), 1u);
    ::DestroyWindow(hEdit);
}

TEST(WndExceptions, NeverCrossTheWindowProcedure)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "t", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    {
        // Each closer has a scope of its own, so it counts and remembers only the dialog of its
        // own exception. It must be in place before the message is sent, since the dialog holds up
        // the return.
        CDialogCloser closer;
        // A handler that threw has no result to give, so the sender gets 0.
        EXPECT_EQ(wnd.SendMessage(WM_TEST_THROW), 0);
        EXPECT_EQ(closer.Closed(), 1);
        EXPECT_STREQ(closer.LastText(), "A required resource was unavailable.");
    }
    {
        CDialogCloser closer;
        EXPECT_EQ(wnd.SendMessage(WM_TEST_THROW_STD), 0);
        EXPECT_EQ(closer.Closed(), 1);
        EXPECT_STREQ(closer.LastText(), "out of range");
    }
    EXPECT_EQ(wnd.SendMessage(WM_TEST_A), 1);  // the window works on
}

// Records the messages PreTranslateMessage sees, and consumes those it is told to.
class CTranslating : public CWnd {
public:
    // One list shared by all the windows of a test, because what is checked is the order between
    // windows.
    std::vector<CString>* m_pTrail = nullptr;
    CString m_strName;
    // No key has the code 0, so a window left at this value consumes nothing.
    UINT m_nConsume = 0;
    int m_nDispatched = 0;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Only key presses are logged; other messages that happen to be in the queue would make
        // the order unpredictable.
        if (pMsg->message != WM_KEYDOWN)
            return FALSE;
        m_pTrail->push_back(m_strName);
        return pMsg->wParam == m_nConsume;
    }

protected:
    // Runs only if no window on the way consumed the key and the message was dispatched to this
    // window.
    void OnKeyDown(UINT, UINT, UINT) { ++m_nDispatched; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTranslating, CWnd)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST(MessageLoop, PreTranslateWalksFromTheTargetUpToTheTopLevelWindow)
{
    std::vector<CString> trail;
    CTranslating owner, top, child;
    for (CTranslating* p : { &owner, &top, &child })
        p->m_pTrail = &trail;
    owner.m_strName = "owner";
    top.m_strName = "top";
    child.m_strName = "child";
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "o", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // For a popup window, the window passed here becomes its owner and not its parent. The walk
    // upwards follows parents and therefore ends at "top".
    ASSERT_TRUE(top.CreateEx(0, nullptr, "t", WS_POPUP, CRect(0, 0, 100, 100), &owner, 0));
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 10, 10), &top, 1));

    child.m_nConsume = VK_RETURN;
    top.m_nConsume = VK_ESCAPE;
    testing_support::PostAndPump(child.m_hWnd, WM_KEYDOWN, VK_RETURN, 0);  // child consumes
    testing_support::PostAndPump(child.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);  // the top-level consumes
    testing_support::PostAndPump(child.m_hWnd, WM_KEYDOWN, VK_TAB, 0);     // nobody: dispatched
    // The owner of the top-level window is not on the way.
    const std::vector<CString> want = { "child", "child", "top", "child", "top" };
    // By key: Return gives "child", Escape gives "child", "top", and Tab gives "child", "top".
    // Only Tab is consumed by nobody, so the child's handler has run once.
    EXPECT_EQ(trail, want);
    EXPECT_EQ(child.m_nDispatched, 1);

    // A window that holds the mouse capture sees a key first, wherever it goes; on the way
    // anyway, it sees it once.
    struct Case {
        const char* pszName;
        CTranslating* pCapture;
        UINT nKey;
        std::vector<CString> want;
    };
    const Case cases[] = {
        { "the capture consumes", &owner, VK_SPACE, { "owner" } },
        { "the capture lets it go on", &owner, VK_TAB, { "owner", "child", "top" } },
        { "the capture on the way", &top, VK_TAB, { "child", "top" } },
        { "no capture", nullptr, VK_TAB, { "child", "top" } },
    };
    // The child and the top-level window still consume only Return and Escape, so Space and Tab
    // pass both of them and only the owner can stop Space.
    owner.m_nConsume = VK_SPACE;
    for (const Case& c : cases) {
        trail.clear();
        if (c.pCapture)
            c.pCapture->SetCapture();
        // The key is posted to the child in every case; only the capture differs. It is released
        // straight afterwards so that the next case starts without one.
        testing_support::PostAndPump(child.m_hWnd, WM_KEYDOWN, c.nKey, 0);
        ::ReleaseCapture();
        EXPECT_EQ(trail, c.want) << c.pszName;
    }
}

// A window that frees itself when its window ends and ends its window from its own handlers,
// directly, from a message it sends itself, or while pre-translating a key.
class CSelfEnding : public CWnd {
public:
    explicit CSelfEnding(std::vector<CString>* pTrail) : m_pTrail(pTrail) {}
    // Writes to the list, so the list must outlive the object; the tests declare it before they
    // create the window.
    ~CSelfEnding() override { m_pTrail->push_back("deleted"); }

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_ESCAPE)
            return FALSE;
        // The next line still reads a member, so the object must not be freed while this call is
        // on the stack, although its window has ended.
        DestroyWindow();
        m_pTrail->push_back("pre-translate returns");
        return TRUE;
    }

protected:
    // The object owns itself and must come from new. The layer has to hold this call back until
    // the outermost handler has returned, or the handlers would go on in freed memory.
    void PostNcDestroy() override { delete this; }
    void OnKeyDown(UINT nChar, UINT, UINT)
    {
        // Return ends the window directly in this handler. Any other key that gets here goes one
        // level deeper, through a message handled by OnTestA.
        if (nChar == VK_RETURN)
            DestroyWindow();
        else
            SendMessage(WM_TEST_A);
        m_pTrail->push_back("key handler returns");
    }
    LRESULT OnTestA(WPARAM, LPARAM)
    {
        DestroyWindow();
        m_pTrail->push_back("inner handler returns");
        return 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    std::vector<CString>* m_pTrail;
};

BEGIN_MESSAGE_MAP(CSelfEnding, CWnd)
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_TEST_A, &CSelfEnding::OnTestA)
END_MESSAGE_MAP()

TEST(WndLifetime, AnObjectLivesUntilTheHandlersOfItsEndedWindowHaveReturned)
{
    struct Case {
        UINT nKey;
        std::vector<CString> want;
    };
    // For Space, OnKeyDown sends WM_TEST_A, OnTestA destroys the window and logs "inner handler
    // returns", then OnKeyDown logs its own line, and only then is the object deleted. A deletion
    // after the inner handler alone would come too early.
    const Case cases[] = {
        { VK_RETURN, { "key handler returns", "deleted" } },
        { VK_SPACE, { "inner handler returns", "key handler returns", "deleted" } },
        { VK_ESCAPE, { "pre-translate returns", "deleted" } },
    };
    for (const Case& c : cases) {
        std::vector<CString> trail;
        // There is no matching delete in the test, since PostNcDestroy frees the object.
        auto* pWnd = new CSelfEnding(&trail);
        ASSERT_TRUE(pWnd->CreateEx(0, nullptr, "s", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        // Saved now, because pWnd may no longer be used once the key has been handled.
        HWND hWnd = pWnd->m_hWnd;
        testing_support::PostAndPump(hWnd, WM_KEYDOWN, c.nKey, 0);
        EXPECT_FALSE(::IsWindow(hWnd)) << c.nKey;
        EXPECT_EQ(trail, c.want) << c.nKey;
    }
    // Ended from outside its handlers, the object goes at once.
    std::vector<CString> trail;
    auto* pWnd = new CSelfEnding(&trail);
    ASSERT_TRUE(pWnd->CreateEx(0, nullptr, "s", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // No handler is running, so nothing delays the deletion and pWnd is invalid as soon as this
    // returns.
    pWnd->DestroyWindow();
    EXPECT_EQ(trail, std::vector<CString>{ "deleted" });
    // One whose window cannot be made goes the same way: its maker only returns.
    trail.clear();
    // PostNcDestroy also follows a failed creation, so the object is freed inside the call; the
    // maker must neither delete it nor use it again.
    EXPECT_FALSE((new CSelfEnding(&trail))->CreateEx(0, "NoSuchClass", "s", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(trail, std::vector<CString>{ "deleted" });
}

// A window that logs the display notices it has handled, with their parameters.
class CNoticeWnd : public CWnd {
public:
    struct Notice {
        HWND hWnd;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // Static, so that all the windows write to one list and their order can be compared.
    static std::vector<Notice> s_notices;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The base class runs first and the notice is logged afterwards. A window that passes the
        // notice on while handling it therefore stands behind its descendants in the list.
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        if (message == WM_SYSCOLORCHANGE || message == WM_DPICHANGED)
            s_notices.push_back({ m_hWnd, message, wParam, lParam });
        return lResult;
    }
};
std::vector<CNoticeWnd::Notice> CNoticeWnd::s_notices;

TEST(WndDisplayNotices, ATopLevelWindowPassesThemOnToEveryDescendantFirst)
{
    CNoticeWnd top, child, grandchild, sibling;
    ASSERT_TRUE(top.CreateEx(0, nullptr, "top", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 100, 100), &top, 1));
    ASSERT_TRUE(grandchild.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 50, 50), &child, 2));
    ASSERT_TRUE(sibling.Create(nullptr, nullptr, WS_CHILD, CRect(100, 0, 200, 100), &top, 3));
    // 450 by 300, which is the window's 300 by 200 scaled by 144 / 96 = 1.5.
    RECT rcSuggested = { 10, 20, 460, 320 };
    const LPARAM lRect = reinterpret_cast<LPARAM>(&rcSuggested);
    for (const auto& m : { std::make_pair(static_cast<UINT>(WM_SYSCOLORCHANGE), LPARAM(0)),
                           std::make_pair(static_cast<UINT>(WM_DPICHANGED), lRect) }) {
        CNoticeWnd::s_notices.clear();
        top.SendMessage(m.first, MAKEWPARAM(144, 144), m.second);
        // Each window once, with the parameters the top-level window got; the children before it.
        ASSERT_EQ(CNoticeWnd::s_notices.size(), 4u) << m.first;
        std::vector<HWND> order;
        for (const auto& n : CNoticeWnd::s_notices) {
            order.push_back(n.hWnd);
            EXPECT_EQ(n.message, m.first);
            EXPECT_EQ(n.wParam, MAKEWPARAM(144, 144));
            EXPECT_EQ(n.lParam, m.second);
        }
        EXPECT_EQ(order.back(), top.m_hWnd) << m.first;
        // Exactly once matters most for the grandchild, which would be told twice if both the
        // top-level window and the child passed the notice on.
        for (HWND hWnd : { child.m_hWnd, grandchild.m_hWnd, sibling.m_hWnd })
            EXPECT_EQ(std::count(order.begin(), order.end(), hWnd), 1) << m.first;

        // A child told passes nothing on: the system tells top-level windows only.
        CNoticeWnd::s_notices.clear();
        // This child has a child of its own, so a notice wrongly passed on would show as a second
        // entry.
        child.SendMessage(m.first, MAKEWPARAM(144, 144), m.second);
        ASSERT_EQ(CNoticeWnd::s_notices.size(), 1u) << m.first;
        EXPECT_EQ(CNoticeWnd::s_notices.front().hWnd, child.m_hWnd);
    }
    // Ends the child windows with it while all four objects still exist; left to the destructors,
    // the children would go first, because locals are destroyed in reverse order.
    top.DestroyWindow();
}

}  // namespace
