#pragma once
// The document: the file shown, kept open and read through a bounded cache of pages so that a
// file of any size opens at once and in little memory, or the 256 start values of a new
// document; and the edits over it, in an edit layer that holds the edits only, with unlimited
// undo. Save and Save As write the document's bytes in pieces with progress and a cancel, keep
// the undo history, and leave the target whole whatever happens (see CPendingSave).
#include "FileSource.h"

#include "core/BlockSource.h"
#include "core/EditLayer.h"
#include "core/PageCache.h"
#include "fw/Document.h"

#include <memory>
#include <optional>
#include <vector>

class CFolioDoc : public CDocument {
    DECLARE_DYNCREATE(CFolioDoc)
public:
    CFolioDoc();

    // What the grid shows: the document's bytes, with the file as it is on disk as their
    // reference. The same object until another file or New comes (kHintNewSource).
    IQuadrilleSource& GetSource();
    // The file shown, or null for the start values.
    CFileSource* GetFile() const { return m_pFile.get(); }
    // The same bytes as GetSource() now, for a worker thread to read on its own (a save, a
    // search, a count): it keeps them while the user goes on editing.
    std::unique_ptr<IQuadrilleSource> OpenWorkerSource() const;

    // Edits, one undo step each, with the caret and selection before and after for Undo and
    // Redo to give back; false, and nothing changes, while the document is read-only or for a
    // request outside the bytes. The views hear of the bytes that changed (kHintBytesChanged).
    bool Overwrite(ULONGLONG nPosition, const BYTE* pData, size_t nCount, const qcore::CaretRecord& before,
                   const qcore::CaretRecord& after);
    bool Insert(ULONGLONG nPosition, const BYTE* pData, size_t nCount, const qcore::CaretRecord& before,
                const qcore::CaretRecord& after);
    bool Erase(ULONGLONG nPosition, ULONGLONG nCount, const qcore::CaretRecord& before, const qcore::CaretRecord& after);
    // The edits made between the two undo and redo as one (the values typed in one run of the
    // grid's editor).
    void BeginEditGroup() { m_pLayer->BeginGroup(); }
    void EndEditGroup() { m_pLayer->EndGroup(); }
    BOOL CanUndo() const { return !IsReadOnly() && m_pLayer->CanUndo(); }
    BOOL CanRedo() const { return !IsReadOnly() && m_pLayer->CanRedo(); }
    // The caret and selection to give back, or nothing when there was nothing to do.
    std::optional<qcore::CaretRecord> Undo();
    std::optional<qcore::CaretRecord> Redo();
    // Memory held for the edits and their history.
    size_t GetEditMemory() const { return m_pLayer->GetMemoryUsed(); }

    // Read-only: no edit is taken. Chosen with File > Read Only, or taken for a file that
    // cannot be written (the choice can be undone, and Save As still offered).
    BOOL IsReadOnly() const { return m_bReadOnly; }
    void SetReadOnly(BOOL bReadOnly);
    // Why the document is read-only, for the status bar; empty while it is not.
    CString GetReadOnlyReason() const;

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    // A target marked read-only is not replaced: the user may choose another name instead.
    BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE) override;
    // Reads the file shown again as the disk has it now; FALSE, reported, when it cannot.
    BOOL ReloadFile();

    // The views' hints: the source changed (a view takes GetSource() again); the bytes of a
    // CFolioChange changed; the read-only mode changed.
    static constexpr LPARAM kHintNewSource = 1;
    static constexpr LPARAM kHintBytesChanged = 2;
    static constexpr LPARAM kHintReadOnly = 3;

private:
    // Shows pFile, or the start values without one, with no edits.
    void Show(std::shared_ptr<CFileSource> pFile);
    // Opens lpszPathName as the file shown; the document stays as it was when it cannot.
    BOOL OpenFile(LPCTSTR lpszPathName);
    // Writes the document to lpszPathName and takes that file as its base; reports failures.
    BOOL SaveTo(LPCTSTR lpszPathName);
    // The undo history's bytes the file written will not hold, copied beforehand; false when
    // the user would rather keep the history than save, or the old file cannot be read.
    bool PrepareHistory();
    // The layer reads its base through pFile from now on (which holds the document's bytes).
    void RebaseOnto(std::shared_ptr<CFileSource> pFile);
    // After an edit, undo or redo: the modified state, the caption and the views.
    void Edited(ULONGLONG nPosition, ULONGLONG nCount);

    std::shared_ptr<CFileSource> m_pFile;
    std::unique_ptr<qcore::EditLayer> m_pLayer;
    std::shared_ptr<IQuadrilleSource> m_pRawBase;  // the layer's base for other threads
    std::uint8_t m_startValues[256];
    BOOL m_bReadOnly = FALSE;
    BOOL m_bCannotWrite = FALSE;  // the file shown cannot be written
};

// The bytes of a kHintBytesChanged: from nPosition, nCount of them (to the end when the size
// changed, bSizeChanged); for an edit, its undo or its redo, the bytes it replaced, in order,
// for what marks places in the document to follow.
class CFolioChange : public CObject {
public:
    CFolioChange(ULONGLONG nPosition, ULONGLONG nCount, bool bSizeChanged,
                 std::vector<qcore::Replacement> replacements = {})
        : m_nPosition(nPosition), m_nCount(nCount), m_bSizeChanged(bSizeChanged), m_replacements(std::move(replacements)) {}
    ULONGLONG m_nPosition;
    ULONGLONG m_nCount;
    bool m_bSizeChanged;
    std::vector<qcore::Replacement> m_replacements;
};
