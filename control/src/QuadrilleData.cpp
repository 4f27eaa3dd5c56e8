// What the control shows: the source (a host's, or the block SetData gave), how its bytes count
// as values and addresses, the values read from it and their texts.
#include "QuadrilleCtrl.h"

#include "SystemChars.h"

#include "core/Digits.h"
#include "core/ValueFormat.h"

#include <algorithm>
#include <climits>

void CQuadrilleCtrl::CountValues()
{
    m_data.nValueCount = (m_dwGridStyle & QCS_WORD_DATA) ? m_data.nByteCount / 2 : m_data.nByteCount;
    UpdateDigits();
}

void CQuadrilleCtrl::UpdateDigits()
{
    // A block keeps the digits of its int addresses; a source's addresses take what the
    // highest of them needs.
    const int nDigits =
        m_data.bHostSource
            ? qcore::AddressDigits(static_cast<std::uint64_t>(m_data.nOffsetAddress) +
                                   static_cast<std::uint64_t>(std::max<std::int64_t>(m_data.nValueCount, 1)) - 1)
            : qcore::AddressDigits(static_cast<int>(m_data.nOffsetAddress), static_cast<int>(m_data.nValueCount));
    qcore::FieldDigits((m_dwGridStyle & QCS_WORD_DATA) != 0, nDigits, m_look.nFieldDigits);
}

void CQuadrilleCtrl::ShowSource(IQuadrilleSource* pSource, bool bHostSource, BOOL bRedraw)
{
    CancelEdit();
    ForgetHover();
    m_data.pSource = pSource ? pSource : &m_block;
    m_data.bHostSource = bHostSource;
    m_data.nByteCount = static_cast<std::int64_t>(std::min<std::uint64_t>(m_data.pSource->GetSize(), LLONG_MAX));
    m_caret.nTopIndex = 0;
    CountValues();
    SetTopIndex64(0, FALSE);
    ResetCaret();
    if (bRedraw)
        Redraw();
}

void CQuadrilleCtrl::SetData(int nByteCount, BYTE* pData, BYTE* pReference, BOOL bRedraw)
{
    m_block.Reset(pData, pReference ? pReference : pData, static_cast<std::uint64_t>(std::max(nByteCount, 0)));
    ShowSource(&m_block, false, bRedraw);
}

void CQuadrilleCtrl::SetSource(IQuadrilleSource* pSource, BOOL bRedraw)
{
    m_block.Reset(nullptr, nullptr, 0);
    ShowSource(pSource, pSource != nullptr, bRedraw);
}

void CQuadrilleCtrl::NotifySourceChanged(ULONGLONG nPosition, ULONGLONG nCount)
{
    if (nCount == 0 || m_data.nValueCount == 0)
        return;
    // The values that hold any of the bytes, the bar and an open editor's value with them.
    const std::int64_t nSize = ValueBytes();
    const ULONGLONG nEnd = nCount - 1 > ULLONG_MAX - nPosition ? ULLONG_MAX : nPosition + (nCount - 1);
    const auto nFirst = static_cast<std::int64_t>(std::min<ULONGLONG>(nPosition, LLONG_MAX)) / nSize;
    const auto nLast = static_cast<std::int64_t>(std::min<ULONGLONG>(nEnd, LLONG_MAX)) / nSize;
    InvalidateRows(nFirst, nLast);
    InvalidateBar();
}

void CQuadrilleCtrl::NotifySourceSizeChanged()
{
    const std::int64_t nOldCount = m_data.nValueCount;
    m_data.nByteCount = static_cast<std::int64_t>(std::min<std::uint64_t>(m_data.pSource->GetSize(), LLONG_MAX));
    CountValues();
    // What lies past the new end goes: an edit there, the hover, a caret or rows beyond it.
    if (GetEditor() && m_edit.nIndex >= m_data.nValueCount)
        CancelEdit();
    if (m_data.nValueCount < nOldCount)
        ForgetHover();
    const std::int64_t nLast = std::max<std::int64_t>(m_data.nValueCount - 1, 0);
    m_caret.nSelLast = std::min(m_caret.nSelLast, nLast);
    m_caret.nSelFirst = std::min(m_caret.nSelFirst, m_caret.nSelLast);
    m_caret.nSelAnchor = std::min(m_caret.nSelAnchor, nLast);
    m_caret.nSelEnd = std::min(m_caret.nSelEnd, nLast);
    const int R = m_geometry.nValuesPerRow;
    if (R > 0 && m_caret.nTopIndex > nLast)
        m_caret.nTopIndex = nLast - nLast % R;
    else if (R <= 0 && m_caret.nTopIndex > nLast)
        m_caret.nTopIndex = 0;
    Redraw();
}

void CQuadrilleCtrl::SetOffsetAddress(int nOffset, BOOL bRedraw)
{
    SetOffsetAddress64(std::max(nOffset, 0), bRedraw);
}

void CQuadrilleCtrl::SetOffsetAddress64(LONGLONG nOffset, BOOL bRedraw)
{
    CancelEdit();
    m_data.nOffsetAddress = std::max<LONGLONG>(nOffset, 0);
    UpdateDigits();
    SetSelection64(m_caret.nTopIndex, -1, FALSE);
    if (bRedraw)
        Redraw();
}

qcore::ByteSpan CQuadrilleCtrl::ReadValueBytes(std::int64_t nIndex, bool bFromData, std::uint8_t (&bytes)[4]) const
{
    const std::int64_t nStart = qcore::ValueStart(m_dwGridStyle, nIndex);
    if (nStart < 0 || nStart >= m_data.nByteCount)
        return {};
    const size_t nWant = static_cast<size_t>(std::min<std::int64_t>(4, m_data.nByteCount - nStart));
    IQuadrilleSource& source = *m_data.pSource;
    const auto nPosition = static_cast<std::uint64_t>(nStart);
    const size_t nGot = bFromData || !source.HasReference() ? source.Read(nPosition, bytes, nWant)
                                                            : source.ReadReference(nPosition, bytes, nWant);
    return { bytes, nStart, static_cast<std::int64_t>(std::min(nGot, nWant)) };
}

int CQuadrilleCtrl::GetValue64(LONGLONG nIndex, BOOL bFromData, int nOrder, int nBytes) const
{
    std::uint8_t bytes[4] = {};
    return qcore::GetValue(ReadValueBytes(nIndex, bFromData != FALSE, bytes), m_dwGridStyle, nIndex, nOrder, nBytes);
}

BOOL CQuadrilleCtrl::IsValueReadable(LONGLONG nIndex) const
{
    // Values count whole values only, so a readable one has all its bytes.
    std::uint8_t bytes[4] = {};
    return ReadValueBytes(nIndex, true, bytes).nCount >= ValueBytes();
}

void CQuadrilleCtrl::ReadValues(qcore::ByteWindow& window, LONGLONG nFirst, LONGLONG nCount) const
{
    const std::int64_t nSize = ValueBytes();
    const std::int64_t nRow = std::max(m_geometry.nValuesPerRow, 1) * nSize;
    const std::int64_t nEnd = std::min(nFirst + nCount, m_data.nValueCount);
    // The bytes a character may reach from before or after the values come too, where the
    // source has them.
    const auto nContext = static_cast<std::int64_t>(m_charSet.ContextBytes());
    const std::int64_t nFrom = std::max<std::int64_t>(nFirst * nSize - nContext, 0);
    const std::int64_t nTo = std::min(std::max(nEnd, nFirst) * nSize + nContext, m_data.nByteCount);
    window.Load(*m_data.pSource, nFrom, std::max<std::int64_t>(nTo - nFrom, 0), nRow);
}

std::int64_t CQuadrilleCtrl::CharBytePosition(std::int64_t nIndex) const
{
    const std::int64_t nStart = qcore::ValueStart(m_dwGridStyle, nIndex);
    // A word's character is that of its low byte: the second in high-to-low order.
    return (m_dwGridStyle & QCS_WORD_DATA) && !(m_dwGridStyle & QCS_LOW_TO_HIGH) ? nStart + 1 : nStart;
}

char32_t CQuadrilleCtrl::SymbolChar() const
{
    // The host's symbol is a byte of the system's code page.
    if (!m_look.chSpecial)
        return 0;
    const char32_t ch = SystemCodePageChars()[static_cast<unsigned char>(m_look.chSpecial)];
    return ch == 0xFFFFFFFF ? U'?' : ch;
}

char32_t CQuadrilleCtrl::DrawnChar(const qcore::CharCell& cell) const
{
    switch (cell.nKind) {
    case qcore::CharCell::character: return cell.chCode;
    case qcore::CharCell::symbol: return m_look.chSpecial ? SymbolChar() : cell.chCode;
    default: return kContinuation;
    }
}

void CQuadrilleCtrl::GetDrawnChars(const qcore::ByteWindow& window, LONGLONG nFirst, int nCount, std::u32string& chars) const
{
    // The values' bytes decoded at once, with what the window holds around them.
    const qcore::ByteSpan data = window.Data();
    const int nBytes = ValueBytes();
    const std::int64_t nFirstByte = qcore::ValueStart(m_dwGridStyle, nFirst) - data.nFirst;
    const std::int64_t nByteCount = static_cast<std::int64_t>(std::max(nCount, 0)) * nBytes;
    std::vector<qcore::CharCell> cells(static_cast<size_t>(nByteCount));
    if (nFirstByte >= 0 && nFirstByte + nByteCount <= data.nCount)
        m_charSet.DecodeCells(data.pBytes, static_cast<size_t>(data.nCount), static_cast<std::uint64_t>(data.nFirst),
                              static_cast<size_t>(nFirstByte), static_cast<size_t>(nByteCount), cells.data());
    chars.resize(static_cast<size_t>(std::max(nCount, 0)));
    const std::int64_t nLowByte = CharBytePosition(nFirst) - qcore::ValueStart(m_dwGridStyle, nFirst);
    // In the system's code page a word shows the symbol only when the whole word is below 32,
    // as the character field always had it; its low byte's character otherwise.
    const bool bWordRule = nBytes == 2 && m_charSet.GetId() == QCCS_SYSTEM;
    for (int n = 0; n < nCount; ++n) {
        qcore::CharCell cell = cells[static_cast<size_t>(n * nBytes + nLowByte)];
        if (bWordRule && cell.nKind == qcore::CharCell::symbol &&
            cells[static_cast<size_t>(n * nBytes + (1 - nLowByte))].chCode != 0)
            cell.nKind = qcore::CharCell::character;
        chars[static_cast<size_t>(n)] = DrawnChar(cell);
    }
}

qcore::CharCell CQuadrilleCtrl::CharCellOf(std::int64_t nIndex) const
{
    qcore::ByteWindow window;
    ReadValues(window, nIndex, 1);
    const qcore::ByteSpan span = window.Data();
    const std::int64_t nAt = CharBytePosition(nIndex) - span.nFirst;
    qcore::CharCell cell;
    if (nAt >= 0 && nAt < span.nCount)
        m_charSet.DecodeCells(span.pBytes, static_cast<size_t>(span.nCount), static_cast<std::uint64_t>(span.nFirst),
                              static_cast<size_t>(nAt), 1, &cell);
    return cell;
}

CString CQuadrilleCtrl::FormatValue(int nKind, int nValue, int nBytes) const
{
    return CString(qcore::FormatValue(nKind, nValue, nBytes, m_dwGridStyle, m_look.chSpecial));
}

CString CQuadrilleCtrl::GetCellText(int nField, int nValue) const
{
    if (nField < 0 || nField >= QCF_COUNT)
        return CString();
    return CString(qcore::CellText(nField, nValue, m_look.nFieldDigits[nField], m_dwGridStyle, m_look.chSpecial));
}

ULONGLONG CQuadrilleCtrl::AddressOf(LONGLONG nIndex) const
{
    // A block's addresses are int sums, as its hosts count them.
    return m_data.bHostSource ? static_cast<std::uint64_t>(m_data.nOffsetAddress + nIndex)
                              : static_cast<std::uint32_t>(m_data.nOffsetAddress) + static_cast<std::uint32_t>(nIndex);
}

CString CQuadrilleCtrl::GetAddressText(LONGLONG nIndex) const
{
    return CString(qcore::AddressCellText(AddressOf(nIndex), m_look.nFieldDigits[QCF_ADDRESS]));
}

CString CQuadrilleCtrl::UnreadableText(int nField) const
{
    return CString(qcore::UnreadableCellText(m_look.nFieldDigits[nField]));
}
