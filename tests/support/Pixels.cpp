/*
 * Copies a window's client area into memory and answers questions about its colours, pixel by
 * pixel through At.
 */
#include "Pixels.h"

#include "Diagnostics.h"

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
    pixels.m_pixels = AfxCaptureClient(hWnd, pixels.m_cx, pixels.m_cy);
    return pixels;
}

COLORREF CPixels::At(int x, int y) const
{
    // Outside the image the answer is CLR_INVALID, so Runs may be given columns or a row beyond
    // the edge.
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
        // Counts a pixel only where a run starts: for cr, other, cr, cr the result is 2.
        n += bMatch && !bIn;
        bIn = bMatch;
    }
    return n;
}

}  // namespace testing_support
