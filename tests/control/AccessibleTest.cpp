// The grid as a screen reader meets it: an accessible object got the way a client gets one
// (AccessibleObjectFromWindow), its values as children with their names, roles, states and
// places, the selection and the focus, and the events that say what moved or changed, heard
// through a WinEvent hook as a client in another process would hear them.
#include "ControlHarness.h"
#include "SyntheticSource.h"

#include <oleacc.h>

#include <memory>
#include <string>

namespace control_tests {
namespace {

// Lets a unique_ptr own one COM reference. unique_ptr calls its deleter only for a non-null
// pointer, so Release needs no check here.
struct ReleaseInterface {
    void operator()(IUnknown* p) const { p->Release(); }
};
using AccessiblePtr = std::unique_ptr<IAccessible, ReleaseInterface>;

// A VT_I4 variant owns no memory, so it can be returned and passed by value and never needs
// VariantClear.
VARIANT Child(LONG nChild)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = nChild;
    return v;
}

// Takes ownership: the string is freed here and the caller must not use it again. A null string
// becomes "(none)", so a missing name shows up as a plain text mismatch.
std::string Narrow(BSTR bstr)
{
    if (!bstr)
        return "(none)";
    // The length of -1 makes the count include the closing null: "65" gives n = 3, and the resize
    // below cuts the result back to 2 characters.
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, bstr, -1, nullptr, 0, nullptr, nullptr);
    std::string str(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, bstr, -1, str.data(), n, nullptr, nullptr);
    ::SysFreeString(bstr);
    str.resize(static_cast<size_t>(n > 0 ? n - 1 : 0));
    return str;
}

// The result code is dropped on purpose of comparison: a call that leaves bstr null reads as
// "(none)". Tests of refusals call get_accName themselves.
std::string Name(IAccessible* pAcc, LONG nChild)
{
    BSTR bstr = nullptr;
    pAcc->get_accName(Child(nChild), &bstr);
    return Narrow(bstr);
}

std::string Value(IAccessible* pAcc, LONG nChild)
{
    BSTR bstr = nullptr;
    pAcc->get_accValue(Child(nChild), &bstr);
    return Narrow(bstr);
}

// Role and state have the same signature, so one helper takes the getter as a member pointer. The
// variant starts empty, and -1 stands for an answer that is not an integer.
LONG Long(IAccessible* pAcc, HRESULT (STDMETHODCALLTYPE IAccessible::*pfn)(VARIANT, VARIANT*), LONG nChild)
{
    VARIANT v;
    ::VariantInit(&v);
    (pAcc->*pfn)(Child(nChild), &v);
    return v.vt == VT_I4 ? v.lVal : -1;
}

LONG Role(IAccessible* pAcc, LONG nChild)
{
    return Long(pAcc, &IAccessible::get_accRole, nChild);
}

LONG State(IAccessible* pAcc, LONG nChild)
{
    return Long(pAcc, &IAccessible::get_accState, nChild);
}

// Values 0-255, 16 to a row, 8 whole rows shown: value n is child n + 1 at the top. The
// characters are Windows-1252's, whatever the system's code page.
class AccessibleTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        m_pCtrl->SetGridStyle(QCS_DEFAULT_STYLE | QCS_FIELD_DEC, FALSE);
        m_pCtrl->SetCharSet(QCCS_WINDOWS_1252, FALSE);
        m_pCtrl->SetData(256, m_data, nullptr, FALSE);
        ArrangeGrid(16, 8);
        void* pv = nullptr;
        ASSERT_EQ(::AccessibleObjectFromWindow(m_pCtrl->m_hWnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible), &pv), S_OK);
        // The call above returned a reference the caller owns, so the smart pointer takes it over
        // without an AddRef.
        m_pAcc.reset(static_cast<IAccessible*>(pv));
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the client's reference goes before the base class cleans up.
        m_pAcc.reset();
        ControlTest::TearDown();
    }
    IAccessible* Acc() const { return m_pAcc.get(); }

    AccessiblePtr m_pAcc;
};

// Child ids count from the first value shown, not from the start of the data: id = index - top
// index + 1. The first half runs with the top at 0, the second with it at 0x80.
TEST_F(AccessibleTest, EachShownValueIsACellNamedByItsAddressAndValue)
{
    EXPECT_EQ(Role(Acc(), CHILDID_SELF), ROLE_SYSTEM_TABLE);
    LONG nCount = 0;
    ASSERT_EQ(Acc()->get_accChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 128);
    struct Case {
        LONG nChild;
        const char* pszName;
        const char* pszValue;
    };
    // A printable character, then the first and last children shown. The control codes 0x00 and
    // 0x7F are named by code point, as they have no glyph to quote.
    const Case cases[] = {
        { 0x65 + 1, "0x0065, hex 65, decimal 101, 'e'", "65" },
        { 1, "0x0000, hex 00, decimal 0, U+0000", "00" },
        { 128, "0x007F, hex 7F, decimal 127, U+007F", "7F" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Name(Acc(), c.nChild), c.pszName);
        EXPECT_EQ(Value(Acc(), c.nChild), c.pszValue);
        EXPECT_EQ(Role(Acc(), c.nChild), ROLE_SYSTEM_CELL);
    }
    // The names follow what the grid shows: the offset, the fields, the rows scrolled to.
    m_pCtrl->SetOffsetAddress(0x1000, FALSE);
    // Child 0x66 is now value 0x80 + 0x66 - 1 = 0xE5, and the offset makes its address 0x10E5. In
    // Windows-1252 that byte is U+00E5, which Narrow returns as the two UTF-8 bytes C3 A5.
    m_pCtrl->SetTopIndex(0x80);
    EXPECT_EQ(Name(Acc(), 0x66), "0x10E5, hex E5, decimal 229, '\xC3\xA5'");
    m_pCtrl->SetCharSet(QCCS_ASCII, FALSE);  // a byte beyond ASCII shows no character
    EXPECT_EQ(Name(Acc(), 0x66), "0x10E5, hex E5, decimal 229, no character");
    // The second argument holds the styles taken away: the name expected below has lost its
    // decimal and character parts.
    m_pCtrl->ModifyGridStyle(0, QCS_FIELD_DEC | QCS_FIELD_ASCII, FALSE);
    // Set again so that child 1 is value 0x80 whatever the change of fields did to the scroll
    // position.
    m_pCtrl->SetTopIndex(0x80);
    EXPECT_EQ(Name(Acc(), 1), "0x1080, hex 80");
    // Children past the shown ones, and kinds of variant no child has, are refused.
    BSTR bstr = nullptr;
    EXPECT_EQ(Acc()->get_accName(Child(129), &bstr), E_INVALIDARG);
    VARIANT text;
    text.vt = VT_BSTR;
    text.bstrVal = nullptr;
    EXPECT_EQ(Acc()->get_accName(text, &bstr), E_INVALIDARG);
}

TEST_F(AccessibleTest, StatesSayWhatIsSelectedFocusedAndReadOnly)
{
    // An end of -1 selects the single value 5, which is child 6; child 7 serves as the unselected
    // neighbour.
    m_pCtrl->SetSelection(5, -1);
    EXPECT_TRUE(State(Acc(), 6) & STATE_SYSTEM_SELECTED);
    EXPECT_FALSE(State(Acc(), 7) & STATE_SYSTEM_SELECTED);
    EXPECT_TRUE(State(Acc(), 7) & STATE_SYSTEM_SELECTABLE);
    // The caret's cell counts as focused only while the window has the keyboard focus, so the same
    // check is made before and after SetFocus.
    EXPECT_FALSE(State(Acc(), 6) & STATE_SYSTEM_FOCUSED);
    m_pCtrl->SetFocus();
    EXPECT_TRUE(State(Acc(), 6) & STATE_SYSTEM_FOCUSED);
    EXPECT_TRUE(State(Acc(), CHILDID_SELF) & STATE_SYSTEM_FOCUSED);
    VARIANT focus;
    ASSERT_EQ(Acc()->get_accFocus(&focus), S_OK);
    EXPECT_EQ(focus.vt, VT_I4);
    EXPECT_EQ(focus.lVal, 6);

    EXPECT_FALSE(State(Acc(), CHILDID_SELF) & STATE_SYSTEM_READONLY);
    m_pCtrl->SetReadOnly(TRUE);
    EXPECT_TRUE(State(Acc(), CHILDID_SELF) & STATE_SYSTEM_READONLY);
    // Read-only is reported on the cells as well as on the grid, since a client may ask about
    // either.
    EXPECT_TRUE(State(Acc(), 1) & STATE_SYSTEM_READONLY);
    m_pCtrl->EnableWindow(FALSE);
    EXPECT_TRUE(State(Acc(), CHILDID_SELF) & STATE_SYSTEM_UNAVAILABLE);
}

TEST_F(AccessibleTest, TheSelectionIsTheGridsValueAndItsSelectedChildren)
{
    m_pCtrl->SetSelection(0x65, -1);
    // The grid's own value is the address of the selection; for a range it becomes both ends and
    // the count, 0x1F - 0x10 + 1 = 16.
    EXPECT_EQ(Value(Acc(), CHILDID_SELF), "0x0065");
    VARIANT sel;
    ASSERT_EQ(Acc()->get_accSelection(&sel), S_OK);
    EXPECT_EQ(sel.vt, VT_I4);
    EXPECT_EQ(sel.lVal, 0x66);

    m_pCtrl->SetSelecting(TRUE);
    EXPECT_TRUE(State(Acc(), CHILDID_SELF) & STATE_SYSTEM_MULTISELECTABLE);
    m_pCtrl->SetSelection(0x10, 0x1F);
    EXPECT_EQ(Value(Acc(), CHILDID_SELF), "0x0010 to 0x001F, 16 values");
    ASSERT_EQ(Acc()->get_accSelection(&sel), S_OK);
    // One selected child comes back as a plain id, several as an enumerator behind an IUnknown.
    // QueryInterface adds its own reference, so the one held by the variant is released straight
    // after.
    ASSERT_EQ(sel.vt, VT_UNKNOWN);
    IEnumVARIANT* pEnum = nullptr;
    ASSERT_EQ(sel.punkVal->QueryInterface(__uuidof(IEnumVARIANT), reinterpret_cast<void**>(&pEnum)), S_OK);
    sel.punkVal->Release();
    VARIANT children[20];
    ULONG nFetched = 0;
    // Asking for 20 when 16 are selected must give S_FALSE and the true count. Values 0x10 to 0x1F
    // are children 0x11 to 0x20.
    EXPECT_EQ(pEnum->Next(20, children, &nFetched), S_FALSE);
    ASSERT_EQ(nFetched, 16u);
    for (ULONG i = 0; i < nFetched; ++i)
        EXPECT_EQ(children[i].lVal, static_cast<LONG>(0x11 + i));
    pEnum->Release();

    // A selection scrolled out of sight has no child selected.
    m_pCtrl->SetTopIndex(0x80);
    // With the top at 0x80 the values shown start there, so the whole range 0x10 to 0x1F lies
    // above them.
    EXPECT_EQ(Acc()->get_accSelection(&sel), S_FALSE);
    EXPECT_EQ(sel.vt, VT_EMPTY);
}

TEST_F(AccessibleTest, PlacesHitsNavigationAndTheDefaultAction)
{
    // GetPartRect works in client coordinates and accLocation in screen coordinates, as a corner
    // and a size. Only the corner needs converting; the size stays the same.
    const CRect rcCell = m_pCtrl->GetPartRect(0x23, QCH_HEX);
    long x = 0, y = 0, cx = 0, cy = 0;
    ASSERT_EQ(Acc()->accLocation(&x, &y, &cx, &cy, Child(0x24)), S_OK);
    CPoint ptCell = rcCell.TopLeft();
    m_pCtrl->ClientToScreen(&ptCell);
    EXPECT_EQ(CRect(x, y, x + cx, y + cy), CRect(ptCell, rcCell.Size()));

    VARIANT hit;
    ASSERT_EQ(Acc()->accHitTest(x + cx / 2, y + cy / 2, &hit), S_OK);
    EXPECT_EQ(hit.lVal, 0x24);
    // The address column belongs to no single value, so a hit there is answered with the grid
    // itself.
    CPoint ptAddress = CenterOf(0x20, QCH_ADDRESS);
    m_pCtrl->ClientToScreen(&ptAddress);
    ASSERT_EQ(Acc()->accHitTest(ptAddress.x, ptAddress.y, &hit), S_OK);
    EXPECT_EQ(hit.lVal, CHILDID_SELF);

    struct Case {
        long nDir;
        LONG nFrom;
        LONG nWant;  // 0: nothing there
    };
    // Rows hold 16 values, so down from 0x24 is 0x34 and up is 0x14. Moves stop at the edge of
    // what is shown: there is nothing above child 5 or after child 128, though the data goes on.
    const Case cases[] = {
        { NAVDIR_NEXT, 0x24, 0x25 },  { NAVDIR_PREVIOUS, 0x24, 0x23 }, { NAVDIR_DOWN, 0x24, 0x34 },
        { NAVDIR_UP, 0x24, 0x14 },    { NAVDIR_UP, 5, 0 },            { NAVDIR_NEXT, 128, 0 },
        { NAVDIR_FIRSTCHILD, CHILDID_SELF, 1 }, { NAVDIR_LASTCHILD, CHILDID_SELF, 128 },
    };
    for (const Case& c : cases) {
        VARIANT end;
        const HRESULT hr = Acc()->accNavigate(c.nDir, Child(c.nFrom), &end);
        EXPECT_EQ(hr, c.nWant ? S_OK : S_FALSE) << c.nDir << " from " << c.nFrom;
        // A variant that holds no integer is read as 0, the table's mark for nothing there.
        EXPECT_EQ(end.vt == VT_I4 ? end.lVal : 0, c.nWant) << c.nDir << " from " << c.nFrom;
    }

    // A client moves the caret, and opens the editor as a double-click would.
    ASSERT_EQ(Acc()->accSelect(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, Child(0x31)), S_OK);
    EXPECT_EQ(m_pCtrl->GetCurrentIndex(), 0x30);
    EXPECT_EQ(::GetFocus(), m_pCtrl->m_hWnd);
    // Adding to the selection is refused, even for the value that is already selected.
    EXPECT_EQ(Acc()->accSelect(SELFLAG_ADDSELECTION, Child(0x31)), E_INVALIDARG);
    BSTR bstr = nullptr;
    ASSERT_EQ(Acc()->get_accDefaultAction(Child(0x31), &bstr), S_OK);
    EXPECT_EQ(Narrow(bstr), "Edit");
    ASSERT_EQ(Acc()->accDoDefaultAction(Child(0x31)), S_OK);
    // Child 0x31 is value 0x30, so the editor opens on its hex text.
    EXPECT_EQ(m_pCtrl->EditorText(), "30");
    m_pCtrl->SetReadOnly(TRUE);
    // A read-only grid has no edit to offer, so the same action on the same child is now reported
    // as missing.
    EXPECT_EQ(Acc()->accDoDefaultAction(Child(0x31)), DISP_E_MEMBERNOTFOUND);
}

TEST_F(AccessibleTest, AClientThatOutlivesTheWindowIsToldItIsGone)
{
    // The test still holds its reference, so the accessible object outlives the grid. It has to
    // notice that and fail each call instead of reaching for the deleted window. The pointer is
    // cleared so nothing later uses it.
    delete m_pCtrl;
    m_pCtrl = nullptr;
    LONG nCount = 0;
    EXPECT_EQ(Acc()->get_accChildCount(&nCount), CO_E_OBJNOTCONNECTED);
    BSTR bstr = nullptr;
    EXPECT_EQ(Acc()->get_accName(Child(1), &bstr), CO_E_OBJNOTCONNECTED);
    VARIANT focus;
    EXPECT_EQ(Acc()->get_accFocus(&focus), CO_E_OBJNOTCONNECTED);
}

// What a client heard: each event with the name of the value it was about, read at once.
struct HeardEvent {
    DWORD dwEvent;
    LONG nChild;
    std::string strName;
    // Compares all three parts, which lets the tests match a whole list of events, order included,
    // in one EXPECT_EQ.
    bool operator==(const HeardEvent& o) const { return dwEvent == o.dwEvent && nChild == o.nChild && strName == o.strName; }
};
// Globals, because a WinEvent callback is given no user data through which it could find the
// fixture.
std::vector<HeardEvent> g_heard;
HWND g_hWndHeard;

// The hook covers the whole process, so events of other windows, and of objects other than the
// client area, are dropped first. If no object can be got for an event, it is still recorded, with
// an empty name.
void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD dwEvent, HWND hWnd, LONG idObject, LONG idChild, DWORD, DWORD)
{
    if (hWnd != g_hWndHeard || idObject != OBJID_CLIENT)
        return;
    IAccessible* pAcc = nullptr;
    VARIANT child;
    std::string strName;
    if (SUCCEEDED(::AccessibleObjectFromEvent(hWnd, idObject, idChild, &pAcc, &child))) {
        strName = idChild == CHILDID_SELF ? std::string() : Name(pAcc, child.lVal);
        pAcc->Release();
    }
    g_heard.push_back({ dwEvent, idChild, strName });
}

// GoogleTest prints mismatches through this: the event in hex, as the Windows headers define it,
// and the child in decimal.
std::ostream& operator<<(std::ostream& os, const HeardEvent& e)
{
    return os << std::hex << e.dwEvent << std::dec << " child " << e.nChild << " '" << e.strName << "'";
}

class AccessibleEventsTest : public AccessibleTest {
protected:
    void SetUp() override
    {
        AccessibleTest::SetUp();
        // Set before the hook is installed, since the callback filters by this window.
        g_hWndHeard = m_pCtrl->m_hWnd;
        // The range from focus to value change also takes in the selection and name events.
        // Out-of-context events are queued and reach the callback only while this thread handles
        // messages.
        m_hHook = ::SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr, &OnWinEvent,
                                    ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(m_hHook, nullptr);
        m_pCtrl->SetFocus();
        // Throws away what taking the focus raised, so each test starts from an empty list with
        // the focus in the grid.
        TakeHeard();
    }
    void TearDown() override
    {
        ::UnhookWinEvent(m_hHook);
        AccessibleTest::TearDown();
    }
    // The events delivered since the last call.
    std::vector<HeardEvent> TakeHeard()
    {
        // Without this the queued events would not have reached the callback yet, and the list
        // would look empty.
        testing_support::Pump();
        std::vector<HeardEvent> heard;
        heard.swap(g_heard);
        return heard;
    }

    HWINEVENTHOOK m_hHook = nullptr;
};

using Events = std::vector<HeardEvent>;

TEST_F(AccessibleEventsTest, TheCaretsMovesAreHeardWithTheValueItReached)
{
    // The caret starts at value 0, so it lands on value 1, child 2. The focus event comes before
    // the selection event.
    PressKey(m_pCtrl->m_hWnd, VK_RIGHT);
    EXPECT_EQ(TakeHeard(), (Events{ { EVENT_OBJECT_FOCUS, 2, "0x0001, hex 01, decimal 1, U+0001" },
                               { EVENT_OBJECT_SELECTION, 2, "0x0001, hex 01, decimal 1, U+0001" } }));
    // A move that scrolls names the value by its child after the scroll.
    m_pCtrl->SetSelection(0x7F, -1);
    TakeHeard();
    // Value 0x7F is the last one shown, so a row down to 0x8F forces a scroll. The child id is
    // worked out from the top index, because how far the grid scrolls is not what is tested.
    PressKey(m_pCtrl->m_hWnd, VK_DOWN);
    const Events heard = TakeHeard();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].strName, "0x008F, hex 8F, decimal 143, no character");
    EXPECT_EQ(heard[0].nChild, m_pCtrl->GetCurrentIndex() - m_pCtrl->GetTopIndex() + 1);
    // Nothing is heard when nothing moved.
    PressKey(m_pCtrl->m_hWnd, VK_DOWN);
    TakeHeard();
    // Selects the value the caret is already on; the key's own events were discarded just above.
    m_pCtrl->SetSelection(m_pCtrl->GetCurrentIndex(), -1);
    EXPECT_TRUE(TakeHeard().empty());
    // A focus that comes back says where the caret is.
    ::SetFocus(m_host.m_hWnd);
    TakeHeard();
    m_pCtrl->SetFocus();
    const Events focus = TakeHeard();
    ASSERT_FALSE(focus.empty());
    // The last event is the one checked, since the system may first raise its own focus event for
    // the window.
    EXPECT_EQ(focus.back().dwEvent, static_cast<DWORD>(EVENT_OBJECT_FOCUS));
    EXPECT_EQ(focus.back().nChild, m_pCtrl->GetCurrentIndex() - m_pCtrl->GetTopIndex() + 1);
}

TEST_F(AccessibleEventsTest, ARangeSelectedIsHeardAsChangesWithinTheGrid)
{
    m_pCtrl->SetSelecting(TRUE);
    TakeHeard();
    // The focus goes to the moving end.
    m_pCtrl->SetSelection(0x10, 0x1F);
    EXPECT_EQ(TakeHeard(), (Events{ { EVENT_OBJECT_FOCUS, 0x20, "0x001F, hex 1F, decimal 31, U+001F" },
                                    { EVENT_OBJECT_SELECTIONWITHIN, CHILDID_SELF, "" } }));
    // Shift with a key moves that end, as dragging it does.
    SetModifiers(false, true);
    // Moves the end from 0x1F to 0x20, which is child 0x21, while the other end stays at 0x10.
    PressKey(m_pCtrl->m_hWnd, VK_RIGHT);
    // Released before the mouse steps, which would otherwise run with Shift held.
    SetModifiers(false, false);
    EXPECT_EQ(TakeHeard(), (Events{ { EVENT_OBJECT_FOCUS, 0x21, "0x0020, hex 20, decimal 32, ' '" },
                                    { EVENT_OBJECT_SELECTIONWITHIN, CHILDID_SELF, "" } }));
    // Only the moving end is focused; the fixed end 0x10, child 0x11, is not, though it is
    // selected too.
    EXPECT_TRUE(State(Acc(), 0x21) & STATE_SYSTEM_FOCUSED);
    EXPECT_FALSE(State(Acc(), 0x11) & STATE_SYSTEM_FOCUSED);
    MouseAt(WM_LBUTTONDOWN, CenterOf(0x20, QCH_HEX));
    // Drops the events of the button press, so that what follows comes from the drag alone.
    TakeHeard();
    MouseMove(CenterOf(0x23, QCH_HEX));
    EXPECT_EQ(TakeHeard(), (Events{ { EVENT_OBJECT_FOCUS, 0x24, "0x0023, hex 23, decimal 35, '#'" },
                                    { EVENT_OBJECT_SELECTIONWITHIN, CHILDID_SELF, "" } }));
    MouseAt(WM_LBUTTONUP, CenterOf(0x23, QCH_HEX));
}

TEST_F(AccessibleEventsTest, AnEditedValueIsHeardWithItsNewValue)
{
    // The host stores what the grid reports, as Folio does.
    m_host.m_onNotify = [this](const NMHDR* pHeader) {
        if (pHeader->code == QCN_VALUE_CHANGED) {
            const auto* pRecord = reinterpret_cast<const NMQUADRILLE*>(pHeader);
            m_data[pRecord->nIndex] = static_cast<BYTE>(pRecord->nValue);
        }
    };
    m_pCtrl->SetSelection(0x22, -1);
    m_pCtrl->BeginEdit(0x22, QCH_HEX);
    ASSERT_NE(m_pCtrl->EditorWindow(), nullptr);
    // Drops the events raised by selecting the value and opening the editor.
    TakeHeard();
    TypeText(m_pCtrl->EditorWindow(), "41");
    PressKey(m_pCtrl->EditorWindow(), VK_RETURN);
    // Then the focus comes back from the editor (the system's event for the window first).
    const std::string strNew = "0x0022, hex 41, decimal 65, 'A'";
    // The name contains the value, so one edit raises both a value change and a name change. Both
    // already carry the new text, as the callback asks for the name on delivery.
    EXPECT_EQ(TakeHeard(), (Events{ { EVENT_OBJECT_VALUECHANGE, 0x23, strNew }, { EVENT_OBJECT_NAMECHANGE, 0x23, strNew },
                                    { EVENT_OBJECT_FOCUS, CHILDID_SELF, "" }, { EVENT_OBJECT_FOCUS, 0x23, strNew } }));
}

TEST_F(AccessibleEventsTest, AHostsSourceOfManyGigabytesHasItsShownValuesAsChildren)
{
    // Widened before the shift: 16 << 30 is 2 to the 34th and does not fit an int.
    constexpr LONGLONG k16G = LONGLONG(16) << 30;
    // Each byte is made from bits 32 to 39 of its own index, so no memory is needed and a cut-off
    // index would show. The last index, 0x3FFFFFFFF, gives 3.
    core_tests::CSyntheticSource source(k16G, [](std::uint64_t n) { return static_cast<std::uint8_t>(n >> 32); });
    m_pCtrl->SetSource(&source, FALSE);
    ArrangeGrid(16, 8);
    m_pCtrl->SetFocus();
    m_pCtrl->SetSelection64(k16G - 1, -1);
    const Events heard = TakeHeard();
    ASSERT_FALSE(heard.empty());
    // The last value of the data sits in the last place shown, child 128. Counting from the top
    // keeps ids small enough for a LONG, however large the index.
    EXPECT_EQ(heard.back(), (HeardEvent{ EVENT_OBJECT_SELECTION, 128, "0x3FFFFFFFF, hex 03, decimal 3, U+0003" }));
    LONG nCount = 0;
    Acc()->get_accChildCount(&nCount);
    EXPECT_EQ(nCount, 128);
    // The source is a local and is gone before TearDown runs, so the grid must let go of it here.
    m_pCtrl->SetSource(nullptr, FALSE);
}

}  // namespace
}  // namespace control_tests
