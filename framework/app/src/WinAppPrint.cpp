// The application's printer: the set-up dialog, the default printer and a DC of it.
#include "fw/WinApp.h"

void CWinApp::OnFilePrintSetup()
{
    // The dialog keeps what was chosen in the application's settings; a cancel leaves them.
    CPrintDialog dlg(TRUE);
    dlg.DoModal();
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg)
{
    if (!m_hDevNames) {
        // The system's default printer, without a dialog; fails quietly when there is none.
        PRINTDLGA pd = {};
        pd.lStructSize = sizeof(pd);
        pd.Flags = PD_RETURNDEFAULT;
        if (!::PrintDlgA(&pd))
            return FALSE;
        m_hDevMode = pd.hDevMode;
        m_hDevNames = pd.hDevNames;
    }
    pPrintDlg->hDevMode = m_hDevMode;
    pPrintDlg->hDevNames = m_hDevNames;
    return m_hDevNames != nullptr;
}

BOOL CWinApp::CreatePrinterDC(CDC& dc)
{
    if (!m_hDevNames)
        return FALSE;
    const auto* pNames = static_cast<const DEVNAMES*>(::GlobalLock(m_hDevNames));
    const auto* pMode = m_hDevMode ? static_cast<const DEVMODEA*>(::GlobalLock(m_hDevMode)) : nullptr;
    BOOL bMade = FALSE;
    if (pNames) {
        const char* pBase = reinterpret_cast<const char*>(pNames);
        bMade = dc.CreateDC(pBase + pNames->wDriverOffset, pBase + pNames->wDeviceOffset, pMode);
    }
    if (pMode)
        ::GlobalUnlock(m_hDevMode);
    ::GlobalUnlock(m_hDevNames);
    return bMade;
}
