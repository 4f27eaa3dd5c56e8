// The dialog in a program that lacks what it can do without: the placeholder, the context
// menu, the system menu's string and the icon. It still opens and works.
#include "DemoHarness.h"
#include "ModalDriver.h"

namespace demo_tests {
namespace {

using testing_support::Pump;

TEST_F(DemoTest, WithoutPlaceholderMenuStringOrIconTheDialogStillOpens)
{
    EXPECT_TRUE(m_dlg.IsWindowVisible());
    EXPECT_TRUE(Grid().IsWindow());
    EXPECT_EQ(Grid().GetGridStyle(), 0u);  // no style boxes: no bits
    EXPECT_EQ(m_dlg.m_hIcon, nullptr);

    CMenu* pSysMenu = m_dlg.GetSystemMenu(FALSE);
    ASSERT_NE(pSysMenu, nullptr);
    const int nCount = pSysMenu->GetMenuItemCount();
    for (int i = 0; i < nCount; ++i)
        EXPECT_NE(pSysMenu->GetMenuItemID(i), static_cast<UINT>(IDM_ABOUTBOX));

    // The control gets a size of its own; without a menu a right click shows none.
    Grid().MoveWindow(0, 0, 400, 200);
    Grid().SetGridStyle(QCS_FIELD_HEX, TRUE);
    bool bSawMenu = false;
    testing_support::CModalDriver driver({ [&] {
        HWND hMenuWnd = ::FindWindowA("#32768", nullptr);
        bSawMenu = hMenuWnd && ::IsWindowVisible(hMenuWnd);
        if (bSawMenu)
            ::PostMessageA(hMenuWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    } });
    const CPoint pt = CentreOf(Grid(), 3, QCH_HEX);
    MouseAt(Grid(), WM_RBUTTONDOWN, pt, MK_RBUTTON);
    MouseAt(Grid(), WM_RBUTTONUP, pt);
    ::Sleep(100);
    Pump();
    EXPECT_FALSE(bSawMenu);

    // Painting minimised has no icon to draw and draws none.
    m_dlg.ShowWindow(SW_MINIMIZE);
    m_dlg.RedrawWindow();
    Pump();
    EXPECT_TRUE(m_dlg.IsWindow());
}

}  // namespace
}  // namespace demo_tests
