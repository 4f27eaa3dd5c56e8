#pragma once
// CColorDialog: the system's colour dialog (ChooseColor), modal over its parent.
#include "fw/Wnd.h"

#include <commdlg.h>

class CColorDialog : public CCmdTarget {
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

    // IDOK with a colour chosen, IDCANCEL otherwise.
    virtual INT_PTR DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }

    CHOOSECOLORA m_cc;

private:
    CWnd* m_pParentWnd;
    // The dialog's sixteen custom colours, kept for the whole program as the system's own
    // programs keep them.
    static COLORREF s_customColors[16];
};
