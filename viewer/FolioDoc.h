#pragma once
// The document: it holds nothing of its own. A file the framework opens (command line,
// recent files) is read here and handed to the view at its first update; Save writes the
// bytes the view shows.
#include "FileBlock.h"

#include "fw/Document.h"

class CFolioDoc : public CDocument {
    DECLARE_DYNCREATE(CFolioDoc)
public:
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    void Serialize(CArchive& ar) override;

    // The file read by OnOpenDocument, once; empty when there is none.
    CFileBlock TakeOpenedBlock() { return std::move(m_opened); }

private:
    CFileBlock m_opened;
};
