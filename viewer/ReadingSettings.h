#pragma once
// What Folio keeps of how the user reads the bytes, under the application's registry key: the
// character set, the values a row, the inspector's byte order, and each file's bookmarks. A
// value that is missing, malformed or out of range reads as the default.
#include "core/Bookmarks.h"

#include "fw/String.h"

class CReadingSettings {
public:
    // A QCCS_ code; the system's code page by default.
    static int LoadCharSet();
    static void SaveCharSet(int nCharSet);
    // 0 (as many as fit, the default), 8, 16 or 32.
    static int LoadValuesPerRow();
    static void SaveValuesPerRow(int nValues);
    // The data inspector reads big-endian; little-endian by default.
    static bool LoadBigEndian();
    static void SaveBigEndian(bool bBigEndian);
    // The bookmarks of the file at lpszPath, by its full name; none are kept for a list that
    // is empty.
    static qcore::BookmarkList LoadBookmarks(LPCTSTR lpszPath);
    static void SaveBookmarks(LPCTSTR lpszPath, const qcore::BookmarkList& bookmarks);
};
