#pragma once
// Printing: the system's print and printer set-up dialogs, what a print job or a preview
// knows of its pages, and a stand-in printer that lets a preview lay pages out on a machine
// where no printer is installed.
#include "fw/DC.h"

#include <commdlg.h>

#include <memory>

class CWnd;

class CPrintDialog {
public:
    // bPrintSetupOnly: the printer set-up dialog instead of the print dialog.
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    ~CPrintDialog();
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;

    // Runs the dialog on the application's printer settings and keeps what the user chose
    // there. IDOK or IDCANCEL; a system that has no printer reports that itself and gives
    // IDCANCEL.
    INT_PTR DoModal();

    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    // The DC the dialog made (PD_RETURNDC); the dialog deletes it at its end.
    HDC GetPrinterDC() const { return m_pd.hDC; }

    PRINTDLGA m_pd;
};

// A print job's or a preview's state, handed to the view's printing steps.
class CPrintInfo {
public:
    CPrintInfo();

    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    // The pages to print: the range chosen in the dialog, within the document's pages.
    UINT GetFromPage() const;
    UINT GetToPage() const;

    std::unique_ptr<CPrintDialog> m_pPD;
    BOOL m_bPreview = FALSE;
    BOOL m_bDirect = FALSE;             // printed without the dialog, on the default printer
    BOOL m_bContinuePrinting = TRUE;    // a view's OnPrepareDC clears it to end the job early
    UINT m_nCurPage = 1;
    CRect m_rectDraw;                   // the printable area of the page, in device units

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF;
};

// Stands in for a printer where none is installed: a page of the paper the system's locale
// uses (A4, or Letter where measures are in inches) at 600 dots per inch, with a quarter-inch
// margin that cannot be printed on, as most printers have. Text is measured on a memory DC,
// which at these sizes gives the same metrics a printer of that resolution would.
class CStandInPrinterDC : public CDC {
public:
    static constexpr int kDotsPerInch = 600;

    CStandInPrinterDC();
    int GetDeviceCaps(int nIndex) const override;
    BOOL IsPrinting() const override { return TRUE; }
    // "A4" or "Letter".
    const char* GetPaperName() const { return m_bLetter ? "Letter" : "A4"; }

private:
    bool m_bLetter;
};

// The size of a printer's page and its printable area, in the printer's dots.
struct CPrintPage {
    CSize sizePage;      // the whole sheet
    CPoint ptOffset;     // where the printable area starts on it
    CSize sizePrintable;
    CSize sizeDpi;
};
CPrintPage AfxGetPrintPage(const CDC& dcPrinter);
