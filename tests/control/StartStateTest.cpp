// Registration, creation and the state every control starts in.
#include "ControlHarness.h"

namespace control_tests {
namespace {

// Shared by three tests. It needs a window attached, since it takes a device context from m_hWnd,
// and notifications off. Its one ASSERT leaves this helper alone, so the calling test runs on
// after it.
void ExpectStartState(CProbeCtrl& ctrl)
{
    EXPECT_EQ(ctrl.GetGridStyle(), 0x402F23u);
    EXPECT_EQ(ctrl.m_block.Data(), nullptr);
    EXPECT_EQ(ctrl.m_block.Reference(), nullptr);
    EXPECT_EQ(ctrl.m_data.nByteCount, 0);
    EXPECT_EQ(ctrl.m_data.nValueCount, 0);
    EXPECT_EQ(ctrl.GetOffsetAddress(), 0);
    EXPECT_EQ(ctrl.GetTopIndex(), 0);
    EXPECT_EQ(ctrl.m_edit.pEdit, nullptr);
    EXPECT_EQ(ctrl.m_contextMenu.m_hMenu, nullptr);
    EXPECT_FALSE(ctrl.IsNotifyEnabled());
    // A braced list in a range-for needs one element type, hence the casts to the 64-bit type of
    // the indexes.
    for (std::int64_t v : { std::int64_t(ctrl.m_hover.nPart), ctrl.m_hover.nIndex, std::int64_t(ctrl.m_edit.nPart), ctrl.m_edit.nIndex,
                            ctrl.m_hover.nTipIndex })
        EXPECT_EQ(v, -1);
    // Set to -1 first, so a GetSelection that wrote nothing would fail against 0.
    int nFirst = -1, nLast = -1;
    ctrl.GetSelection(nFirst, nLast);
    EXPECT_EQ(nFirst, 0);
    EXPECT_EQ(nLast, 0);
    EXPECT_EQ(ctrl.m_caret.nSelAnchor, 0);
    EXPECT_TRUE(ctrl.m_hover.rcTrack.IsRectEmpty());
    EXPECT_TRUE(ctrl.BuildTooltipText(0).IsEmpty());
    EXPECT_EQ(ctrl.m_look.chSpecial, 0);
    EXPECT_EQ(ctrl.ValuesPerRow(), 0);
    EXPECT_EQ(ctrl.ValuesPerPage(), 0);

    // The empty block's highest address counts as -1: twelve address digits.
    const BYTE digits[QCF_COUNT] = { 12, 2, 3, 8, 3, 1 };
    // The widths after the address fit one byte: FF, 255, 11111111, 377 and one character.
    for (int f = 0; f < QCF_COUNT; ++f)
        EXPECT_EQ(ctrl.m_look.nFieldDigits[f], digits[f]) << "field " << f;

    // "Courier", 8 points at the display's resolution.
    LOGFONTA lf;
    // lf holds nothing usable until this call succeeds.
    ASSERT_NE(ctrl.m_font.GetLogFont(&lf), 0);
    EXPECT_STREQ(lf.lfFaceName, "Courier");
    HDC hDC = ::GetDC(ctrl.m_hWnd);
    // A negative height asks for character height, not cell height. At 96 dots per inch 8 * 96 /
    // 72 is 10.67, which MulDiv rounds to 11, giving -11.
    EXPECT_EQ(lf.lfHeight, -::MulDiv(8, ::GetDeviceCaps(hDC, LOGPIXELSY), 72));
    ::ReleaseDC(ctrl.m_hWnd, hDC);
    EXPECT_EQ(lf.lfWeight, 0);

    // Indexed by QCC_ value. A COLORREF is 0xBBGGRR, so 0x0000FF is red and 0xFFFF00 cyan. System
    // colours are read at run time, so the test holds under any colour scheme.
    const COLORREF colors[QCC_COUNT] = {
        ::GetSysColor(COLOR_WINDOWTEXT), ::GetSysColor(COLOR_WINDOW), 0x0000FF, 0x000000,
        0x00FFFF, 0xFFFFFF, 0x0000FF, 0xFFFF00, 0x00B000,
        ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNSHADOW),
    };
    for (int i = 0; i < QCC_COUNT; ++i)
        EXPECT_EQ(ctrl.GetColor(i), colors[i]) << "colour " << i;
    EXPECT_EQ(ctrl.m_look.crDisabledText, ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(ctrl.m_look.crDisabledBack, ::GetSysColor(COLOR_BTNFACE));
}

TEST(ControlClass, RegisteredOnceByTheFirstObject)
{
    CProbeCtrl ctrl;
    WNDCLASSA wc;
    // No window has been created yet, so the constructor alone must have registered the class.
    ASSERT_TRUE(::GetClassInfoA(AfxGetInstanceHandle(), "MFCQuadrilleCtrl", &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
    // A class brush may be a system colour index plus one: COLOR_BTNFACE is 15.
    EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(16));
    EXPECT_EQ(wc.cbClsExtra, 0);
    EXPECT_EQ(wc.cbWndExtra, 0);
    EXPECT_TRUE(CQuadrilleCtrl::RegisterWindowClass());  // a second registration is no failure
}

TEST(ControlClass, NeverCreatedObjectIsSafeToDestroy)
{
    auto* pCtrl = new CProbeCtrl;
    EXPECT_FALSE(pCtrl->CancelEdit());
    delete pCtrl;
}

TEST_F(ControlTest, CreateLeavesTheStartState)
{
    char szClass[64] = {};
    ::GetClassNameA(m_pCtrl->m_hWnd, szClass, sizeof(szClass));
    EXPECT_STREQ(szClass, "MFCQuadrilleCtrl");
    EXPECT_EQ(m_pCtrl->GetDlgCtrlID(), static_cast<int>(IDC_GRID));
    m_pCtrl->EnableNotify(FALSE);
    ExpectStartState(*m_pCtrl);
}

// The setters move the control away from the start values, such as 256 bytes instead of none and a
// selection of 3 to 9 instead of 0 to 0, so a setting InitControl forgot would show.
TEST_F(ControlTest, InitControlResetsAConfiguredControl)
{
    m_pCtrl->SetData(256, m_data, nullptr, FALSE);
    m_pCtrl->SetGridStyle(QCS_FIELD_HEX | QCS_WORD_DATA | QCS_SELECTING, FALSE);
    m_pCtrl->SetSelection(3, 9, FALSE);
    m_pCtrl->SetColor(QCC_CARET_BG, RGB(1, 2, 3), FALSE);
    m_pCtrl->SetSpecialChar('.', FALSE);
    m_pCtrl->SetOffsetAddress(0x1000, FALSE);
    // Had this failed, Courier would still be set and the later font check would prove nothing.
    ASSERT_TRUE(m_pCtrl->SetGridFont("Arial", 20, TRUE, TRUE, FALSE, TRUE, FALSE));
    EXPECT_TRUE(m_pCtrl->InitControl());
    ExpectStartState(*m_pCtrl);
}

INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

TEST(ControlDialog, TemplateNamesTheClassAndTheObjectSubclassesIt)
{
    CProbeCtrl ctrl;  // the class exists once an object does
    HWND hDlg = ::CreateDialogParamA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDD_GRID_DIALOG), nullptr, &PlainDialogProc, 0);
    ASSERT_NE(hDlg, nullptr);
    // Kept to show that subclassing takes over the template's own window.
    HWND hGrid = ::GetDlgItem(hDlg, IDC_GRID);
    ASSERT_NE(hGrid, nullptr);
    CWnd dialog;
    ASSERT_TRUE(dialog.Attach(hDlg));
    ASSERT_TRUE(ctrl.SubclassDlgItem(IDC_GRID, &dialog));
    EXPECT_EQ(ctrl.m_hWnd, hGrid);
    ExpectStartState(ctrl);

    // Notifications go to the dialog, the template's parent.
    ctrl.EnableNotify(TRUE);
    EXPECT_EQ(ctrl.m_hNotifyWnd, hDlg);
    // Attach does not subclass the dialog, so destroying it would leave a dead handle in the
    // wrapper for its destructor to use.
    dialog.Detach();
    ::DestroyWindow(hDlg);
    // The grid window dies with its parent, and MFC clears the handle of a subclassed window on
    // its last message.
    EXPECT_EQ(ctrl.m_hWnd, nullptr);
}

}  // namespace
}  // namespace control_tests
