#pragma once
// Go To (Ctrl+G): an offset in hexadecimal or decimal, from the start, from the caret with + or
// -, or from the end; the caret moves there. Text that names no offset of the file is refused
// in the dialog with the reason, and the dialog stays.
#include "FolioFeature.h"
#include "Resource.h"

#include "fw/Dialog.h"

#include <cstdint>

class CGoToDialog : public CDialog {
public:
    CGoToDialog(std::uint64_t nCaret, std::uint64_t nSize, CWnd* pParent = nullptr)
        : CDialog(IDD_GO_TO, pParent), m_nCaret(nCaret), m_nSize(nSize)
    {
    }

    // What the box holds (kept from one Go To to the next) and its notation.
    CString m_strText;
    bool m_bHex = true;
    // Where the caret goes, once the dialog ended with OK.
    std::uint64_t m_nTarget = 0;

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::uint64_t m_nCaret;
    std::uint64_t m_nSize;
};

class CGoToFeature : public CFolioFeature {
public:
    explicit CGoToFeature(CFolioView& view) : CFolioFeature(view) {}

protected:
    afx_msg void OnGoTo();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strText;
    bool m_bHex = true;
};
