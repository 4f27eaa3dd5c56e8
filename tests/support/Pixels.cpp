#include "Pixels.h"

#include <algorithm>

namespace testing_support {

CPixels CPixels::Paint(HWND hWnd)
{
    ::InvalidateRect(hWnd, nullptr, FALSE);
    ::UpdateWindow(hWnd);
    return Capture(hWnd);
}

CPixels CPixels::Capture(HWND hWnd)
{
    CPixels pixels;
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    pixels.m_cx = rc.right;
    pixels.m_cy = rc.bottom;
    if (pixels.m_cx <= 0 || pixels.m_cy <= 0)
        return pixels;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = pixels.m_cx;
    bi.bmiHeader.biHeight = -pixels.m_cy;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HDC hWindowDC = ::GetDC(hWnd);
    HBITMAP hBitmap = ::CreateDIBSection(hWindowDC, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HDC hMemDC = ::CreateCompatibleDC(hWindowDC);
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    ::BitBlt(hMemDC, 0, 0, pixels.m_cx, pixels.m_cy, hWindowDC, 0, 0, SRCCOPY);
    ::GdiFlush();
    const auto* pQuads = static_cast<const RGBQUAD*>(pBits);
    pixels.m_pixels.resize(static_cast<size_t>(pixels.m_cx) * pixels.m_cy);
    for (size_t i = 0; i < pixels.m_pixels.size(); ++i)
        pixels.m_pixels[i] = RGB(pQuads[i].rgbRed, pQuads[i].rgbGreen, pQuads[i].rgbBlue);
    ::SelectObject(hMemDC, hOld);
    ::DeleteDC(hMemDC);
    ::DeleteObject(hBitmap);
    ::ReleaseDC(hWnd, hWindowDC);
    return pixels;
}

COLORREF CPixels::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_cx || y >= m_cy)
        return CLR_INVALID;
    return m_pixels[static_cast<size_t>(y) * m_cx + x];
}

int CPixels::Count(const RECT& rc, COLORREF cr) const
{
    int n = 0;
    for (int y = std::max<int>(rc.top, 0); y < std::min<int>(rc.bottom, m_cy); ++y)
        for (int x = std::max<int>(rc.left, 0); x < std::min<int>(rc.right, m_cx); ++x)
            n += At(x, y) == cr;
    return n;
}

int CPixels::Runs(int y, int x1, int x2, COLORREF cr) const
{
    int n = 0;
    bool bIn = false;
    for (int x = x1; x < x2; ++x) {
        const bool bMatch = At(x, y) == cr;
        n += bMatch && !bIn;
        bIn = bMatch;
    }
    return n;
}

}  // namespace testing_support
