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

BOOL AfxRegisterClass(WNDCLASSA* pWndClass)
{
    WNDCLASSA existing;
    if (::GetClassInfoA(pWndClass->hInstance, pWndClass->lpszClassName, &existing))
        return TRUE;
    return ::RegisterClassA(pWndClass) != 0;
}
