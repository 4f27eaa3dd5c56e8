/*
 * Asks the system for the process's GDI object count, or probes each handle value up to 0xFFFF
 * when that gives 0.
 */
#include "GdiCount.h"

namespace testing_support {

int LiveGdiObjects()
{
    const DWORD nCounted = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    if (nCounted != 0)
        return static_cast<int>(nCounted);
    int nLive = 0;
    for (UINT_PTR h = 1; h < 0x10000; ++h)
        nLive += ::GetObjectType(reinterpret_cast<HGDIOBJ>(h)) != 0;
    return nLive;
}

}  // namespace testing_support
