// Colours, the special symbol, fonts and the context menu.
#include "ControlHarness.h"

namespace control_tests {
namespace {

TEST_F(ControlTest, ColorsByIndex)
{
    const COLORREF crOld = m_pCtrl->GetColor(QCC_CHANGED_FG);
    EXPECT_EQ(m_pCtrl->SetColor(QCC_CHANGED_FG, RGB(1, 2, 3), FALSE), crOld);
    EXPECT_EQ(m_pCtrl->GetColor(QCC_CHANGED_FG), RGB(1, 2, 3));
    for (int nBad : { -1, 12, 1000 }) {
        EXPECT_EQ(m_pCtrl->SetColor(nBad, RGB(9, 9, 9), TRUE), 0u) << nBad;
        EXPECT_EQ(m_pCtrl->GetColor(nBad), 0u) << nBad;
    }
    for (int i = 0; i < QCC_COUNT; ++i)
        EXPECT_NE(m_pCtrl->GetColor(i), RGB(9, 9, 9));
    m_pCtrl->SetDefaultColors(TRUE);
    EXPECT_EQ(m_pCtrl->GetColor(QCC_CHANGED_FG), RGB(255, 0, 0));
    // A picker's automatic colour is the index's default, never drawn as it stands.
    for (int i = 0; i < QCC_COUNT; ++i) {
        const COLORREF crDefault = m_pCtrl->GetColor(i);
        m_pCtrl->SetColor(i, RGB(1, 2, 3), FALSE);
        m_pCtrl->SetColor(i, CLR_DEFAULT, FALSE);
        EXPECT_EQ(m_pCtrl->GetColor(i), crDefault) << i;
    }

    m_pCtrl->SetSpecialChar('.', FALSE);
    EXPECT_EQ(m_pCtrl->m_look.chSpecial, '.');
    m_pCtrl->SetSpecialChar(0, FALSE);
    EXPECT_EQ(m_pCtrl->m_look.chSpecial, 0);
}

TEST_F(ControlTest, FontsFromAttributesLogFontsAndOtherFonts)
{
    LOGFONTA lf;
    ASSERT_TRUE(m_pCtrl->SetGridFont("Arial", 12, TRUE, TRUE, TRUE, TRUE, FALSE));
    ASSERT_NE(m_pCtrl->m_font.GetLogFont(&lf), 0);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_TRUE(lf.lfUnderline && lf.lfStrikeOut && lf.lfItalic);
    EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);

    // Bold only when the flag is exactly 1.
    ASSERT_TRUE(m_pCtrl->SetGridFont("Arial", 12, FALSE, 2, FALSE, FALSE, FALSE));
    m_pCtrl->m_font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfWeight, 0);

    // A face name longer than a LOGFONT holds is cut to 31 characters.
    const CString strLong('F', 60);
    ASSERT_TRUE(m_pCtrl->SetGridFont(strLong, 8, FALSE, FALSE, FALSE, FALSE, FALSE));
    m_pCtrl->m_font.GetLogFont(&lf);
    EXPECT_EQ(lstrlenA(lf.lfFaceName), 31);

    // Another font's description is copied; that font stays its owner's.
    CFont other;
    LOGFONTA lfOther = {};
    lfOther.lfHeight = -20;
    lstrcpyA(lfOther.lfFaceName, "Courier");
    ASSERT_TRUE(other.CreateFontIndirect(&lfOther));
    ASSERT_TRUE(m_pCtrl->SetGridFont(&other, FALSE));
    EXPECT_NE(m_pCtrl->m_font.m_hObject, other.m_hObject);
    m_pCtrl->m_font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -20);

    EXPECT_FALSE(m_pCtrl->SetGridFont(static_cast<CFont*>(nullptr), FALSE));
    EXPECT_FALSE(m_pCtrl->SetGridFont(static_cast<const LOGFONTA*>(nullptr), FALSE));
    EXPECT_EQ(m_pCtrl->m_font.m_hObject, nullptr);  // the old font went first
    EXPECT_TRUE(m_pCtrl->SetDefaultGridFont(FALSE));
    m_pCtrl->m_font.GetLogFont(&lf);
    EXPECT_STREQ(lf.lfFaceName, "Courier");
}

TEST_F(ControlTest, InitControlReleasesTheEditorAndTheMenu)
{
    // A layout to open the editor in, with nothing shown: these tests share the desktop.
    m_pCtrl->SetData(256, m_data, nullptr, FALSE);
    {
        CClientDC dc(m_pCtrl);
        m_pCtrl->MeasureFont(dc);
    }
    CRect rcClient;
    m_pCtrl->GetClientRect(&rcClient);
    m_pCtrl->LayoutGrid(rcClient);
    ASSERT_TRUE(m_pCtrl->SetContextMenu(IDR_GRID_MENU, FALSE));
    HMENU hMenu = m_pCtrl->m_contextMenu.m_hMenu;
    m_pCtrl->BeginEdit(3, QCH_HEX);
    HWND hEdit = m_pCtrl->EditorWindow();
    ASSERT_NE(hEdit, nullptr);
    EXPECT_TRUE(m_pCtrl->InitControl());
    EXPECT_FALSE(::IsWindow(hEdit));
    EXPECT_FALSE(::IsMenu(hMenu));
    EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr);
    EXPECT_EQ(m_pCtrl->m_contextMenu.m_hMenu, nullptr);
}

TEST_F(ControlTest, ContextMenuLoadsReplacesAndReleases)
{
    EXPECT_TRUE(m_pCtrl->SetContextMenu(IDR_GRID_MENU, FALSE));
    HMENU hFirst = m_pCtrl->m_contextMenu.m_hMenu;
    ASSERT_NE(hFirst, nullptr);
    EXPECT_NE(::GetSubMenu(hFirst, 0), nullptr);

    // Only the low 16 bits name the resource.
    EXPECT_TRUE(m_pCtrl->SetContextMenu(0x10000 | IDR_EMPTY_MENU, TRUE));
    EXPECT_NE(m_pCtrl->m_contextMenu.m_hMenu, nullptr);
    EXPECT_FALSE(::IsMenu(hFirst));  // the menu held before was destroyed

    EXPECT_FALSE(m_pCtrl->SetContextMenu(999, FALSE));
    EXPECT_EQ(m_pCtrl->m_contextMenu.m_hMenu, nullptr);

    EXPECT_TRUE(m_pCtrl->SetContextMenu(IDR_GRID_MENU, FALSE));
    EXPECT_TRUE(m_pCtrl->SetContextMenu(0, FALSE));
    EXPECT_EQ(m_pCtrl->m_contextMenu.m_hMenu, nullptr);
}

}  // namespace
}  // namespace control_tests
