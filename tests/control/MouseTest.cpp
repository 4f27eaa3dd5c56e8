// The mouse: hover, frame and control bar, selection by press and drag, double-clicks, the
// context menu and the tooltip text.
#include "ControlHarness.h"
#include "Pixels.h"

namespace control_tests {
namespace {

constexpr char kDemoFormat[] =
    "Address: %R Hex%n------ Data -------%nHex:%t%H%nDec:%t%D%nOct:%t%O%nBin:%t%B%nAscii:%t%A";

class MouseTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        m_pCtrl->SetGridStyle(QCS_DEFAULT_STYLE | QCS_FIELD_DEC, FALSE);
        m_pCtrl->SetData(256, m_data, nullptr, FALSE);
        ArrangeGrid(8, 10);  // stays on the screen, where the real pointer can follow
    }
    void DoubleClick(CPoint pt)
    {
        MouseMove(pt);
        MouseAt(WM_LBUTTONDOWN, pt);
        MouseAt(WM_LBUTTONUP, pt);
        MouseAt(WM_LBUTTONDBLCLK, pt);
        MouseAt(WM_LBUTTONUP, pt);
    }
};

TEST_F(MouseTest, HoverFramesTheCellAndTheBarFollows)
{
    m_pCtrl->SetGridStyle((QCS_DEFAULT_STYLE & ~QCS_FIELD_MASK) | QCS_FIELD_ADDRESS | QCS_FIELD_DEC, FALSE);
    ArrangeGrid(16, 10);
    m_pCtrl->SetTopIndex(16, FALSE);
    ShowAndPaint();
    MouseMove(CenterOf(37, QCH_DEC));
    EXPECT_EQ(m_pCtrl->m_hover.nPart, QCH_DEC);
    EXPECT_EQ(m_pCtrl->m_hover.nIndex, 37);
    EXPECT_EQ(m_pCtrl->m_hover.rcTrack, m_pCtrl->GetPartRect(37, QCH_DEC));
    EXPECT_EQ(m_pCtrl->GetCurrentIndex(), 37);

    // The frame is on the screen exactly around the cell, and the bar shows 37 in decimal.
    const testing_support::CPixels px = testing_support::CPixels::Capture(m_pCtrl->m_hWnd);
    const CRect cell = m_pCtrl->m_hover.rcTrack;
    const COLORREF crTrack = m_pCtrl->GetColor(QCC_TRACK_RECT);
    EXPECT_EQ(px.Count(cell, crTrack), 2 * (cell.Width() + cell.Height()) - 4);
    EXPECT_EQ(px.At(cell.left - 1, cell.top), px.At(cell.left - 1, cell.top + 1));
    EXPECT_STREQ(m_pCtrl->GetCellText(QCF_DEC, 37), "  37 ");

    // Over an address cell: the row's first index; between bar items: nothing.
    MouseMove(CenterOf(32, QCH_ADDRESS));  // an address cell is its row's first index
    EXPECT_EQ(m_pCtrl->m_hover.nPart, QCH_ADDRESS);
    EXPECT_EQ(m_pCtrl->m_hover.nIndex, 32);
    const CRect hexItem = m_pCtrl->GetPartRect(0, QCH_BAR_HEX);
    MouseMove(CPoint(hexItem.right + 2, hexItem.top + 2));
    EXPECT_EQ(m_pCtrl->m_hover.nPart, QCH_NONE);
    EXPECT_EQ(m_pCtrl->m_hover.nIndex, -1);
    EXPECT_TRUE(m_pCtrl->m_hover.rcTrack.IsRectEmpty());
}

TEST_F(MouseTest, NoValueIsReachedWhereNoneIsDrawn)
{
    // Narrower than one value: the hexadecimal column keeps its wide rectangle, one value a
    // row is drawn, and the rest of the old column's first row is no value.
    m_pCtrl->SetSelecting(TRUE);
    ShowAndPaint();
    const int cw = m_pCtrl->CharWidth();
    // Room for no value column: fewer than the three spare characters and one digit column.
    m_pCtrl->MoveWindow(0, 0, m_pCtrl->FieldRect(QCF_HEX).left + ::GetSystemMetrics(SM_CXVSCROLL) + 3 * cw, 300);
    ShowAndPaint();
    ASSERT_EQ(m_pCtrl->ValuesPerRow(), 1);
    const CRect rcFirst = m_pCtrl->GetPartRect(m_pCtrl->GetTopIndex(), QCH_HEX);
    const CPoint ptSecondColumn(rcFirst.right + 2, rcFirst.top + 2);
    CRect rcClient;
    m_pCtrl->GetClientRect(&rcClient);
    ASSERT_TRUE(rcClient.PtInRect(ptSecondColumn));
    m_pCtrl->SetSelection(0, -1, FALSE);
    MouseMove(ptSecondColumn);
    EXPECT_EQ(m_pCtrl->m_hover.nIndex, -1);
    EXPECT_EQ(m_pCtrl->m_hover.nTipIndex, -1);
    MouseAt(WM_LBUTTONDOWN, ptSecondColumn);
    MouseAt(WM_LBUTTONUP, ptSecondColumn);
    MouseAt(WM_LBUTTONDBLCLK, ptSecondColumn);
    MouseAt(WM_LBUTTONUP, ptSecondColumn);
    int nFirst = -1, nLast = -1;
    m_pCtrl->GetSelection(nFirst, nLast);
    EXPECT_EQ(nFirst, 0);
    EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr);
    EXPECT_TRUE(m_host.Notices().empty());
}

TEST_F(MouseTest, MouseLeaveErasesTheFrameOnly)
{
    MouseMove(CenterOf(5, QCH_HEX));
    ASSERT_FALSE(m_pCtrl->m_hover.rcTrack.IsRectEmpty());
    m_pCtrl->SendMessage(WM_MOUSELEAVE);
    EXPECT_TRUE(m_pCtrl->m_hover.rcTrack.IsRectEmpty());
    EXPECT_EQ(m_pCtrl->m_hover.nIndex, 5);  // the hover state stays
    EXPECT_FALSE(m_pCtrl->m_hover.bMouseTracked);

    // Without the track style the rectangle survives, and the bar keeps the last value.
    m_pCtrl->SetTrackMouse(FALSE, FALSE);
    MouseMove(CenterOf(6, QCH_HEX));
    m_pCtrl->SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(m_pCtrl->m_hover.rcTrack.IsRectEmpty());
    EXPECT_EQ(m_pCtrl->GetCurrentIndex(), 6);
}

TEST_F(MouseTest, DragSelectsAndReportsOnRelease)
{
    m_pCtrl->SetSelecting(TRUE);
    ShowAndPaint();
    m_host.Clear();
    MouseMove(CenterOf(20, QCH_HEX));
    MouseAt(WM_LBUTTONDOWN, CenterOf(20, QCH_HEX));
    MouseMove(CenterOf(25, QCH_HEX));
    int f, l;
    m_pCtrl->GetSelection(f, l);
    EXPECT_EQ(f, 20);
    EXPECT_EQ(l, 25);
    MouseMove(CenterOf(18, QCH_ASCII));
    EXPECT_TRUE(m_host.NoticesOf(QCN_SELECTION_MADE).empty());  // nothing while dragging
    MouseAt(WM_LBUTTONUP, CenterOf(18, QCH_ASCII));
    m_pCtrl->GetSelection(f, l);
    EXPECT_EQ(f, 18);
    EXPECT_EQ(l, 20);
    EXPECT_EQ(m_pCtrl->m_caret.nSelAnchor, 20);
    const std::vector<Notice> want = { { QCN_SELECTION_MADE, 18, 20 } };
    EXPECT_EQ(m_host.NoticesOf(QCN_SELECTION_MADE), want);
    EXPECT_FALSE(m_pCtrl->m_caret.bDragSelecting);
}

TEST_F(MouseTest, NoReportForOneValueOrWithoutRangeSelection)
{
    // Without range selection the press selects one value and the drag adds nothing.
    MouseMove(CenterOf(20, QCH_HEX));
    MouseAt(WM_LBUTTONDOWN, CenterOf(20, QCH_HEX));
    MouseMove(CenterOf(25, QCH_HEX));
    MouseAt(WM_LBUTTONUP, CenterOf(25, QCH_HEX));
    int f, l;
    m_pCtrl->GetSelection(f, l);
    EXPECT_EQ(f, 20);
    EXPECT_EQ(l, 20);

    m_pCtrl->SetSelecting(TRUE);
    ShowAndPaint();
    MouseMove(CenterOf(30, QCH_HEX));
    MouseAt(WM_LBUTTONDOWN, CenterOf(30, QCH_HEX));
    MouseAt(WM_LBUTTONUP, CenterOf(30, QCH_HEX));
    EXPECT_TRUE(m_host.NoticesOf(QCN_SELECTION_MADE).empty());

    // Presses on the address column or the bar change nothing.
    MouseMove(CenterOf(48, QCH_ADDRESS));
    MouseAt(WM_LBUTTONDOWN, CenterOf(48, QCH_ADDRESS));
    m_pCtrl->GetSelection(f, l);
    EXPECT_EQ(f, 30);
    EXPECT_FALSE(m_pCtrl->m_caret.bDragSelecting);
}

TEST_F(MouseTest, ReleaseOutsideTheWindowIsNotSeen)
{
    m_pCtrl->SetSelecting(TRUE);
    ShowAndPaint();
    MouseMove(CenterOf(20, QCH_HEX));
    MouseAt(WM_LBUTTONDOWN, CenterOf(20, QCH_HEX));
    MouseMove(CenterOf(22, QCH_HEX));
    // The button goes up elsewhere: the control never hears of it and the drag goes on.
    MouseMove(CenterOf(40, QCH_HEX));
    int f, l;
    m_pCtrl->GetSelection(f, l);
    EXPECT_EQ(l, 40);
    EXPECT_TRUE(m_pCtrl->m_caret.bDragSelecting);
    MouseAt(WM_LBUTTONUP, CenterOf(40, QCH_HEX));
    const std::vector<Notice> want = { { QCN_SELECTION_MADE, 20, 40 } };
    EXPECT_EQ(m_host.NoticesOf(QCN_SELECTION_MADE), want);
}

TEST_F(MouseTest, DoubleClicksOpenTheEditor)
{
    DoubleClick(CenterOf(9, QCH_HEX));
    EXPECT_NE(m_pCtrl->EditorWindow(), nullptr);
    EXPECT_EQ(m_pCtrl->m_edit.nPart, QCH_HEX);
    EXPECT_EQ(m_pCtrl->m_edit.nIndex, 9);
    int f, l;
    m_pCtrl->GetSelection(f, l);
    EXPECT_EQ(f, 9);

    DoubleClick(CenterOf(32, QCH_ADDRESS));
    EXPECT_EQ(m_pCtrl->m_edit.nPart, QCH_ADDRESS);
    EXPECT_EQ(m_pCtrl->m_edit.nIndex, 32);
    EXPECT_STREQ(m_pCtrl->EditorText(), "20");  // as many digits as the highest address, 0xFF

    // Outside every part a double-click only hands the focus back to the editor.
    HWND hEdit = m_pCtrl->EditorWindow();
    m_pCtrl->SetFocus();
    const CRect& field = m_pCtrl->FieldRect(QCF_ASCII);
    MouseMove(CPoint(field.right + 4, field.top + 30));
    MouseAt(WM_LBUTTONDBLCLK, CPoint(field.right + 4, field.top + 30));
    EXPECT_EQ(m_pCtrl->EditorWindow(), hEdit);
    EXPECT_EQ(::GetFocus(), hEdit);
}

TEST_F(MouseTest, ReadOnlyDoubleClicksSelectOrOpenTheAddress)
{
    m_pCtrl->SetReadOnly(TRUE);
    ShowAndPaint();
    DoubleClick(CenterOf(9, QCH_HEX));
    EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr);
    int f, l;
    m_pCtrl->GetSelection(f, l);
    EXPECT_EQ(f, 9);
    DoubleClick(CenterOf(0, QCH_ADDRESS));
    EXPECT_NE(m_pCtrl->EditorWindow(), nullptr);
    EXPECT_EQ(m_pCtrl->m_edit.nPart, QCH_ADDRESS);
    m_pCtrl->CancelEdit();
    const CRect item = m_pCtrl->GetPartRect(0, QCH_BAR_ADDRESS);
    DoubleClick(CPoint(item.left + 2, item.top + 2));
    EXPECT_NE(m_pCtrl->EditorWindow(), nullptr);
    EXPECT_EQ(m_pCtrl->m_edit.nPart, QCH_BAR_ADDRESS);
}

TEST_F(MouseTest, DoubleClickOnABarItemCommitsTheCellEditFirst)
{
    DoubleClick(CenterOf(10, QCH_HEX));
    HWND hEdit = m_pCtrl->EditorWindow();
    ASSERT_NE(hEdit, nullptr);
    TypeText(hEdit, "7F");
    const CRect item = m_pCtrl->GetPartRect(0, QCH_BAR_HEX);
    DoubleClick(CPoint(item.left + 3, item.top + 3));
    const std::vector<Notice> want = { { QCN_VALUE_CHANGED, 10, 0x7F } };
    EXPECT_EQ(m_host.NoticesOf(QCN_VALUE_CHANGED), want);
    EXPECT_NE(m_pCtrl->EditorWindow(), nullptr);
    EXPECT_EQ(m_pCtrl->m_edit.nPart, QCH_BAR_HEX);
    EXPECT_EQ(m_pCtrl->m_edit.nIndex, 10);
}

// Drives the context menu's modal loop: notes what the host checked, then picks the first item.
struct MenuDriver {
    static inline HMENU s_hPopup;
    static inline bool s_bFirstChecked;
    static inline bool s_bSawMenu;
    static inline UINT s_nKey;
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND hMenu = ::FindWindowA("#32768", nullptr);
        if (!hMenu || !::IsWindowVisible(hMenu) || s_bSawMenu)
            return;
        s_bSawMenu = true;
        s_bFirstChecked = (::GetMenuState(s_hPopup, 40001, MF_BYCOMMAND) & MF_CHECKED) != 0;
        if (s_nKey == VK_RETURN)
            ::PostMessageA(hMenu, WM_KEYDOWN, VK_DOWN, 0);
        ::PostMessageA(hMenu, WM_KEYDOWN, s_nKey, 0);
    }
};

TEST_F(MouseTest, ContextMenuNotifiesThenTracksThenPostsTheCommand)
{
    ASSERT_TRUE(m_pCtrl->SetContextMenu(IDR_GRID_MENU, FALSE));
    MenuDriver::s_hPopup = ::GetSubMenu(m_pCtrl->m_contextMenu.m_hMenu, 0);
    MenuDriver::s_bSawMenu = MenuDriver::s_bFirstChecked = false;
    MenuDriver::s_nKey = VK_RETURN;
    bool bMenuOpenAtNotice = true;
    m_host.m_onNotify = [&](const NMHDR* p) {
        if (p->code != QCN_CONTEXT_MENU)
            return;
        const auto* pMenu = reinterpret_cast<const NMQUADRILLEMENU*>(p);
        bMenuOpenAtNotice = ::FindWindowA("#32768", nullptr) && ::IsWindowVisible(::FindWindowA("#32768", nullptr));
        ::CheckMenuItem(pMenu->hMenu, 40001, MF_BYCOMMAND | MF_CHECKED);
    };
    MouseMove(CenterOf(12, QCH_DEC));
    m_host.Clear();
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 30, &MenuDriver::OnTimer);
    MouseAt(WM_RBUTTONDOWN, CenterOf(12, QCH_DEC));
    ::KillTimer(nullptr, nTimer);
    testing_support::Pump();

    EXPECT_TRUE(MenuDriver::s_bSawMenu);
    EXPECT_TRUE(MenuDriver::s_bFirstChecked);  // the host's check mark is in the menu shown
    EXPECT_FALSE(bMenuOpenAtNotice);
    const std::vector<Notice> want = { { QCN_CONTEXT_MENU, 12, QCH_DEC }, { WM_COMMAND, 40001, 0 } };
    EXPECT_EQ(m_host.Notices(), want);
    // The notice is sent while the control waits; the chosen command arrives posted, code 0.
    using namespace testing_support;
    const SeqMessage kContextMenuSequence[] = {
        { WM_NOTIFY, kSent | kCode | kId, 0, 0, QCN_CONTEXT_MENU, IDC_GRID },
        { WM_COMMAND, kPosted | kWParam | kLParam, MAKEWPARAM(40001, 0), 0 },
    };
    EXPECT_SEQUENCE(m_host.m_sequence, kContextMenuSequence);
}

TEST_F(MouseTest, NoContextMenuWithoutTargetMenuOrValueCell)
{
    MenuDriver::s_nKey = VK_ESCAPE;
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 30, &MenuDriver::OnTimer);
    auto rightClick = [&](CPoint pt) {
        MenuDriver::s_bSawMenu = false;
        MouseMove(pt);
        MouseAt(WM_RBUTTONDOWN, pt);
        return MenuDriver::s_bSawMenu;
    };
    EXPECT_FALSE(rightClick(CenterOf(12, QCH_HEX)));  // no menu held
    ASSERT_TRUE(m_pCtrl->SetContextMenu(IDR_GRID_MENU, FALSE));
    EXPECT_FALSE(rightClick(CenterOf(0, QCH_ADDRESS)));
    const CRect item = m_pCtrl->GetPartRect(0, QCH_BAR_HEX);
    EXPECT_FALSE(rightClick(CPoint(item.left + 2, item.top + 2)));
    EXPECT_TRUE(m_host.Notices().empty());
    m_pCtrl->EnableNotify(FALSE);
    EXPECT_FALSE(rightClick(CenterOf(12, QCH_HEX)));  // no target: no owner for the menu
    // A menu without a popup: the host hears of it, nothing is shown.
    m_pCtrl->EnableNotify(TRUE);
    ASSERT_TRUE(m_pCtrl->SetContextMenu(IDR_EMPTY_MENU, FALSE));
    EXPECT_FALSE(rightClick(CenterOf(12, QCH_HEX)));
    ::KillTimer(nullptr, nTimer);
    ASSERT_EQ(m_host.m_entries.size(), 1u);
    EXPECT_EQ(m_host.m_entries[0].notice.nCode, QCN_CONTEXT_MENU);
}

TEST_F(MouseTest, TooltipTextFollowsTheValueUnderThePointer)
{
    m_pCtrl->SetTooltipFormat(kDemoFormat, TRUE);
    CToolTipCtrl* pTip = m_pCtrl->GetTooltipCtrl();
    ASSERT_NE(pTip, nullptr);
    EXPECT_EQ(pTip->GetToolCount(), 1);
    MouseMove(CenterOf(0x41, QCH_HEX));
    EXPECT_EQ(m_pCtrl->m_hover.nTipIndex, 0x41);
    const CString strWant = "Address: 0041 Hex\r\n------ Data -------\r\nHex:    41\r\nDec:    65\r\nOct:    101\r\n"
                            "Bin:    01000001\r\nAscii:  A";
    EXPECT_STREQ(m_pCtrl->BuildTooltipText(0x41), strWant);
    // Some comctl32 versions give back only the first 80 characters of a tip.
    const CString strTip = pTip->GetText(m_pCtrl, 1);
    EXPECT_GE(strTip.GetLength(), 79);
    EXPECT_STREQ(strTip, strWant.Left(strTip.GetLength()));
    // Not over address cells or bar items.
    MouseMove(CenterOf(0x40, QCH_ADDRESS));
    EXPECT_EQ(m_pCtrl->m_hover.nTipIndex, -1);
    EXPECT_STREQ(pTip->GetText(m_pCtrl, 1), "");
    // The offset does not change %R; the bar's address does show it.
    m_pCtrl->SetOffsetAddress(0x1000, FALSE);
    EXPECT_STREQ(m_pCtrl->BuildTooltipText(0x41).Left(13), "Address: 0041");
    EXPECT_STREQ(m_pCtrl->GetCellText(QCF_ADDRESS, 0x1000 + 0x41), " 1041 ");
    // A click forgets the tip; the next move rebuilds it.
    MouseMove(CenterOf(0x42, QCH_HEX));
    EXPECT_EQ(m_pCtrl->m_hover.nTipIndex, 0x42);
    MouseAt(WM_LBUTTONDOWN, CenterOf(0x42, QCH_HEX));
    EXPECT_EQ(m_pCtrl->m_hover.nTipIndex, -1);
    // A second tool is never added.
    m_pCtrl->SetTooltipFormat("%H", TRUE);
    EXPECT_EQ(pTip->GetToolCount(), 1);
}

TEST_F(MouseTest, HoverAndClicksAreSafeWithAnOpenEditorOrAnEmptyBlock)
{
    m_pCtrl->BeginEdit(3, QCH_HEX);
    MouseMove(CenterOf(5, QCH_HEX));
    EXPECT_EQ(m_pCtrl->GetCurrentIndex(), 5);
    MouseAt(WM_LBUTTONDOWN, CenterOf(5, QCH_HEX));  // drops the edit
    EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr);

    m_pCtrl->SetData(0, m_data, nullptr, FALSE);
    ShowAndPaint();
    for (UINT nMessage : { WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN })
        MouseAt(nMessage, CPoint(60, 60));
    EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr);
    EXPECT_EQ(m_pCtrl->m_hover.nIndex, -1);
}

}  // namespace
}  // namespace control_tests
