#pragma once
// CView: a child window of a frame that shows its document. The framework creates it by its
// run-time class inside the frame, runs OnInitialUpdate when a document is new or opened, and
// routes commands from the view to its document.
#include "fw/DC.h"
#include "fw/Document.h"

class CFrameWnd;
class CPrintInfo;

// What the framework hands a frame and its view while creating them.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnDraw(CDC* pDC) = 0;

    // Printing and print preview, step by step. OnPreparePrinting sets the job up and runs the
    // print dialog through DoPreparePrinting; OnBeginPrinting gets the printer's DC (in a
    // preview the DC of the printer the pages are laid out for) to measure on and count the
    // pages; OnPrepareDC and OnPrint come for each page, and OnPrint only draws: in a preview
    // its DC is the screen's, scaled to the page. OnEndPrinting ends the job.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // The print dialog for a job (its page range from the job's pages), or for a preview or a
    // direct job the default printer without a dialog. FALSE when there is nothing to print
    // on: cancelled, or no printer (which the system's dialog reports). A preview always
    // goes on: it lays its pages out for a stand-in printer when there is none.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Offers a command to the view's table, then to its document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CDocument* m_pDocument = nullptr;

protected:
    // Print (ID_FILE_PRINT) and print without the dialog (ID_FILE_PRINT_DIRECT), for a view's
    // table to bind with ON_COMMAND_EX; print preview in the frame.
    afx_msg BOOL OnFilePrint(UINT nID);
    afx_msg void OnFilePrintPreview();
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnPaint();
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()

private:
    friend class CDocument;
};
