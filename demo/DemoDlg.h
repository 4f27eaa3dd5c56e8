#pragma once
// CDemoDlg, dialog 102: the control over a block of the 256 values 0-255, and the boxes,
// pickers and edit boxes that set every option of it. The control is created over a hidden
// placeholder; everything but the two byte blocks lives in the control, and each handler sends
// its whole setting again.
#include "ColourPicker.h"
#include "QuadrilleCtrl.h"
#include "Resource.h"
#include "ValueEdit.h"

class CDemoDlg : public CDialog {
public:
    // The style boxes with the bit each stands for and its state at start (style 0x452F23).
    struct StyleBox {
        int nID;
        DWORD dwBit;
        BOOL bChecked;
    };
    static const StyleBox s_styleBoxes[19];
    // The colour buttons in member order, with the colour index each one edits.
    struct ColourButton {
        int nID;
        int nColorIndex;
    };
    static const ColourButton s_colourButtons[QCC_COUNT];

    CDemoDlg();
    ~CDemoDlg() override;

    BOOL DestroyWindow() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnStyleBoxClicked(UINT nID);
    void ApplyGridStyle();
    afx_msg void OnEnableControl();
    afx_msg void OnBeginSelection();
    afx_msg void OnEndSelection();
    afx_msg void OnSetTooltipFormat();
    afx_msg void OnSetSpecialChar();
    afx_msg LRESULT OnPickerAccept(WPARAM wParam, LPARAM lParam);
    afx_msg void OnGridValueChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnOffsetCommit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridContextMenu(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridSelection(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    // Stores an edited value in the data block, the old bytes going to the reference.
    void StoreValue(int nIndex, int nValue);
    void ApplyOffset();
    // The offset box shows nOffset (hexadecimal, 0-FFFF) and takes it as its unchanged text.
    void ShowOffset(UINT nOffset);

    CQuadrilleCtrl* m_pGrid = nullptr;
    CFont m_tipFont;
    BYTE m_data[256] = {};
    BYTE m_reference[256] = {};
    CValueEdit m_offsetEdit;
    CColourPicker m_colourButtons[QCC_COUNT];
    BOOL m_bEnable = TRUE;
    int m_menuIndex = 0;
    HICON m_hIcon;
};
