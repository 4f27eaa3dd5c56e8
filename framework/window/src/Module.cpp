#include "fw/Module.h"

// The program's own module holds the code and the resources.
HINSTANCE AfxGetInstanceHandle()
{
    return ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetInstanceHandle();
}

CString AfxLoadString(UINT nID)
{
    char szText[1024] = {};
    const int nLength = ::LoadStringA(AfxGetResourceHandle(), nID, szText, sizeof(szText));
    return CString(szText, nLength);
}

BOOL AfxRegisterClass(WNDCLASSA* pWndClass)
{
    WNDCLASSA existing;
    if (::GetClassInfoA(pWndClass->hInstance, pWndClass->lpszClassName, &existing))
        return TRUE;
    return ::RegisterClassA(pWndClass) != 0;
}

LPCTSTR AfxRegisterWndClass(LPCTSTR lpszName, UINT nClassStyle, int nBackground, HICON hIcon)
{
    WNDCLASSA wc = {};
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = hIcon;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(nBackground + 1));
    wc.lpszClassName = lpszName;
    return AfxRegisterClass(&wc) ? lpszName : nullptr;
}
