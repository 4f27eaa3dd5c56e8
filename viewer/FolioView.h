#pragma once
// The view: it shows the document's bytes in the control, keeps the options the user chose,
// keeps the control filling its client area, and turns the "&CQuadrilleCtrl" menu into
// control calls. Its parts (finding, going, copying, ...) are features behind it, which hear
// the control's notices; edits are never stored: the bytes never change.
#include "QuadrilleCtrl.h"
#include "QuadrillePages.h"

#include "FolioFeature.h"

#include "fw/View.h"

#include <memory>
#include <vector>

class CFolioView : public CView {
    DECLARE_DYNCREATE(CFolioView)
public:
    CFolioView();
    ~CFolioView() override;

    static constexpr int kOptionCount = 19;

    CQuadrilleCtrl* GetGrid() const { return m_pGrid.get(); }
    BOOL GetOption(int nIndex) const { return m_bOptions[nIndex]; }
    BOOL IsGridEnabled() const { return m_bEnable; }
    const CString& GetSpecial() const { return m_strSpecial; }
    const CString& GetTipFormat() const { return m_strTipFormat; }
    int GetOffset() const { return m_nOffset; }

    // The control's style from the option flags.
    DWORD OptionsStyle() const;
    // Gives the control source to show; bKeepPlace keeps the rows and the caret where they are.
    void ShowInGrid(IQuadrilleSource& source, bool bKeepPlace);
    // The options as a dialog or the kept settings give them: each reaches the grid at once.
    void SetOption(int nIndex, BOOL bOn);
    void SetSpecial(const CString& strSymbol);
    void SetTipFormat(const CString& strFormat);
    void SetOffset(int nOffset);
    // Opens a file chosen by the user (File > Open, a drop) as the document; an empty one is
    // passed over without a word.
    void OpenChosenFile(LPCTSTR lpszPathName);

    // The view's table, then each feature's, then the document's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Tells every feature that the bytes shown changed where they are (an edit stored).
    void NotifyBytesChanged();

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;

    // Printing puts the grid's rows on paper as it shows them: all of them, or the selected
    // range when the print dialog says so.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    const CQuadrillePages& GetPages() const { return m_pages; }

protected:
    // Gives the control the document's source; bKeepPlace keeps the rows and the caret where
    // they are (the same file, saved or read again).
    void ShowSource(bool bKeepPlace);
    void ApplyGridStyle();
    // The document's title, which heads every printed page.
    CString PrintTitle() const;

    // The grid's notices go to the features.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnFileOpen();
    afx_msg BOOL OnToggleOption(UINT nID);
    afx_msg void OnUpdateOption(CCmdUI* pCmdUI);
    afx_msg void OnEnables();
    afx_msg void OnOffsetAddress();
    afx_msg void OnSpecialChars();
    afx_msg void OnFormatTooltip();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bOptions[kOptionCount];
    BOOL m_bEnable = TRUE;
    std::unique_ptr<CQuadrilleCtrl> m_pGrid;
    CString m_strSpecial = ".";
    CString m_strTipFormat = "Address: %R Hex%n------ Data -------%nHex:%t%H%nDec:%t%D%nOct:%t%O%nBin:%t%B%nAscii:%t%A";
    int m_nOffset = 0;
    CQuadrillePages m_pages;  // of the print job or preview under way
    std::vector<std::unique_ptr<CFolioFeature>> m_features;
};

// The option table: each option's command, the style bit it switches, and whether it starts on.
struct FolioOption {
    UINT nCommand;
    DWORD dwStyleBit;
    BOOL bOnAtStart;
};
extern const FolioOption kFolioOptions[CFolioView::kOptionCount];
// The option's index of a command, or -1.
int FolioOptionIndex(UINT nCommand);
