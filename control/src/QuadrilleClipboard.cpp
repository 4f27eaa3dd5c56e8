// Copying: the grid's clipboard format, the text and bytes a copy puts on the clipboard, and
// the grid's own Copy and WM_COPY.
#include "QuadrilleClipboard.h"

#include "QuadrilleCtrl.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {
// Bytes read, and text made, a piece at a time: a progress report and a cancel between pieces.
constexpr std::size_t kPiece = 1 << 20;
}  // namespace

// Any block held before is freed first. The size kept is the one asked for, so an empty block
// reports 0 although one byte was allocated.
bool CGlobalMemory::Allocate(std::size_t nBytes)
{
    Free();
    // A movable block of zero bytes would come back discarded and could not be locked, hence at
    // least one.
    m_hMemory = ::GlobalAlloc(GMEM_MOVEABLE, std::max<std::size_t>(nBytes, 1));
    if (!m_hMemory)
        return false;
    m_pData = static_cast<std::uint8_t*>(::GlobalLock(m_hMemory));
    if (!m_pData) {
        Free();
        return false;
    }
    m_nSize = nBytes;
    return true;
}

void CGlobalMemory::Free()
{
    if (m_pData)
        ::GlobalUnlock(m_hMemory);
    if (m_hMemory)
        ::GlobalFree(m_hMemory);
    m_hMemory = nullptr;
    m_pData = nullptr;
    m_nSize = 0;
}

// On success the system owns the handle, so it is forgotten here and not freed. On failure it is
// still ours and Free releases it; m_pData is already null then, so it isn't unlocked twice.
bool CGlobalMemory::GiveToClipboard(UINT nFormat)
{
    if (!m_hMemory)
        return false;
    ::GlobalUnlock(m_hMemory);
    m_pData = nullptr;
    if (!::SetClipboardData(nFormat, m_hMemory)) {
        Free();
        return false;
    }
    m_hMemory = nullptr;
    m_nSize = 0;
    return true;
}

CQuadrilleClip::Outcome CQuadrilleClip::ReadBytes(IQuadrilleSource& source, std::uint64_t nPosition, std::size_t nCount,
                                                  ITaskProgress* pProgress)
{
    if (!m_bytes.Allocate(nCount))
        return Outcome::NoMemory;
    // 2,500,000 bytes, for example, are read as 1,048,576, 1,048,576 and 402,848. A short read
    // ends the copy, and a cancel counts even after the last piece.
    for (std::size_t nDone = 0; nDone < nCount;) {
        const std::size_t nWant = std::min(kPiece, nCount - nDone);
        if (source.Read(nPosition + nDone, m_bytes.GetData() + nDone, nWant) != nWant)
            return Outcome::ReadFailed;
        nDone += nWant;
        if (pProgress && !pProgress->Continue(nDone, nCount))
            return Outcome::Cancelled;
    }
    return Outcome::Done;
}

// Works on the bytes ReadBytes left in m_bytes, so that call comes first.
CQuadrilleClip::Outcome CQuadrilleClip::MakeText(qcore::CopyKind nKind, std::size_t nPerRow)
{
    const std::size_t nCount = m_bytes.GetSize();
    const std::uint64_t nLength = qcore::CopyTextLength(nKind, nCount, nPerRow);
    // The bound keeps the added terminator from wrapping the size to zero.
    if (nLength >= SIZE_MAX || !m_text.Allocate(static_cast<std::size_t>(nLength) + 1))
        return Outcome::NoMemory;
    m_nTextFormat = CF_TEXT;
    // The writer's text of each piece goes straight into the clipboard's memory.
    qcore::CopyWriter writer(nKind, nCount, nPerRow);
    char* pOut = reinterpret_cast<char*>(m_text.GetData());
    std::string strPiece;
    // Nothing checks the room left here: CopyTextLength must never count less than the writer
    // produces.
    const auto Flush = [&] {
        std::memcpy(pOut, strPiece.data(), strPiece.size());
        pOut += strPiece.size();
        strPiece.clear();
    };
    for (std::size_t nDone = 0; nDone < nCount; nDone += kPiece) {
        writer.Write(m_bytes.GetData() + nDone, std::min(kPiece, nCount - nDone), strPiece);
        Flush();
    }
    writer.Finish(strPiece);
    Flush();
    *pOut = '\0';
    return Outcome::Done;
}

CQuadrilleClip::Outcome CQuadrilleClip::MakePlainText(const qcore::CharSet& charSet, std::uint64_t nPosition)
{
    const std::u16string strText = charSet.CopyTextUtf16(m_bytes.GetData(), m_bytes.GetSize(), nPosition);
    // The terminator is included: three UTF-16 units take (3 + 1) * 2 = 8 bytes.
    if (!m_text.Allocate((strText.size() + 1) * sizeof(char16_t)))
        return Outcome::NoMemory;
    m_nTextFormat = CF_UNICODETEXT;
    std::memcpy(m_text.GetData(), strText.c_str(), (strText.size() + 1) * sizeof(char16_t));
    return Outcome::Done;
}

// Both blocks are given away or freed, so a clip can be put only once. The result tells of the
// text alone.
bool CQuadrilleClip::Put(HWND hWndOwner)
{
    if (!::OpenClipboard(hWndOwner))
        return false;
    ::EmptyClipboard();
    const bool bText = m_text.GiveToClipboard(m_nTextFormat);
    m_bytes.GiveToClipboard(CQuadrilleCtrl::GetBytesClipboardFormat());
    ::CloseClipboard();
    return bText;
}

UINT CQuadrilleCtrl::GetBytesClipboardFormat()
{
    static const UINT nFormat = ::RegisterClipboardFormatA("Quadrille Bytes");
    return nFormat;
}

BOOL CQuadrilleCtrl::Copy()
{
    if (m_data.nValueCount == 0)
        return FALSE;
    const std::int64_t nSize = ValueBytes();
    // Both ends of the selection are included: values 3 to 5 of two bytes each make 6 bytes, read
    // from position 6.
    const auto nCount = static_cast<std::uint64_t>((m_caret.nSelLast - m_caret.nSelFirst + 1) * nSize);
    if (nCount > QC_MAX_COPY_BYTES)
        return FALSE;
    CQuadrilleClip clip;
    using Outcome = CQuadrilleClip::Outcome;
    const std::size_t nPerRow = static_cast<std::size_t>(std::max(m_geometry.nValuesPerRow, 0) * nSize);
    // The chain stops at the first failure, so the old clipboard content is emptied only once
    // bytes and text are both ready.
    return clip.ReadBytes(*m_data.pSource, static_cast<std::uint64_t>(m_caret.nSelFirst * nSize),
                          static_cast<std::size_t>(nCount), nullptr) == Outcome::Done &&
           clip.MakeText(qcore::CopyKind::Hex, nPerRow) == Outcome::Done && clip.Put(m_hWnd);
}

LRESULT CQuadrilleCtrl::OnCopy(WPARAM, LPARAM)
{
    Copy();
    return 0;
}
