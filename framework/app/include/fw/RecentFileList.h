#pragma once
// The most recently used files, most recent first, kept in a registry section of the
// application's settings, and their items on the File menu.
#include "fw/CmdUI.h"
#include "fw/String.h"

#include <vector>

class CRecentFileList {
public:
    CRecentFileList(LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize);

    int GetSize() const { return static_cast<int>(m_names.size()); }
    const CString& operator[](int nIndex) const { return m_names.at(static_cast<size_t>(nIndex)); }
    // Puts the file first (by its full path), dropping its older entry and the oldest beyond the size.
    void Add(LPCTSTR lpszPathName);
    void Remove(int nIndex);
    void ReadList();
    void WriteList() const;
    // Replaces the menu's recent-file items (from the item being updated on) by the list, or
    // by one greyed placeholder while the list is empty.
    void UpdateMenu(CCmdUI* pCmdUI) const;

private:
    CString m_strSection;
    CString m_strEntryFormat;
    int m_nMaxSize;
    std::vector<CString> m_names;
    CString m_strOriginal;  // the placeholder item's text
};
