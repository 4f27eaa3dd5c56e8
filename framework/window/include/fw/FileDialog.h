#pragma once
// CFileDialog: the system's file open or save dialog. The filter is written as
// "Name|pattern|Name|pattern||"; without an owner the main window owns it.
#include "fw/Wnd.h"

#include <commdlg.h>

#include <vector>

class CFileDialog : public CCmdTarget {
public:
    CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);

    // IDOK with a file chosen, IDCANCEL otherwise.
    virtual INT_PTR DoModal();
    CString GetPathName() const { return m_fileName.data(); }
    CString GetFileName() const { return m_fileTitle.data(); }

    OPENFILENAMEA m_ofn;

private:
    BOOL m_bOpenFileDialog;
    CWnd* m_pParentWnd;
    CString m_strDefExt;
    std::string m_filter;  // the filter with its separators made NULs
    // Room for the longest path the system knows, in UTF-8.
    std::vector<char> m_fileName;
    std::vector<char> m_fileTitle;
};
