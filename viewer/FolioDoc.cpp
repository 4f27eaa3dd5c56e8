#include "FolioDoc.h"

#include "FolioTask.h"
#include "SaveFile.h"

#include "fw/Frame.h"
#include "fw/View.h"
#include "fw/WinApp.h"

#include <climits>

IMPLEMENT_DYNCREATE(CFolioDoc, CDocument)

namespace {
// The cache holds 16 MiB at most, in pages of 64 KiB: a screen is a page or two.
constexpr std::size_t kPageSize = 64 * 1024;
constexpr std::size_t kPageCount = 256;
// The old file's bytes a save copies to keep the undo history: past this the history goes,
// when the user agrees.
constexpr std::uint64_t kMostHistoryBytes = std::uint64_t(256) << 20;

// A snapshot handed out as a source of its own.
class CHeldSource : public IQuadrilleSource {
public:
    explicit CHeldSource(std::shared_ptr<IQuadrilleSource> pSource) : m_pSource(std::move(pSource)) {}
    std::uint64_t GetSize() const override { return m_pSource->GetSize(); }
    std::size_t Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
    {
        return m_pSource->Read(nPosition, pBuffer, nCount);
    }
    bool HasReference() const override { return m_pSource->HasReference(); }
    std::size_t ReadReference(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
    {
        return m_pSource->ReadReference(nPosition, pBuffer, nCount);
    }

private:
    std::shared_ptr<IQuadrilleSource> m_pSource;
};

// A task's progress that never stops it: the steps that must run to their end.
class CShownProgress : public ITaskProgress {
public:
    explicit CShownProgress(ITaskProgress& progress) : m_progress(progress) {}
    bool Continue(std::uint64_t nDone, std::uint64_t nTotal) override
    {
        m_progress.Continue(nDone, nTotal);
        return true;
    }

private:
    ITaskProgress& m_progress;
};
}  // namespace

CFolioDoc::CFolioDoc()
{
    for (int i = 0; i < 256; ++i)
        m_startValues[i] = static_cast<std::uint8_t>(i);
    Show(nullptr);
}

IQuadrilleSource& CFolioDoc::GetSource()
{
    return *m_pLayer;
}

std::unique_ptr<IQuadrilleSource> CFolioDoc::OpenWorkerSource() const
{
    // A page cache is one thread's; the file's own reads may come from any thread.
    return std::make_unique<CHeldSource>(m_pLayer->Snapshot(m_pRawBase));
}

BOOL CFolioDoc::OnNewDocument()
{
    Show(nullptr);
    return CDocument::OnNewDocument();
}

void CFolioDoc::Show(std::shared_ptr<CFileSource> pFile)
{
    // The views take the new source before the old one goes: no grid is left reading freed bytes.
    std::unique_ptr<qcore::EditLayer> pOldLayer = std::move(m_pLayer);
    if (pFile) {
        m_pRawBase = pFile;
        m_pLayer = std::make_unique<qcore::EditLayer>(std::make_shared<qcore::PageCache>(pFile, kPageSize, kPageCount));
    } else {
        auto pStart = std::make_shared<qcore::BlockSource>();
        pStart->Reset(m_startValues, m_startValues, sizeof(m_startValues));
        m_pRawBase = pStart;
        m_pLayer = std::make_unique<qcore::EditLayer>(pStart);
    }
    m_pFile = std::move(pFile);
    m_bCannotWrite = m_pFile && !m_pFile->IsWritable();
    m_bReadOnly = m_bCannotWrite;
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
    SetModifiedFlag(FALSE);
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

void CFolioDoc::SetReadOnly(BOOL bReadOnly)
{
    if ((bReadOnly != FALSE) == (m_bReadOnly != FALSE))
        return;
    m_bReadOnly = bReadOnly != FALSE;
    m_pLayer->EndGroup();
    UpdateAllViews(nullptr, kHintReadOnly);
}

CString CFolioDoc::GetReadOnlyReason() const
{
    if (!m_bReadOnly)
        return CString();
    if (m_bCannotWrite)
        return "Read only: " + AfxGetFileName(m_pFile->GetPathName()) + " cannot be written. File > Read Only allows edits.";
    return "Read only: File > Read Only is checked.";
}

bool CFolioDoc::Overwrite(ULONGLONG nPosition, const BYTE* pData, size_t nCount, const qcore::CaretRecord& before,
                          const qcore::CaretRecord& after)
{
    const ULONGLONG nOldSize = m_pLayer->GetSize();
    if (m_bReadOnly || !m_pLayer->Overwrite(nPosition, pData, nCount, before, after))
        return false;
    Edited(nPosition, m_pLayer->GetSize() == nOldSize ? nCount : ULLONG_MAX - nPosition);
    return true;
}

bool CFolioDoc::Insert(ULONGLONG nPosition, const BYTE* pData, size_t nCount, const qcore::CaretRecord& before,
                       const qcore::CaretRecord& after)
{
    if (m_bReadOnly || !m_pLayer->Insert(nPosition, pData, nCount, before, after))
        return false;
    Edited(nPosition, ULLONG_MAX - nPosition);
    return true;
}

bool CFolioDoc::Erase(ULONGLONG nPosition, ULONGLONG nCount, const qcore::CaretRecord& before, const qcore::CaretRecord& after)
{
    if (m_bReadOnly || !m_pLayer->Erase(nPosition, nCount, before, after))
        return false;
    Edited(nPosition, ULLONG_MAX - nPosition);
    return true;
}

std::optional<qcore::CaretRecord> CFolioDoc::Undo()
{
    if (!CanUndo())
        return std::nullopt;
    const std::optional<qcore::CaretRecord> caret = m_pLayer->Undo();
    Edited(0, ULLONG_MAX);  // a group may have touched anything
    return caret;
}

std::optional<qcore::CaretRecord> CFolioDoc::Redo()
{
    if (!CanRedo())
        return std::nullopt;
    const std::optional<qcore::CaretRecord> caret = m_pLayer->Redo();
    Edited(0, ULLONG_MAX);
    return caret;
}

void CFolioDoc::Edited(ULONGLONG nPosition, ULONGLONG nCount)
{
    SetModifiedFlag(m_pLayer->IsModified());
    // Whatever reaches the end may have moved it.
    CFolioChange change(nPosition, nCount, nCount >= ULLONG_MAX - nPosition, m_pLayer->GetLastReplacements());
    UpdateAllViews(nullptr, kHintBytesChanged, &change);
}

BOOL CFolioDoc::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    if (lpszPathName && *lpszPathName && CPendingSave::IsMarkedReadOnly(lpszPathName)) {
        CString strPrompt;
        strPrompt.Format("%s\n\nSave the document under another name?",
                         static_cast<LPCTSTR>(CReadOnlyTargetException(lpszPathName).GetErrorMessage()));
        if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return FALSE;
        lpszPathName = nullptr;
    }
    return CDocument::DoSave(lpszPathName, bReplace);
}

BOOL CFolioDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    if (m_pFile && m_pFile->IsSameFile(lpszPathName) && m_pFile->HasChangedSinceRead()) {
        CString strPrompt;
        strPrompt.Format("%s was changed by another program since Folio read it.\n\nSave over those changes?",
                         static_cast<LPCTSTR>(lpszPathName));
        if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
            return FALSE;
    }
    if (!PrepareHistory() || !SaveTo(lpszPathName))
        return FALSE;
    m_pLayer->SetSavePoint();
    SetModifiedFlag(FALSE);
    // Nothing differs from the file on disk now.
    CFolioChange change(0, ULLONG_MAX, false);
    UpdateAllViews(nullptr, kHintBytesChanged, &change);
    return TRUE;
}

bool CFolioDoc::PrepareHistory()
{
    qcore::RebaseResult result = m_pLayer->PrepareRebase(kMostHistoryBytes);
    if (result == qcore::RebaseResult::TooLarge) {
        CString strPrompt;
        strPrompt.Format("Undoing the edits made so far would need %llu MB of the old file's bytes in memory.\n\n"
                         "Save, and forget those edits?",
                         static_cast<unsigned long long>(m_pLayer->CountRebaseBytes() >> 20));
        if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        m_pLayer->DropHistory();
        result = m_pLayer->PrepareRebase(kMostHistoryBytes);
    }
    if (result != qcore::RebaseResult::Ready) {
        CFileException(CFileException::hardIO, ERROR_READ_FAULT, m_pFile ? m_pFile->GetPathName() : GetTitle()).ReportError();
        return false;
    }
    return true;
}

BOOL CFolioDoc::SaveTo(LPCTSTR lpszPathName)
{
    // The save is the document's own: it needs no view, only a frame to show its progress in.
    CView* pView = GetViews().empty() ? nullptr : GetViews().front();
    CFrameWnd* pFrame = pView ? pView->GetParentFrame() : nullptr;
    CString strWhat;
    strWhat.Format("Saving %s...", static_cast<LPCTSTR>(AfxGetFileName(lpszPathName)));
    const bool bShownFile = m_pFile && m_pFile->IsSameFile(lpszPathName);
    try {
        CPendingSave save(lpszPathName);
        CFolioTask task(pFrame);
        const std::shared_ptr<IQuadrilleSource> pSnapshot = m_pLayer->Snapshot(m_pRawBase);
        if (!task.Run(strWhat, [&](ITaskProgress& progress) { save.Write(*pSnapshot, progress); }))
            return FALSE;  // cancelled: the target is as it was
        // The file shown lets go of its name while the target takes the bytes; the grid shows
        // the rows it has read meanwhile, as no input moves it.
        if (bShownFile)
            m_pFile->Close();
        try {
            task.Run(strWhat, [&](ITaskProgress& progress) {
                CShownProgress shown(progress);
                save.Commit(shown);
            });
        } catch (CPartlySavedException*) {
            RebaseOnto(save.OpenWritten());  // the only whole copy of the bytes
            throw;
        } catch (CException*) {
            if (bShownFile) {
                try {
                    m_pFile->Reopen();
                } catch (CException* e) {
                    e->Delete();  // the save's own failure is the one to tell
                }
            }
            throw;
        }
        // The file written is the file shown now, under the name it was saved as.
        auto pSaved = std::make_shared<CFileSource>(lpszPathName);
        RebaseOnto(pSaved);
        m_pFile = std::move(pSaved);
        m_bCannotWrite = FALSE;
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CFolioDoc::RebaseOnto(std::shared_ptr<CFileSource> pFile)
{
    // Prepared before the bytes were written, and no edit came in between.
    if (!m_pLayer->Rebase(std::make_shared<qcore::PageCache>(pFile, kPageSize, kPageCount)))
        AfxThrowFileException(CFileException::hardIO, ERROR_READ_FAULT, pFile->GetPathName());
    m_pRawBase = std::move(pFile);
}
