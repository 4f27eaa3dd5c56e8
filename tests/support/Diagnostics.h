#pragma once
// What the process holds and what a window shows, for checks in tests and benchmarks.
#include <windows.h>

#include <vector>

// GDI objects: GetGuiResources where the system counts them; where it answers 0 (Wine), the
// handles that GetObjectType still recognises.
int AfxGdiObjectCount();

// Bytes in busy blocks on every heap of the process.
long long AfxHeapBytesInUse();

// A DIB section of cx x cy 32-bit pixels, top row first, compatible with hDC; its bits in *ppBits.
HBITMAP AfxCreateTopDownDib(HDC hDC, int cx, int cy, void** ppBits);

// The pixels a window's client area shows now, row by row from the top, as COLORREF values.
std::vector<COLORREF> AfxCaptureClient(HWND hWnd, int& cx, int& cy);
