#pragma once
// What drawing the grid's picture costs at least with plain GDI calls: a window that keeps a
// bitmap the size of its client area, as the grid keeps its canvas, and paints into it what
// the grid shows (the background, the control bar with its labels and values, the field-name
// row with its lines, and every glyph of every visible row of every field in the grid's font,
// in both colours), one ExtTextOut a row, field and colour with each glyph at the grid's place,
// then copies it to the window once. The texts and places are worked out beforehand; the
// caret's marks, a few small fills, are left out.
#include "GridText.h"

#include <vector>

namespace bench {

class CBaselineWnd : public CWnd {
public:
    CBaselineWnd(CScreenPlaces& places, const CBenchGrid& grid);
    ~CBaselineWnd() override;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    struct Fill {
        CRect rc;
        COLORREF cr;
    };
    struct Text {
        int x, y;
        CString strText;
        std::vector<INT> advances;  // empty: the font's own
        COLORREF cr;
    };
    void AddControlBar(const CBenchGrid& grid);
    void AddFieldNames(const CBenchGrid& grid, CDC& dc);
    void AddRows(const CBenchGrid& grid);
    // The characters of text for which bTake holds, each at its place.
    void AddGlyphs(const CString& strText, const std::vector<int>& places, const std::vector<bool>& take, int y,
                   COLORREF cr);

    std::vector<Fill> m_fills;
    std::vector<Text> m_texts;
    CFont m_font;
    CDC m_dcCanvas;
    CBitmap m_bmCanvas;
    HGDIOBJ m_hOldCanvas = nullptr;
};

}  // namespace bench
