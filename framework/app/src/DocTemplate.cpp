/*
 * Ties a document class, a frame class and a view class to one resource ID and makes them at run
 * time. OpenDocumentFile runs the whole path: take the existing document or create one, give it a
 * frame, fill it as new or from a file, then let the frame show its views. The view is made inside
 * the frame's creation, from the context CreateNewFrame passes. Document and template point at
 * each other, so whichever goes first clears the other's pointer.
 */
#include "fw/DocTemplate.h"

#include "fw/Module.h"
#include "fw/WinApp.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass),
      m_strDocStrings(AfxLoadString(nIDResource))
{
}

// Part number index of the newline-separated resource string. With "Main\nNote\nFiles" and index 1
// the loop runs once, nStart becomes 5, the next newline is at 9, and Mid(5, 4) gives "Note".
// Index 3 runs out of newlines and returns FALSE with rString empty. An empty part still returns
// TRUE.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString.Empty();
    int nStart = 0;
    for (int i = 0; i < static_cast<int>(index); ++i) {
        const int nNewline = m_strDocStrings.Find('\n', nStart);
        if (nNewline < 0)
            return FALSE;
        nStart = nNewline + 1;
    }
    const int nEnd = m_strDocStrings.Find('\n', nStart);
    rString = m_strDocStrings.Mid(nStart, (nEnd < 0 ? m_strDocStrings.GetLength() : nEnd) - nStart);
    return TRUE;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* pObject = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    // The class is only known at run time, so the object is checked before the cast; one of the
    // wrong kind is deleted here.
    if (!pObject || !pObject->IsKindOf(RUNTIME_CLASS(CDocument))) {
        delete pObject;
        return nullptr;
    }
    auto* pDocument = static_cast<CDocument*>(pObject);
    AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc)
{
    // The context lives on the stack: it is valid only until LoadFrame returns, which is long
    // enough for OnCreateClient to make the view from it.
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewDocTemplate = this;
    CObject* pObject = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    if (!pObject || !pObject->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        delete pObject;
        return nullptr;
    }
    auto* pFrame = static_cast<CFrameWnd*>(pObject);
    // A frame that fails to load has ended with its PostNcDestroy, which deletes it.
    return pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context) ? pFrame : nullptr;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strTitle;
    if (!GetDocString(strTitle, docName) || strTitle.IsEmpty())
        strTitle = "Untitled";
    pDocument->SetTitle(strTitle);
}

void CDocTemplate::CloseAllDocuments()
{
    while (CDocument* pDoc = GetOnlyDocument()) {
        // With the flag set OnCloseDocument deletes the document, whose destructor takes it out of
        // the template, so the loop ends. Nobody is asked to save here, and pDoc is only compared
        // afterwards.
        pDoc->m_bAutoDelete = TRUE;
        pDoc->OnCloseDocument();
        if (GetOnlyDocument() == pDoc)
            break;  // it did not go: do not loop for ever
    }
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // The document may outlive the template, and its destructor calls RemoveDocument through this
    // pointer when it is not null.
    if (m_pOnlyDoc)
        m_pOnlyDoc->m_pDocTemplate = nullptr;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = m_pOnlyDoc;
    CFrameWnd* pFrame = nullptr;
    const bool bCreated = pDocument == nullptr;
    if (pDocument) {
        if (!pDocument->SaveModified())
            return nullptr;
        if (!pDocument->GetViews().empty())
            pFrame = pDocument->GetViews().front()->GetParentFrame();
    } else {
        pDocument = CreateNewDocument();
        if (!pDocument) {
            AfxMessageBox("Failed to create empty document.", MB_OK | MB_ICONEXCLAMATION);
            return nullptr;
        }
    }
    if (!pFrame) {
        // The document stays while its frame is made: no view may delete it half-way.
        const BOOL bAutoDelete = pDocument->m_bAutoDelete;
        // RemoveView closes a document that loses its last view while this flag is set, and
        // pDocument is still used below.
        pDocument->m_bAutoDelete = FALSE;
        pFrame = CreateNewFrame(pDocument);
        pDocument->m_bAutoDelete = bAutoDelete;
        if (!pFrame) {
            AfxMessageBox("Failed to create empty document.", MB_OK | MB_ICONEXCLAMATION);
            if (bCreated)
                delete pDocument;
            return nullptr;
        }
    }

    if (!lpszPathName) {
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument()) {
            if (bCreated)
                pFrame->DestroyWindow();
            return nullptr;
        }
    } else {
        // The flag is cleared for the load, so its old value is kept for a reused document whose
        // load fails.
        const BOOL bWasModified = pDocument->IsModified();
        pDocument->SetModifiedFlag(FALSE);
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            // The user has been told; a document that was there stays as it was.
            if (bCreated)
                pFrame->DestroyWindow();
            else
                pDocument->SetModifiedFlag(bWasModified);
            return nullptr;
        }
        pDocument->SetPathName(lpszPathName);
    }

    CWinApp* pApp = AfxGetApp();
    // Set before InitialUpdateFrame, which shows the main window with the application's start-up
    // show command and other frames with SW_SHOW.
    if (bCreated && pApp && !pApp->m_pMainWnd)
        pApp->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}
