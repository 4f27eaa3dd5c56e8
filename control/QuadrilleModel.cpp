// The block, the style, the selection and the top row: the setters that change what is shown.
#include "QuadrilleCtrl.h"

#include "core/Digits.h"
#include "core/Selection.h"

#include <algorithm>

// Works from the style, the offset and the value count, so a caller stores all three before
// calling it.
void CQuadrilleCtrl::UpdateDigits()
{
    qcore::FieldDigits((m_dwGridStyle & QCS_WORD_DATA) != 0, qcore::AddressDigits(m_nOffsetAddress, m_nValueCount),
                       m_nFieldDigits);
}

void CQuadrilleCtrl::ForgetHover()
{
    // What the pointer was over belongs to the old block or layout; the next move finds it anew.
    m_nHoverPart = m_nHoverIndex = -1;
    m_nTipIndex = -1;
    m_rcTrack.SetRectEmpty();
}

void CQuadrilleCtrl::SetData(int nByteCount, BYTE* pData, BYTE* pReference, BOOL bRedraw)
{
    CancelEdit();
    ForgetHover();
    // Only the pointers are stored, so the host must keep both blocks alive while they are set.
    m_pData = pData;
    m_pReference = pReference ? pReference : pData;
    m_nByteCount = std::max(nByteCount, 0);
    // Set directly because SetTopIndex below leaves the top as it is when RoundTopIndex returns a
    // negative number.
    m_nTopIndex = 0;
    // An odd last byte makes no word: 7 bytes give 3 values.
    m_nValueCount = (m_dwGridStyle & QCS_WORD_DATA) ? m_nByteCount / 2 : m_nByteCount;
    UpdateDigits();
    SetTopIndex(0, FALSE);
    ResetCaret();
    if (bRedraw)
        Redraw();
}

void CQuadrilleCtrl::ResetCaret()
{
    // On the first shown value; an empty block has none to be on, and the caret rests at 0.
    if (m_nValueCount == 0)
        m_nSelFirst = m_nSelLast = m_nSelAnchor = 0;
    else
        SetSelection(m_nTopIndex, -1, FALSE);
}

void CQuadrilleCtrl::SetOffsetAddress(int nOffset, BOOL bRedraw)
{
    CancelEdit();
    m_nOffsetAddress = std::max(nOffset, 0);
    UpdateDigits();
    SetSelection(m_nTopIndex, -1, FALSE);
    if (bRedraw)
        Redraw();
}

void CQuadrilleCtrl::SetTopIndex(int nIndex, BOOL bRedraw)
{
    const int nTop = qcore::RoundTopIndex(nIndex, m_nValueCount, m_nValuesPerRow);
    // A negative result changes nothing, and an open editor stays open because CancelEdit comes
    // after this check.
    if (nTop < 0)
        return;
    CancelEdit();
    m_nTopIndex = nTop;
    if (bRedraw)
        Redraw();
}

// Redraws whether or not it scrolls, and SetSelection relies on that for its repaint. The host is
// told last, once the new top is stored.
BOOL CQuadrilleCtrl::EnsureVisible(int nIndex)
{
    const qcore::ScrollTarget target = qcore::EnsureVisibleTop(nIndex, m_nValuesPerRow, m_nValuesPerPage, m_nTopIndex, m_nValueCount);
    if (!target.bScrolled) {
        Redraw();
        return FALSE;
    }
    m_nTopIndex = target.nTopIndex;
    Redraw();
    SendNotify(QCN_TOP_INDEX_CHANGED, m_nTopIndex, 0);
    return TRUE;
}

void CQuadrilleCtrl::ModifyGridStyle(DWORD dwAdd, DWORD dwRemove, BOOL bRedraw)
{
    CancelEdit();
    ForgetHover();
    // Removing comes before adding, so a bit in both arguments ends up set. SetGridStyle relies on
    // this: it removes every bit and adds back just the style it was given.
    const DWORD dwStyle = (m_dwGridStyle & ~dwRemove) | dwAdd;
    // The XOR leaves the word bit set only if it changes. The old top may then lie past the new
    // count: 100 bytes are 100 values but 50 words.
    if ((dwStyle ^ m_dwGridStyle) & QCS_WORD_DATA)
        m_nTopIndex = 0;
    m_nValueCount = (dwStyle & QCS_WORD_DATA) ? m_nByteCount / 2 : m_nByteCount;
    m_dwGridStyle = dwStyle;
    UpdateDigits();
    SetTopIndex(0, FALSE);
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
    m_bDragSelecting = FALSE;
    // Follows the style change because SetSelection consults IsSelecting(); the old range gives
    // way to a selection from its first value.
    SetSelection(m_nSelFirst, -1, TRUE);
}

void CQuadrilleCtrl::SetTrackMouse(BOOL bTrack, BOOL bRedraw)
{
    if ((bTrack != FALSE) == IsTrackMouse())
        return;
    // The toggle is right only because the check above has shown that the state differs. Bypassing
    // ModifyGridStyle keeps the editor, the top row and the selection.
    m_dwGridStyle ^= QCS_TRACK_MOUSE;
    if (bRedraw)
        Redraw(TRUE);
}

void CQuadrilleCtrl::SetSelection(int nFirst, int nLast, BOOL bRedraw)
{
    const qcore::Selection sel = qcore::NormalizeSelection(nFirst, nLast, IsSelecting(), m_nValueCount);
    if (!sel.bValid)
        return;
    CancelEdit();
    // The anchor starts at the first value; a later drag moves both ends but leaves the anchor.
    m_nSelAnchor = m_nSelFirst = sel.nFirst;
    m_nSelLast = sel.nLast;
    if (bRedraw)
        EnsureVisible(sel.nFirst);
}

void CQuadrilleCtrl::GetSelection(int& nFirst, int& nLast) const
{
    nFirst = m_nSelFirst;
    nLast = m_nSelLast;
}

int CQuadrilleCtrl::GetCurrentIndex() const
{
    return qcore::CurrentIndex({ m_pEdit != nullptr, m_nEditPart, m_nEditIndex, m_rcTrack.IsRectEmpty() != FALSE,
                                 m_nHoverPart, m_nHoverIndex, m_nSelFirst });
}
