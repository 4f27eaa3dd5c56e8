#pragma once
// Reading back what a window drew: its client area copied into a 32-bit bitmap.
#include <windows.h>

#include <vector>

namespace testing_support {

class CPixels {
public:
    // Paints hWnd now (invalidate + update) and copies its client area.
    static CPixels Paint(HWND hWnd);
    // Copies what the client area shows, without painting.
    static CPixels Capture(HWND hWnd);

    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    COLORREF At(int x, int y) const;
    // Pixels of colour cr inside rc (clipped to the image).
    int Count(const RECT& rc, COLORREF cr) const;
    // Separate horizontal runs of colour cr along row y between x1 and x2.
    int Runs(int y, int x1, int x2, COLORREF cr) const;

private:
    int m_cx = 0;
    int m_cy = 0;
    std::vector<COLORREF> m_pixels;
};

}  // namespace testing_support
