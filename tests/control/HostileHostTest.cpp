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
        EXPECT_GT(m_pCtrl->m_nRowHeight, 0) << c.nHeight;
        EXPECT_LE(m_pCtrl->m_nRowHeight, 615) << c.nHeight;  // 512 x 1.2
        EXPECT_GT(m_pCtrl->m_nCharWidth, 0) << c.nHeight;
        EXPECT_LE(m_pCtrl->m_nCharWidth, 512) << c.nHeight;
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
        const int nHover = m_pCtrl->m_nHoverIndex;
        m_host.Clear();
        m_host.m_onNotify = [&](const NMHDR* p) {
            if (p->code == c.nCode && m_pCtrl->m_hWnd)
                m_pCtrl->DestroyWindow();
        };
        c.act(m_pCtrl);
        testing_support::Pump();
        m_host.m_onNotify = nullptr;
        EXPECT_EQ(m_pCtrl->m_hWnd, nullptr) << c.pszName;
        EXPECT_EQ(m_pCtrl->m_nHoverIndex, nHover) << c.pszName;
        EXPECT_EQ(m_pCtrl->m_pEdit, nullptr) << c.pszName;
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
