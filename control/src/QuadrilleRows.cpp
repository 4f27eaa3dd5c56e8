// The value rows of a paint, a band of background at a time: each field's row laid out by the
// core (the cells' patches and their glyphs at their places) and drawn, the glyphs written into
// the canvas where it can, by the system where it cannot; or, for a font the layout cannot place
// alone, cell by cell as measured.
#include "QuadrilleCtrl.h"

#include "CoreRect.h"
#include "GlyphCanvas.h"
#include "core/FieldRow.h"
#include "core/Digest.h"
#include "core/Layout.h"
#include "core/Unicode.h"
#include "fw/Debug.h"

#include <algorithm>

COLORREF CQuadrilleCtrl::InkColor(int nField, int nInk, BOOL bDisabled) const
{
    if (bDisabled)
        return m_look.crDisabledText;
    switch (nInk) {
    case qcore::kInkChanged: return m_look.crColors[QCC_CHANGED_FG];
    case qcore::kInkUnreadable: return m_look.crColors[QCC_ERROR_FG];
    case qcore::kInkSelected: return m_look.crSelectedText;
    default: return m_look.crColors[nField == QCF_ADDRESS ? QCC_ADDRESS_FG : QCC_CONST_FG];
    }
}

COLORREF CQuadrilleCtrl::PatchColor(int nKind, BOOL bDisabled) const
{
    switch (nKind) {
    case qcore::kPatchSelected: return m_look.crColors[QCC_CARET_BG];
    case qcore::kPatchUnreadable: return m_look.crColors[QCC_ERROR_BG];
    case qcore::kPatchBookmark: return m_look.crBookmark;
    default: return LineColor(bDisabled);
    }
}

std::uint64_t CQuadrilleCtrl::RowsLookDigest(BOOL bDisabled, const TextPitch& pitch) const
{
    qcore::Digest digest;
    const auto fold = [&digest](auto n) { digest.Fold(static_cast<std::uint64_t>(n)); };
    const auto foldRect = [&fold](const qcore::Rect& rc) {
        fold(rc.left);
        fold(rc.top);
        fold(rc.right);
        fold(rc.bottom);
    };
    fold(m_pCanvas->GetGeneration());
    fold(bDisabled);
    fold(pitch.bByCell);
    fold(pitch.bGlyphs);
    fold(pitch.nAdvance);
    fold(pitch.nOverhang);
    fold(m_dwGridStyle);
    fold(m_geometry.nCharWidth);
    fold(m_geometry.nRowHeight);
    fold(m_geometry.nValuesPerRow);
    foldRect(m_geometry.rcValueArea);
    for (const qcore::Rect& rc : m_geometry.rcField)
        foldRect(rc);
    for (const COLORREF cr : m_look.crColors)
        fold(cr);
    fold(m_look.crDisabledText);
    fold(m_look.crDisabledBack);
    fold(m_look.crSelectedText);
    fold(m_look.crBookmark);
    fold(m_look.chSpecial);
    for (const BYTE nDigits : m_look.nFieldDigits)
        fold(nDigits);
    fold(m_data.bHostSource);
    fold(m_data.nOffsetAddress);
    fold(m_data.nValueCount);
    fold(m_data.nByteCount);
    fold(m_charSet.GetId());
    return digest.Value();
}

std::uint64_t CQuadrilleCtrl::RowDigest(std::uint64_t nLook, std::int64_t nFirst, int nInRow) const
{
    qcore::Digest digest;
    digest.Fold(nLook);
    digest.Fold(static_cast<std::uint64_t>(nFirst));
    digest.Fold(static_cast<std::uint64_t>(nInRow));
    const auto nContext = static_cast<std::int64_t>(m_charSet.ContextBytes());
    const std::int64_t nStart = qcore::ValueStart(m_dwGridStyle, nFirst) - nContext;
    m_window.Fold(nStart, qcore::ValueStart(m_dwGridStyle, nFirst + nInRow) + nContext - nStart, digest);
    // The selection is one range: the part of it in the row.
    const std::int64_t nLast = nFirst + nInRow - 1;
    digest.Fold(static_cast<std::uint64_t>(std::clamp(m_caret.nSelFirst, nFirst - 1, nLast + 1)));
    digest.Fold(static_cast<std::uint64_t>(std::clamp(m_caret.nSelLast, nFirst - 1, nLast + 1)));
    for (auto it = std::lower_bound(m_bookmarks.begin(), m_bookmarks.end(), nFirst);
         it != m_bookmarks.end() && *it <= nLast; ++it)
        digest.Fold(static_cast<std::uint64_t>(*it));
    return digest.Value();
}

void CQuadrilleCtrl::PaintRows(CDC& dc, BOOL bDisabled, const TextPitch& pitch, const CRect& rcPaint, bool bKept)
{
    const CRect rcArea = FromCore(m_geometry.rcValueArea);
    CRect rcDrawn;
    if (!rcDrawn.IntersectRect(&rcArea, &rcPaint))
        return;
    const COLORREF crBack = bDisabled ? m_look.crDisabledBack : m_look.crColors[QCC_DATA_BG];
    const int rh = m_geometry.nRowHeight, R = m_geometry.nValuesPerRow;
    const int nRowsTop = rcArea.top + rh / 4;
    const std::uint64_t nLook = bKept ? RowsLookDigest(bDisabled, pitch) : 0;
#ifdef _DEBUG
    // Each row left as it was is drawn all the same, and must come out as it was.
    std::vector<std::pair<CRect, std::vector<std::uint32_t>>> kept;
#endif
    // The gap above the first row, then row by row: its band of background and the fields'
    // cells over it while it is still in the cache. Only whole rows hold values.
    if (rcDrawn.top < nRowsTop)  // a reversed rectangle would be filled all the same
        dc.FillSolidRect(CRect(rcDrawn.left, rcDrawn.top, rcDrawn.right, std::min<int>(nRowsTop, rcDrawn.bottom)), crBack);
    std::int64_t i = m_caret.nTopIndex;
    int nRow = 0;
    for (int y = nRowsTop; rh > 0 && y < rcDrawn.bottom; y += rh, i += R, ++nRow) {
        if (y + rh <= rcDrawn.top)
            continue;
        const bool bValues = R > 0 && i < m_data.nValueCount && y <= rcArea.bottom - rh;
        const int nInRow = bValues ? static_cast<int>(std::min<std::int64_t>(R, m_data.nValueCount - i)) : 0;
        CRect rcBand(rcDrawn.left, std::max<int>(y, rcDrawn.top), rcDrawn.right, std::min<int>(y + rh, rcDrawn.bottom));
        if (bKept) {
            const std::uint64_t nDigest = bValues ? RowDigest(nLook, i, nInRow) : nLook;
            rcBand = CRect(rcArea.left, y, rcArea.right, y + rh);
            if (m_rowMemo.Holds(nRow, nDigest)) {
#ifdef _DEBUG
                kept.emplace_back(rcBand, m_pCanvas->Pixels(rcBand));
#else
                continue;
#endif
            }
            m_rowMemo.Keep(nRow, nDigest);
        }
        dc.FillSolidRect(rcBand, crBack);
        if (!bValues)
            continue;
        if (m_dwGridStyle & QCS_FIELD_ADDRESS)
            PaintFieldRow(dc, QCF_ADDRESS, i, nInRow, y, bDisabled, pitch, rcBand);
        for (int f = QCF_HEX; f <= QCF_ASCII; ++f) {
            if (m_dwGridStyle & FieldBit(f))
                PaintFieldRow(dc, f, i, nInRow, y, bDisabled, pitch, rcBand);
        }
    }
    // The separators down each field's column, over the rows.
    if (m_dwGridStyle & QCS_SEPARATORS) {
        CPen pen(PS_SOLID, 1, LineColor(bDisabled));
        CDCSelection select(dc, pen);
        for (int f = QCF_ADDRESS; f < QCF_COUNT; ++f) {
            const qcore::Rect& rc = m_geometry.rcField[f];
            if (!(m_dwGridStyle & FieldBit(f)) || (f == QCF_ADDRESS && R == 0))
                continue;
            dc.MoveTo(rc.right, rc.top);
            dc.LineTo(rc.right, rc.bottom);
        }
    }
#ifdef _DEBUG
    for (const auto& [rcBand, pixels] : kept)
        ASSERT(m_pCanvas->Pixels(rcBand) == pixels);
#endif
}

void CQuadrilleCtrl::FillRowCells(int nField, std::int64_t nFirst, int nInRow, BOOL bDisabled)
{
    RowScratch& s = m_scratch;
    const bool bChars = nField == QCF_ASCII;
    const int nBytes = ValueBytes();
    s.cells.assign(static_cast<size_t>(nField == QCF_ADDRESS ? 1 : nInRow), qcore::RowCell());
    if (nField == QCF_ADDRESS) {
        // One address a row: that of the row's first value.
        s.strAddress = qcore::AddressCellText(AddressOf(nFirst), m_look.nFieldDigits[QCF_ADDRESS]);
        s.cells[0].pszText = s.strAddress.c_str();
        s.cells[0].nLength = static_cast<int>(s.strAddress.size());
        return;
    }
    qcore::CellTextTable& table = m_cellTexts[nField];
    if (!bChars)
        table.Prepare(nField, m_look.nFieldDigits[nField], nBytes == 2);
    else
        GetDrawnChars(m_window, nFirst, nInRow, s.chars);
    s.strUnreadable = qcore::UnreadableCellText(m_look.nFieldDigits[nField]);
    const qcore::ByteSpan data = m_window.Data();
    for (int n = 0; n < nInRow; ++n) {
        const std::int64_t i = nFirst + n, nStart = qcore::ValueStart(m_dwGridStyle, i);
        qcore::RowCell& cell = s.cells[static_cast<size_t>(n)];
        cell.bUnreadable = !m_window.IsReadable(nStart, nBytes);
        if (cell.bUnreadable) {
            cell.pszText = s.strUnreadable.c_str();
            cell.nLength = static_cast<int>(s.strUnreadable.size());
        } else if (bChars) {
            cell.chChar = s.chars[static_cast<size_t>(n)];
        } else {
            cell.pszText = table.Text(qcore::GetValue(data, m_dwGridStyle, i, QCO_BY_STYLE, 0));
            cell.nLength = table.Length();
        }
        if (bDisabled)
            continue;  // one ink, no marks
        cell.nInk = cell.bUnreadable ? qcore::kInkUnreadable
                                     : m_window.IsChanged(nStart, nBytes) ? qcore::kInkChanged : qcore::kInkConstant;
        cell.bSelected = IsSelected64(i) != FALSE;
        if (cell.bSelected && !cell.bUnreadable && m_look.crSelectedText != CLR_NONE)
            cell.nInk = qcore::kInkSelected;
        cell.bBookmark = IsBookmarked(i) != FALSE;
    }
    if (bDisabled) {
        for (qcore::RowCell& cell : s.cells)
            cell.bUnreadable = false;  // drawn in the disabled colour without its patch
    }
}

void CQuadrilleCtrl::PaintFieldRow(CDC& dc, int nField, std::int64_t nFirst, int nInRow, int nTop, BOOL bDisabled,
                                   const TextPitch& pitch, const CRect& rcBand)
{
    FillRowCells(nField, nFirst, nInRow, bDisabled);
    RowScratch& s = m_scratch;
    const int nLeft = m_geometry.rcField[nField].left;
    if (pitch.bByCell) {
        PaintFieldRowByCell(dc, nField, nLeft, nTop, bDisabled, rcBand);
        return;
    }
    s.row.Clear();
    qcore::LayOutFieldRow(nField, s.cells.data(), static_cast<int>(s.cells.size()), nLeft, nTop, m_geometry.nRowHeight,
                          m_geometry.nCharWidth, pitch.nAdvance, pitch.nOverhang, s.row);
    for (const qcore::RowPatch& patch : s.row.patches)
        dc.FillSolidRect(FromCore(patch.rc), PatchColor(patch.nKind, bDisabled));
    if (pitch.bGlyphs)
        ::GdiFlush();  // the patches first
    for (int nInk = 0; nInk < qcore::kInkCount; ++nInk) {
        const std::vector<qcore::RowGlyph>& glyphs = s.row.glyphs[nInk];
        if (glyphs.empty())
            continue;
        const COLORREF cr = InkColor(nField, nInk, bDisabled);
        // The glyphs the canvas writes itself go there; the rest, the system draws in one call,
        // each at its place.
        s.strRun.clear();
        s.advances.clear();
        int nRunLeft = 0, nLastPlace = 0;
        size_t nLastUnit = 0;
        for (const qcore::RowGlyph& glyph : glyphs) {
            if (pitch.bGlyphs && m_pCanvas->DrawGlyph(glyph.ch, glyph.x, nTop, cr, rcBand.top, rcBand.bottom))
                continue;
            if (s.strRun.empty())
                nRunLeft = glyph.x;
            else
                s.advances[nLastUnit] = glyph.x - nLastPlace;
            nLastUnit = s.strRun.size();
            nLastPlace = glyph.x;
            qcore::AppendUtf16(s.strRun, glyph.ch);
            s.advances.resize(s.strRun.size(), 0);  // a surrogate pair's second unit advances nothing
            s.advances[nLastUnit] = pitch.nAdvance;
        }
        if (s.strRun.empty())
            continue;
        dc.SetTextColor(cr);
        ::ExtTextOutW(dc.m_hDC, nRunLeft, nTop, ETO_CLIPPED, &rcBand, s.strRun.data(), static_cast<UINT>(s.strRun.size()),
                      s.advances.data());
    }
}

void CQuadrilleCtrl::PaintFieldRowByCell(CDC& dc, int nField, int nLeft, int nTop, BOOL bDisabled, const CRect& rcBand)
{
    // Each cell measured where it stands and placed one character (two for characters) before
    // the previous one's end; every cell's background before any cell's text, as above.
    RowScratch& s = m_scratch;
    const int cw = m_geometry.nCharWidth, rh = m_geometry.nRowHeight;
    const int nStep = nField == QCF_ASCII ? 2 * cw : cw;
    const qcore::CellShape shape = qcore::ShapeOfField(nField, cw);
    s.texts.clear();
    int x = nLeft;
    for (const qcore::RowCell& cell : s.cells) {
        std::wstring strText;
        if (cell.pszText) {
            strText.assign(cell.pszText, cell.pszText + cell.nLength);
        } else {
            strText = L" ";
            qcore::AppendUtf16(strText, cell.chChar == qcore::kNoGlyph ? U' ' : cell.chChar);
            strText += L' ';
        }
        const int nRight = CellRight(dc, nField, x, strText);
        const qcore::Rect rcMark = qcore::MarkRect(shape, x, nRight, nTop, rh);
        if (cell.bUnreadable || cell.bSelected)
            dc.FillSolidRect(FromCore(rcMark), PatchColor(cell.bUnreadable ? qcore::kPatchUnreadable : qcore::kPatchSelected, bDisabled));
        if (cell.bBookmark)
            dc.FillSolidRect(CRect(rcMark.left, rcMark.bottom - 2, rcMark.right, rcMark.bottom), PatchColor(qcore::kPatchBookmark, bDisabled));
        if (!cell.pszText && cell.chChar == qcore::kNoGlyph) {
            const int nMiddle = (rcMark.top + rcMark.bottom) / 2;
            dc.FillSolidRect(CRect(rcMark.left + 1, nMiddle, rcMark.right - 1, nMiddle + 1),
                             PatchColor(qcore::kPatchContinuation, bDisabled));
        }
        s.texts.push_back({ x, cell.nInk, std::move(strText) });
        x = nRight - nStep;
    }
    // No glyph reaches into the next row: a row drawn alone comes out as it does among the others.
    CDCState state(dc);
    dc.IntersectClipRect(rcBand);
    for (const CellTextOut& text : s.texts) {
        dc.SetTextColor(InkColor(nField, text.nInk, bDisabled));
        ::TextOutW(dc.m_hDC, text.x, nTop, text.strText.data(), static_cast<int>(text.strText.size()));
    }
}
