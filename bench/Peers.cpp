/*
 * Builds two comparison windows from a grid: each constructor copies the grid's font, opens a
 * popup of its client size, lays a child control over that area and paints both before returning.
 * The edit control is handed its whole text at once, whereas the list view is told just a row
 * count and fetches cell texts through OnGetDispInfo, from rows read before its window exists.
 */
#include "Peers.h"

#include <commctrl.h>

namespace bench {

namespace {
CRect GridClient(const CBenchGrid& grid)
{
    CRect rcClient;
    grid.GetClientRect(&rcClient);
    return rcClient;
}
}  // namespace

BEGIN_MESSAGE_MAP(CListViewPeer, CWnd)
    ON_NOTIFY(LVN_GETDISPINFOA, kListId, &CListViewPeer::OnGetDispInfo)
END_MESSAGE_MAP()

CListViewPeer::CListViewPeer(CScreenPlaces& places, const CBenchGrid& grid)
    : m_rows(ReadGridRows(grid, 2 * grid.WholeRows()))  // more than a page: it scrolls as the grid does
{
    grid.CopyFont(m_font);
    const CRect rcClient = GridClient(grid);
    CreateEx(0, nullptr, "List view", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, places.Next(rcClient.Width(), rcClient.Height()),
             nullptr, 0);
    // The list sends its text requests to its parent under kListId, the number the message map
    // matches.
    m_wndList.CreateEx(0, WC_LISTVIEWA, nullptr,
                       WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | LVS_REPORT | LVS_OWNERDATA | LVS_NOSORTHEADER, rcClient,
                       this, kListId);
    m_wndList.SetFont(&m_font);
    // Each column as wide as the grid's field, with room for the list view's margins.
    const qcore::GridGeometry& g = grid.Geometry();
    for (int f = QCF_ADDRESS; f < QCF_COUNT; ++f) {
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        // A field from x = 80 to 104 with 8-pixel characters gets 24 + 16 = 40 pixels.
        column.cx = g.rcField[f].right - g.rcField[f].left + 2 * grid.CharWidth();
        column.pszText = const_cast<LPSTR>(qcore::kFieldNames[f]);
        m_wndList.SendMessage(LVM_INSERTCOLUMNA, f, reinterpret_cast<LPARAM>(&column));
    }
    m_wndList.SendMessage(LVM_SETITEMCOUNT, m_rows.size(), 0);
    UpdateWindow();
    m_wndList.UpdateWindow();
}

CListViewPeer::~CListViewPeer()
{
    // Destroying the popup here takes the child down while m_wndList, m_font and m_rows still
    // exist; members go after this body.
    DestroyWindow();
}

void CListViewPeer::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(pNMHDR)->item;
    const size_t nRow = static_cast<size_t>(item.iItem);
    // Requests for anything but text are left alone. lstrcpynA counts the terminator in
    // cchTextMax, so a buffer of 10 takes 9 characters.
    if ((item.mask & LVIF_TEXT) && nRow < m_rows.size() && item.iSubItem >= 0 && item.iSubItem < QCF_COUNT)
        lstrcpynA(item.pszText, m_rows[nRow].strFields[item.iSubItem], item.cchTextMax);
    *pResult = 0;
}

CEditPeer::CEditPeer(CScreenPlaces& places, const CBenchGrid& grid)
{
    grid.CopyFont(m_font);
    const CRect rcClient = GridClient(grid);
    CreateEx(0, nullptr, "Edit", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, places.Next(rcClient.Width(), rcClient.Height()),
             nullptr, 0);
    m_wndEdit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL, rcClient,
                     this, 1);
    m_wndEdit.SetFont(&m_font);
    CString strText;
    for (const GridRow& row : ReadGridRows(grid, grid.WholeRows()))
        strText += RowLine(row) + "\r\n";
    m_wndEdit.SetWindowText(strText);
    UpdateWindow();
    m_wndEdit.UpdateWindow();
}

CEditPeer::~CEditPeer()
{
    DestroyWindow();
}

}  // namespace bench
