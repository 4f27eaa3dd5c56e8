#pragma once
// The document: the file shown, kept open and read through a bounded cache of pages so that a
// file of any size opens at once and in little memory, or the 256 start values of a new
// document. Save and Save As write the bytes shown, in pieces with progress and a cancel.
#include "FileSource.h"

#include "core/BlockSource.h"
#include "core/PageCache.h"
#include "fw/Document.h"

#include <memory>

class CFolioDoc : public CDocument {
    DECLARE_DYNCREATE(CFolioDoc)
public:
    CFolioDoc();

    // What the grid shows; another object after an open, a reload or a save.
    IQuadrilleSource& GetSource();
    // The file shown, or null for the start values.
    CFileSource* GetFile() const { return m_pFile.get(); }
    // The same bytes as GetSource() now, for a worker thread to read on its own (a save, a
    // search, a count): it keeps them while the user goes on.
    std::unique_ptr<IQuadrilleSource> OpenWorkerSource() const;

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    // Reads the file shown again as the disk has it now; FALSE, reported, when it cannot.
    BOOL ReloadFile();

    // The views' hint that the source changed: a view takes GetSource() again.
    static constexpr LPARAM kHintNewSource = 1;

private:
    // Shows pFile, or the start values without one.
    void Show(std::shared_ptr<CFileSource> pFile);
    // Opens lpszPathName as the file shown; the document stays as it was when it cannot.
    BOOL OpenFile(LPCTSTR lpszPathName);
    // Opens the file shown again under its name, after it let go of it; throws when it cannot.
    void ReopenFile();

    std::shared_ptr<CFileSource> m_pFile;
    std::unique_ptr<qcore::PageCache> m_pCache;
    std::uint8_t m_startValues[256];
    qcore::BlockSource m_start;
};
