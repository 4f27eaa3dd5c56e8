/*
 * Drives a real dialog and its palette through window messages, so that tests see what a parent
 * window would see. The dialog's window procedure logs each picker message, runs the test's
 * callback and then passes the message on, while a range handler logs button clicks that reach the
 * dialog. Free functions find the palette by window class and post keys and mouse input to it. The
 * log is shared state: SetUp empties it, and a whole-log comparison such as ReceivedChoice counts
 * from the last flush.
 */
#include "PickerHarness.h"

#include "fw/DataExchange.h"

#include <vector>

namespace picker_tests {

BEGIN_MESSAGE_MAP(CPickerHost, CDialog)
    ON_BN_CLICKED_RANGE(IDC_PICKER, IDC_PICKER_CAPTION, &CPickerHost::OnPickerClicked)
END_MESSAGE_MAP()

void CPickerHost::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_PICKER, m_picker);
    DDX_Control(pDX, IDC_PICKER_NARROW, m_narrow);
    DDX_Control(pDX, IDC_PICKER_CAPTION, m_caption);
    // Comes after the DDX_Control calls: on the first exchange the button becomes a picker only
    // once m_picker is attached, and DDX_PickerColour throws for a button that is none.
    DDX_PickerColour(pDX, IDC_PICKER, m_colour);
}

LRESULT CPickerHost::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_PICKER_PREVIEW && message <= WM_PICKER_CANCEL) {
        // Logged before the callback, which may destroy the dialog; m_hWnd would then no longer
        // name the window that received the message.
        m_sequence.Log(m_hWnd, message, wParam, lParam);
        if (m_onPicker)
            m_onPicker(message, wParam, lParam);
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CPickerHost::OnPickerClicked(UINT nID)
{
    m_sequence.Log(m_hWnd, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0);
}

namespace {
BOOL CALLBACK FindPaletteWindow(HWND hWnd, LPARAM lParam)
{
    char szClass[64] = {};
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    if (lstrcmpA(szClass, "QuadrilleColourDrop") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    // FALSE ends the enumeration, so the first match wins; without a match the caller's handle
    // stays null.
    return FALSE;
}
}  // namespace

HWND FindPalette()
{
    HWND hFound = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindPaletteWindow, reinterpret_cast<LPARAM>(&hFound));
    return hFound;
}

CPoint BoxCentre(HWND hPalette, int nBox)
{
    auto* pDrop = static_cast<CColourDropWnd*>(CWnd::FromHandlePermanent(hPalette));
    CRect rect;
    EXPECT_TRUE(pDrop && pDrop->BoxRect(nBox, &rect)) << "box " << nBox;
    return rect.CenterPoint();
}

void PressKey(HWND hPalette, UINT nVirtKey)
{
    testing_support::PostAndPump(hPalette, WM_KEYDOWN, nVirtKey, 1);
}

void MoveTo(HWND hPalette, CPoint ptClient)
{
    testing_support::PostAndPump(hPalette, WM_MOUSEMOVE, 0, MAKELPARAM(ptClient.x, ptClient.y));
}

void ReleaseAt(HWND hPalette, CPoint ptClient)
{
    CPoint ptScreen = ptClient;
    ::ClientToScreen(hPalette, &ptScreen);
    // The release reads where it happened from the message's own position.
    ::SetCursorPos(ptScreen.x, ptScreen.y);
    testing_support::PostAndPump(hPalette, WM_LBUTTONUP, 0, MAKELPARAM(ptClient.x, ptClient.y));
}

::testing::AssertionResult ReceivedChoice(testing_support::CMessageSequence& seq, COLORREF opening,
                                          std::initializer_list<COLORREF> previews, UINT nEnd, COLORREF result,
                                          UINT nId)
{
    // The list grows to the previews plus three: two previews give opened, preview, preview,
    // closed and nEnd, five entries.
    std::vector<SeqMessage> expected = { { WM_PICKER_OPENED, kPicker, opening, static_cast<LPARAM>(nId) } };
    for (COLORREF colour : previews)
        expected.push_back({ WM_PICKER_PREVIEW, kPicker, colour, static_cast<LPARAM>(nId) });
    expected.push_back({ WM_PICKER_CLOSED, kPicker, result, static_cast<LPARAM>(nId) });
    expected.push_back({ nEnd, kPicker, result, static_cast<LPARAM>(nId) });
    return testing_support::MatchSequence(seq, expected.data(), expected.size(), "the choice");
}

void PickerTest::SetUp()
{
    // The pointer where an earlier program left it, over the place the palette opens, would
    // preview colours on its own: each test starts with it in the screen's far corner.
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    testing_support::WatchPostedMessages();
    ASSERT_TRUE(m_host.Create(IDD_PICKER_HOST));
    m_host.SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_host.ShowWindow(SW_SHOW);
    testing_support::Pump();
    // Drops what creating and showing the dialog logged, so a test's log starts empty.
    m_host.m_sequence.Flush();
}

void PickerTest::TearDown()
{
    if (HWND hPalette = FindPalette())
        PressKey(hPalette, VK_ESCAPE);
    // Detached first, so the dialog's own destruction runs no test callback.
    m_host.m_onPicker = nullptr;
    m_host.DestroyWindow();
    testing_support::Pump();
}

HWND PickerTest::Open(CColourPicker& picker)
{
    picker.SendMessage(BM_CLICK);
    // The click returns with the palette still open; pumping lets posted messages run before the
    // search.
    testing_support::Pump();
    return FindPalette();
}

}  // namespace picker_tests
