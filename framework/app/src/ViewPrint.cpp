// A view's print job: the dialog, the pages on the printer, and the start of a preview.
#include "fw/View.h"

#include "fw/AfxRes.h"
#include "fw/Preview.h"
#include "fw/Print.h"
#include "fw/WinApp.h"

#include <algorithm>

namespace {
WORD DialogPage(UINT nPage)
{
    return static_cast<WORD>(std::min<UINT>(std::max<UINT>(nPage, 1), 0xFFFF));
}
}  // namespace

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    // Without a page count the job ends after the first page.
    if (pInfo && pInfo->GetMaxPage() == 0xFFFF && pInfo->m_nCurPage > 1)
        pInfo->m_bContinuePrinting = FALSE;
}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    PRINTDLGA& pd = pInfo->m_pPD->m_pd;
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        CDC dc;
        if (pApp && pApp->GetPrinterDeviceDefaults(&pd) && pApp->CreatePrinterDC(dc)) {
            pd.hDC = dc.Detach();
            return TRUE;
        }
        if (pInfo->m_bPreview)
            return TRUE;
        // A direct job with no default printer: the dialog says what is missing.
    }
    // The dialog's page numbers are 16-bit; a longer document is printed whole or from a
    // range within its first 65,535 pages.
    pd.nMinPage = DialogPage(pInfo->GetMinPage());
    pd.nMaxPage = std::max(DialogPage(pInfo->GetMaxPage()), pd.nMinPage);
    pd.nFromPage = pd.nMinPage;
    pd.nToPage = pd.nMaxPage;
    pd.Flags &= ~(PD_NOPAGENUMS | PD_RETURNIC);
    pd.Flags |= PD_RETURNDC;
    return pInfo->m_pPD->DoModal() == IDOK && pd.hDC;
}

BOOL CView::OnFilePrint(UINT nID)
{
    CPrintInfo info;
    info.m_bDirect = nID == ID_FILE_PRINT_DIRECT;
    if (!OnPreparePrinting(&info))
        return TRUE;
    CDC dc;
    if (!info.m_pPD->GetPrinterDC() || !dc.Attach(info.m_pPD->GetPrinterDC()))
        return TRUE;
    dc.SetPrinting(TRUE);
    OnBeginPrinting(&dc, &info);

    const CString strTitle = m_pDocument ? m_pDocument->GetTitle() : CString();
    DOCINFOA doc = {};
    doc.cbSize = sizeof(doc);
    doc.lpszDocName = strTitle;
    const CPrintPage page = AfxGetPrintPage(dc);
    bool bFailed = dc.StartDoc(&doc) <= 0;
    for (UINT nPage = info.GetFromPage(); !bFailed && nPage <= info.GetToPage(); ++nPage) {
        info.m_nCurPage = nPage;
        OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting)
            break;
        info.m_rectDraw = CRect(0, 0, page.sizePrintable.cx, page.sizePrintable.cy);
        bFailed = dc.StartPage() <= 0;
        if (!bFailed) {
            OnPrint(&dc, &info);
            bFailed = dc.EndPage() <= 0;
        }
    }
    if (bFailed)
        dc.AbortDoc();
    else
        dc.EndDoc();
    OnEndPrinting(&dc, &info);
    dc.Detach();  // the dialog deletes its DC
    if (bFailed)
        AfxMessageBox("\"" + strTitle + "\" could not be printed.", MB_OK | MB_ICONEXCLAMATION);
    return TRUE;
}

void CView::OnFilePrintPreview()
{
    CPreviewView::Start(this);
}
