#include "Display.h"
#include "Measure.h"

#include "fw/MessageLoop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bench {

CRect CScreenPlaces::Next(int cx, int cy)
{
    if (m_x > 0 && m_x + cx > ::GetSystemMetrics(SM_CXSCREEN)) {
        m_x = 0;
        m_y = m_nRowBottom;
    }
    const CRect rc(m_x, m_y, m_x + cx, m_y + cy);
    m_x = rc.right;
    m_nRowBottom = std::max<int>(m_nRowBottom, rc.bottom);
    return rc;
}

namespace {
// Empty when hWnd's client area is wholly visible, else what the system shows of it.
CString WhyNotWhollyVisible(HWND hWnd)
{
    CRect rcClient;
    ::GetClientRect(hWnd, &rcClient);
    CRect rcScreen = rcClient;
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rcScreen), 2);
    // Its own child windows (the grid's scroll bar) are part of what it shows.
    HDC hDC = ::GetDCEx(hWnd, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
    CRect rcClip;
    ::GetClipBox(hDC, &rcClip);
    // The system region is in screen coordinates; one rectangle when nothing covers the window.
    CRgn rgnSystem;
    rgnSystem.CreateRectRgn(0, 0, 0, 0);
    CRect rcSystem;
    const bool bSystem = ::GetRandomRgn(hDC, rgnSystem, SYSRGN) == 1;
    const int nKind = bSystem ? ::GetRgnBox(rgnSystem, &rcSystem) : ERROR;
    ::ReleaseDC(hWnd, hDC);
    if (rcClip == rcClient && nKind == SIMPLEREGION && rcSystem == rcScreen)
        return CString();
    auto text = [](const RECT& rc) {
        CString str;
        str.Format("(%ld,%ld)-(%ld,%ld)", rc.left, rc.top, rc.right, rc.bottom);
        return str;
    };
    CString strWhy;
    strWhy.Format("client %s on a %dx%d screen, clip box %s, visible region %s%s", static_cast<LPCTSTR>(text(rcScreen)),
                  ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), static_cast<LPCTSTR>(text(rcClip)),
                  nKind == SIMPLEREGION ? "" : "in pieces within ", static_cast<LPCTSTR>(text(rcSystem)));
    return strWhy;
}
}  // namespace

void RequireWhollyVisible(std::initializer_list<HWND> windows)
{
    static bool bReported = false;
    // The windows are new: the X server maps them and sends what it exposes first.
    for (int i = 0; i < 5; ++i) {
        SettleDisplay();
        ::Sleep(20);
    }
    for (HWND hWnd : windows) {
        const CString strWhy = WhyNotWhollyVisible(hWnd);
        if (strWhy.IsEmpty())
            continue;
        char szClass[64] = {};
        ::GetClassNameA(hWnd, szClass, sizeof(szClass));
        std::fprintf(stderr, "a window of class %s is not wholly visible (%s): no paint figures without that; "
                             "tools/bench runs on a large enough virtual X screen\n",
                     szClass, static_cast<LPCTSTR>(strWhy));
        if (!bReported)
            Report("clip_is_whole_window", 0, "bool");
        std::exit(3);
    }
    if (!bReported)
        Report("clip_is_whole_window", 1, "bool");
    bReported = true;
}

void SettleDisplay()
{
    AfxPumpPending();
    // A look at the empty queue is where Wine hands the surfaces' changes to the server.
    MSG msg;
    ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    HDC hScreen = ::GetDC(nullptr);
    ::GetPixel(hScreen, 0, 0);
    ::ReleaseDC(nullptr, hScreen);
}

void FinishDrawing(HWND hWnd)
{
    ::GdiFlush();
    HDC hDC = ::GetDC(hWnd);
    ::GetPixel(hDC, 0, 0);
    ::ReleaseDC(hWnd, hDC);
}

void MovePointer(POINT ptScreen)
{
    ::SetCursorPos(ptScreen.x, ptScreen.y);
    SettleDisplay();
}

void ParkPointer()
{
    MovePointer({ ::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1 });
}

}  // namespace bench
