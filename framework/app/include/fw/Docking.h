#pragma once
// Docking: where a control bar goes when it is dragged to a point (a side of its frame, or a
// floating tool window of its own), and that tool window. The rules themselves are the
// frame's DockControlBar, FloatControlBar and DockTargetAt, all kept in Docking.cpp.
#include "fw/Wnd.h"

class CControlBar;
class CFrameWnd;

// Where a bar dragged to a point would go: a side (CBRS_ALIGN_...) with the bar's outline
// along it, or, with no side, floating in a window of that rectangle. Screen coordinates.
struct CDockTarget {
    DWORD dwSide;
    CRect rcOutline;
};

// The small tool window a floating bar lives in. Double-clicking its caption docks the bar
// where it was docked last; dragging the caption can dock it too; closing it hides the bar.
class CMiniDockFrameWnd : public CWnd {
public:
    CMiniDockFrameWnd(CFrameWnd* pFrame, CControlBar* pBar) : m_pFrame(pFrame), m_pBar(pBar) {}
    // A window that cannot be made ends with PostNcDestroy, which deletes the object.
    BOOL Create(LPCTSTR lpszTitle);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Sizes the window round the bar's floating size, with its top left at ptScreen.
    void PlaceAround(CPoint ptScreen);
    // The window's rectangle round a bar of that size, at 0,0 for the bar's top left.
    static CRect WindowRectFor(CSize sizeBar);

protected:
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnClose();
    afx_msg LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    CFrameWnd* m_pFrame;
    CControlBar* m_pBar;
};
