#pragma once
// The colour picker: a push button showing a colour swatch and a drop arrow, and the palette
// it drops down. A host attaches a CColourPicker to a push button of its dialog
//
//   DDX_Control(pDX, IDC_BACK, m_backPicker);
//   DDX_PickerColour(pDX, IDC_BACK, m_backColour);
//
// and hears from it through the WM_PICKER_ messages, each with the colour in wParam and the
// button's control identifier in lParam, all sent (never posted):
//   OPENED when the palette drops down, PREVIEW for each colour the user browses, then
//   CLOSED followed by ACCEPT (the chosen colour) or CANCEL (the colour at opening).
// CLR_DEFAULT (0xFF000000) stands for the automatic colour.
#include "core/DropBoxes.h"
#include "core/PaletteTable.h"

#include "fw/Controls.h"
#include "fw/DC.h"
#include "fw/Dialog.h"
#include "fw/Gdi.h"
#include "fw/Wnd.h"

constexpr UINT WM_PICKER_PREVIEW = WM_USER + 1001;
constexpr UINT WM_PICKER_OPENED = WM_USER + 1002;
constexpr UINT WM_PICKER_CLOSED = WM_USER + 1003;
constexpr UINT WM_PICKER_ACCEPT = WM_USER + 1004;
constexpr UINT WM_PICKER_CANCEL = WM_USER + 1005;

static_assert(CLR_DEFAULT == ccore::kColourDefault, "the automatic colour is the system's CLR_DEFAULT");

// Which colour of the button the picker edits.
constexpr int PICK_TEXT = 1;  // the caption's
constexpr int PICK_FILL = 2;  // the swatch's

using ccore::DROP_AUTOMATIC;
using ccore::DROP_MORE;
using ccore::DROP_NONE;
using ccore::PaletteEntry;

// The palette window. Created by the button's click, it holds the mouse capture, previews the
// box under the pointer or the keys, reports the choice to the button and deletes itself when
// its window is destroyed. Its boxes, margins and labels are sized for nDpi (0: the picker
// window's DPI), so that it keeps its proportions at every DPI.
class CColourDropWnd : public CWnd {
public:
    CColourDropWnd(COLORREF colour, CWnd* pPicker, LPCTSTR lpszAutomaticLabel, LPCTSTR lpszMoreLabel, UINT nDpi = 0);
    ~CColourDropWnd() override;

    // Drops the palette down with its top left at ptTopLeft and takes the mouse. A palette
    // whose window cannot be made has deleted itself, as it does when its window goes.
    BOOL CreateDropWindow(CPoint ptTopLeft);

    void Layout();
    void AddTooltips();
    void MarkColour(COLORREF colour);
    BOOL BoxRect(int nIndex, RECT* pRect) const;
    int IndexAt(int nRow, int nColumn) const;
    int RowOf(int nIndex) const;
    int ColumnOf(int nIndex) const;
    void SetHot(int nIndex);
    void Finish(UINT nMessage);
    void DrawBox(CDC* pDC, int nIndex);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The colour table, in box order.
    static constexpr const PaletteEntry* s_paletteEntries = ccore::s_paletteEntries;

protected:
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnQueryNewPalette();
    afx_msg void OnPaletteChanged(CWnd* pFocusWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Deletes the object once its window is gone.
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

    int m_count;
    int m_columns;
    int m_rows;
    int m_boxSize;
    int m_margin;
    int m_hot;
    int m_marked;
    CString m_automaticLabel;
    CString m_moreLabel;
    CRect m_moreRect;
    CRect m_automaticRect;
    CRect m_screenRect;
    CFont m_textFont;
    CPalette m_swatchPalette;
    COLORREF m_openColour;
    COLORREF m_result;
    CToolTipCtrl m_tips;
    CWnd* m_pPicker;
    BOOL m_inColourDialog;

private:
    void InitMembers(UINT nDpi);
    ccore::DropBoxes Boxes() const;
    void SendToPicker(UINT nMessage, COLORREF colour) const;
    void DrawColourBox(CDC& dc, int nIndex);
    void DrawTextBox(CDC& dc, int nIndex);

    HWND m_hWndPicker = nullptr;  // the button's window, checked before each message to it
    bool m_bEnded = false;        // the choice was reported
};

// The button. It becomes owner-drawn when it is attached or created, and sizes itself to
// its arrow: as tall as the arrow plus its edges, at least twice as wide, at the DPI it is
// shown at (again after WM_DPICHANGED). Under a visual style it draws as the style's drop-down
// field and button; without one, with a sunken edge and the classic scroll arrow.
class CColourPicker : public CButton {
    DECLARE_DYNCREATE(CColourPicker)

public:
    CColourPicker();

    COLORREF GetPickerColour() const;
    void SetPickerColour(COLORREF colour);
    void SetFillColour(COLORREF colour);
    void SetCaptionColour(COLORREF colour);
    void SetAutomaticLabel(LPCTSTR lpszLabel);
    void SetMoreLabel(LPCTSTR lpszLabel);
    void FitSize();
    // The DPI the button is sized for and its palette drops at.
    UINT GetPickerDpi() const;

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    afx_msg BOOL OnClicked();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnPickerAccept(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPickerCancel(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPickerPreview(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnThemeChanged();
    DECLARE_MESSAGE_MAP()

    BOOL m_dropped;
    BOOL m_trackHover;
    COLORREF m_fillColour;
    COLORREF m_captionColour;
    int m_target;
    CRect m_arrowBox;
    CString m_automaticLabel;
    CString m_moreLabel;
    UINT m_nDpi = 0;  // 0 until the window exists: the screen's

private:
    // Sizes the button for nDpi (its width scaled from the DPI it had) and fits its arrow.
    void ScaleToDpi(UINT nDpi);
    // The classic drawing and the visual style's of the frame and arrow.
    void DrawClassicFrame(CDC& dc, const CRect& rect, UINT nState, bool bDisabled) const;
    bool DrawThemedFrame(CDC& dc, const CRect& rect, UINT nState, bool bDisabled) const;
    // Sends a picker message to the parent, when there is one.
    void NotifyParent(UINT nMessage, COLORREF colour);
    // The palette has ended: the button takes the colour and tells its parent.
    void Closed(UINT nMessage, COLORREF colour);
};

// Dialog data exchange of a picker's colour; the control must be attached to a CColourPicker.
void DDX_PickerColour(CDataExchange* pDX, int nIDC, COLORREF& colour);
