#pragma once
// CDocument: what a single-document program shows, with its title, path and modified flag.
// The framework creates it from its template, routes the Save commands to it and hands it
// a file to open; its Serialize reads or writes the content through a CArchive.
#include "fw/File.h"
#include "fw/Wnd.h"

#include <vector>

class CDocTemplate;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    // Sets the title and shows it in the caption of every frame of the document.
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // The document's file: the title becomes its name and the path enters the recent-file list.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    BOOL IsModified() const { return m_bModified; }
    // A change of the flag shows in the caption of every frame of the document.
    void SetModifiedFlag(BOOL bModified = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    const std::vector<CView*>& GetViews() const { return m_views; }
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

    virtual BOOL OnNewDocument();
    // Reads the file through Serialize; a failure is reported and leaves FALSE.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // Writes the whole content to a temporary file in the target's folder and puts it in the
    // target's place only once everything was written: a failed save leaves the old file as
    // it was. The failure is reported and leaves FALSE.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    virtual void Serialize(CArchive&) {}
    // TRUE when the document may be closed (unmodified, or saved or discarded on request).
    virtual BOOL SaveModified();
    // Saves under lpszPathName, or under a name the user chooses when it is null.
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    BOOL DoFileSave();

    CDocTemplate* m_pDocTemplate = nullptr;
    BOOL m_bAutoDelete = TRUE;  // deleted when its last view goes

protected:
    afx_msg void OnFileSave() { DoFileSave(); }
    afx_msg void OnFileSaveAs() { DoSave(nullptr); }
    DECLARE_MESSAGE_MAP()

public:
    // Offers a command to this document's table, then to its template's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

private:
    void UpdateFrameTitles();

    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_views;
};
