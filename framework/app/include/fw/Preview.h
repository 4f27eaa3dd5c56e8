#pragma once
// Print preview inside the frame: the preview takes the view's place and shows its printed
// pages, one or two side by side or one zoomed in, with a bar of its own (Print, Next Page,
// Prev Page, One/Two Page, Zoom In, Zoom Out, Close). While it lasts the frame has no menu,
// no accelerators and no other bar but the status bar; Close puts the view back as it was.
// Pages are drawn when they are shown, so a document of any length previews at once.
#include "fw/ControlBars.h"
#include "fw/Controls.h"
#include "fw/Print.h"
#include "fw/View.h"

#include <memory>
#include <vector>

class CPreviewBar : public CControlBar {
    DECLARE_DYNAMIC(CPreviewBar)
public:
    // A bar that cannot be made whole ends with PostNcDestroy, which deletes it.
    BOOL Create(CFrameWnd* pFrame);
    // The text beside the buttons: the pages shown and the printer they are laid out for.
    void SetMessage(LPCTSTR lpszText);
    CString GetMessage() const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;

protected:
    // The buttons' commands go to the frame, which routes them to the preview.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    bool CreateButtons();
    void Arrange();
    int BarWidth() const;
    // Where the buttons end, placing them in their row when bMove.
    int PlaceButtons(bool bMove) const;
    bool HasTwoRows(int cx) const;
    std::vector<std::unique_ptr<CButton>> m_buttons;
    CWnd m_wndMessage;
    CFontHandle m_font = CFontHandle::Stock(DEFAULT_GUI_FONT);
    int m_nButtonHeight = 0;
};

class CPreviewView : public CView {
    DECLARE_DYNAMIC(CPreviewView)
public:
    // Shows pView's pages in its frame in place of it. FALSE, with nothing changed, when the
    // view declines to print or the preview's windows cannot be made.
    static BOOL Start(CView* pView);
    // Ends the preview: the view back with its focus, the frame with its menu, accelerators
    // and bars. The preview window goes.
    void Close();

    static constexpr int kMaxZoom = 2;

    UINT GetCurrentPage() const { return m_nCurrentPage; }
    // The view's page count, at least 1: a preview shows a page even of nothing.
    UINT GetPageCount() const;
    int GetShownPageCount() const;
    int GetZoom() const { return m_nZoom; }
    // Whether the pages are laid out for the stand-in page, there being no printer.
    BOOL IsStandIn() const { return m_pStandIn != nullptr; }
    // Where the shown page nIndex (0 or 1) is, in client coordinates.
    CRect GetPageRect(int nIndex) const;

    void OnDraw(CDC* pDC) override;

    ~CPreviewView() override;

protected:
    CPreviewView() = default;

    afx_msg void OnPreviewClose();
    afx_msg void OnPreviewPrint();
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnNumPage();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePrevPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNumPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnEndPreview(WPARAM, LPARAM);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

private:
    // Screen pixels per printer dot at the zoom, and at the page's real size.
    double Scale() const;
    double RealScale() const;
    // A page's size in pixels at dScale, and of everything shown, with the margins round it.
    CSize PageSizeAt(double dScale) const;
    CSize ContentSize() const;
    void SetCurrentPage(UINT nPage);
    void SetZoom(int nZoom);
    bool CanZoomIn() const;
    void UpdateScrollBars();
    void Scroll(int nBar, UINT nSBCode);
    void UpdateMessage();
    // The page drawn at its real size on the screen, kept while it is shown.
    const CBitmap* RenderPage(UINT nPage);

    CView* m_pPrintView = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    std::unique_ptr<CPrintInfo> m_pInfo;
    CDC m_dcPrinter;  // the default printer's, owned by the print dialog record
    std::unique_ptr<CStandInPrinterDC> m_pStandIn;
    CDC* m_pAttribDC = nullptr;
    CPrintPage m_page;
    CPreviewBar* m_pBar = nullptr;  // frees itself with its window

    // What the frame had before the preview; the menu is this owner's until it goes back.
    CMenu m_menu;
    HACCEL m_hAccel = nullptr;
    std::vector<CControlBar*> m_hiddenBars;
    HWND m_hFocus = nullptr;

    UINT m_nCurrentPage = 1;
    int m_nPages = 1;  // side by side when not zoomed
    int m_nZoom = 0;   // 0: the pages fit the window; kMaxZoom: real size
    CPoint m_ptScroll;
    bool m_bScrollUpdate = false;
    struct RenderedPage {
        UINT nPage;
        CBitmap bitmap;
    };
    std::vector<std::unique_ptr<RenderedPage>> m_rendered;
};
