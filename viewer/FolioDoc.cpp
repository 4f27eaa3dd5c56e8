#include "FolioDoc.h"

#include "FolioView.h"

#include "fw/WinApp.h"

IMPLEMENT_DYNCREATE(CFolioDoc, CDocument)

BOOL CFolioDoc::OnNewDocument()
{
    m_opened = CFileBlock();
    return CDocument::OnNewDocument();
}

BOOL CFolioDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    try {
        m_opened = ReadFileBlock(lpszPathName);
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    if (m_opened.nSize == 0) {
        // Nothing to show, and the document stays as it was.
        AfxMessageBox(CString(lpszPathName) + " is empty: there is nothing to show.", MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    return TRUE;
}

void CFolioDoc::Serialize(CArchive& ar)
{
    if (!ar.IsStoring())
        return;
    for (CView* pView : GetViews()) {
        if (pView->IsKindOf(RUNTIME_CLASS(CFolioView))) {
            const auto* pFolioView = static_cast<const CFolioView*>(pView);
            if (pFolioView->GetBlockSize() > 0)
                ar.Write(pFolioView->GetBlock(), static_cast<UINT>(pFolioView->GetBlockSize()));
            return;
        }
    }
}
