#pragma once
// Bookmarks of the file shown: Ctrl+F2 sets or removes one at the caret, F2 and Shift+F2 go to
// the next and previous one (round past the ends), Edit > Bookmarks... lists them with their
// names. The grid marks the bookmarked values in every field; each file's bookmarks are kept
// in the user's settings as they change, and come back when it is opened again.
#include "FolioFeature.h"

#include "core/Bookmarks.h"
#include "fw/CmdUI.h"

class CBookmarkFeature : public CFolioFeature {
public:
    explicit CBookmarkFeature(CFolioView& view);
    ~CBookmarkFeature() override;

    // Another file's bookmarks when the file shown is another; the same file's, cut to its
    // size, when it was read again or saved.
    void OnSourceChanged() override;
    const qcore::BookmarkList& GetBookmarks() const { return m_bookmarks; }

protected:
    afx_msg void OnToggleBookmark();
    afx_msg BOOL OnGoToBookmark(UINT nID);
    afx_msg void OnBookmarks();
    DECLARE_MESSAGE_MAP()

private:
    // The byte at the caret, and the bytes of a value.
    std::uint64_t CaretPosition() const;
    std::uint64_t ValueBytes() const;
    void GoTo(std::size_t nIndex);
    // Keeps the bookmarks and has the grid mark them.
    void Changed();
    void ShowMarks();

    qcore::BookmarkList m_bookmarks;
    CString m_strPath;           // the file they belong to; empty for New's bytes, kept nowhere
    std::uint64_t m_nMarkedValueBytes = 0;  // the value size the marks were made for
    UINT_PTR m_nIdleCookie = 0;
};
