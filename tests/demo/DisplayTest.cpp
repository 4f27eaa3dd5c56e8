// The demo dialog on the system's display: a DPI change sent to the dialog reaches the grid
// and the colour pickers, and every control of the dialog is the version-6 common control.
#include "DemoHarness.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace demo_tests {
namespace {

using testing_support::Pump;

CSize SizeOf(HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    return rc.Size();
}

LONG FontHeight(const CQuadrilleCtrl& grid)
{
    LOGFONTA lf = {};
    grid.GetGridFont().GetLogFont(&lf);
    return lf.lfHeight;
}

TEST_F(DemoTest, ADpiChangeReachesTheGridAndThePickers)
{
    // The rectangle passed as the suggested one is the dialog's present one, so the message asks
    // for a new DPI without a new place or size.
    auto changeDpi = [this](UINT nDpi) {
        CRect rc;
        m_dlg.GetWindowRect(&rc);
        m_dlg.SendMessage(WM_DPICHANGED, MAKEWPARAM(nDpi, nDpi), reinterpret_cast<LPARAM>(&rc));
        Pump();
    };
    const CColourPicker& picker = PickerOf(m_dlg, IDC_CONST_FG);
    const CSize sizePicker = SizeOf(picker.m_hWnd);
    const LONG nFont = FontHeight(Grid());
    for (UINT nDpi : { 144u, 192u }) {
        changeDpi(nDpi);
        EXPECT_EQ(Grid().GetGridDpi(), nDpi);
        // A negative height is the character height in pixels. Eight points give -16 at 144 DPI
        // and, rounded from 21.33, -21 at 192.
        EXPECT_EQ(FontHeight(Grid()), -::MulDiv(8, static_cast<int>(nDpi), 72)) << nDpi;
        for (int nIndex = 0; nIndex < QCC_COUNT; ++nIndex)
            EXPECT_EQ(m_dlg.m_colourButtons[nIndex].GetPickerDpi(), nDpi) << nIndex;
        // The sizes taken before the loop count as those of 96 DPI, so a picker 40 wide should be
        // about 60 at 144. The margin of 2 allows for rounding.
        EXPECT_NEAR(SizeOf(picker.m_hWnd).cx, ::MulDiv(sizePicker.cx, static_cast<int>(nDpi), 96), 2) << nDpi;
        EXPECT_GT(SizeOf(picker.m_hWnd).cy, sizePicker.cy) << nDpi;
        // Going back to 96 in each round starts the next DPI from the same state and shows that
        // scaling up and down leaves no rounding error behind.
        changeDpi(96);
        EXPECT_EQ(FontHeight(Grid()), nFont);
        EXPECT_EQ(SizeOf(picker.m_hWnd), sizePicker);
    }
}

BOOL CALLBACK CollectChild(HWND hWnd, LPARAM lParam)
{
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
    return TRUE;
}

TEST_F(DemoTest, ButtonsCheckBoxesAndEditsAreTheVersion6Controls)
{
    std::vector<HWND> children;
    ::EnumChildWindows(m_dlg.m_hWnd, &CollectChild, reinterpret_cast<LPARAM>(&children));
    // Counted so that the test cannot pass by finding no controls to check.
    int nChecked = 0;
    for (HWND hWnd : children) {
        char szClass[32] = {};
        ::GetClassNameA(hWnd, szClass, sizeof(szClass));
        if (lstrcmpiA(szClass, "Button") != 0 && lstrcmpiA(szClass, "Edit") != 0)
            continue;
        // Without the version-6 manifest these two classes come from user32, whose path lacks the
        // name searched for. The path is lower-cased because find is case-sensitive.
        std::string strPath = testing_support::ClassModulePath(hWnd);
        std::transform(strPath.begin(), strPath.end(), strPath.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        EXPECT_NE(strPath.find("microsoft.windows.common-controls"), std::string::npos) << szClass << ": " << strPath;
        ++nChecked;
    }
    // The check boxes, the pickers, Set, OK and Cancel, and the edits.
    EXPECT_GT(nChecked, 30);
}

}  // namespace
}  // namespace demo_tests
