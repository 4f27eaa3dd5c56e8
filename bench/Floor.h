#pragma once
// The floor under any paint of a window of the grid's size: a window whose WM_PAINT is one
// BitBlt of a ready picture (a DIB section, as the grid's canvas is) of what the grid shows.
// Sent the grid's scrolling input (wheel notches; Up, Down, Page Up and Page Down), it scrolls
// the grid's band of rows by as many rows with ScrollWindowEx and its paint copies only what
// came in: the floor under a scroll.
#include "BenchGrid.h"

namespace bench {

// The rows a wheel notch scrolls in a grid of nPageRows whole rows: the system's setting.
int WheelNotchRows(int nPageRows);

class CFloorWnd : public CWnd {
public:
    // A window beside the grid's, showing its picture now, scrolling its rows.
    CFloorWnd(CScreenPlaces& places, CBenchGrid& grid);
    ~CFloorWnd() override;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    void ScrollRows(int nRows);

    CDC m_dcPicture;
    CBitmap m_bmPicture;
    HGDIOBJ m_hOldPicture = nullptr;
    CRect m_rcRows;
    int m_nRowHeight = 0;
    int m_nPageRows = 0;
};

}  // namespace bench
