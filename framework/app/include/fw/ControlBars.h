#pragma once
// Control bars along a frame's edges: the comctl32 tool bar, built from a tool-bar resource
// and its bitmap, and the status bar with its message pane and indicators. The frame lays
// them out, shows their prompts and tool tips, and updates their buttons and panes from the
// command handlers when the message loop is idle.
#include "fw/CmdUI.h"
#include "fw/Controls.h"
#include "fw/Docking.h"
#include "fw/Dpi.h"
#include "fw/Gdi.h"
#include "fw/Wnd.h"

#include <commctrl.h>

#include <initializer_list>
#include <memory>
#include <vector>

class CFrameWnd;

// Bar styles, kept by the bar rather than in its window style.
#define CBRS_ALIGN_LEFT   0x1000L
#define CBRS_ALIGN_TOP    0x2000L
#define CBRS_ALIGN_RIGHT  0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY    0xF000L
#define CBRS_BORDER_LEFT   0x0100L
#define CBRS_BORDER_TOP    0x0200L
#define CBRS_BORDER_RIGHT  0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY    0x0F00L
#define CBRS_TOOLTIPS     0x0010L
#define CBRS_FLYBY        0x0020L
#define CBRS_FLOAT_MULTI  0x0040L
#define CBRS_BORDER_3D    0x0080L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED   0x0002L
#define CBRS_FLOATING     0x0001L
#define CBRS_GRIPPER      0x00400000L
#define CBRS_ALL          0x0040FFFFL
#define CBRS_TOP    (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle & CBRS_ALL; }
    // The sides the bar may be docked on (CBRS_ALIGN_...).
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }
    DWORD GetDockStyle() const { return m_dwDockStyle; }

    // Docking: a bar is docked on a side of its frame or floats in a small window of its own.
    // The frame is the one the bar was made in, wherever the bar is now.
    CFrameWnd* GetDockSite() const { return m_pFrame; }
    BOOL IsFloating() const { return m_pDockFrame != nullptr; }
    CMiniDockFrameWnd* GetDockingFrame() const { return m_pDockFrame; }
    BOOL IsHorz() const { return IsFloating() || (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
    // Starts dragging the bar from ptScreen, on the mouse capture, in the one message loop:
    // the outline shows where the bar would go, and the release puts it there (near a side
    // of the frame that allows it, docked; elsewhere, or with Ctrl held, floating). Escape or
    // a right click leaves it where it was. Every drag ends where the bar loses the capture.
    void BeginDrag(CPoint ptScreen);
    BOOL IsDragging() const { return m_pDrag != nullptr; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The bar's size along its edge (the stretched dimension is filled by the frame); bHorz
    // for a bar along the top or bottom, or floating. bStretch FALSE asks for the bar's own
    // length too.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) = 0;
    // Updates buttons or panes from the command handlers of pTarget.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) = 0;
    // The bar now lies along a top or bottom edge or floats (bHorz), or stands on a side.
    virtual void OnOrientationChanged(BOOL /*bHorz*/) {}
    // Takes the bar style dwStyle: the gripper and the buttons follow the new side.
    void ChangeBarStyle(DWORD dwStyle);
    // The DPI the bar is laid out at: its window's, and after WM_DPICHANGED the one it gives.
    UINT GetBarDpi() const { return m_nDpi; }

protected:
    // A docked bar with CBRS_GRIPPER has a gripper before its contents, in its non-client
    // area: dragging it moves the bar, a double-click floats it. 8 pixels at 100 percent.
    static constexpr int kGripper = 8;
    int GripperSize() const { return AfxScaleForDpi(kGripper, m_nDpi); }
    BOOL HasGripper() const { return (m_dwStyle & CBRS_GRIPPER) && !IsFloating(); }
    // The bar measures its contents again at GetBarDpi(), which was nOldDpi; the frame lays it
    // out afterwards.
    virtual void OnDpiScaled(UINT /*nOldDpi*/) {}
    afx_msg LRESULT OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Takes the bar bits out of dwStyle into m_dwStyle; the rest is the window's style.
    DWORD SplitBarStyle(DWORD dwStyle);
    // Joins the parent frame's list of bars once the window exists.
    void RegisterWithFrame();

    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
    UINT m_nDpi = kBaseDpi;

private:
    friend class CFrameWnd;
    friend class CMiniDockFrameWnd;
    // A drag under way: where it started, where the bar would go now, what is shown.
    struct DragState {
        CPoint ptStart;      // the press, on the screen
        CPoint ptGrab;       // the press from the dragged window's top left
        CDockTarget target;  // where the bar goes on release
        CRect rcShown;       // the outline drawn on the screen now
        bool bMoved;         // past the system's drag distance
        bool bDrop;          // released: the bar goes to the target as the drag ends
    };
    // The pointer at ptClient (this window's coordinates) during the drag; a release ends it.
    void DragTo(CPoint ptClient, bool bRelease);
    // Draws the outline at rc (empty: none) in place of the one shown.
    void ShowDragOutline(const CRect& rc);
    void ScaleToDpi(UINT nDpi);

    CFrameWnd* m_pFrame = nullptr;
    CMiniDockFrameWnd* m_pDockFrame = nullptr;  // while floating
    DWORD m_dwDockedSide = CBRS_ALIGN_TOP;      // the side it was docked on last
    std::unique_ptr<DragState> m_pDrag;
};

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    // A bitmap of the same images drawn for a larger scale: nPercent of their size at 100
    // percent, the images side by side as in the tool bar's own bitmap.
    struct ImageScale {
        int nPercent;
        UINT nIDBitmap;
    };

    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = 0xE800);
    // Buttons from the tool-bar resource nIDResource and images from the bitmap of that id,
    // which are the images at 100 percent. At a DPI the bar shows the largest images drawn for
    // that scale or a smaller one, and its buttons are sized to them.
    BOOL LoadToolBar(UINT nIDResource, std::initializer_list<ImageScale> scales = {});
    // The size of one image now shown.
    CSize GetImageSize() const { return m_sizeImage; }

    int GetCount() const { return static_cast<int>(SendMessage(TB_BUTTONCOUNT)); }
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const { return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, nIDFind)); }
    UINT GetButtonState(UINT nID) const { return static_cast<UINT>(SendMessage(TB_GETSTATE, nID)); }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;
    // Standing on a side, the buttons go one under the other.
    void OnOrientationChanged(BOOL bHorz) override;

protected:
    void OnDpiScaled(UINT nOldDpi) override;
    afx_msg void OnSysColorChange();
    DECLARE_MESSAGE_MAP()

private:
    // Makes the images at the bar's DPI in the system's button colours, and sizes the buttons.
    BOOL LoadImages();

    UINT m_nIDResource = 0;
    std::vector<ImageScale> m_scales;  // with the resource's own bitmap at 100 percent
    int m_nImages = 0;
    CImageList m_images;
    CSize m_sizeImage = CSize(16, 15);
};

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = 0xE801);
    // Pane 0 (ID_SEPARATOR) holds messages and stretches; every other pane shows its
    // indicator's string while its update handler enables it. FALSE when a string is missing.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    UINT GetItemID(int nIndex) const { return m_panes.at(static_cast<size_t>(nIndex)).nID; }
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText);
    CString GetPaneText(int nIndex) const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;

protected:
    void OnDpiScaled(UINT nOldDpi) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    struct Pane {
        UINT nID;
        CString strIndicator;  // the text the pane shows when enabled
        int cxWidth;
    };
    // Each indicator pane's width for its text in the bar's font.
    void MeasurePanes();
    void UpdateParts();
    std::vector<Pane> m_panes;
    // The font the bar was made with, at the DPI it was made for, and the one made from it
    // for another DPI.
    LOGFONTA m_lfGiven = {};
    UINT m_nFontDpi = 0;
    CFont m_font;
};
