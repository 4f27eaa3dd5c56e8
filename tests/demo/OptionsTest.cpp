// The dialog's options: the style boxes, "Enable Control", the Set buttons, the offset box and
// the colour pickers, each reaching the control.
#include "DemoHarness.h"
#include "Pixels.h"

namespace demo_tests {
namespace {

using testing_support::Pump;

constexpr DWORD kStartStyle = 0x452F23;

TEST_F(DemoTest, EachStyleBoxSendsTheWholeStyle)
{
    for (const CDemoDlg::StyleBox& box : CDemoDlg::s_styleBoxes) {
        SCOPED_TRACE(box.nID);
        Click(box.nID);
        EXPECT_EQ(Grid().GetGridStyle(), kStartStyle ^ box.dwBit);
        Click(box.nID);
        EXPECT_EQ(Grid().GetGridStyle(), kStartStyle);
    }
    // A style changed behind the dialog's back is replaced whole by the next click.
    Grid().SetGridStyle(QCS_FIELD_OCT | QCS_READ_ONLY, FALSE);
    Click(IDC_SEPARATORS);
    EXPECT_EQ(Grid().GetGridStyle(), kStartStyle & ~QCS_SEPARATORS);
}

TEST_F(DemoTest, WordDataReadsHighByteFirstUntilLowToHigh)
{
    Click(IDC_WORD_DATA);
    EXPECT_EQ(Grid().GetValue(0, TRUE), 0x0001);
    EXPECT_EQ(Grid().GetValue(127, TRUE), 0xFEFF);
    EXPECT_STREQ(Grid().GetCellText(QCF_HEX, Grid().GetValue(1, TRUE)), " 0203 ");
    Click(IDC_LOW_TO_HIGH);
    EXPECT_EQ(Grid().GetValue(0, TRUE), 0x0100);
    EXPECT_STREQ(Grid().GetCellText(QCF_HEX, Grid().GetValue(1, TRUE)), " 0302 ");
}

TEST_F(DemoTest, EnableControlDisablesAndEnablesTheControl)
{
    Click(IDC_ENABLE_CONTROL);
    EXPECT_FALSE(m_dlg.m_bEnable);
    EXPECT_FALSE(Grid().IsWindowEnabled());
    Click(IDC_ENABLE_CONTROL);
    EXPECT_TRUE(m_dlg.m_bEnable);
    EXPECT_TRUE(Grid().IsWindowEnabled());
}

TEST_F(DemoTest, TheSetButtonsApplyTheirBoxes)
{
    m_dlg.SetDlgItemText(IDC_TOOLTIP_FORMAT, "Value %H");
    Click(IDC_SET_TOOLTIP_FORMAT);
    EXPECT_STREQ(Grid().BuildTooltipText(0x41), "Value 41");
    m_dlg.SetDlgItemText(IDC_TOOLTIP_FORMAT, "");
    Click(IDC_SET_TOOLTIP_FORMAT);
    EXPECT_STREQ(Grid().BuildTooltipText(0x41), "");

    m_dlg.SetDlgItemText(IDC_SPECIAL_CHAR, "*");
    Click(IDC_SET_SPECIAL_CHAR);
    EXPECT_STREQ(Grid().GetCellText(QCF_ASCII, 1), " * ");
    // An empty box is the symbol 0: control codes show as they are.
    m_dlg.SetDlgItemText(IDC_SPECIAL_CHAR, "");
    Click(IDC_SET_SPECIAL_CHAR);
    EXPECT_STREQ(Grid().GetCellText(QCF_ASCII, 1), " \x01 ");
}

TEST_F(DemoTest, EnterInTheOffsetBoxSetsAChangedOffsetOnly)
{
    HWND hOffset = m_dlg.GetDlgItem(IDC_OFFSET)->m_hWnd;
    ::SetFocus(hOffset);
    // Each Enter is judged against the offset applied last, so that the box and the control
    // agree. The control's offset is set behind the dialog's back before each Enter, so that one
    // that applies nothing shows.
    struct Step {
        const char* pszTyped;  // null: Enter on the text as it is
        int nOffset;
        const char* pszShown;
    };
    const Step steps[] = {
        { nullptr, 0x20, "0000" },  // unchanged since the start
        { "1000", 0x1000, "1000" },
        { "0000", 0, "0000" },  // the text the dialog opened with is a change now
        { "1000", 0x1000, "1000" },
        { nullptr, 0x20, "1000" },
        { "1", 1, "0001" },  // shown as the dialog would show it
        { "0001", 0x20, "0001" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.pszTyped ? step.pszTyped : "Enter alone");
        if (step.pszTyped) {
            ::SendMessageA(hOffset, EM_SETSEL, 0, -1);
            TypeText(hOffset, step.pszTyped);
        }
        Grid().SetOffsetAddress(0x20, FALSE);
        PressKey(hOffset, VK_RETURN);
        EXPECT_EQ(Grid().GetOffsetAddress(), step.nOffset);
        EXPECT_STREQ(m_dlg.GetDlgItemText(IDC_OFFSET), step.pszShown);
    }
    // Enter, Tab and Escape stay in the box: the dialog neither moves the focus nor ends.
    for (UINT nKey : { VK_RETURN, VK_TAB, VK_ESCAPE }) {
        PressKey(hOffset, nKey);
        EXPECT_EQ(::GetFocus(), hOffset) << nKey;
        EXPECT_TRUE(m_dlg.IsWindowVisible()) << nKey;
    }
}

class PickerChoiceTest : public DemoTest {
protected:
    // Opens the colour button's palette, presses the keys in it and gives whether it closed.
    bool Choose(int nID, std::initializer_list<UINT> keys)
    {
        CColourPicker& picker = PickerOf(m_dlg, nID);
        picker.SendMessage(BM_CLICK);
        Pump();
        HWND hPalette = ::GetCapture();
        EXPECT_NE(hPalette, picker.m_hWnd);
        for (UINT nKey : keys)
            PressKey(hPalette, nKey);
        return !::IsWindow(hPalette);
    }
};

TEST_F(PickerChoiceTest, AnAcceptedColourGoesToTheControlAndAutomaticGivesItsDefault)
{
    const COLORREF crDefault = Grid().GetColor(QCC_CHANGED_FG);
    // Browsing previews in the button only; Escape leaves the control as it was.
    EXPECT_TRUE(Choose(IDC_CHANGED_FG, { VK_UP, VK_DOWN, VK_RIGHT, VK_ESCAPE }));
    EXPECT_EQ(Grid().GetColor(QCC_CHANGED_FG), crDefault);

    EXPECT_TRUE(Choose(IDC_CHANGED_FG, { VK_UP, VK_DOWN, VK_RETURN }));  // box 0, black
    EXPECT_EQ(Grid().GetColor(QCC_CHANGED_FG), RGB(0, 0, 0));
    const testing_support::CPixels pixels = testing_support::CPixels::Paint(Grid().m_hWnd);
    EXPECT_GT(pixels.Count(Grid().GetPartRect(1, QCH_HEX), RGB(0, 0, 0)), 0);
    EXPECT_EQ(pixels.Count(Grid().GetPartRect(1, QCH_HEX), crDefault), 0);

    EXPECT_TRUE(Choose(IDC_CHANGED_FG, { VK_UP, VK_RETURN }));  // "Automatic"
    EXPECT_EQ(PickerOf(m_dlg, IDC_CHANGED_FG).GetPickerColour(), CLR_DEFAULT);
    EXPECT_EQ(Grid().GetColor(QCC_CHANGED_FG), crDefault);

    // Each button edits its own index.
    EXPECT_TRUE(Choose(IDC_ERROR_BG, { VK_UP, VK_DOWN, VK_RETURN }));
    EXPECT_EQ(Grid().GetColor(QCC_ERROR_BG), RGB(0, 0, 0));
    EXPECT_EQ(Grid().GetColor(QCC_CHANGED_FG), crDefault);
}

TEST_F(DemoTest, AnAcceptFromAnotherButtonChangesNothing)
{
    COLORREF colours[QCC_COUNT];
    for (int i = 0; i < QCC_COUNT; ++i)
        colours[i] = Grid().GetColor(i);
    m_dlg.SendMessage(WM_PICKER_ACCEPT, RGB(1, 2, 3), IDC_ENABLE_CONTROL);
    for (int i = 0; i < QCC_COUNT; ++i)
        EXPECT_EQ(Grid().GetColor(i), colours[i]) << i;
}

}  // namespace
}  // namespace demo_tests
