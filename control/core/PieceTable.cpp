/*
 * Edits change a sorted list of pieces and leave the bytes themselves alone. New bytes go in
 * through Append, whose span is then handed to Replace; Replace splits pieces at both ends of the
 * range, swaps the spans between them, shifts the later ends and joins what continues. Reads find
 * their first piece by binary search on nEnd and walk on from there. All of it relies on pieces
 * that are never empty and whose ends rise strictly, each piece starting where the one before it
 * ends.
 */
#include "PieceTable.h"

#include <algorithm>
#include <cstring>

namespace qcore {

namespace {

// Small appends share chunks of this size; a larger one gets a chunk of its own.
constexpr std::size_t kChunkSize = 64 * 1024;

// Holds for base pieces too, as they share kBaseChunk: offset 100 with length 20 is continued by
// offset 120.
bool Continues(const Span& before, const Span& after)
{
    return before.nChunk == after.nChunk && before.nOffset + before.nLength == after.nOffset;
}

}  // namespace

std::uint64_t TotalLength(const std::vector<Span>& spans)
{
    std::uint64_t nLength = 0;
    for (const Span& span : spans)
        nLength += span.nLength;
    return nLength;
}

PieceTable::PieceTable(std::shared_ptr<IQuadrilleSource> pBase) : m_nOpenChunk(kBaseChunk), m_nOpenUsed(0)
{
    ResetToBase(std::move(pBase));
}

void PieceTable::ResetToBase(std::shared_ptr<IQuadrilleSource> pBase, std::shared_ptr<Chunk> pAdopt)
{
    std::vector<Piece> pieces;
    // An empty base gives no piece at all, which keeps zero-length pieces out of the list.
    if (const std::uint64_t nSize = pBase->GetSize())
        pieces.push_back(Piece{ Span{ 0, nSize, kBaseChunk }, nSize });
    if (pAdopt)
        AdoptChunk(std::move(pAdopt));
    // What can throw, building the list and adopting the chunk, is done by now; the swap and the
    // move cannot fail.
    m_pieces.swap(pieces);
    m_pBase = std::move(pBase);
}

// The index returned is what spans store as nChunk, so chunks are only added at the end and never
// removed or reordered.
std::uint32_t PieceTable::AdoptChunk(std::shared_ptr<Chunk> pChunk)
{
    m_chunks.push_back(std::move(pChunk));
    return static_cast<std::uint32_t>(m_chunks.size() - 1);
}

std::size_t PieceTable::FindPiece(std::uint64_t nPosition) const
{
    // Finds the first piece that ends past nPosition. With ends 10 and 25, position 9 gives piece
    // 0, position 10 gives piece 1, and position 25, the document's end, gives 2, which is no
    // piece.
    const auto it = std::partition_point(m_pieces.begin(), m_pieces.end(),
                                         [nPosition](const Piece& piece) { return piece.nEnd <= nPosition; });
    return static_cast<std::size_t>(it - m_pieces.begin());
}

const std::uint8_t* PieceTable::AddedBytes(const Span& span, std::uint64_t nSkip) const
{
    return m_chunks[span.nChunk]->data() + static_cast<std::size_t>(span.nOffset + nSkip);
}

std::size_t PieceTable::ReadSpan(const Span& span, std::uint64_t nSkip, std::uint8_t* pBuffer, std::size_t nCount) const
{
    if (span.nChunk == kBaseChunk)
        return m_pBase->Read(span.nOffset + nSkip, pBuffer, nCount);
    std::memcpy(pBuffer, AddedBytes(span, nSkip), nCount);
    return nCount;
}

template <typename Fn>
std::size_t PieceTable::ForEachPart(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount, Fn fn) const
{
    const std::uint64_t nSize = GetSize();
    if (nPosition >= nSize)
        return 0;
    // With the count cut to what the document holds, the loop below ends before i can run past the
    // last piece.
    nCount = static_cast<std::size_t>(std::min<std::uint64_t>(nCount, nSize - nPosition));
    std::size_t nDone = 0;
    for (std::size_t i = FindPiece(nPosition); nDone < nCount; ++i) {
        const std::uint64_t nAt = nPosition + nDone;
        const Span& span = m_pieces[i].span;
        // Above zero only in the first piece, when the range starts inside it.
        const std::uint64_t nSkip = nAt - PieceStart(i);
        const std::size_t nPart = static_cast<std::size_t>(std::min<std::uint64_t>(nCount - nDone, span.nLength - nSkip));
        const std::size_t nGot = fn(span, nSkip, nAt, pBuffer + nDone, nPart);
        nDone += nGot;
        if (nGot < nPart)
            break;
    }
    return nDone;
}

std::size_t PieceTable::Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) const
{
    return ForEachPart(nPosition, pBuffer, nCount,
                       [this](const Span& span, std::uint64_t nSkip, std::uint64_t, std::uint8_t* pOut, std::size_t nPart) {
                           return ReadSpan(span, nSkip, pOut, nPart);
                       });
}

std::size_t PieceTable::ReadReference(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) const
{
    const std::uint64_t nBaseSize = m_pBase->GetSize();
    return ForEachPart(nPosition, pBuffer, nCount,
                       [this, nBaseSize](const Span& span, std::uint64_t nSkip, std::uint64_t nAt, std::uint8_t* pOut,
                                         std::size_t nPart) -> std::size_t {
                           if (span.nChunk == kBaseChunk)
                               return ReadSpan(span, nSkip, pOut, nPart);
                           // The part of an added run that still lies over the base is read from
                           // there. With a base of 100 bytes, 10 added bytes at 95 take 5 from the
                           // base and 5 inverted.
                           const std::size_t nInBase =
                               nAt < nBaseSize ? static_cast<std::size_t>(std::min<std::uint64_t>(nPart, nBaseSize - nAt)) : 0;
                           const std::size_t nRead = nInBase ? m_pBase->Read(nAt, pOut, nInBase) : 0;
                           // Stopping here keeps the bytes returned contiguous; the inverted ones
                           // would otherwise follow a gap.
                           if (nRead < nInBase)
                               return nRead;
                           const std::uint8_t* pAdded = AddedBytes(span, nSkip);
                           for (std::size_t k = nInBase; k < nPart; ++k)
                               pOut[k] = static_cast<std::uint8_t>(~pAdded[k]);
                           return nPart;
                       });
}

Span PieceTable::Append(const std::uint8_t* pData, std::size_t nCount)
{
    // An open chunk has its full size from the start and m_nOpenUsed counts the bytes taken, so
    // filling it never reallocates and pointers into it stay good.
    const bool bFits = m_nOpenChunk != kBaseChunk && nCount <= m_chunks[m_nOpenChunk]->size() - m_nOpenUsed;
    // The open chunk stays open here, and later small appends go on filling it.
    if (!bFits && nCount >= kChunkSize)
        return Span{ 0, nCount, AdoptChunk(std::make_shared<Chunk>(pData, pData + nCount)) };
    if (!bFits) {
        m_nOpenChunk = AdoptChunk(std::make_shared<Chunk>(kChunkSize));
        m_nOpenUsed = 0;
    }
    std::memcpy(m_chunks[m_nOpenChunk]->data() + m_nOpenUsed, pData, nCount);
    const Span span{ m_nOpenUsed, nCount, m_nOpenChunk };
    m_nOpenUsed += nCount;
    return span;
}

std::size_t PieceTable::SplitAt(std::uint64_t nPosition)
{
    const std::size_t i = FindPiece(nPosition);
    // At the document's end there is no piece to split, and the index returned is the number of
    // pieces.
    const std::uint64_t nStart = i < m_pieces.size() ? PieceStart(i) : nPosition;
    if (nStart == nPosition)
        return i;
    const std::uint64_t nHead = nPosition - nStart;
    const Span& span = m_pieces[i].span;
    // Built before the insert, which may move the pieces and leave the span reference dangling. A
    // piece over 10 to 30 at offset 0, split at 18, becomes a head of 8 bytes and a tail at offset
    // 8 with 12 bytes, still ending at 30.
    const Piece tail{ Span{ span.nOffset + nHead, span.nLength - nHead, span.nChunk }, m_pieces[i].nEnd };
    m_pieces.insert(m_pieces.begin() + static_cast<std::ptrdiff_t>(i + 1), tail);
    m_pieces[i].span.nLength = nHead;
    m_pieces[i].nEnd = nPosition;
    return i + 1;
}

void PieceTable::JoinAt(std::size_t nIndex)
{
    if (nIndex == 0 || nIndex >= m_pieces.size() || !Continues(m_pieces[nIndex - 1].span, m_pieces[nIndex].span))
        return;
    m_pieces[nIndex - 1].span.nLength += m_pieces[nIndex].span.nLength;
    m_pieces[nIndex - 1].nEnd = m_pieces[nIndex].nEnd;
    m_pieces.erase(m_pieces.begin() + static_cast<std::ptrdiff_t>(nIndex));
}

std::vector<Span> PieceTable::Replace(std::uint64_t nPosition, std::uint64_t nErase, const std::vector<Span>& inserted)
{
    // Splitting changes no byte, so a failure after it leaves the document as it was.
    const std::size_t a = SplitAt(nPosition);
    // Splitting at the later position second leaves index a valid. When nothing is erased the
    // boundary is already there and b equals a.
    const std::size_t b = SplitAt(nPosition + nErase);
    std::vector<Span> removed;
    removed.reserve(b - a);
    for (std::size_t i = a; i < b; ++i)
        removed.push_back(m_pieces[i].span);
    std::vector<Piece> fresh;
    fresh.reserve(inserted.size());
    std::uint64_t nEnd = nPosition;
    for (const Span& span : inserted) {
        // An empty span would repeat the end of the piece before it and break the strict order
        // FindPiece searches by.
        if (span.nLength == 0)
            continue;
        nEnd += span.nLength;
        fresh.push_back(Piece{ span, nEnd });
    }

    const auto at = [this](std::size_t i) { return m_pieces.begin() + static_cast<std::ptrdiff_t>(i); };
    // Making room is the last step that can throw; the copying, shifting and joining after it
    // allocate nothing.
    if (fresh.size() > b - a)
        m_pieces.insert(at(b), fresh.size() - (b - a), Piece{});
    else
        m_pieces.erase(at(a + fresh.size()), at(b));
    std::copy(fresh.begin(), fresh.end(), at(a));
    // Erasing 10 bytes at 50 and inserting 4 gives 54 - 60, which wraps to minus 6: a piece that
    // ended at 100 ends at 94.
    const std::uint64_t nShift = nEnd - (nPosition + nErase);  // modulo 2^64: shrinking works too
    for (std::size_t i = a + fresh.size(); i < m_pieces.size(); ++i)
        m_pieces[i].nEnd += nShift;
    // Goes from the seam after the new pieces back to the one before them, because a join erases
    // the piece at i and shifts those above it. With a = 3 and two new pieces it tries 5, 4 and 3.
    for (std::size_t i = a + fresh.size() + 1; i-- > a;)
        JoinAt(i);
    return removed;
}

std::size_t PieceTable::GetMemoryUsed() const
{
    // Capacities are counted, so reserved room is included, and a chunk shared with a copy counts
    // in full in each table.
    std::size_t nBytes = m_pieces.capacity() * sizeof(Piece) + m_chunks.capacity() * sizeof(m_chunks[0]);
    for (const auto& pChunk : m_chunks)
        nBytes += sizeof(Chunk) + pChunk->capacity();
    return nBytes;
}

}  // namespace qcore
