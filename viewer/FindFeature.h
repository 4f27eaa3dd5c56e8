#pragma once
// Find: the modeless Find dialog (Ctrl+F), Find Next (F3) and Find Previous (Shift+F3) from the
// caret, with wrap-around. A match is selected and scrolled into view. A search of a large
// file runs on a worker thread over a source of its own, with progress and Escape in the
// status bar, while the window answers.
#include "FindQuery.h"
#include "FolioFeature.h"
#include "FolioTask.h"
#include "Resource.h"

#include "core/Search.h"
#include "fw/Dialog.h"

#include <cstdint>
#include <memory>

class CFindFeature;

class CFindDialog : public CDialog {
public:
    explicit CFindDialog(CFindFeature& feature) : CDialog(IDD_FIND), m_feature(feature) {}

    // Shows the dialog over pOwner with the query's settings, the text selected.
    void Open(CWnd* pOwner, const FindQuery& query);
    // The reason the text was refused, shown under it; empty clears it.
    void ShowError(const CString& strError);

    BOOL OnInitDialog() override;
    // Find Next: the dialog's direction.
    void OnOK() override;
    // Escape stops a search under way; otherwise the dialog hides, keeping what it holds.
    void OnCancel() override;

protected:
    afx_msg void OnKindChanged();
    DECLARE_MESSAGE_MAP()

private:
    FindQuery ReadQuery() const;
    void ShowQuery(const FindQuery& query);
    // Match case is for text, the byte order for UTF-16 and integers.
    void EnableOptions();

    CFindFeature& m_feature;
};

class CFindFeature : public CFolioFeature {
public:
    explicit CFindFeature(CFolioView& view);
    ~CFindFeature() override;

    // The dialog's Find Next: the query becomes the one F3 repeats; the reason it was refused,
    // or empty once the search is under way.
    CString FindFromDialog(const FindQuery& query);
    bool IsSearching() const { return m_pTask && m_pTask->IsRunning(); }
    void StopSearch();
    CFindDialog* GetDialog() const { return m_pDialog.get(); }

protected:
    afx_msg void OnEditFind();
    afx_msg void OnFindNext();
    afx_msg void OnFindPrevious();
    DECLARE_MESSAGE_MAP()

private:
    // Searches for the last query's pattern from the caret.
    void Search(bool bBackward);
    void ShowResult(const qcore::SearchResult& result, bool bBackward);
    // What a "not found" says of where it looked.
    CString NotFoundText(bool bBackward) const;

    std::unique_ptr<CFindDialog> m_pDialog;
    std::unique_ptr<CFolioTask> m_pTask;
    FindQuery m_query;
    qcore::SearchPattern m_pattern;
    // The match found last: a search that starts on it goes past it.
    std::uint64_t m_nMatch = 0;
    std::uint64_t m_nMatchLength = 0;
};
