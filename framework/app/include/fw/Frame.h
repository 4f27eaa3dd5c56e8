#pragma once
// CFrameWnd: a program's main window. It loads its menu, accelerators, icon and title from
// one resource id, creates its view from the creation context, lays its control bars out
// around the view, applies its own accelerators, runs the update pass of its menus and bars,
// shows command prompts in the status bar and tool tips over the tool bar, and routes
// commands from the active view (and its document) to itself and then to the application.
#include "fw/ControlBars.h"
#include "fw/View.h"

#include <vector>

// A frame whose caption carries the document's title.
#define FWS_ADDTOTITLE 0x00008000L

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;

    // Creates the frame with the menu, icon and title of resource nIDResource and then loads
    // its accelerators. A frame that cannot be made ends with PostNcDestroy, which deletes it.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    // Accelerators this frame applies to the messages of its own windows.
    BOOL LoadAccelTable(UINT nIDResource);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew);
    CDocument* GetActiveDocument() const { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }
    // Makes the view the first document's view, runs its first update and shows the frame.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

    virtual void RecalcLayout();
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    CControlBar* GetControlBar(UINT nID) const;
    const std::vector<CControlBar*>& GetControlBars() const { return m_bars; }
    BOOL IsControlBarVisible(const CControlBar* pBar) const;
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // The sides bars may dock on.
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }
    // Docks the bar on the side nDockBarID names (AFX_IDW_DOCKBAR_...) if the bar and the
    // frame allow it; with 0, on the first side both allow, in the order top, bottom, left,
    // right. A floating bar comes back from its window.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0);
    // Floats the bar in a tool window of its own with its top left at ptScreen.
    void FloatControlBar(CControlBar* pBar, CPoint ptScreen);
    // Where a bar dragged to ptScreen, held at ptGrab from its top left, would go: a side
    // near that edge of the client area, or floating.
    CDockTarget DockTargetAt(const CControlBar* pBar, CPoint ptScreen, CPoint ptGrab, BOOL bFloatOnly) const;
    static UINT DockBarIdOf(DWORD dwSide);

    // The message pane of the status bar.
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    // A command's prompt: its string up to the first newline.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CString m_strTitle;  // the window title, the caption's part after the document title
    HACCEL m_hAccelTable = nullptr;

protected:
    // Creates the view the context names, as child AFX_IDW_PANE_FIRST.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // Updates the buttons and panes of every bar (at idle).
    void OnIdleUpdateCmdUI();

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg LRESULT OnExitMenuLoop(WPARAM, LPARAM);
    afx_msg void OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHotItemChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()

private:
    CView* m_pViewActive = nullptr;
    std::vector<CControlBar*> m_bars;
    DWORD m_dwDockStyle = 0;
    UINT_PTR m_nIdleCookie = 0;
};
