/*
 * Keeps each setting as text in the application's profile, with every read and write going through
 * the two helpers Load and Save. Without an application object Load gives an empty string and Save
 * does nothing, so the loaders must cope with empty text. The words and numbers the savers write
 * are the ones the loaders compare with, so the two sides must change together.
 */
#include "ReadingSettings.h"

#include "core/CharSet.h"
#include "fw/File.h"
#include "fw/WinApp.h"

namespace {
constexpr char kSection[] = "Reading";
constexpr char kBookmarksSection[] = "Bookmarks";
constexpr int kValuesChoices[] = { 0, 8, 16, 32 };

CString Load(LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    const CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->GetProfileString(lpszSection, lpszEntry, "") : CString();
}

void Save(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (const CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileString(lpszSection, lpszEntry, lpszValue);
}
}  // namespace

int CReadingSettings::LoadCharSet()
{
    return qcore::CharSetFromKey(Load(kSection, "CharSet").str());
}

void CReadingSettings::SaveCharSet(int nCharSet)
{
    Save(kSection, "CharSet", qcore::CharSetKey(nCharSet));
}

int CReadingSettings::LoadValuesPerRow()
{
    const CString strValue = Load(kSection, "ValuesPerRow");
    for (int nChoice : kValuesChoices) {
        CString strChoice;
        strChoice.Format("%d", nChoice);
        // The text must match exactly: "16" gives 16, while "12", "016" or a missing entry falls
        // through to 0.
        if (strValue == strChoice)
            return nChoice;
    }
    return 0;
}

void CReadingSettings::SaveValuesPerRow(int nValues)
{
    CString strValue;
    strValue.Format("%d", nValues);
    Save(kSection, "ValuesPerRow", strValue);
}

bool CReadingSettings::LoadBigEndian()
{
    // Any other text, a missing entry included, reads as little-endian.
    return Load(kSection, "InspectorOrder") == "big-endian";
}

void CReadingSettings::SaveBigEndian(bool bBigEndian)
{
    Save(kSection, "InspectorOrder", bBigEndian ? "big-endian" : "little-endian");
}

// A file's bookmarks are kept by its full name: the same file however it was named when opened.
qcore::BookmarkList CReadingSettings::LoadBookmarks(LPCTSTR lpszPath)
{
    return qcore::BookmarkList::Load(Load(kBookmarksSection, AfxGetFullPathName(lpszPath)).str());
}

void CReadingSettings::SaveBookmarks(LPCTSTR lpszPath, const qcore::BookmarkList& bookmarks)
{
    const std::string strText = bookmarks.Save();
    // A null value removes the entry, so deleting a file's last bookmark leaves nothing under its
    // name.
    Save(kBookmarksSection, AfxGetFullPathName(lpszPath), bookmarks.IsEmpty() ? nullptr : strText.c_str());
}
