/*
 * Measures the process's live GDI objects and busy heap bytes by asking the system afresh on each
 * call.
 */
#include "fw/Diagnostics.h"

#include <windows.h>

#include <algorithm>

int AfxGdiObjectCount()
{
    const DWORD nCounted = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    if (nCounted != 0)
        return static_cast<int>(nCounted);
    int nLive = 0;
    // Tries the values 1 to 65535; GetObjectType gives 0 for one it doesn't recognise, so each hit
    // adds one.
    for (UINT_PTR h = 1; h < 0x10000; ++h)
        nLive += ::GetObjectType(reinterpret_cast<HGDIOBJ>(h)) != 0;
    return nLive;
}

long long AfxHeapBytesInUse()
{
    HANDLE heaps[256];
    const DWORD nHeaps = std::min<DWORD>(::GetProcessHeaps(256, heaps), 256);
    long long nBytes = 0;
    for (DWORD i = 0; i < nHeaps; ++i) {
        // The lock keeps other threads from changing the heap during the walk.
        if (!::HeapLock(heaps[i]))
            continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (::HeapWalk(heaps[i], &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                nBytes += static_cast<long long>(entry.cbData);
        }
        ::HeapUnlock(heaps[i]);
    }
    return nBytes;
}
