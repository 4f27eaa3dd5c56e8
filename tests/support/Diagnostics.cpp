/*
 * Measures the process's GDI objects and heap bytes, and copies a window's client area into a
 * vector of pixels by way of a 32-bit top-down bitmap.
 */
#include "Diagnostics.h"

#include <algorithm>

int AfxGdiObjectCount()
{
    const DWORD nCounted = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    if (nCounted != 0)
        return static_cast<int>(nCounted);
    // A zero count falls back to probing each nonzero 16-bit handle value; GetObjectType gives 0
    // where no object answers.
    int nLive = 0;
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
        if (!::HeapLock(heaps[i]))
            continue;
        // A zeroed entry, with its null lpData, makes HeapWalk start at the heap's first block.
        PROCESS_HEAP_ENTRY entry = {};
        while (::HeapWalk(heaps[i], &entry)) {
            // Free and uncommitted regions are walked too, so only busy blocks are added, without
            // their overhead.
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                nBytes += static_cast<long long>(entry.cbData);
        }
        ::HeapUnlock(heaps[i]);
    }
    return nBytes;
}

// The caller owns the bitmap; the bits live only until it is deleted.
HBITMAP AfxCreateTopDownDib(HDC hDC, int cx, int cy, void** ppBits)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = cx;
    bi.bmiHeader.biHeight = -cy;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return ::CreateDIBSection(hDC, &bi, DIB_RGB_COLORS, ppBits, nullptr, 0);
}

std::vector<COLORREF> AfxCaptureClient(HWND hWnd, int& cx, int& cy)
{
    RECT rc = {};
    ::GetClientRect(hWnd, &rc);
    cx = rc.right;
    cy = rc.bottom;
    if (cx <= 0 || cy <= 0)
        return {};
    void* pBits = nullptr;
    HDC hWindowDC = ::GetDC(hWnd);
    HBITMAP hBitmap = AfxCreateTopDownDib(hWindowDC, cx, cy, &pBits);
    HDC hMemDC = ::CreateCompatibleDC(hWindowDC);
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    ::BitBlt(hMemDC, 0, 0, cx, cy, hWindowDC, 0, 0, SRCCOPY);
    ::GdiFlush();
    // 32-bit rows have no padding, so one index runs through them: with cx 10, column 3 of row 2
    // is 23.
    const auto* pQuads = static_cast<const RGBQUAD*>(pBits);
    std::vector<COLORREF> pixels(static_cast<size_t>(cx) * static_cast<size_t>(cy));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = RGB(pQuads[i].rgbRed, pQuads[i].rgbGreen, pQuads[i].rgbBlue);
    ::SelectObject(hMemDC, hOld);
    ::DeleteDC(hMemDC);
    ::DeleteObject(hBitmap);
    ::ReleaseDC(hWnd, hWindowDC);
    return pixels;
}
