/*
 * Lists bookmarks and writes renames and deletions straight into the caller's list as they happen.
 * A row number in the list box is used as the index into Items(), so the box has to keep the rows
 * in the order they were added. Rename and delete both change the list first and then call Fill,
 * which rebuilds the rows and brings the name box and buttons up to date.
 */
#include "BookmarksDlg.h"

#include "Resource.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CBookmarksDlg, CDialog)
    ON_CONTROL(LBN_SELCHANGE, IDC_BOOKMARK_LIST, &CBookmarksDlg::OnSelChange)
    ON_CONTROL(LBN_DBLCLK, IDC_BOOKMARK_LIST, &CBookmarksDlg::OnOK)
    ON_BN_CLICKED(IDC_BOOKMARK_RENAME, &CBookmarksDlg::OnRename)
    ON_BN_CLICKED(IDC_BOOKMARK_DELETE, &CBookmarksDlg::OnDelete)
END_MESSAGE_MAP()

CBookmarksDlg::CBookmarksDlg(qcore::BookmarkList& bookmarks, std::size_t nSelected, CWnd* pParent)
    : CDialog(IDD_BOOKMARKS, pParent), m_bookmarks(bookmarks), m_nSelected(nSelected)
{
}

BOOL CBookmarksDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    Fill(m_nSelected);
    return TRUE;
}

void CBookmarksDlg::Fill(std::size_t nSelect)
{
    CWnd* pList = GetDlgItem(IDC_BOOKMARK_LIST);
    pList->SendMessage(LB_RESETCONTENT);
    for (const qcore::Bookmark& b : m_bookmarks.Items()) {
        CString strItem;
        strItem.Format("0x%08llX  %s", static_cast<unsigned long long>(b.nPosition), b.strName.c_str());
        pList->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strItem)));
    }
    const std::size_t nCount = m_bookmarks.Items().size();
    // Keeps the choice near a deleted row: with three bookmarks, deleting row 2 leaves two and
    // selects row 1. The count is tested first because nCount - 1 would wrap on an empty list.
    if (nCount > 0)
        pList->SendMessage(LB_SETCURSEL, std::min(nSelect, nCount - 1));
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the name box is refreshed by hand.
    OnSelChange();
    for (UINT nID : { static_cast<UINT>(IDOK), static_cast<UINT>(IDC_BOOKMARK_RENAME), static_cast<UINT>(IDC_BOOKMARK_DELETE) })
        GetDlgItem(nID)->EnableWindow(nCount > 0);
}

std::size_t CBookmarksDlg::Selected() const
{
    const LRESULT nSel = GetDlgItem(IDC_BOOKMARK_LIST)->SendMessage(LB_GETCURSEL);
    return nSel == LB_ERR ? qcore::BookmarkList::npos : static_cast<std::size_t>(nSel);
}

void CBookmarksDlg::OnSelChange()
{
    const std::size_t nSel = Selected();
    SetDlgItemText(IDC_BOOKMARK_NAME, nSel < m_bookmarks.Items().size() ? m_bookmarks.Items()[nSel].strName.c_str() : "");
}

void CBookmarksDlg::OnRename()
{
    const std::size_t nSel = Selected();
    if (nSel == qcore::BookmarkList::npos)
        return;
    m_bookmarks.Rename(nSel, GetDlgItemText(IDC_BOOKMARK_NAME).str());
    Fill(nSel);
}

void CBookmarksDlg::OnDelete()
{
    const std::size_t nSel = Selected();
    if (nSel == qcore::BookmarkList::npos)
        return;
    m_bookmarks.Remove(nSel);
    Fill(nSel);
}

void CBookmarksDlg::OnOK()
{
    if (::GetFocus() == ::GetDlgItem(m_hWnd, IDC_BOOKMARK_NAME)) {
        OnRename();
        return;
    }
    // With no row chosen the dialog stays open.
    m_nGoTo = Selected();
    if (m_nGoTo != qcore::BookmarkList::npos)
        EndDialog(IDOK);
}
