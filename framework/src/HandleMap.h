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
