// What the control shows and tells: the block, offset, style, selection and top row, the
// colours, symbol and font, the values and their texts, the context menu and the notifications.
#include "QuadrilleCtrl.h"

#include "GlyphCanvas.h"

#include "core/Digits.h"
#include "core/Selection.h"
#include "core/ValueFormat.h"

#include <algorithm>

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
    m_pData = pData;
    m_pReference = pReference ? pReference : pData;
    m_nByteCount = std::max(nByteCount, 0);
    m_nTopIndex = 0;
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
    const int nTop = qcore::RoundTopIndex(nIndex, m_nValueCount, m_geometry.nValuesPerRow);
    if (nTop < 0)
        return;
    CancelEdit();
    m_nTopIndex = nTop;
    if (bRedraw)
        Redraw();
}

bool CQuadrilleCtrl::MoveTopToShow(int nIndex)
{
    const qcore::ScrollTarget target = qcore::EnsureVisibleTop(nIndex, m_geometry.nValuesPerRow,
                                                               m_geometry.nValuesPerPage, m_nTopIndex, m_nValueCount);
    if (target.bScrolled)
        m_nTopIndex = target.nTopIndex;
    return target.bScrolled;
}

BOOL CQuadrilleCtrl::EnsureVisible(int nIndex)
{
    const bool bScrolled = MoveTopToShow(nIndex);
    Redraw();
    if (!bScrolled)
        return FALSE;
    SendNotify(QCN_TOP_INDEX_CHANGED, m_nTopIndex, 0);
    return TRUE;
}

void CQuadrilleCtrl::ModifyGridStyle(DWORD dwAdd, DWORD dwRemove, BOOL bRedraw)
{
    CancelEdit();
    ForgetHover();
    const DWORD dwStyle = (m_dwGridStyle & ~dwRemove) | dwAdd;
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
    SetSelection(m_nSelFirst, -1, TRUE);
}

void CQuadrilleCtrl::SetTrackMouse(BOOL bTrack, BOOL bRedraw)
{
    if ((bTrack != FALSE) == IsTrackMouse())
        return;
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
    return qcore::CurrentIndex({ GetEditor() != nullptr, m_nEditPart, m_nEditIndex, m_rcTrack.IsRectEmpty() != FALSE,
                                 m_nHoverPart, m_nHoverIndex, m_nSelFirst });
}

namespace {
// The colour an index has in a new control. System colours are read now and not followed
// afterwards.
COLORREF DefaultColor(int nIndex)
{
    switch (nIndex) {
    case QCC_CONST_FG: return ::GetSysColor(COLOR_WINDOWTEXT);
    case QCC_DATA_BG: return ::GetSysColor(COLOR_WINDOW);
    case QCC_CHANGED_FG: return RGB(255, 0, 0);
    case QCC_EDIT_FG: return RGB(0, 0, 0);
    case QCC_EDIT_BG: return RGB(255, 255, 0);
    case QCC_ERROR_FG: return RGB(255, 255, 255);
    case QCC_ERROR_BG: return RGB(255, 0, 0);
    case QCC_CARET_BG: return RGB(0, 255, 255);
    case QCC_ADDRESS_FG: return RGB(0, 176, 0);
    default: return ::GetSysColor(COLOR_BTNSHADOW);  // separators, field names, track frame
    }
}
}  // namespace

COLORREF CQuadrilleCtrl::SetColor(int nIndex, COLORREF cr, BOOL bRedraw)
{
    if (nIndex < 0 || nIndex >= QCC_COUNT)
        return 0;
    // The automatic colour of a colour picker is no GDI colour: it stands for the default.
    if (cr == CLR_DEFAULT)
        cr = DefaultColor(nIndex);
    const COLORREF crOld = m_crColors[nIndex];
    m_crColors[nIndex] = cr;
    // The editor's colours go to an open editor; the grid itself does not draw them.
    CValueEdit* pEdit = GetEditor();
    if (pEdit && nIndex >= QCC_EDIT_FG && nIndex <= QCC_ERROR_BG)
        pEdit->SetEditColor(nIndex - QCC_EDIT_FG, cr, bRedraw);
    else if (bRedraw)
        Redraw();
    return crOld;
}

COLORREF CQuadrilleCtrl::GetColor(int nIndex) const
{
    return nIndex < 0 || nIndex >= QCC_COUNT ? 0 : m_crColors[nIndex];
}

void CQuadrilleCtrl::SetDefaultColors(BOOL bRedraw)
{
    for (int nIndex = 0; nIndex < QCC_COUNT; ++nIndex)
        SetColor(nIndex, DefaultColor(nIndex), FALSE);
    if (bRedraw)
        Redraw();
}

void CQuadrilleCtrl::SetSpecialChar(char ch, BOOL bRedraw)
{
    m_chSpecial = ch;
    if (bRedraw)
        Redraw();
}

BOOL CQuadrilleCtrl::SetGridFont(CFont* pFont, BOOL bRedraw)
{
    LOGFONTA lf;
    if (!pFont || !pFont->GetLogFont(&lf))
        return FALSE;
    return SetGridFont(&lf, bRedraw);
}

namespace {
// Whether a font's cells can be laid out: a character width and a height of 1 to 512 pixels.
bool IsGridSized(const CFont& font)
{
    CClientDC dc(nullptr);
    CDCSelection selection(dc, font);
    TEXTMETRICA tm = {};
    if (!dc.GetTextMetrics(&tm))
        return false;
    return tm.tmHeight >= 1 && tm.tmHeight <= qcore::kMaxFontPixels && tm.tmAveCharWidth >= 1 &&
           tm.tmAveCharWidth <= qcore::kMaxFontPixels;
}
}  // namespace

BOOL CQuadrilleCtrl::SetGridFont(const LOGFONTA* pLogFont, BOOL bRedraw)
{
    CancelEdit();
    m_pCanvas->ForgetGlyphs();  // they are the old font's
    if (!pLogFont) {
        m_font.DeleteObject();
        if (bRedraw)
            Redraw();
        return FALSE;
    }
    // A font whose metrics no grid can use is refused, and the control keeps the one it has.
    CFont font;
    if (!font.CreateFontIndirect(pLogFont) || !IsGridSized(font))
        return FALSE;
    m_font.DeleteObject();
    m_font.Attach(font.Detach());
    if (bRedraw)
        Redraw();
    return TRUE;
}

BOOL CQuadrilleCtrl::SetGridFont(LPCTSTR lpszFaceName, int nPointSize, BOOL bUnderline, BOOL bBold,
                                 BOOL bStrikeOut, BOOL bItalic, BOOL bRedraw)
{
    LOGFONTA lf = {};
    {
        CClientDC dc(this);  // the screen's while there is no window
        lf.lfHeight = -::MulDiv(nPointSize, dc.GetDeviceCaps(LOGPIXELSY), 72);
    }
    lf.lfUnderline = static_cast<BYTE>(bUnderline);
    lf.lfWeight = bBold == 1 ? FW_BOLD : 0;
    lf.lfStrikeOut = static_cast<BYTE>(bStrikeOut);
    lf.lfItalic = static_cast<BYTE>(bItalic);
    ::lstrcpynA(lf.lfFaceName, lpszFaceName ? lpszFaceName : "", LF_FACESIZE);
    return SetGridFont(&lf, bRedraw);
}

BOOL CQuadrilleCtrl::SetDefaultGridFont(BOOL bRedraw)
{
    return SetGridFont("Courier", 8, FALSE, FALSE, FALSE, FALSE, bRedraw);
}

int CQuadrilleCtrl::GetValue(int nIndex, BOOL bFromData, int nOrder, int nBytes) const
{
    return qcore::GetValue(bFromData ? m_pData : m_pReference, m_nByteCount, m_dwGridStyle, nIndex, nOrder, nBytes);
}

CString CQuadrilleCtrl::FormatValue(int nKind, int nValue, int nBytes) const
{
    return CString(qcore::FormatValue(nKind, nValue, nBytes, m_dwGridStyle, m_chSpecial));
}

CString CQuadrilleCtrl::GetCellText(int nField, int nValue) const
{
    if (nField < 0 || nField >= QCF_COUNT)
        return CString();
    return CString(qcore::CellText(nField, nValue, m_nFieldDigits[nField], m_dwGridStyle, m_chSpecial));
}

void CQuadrilleCtrl::EnableNotify(BOOL bEnable)
{
    // Only a child window has a parent; a top-level window's owner is not one.
    const bool bChild = m_hWnd && (GetStyle() & WS_CHILD);
    m_hNotifyWnd = bEnable && bChild ? ::GetParent(m_hWnd) : nullptr;
}

BOOL CQuadrilleCtrl::SetContextMenu(UINT nMenuId, BOOL bRedraw)
{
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
    return m_hWnd != nullptr;
}

bool CQuadrilleCtrl::SendNotify(UINT nCode, int nIndex, int nValue)
{
    NMQUADRILLE nm = {};
    nm.nIndex = nIndex;
    nm.nValue = nValue;
    return NotifyHost(nm.hdr, nCode);
}
