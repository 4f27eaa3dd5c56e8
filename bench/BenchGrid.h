#pragma once
// The benchmarks' subject: a control with every field, the control bar and the field names
// filling a popup window of its own, at its place on the screen.
#include "BenchBlock.h"
#include "Display.h"
#include "QuadrilleCtrl.h"

#include <utility>

namespace bench {

class CBenchGrid : public CQuadrilleCtrl {
public:
    const qcore::GridGeometry& Geometry() const { return m_geometry; }
    int ValuesPerRow() const { return m_geometry.nValuesPerRow; }
    int ValuesPerPage() const { return m_geometry.nValuesPerPage; }
    int CharWidth() const { return m_geometry.nCharWidth; }
    int RowHeight() const { return m_geometry.nRowHeight; }
    int WholeRows() const;
    // The top row the scroll bar reaches: the rows of the block less a page.
    int LastTopRow() const;
    // The rows' band the grid scrolls, as it scrolls it: from the first row's top to the last
    // whole row's bottom, between the client's first column and the scroll bar.
    CRect ScrolledRows() const;
    HWND ScrollBar() const { return m_wndScrollBar.m_hWnd; }
    // The scroll bar's thumb, from its top to its bottom.
    std::pair<int, int> Thumb() const;
    // A font of its own like the grid's.
    void CopyFont(CFont& font) const;
};

class CBenchHost {
public:
    static constexpr DWORD kStyle = QCS_FIELD_MASK | QCS_BAR_MASK | QCS_FIELD_NAMES | QCS_TRACK_MOUSE;

    CBenchHost(CScreenPlaces& places, int cx, int cy);
    ~CBenchHost();
    CBenchHost(const CBenchHost&) = delete;
    CBenchHost& operator=(const CBenchHost&) = delete;
    // Shows the block, painted, from its first row.
    void Show(const CBenchBlock& block);
    HWND Grid() const { return m_grid.m_hWnd; }
    CBenchGrid m_grid;

private:
    CWnd m_frame;
};

}  // namespace bench
