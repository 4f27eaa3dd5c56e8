/*
 * Runs a real, modeless demo dialog for each test and finds the windows inside it. SetUp creates
 * and shows the dialog, and TearDown destroys it. In between, the input helpers post messages and
 * pump them, so the effect of one input is there before the next. EditHex joins these helpers: it
 * double-clicks a cell's centre, looks up the editor that opened and types into it.
 */
#include "DemoHarness.h"

namespace demo_tests {

CColourPicker& PickerOf(CProbeDemoDlg& dialog, int nID)
{
    for (int i = 0; i < QCC_COUNT; ++i) {
        if (CDemoDlg::s_colourButtons[i].nID == nID)
            return dialog.m_colourButtons[i];
    }
    // ADD_FAILURE does not leave the function, so a reference must still be returned; the first
    // picker stands in for it.
    ADD_FAILURE() << "no colour button " << nID;
    return dialog.m_colourButtons[0];
}

HWND EditorOf(const CQuadrilleCtrl& grid)
{
    HWND hChild = ::GetWindow(grid.m_hWnd, GW_CHILD);
    for (; hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        char szClass[16] = {};
        ::GetClassNameA(hChild, szClass, sizeof(szClass));
        if (lstrcmpiA(szClass, "Edit") == 0)
            return hChild;
    }
    return nullptr;
}

void PressKey(HWND hWnd, UINT nVirtKey)
{
    testing_support::PostAndPump(hWnd, WM_KEYDOWN, nVirtKey, 1);
}

void TypeText(HWND hWnd, const char* pszText)
{
    // The cast keeps a character above 0x7F from being sign-extended: '\xE9' is posted as 0xE9.
    for (const char* p = pszText; *p; ++p)
        ::PostMessageA(hWnd, WM_CHAR, static_cast<unsigned char>(*p), 1);
    testing_support::Pump();
}

void MouseAt(CQuadrilleCtrl& grid, UINT nMessage, CPoint pt, WPARAM keys)
{
    CPoint ptScreen = pt;
    grid.ClientToScreen(&ptScreen);
    ::SetCursorPos(ptScreen.x, ptScreen.y);
    testing_support::Pump();  // the system's own move comes first
    testing_support::PostAndPump(grid.m_hWnd, nMessage, keys, MAKELPARAM(pt.x, pt.y));
}

CPoint CentreOf(const CQuadrilleCtrl& grid, int nIndex, int nPart)
{
    return grid.GetPartRect(nIndex, nPart).CenterPoint();
}

void DemoTest::SetUp()
{
    testing_support::WatchPostedMessages();
    ASSERT_TRUE(m_dlg.Create(IDD_TESSERA_DEMO_DIALOG));
    ASSERT_NE(m_dlg.m_pGrid, nullptr);
    m_dlg.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_dlg.ShowWindow(SW_SHOW);
    testing_support::Pump();
}

void DemoTest::TearDown()
{
    // TearDown runs even when SetUp failed, so there may be no window to destroy.
    if (m_dlg.IsWindow())
        m_dlg.DestroyWindow();
    testing_support::Pump();
}

void DemoTest::Click(int nID)
{
    m_dlg.GetDlgItem(nID)->SendMessage(BM_CLICK);
    testing_support::Pump();
}

void DemoTest::EditHex(int nIndex, const char* pszText)
{
    const CPoint pt = CentreOf(Grid(), nIndex, QCH_HEX);
    MouseAt(Grid(), WM_MOUSEMOVE, pt);  // the pointer arrives before it clicks
    MouseAt(Grid(), WM_LBUTTONDOWN, pt, MK_LBUTTON);
    MouseAt(Grid(), WM_LBUTTONUP, pt);
    MouseAt(Grid(), WM_LBUTTONDBLCLK, pt, MK_LBUTTON);
    MouseAt(Grid(), WM_LBUTTONUP, pt);
    HWND hEdit = EditorOf(Grid());
    // A failed assertion leaves only EditHex; the calling test goes on with its own checks.
    ASSERT_NE(hEdit, nullptr) << "no editor on value " << nIndex;
    ::SendMessageA(hEdit, EM_SETSEL, 0, -1);
    TypeText(hEdit, pszText);
    PressKey(hEdit, VK_RETURN);
}

}  // namespace demo_tests
