#pragma once
// What the process holds and what a window shows, for checks in tests and benchmarks.
#include <windows.h>

#include <vector>

// GDI objects: GetGuiResources where the system counts them; where it answers 0 (Wine), the
// handles that GetObjectType still recognises.
int AfxGdiObjectCount();

// Bytes in busy blocks on every heap of the process.
long long AfxHeapBytesInUse();

// The pixels a window's client area shows now, row by row from the top, as COLORREF values.
std::vector<COLORREF> AfxCaptureClient(HWND hWnd, int& cx, int& cy);
