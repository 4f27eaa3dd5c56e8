#pragma once
// CPaneBar: a control bar that holds one window of its owner's (a picture, an inspector),
// filling it. Docked on the left, the right or the bottom of its frame it has a caption with
// its title and a close box above the window, and an edge towards the view that drags its
// width (on a side) or height (at the bottom). Dragged by the caption it docks on another
// side or floats in a tool window of its own, as the tool bar does; a double-click on the
// caption floats it. The close box, its own or the floating window's, hides it as
// ShowControlBar does.
//
//   m_pane.Create(pFrame, "Statistics", IDC_PANE, CSize(300, 240), AFX_IDW_DOCKBAR_RIGHT);
//   m_picture.Create(..., &m_pane, IDC_PICTURE);
//   m_pane.SetContent(&m_picture);
//   pFrame->ShowControlBar(&m_pane, TRUE, FALSE);
#include "fw/ControlBars.h"

#include <memory>

class CPaneBar : public CControlBar {
    DECLARE_DYNAMIC(CPaneBar)
public:
    // Creates the pane hidden in pFrame, docked on the side nDockBarID names (AFX_IDW_DOCKBAR_
    // LEFT, _RIGHT or _BOTTOM) where the frame allows it. sizeDefault is its width standing on
    // a side and its height at the bottom, its caption and edge included; floating, its
    // window's inside.
    BOOL Create(CFrameWnd* pFrame, LPCTSTR lpszTitle, UINT nID, CSize sizeDefault, UINT nDockBarID);
    // The window the pane shows, a child of the pane made by the owner, who keeps it; the pane
    // keeps it filling its inside. Null shows nothing.
    void SetContent(CWnd* pContent);
    CWnd* GetContent() const { return m_pContent; }

    // The width and height as Create describes them; a new size takes effect at once.
    CSize GetPaneSize() const { return m_size; }
    void SetPaneSize(CSize size);
    BOOL IsSizing() const { return m_pSizing != nullptr; }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnDpiScaled(UINT nOldDpi) override;
    afx_msg LRESULT OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg LRESULT OnNcLButtonUp(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    // The parts of a window of that size, in its coordinates: docked, the caption across the
    // top with its close box, and the edge towards the view; floating, only the inside.
    struct Parts {
        CRect rcCaption;
        CRect rcClose;
        CRect rcEdge;
        CRect rcInside;
    };
    Parts MeasureParts(CSize sizeWindow) const;
    // The side the pane is docked on (CBRS_ALIGN_...), 0 while floating.
    DWORD DockedSide() const;
    // The size clamped to what the frame can give while leaving its view some room.
    CSize ClampedSize(CSize size) const;

    // A drag of the edge under way: where it began and the size then.
    struct Sizing {
        CPoint ptStart;
        CSize sizeStart;
    };
    void SizeTo(CPoint ptScreen);

    CWnd* m_pContent = nullptr;
    CSize m_size;
    std::unique_ptr<Sizing> m_pSizing;
    bool m_bClosePressed = false;
};
