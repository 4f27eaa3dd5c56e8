#pragma once
// Per-monitor DPI: the DPI a window is shown at, and sizes, system metrics and fonts at any
// DPI. The system's functions for these (Windows 10) are looked up when first used; without
// them every window is at the screen's DPI and a size at another DPI is the screen's scaled.
//
// A top-level window of the layer passes WM_DPICHANGED on to all its descendants (fw/Wnd.h),
// so that a child re-measures itself from the message's DPI whichever window was told.
#include "fw/MessageMap.h"

#include <windows.h>

// The DPI of 100 percent, at which the programs' sizes are given.
constexpr UINT kBaseDpi = USER_DEFAULT_SCREEN_DPI;

// The DPI hWnd is shown at; null, or a system without per-window DPI: the screen's.
UINT AfxGetDpiForWindow(HWND hWnd);
// The DPI a WM_DPICHANGED gives (its vertical one; the two are the same on every system).
inline UINT AfxDpiOfMessage(WPARAM wParam)
{
    return HIWORD(wParam);
}
// n pixels at 100 percent, at nDpi (rounded to the nearest pixel).
inline int AfxScaleForDpi(int n, UINT nDpi)
{
    return ::MulDiv(n, static_cast<int>(nDpi), static_cast<int>(kBaseDpi));
}
// A system metric (SM_...) at nDpi.
int AfxGetSystemMetricsForDpi(int nIndex, UINT nDpi);
// The fonts and sizes of the non-client area at nDpi, in the record size every system knows.
BOOL AfxGetNonClientMetricsForDpi(NONCLIENTMETRICSA& metrics, UINT nDpi);
// A font description made for nFromDpi, as it is at nToDpi: its height and width scaled.
// Scaling always from the description a font was given with (not from the last scaled one)
// brings a window that goes to another DPI and back the very font it had.
LOGFONTA AfxScaleLogFont(const LOGFONTA& lf, UINT nFromDpi, UINT nToDpi);

// What a child is sent after its top-level window's DPI changed (Windows 10 1703 on), for
// targets that declare an older system.
#ifndef WM_DPICHANGED_AFTERPARENT
#define WM_DPICHANGED_AFTERPARENT 0x02E3
#endif

// A child's message-table entries for the DPI it is shown at: void fn(UINT nDpi) runs with the
// DPI of a WM_DPICHANGED its top-level window passed on, and with its window's own DPI after
// WM_DPICHANGED_AFTERPARENT, which then goes on to the default handling.
#define ON_WM_DPICHANGED_CHILD(fn)                                                          \
    AFX_ENTRY(WM_DPICHANGED, 0, 0, 0, (pThis->*(fn))(AfxDpiOfMessage(wParam)))              \
    AFX_ENTRY_EX(WM_DPICHANGED_AFTERPARENT, 0, 0, 0, ((pThis->*(fn))(AfxGetDpiForWindow(pThis->m_hWnd)), FALSE))
