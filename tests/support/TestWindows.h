#pragma once
// Helpers for tests that drive real windows under a real message loop.
#include "fw/String.h"
#include "fw/Wnd.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Processes every queued message through the layer's message loop.
void Pump();

// Posts a message the way input would arrive, then pumps it through the loop.
void PostAndPump(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Ctrl and Shift as GetKeyState reports them while keys are posted.
void SetModifiers(bool bCtrl, bool bShift);
// A key pressed with the modifiers given, posted to hWnd and pumped.
void PressKeyWith(HWND hWnd, UINT nVirtKey, bool bCtrl, bool bShift = false);

// A key pressed with Ctrl held (as GetKeyState reports it), posted to hWnd and pumped.
void PressWithCtrl(HWND hWnd, UINT nVirtKey);

// Where child nID lies in its parent's client area; empty when there is no such child.
CRect ChildRectOf(HWND hParent, int nID);

// While alive, closes every message box (or other dialog) this thread opens by pressing the
// given button, and counts them. Modal loops keep dispatching thread timers, which is how
// the closer gets its turn.
class CDialogCloser {
public:
    explicit CDialogCloser(UINT nButton = IDOK);
    ~CDialogCloser();
    int Closed() const;
    CString LastText() const;
    CString LastTitle() const;  // the caption of the last box closed
};

// The file of the module whose code is the window procedure of hWnd's class: for a common
// control, which comctl32 it is.
std::string ClassModulePath(HWND hWnd);

// What the clipboard holds in nFormat, as bytes (CF_TEXT and CF_UNICODETEXT up to their
// terminating zero), and emptying it.
std::string ClipboardBytes(UINT nFormat);
void EmptyClipboard();

// Windows of this thread, with their children: what a test compares to find a leaked window.
int ThreadWindowCount();

// Whether the system has a default printer (Wine, as it comes, has none).
bool PrinterInstalled();

// A plain top-level window to parent controls under test.
class CTestFrame : public CWnd {
public:
    BOOL CreateFrame(int cxClient = 640, int cyClient = 400);
};

}  // namespace testing_support
