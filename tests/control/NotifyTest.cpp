// The notification target and QCN_TOP_INDEX_CHANGED.
#include "ControlHarness.h"

namespace control_tests {
namespace {

// Starts from the fixture's state, where the host is already the target. Passing a window to
// SetNotifyWindow switches notices back on after EnableNotify(FALSE), and passing null switches
// them off again.
TEST_F(ControlTest, NotificationTarget)
{
    EXPECT_TRUE(m_pCtrl->IsNotifyEnabled());
    EXPECT_EQ(m_pCtrl->m_hNotifyWnd, m_host.m_hWnd);
    m_pCtrl->EnableNotify(FALSE);
    EXPECT_FALSE(m_pCtrl->IsNotifyEnabled());
    m_pCtrl->SetNotifyWindow(m_host.m_hWnd);
    EXPECT_TRUE(m_pCtrl->IsNotifyEnabled());
    m_pCtrl->SetNotifyWindow(nullptr);
    EXPECT_FALSE(m_pCtrl->IsNotifyEnabled());

    // A control without a parent gets no target, even with an owner.
    CProbeCtrl orphan;
    // WS_POPUP makes the window passed as parent an owner instead, so EnableNotify(TRUE) finds no
    // parent to report to.
    ASSERT_TRUE(orphan.CreateEx(0, "MFCQuadrilleCtrl", nullptr, WS_POPUP, CRect(0, 0, 100, 100), &m_host, 0));
    orphan.EnableNotify(TRUE);
    EXPECT_FALSE(orphan.IsNotifyEnabled());
}

// With ten rows of sixteen, value 200 lies in row 12; making that the last whole row puts row 3 on
// top, index 48. Value 207 shares row 12, so it scrolls nothing.
TEST_F(ControlTest, EnsureVisibleNotifiesExactlyWhenItScrolls)
{
    m_pCtrl->SetData(256, m_data, nullptr, FALSE);
    m_pCtrl->AssumeLayout(16, 160);  // ten whole rows of sixteen

    EXPECT_FALSE(m_pCtrl->EnsureVisible(37));
    EXPECT_TRUE(m_pCtrl->EnsureVisible(200));   // row 192 becomes the last whole row
    EXPECT_EQ(m_pCtrl->GetTopIndex(), 48);
    EXPECT_FALSE(m_pCtrl->EnsureVisible(207));
    EXPECT_TRUE(m_pCtrl->EnsureVisible(5));     // row 0 becomes the first
    EXPECT_EQ(m_pCtrl->GetTopIndex(), 0);

    const std::vector<Notice> want = { { QCN_TOP_INDEX_CHANGED, 48, 0 }, { QCN_TOP_INDEX_CHANGED, 0, 0 } };
    EXPECT_EQ(m_host.Notices(), want);
    for (const CNotifyHost::Entry& e : m_host.m_entries) {
        EXPECT_EQ(e.hwndFrom, m_pCtrl->m_hWnd);
        EXPECT_EQ(e.idFrom, IDC_GRID);
        EXPECT_EQ(e.wParam, IDC_GRID);
    }
}

// Value 250 lies in row 15, so scrolling to it puts row 6, index 96, on top. With the top still at
// 96 it would already be in view, so the notice expected after SetSelection shows that SetData had
// moved the top away.
TEST_F(ControlTest, SelectionWithRedrawScrollsWhileSettersDoNot)
{
    m_pCtrl->SetData(256, m_data, nullptr, FALSE);
    m_pCtrl->AssumeLayout(16, 160);

    m_pCtrl->SetTopIndex(96, TRUE);
    m_pCtrl->SetSelection(250, -1, FALSE);  // no redraw: no scrolling
    m_pCtrl->SetData(256, m_data, nullptr, TRUE);
    EXPECT_TRUE(m_host.Notices().empty());

    m_pCtrl->SetSelection(250, -1, TRUE);
    const std::vector<Notice> want = { { QCN_TOP_INDEX_CHANGED, 96, 0 } };
    EXPECT_EQ(m_host.Notices(), want);

    // Notifications carry the control's current child identifier.
    ::SetWindowLongPtrA(m_pCtrl->m_hWnd, GWLP_ID, 77);
    m_host.Clear();
    m_pCtrl->SetSelection(0, -1, TRUE);
    ASSERT_EQ(m_host.m_entries.size(), 1u);
    EXPECT_EQ(m_host.m_entries[0].idFrom, 77u);
    EXPECT_EQ(m_host.m_entries[0].wParam, 77u);
}

TEST_F(ControlTest, HostMayCallBackFromItsHandler)
{
    m_pCtrl->SetData(256, m_data, nullptr, FALSE);
    m_pCtrl->AssumeLayout(16, 160);
    int nTopSeen = -1;
    // The handler passes FALSE for the redraw, so its selection scrolls nothing and does not bring
    // it back into itself.
    m_host.m_onNotify = [&](const NMHDR*) { nTopSeen = m_pCtrl->GetTopIndex(); m_pCtrl->SetSelection(10, -1, FALSE); };
    EXPECT_TRUE(m_pCtrl->EnsureVisible(255));
    EXPECT_EQ(nTopSeen, 96);  // stored before the host hears of it
    int f, l;
    m_pCtrl->GetSelection(f, l);
    EXPECT_EQ(f, 10);
}

TEST_F(ControlTest, NoTargetNoNotification)
{
    m_pCtrl->EnableNotify(FALSE);
    m_pCtrl->SetData(256, m_data, nullptr, FALSE);
    m_pCtrl->AssumeLayout(16, 160);
    EXPECT_TRUE(m_pCtrl->EnsureVisible(255));
    EXPECT_TRUE(m_host.Notices().empty());

    // A target that no longer exists: the control carries on.
    CWnd gone;
    ASSERT_TRUE(gone.CreateEx(0, nullptr, "g", WS_POPUP, CRect(0, 0, 5, 5), nullptr, 0));
    // The handle is stored while the window exists and goes stale at DestroyWindow; scrolling must
    // still store the new top index.
    m_pCtrl->SetNotifyWindow(gone.m_hWnd);
    gone.DestroyWindow();
    EXPECT_TRUE(m_pCtrl->EnsureVisible(0));
    EXPECT_EQ(m_pCtrl->GetTopIndex(), 0);
}

}  // namespace
}  // namespace control_tests
