// What the control does with its rows: the style, the selection and the caret, the top row,
// the context menu and the notifications to the host.
#include "QuadrilleCtrl.h"

#include "core/Selection.h"

#include <algorithm>

void CQuadrilleCtrl::ForgetHover()
{
    // What the pointer was over belongs to the old block or layout; the next move finds it anew.
    m_hover.nPart = QCH_NONE;
    m_hover.nIndex = -1;
    m_hover.nTipIndex = -1;
    // The frame is forgotten here, not erased: DrawTrackRect returns at once when rcTrack is
    // empty, so the pixels stay until the next paint.
    m_hover.rcTrack.SetRectEmpty();
}

// Reads nTopIndex, so the top row has to be settled before this is called.
void CQuadrilleCtrl::ResetCaret()
{
    // On the first shown value; an empty block has none to be on, and the caret rests at 0.
    if (m_data.nValueCount == 0)
        m_caret.nSelFirst = m_caret.nSelLast = m_caret.nSelAnchor = m_caret.nSelEnd = 0;
    else
        SetSelection64(m_caret.nTopIndex, -1, FALSE);
}

void CQuadrilleCtrl::SetTopIndex64(LONGLONG nIndex, BOOL bRedraw)
{
    const std::int64_t nTop = qcore::RoundTopIndex(nIndex, m_data.nValueCount, m_geometry.nValuesPerRow);
    // A negative result is a refusal: the top row stays, and an open editor is not cancelled.
    if (nTop < 0)
        return;
    CancelEdit();
    m_caret.nTopIndex = nTop;
    if (bRedraw)
        Redraw();
}

// Moves nTopIndex only; drawing and telling the host are left to the caller.
bool CQuadrilleCtrl::MoveTopToShow(std::int64_t nIndex)
{
    const qcore::ScrollTarget target = qcore::EnsureVisibleTop(nIndex, m_geometry.nValuesPerRow, m_geometry.nValuesPerPage,
                                                               m_caret.nTopIndex, m_data.nValueCount);
    if (target.bScrolled)
        m_caret.nTopIndex = target.nTopIndex;
    return target.bScrolled;
}

BOOL CQuadrilleCtrl::EnsureVisible64(LONGLONG nIndex)
{
    const bool bScrolled = MoveTopToShow(nIndex);
    // Redraws even when nothing scrolled, because Select relies on this call to show a new
    // selection.
    Redraw();
    if (!bScrolled)
        return FALSE;
    SendNotify(QCN_TOP_INDEX_CHANGED, m_caret.nTopIndex, m_caret.nTopIndex);
    return TRUE;
}

void CQuadrilleCtrl::ModifyGridStyle(DWORD dwAdd, DWORD dwRemove, BOOL bRedraw)
{
    CancelEdit();
    ForgetHover();
    // Bits are removed before others are added, so a bit in both masks ends up set. SetGridStyle
    // builds on this: it removes all 32 bits and adds dwStyle, which leaves exactly dwStyle.
    const DWORD dwStyle = (m_dwGridStyle & ~dwRemove) | dwAdd;
    // This bit changes how many bytes a value has, so the old index would name another place. It
    // is zeroed directly because SetTopIndex64 keeps the old top when the rounding refuses.
    if ((dwStyle ^ m_dwGridStyle) & QCS_WORD_DATA)
        m_caret.nTopIndex = 0;
    m_dwGridStyle = dwStyle;
    // The order matters: the top row is rounded against the value count, and the caret is then
    // placed on that top row.
    CountValues();
    SetTopIndex64(0, FALSE);
    ResetCaret();
    if (bRedraw)
        Redraw();
}

void CQuadrilleCtrl::SetGridStyle(DWORD dwStyle, BOOL bRedraw)
{
    ModifyGridStyle(dwStyle, 0xFFFFFFFF, bRedraw);
}

void CQuadrilleCtrl::SetDefaultGridStyle(BOOL bRedraw)
{
    SetGridStyle(QCS_DEFAULT_STYLE, bRedraw);
}

void CQuadrilleCtrl::SetReadOnly(BOOL bReadOnly)
{
    if (bReadOnly)
        ModifyGridStyle(QCS_READ_ONLY, 0, TRUE);
    else
        ModifyGridStyle(0, QCS_READ_ONLY, TRUE);
}

void CQuadrilleCtrl::SetSelecting(BOOL bAllow)
{
    if (bAllow) {
        ModifyGridStyle(QCS_SELECTING, 0, TRUE);
        return;
    }
    ModifyGridStyle(0, QCS_SELECTING, TRUE);
    m_caret.bDragSelecting = false;
    // ModifyGridStyle has already reset the caret, so nSelFirst is no longer where the selection
    // was before the call. Passing TRUE also has Select scroll to the value and report the caret.
    SetSelection64(m_caret.nSelFirst, -1, TRUE);
}

void CQuadrilleCtrl::SetTrackMouse(BOOL bTrack, BOOL bRedraw)
{
    if ((bTrack != FALSE) == IsTrackMouse())
        return;
    // Toggling is right only because the test above has returned when the state already matches.
    // The bit is changed without ModifyGridStyle, so the editor, the top row and the selection
    // survive.
    m_dwGridStyle ^= QCS_TRACK_MOUSE;
    if (bRedraw)
        Redraw(TRUE);
}

void CQuadrilleCtrl::SetSelection64(LONGLONG nFirst, LONGLONG nLast, BOOL bRedraw)
{
    Select(qcore::NormalizeSelection(nFirst, nLast, IsSelecting(), m_data.nValueCount), bRedraw);
}

// Passes true where SetSelection64 asks IsSelecting(), so the host can select a range even when
// the style does not let the user do so.
void CQuadrilleCtrl::SelectRange64(LONGLONG nFirst, LONGLONG nLast, BOOL bRedraw)
{
    Select(qcore::NormalizeSelection(nFirst, nLast, true, m_data.nValueCount), bRedraw);
}

void CQuadrilleCtrl::Select(const qcore::Selection& sel, BOOL bRedraw)
{
    if (!sel.bValid)
        return;
    // Comes after the validity test, so a refused selection leaves an open editor alone.
    CancelEdit();
    m_caret.nSelAnchor = m_caret.nSelFirst = sel.nFirst;
    m_caret.nSelLast = m_caret.nSelEnd = sel.nLast;
    if (bRedraw) {
        EnsureVisible64(sel.nFirst);
        ReportCaret();
    }
}

void CQuadrilleCtrl::GetSelection(int& nFirst, int& nLast) const
{
    nFirst = ClampToInt(m_caret.nSelFirst);
    nLast = ClampToInt(m_caret.nSelLast);
}

void CQuadrilleCtrl::GetSelection64(LONGLONG& nFirst, LONGLONG& nLast) const
{
    nFirst = m_caret.nSelFirst;
    nLast = m_caret.nSelLast;
}

LONGLONG CQuadrilleCtrl::GetCurrentIndex64() const
{
    return qcore::CurrentIndex({ GetEditor() != nullptr, m_edit.nPart, m_edit.nIndex,
                                 m_hover.rcTrack.IsRectEmpty() != FALSE, m_hover.nPart, m_hover.nIndex,
                                 m_caret.nSelFirst });
}

void CQuadrilleCtrl::EnableNotify(BOOL bEnable)
{
    // Only a child window has a parent; a top-level window's owner is not one.
    const bool bChild = m_hWnd && (GetStyle() & WS_CHILD);
    // The parent is looked up once, here. Called before the window exists, this clears the target
    // even when bEnable is TRUE.
    m_hNotifyWnd = bEnable && bChild ? ::GetParent(m_hWnd) : nullptr;
}

BOOL CQuadrilleCtrl::SetContextMenu(UINT nMenuId, BOOL bRedraw)
{
    // The old menu goes first, so after a failed load the control has no menu. An id of 0 just
    // removes it and succeeds.
    m_contextMenu.DestroyMenu();
    if (nMenuId != 0 && !m_contextMenu.LoadMenu(LOWORD(nMenuId)))
        return FALSE;
    if (bRedraw)
        Redraw(TRUE);
    return TRUE;
}

bool CQuadrilleCtrl::NotifyHost(NMHDR& hdr, UINT nCode)
{
    if (!m_hWnd || !m_hNotifyWnd)
        return m_hWnd != nullptr;
    // The answer is ignored; a target that no longer exists just gets nothing.
    SendNotifyRecord(m_hNotifyWnd, hdr, nCode);
    // m_hWnd is read again because the host may destroy the window while handling the
    // notification; false tells the caller that it is gone.
    return m_hWnd != nullptr;
}

bool CQuadrilleCtrl::SendNotify(UINT nCode, std::int64_t nIndex, std::int64_t nSecond, UINT nValue)
{
    if (m_data.bHostSource) {
        NMQUADRILLE64 nm = {};
        nm.nIndex = nIndex;
        nm.nLast = nSecond;
        nm.nValue = nValue;
        // Maps a code to its 64-bit twin by offset: QCN_VALUE_CHANGED + 2 becomes
        // QCN_VALUE_CHANGED64 + 2. Both lists must therefore keep the same order.
        return NotifyHost(nm.hdr, nCode - QCN_VALUE_CHANGED + QCN_VALUE_CHANGED64);
    }
    // A block's positions are ints: its size is.
    NMQUADRILLE nm = {};
    nm.nIndex = static_cast<int>(nIndex);
    // One field serves two codes: the value for a change, the last index for a selection. Other
    // codes, such as QCN_TOP_INDEX_CHANGED, send 0.
    nm.nValue = nCode == QCN_VALUE_CHANGED ? static_cast<int>(nValue) : nCode == QCN_SELECTION_MADE ? static_cast<int>(nSecond) : 0;
    return NotifyHost(nm.hdr, nCode);
}
