#include "fw/Debug.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

void AfxAssertFailed(const char* pszExpression, const char* pszFile, int nLine)
{
    char szText[1024];
    std::snprintf(szText, sizeof(szText), "%s(%d): assertion failed: %s\n", pszFile, nLine, pszExpression);
    std::fputs(szText, stderr);
    std::fflush(stderr);
    ::OutputDebugStringA(szText);
    // Not an exception: the layer's guards would catch that and the program would go on.
    ::TerminateProcess(::GetCurrentProcess(), 3);
    std::abort();  // never reached
}
