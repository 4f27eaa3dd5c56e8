#include "fw/Module.h"

namespace {
HINSTANCE g_hInstance;
HINSTANCE g_hResource;
}

HINSTANCE AfxGetInstanceHandle()
{
    return g_hInstance ? g_hInstance : ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle()
{
    return g_hResource ? g_hResource : AfxGetInstanceHandle();
}

void AfxSetInstanceHandle(HINSTANCE hInstance)
{
    g_hInstance = hInstance;
}

void AfxSetResourceHandle(HINSTANCE hResource)
{
    g_hResource = hResource;
}

BOOL AfxRegisterClass(WNDCLASSA* pWndClass)
{
    WNDCLASSA existing;
    if (::GetClassInfoA(pWndClass->hInstance, pWndClass->lpszClassName, &existing))
        return TRUE;
    return ::RegisterClassA(pWndClass) != 0;
}
