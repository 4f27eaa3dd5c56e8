/*
 * Holds a document's path, title, modified flag and list of views, and carries it through new,
 * open, save and close. Loading and saving both go through Serialize and report their own errors,
 * so callers only see FALSE. Views attach with AddView and leave with RemoveView; when the last
 * one leaves, a document with m_bAutoDelete set closes and deletes itself.
 */
#include "fw/Document.h"

#include "fw/AfxRes.h"

#include "fw/FileDialog.h"
#include "fw/WinApp.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::~CDocument()
{
    // Views and template may outlive the document, so neither is left pointing at it.
    for (CView* pView : m_views)
        pView->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    // A frame holding several views is told more than once, which is harmless: it sets its caption
    // only when the text differs.
    for (CView* pView : m_views) {
        if (CFrameWnd* pFrame = pView->GetParentFrame())
            pFrame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = AfxGetFullPathName(lpszPathName);
    SetTitle(AfxGetFileName(m_strPathName));
    if (bAddToMRU && AfxGetApp())
        AfxGetApp()->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* pView)
{
    if (std::find(m_views.begin(), m_views.end(), pView) == m_views.end())
        m_views.push_back(pView);
    pView->m_pDocument = this;
}

// The document may be deleted before this returns, so the caller must not use it afterwards. The
// view is detached first, while the members can still be reached.
void CDocument::RemoveView(CView* pView)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), pView), m_views.end());
    pView->m_pDocument = nullptr;
    if (m_views.empty() && m_bAutoDelete)
        OnCloseDocument();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // Walks a copy, because an OnUpdate that adds or removes a view would invalidate the
    // iterators. A null sender updates every view.
    for (CView* pView : std::vector<CView*>(m_views)) {
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    // With no path the next save asks for a file name.
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    try {
        // Opened before DeleteContents, so that a file that cannot be opened leaves the present
        // contents alone.
        CFile file(lpszPathName, CFile::modeRead | CFile::shareDenyWrite);
        DeleteContents();
        CArchive ar(&file, CArchive::load);
        Serialize(ar);
        file.Close();
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    // The temporary file lives beside the target, so that the final move is a rename.
    CString strTemp;
    try {
        // If this throws, strTemp stays empty and the handler below has no file to delete. The
        // target itself is not touched until the move, so an error in Serialize leaves the old
        // file as it was.
        strTemp = AfxCreateFileBeside(lpszPathName);
        CFile file(strTemp, CFile::modeWrite | CFile::modeCreate | CFile::shareExclusive);
        CArchive ar(&file, CArchive::store);
        Serialize(ar);
        file.Flush();
        file.Close();
        if (!::MoveFileExA(strTemp, lpszPathName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            AfxThrowLastFileError(lpszPathName);
    } catch (CException* e) {
        if (!strTemp.IsEmpty())
            ::DeleteFileA(strTemp);
        if (auto* pFileError = dynamic_cast<CFileException*>(e))
            pFileError->m_strFileName = lpszPathName;  // the user knows the target, not the temporary file
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    const BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;  // the views going now must not delete the document under us
    // Collected first, because destroying a frame can change m_views. Each frame is listed once,
    // even with several views of this document, so none is destroyed twice.
    std::vector<CFrameWnd*> frames;
    for (CView* pView : m_views) {
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame && std::find(frames.begin(), frames.end(), pFrame) == frames.end())
            frames.push_back(pFrame);
    }
    for (CFrameWnd* pFrame : frames)
        pFrame->DestroyWindow();
    DeleteContents();
    m_bAutoDelete = bAutoDelete;
    if (bAutoDelete)
        delete this;
}

// TRUE means the caller may go on and drop the contents. Yes returns the result of the save, so a
// failed save or a cancelled file dialog stops the caller just as Cancel does.
BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString strPrompt;
    strPrompt.Format("Save changes to %s?", static_cast<LPCTSTR>(m_strPathName.IsEmpty() ? m_strTitle : m_strPathName));
    switch (AfxMessageBox(strPrompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES: return DoFileSave();
    case IDNO: return TRUE;
    default: return FALSE;
    }
}

// An empty or null path brings up the file dialog. With bReplace the document takes the saved path
// as its own; without it the old path and title stay.
BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString strPath = lpszPathName;
    if (strPath.IsEmpty()) {
        CString strName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
        CFileDialog dlg(FALSE, nullptr, strName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                        "All Files (*.*)|*.*||");
        if (dlg.DoModal() != IDOK)
            return FALSE;
        strPath = dlg.GetPathName();
    }
    if (!OnSaveDocument(strPath))
        return FALSE;
    if (bReplace)
        SetPathName(strPath);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    return DoSave(m_strPathName.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_strPathName));
}

// The document's own handlers come first, then those of its template.
BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
