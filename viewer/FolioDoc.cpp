#include "FolioDoc.h"

#include "FolioTask.h"
#include "SaveFile.h"
#include <cstdio>

#include "fw/Frame.h"
#include "fw/View.h"
#include "fw/WinApp.h"

IMPLEMENT_DYNCREATE(CFolioDoc, CDocument)

namespace {
// The cache holds 16 MiB at most, in pages of 64 KiB: a screen is a page or two.
constexpr std::size_t kPageSize = 64 * 1024;
constexpr std::size_t kPageCount = 256;
}  // namespace

CFolioDoc::CFolioDoc()
{
    for (int i = 0; i < 256; ++i)
        m_startValues[i] = static_cast<std::uint8_t>(i);
    m_start.Reset(m_startValues, m_startValues, sizeof(m_startValues));
}

IQuadrilleSource& CFolioDoc::GetSource()
{
    if (m_pCache)
        return *m_pCache;
    return m_start;
}

std::unique_ptr<IQuadrilleSource> CFolioDoc::OpenWorkerSource() const
{
    // A cache is one thread's; the file's own reads may come from any thread.
    if (m_pFile)
        return std::make_unique<qcore::PageCache>(m_pFile, kPageSize, kPageCount / 16);
    auto pStart = std::make_unique<qcore::BlockSource>();
    pStart->Reset(m_startValues, m_startValues, sizeof(m_startValues));
    return pStart;
}

BOOL CFolioDoc::OnNewDocument()
{
    m_pCache.reset();
    m_pFile.reset();
    return CDocument::OnNewDocument();
}

BOOL CFolioDoc::OpenFile(LPCTSTR lpszPathName)
{
    std::shared_ptr<CFileSource> pFile;
    try {
        pFile = std::make_shared<CFileSource>(lpszPathName);
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    if (pFile->GetSize() == 0) {
        // Nothing to show, and the document stays as it was.
        AfxMessageBox(CString(lpszPathName) + " is empty: there is nothing to show.", MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    m_pCache = std::make_unique<qcore::PageCache>(pFile, kPageSize, kPageCount);
    m_pFile = std::move(pFile);
    return TRUE;
}

BOOL CFolioDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    return OpenFile(lpszPathName);
}

BOOL CFolioDoc::ReloadFile()
{
    if (!m_pFile)
        return FALSE;
    const CString strPath = m_pFile->GetPathName();
    if (!OpenFile(strPath))
        return FALSE;
    UpdateAllViews(nullptr, kHintNewSource);
    return TRUE;
}

BOOL CFolioDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    CView* pView = GetViews().empty() ? nullptr : GetViews().front();
    CFrameWnd* pFrame = pView ? pView->GetParentFrame() : nullptr;
    CString strWhat;
    strWhat.Format("Saving %s...", static_cast<LPCTSTR>(AfxGetFileName(lpszPathName)));
    try {
        CPendingSave save(lpszPathName);
        CFolioTask task(pFrame);
        const std::unique_ptr<IQuadrilleSource> pSource = OpenWorkerSource();
        const bool bDone = task.Run(strWhat, [&](ITaskProgress& progress) { save.Write(*pSource, progress); });
        if (!bDone)
            return FALSE;  // cancelled: the target is as it was
        // The file shown lets go of its name before another takes it, and is opened again
        // when that fails.
        const CString strShown = m_pFile ? m_pFile->GetPathName() : CString();
        const bool bReplacesShown = m_pFile && m_pFile->IsSameFile(lpszPathName);
        if (bReplacesShown) {
            m_pCache.reset();
            m_pFile.reset();
        }
        try {
            save.Commit();
        } catch (CException*) {
            if (bReplacesShown)
                OpenFile(strShown);
            throw;
        }
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    // The file written is the file shown now, read from its new place.
    if (!OpenFile(lpszPathName))
        return FALSE;
    UpdateAllViews(nullptr, kHintNewSource);
    SetModifiedFlag(FALSE);
    return TRUE;
}
