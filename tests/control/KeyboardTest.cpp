// The keyboard and scrolling: caret moves, edit chains, field switches, the scroll bar, the
// wheel and the focus, with R = 16, N = 256 and exactly 10 whole rows.
#include "ControlHarness.h"

namespace control_tests {
namespace {

class KeyboardTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        m_pCtrl->SetData(256, m_data, nullptr, FALSE);
        ArrangeGrid(16, 10);
        m_pCtrl->SetFocus();
        m_host.Clear();
    }
    void Key(UINT nVirtKey, bool bCtrl = false)
    {
        SetModifiers(bCtrl, false);
        PressKey(m_pCtrl->m_hWnd, nVirtKey);
        SetModifiers(false, false);
    }
    int Caret() const
    {
        int f, l;
        m_pCtrl->GetSelection(f, l);
        return f;
    }
    void Caret(int nIndex)
    {
        m_pCtrl->SetSelection(nIndex, -1, FALSE);
        m_host.Clear();
    }
};

TEST_F(KeyboardTest, CaretMovesTable)
{
    struct Case {
        int nFrom;
        UINT nKey;
        bool bCtrl;
        int nCaret;
    };
    const Case cases[] = {
        { 5, VK_HOME, false, 0 },   { 5, VK_END, false, 15 },  { 5, VK_DOWN, false, 21 },
        { 5, VK_NEXT, false, 165 }, { 3, VK_UP, false, 3 },    { 0, VK_LEFT, false, 0 },
        { 20, VK_PRIOR, false, 4 }, { 250, VK_DOWN, false, 250 }, { 7, VK_RIGHT, false, 8 },
        { 200, VK_HOME, true, 0 },  { 17, VK_LEFT, false, 16 },
    };
    for (const Case& c : cases) {
        m_pCtrl->SetTopIndex(0, FALSE);
        Caret(c.nFrom);
        Key(c.nKey, c.bCtrl);
        EXPECT_EQ(Caret(), c.nCaret) << "key " << c.nKey << " from " << c.nFrom;
    }
}

TEST_F(KeyboardTest, CtrlEndScrollsTheLastRowIntoView)
{
    Caret(5);
    Key(VK_END, true);
    EXPECT_EQ(Caret(), 255);
    EXPECT_EQ(m_pCtrl->GetTopIndex(), 96);
    const std::vector<Notice> want = { { QCN_TOP_INDEX_CHANGED, 96, 0 } };
    EXPECT_EQ(m_host.NoticesOf(QCN_TOP_INDEX_CHANGED), want);

    // Up at the top row leaves the caret and scrolls to the top.
    Caret(3);
    Key(VK_UP);
    EXPECT_EQ(Caret(), 3);
    EXPECT_EQ(m_pCtrl->GetTopIndex(), 0);
}

TEST_F(KeyboardTest, DownNearTheEndOfAShortLastRow)
{
    m_pCtrl->SetData(250, m_data, nullptr, FALSE);
    ShowAndPaint();
    Caret(236);
    Key(VK_DOWN);
    EXPECT_EQ(Caret(), 236);
    EXPECT_LE(m_pCtrl->GetTopIndex(), 240);
    EXPECT_GT(m_pCtrl->GetTopIndex() + m_pCtrl->ValuesPerPage(), 249);  // 249 is shown
}

TEST_F(KeyboardTest, AMoveCollapsesARange)
{
    m_pCtrl->SetSelecting(TRUE);
    ShowAndPaint();
    m_pCtrl->SetSelection(10, 20, FALSE);
    Key(VK_RIGHT);
    int f, l;
    m_pCtrl->GetSelection(f, l);
    EXPECT_EQ(f, 11);
    EXPECT_EQ(l, 11);
    EXPECT_EQ(m_pCtrl->m_caret.nSelAnchor, 11);
}

TEST_F(KeyboardTest, TabCommitsThenReopensInTheNextField)
{
    m_pCtrl->SetGridStyle(QCS_DEFAULT_STYLE | QCS_FIELD_DEC, FALSE);
    ArrangeGrid(8, 10);
    Caret(10);  // moves start from the caret
    m_pCtrl->BeginEdit(10, QCH_HEX);
    HWND hEdit = m_pCtrl->EditorWindow();
    TypeText(hEdit, "7F");
    // The host hears of the value while the editor is open and the caret has not moved.
    bool bEditorOpen = false;
    int nCaretAtNotice = -1;
    m_host.m_onNotify = [&](const NMHDR* p) {
        if (p->code == QCN_VALUE_CHANGED) {
            bEditorOpen = m_pCtrl->EditorWindow() != nullptr;
            nCaretAtNotice = Caret();
        }
    };
    PressKey(hEdit, VK_TAB);
    EXPECT_TRUE(bEditorOpen);
    const std::vector<Notice> want = { { QCN_VALUE_CHANGED, 10, 0x7F } };
    EXPECT_EQ(m_host.Notices(), want);
    // Nothing else reaches the host: no scroll notice, no command.
    using namespace testing_support;
    const SeqMessage kTabSequence[] = { { WM_NOTIFY, kSent | kCode | kId, 0, 0, QCN_VALUE_CHANGED, IDC_GRID } };
    EXPECT_SEQUENCE(m_host.m_sequence, kTabSequence);
    EXPECT_EQ(m_pCtrl->m_edit.nPart, QCH_DEC);
    EXPECT_EQ(m_pCtrl->m_edit.nIndex, 10);
    ASSERT_NE(m_pCtrl->EditorWindow(), nullptr);
    EXPECT_STREQ(m_pCtrl->EditorText(), "10");  // the host stored nothing: the old value

    // Shift+Tab goes back; Tab from the last field wraps to the first.
    SetModifiers(false, true);
    PressKey(m_pCtrl->EditorWindow(), VK_TAB);
    SetModifiers(false, false);
    EXPECT_EQ(m_pCtrl->m_edit.nPart, QCH_HEX);
    m_pCtrl->BeginEdit(10, QCH_ASCII);
    PressKey(m_pCtrl->EditorWindow(), VK_TAB);
    EXPECT_EQ(m_pCtrl->m_edit.nPart, QCH_HEX);
}

TEST_F(KeyboardTest, RightAtTheEndOfTheTextMovesTheEditorOn)
{
    Caret(10);
    m_pCtrl->BeginEdit(10, QCH_HEX);
    HWND hEdit = m_pCtrl->EditorWindow();
    ::SendMessageA(hEdit, EM_SETSEL, 1, 1);
    PressKey(hEdit, VK_RIGHT);  // inside the text: the box's own cursor moves
    EXPECT_EQ(m_pCtrl->EditorWindow(), hEdit);
    ::SendMessageA(hEdit, EM_SETSEL, 2, 2);
    PressKey(hEdit, VK_RIGHT);
    EXPECT_EQ(Caret(), 11);
    EXPECT_EQ(m_pCtrl->m_edit.nIndex, 11);
    EXPECT_STREQ(m_pCtrl->EditorText(), "0B");
    EXPECT_TRUE(m_host.Notices().empty());  // nothing was changed

    // An out-of-range text swallows moves.
    Caret(20);
    m_pCtrl->BeginEdit(20, QCH_DEC);
    hEdit = m_pCtrl->EditorWindow();
    TypeText(hEdit, "300");
    PressKey(hEdit, VK_DOWN);
    EXPECT_EQ(m_pCtrl->EditorWindow(), hEdit);
    EXPECT_EQ(Caret(), 20);
}

TEST_F(KeyboardTest, FieldSwitchIntoTheBar)
{
    m_pCtrl->BeginEdit(10, QCH_HEX);
    HWND hEdit = m_pCtrl->EditorWindow();
    TypeText(hEdit, "55");
    SetModifiers(true, false);
    PressKey(hEdit, 'B');
    EXPECT_EQ(m_pCtrl->m_edit.nPart, QCH_BAR_BIN);
    EXPECT_EQ(m_pCtrl->m_edit.nIndex, 10);
    HWND hBarEdit = m_pCtrl->EditorWindow();
    ASSERT_NE(hBarEdit, nullptr);
    EXPECT_STREQ(m_pCtrl->EditorText(), "00001010");
    PressKey(hBarEdit, 'B');  // already there: nothing
    EXPECT_EQ(m_pCtrl->EditorWindow(), hBarEdit);
    PressKey(hBarEdit, 'O');  // the octal item is not shown by default
    EXPECT_EQ(m_pCtrl->EditorWindow(), hBarEdit);
    SetModifiers(false, false);
    EXPECT_TRUE(m_host.Notices().empty());  // the switch dropped "55"

    // From the grid itself, and not when read-only.
    m_pCtrl->CancelEdit();
    m_pCtrl->SetFocus();
    Caret(33);
    Key('D', true);
    EXPECT_EQ(m_pCtrl->m_edit.nPart, QCH_BAR_DEC);
    EXPECT_EQ(m_pCtrl->m_edit.nIndex, 33);
    m_pCtrl->SetReadOnly(TRUE);
    m_pCtrl->SetFocus();
    Key('H', true);
    EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr);
}

TEST_F(KeyboardTest, EnterOpensTheFirstShownField)
{
    m_pCtrl->SetGridStyle(QCS_FIELD_ADDRESS | QCS_FIELD_ASCII | QCS_BAR_MASK, FALSE);
    ShowAndPaint();
    m_pCtrl->SetFocus();
    Caret(9);
    Key(VK_RETURN);
    EXPECT_EQ(m_pCtrl->m_edit.nPart, QCH_ASCII);
    EXPECT_EQ(m_pCtrl->m_edit.nIndex, 9);
    EXPECT_NE(m_pCtrl->EditorWindow(), nullptr);

    // With no value field, the address editor on the caret.
    m_pCtrl->SetGridStyle(QCS_FIELD_ADDRESS | QCS_READ_ONLY, FALSE);
    ShowAndPaint();
    m_pCtrl->SetFocus();
    Key(VK_RETURN);
    EXPECT_EQ(m_pCtrl->m_edit.nPart, QCH_ADDRESS);
    EXPECT_NE(m_pCtrl->EditorWindow(), nullptr);
}

// The rows a notch the system's setting says (restored after the test).
class CWheelLines {
public:
    explicit CWheelLines(UINT nLines)
    {
        ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &m_nSaved, 0);
        Set(nLines);
    }
    ~CWheelLines() { Set(m_nSaved); }
    void Set(UINT nLines) { ::SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, nLines, nullptr, 0); }

private:
    UINT m_nSaved = 3;
};

void Wheel(CWnd* pCtrl, int nDelta)
{
    pCtrl->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(nDelta))), 0);
}

TEST_F(KeyboardTest, WheelScrollsTheSystemsRowsANotchAndFineTurnsTheirShare)
{
    struct Case {
        const char* pszName;
        UINT nLines;
        std::vector<int> deltas;
        int nTopRow;
    };
    const Case cases[] = {
        { "a notch", 3, { -120 }, 3 },
        { "three notches at once", 2, { -360 }, 6 },
        { "a third of a notch", 3, { -40 }, 1 },
        { "three thirds", 3, { -40, -40, -40 }, 3 },
        { "two thirds at a row a notch", 1, { -40, -40 }, 0 },
        { "three thirds at a row a notch", 1, { -40, -40, -40 }, 1 },
        { "a page", WHEEL_PAGESCROLL, { -120 }, 6 },  // ten rows, but the last page starts at row 6
        { "no rows", 0, { -120 }, 0 },
    };
    CWheelLines lines(3);
    for (const Case& c : cases) {
        lines.Set(3);
        Wheel(m_pCtrl, 120 * 7);  // back at the top; whole notches forward leave nothing over
        lines.Set(c.nLines);
        for (int nDelta : c.deltas)
            Wheel(m_pCtrl, nDelta);
        EXPECT_EQ(m_pCtrl->GetTopIndex(), c.nTopRow * 16) << c.pszName;
    }
}

TEST_F(KeyboardTest, WheelReportsEachNewTopAndStopsAtTheEnds)
{
    CWheelLines lines(3);
    Wheel(m_pCtrl, -120);
    EXPECT_EQ(m_pCtrl->GetTopIndex(), 48);
    Wheel(m_pCtrl, 40);
    EXPECT_EQ(m_pCtrl->GetTopIndex(), 32);
    Wheel(m_pCtrl, 120);
    EXPECT_EQ(m_pCtrl->GetTopIndex(), 0);
    Wheel(m_pCtrl, 120);  // at the top: nothing
    const std::vector<Notice> want = { { QCN_TOP_INDEX_CHANGED, 48, 0 }, { QCN_TOP_INDEX_CHANGED, 32, 0 },
                                       { QCN_TOP_INDEX_CHANGED, 0, 0 } };
    EXPECT_EQ(m_host.NoticesOf(QCN_TOP_INDEX_CHANGED), want);

    m_pCtrl->SendMessage(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(m_pCtrl->GetTopIndex(), 96);
    ShowAndPaint();
    m_host.Clear();
    Wheel(m_pCtrl, -120);  // at the bottom
    EXPECT_EQ(m_pCtrl->GetTopIndex(), 96);
    EXPECT_TRUE(m_host.NoticesOf(QCN_TOP_INDEX_CHANGED).empty());
}

TEST_F(KeyboardTest, ScrollBarCodes)
{
    struct Case {
        UINT nCode;
        int nTop;
    };
    // A page down from row 1 would pass the last page (row 6): it stops there.
    const Case cases[] = { { SB_LINEDOWN, 16 }, { SB_PAGEDOWN, 96 }, { SB_PAGEDOWN, 96 }, { SB_LINEUP, 80 },
                           { SB_PAGEUP, 0 },    { SB_BOTTOM, 96 },   { SB_TOP, 0 },       { SB_ENDSCROLL, 0 } };
    for (const Case& c : cases) {
        m_pCtrl->SendMessage(WM_VSCROLL, c.nCode);
        EXPECT_EQ(m_pCtrl->GetTopIndex(), c.nTop) << "code " << c.nCode;
        EXPECT_EQ(m_pCtrl->m_wndScrollBar.GetScrollPos() * 16, m_pCtrl->GetTopIndex());
    }
}

TEST_F(KeyboardTest, DraggingTheThumbScrollsAndClosesACellEditor)
{
    m_pCtrl->BeginEdit(3, QCH_HEX);
    ASSERT_NE(m_pCtrl->EditorWindow(), nullptr);
    CRect rcBar;
    m_pCtrl->m_wndScrollBar.GetClientRect(&rcBar);
    const int nArrow = ::GetSystemMetrics(SM_CYVSCROLL);
    HWND hBar = m_pCtrl->m_wndScrollBar.m_hWnd;
    // Press on the thumb, drag it down in steps, release: the scroll bar's own tracking loop.
    const int x = rcBar.Width() / 2;
    ::PostMessageA(hBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, nArrow + 3));
    for (int y = nArrow + 10; y < rcBar.bottom - nArrow; y += 10)
        ::PostMessageA(hBar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    ::PostMessageA(hBar, WM_LBUTTONUP, 0, MAKELPARAM(x, rcBar.bottom - nArrow - 1));
    testing_support::Pump();
    EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr);
    EXPECT_GT(m_pCtrl->GetTopIndex(), 0);
    EXPECT_GT(m_host.NoticesOf(QCN_TOP_INDEX_CHANGED).size(), 1u);  // the rows moved while dragging
    EXPECT_EQ(m_pCtrl->GetTopIndex() % 16, 0);

    // A bar editor stays open while the rows scroll.
    m_pCtrl->BeginEdit(3, QCH_BAR_HEX);
    m_pCtrl->SendMessage(WM_VSCROLL, SB_TOP);
    EXPECT_NE(m_pCtrl->EditorWindow(), nullptr);
}

TEST_F(KeyboardTest, FocusFrameFollowsTheFocus)
{
    EXPECT_TRUE(m_pCtrl->m_caret.bFocused);
    m_host.SetFocus();
    EXPECT_FALSE(m_pCtrl->m_caret.bFocused);
    m_pCtrl->SetFocus();
    EXPECT_TRUE(m_pCtrl->m_caret.bFocused);
}

TEST_F(KeyboardTest, NothingBeforeTheFirstPaintAndHugeBlocksAtBothEnds)
{
    CProbeCtrl fresh;
    ASSERT_TRUE(fresh.Create(CRect(0, 0, 300, 200), &m_host, 77));
    fresh.SetData(256, m_data, nullptr, FALSE);
    for (UINT nKey : { VK_DOWN, VK_NEXT, VK_END, VK_RIGHT })
        fresh.SendMessage(WM_KEYDOWN, nKey, 1);
    for (UINT nCode : { SB_LINEDOWN, SB_PAGEDOWN, SB_BOTTOM, SB_THUMBTRACK })
        fresh.SendMessage(WM_VSCROLL, nCode);
    fresh.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    int f, l;
    fresh.GetSelection(f, l);
    EXPECT_EQ(f, 0);
    EXPECT_EQ(fresh.GetTopIndex(), 0);

    // A hundred megabytes (read as zeros from a null block): repeated keys stay inside.
    const int nBig = 100 * 1024 * 1024;
    m_pCtrl->SetData(nBig, nullptr, nullptr, FALSE);
    ShowAndPaint();
    m_pCtrl->SetFocus();
    Key(VK_END, true);
    EXPECT_EQ(Caret(), nBig - 1);
    for (int i = 0; i < 50; ++i)
        Key(VK_NEXT);
    EXPECT_EQ(Caret(), nBig - 1);
    const int R = m_pCtrl->ValuesPerRow();  // the wider addresses leave fewer per row
    EXPECT_EQ(m_pCtrl->GetTopIndex(), R * ((nBig - 1) / R) + R - m_pCtrl->ValuesPerPage());
    for (int i = 0; i < 50; ++i)
        Key(VK_DOWN);
    EXPECT_EQ(Caret(), nBig - 1);
    Key(VK_HOME, true);
    for (int i = 0; i < 50; ++i)
        Key(VK_PRIOR);
    EXPECT_EQ(Caret(), 0);
    EXPECT_EQ(m_pCtrl->GetTopIndex(), 0);
}

}  // namespace
}  // namespace control_tests
