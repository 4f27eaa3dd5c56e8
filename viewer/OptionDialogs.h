#pragma once
// The three option dialogs: the symbol for the codes 0-31, the tooltip format, the offset.
#include "ValueEdit.h"

#include "fw/Dialog.h"

class CSpecialCharDlg : public CDialog {
public:
    explicit CSpecialCharDlg(CWnd* pParent = nullptr) : CDialog(130, pParent) {}
    CString m_strSymbol;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CTooltipFormatDlg : public CDialog {
public:
    explicit CTooltipFormatDlg(CWnd* pParent = nullptr) : CDialog(131, pParent) {}
    CString m_strFormat;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// The box takes hexadecimal digits only, at most eight; inside it Enter, Escape and Tab are
// the editor's own keys, so the buttons are reached with the mouse.
class COffsetAddressDlg : public CDialog {
public:
    explicit COffsetAddressDlg(CWnd* pParent = nullptr) : CDialog(132, pParent) {}
    int m_nOffset = 0;
    CValueEdit m_offsetEdit;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
