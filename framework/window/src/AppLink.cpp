/*
 * Answers questions about the running application through the function table last given to
 * AfxSetAppLink, with a fallback for each answer while there is none.
 */
#include "fw/AppLink.h"

#include "fw/Module.h"
#include "fw/Wnd.h"

namespace {
const AFX_APPLINK* g_pLink;
}

void AfxSetAppLink(const AFX_APPLINK* pLink)
{
    g_pLink = pLink;
}

CWnd* AfxGetMainWnd()
{
    return g_pLink ? g_pLink->pfnGetMainWnd() : nullptr;
}

CCmdTarget* AfxGetAppCmdTarget()
{
    return g_pLink ? g_pLink->pfnGetCmdTarget() : nullptr;
}

HWND AfxGetDialogOwner()
{
    CWnd* pMain = AfxGetMainWnd();
    // A main window object whose window is gone does not count.
    return pMain && pMain->IsWindow() ? pMain->m_hWnd : ::GetActiveWindow();
}

CString AfxGetAppTitle()
{
    return g_pLink ? CString(g_pLink->pfnGetAppName()) : AfxGetModuleTitle();
}
