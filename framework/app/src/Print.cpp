/*
 * Runs the common print dialog, turns its answers into a page range and measures a printer's page.
 * The application's printer settings go into the dialog and come back after it, whether it was
 * accepted or not, while the device context it returns stays with the dialog object. A memory
 * device context with Letter or A4 measurements, chosen by the user's locale, can stand in for a
 * printer.
 */
#include "fw/Print.h"

#include "fw/WinApp.h"

#include <algorithm>

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : m_pd()
{
    m_pd.lStructSize = sizeof(m_pd);
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
    m_pd.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
    m_pd.nFromPage = 1;
    m_pd.nToPage = 0xFFFF;
    m_pd.nCopies = 1;
}

// The object owns the printer DC, so a CDC that borrowed it must detach first, as
// CView::OnFilePrint does.
CPrintDialog::~CPrintDialog()
{
    if (m_pd.hDC)
        ::DeleteDC(m_pd.hDC);
}

INT_PTR CPrintDialog::DoModal()
{
    CWinApp* pApp = AfxGetApp();
    if (!m_pd.hwndOwner)
        m_pd.hwndOwner = AfxGetDialogOwner();
    if (pApp) {
        m_pd.hDevMode = pApp->m_hDevMode;
        m_pd.hDevNames = pApp->m_hDevNames;
    }
    const BOOL bOK = ::PrintDlgA(&m_pd);
    if (pApp) {
        // Settings the dialog made for an application that had none are dropped on a cancel;
        // settings it replaced are gone, so the application keeps what it holds now.
        if (!bOK && !pApp->m_hDevNames && m_pd.hDevNames) {
            ::GlobalFree(m_pd.hDevNames);
            m_pd.hDevNames = nullptr;
        }
        if (!bOK && !pApp->m_hDevMode && m_pd.hDevMode) {
            ::GlobalFree(m_pd.hDevMode);
            m_pd.hDevMode = nullptr;
        }
        // PrintDlg may free or replace the handles it was lent, so they are taken back after a
        // cancel too; the application frees them in its destructor.
        pApp->m_hDevMode = m_pd.hDevMode;
        pApp->m_hDevNames = m_pd.hDevNames;
    }
    return bOK ? IDOK : IDCANCEL;
}

CPrintInfo::CPrintInfo() : m_pPD(std::make_unique<CPrintDialog>(FALSE)) {}

// A range from the dialog is cut to the document: with pages 3 to 10, a range of 1 to 20 prints 3
// to 10. A range of 12 to 15 gives 12 and 10, and the loop in CView::OnFilePrint then prints no
// page.
UINT CPrintInfo::GetFromPage() const
{
    if (!m_pPD->PrintRange())
        return m_nMinPage;
    return std::max<UINT>(m_pPD->m_pd.nFromPage, m_nMinPage);
}

UINT CPrintInfo::GetToPage() const
{
    if (!m_pPD->PrintRange())
        return m_nMaxPage;
    return std::min<UINT>(m_pPD->m_pd.nToPage, m_nMaxPage);
}

namespace {
bool LocaleUsesLetter()
{
    // A failed call leaves the zeroed buffer, and so A4.
    char szMeasure[4] = {};
    ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, szMeasure, sizeof(szMeasure));
    return szMeasure[0] == '1';  // 1: U.S. measures
}

constexpr int kStandInMargin = CStandInPrinterDC::kDotsPerInch / 4;
}  // namespace

CStandInPrinterDC::CStandInPrinterDC() : m_bLetter(LocaleUsesLetter())
{
    CreateCompatibleDC(nullptr);
    m_bPrinting = TRUE;
}

int CStandInPrinterDC::GetDeviceCaps(int nIndex) const
{
    // Letter is 8.5 x 11 inches, A4 210 x 297 millimetres.
    const int cx = m_bLetter ? kDotsPerInch * 17 / 2 : kDotsPerInch * 2100 / 254;
    const int cy = m_bLetter ? kDotsPerInch * 11 : kDotsPerInch * 2970 / 254;
    switch (nIndex) {
    case LOGPIXELSX:
    case LOGPIXELSY: return kDotsPerInch;
    case PHYSICALWIDTH: return cx;
    case PHYSICALHEIGHT: return cy;
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY: return kStandInMargin;
    case HORZRES: return cx - 2 * kStandInMargin;
    case VERTRES: return cy - 2 * kStandInMargin;
    // Dots to whole millimetres: at 600 dots per inch, for example, Letter leaves 5100 - 2 * 150 =
    // 4800 dots, and 4800 * 254 / 6000 gives 203.
    case HORZSIZE: return (cx - 2 * kStandInMargin) * 254 / (kDotsPerInch * 10);
    case VERTSIZE: return (cy - 2 * kStandInMargin) * 254 / (kDotsPerInch * 10);
    case TECHNOLOGY: return DT_RASPRINTER;
    default: return CDC::GetDeviceCaps(nIndex);
    }
}

CPrintPage AfxGetPrintPage(const CDC& dcPrinter)
{
    CPrintPage page;
    page.sizeDpi = CSize(dcPrinter.GetDeviceCaps(LOGPIXELSX), dcPrinter.GetDeviceCaps(LOGPIXELSY));
    page.sizePrintable = CSize(dcPrinter.GetDeviceCaps(HORZRES), dcPrinter.GetDeviceCaps(VERTRES));
    page.ptOffset = CPoint(dcPrinter.GetDeviceCaps(PHYSICALOFFSETX), dcPrinter.GetDeviceCaps(PHYSICALOFFSETY));
    page.sizePage = CSize(dcPrinter.GetDeviceCaps(PHYSICALWIDTH), dcPrinter.GetDeviceCaps(PHYSICALHEIGHT));
    // A device that knows no sheet (a plotter, a display) has its printable area for one.
    if (page.sizePage.cx <= 0 || page.sizePage.cy <= 0) {
        page.sizePage = page.sizePrintable;
        page.ptOffset = CPoint(0, 0);
    }
    return page;
}
