#pragma once
// CValueEdit: a one-line edit box for one unsigned number in one of five notations (decimal,
// hexadecimal, binary, octal, one character) within bounds. It lets through only the digits of
// its notation, shows error colours while the number is out of bounds, and reports how editing
// ended with a WM_NOTIFY carrying an action (QEA_...) and the parsed value. It serves inside the
// grid and stand-alone on dialogs (subclass a dialog edit box with it).
#include "core/EditCodes.h"
#include "fw/Framework.h"

// WM_NOTIFY codes of the editor. The first two share their numbers with QCN_CONTEXT_MENU and
// QCN_SELECTION_MADE: a receiver tells them apart by the sender's control identifier.
constexpr UINT QEN_CANCEL = 0x466;        // action 0
constexpr UINT QEN_COMMIT = 0x467;        // action 1
constexpr UINT QEN_MOVE = 0x468;          // actions 2-13
constexpr UINT QEN_SWITCH_FIELD = 0x469;  // actions 14-18

struct NMVALUEEDIT {
    NMHDR hdr;
    int nAction;
    UINT nValue;  // the value of the box's text when the notification was sent
};

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(NMVALUEEDIT) == 20, "NMVALUEEDIT is 20 bytes on 32-bit Windows");
#endif

class CValueEdit : public CEdit {
public:
    CValueEdit();
    ~CValueEdit() override;

    // Sets notation, bounds (by range kind QER_...), value (the lower bound when outside) and
    // the text shown; the text is also what IsModified compares with.
    void SetEditValue(UINT nValue, int nBase, int nRangeKind, UINT nLow = 0, UINT nHigh = 0);
    // The same for a 64-bit number within nLow to nHigh (custom bounds, in either order).
    void SetEditValue64(ULONGLONG nValue, int nBase, ULONGLONG nLow, ULONGLONG nHigh);
    // Reads and parses the box's text: as a 32-bit number (a larger one reads as 0xFFFFFFFF),
    // or after SetEditValue64 as a 64-bit one.
    UINT GetEditValue();
    ULONGLONG GetEditValue64();
    BOOL IsValueInRange();
    // Whether the text last read differs from the one SetEditValue made.
    BOOL IsModified() const { return m_strText != m_strInitial; }
    void SetEditColor(int nIndex, COLORREF cr, BOOL bRedraw = TRUE);
    void SetDefaultEditColors(BOOL bRedraw = TRUE);
    // Sends the notification of one action to the owner (SetOwner) or else the parent; an
    // out-of-range text can only cancel. Returns the receiver's answer, 0 when nothing was sent.
    LRESULT NotifyParent(int nAction);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnUpdate();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    // Sets the bounds, the value and the text for either width.
    void ShowValue(ULONGLONG nValue, int nBase, ULONGLONG nLow, ULONGLONG nHigh);

    CString m_strText;
    CString m_strInitial;
    ULONGLONG m_nValue = 0;
    int m_nBase = QEB_DEC;
    ULONGLONG m_nLow = 0;
    ULONGLONG m_nHigh = 0;
    bool m_bWide = false;  // the number is 64-bit
    int m_nMaxChars = 0;
    BOOL m_bValid = TRUE;
    COLORREF m_crEditColors[QEC_COUNT] = {};
    CBrush m_brBack;
    CBrush m_brError;
};
