/*
 * Answers questions about the running program's module, its resources, path and title, and
 * registers window classes for it.
 */
#include "fw/Module.h"

#include "fw/AfxRes.h"
#include "fw/File.h"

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
    // A class already registered counts as success and keeps its existing settings, whatever
    // pWndClass says.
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
    // The system expects a colour index plus one in place of a brush: COLOR_WINDOW, 5, is passed
    // as 6, and -1 gives no brush at all.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(nBackground + 1));
    wc.lpszClassName = lpszName;
    return AfxRegisterClass(&wc) ? lpszName : nullptr;
}

CString AfxGetModuleFileName()
{
    std::string strPath(MAX_PATH, '\0');
    for (;;) {
        const DWORD nLength = ::GetModuleFileNameA(nullptr, &strPath[0], static_cast<DWORD>(strPath.size()));
        if (nLength == 0)
            return CString();
        // A result equal to the buffer size means the path was cut: 260 grows to 520, then 1040.
        if (nLength < strPath.size()) {
            strPath.resize(nLength);
            return CString(strPath);
        }
        strPath.resize(strPath.size() * 2);  // cut short: more room
    }
}

CString AfxGetModuleTitle()
{
    const CString strTitle = AfxLoadString(AFX_IDS_APP_TITLE);
    if (!strTitle.IsEmpty())
        return strTitle;
    const CString strName = AfxGetFileName(AfxGetModuleFileName());
    const int nDot = strName.Find('.');
    // Cut at the first dot, so Editor.exe gives Editor; a name starting with a dot stays whole.
    return nDot > 0 ? strName.Left(nDot) : strName;
}
