#pragma once
// The controls a Windows developer would pick instead of the grid, each showing the grid's
// rows in the grid's font in a window of the grid's size, in a popup of its own: a virtual
// (owner-data) report list view with one column per field and an item a row, its texts ready
// when it asks for them, and a read-only multi-line edit control holding the visible rows'
// lines. Control() is the window whose repaint is measured.
#include "GridText.h"

#include <vector>

namespace bench {

class CListViewPeer : public CWnd {
public:
    CListViewPeer(CScreenPlaces& places, const CBenchGrid& grid);
    ~CListViewPeer() override;
    HWND Control() const { return m_wndList.m_hWnd; }

protected:
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    static constexpr UINT kListId = 1;
    std::vector<GridRow> m_rows;
    CFont m_font;
    CWnd m_wndList;
};

class CEditPeer : public CWnd {
public:
    CEditPeer(CScreenPlaces& places, const CBenchGrid& grid);
    ~CEditPeer() override;
    HWND Control() const { return m_wndEdit.m_hWnd; }

private:
    CFont m_font;
    CEdit m_wndEdit;
};

}  // namespace bench
