/*
 * Keeps the paths of recent files, newest first, in the application's profile and on its menu.
 * ReadList fills the list from numbered entries, Add and Remove change it in memory only, and
 * WriteList stores it again. UpdateMenu puts the names on consecutive command IDs, from which
 * CWinApp::OnOpenRecentFile works back to a list index.
 */
#include "fw/RecentFileList.h"

#include "fw/AfxRes.h"
#include "fw/File.h"
#include "fw/WinApp.h"

CRecentFileList::CRecentFileList(LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize)
    : m_strSection(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nMaxSize(nSize)
{
}

// The path is made full first, so one file reached by different relative names is found again. A
// match in any case moves to the front in its new spelling: A, B, C after adding b is b, A, C.
void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    const CString strPath = AfxGetFullPathName(lpszPathName);
    for (size_t i = 0; i < m_names.size(); ++i) {
        if (m_names[i].CompareNoCase(strPath) == 0) {
            m_names.erase(m_names.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    m_names.insert(m_names.begin(), strPath);
    if (static_cast<int>(m_names.size()) > m_nMaxSize)
        m_names.resize(static_cast<size_t>(m_nMaxSize));
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < GetSize())
        m_names.erase(m_names.begin() + nIndex);
}

void CRecentFileList::ReadList()
{
    m_names.clear();
    for (int i = 0; i < m_nMaxSize; ++i) {
        CString strEntry;
        strEntry.Format(m_strEntryFormat, i + 1);
        const CString strPath = AfxGetApp()->GetProfileString(m_strSection, strEntry);
        // Empty entries are skipped, so a gap closes: with only entries 1 and 3 stored, they
        // become indexes 0 and 1.
        if (!strPath.IsEmpty())
            m_names.push_back(strPath);
    }
}

void CRecentFileList::WriteList() const
{
    for (int i = 0; i < m_nMaxSize; ++i) {
        CString strEntry;
        strEntry.Format(m_strEntryFormat, i + 1);
        // A null value deletes the entry, so a shortened list leaves no old names behind in the
        // higher slots.
        AfxGetApp()->WriteProfileString(m_strSection, strEntry, i < GetSize() ? static_cast<LPCTSTR>(m_names[static_cast<size_t>(i)]) : nullptr);
    }
}

namespace {
// A long path keeps its start and its file name: "C:\Data\...\report.bin".
CString DisplayName(const CString& strPath)
{
    constexpr int kMaxLength = 40;
    if (strPath.GetLength() <= kMaxLength)
        return strPath;
    const CString strName = AfxGetFileName(strPath);
    const int nRoot = strPath.Find('\\', 3);
    const CString strStart = nRoot > 0 ? strPath.Left(nRoot + 1) : CString();
    return strStart + "...\\" + strName;
}

// A name's & stays itself on the menu, not the mark of a shortcut.
CString MenuText(const CString& strName)
{
    CString strText;
    for (int i = 0; i < strName.GetLength(); ++i) {
        if (strName[i] == '&')
            strText += '&';
        strText += strName[i];
    }
    return strText;
}
}  // namespace

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) const
{
    CMenu* pMenu = pCmdUI->m_pMenu;
    if (!pMenu)
        return;
    // The menu's first text is saved before its item is deleted, to show again whenever the list
    // is empty.
    if (m_strOriginal.IsEmpty())
        const_cast<CString&>(m_strOriginal) = pMenu->GetMenuString(pCmdUI->m_nIndex, MF_BYPOSITION);
    // Take out every recent-file item from here on, then put the list in their place.
    for (;;) {
        const UINT nID = pMenu->GetMenuItemID(static_cast<int>(pCmdUI->m_nIndex));
        if (nID < ID_FILE_MRU_FILE1 || nID > ID_FILE_MRU_FILE16)
            break;
        pMenu->DeleteMenu(pCmdUI->m_nIndex, MF_BYPOSITION);
    }
    if (m_names.empty()) {
        pMenu->InsertMenu(pCmdUI->m_nIndex, MF_BYPOSITION | MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1, m_strOriginal);
    } else {
        for (int i = 0; i < GetSize(); ++i) {
            CString strItem;
            strItem.Format("&%d %s", i + 1, static_cast<LPCTSTR>(MenuText(DisplayName(m_names[static_cast<size_t>(i)]))));
            pMenu->InsertMenu(pCmdUI->m_nIndex + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING,
                              ID_FILE_MRU_FILE1 + static_cast<UINT>(i), strItem);
        }
    }
    // The pass goes on after the items this handler owns.
    const int nItems = m_names.empty() ? 1 : GetSize();
    // With three names at position 5 this leaves 7, the last of them.
    pCmdUI->m_nIndex += static_cast<UINT>(nItems - 1);
    pCmdUI->m_nIndexMax = static_cast<UINT>(pMenu->GetMenuItemCount());
    pCmdUI->m_bEnableChanged = TRUE;
}
