/*
 * Drives windows on the calling thread: messages are posted, then the queue is pumped, so their
 * handlers have run when a helper returns. Modifier keys are set before the post and released
 * after the pump, since handlers can read them during dispatch. The dialog closer works from a
 * timer, because a modal loop keeps its caller from returning; its state is global, so one closer
 * may live at a time.
 */
#include "TestWindows.h"

#include "fw/MessageLoop.h"

#include <algorithm>

namespace testing_support {

void Pump()
{
    AfxPumpPending();
}

void PostAndPump(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ::PostMessageA(hWnd, message, wParam, lParam);
    Pump();
}

void PressWithCtrl(HWND hWnd, UINT nVirtKey)
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    // 0x80 is the bit that marks a key as down. Shift keeps the state it had, unlike in
    // PressKeyWith.
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    PostAndPump(hWnd, WM_KEYDOWN, nVirtKey, 1);
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
}

// The window rectangle is in screen coordinates; mapping its two corners from the null window to
// the parent makes it client-relative.
CRect ChildRectOf(HWND hParent, int nID)
{
    CRect rc;
    HWND hChild = ::GetDlgItem(hParent, nID);
    if (!hChild)
        return rc;
    ::GetWindowRect(hChild, &rc);
    ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

namespace {
UINT_PTR g_nCloserTimer;
UINT g_nCloserButton;
int g_nClosed;
CString g_strLastText;
CString g_strLastTitle;

// Posting the command lets this callback return before the dialog closes. The enumeration goes on,
// so each visible dialog of the thread gets the button.
BOOL CALLBACK CloseDialogWindow(HWND hWnd, LPARAM)
{
    char szClass[32] = {};
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    if (lstrcmpA(szClass, "#32770") == 0 && ::IsWindowVisible(hWnd)) {
        // A message box keeps its text in a static child with id 0xFFFF.
        char szText[4096] = {};
        ::GetDlgItemTextA(hWnd, 0xFFFF, szText, sizeof(szText));
        g_strLastText = szText;
        ::GetWindowTextA(hWnd, szText, sizeof(szText));
        g_strLastTitle = szText;
        ::PostMessageA(hWnd, WM_COMMAND, g_nCloserButton, 0);
        ++g_nClosed;
    }
    return TRUE;
}

void CALLBACK CloserTimer(HWND, UINT, UINT_PTR, DWORD)
{
    ::EnumThreadWindows(::GetCurrentThreadId(), &CloseDialogWindow, 0);
}
}  // namespace

CDialogCloser::CDialogCloser(UINT nButton)
{
    g_nCloserButton = nButton;
    g_nClosed = 0;
    g_strLastText.Empty();
    g_strLastTitle.Empty();
    g_nCloserTimer = ::SetTimer(nullptr, 0, 50, &CloserTimer);
}

CDialogCloser::~CDialogCloser()
{
    ::KillTimer(nullptr, g_nCloserTimer);
}

int CDialogCloser::Closed() const
{
    return g_nClosed;
}

CString CDialogCloser::LastText() const
{
    return g_strLastText;
}

CString CDialogCloser::LastTitle() const
{
    return g_strLastTitle;
}

namespace {
BOOL CALLBACK CountWindow(HWND, LPARAM lParam)
{
    ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

BOOL CALLBACK CountWindowAndChildren(HWND hWnd, LPARAM lParam)
{
    CountWindow(hWnd, lParam);
    ::EnumChildWindows(hWnd, &CountWindow, lParam);
    return TRUE;
}
}  // namespace

int ThreadWindowCount()
{
    int nCount = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CountWindowAndChildren, reinterpret_cast<LPARAM>(&nCount));
    return nCount;
}

bool PrinterInstalled()
{
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof(pd);
    // Asks for the default printer's data without showing a dialog. The handles in pd must be null
    // on entry, and those returned are the caller's to free.
    pd.Flags = PD_RETURNDEFAULT;
    if (!::PrintDlgA(&pd))
        return false;
    ::GlobalFree(pd.hDevMode);
    ::GlobalFree(pd.hDevNames);
    return true;
}

BOOL CTestFrame::CreateFrame(int cxClient, int cyClient)
{
    RECT rc = { 0, 0, cxClient, cyClient };
    ::AdjustWindowRectEx(&rc, WS_OVERLAPPEDWINDOW, FALSE, 0);
    // AdjustWindowRectEx moves the edges outwards: with 8-pixel side borders a 640-wide client
    // runs from -8 to 648, so the frame is 656 wide.
    const CRect rcFrame(0, 0, rc.right - rc.left, rc.bottom - rc.top);
    return CreateEx(0, nullptr, "Test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rcFrame, nullptr, 0);
}

std::string ClassModulePath(HWND hWnd)
{
    // The wide call gives the procedure itself (the narrow one may give a handle standing for it).
    const auto pProcedure = reinterpret_cast<LPCSTR>(::GetClassLongPtrW(hWnd, GCLP_WNDPROC));
    HMODULE hModule = nullptr;
    char szPath[MAX_PATH] = {};
    // The address takes the place of a module name, and the unchanged reference count leaves
    // nothing to free. If the address lies in no module, the path stays empty.
    if (::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             pProcedure, &hModule))
        ::GetModuleFileNameA(hModule, szPath, MAX_PATH);
    return szPath;
}

void SetModifiers(bool bCtrl, bool bShift)
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = bCtrl ? 0x80 : 0;
    keys[VK_SHIFT] = bShift ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

void PressKeyWith(HWND hWnd, UINT nVirtKey, bool bCtrl, bool bShift)
{
    SetModifiers(bCtrl, bShift);
    PostAndPump(hWnd, WM_KEYDOWN, nVirtKey, 1);
    SetModifiers(false, false);
}

std::string ClipboardBytes(UINT nFormat)
{
    std::string strBytes;
    if (!::OpenClipboard(nullptr))
        return "(clipboard not opened)";
    if (HANDLE hData = ::GetClipboardData(nFormat)) {
        const auto* p = static_cast<const char*>(::GlobalLock(hData));
        strBytes.assign(p, ::GlobalSize(hData));
        ::GlobalUnlock(hData);
    }
    ::CloseClipboard();
    if (nFormat == CF_TEXT) {
        // Without a zero, find gives npos and min keeps the full length.
        strBytes.resize(std::min(strBytes.size(), strBytes.find('\0')));
    } else if (nFormat == CF_UNICODETEXT) {
        size_t n = 0;
        // Steps by two-byte characters, because a single zero byte can be half of one: 41 00 00 00
        // stops at 2 and keeps 41 00.
        while (n + 1 < strBytes.size() && (strBytes[n] != '\0' || strBytes[n + 1] != '\0'))
            n += 2;
        strBytes.resize(std::min(strBytes.size(), n));
    }
    return strBytes;
}

// The system call inside needs its leading ::, or this function would call itself.
void EmptyClipboard()
{
    if (::OpenClipboard(nullptr)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
}

}  // namespace testing_support
