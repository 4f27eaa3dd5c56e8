// Hosts and arguments the control must survive: parts with no room for an editor, fonts no
// grid can use, a host that destroys the window inside a notification, and the tooltip's own
// notifications.
#include "ControlHarness.h"

#include <climits>

namespace control_tests {
namespace {

constexpr UINT kAllParts = QCS_FIELD_MASK | QCS_BAR_MASK | QCS_FIELD_NAMES | QCS_SEPARATORS;

class HostileHostTest : public ControlTest {
protected:
    void Press(UINT nKey, bool bCtrl)
    {
        SetModifiers(bCtrl, false);
        PressKey(m_pCtrl->m_hWnd, nKey);
        SetModifiers(false, false);
    }
};

TEST_F(HostileHostTest, NoEditorOpensOnAPartWithoutAVisibleRectangle)
{
    const int kParts[] = { QCH_BAR_ADDRESS, QCH_BAR_HEX, QCH_BAR_DEC, QCH_BAR_BIN, QCH_BAR_OCT, QCH_BAR_ASCII,
                           QCH_ADDRESS, QCH_HEX, QCH_DEC, QCH_BIN, QCH_OCT, QCH_ASCII };
    m_pCtrl->SetData(256, m_data, nullptr, FALSE);
    m_pCtrl->SetGridStyle(kAllParts, FALSE);
    int nEmptyParts = 0;
    // A window two pixels wide, and widths where the bar leaves items out or the fields
    // lie beyond the right edge.
    for (int cx : { 2, 120, 260 }) {
        m_pCtrl->MoveWindow(0, 0, cx, 300);
        ShowAndPaint();
        CRect rcClient;
        m_pCtrl->GetClientRect(&rcClient);
        for (int nPart : kParts) {
            CRect rcVisible;
            const CRect rcPart = m_pCtrl->GetPartRect(0, nPart);
            if (::IntersectRect(&rcVisible, &rcPart, &rcClient))
                continue;
            ++nEmptyParts;
            m_pCtrl->BeginEdit(0, nPart);
            EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr) << "part " << nPart << " at width " << cx;
        }
        // Neither Enter nor a Ctrl shortcut opens one there either.
        if (cx == 2) {
            m_pCtrl->SetFocus();
            for (UINT nKey : { 'H', 'D', 'B', 'O', 'A' }) {
                Press(nKey, true);
                EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr) << "Ctrl+" << static_cast<char>(nKey);
            }
            Press(VK_RETURN, false);
            EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr);
        }
    }
    EXPECT_GE(nEmptyParts, 13);  // every part at 2 pixels, and some bar items at the other widths
    // Where a part has room, the editor still opens.
    m_pCtrl->MoveWindow(0, 0, 1200, 300);
    ShowAndPaint();
    m_pCtrl->BeginEdit(0, QCH_HEX);
    EXPECT_NE(m_pCtrl->EditorWindow(), nullptr);
}

TEST_F(HostileHostTest, FontsNoGridCanUseAreRefusedAndTheOldOneKept)
{
    struct Case {
        int nHeight;
        const char* pszFace;
    };
    const Case cases[] = { { INT_MIN, "Tahoma" }, { -1, "Courier" }, { 0, "Courier" }, { 1, "Tahoma" },
                           { 600, "Tahoma" }, { 60000, "Tahoma" }, { -60000, "Tahoma" } };
    ShowAndPaint();
    for (const Case& c : cases) {
        ASSERT_TRUE(m_pCtrl->SetDefaultGridFont(FALSE));
        const HGDIOBJ hBefore = m_pCtrl->m_font.m_hObject;
        LOGFONTA lf = {};
        lf.lfHeight = c.nHeight;
        lstrcpyA(lf.lfFaceName, c.pszFace);
        const BOOL bTaken = m_pCtrl->SetGridFont(&lf, TRUE);
        if (!bTaken) {
            EXPECT_EQ(m_pCtrl->m_font.m_hObject, hBefore) << c.nHeight;
        }
        // Either way the paint lays out sane rows and cells.
        ShowAndPaint();
        EXPECT_GT(m_pCtrl->RowHeight(), 0) << c.nHeight;
        EXPECT_LE(m_pCtrl->RowHeight(), 615) << c.nHeight;  // 512 x 1.2
        EXPECT_GT(m_pCtrl->CharWidth(), 0) << c.nHeight;
        EXPECT_LE(m_pCtrl->CharWidth(), 512) << c.nHeight;
    }
    // The huge scalable ones in particular never get through.
    for (int nHeight : { 600, 60000, -60000 }) {
        LOGFONTA lf = {};
        lf.lfHeight = nHeight;
        lstrcpyA(lf.lfFaceName, "Tahoma");
        EXPECT_FALSE(m_pCtrl->SetGridFont(&lf, FALSE)) << nHeight;
    }
}

// Wine's null driver gives the screen no surface, so what a client DC of a dead window would
// draw cannot be read back; what shows instead is that the control goes on with nothing
// after the notice: the pointer's hover is not followed into the scrolled rows, and nothing
// more reaches the host.
TEST_F(HostileHostTest, AHostThatDestroysTheWindowInsideANotificationStopsTheControlThere)
{
    struct Case {
        const char* pszName;
        UINT nCode;
        std::function<void(CProbeCtrl*)> act;
    };
    const Case cases[] = {
        { "scroll", QCN_TOP_INDEX_CHANGED, [](CProbeCtrl* p) { p->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0); } },
        { "wheel", QCN_TOP_INDEX_CHANGED, [](CProbeCtrl* p) { p->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0); } },
        { "key", QCN_TOP_INDEX_CHANGED, [](CProbeCtrl* p) { PressKey(p->m_hWnd, VK_NEXT); } },
        { "edit", QCN_VALUE_CHANGED, [](CProbeCtrl* p) {
              p->BeginEdit(3, QCH_HEX);
              HWND hEdit = p->EditorWindow();
              TypeText(hEdit, "7");
              PressKey(hEdit, VK_RETURN);
          } },
    };
    for (const Case& c : cases) {
        if (!m_pCtrl->m_hWnd) {
            ASSERT_TRUE(m_pCtrl->Create(CRect(0, 0, 300, 200), &m_host, IDC_GRID));
            m_pCtrl->EnableNotify(TRUE);
        }
        m_pCtrl->SetData(256, m_data, nullptr, FALSE);
        ArrangeGrid(8, 4);
        m_pCtrl->SetTooltipFormat("%H");
        // The pointer rests over a cell, so that a scroll would frame the one now under it.
        MouseMove(CenterOf(9, QCH_HEX));
        const int nHover = m_pCtrl->m_hover.nIndex;
        m_host.Clear();
        m_host.m_onNotify = [&](const NMHDR* p) {
            if (p->code == c.nCode && m_pCtrl->m_hWnd)
                m_pCtrl->DestroyWindow();
        };
        c.act(m_pCtrl);
        testing_support::Pump();
        m_host.m_onNotify = nullptr;
        EXPECT_EQ(m_pCtrl->m_hWnd, nullptr) << c.pszName;
        EXPECT_EQ(m_pCtrl->m_hover.nIndex, nHover) << c.pszName;
        EXPECT_EQ(m_pCtrl->m_edit.pEdit, nullptr) << c.pszName;
        ASSERT_FALSE(m_host.Notices().empty()) << c.pszName;
        EXPECT_EQ(m_host.Notices().back().nCode, c.nCode) << c.pszName;  // nothing after it
    }
}

TEST_F(HostileHostTest, TheTooltipBelongsToTheControlAndGoesWithItsWindow)
{
    ShowAndPaint();
    m_pCtrl->SetTooltipFormat("%H");
    CToolTipCtrl* pTip = m_pCtrl->GetTooltipCtrl();
    ASSERT_NE(pTip, nullptr);
    HWND hTip = pTip->m_hWnd;
    ASSERT_NE(hTip, nullptr);
    // Its notifications (custom draw among them) go to its parent: the control, not the host.
    EXPECT_EQ(::GetParent(hTip), m_pCtrl->m_hWnd);
    m_host.Clear();
    pTip->SendMessage(TTM_POPUP);
    ::UpdateWindow(hTip);
    testing_support::Pump();
    for (const testing_support::SeqMessage& m : m_host.m_sequence.Entries())
        EXPECT_NE(m.nCode, static_cast<UINT>(NM_CUSTOMDRAW));

    m_pCtrl->DestroyWindow();
    EXPECT_FALSE(::IsWindow(hTip));

    // A second life works like the first: the new window's tooltip has its tool.
    ASSERT_TRUE(m_pCtrl->Create(CRect(0, 0, 300, 200), &m_host, IDC_GRID));
    m_pCtrl->SetData(256, m_data, nullptr, FALSE);
    m_pCtrl->SetTooltipFormat("%H");
    ASSERT_NE(m_pCtrl->GetTooltipCtrl()->m_hWnd, nullptr);
    EXPECT_EQ(m_pCtrl->GetTooltipCtrl()->GetToolCount(), 1);
}

}  // namespace
}  // namespace control_tests

namespace control_tests {
namespace {

// Editors the control has as windows: never more than the one it holds.
int EditorWindows(HWND hCtrl)
{
    int nEditors = 0;
    for (HWND h = ::GetWindow(hCtrl, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        char szClass[16] = {};
        ::GetClassNameA(h, szClass, sizeof(szClass));
        nEditors += lstrcmpiA(szClass, "Edit") == 0;
    }
    return nEditors;
}

void CALLBACK CloseAnyMenu(HWND, UINT, UINT_PTR, DWORD)
{
    if (HWND hMenu = ::FindWindowA("#32768", nullptr))
        ::PostMessageA(hMenu, WM_KEYDOWN, VK_ESCAPE, 0);
}

class ReentrantHostTest : public HostileHostTest {
protected:
    void SetUp() override
    {
        HostileHostTest::SetUp();
        m_pCtrl->SetData(256, m_data, nullptr, FALSE);
        ArrangeGrid(8, 4);
    }
    // No notice carries an index the block (as it is now) does not have.
    void ExpectNoticesInside(int nValueCount, const char* pszCase)
    {
        for (const Notice& n : m_host.Notices()) {
            if (n.nCode == QCN_TOP_INDEX_CHANGED || n.nCode == QCN_VALUE_CHANGED || n.nCode == QCN_CONTEXT_MENU) {
                EXPECT_GE(n.nIndex, 0) << pszCase;
                EXPECT_LT(n.nIndex, nValueCount) << pszCase;
            }
        }
    }
    BYTE m_small[16] = {};
};

TEST_F(ReentrantHostTest, EnsureVisibleKeepsTheTopInsideTheBlockWhateverTheIndex)
{
    for (int nIndex : { INT_MAX, INT_MIN, -1, 256, 300, 255 }) {
        m_host.Clear();
        m_pCtrl->EnsureVisible(nIndex);
        const int nTop = m_pCtrl->GetTopIndex();
        EXPECT_EQ(nTop % 8, 0) << nIndex;
        EXPECT_GE(nTop, 0) << nIndex;
        EXPECT_LT(nTop, 256) << nIndex;
        ExpectNoticesInside(256, "EnsureVisible");
    }
    EXPECT_EQ(m_pCtrl->GetTopIndex(), 224);  // the last one did scroll: row 248 at the bottom
}

TEST_F(ReentrantHostTest, AHostChangingTheControlInsideTheScrollOfEnterLeavesASoundEditor)
{
    struct Case {
        const char* pszName;
        std::function<void(CProbeCtrl*, BYTE*)> change;
    };
    const Case cases[] = {
        { "16-byte block", [](CProbeCtrl* p, BYTE* pSmall) { p->SetData(16, pSmall, nullptr, FALSE); } },
        { "empty block", [](CProbeCtrl* p, BYTE* pSmall) { p->SetData(0, pSmall, nullptr, FALSE); } },
        { "read-only", [](CProbeCtrl* p, BYTE*) { p->SetGridStyle(QCS_DEFAULT_STYLE | QCS_READ_ONLY, FALSE); } },
        { "word data", [](CProbeCtrl* p, BYTE*) { p->SetGridStyle(QCS_DEFAULT_STYLE | QCS_WORD_DATA, FALSE); } },
        { "another editor", [](CProbeCtrl* p, BYTE*) { p->BeginEdit(3, QCH_HEX); } },
    };
    for (const Case& c : cases) {
        m_pCtrl->SetGridStyle(QCS_DEFAULT_STYLE, FALSE);
        m_pCtrl->SetData(256, m_data, nullptr, FALSE);
        ArrangeGrid(8, 4);
        m_pCtrl->SetSelection(200, -1, FALSE);  // not shown: Enter scrolls to it first
        m_host.Clear();
        bool bChanged = false;
        m_host.m_onNotify = [&](const NMHDR* p) {
            if (p->code == QCN_TOP_INDEX_CHANGED && !bChanged) {
                bChanged = true;
                c.change(m_pCtrl, m_small);
            }
        };
        m_pCtrl->SetFocus();
        PressKey(m_pCtrl->m_hWnd, VK_RETURN);
        m_host.m_onNotify = nullptr;
        EXPECT_TRUE(bChanged) << c.pszName;
        EXPECT_EQ(EditorWindows(m_pCtrl->m_hWnd), m_pCtrl->m_edit.pEdit ? 1 : 0) << c.pszName;
        if (m_pCtrl->m_edit.pEdit) {
            EXPECT_LT(m_pCtrl->m_edit.nIndex, m_pCtrl->m_data.nValueCount) << c.pszName;
            EXPECT_FALSE(m_pCtrl->IsReadOnly() && m_pCtrl->m_edit.nPart != QCH_ADDRESS) << c.pszName;
        }
        m_pCtrl->CancelEdit();
    }
}

TEST_F(ReentrantHostTest, AnEditOfAValueTheBlockLostIsNeverReported)
{
    m_pCtrl->SetGridStyle(QCS_DEFAULT_STYLE, FALSE);
    ArrangeGrid(8, 4);
    m_pCtrl->SetTopIndex(200, FALSE);
    ShowAndPaint();
    m_pCtrl->BeginEdit(201, QCH_HEX);
    HWND hEdit = m_pCtrl->EditorWindow();
    ASSERT_NE(hEdit, nullptr);
    // The host shrinks its block when it hears of the first change, then the move goes on.
    m_host.m_onNotify = [&](const NMHDR* p) {
        if (p->code == QCN_VALUE_CHANGED)
            m_pCtrl->SetData(16, m_small, nullptr, FALSE);
    };
    TypeText(hEdit, "7F");
    m_host.Clear();
    PressKey(hEdit, VK_TAB);
    m_host.m_onNotify = nullptr;
    const std::vector<Notice> want = { { QCN_VALUE_CHANGED, 201, 0x7F } };
    EXPECT_EQ(m_host.NoticesOf(QCN_VALUE_CHANGED), want);  // reported while 201 existed
    if (m_pCtrl->m_edit.pEdit) {
        EXPECT_LT(m_pCtrl->m_edit.nIndex, 16);
    }
    m_host.Clear();
    PressKey(m_pCtrl->m_hWnd, VK_RETURN);
    if (HWND hAgain = m_pCtrl->EditorWindow()) {
        TypeText(hAgain, "1");
        PressKey(hAgain, VK_RETURN);
    }
    ExpectNoticesInside(16, "after the shrink");
}

TEST_F(ReentrantHostTest, TheHoverOfAnOldBlockDoesNotReachTheNewOne)
{
    ASSERT_TRUE(m_pCtrl->SetContextMenu(IDR_GRID_MENU, FALSE));
    m_pCtrl->SetGridStyle(QCS_DEFAULT_STYLE | QCS_SELECTING, FALSE);
    ArrangeGrid(8, 4);
    const CPoint pt = CenterOf(20, QCH_HEX);
    MouseMove(pt);
    ASSERT_EQ(m_pCtrl->m_hover.nIndex, 20);
    m_pCtrl->SetData(16, m_small, nullptr, FALSE);  // under the still pointer
    m_host.Clear();
    // Escape closes the menu if one opens after all.
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 30, &CloseAnyMenu);
    // The buttons alone, with no move in between that would look at the pointer again.
    const LPARAM lPoint = MAKELPARAM(pt.x, pt.y);
    for (UINT nMessage : { WM_RBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK })
        testing_support::PostAndPump(m_pCtrl->m_hWnd, nMessage, 0, lPoint);
    ::KillTimer(nullptr, nTimer);
    ExpectNoticesInside(16, "clicks");
    int nFirst = -1, nLast = -1;
    m_pCtrl->GetSelection(nFirst, nLast);
    EXPECT_LT(nLast, 16);
    if (m_pCtrl->m_edit.pEdit) {
        EXPECT_LT(m_pCtrl->m_edit.nIndex, 16);
    }
}

}  // namespace
}  // namespace control_tests
