/*
 * Reads layout, scroll range and scroll bar thumb from the grid under test, and hosts that grid in
 * a popup window. The host sets the style and paints once at creation, because the geometry the
 * readers use comes from that layout. Showing a block then resets the top row and paints again.
 */
#include "BenchGrid.h"

#include "Measure.h"
#include "core/Layout.h"

#include <algorithm>

namespace bench {

int CBenchGrid::WholeRows() const
{
    return qcore::WholeRows(m_geometry);
}

int CBenchGrid::LastTopRow() const
{
    const int R = ValuesPerRow();
    // Rounds a partly filled last row up: 100 values at 16 a row make 7 rows, so with 5 whole rows
    // visible the last top row is 2. A block that fits gives 0.
    return R > 0 ? std::max(0, (GetValueCount() + R - 1) / R - WholeRows()) : 0;
}

CRect CBenchGrid::ScrolledRows() const
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const int rh = RowHeight();
    const int nTop = m_geometry.rcValueArea.top + rh / 4;
    return CRect(rcClient.left + 1, nTop, rcClient.right - ::GetSystemMetrics(SM_CXVSCROLL),
                 std::min<int>(nTop + WholeRows() * rh, rcClient.bottom - 1));
}

std::pair<int, int> CBenchGrid::Thumb() const
{
    SCROLLBARINFO info = {};
    info.cbSize = sizeof(info);
    // An empty pair, 0 and 0, stands for a missing scroll bar or a failed query.
    if (!ScrollBar() || !::GetScrollBarInfo(ScrollBar(), OBJID_CLIENT, &info))
        return { 0, 0 };
    return { info.xyThumbTop, info.xyThumbBottom };
}

void CBenchGrid::CopyFont(CFont& font) const
{
    LOGFONTA lf = {};
    // Copies the font's description, not its handle, so the two fonts can be deleted
    // independently.
    m_font.GetLogFont(&lf);
    font.CreateFontIndirect(&lf);
}

CBenchHost::CBenchHost(CScreenPlaces& places, int cx, int cy)
{
    m_frame.CreateEx(0, nullptr, "Quadrille benchmark", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, places.Next(cx, cy),
                     nullptr, 0);
    m_grid.Create(CRect(0, 0, cx, cy), &m_frame, 1);
    m_grid.SetGridStyle(kStyle, FALSE);
    m_grid.SetSpecialChar('.', FALSE);
    m_grid.EnableNotify(TRUE);
    FullRepaint(Grid());  // lays the grid out
}

CBenchHost::~CBenchHost()
{
    m_grid.SetData(0, nullptr, nullptr, FALSE);
}

void CBenchHost::Show(const CBenchBlock& block)
{
    m_grid.SetData(static_cast<int>(block.Size()), block.Data(), block.Reference(), TRUE);
    m_grid.SetTopIndex(0, TRUE);
    FullRepaint(Grid());
}

}  // namespace bench
