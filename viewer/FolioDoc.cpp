#include "FolioDoc.h"

#include "FolioTask.h"
#include "SaveFile.h"
#include <cstdio>

#include "fw/Frame.h"
#include "fw/View.h"
#include "fw/WinApp.h"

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
    Show(nullptr);
    return CDocument::OnNewDocument();
}

void CFolioDoc::Show(std::shared_ptr<CFileSource> pFile)
{
    // The views take the new source before the old one goes: no grid is left reading freed bytes.
    std::unique_ptr<qcore::PageCache> pOldCache = std::move(m_pCache);
    if (pFile)
        m_pCache = std::make_unique<qcore::PageCache>(pFile, kPageSize, kPageCount);
    m_pFile = std::move(pFile);
    UpdateAllViews(nullptr, kHintNewSource);
}

BOOL CFolioDoc::OpenFile(LPCTSTR lpszPathName)
{
    std::shared_ptr<CFileSource> pFile = CFileSource::OpenReported(lpszPathName);
    if (!pFile)
        return FALSE;
    if (pFile->GetSize() == 0) {
        // Nothing to show, and the document stays as it was.
        AfxMessageBox(CString(lpszPathName) + " is empty: there is nothing to show.", MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    Show(std::move(pFile));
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
    return OpenFile(m_pFile->GetPathName());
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
        if (m_pFile && m_pFile->IsSameFile(lpszPathName)) {
            // The file shown lets go of its name while the new one takes it, then opens
            // whichever file has the name: the new one, or the old one when it kept its place.
            m_pFile->Close();
            try {
                save.Commit();
            } catch (CException*) {
                try {
                    ReopenFile();
                } catch (CException* e) {
                    e->Delete();  // the save's own failure is the one to tell
                }
                throw;
            }
            ReopenFile();
            SetModifiedFlag(FALSE);
            return TRUE;
        }
        save.Commit();
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    // The file written is the file shown now.
    if (!OpenFile(lpszPathName))
        return FALSE;
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CFolioDoc::ReopenFile()
{
    m_pFile->Reopen();
    m_pCache->Invalidate();
    UpdateAllViews(nullptr, kHintNewSource);
}
