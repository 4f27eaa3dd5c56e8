#pragma once
// Document templates: which document, frame and view classes make up one kind of document,
// and the strings of resource nIDResource that describe it. The single-document template
// keeps one document and one frame and re-initialises them for New and Open.
#include "fw/Frame.h"

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // The parts of the template's string, separated by newlines.
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                 const CRuntimeClass* pViewClass);

    BOOL GetDocString(CString& rString, DocStringIndex index) const;
    // A new document (not yet initialised) or null when the class cannot be made.
    CDocument* CreateNewDocument();
    // A new frame for pDoc with its view, or null (the failure has been reported).
    CFrameWnd* CreateNewFrame(CDocument* pDoc);
    void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    virtual void SetDefaultTitle(CDocument* pDocument);

    // Opens lpszPathName, or makes a new document when it is null; null on failure.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }
    virtual void RemoveDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = nullptr; }
    virtual CDocument* GetOnlyDocument() const = 0;
    void CloseAllDocuments();

    UINT m_nIDResource;

protected:
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
};

class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    using CDocTemplate::CDocTemplate;
    ~CSingleDocTemplate() override;

    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    CDocument* GetOnlyDocument() const override { return m_pOnlyDoc; }

private:
    CDocument* m_pOnlyDoc = nullptr;
};
