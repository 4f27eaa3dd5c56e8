#pragma once
// The per-thread tables of window objects: permanent ones (bound by Attach) and temporary
// ones made by FromHandle for windows without an object.
#include <windows.h>

class CWnd;

namespace handle_map {
CWnd* Lookup(HWND hWnd);
void Add(HWND hWnd, CWnd* pWnd);
void Remove(HWND hWnd);
CWnd* Temporary(HWND hWnd);
void DeleteTemporaries();
}  // namespace handle_map

// While an object handles (or pre-translates) a message of its window, the window's end does
// not free the object under it: PostNcDestroy waits until the outermost such call returns.
class CDispatchScope {
public:
    explicit CDispatchScope(HWND hWnd);
    ~CDispatchScope();
    CDispatchScope(const CDispatchScope&) = delete;
    CDispatchScope& operator=(const CDispatchScope&) = delete;

private:
    HWND m_hWnd;
};
// The end of an object whose window is gone: PostNcDestroy now, or once its handlers returned.
void AfxEndWindowObject(HWND hWnd, CWnd* pWnd);
// An object deleted by other means than its PostNcDestroy is no longer waited for.
void AfxForgetWindowObject(CWnd* pWnd);

// The message now being handled on this thread, for CWnd::Default.
struct CurrentMessage {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
CurrentMessage*& AfxCurrentMessage();

// Frees the temporary DC objects CDC::FromHandle made (DC.cpp).
void AfxDeleteTempDCs();
