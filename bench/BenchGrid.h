#pragma once
// The benchmarks' subject: a 1920 x 1200 control with every field, the control bar and the
// field names, in a popup window of its own.
#include "QuadrilleCtrl.h"

#include <vector>

namespace bench {

class CBenchGrid : public CQuadrilleCtrl {
public:
    int ValuesPerRow() const { return m_geometry.nValuesPerRow; }
    int ValuesPerPage() const { return m_geometry.nValuesPerPage; }
    int CharWidth() const { return m_geometry.nCharWidth; }
};

class CBenchHost {
public:
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1200;
    static constexpr DWORD kStyle = QCS_FIELD_MASK | QCS_BAR_MASK | QCS_FIELD_NAMES | QCS_TRACK_MOUSE;

    CBenchHost();
    ~CBenchHost();
    // Shows a block of nBytes of a pattern, with a reference that differs in every third byte
    // or (bReference false) as its own reference. False when the memory cannot be had.
    bool Show(size_t nBytes, bool bReference);
    HWND Grid() const { return m_grid.m_hWnd; }
    CBenchGrid m_grid;

private:
    CWnd m_frame;
    BYTE* m_pData = nullptr;
    BYTE* m_pReference = nullptr;
    size_t m_nAllocated = 0;
    void Release();
};

}  // namespace bench
