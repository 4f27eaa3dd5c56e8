/*
 * Fills the system's file dialog structure in the constructor and shows the open or save dialog
 * from it in DoModal. The structure points into the object's own strings and buffers, so those
 * must not move or be resized while it is in use.
 */
#include "fw/FileDialog.h"

#include "fw/AppLink.h"
#include "fw/Module.h"

namespace {
// 32,767 UTF-16 units at most in a path, each up to three bytes in UTF-8.
constexpr DWORD kNameRoom = 3 * 32768;
}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_ofn(), m_bOpenFileDialog(bOpenFileDialog), m_pParentWnd(pParentWnd), m_strDefExt(lpszDefExt),
      m_fileName(kNameRoom), m_fileTitle(kNameRoom)
{
    if (lpszFilter) {
        m_filter = lpszFilter;
        // The system wants null-separated pairs ended by an empty string: Text|*.txt becomes Text,
        // null, *.txt, null, and the string's own terminator supplies the last null.
        for (char& ch : m_filter) {
            if (ch == '|')
                ch = '\0';
        }
        m_filter.push_back('\0');
    }
    if (lpszFileName)
        lstrcpynA(m_fileName.data(), lpszFileName, static_cast<int>(kNameRoom));
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    m_ofn.lpstrFile = m_fileName.data();
    m_ofn.nMaxFile = kNameRoom;
    m_ofn.lpstrFileTitle = m_fileTitle.data();
    m_ofn.nMaxFileTitle = kNameRoom;
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    m_ofn.nFilterIndex = 1;
    // The default extension is given without its dot, and ".*" means none.
    CString strExt = m_strDefExt;
    while (!strExt.IsEmpty() && strExt[0] == '.')
        strExt = strExt.Mid(1);
    // Settled before its address is stored below, as a later assignment could move the text.
    m_strDefExt = strExt == "*" ? CString() : strExt;
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_strDefExt);
}

INT_PTR CFileDialog::DoModal()
{
    CWnd* pOwner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    m_ofn.hwndOwner = pOwner ? pOwner->GetTopLevelParent()->m_hWnd : nullptr;
    m_ofn.hInstance = AfxGetInstanceHandle();
    const BOOL bChosen = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    // IDCANCEL also stands for a dialog that failed to open.
    return bChosen ? IDOK : IDCANCEL;
}
