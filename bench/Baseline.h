#pragma once
// What drawing the grid's visible texts costs at least: every glyph of every visible row of
// every field, with its blanks, one ExtTextOut per row and field in the grid's font and
// colours, into a bitmap made for each paint and copied to the window once.
#include "BenchGrid.h"

#include <vector>

namespace bench {

// The grid's default font: "Courier", 8 points at the screen's resolution.
HFONT CreateGridFont();

class CBaseline {
public:
    explicit CBaseline(CBenchGrid& grid);
    ~CBaseline();
    CBaseline(const CBaseline&) = delete;
    CBaseline& operator=(const CBaseline&) = delete;
    void Draw(HWND hWnd) const;

private:
    struct Line {
        int x, y;
        CString strText;
        std::vector<INT> advances;  // empty: the font's own
        COLORREF cr;
    };
    std::vector<Line> m_lines;
    HFONT m_hFont;
};

}  // namespace bench
