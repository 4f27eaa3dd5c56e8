#pragma once
// The Bookmarks dialog: the file's bookmarks by place, each with its name, which the user
// renames, deletes or goes to (Go To, Enter or a double-click). It changes the list it is
// given as the user works; Go To ends it with IDOK and the bookmark chosen.
#include "core/Bookmarks.h"

#include "fw/Dialog.h"

class CBookmarksDlg : public CDialog {
public:
    CBookmarksDlg(qcore::BookmarkList& bookmarks, std::size_t nSelected, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // Enter in the name box renames; elsewhere it goes to the bookmark chosen.
    void OnOK() override;

    // The bookmark Go To chose.
    std::size_t m_nGoTo = qcore::BookmarkList::npos;

protected:
    afx_msg void OnSelChange();
    afx_msg void OnRename();
    afx_msg void OnDelete();
    DECLARE_MESSAGE_MAP()

private:
    // Fills the list from the bookmarks, nSelect chosen.
    void Fill(std::size_t nSelect);
    std::size_t Selected() const;

    qcore::BookmarkList& m_bookmarks;
    std::size_t m_nSelected;
};
