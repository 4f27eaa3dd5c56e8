#pragma once
// PieceTable: a document's bytes as a list of pieces, each a run of the base (the file as it is
// on disk) or of added bytes held in memory, so that it costs memory for the edits only.
//
// Added bytes live in chunks that never move or change once written, held by shared pointers:
// a copy of the table (a snapshot) reads the same bytes for ever, on any thread, while the
// original goes on appending to the same chunks past what the copy refers to.
#include "QuadrilleSource.h"

#include <memory>
#include <vector>

namespace qcore {

// Where a run of bytes comes from: the base at nOffset, or added chunk nChunk at nOffset.
struct Span {
    std::uint64_t nOffset;
    std::uint64_t nLength;
    std::uint32_t nChunk;
};
constexpr std::uint32_t kBaseChunk = 0xFFFFFFFF;

std::uint64_t TotalLength(const std::vector<Span>& spans);

using Chunk = std::vector<std::uint8_t>;

class PieceTable {
public:
    // The document is the whole base, one piece.
    explicit PieceTable(std::shared_ptr<IQuadrilleSource> pBase);

    std::uint64_t GetSize() const { return m_pieces.empty() ? 0 : m_pieces.back().nEnd; }

    // Reads as IQuadrilleSource::Read does, one base read for each piece of the base in the
    // range; a base read that comes back short ends the read there.
    std::size_t Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) const;

    // The reference of each byte: the byte itself where it is the base's, moved or not; the
    // base's byte at the same position where it was added; past the base's end, the added
    // byte inverted, so that it differs.
    std::size_t ReadReference(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) const;

    // Copies nCount bytes into the added chunks and gives the span that now holds them.
    Span Append(const std::uint8_t* pData, std::size_t nCount);

    // Replaces nErase bytes from nPosition (both within the document) by the spans given, and
    // returns the spans it took out, so that the opposite replacement restores the bytes.
    std::vector<Span> Replace(std::uint64_t nPosition, std::uint64_t nErase, const std::vector<Span>& inserted);

    // Calls fn(span, nDocumentPosition) for each piece in document order.
    template <typename Fn> void ForEachPiece(Fn fn) const
    {
        std::uint64_t nStart = 0;
        for (const Piece& piece : m_pieces) {
            fn(piece.span, nStart);
            nStart = piece.nEnd;
        }
    }

    // Reads the base through another source that holds the same bytes (for another thread).
    void ReadBaseThrough(std::shared_ptr<IQuadrilleSource> pBase) { m_pBase = std::move(pBase); }
    const std::shared_ptr<IQuadrilleSource>& GetBase() const { return m_pBase; }

    // The document becomes the whole of a new base, one piece. The added chunks stay, and
    // pAdopt, when given, becomes the next one (number GetChunkCount() before the call). All or
    // nothing.
    void ResetToBase(std::shared_ptr<IQuadrilleSource> pBase, std::shared_ptr<Chunk> pAdopt = nullptr);
    std::uint32_t GetChunkCount() const { return static_cast<std::uint32_t>(m_chunks.size()); }

    std::size_t GetMemoryUsed() const;

private:
    struct Piece {
        Span span;
        std::uint64_t nEnd;  // the document position just past the piece
    };

    std::size_t FindPiece(std::uint64_t nPosition) const;
    std::uint64_t PieceStart(std::size_t nIndex) const { return nIndex ? m_pieces[nIndex - 1].nEnd : 0; }
    // Splits the piece around nPosition and returns the index of the piece that starts there.
    std::size_t SplitAt(std::uint64_t nPosition);
    // Joins the piece at nIndex to the one before it when they continue each other.
    void JoinAt(std::size_t nIndex);

    // Calls fn(span, nSkip, nDocumentPosition, pBuffer, nCount) for each piece's part of the
    // range (nSkip bytes into the span), which gives how many bytes it produced; stops at the
    // first that gives fewer.
    template <typename Fn> std::size_t ForEachPart(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount, Fn fn) const;
    std::uint32_t AdoptChunk(std::shared_ptr<Chunk> pChunk);
    const std::uint8_t* AddedBytes(const Span& span, std::uint64_t nSkip) const;
    std::size_t ReadSpan(const Span& span, std::uint64_t nSkip, std::uint8_t* pBuffer, std::size_t nCount) const;

    std::shared_ptr<IQuadrilleSource> m_pBase;
    std::vector<Piece> m_pieces;
    std::vector<std::shared_ptr<Chunk>> m_chunks;
    std::uint32_t m_nOpenChunk;  // the chunk small appends fill, kBaseChunk before the first
    std::size_t m_nOpenUsed;
};

// A piece table read as a source with the table's reference: the edit layer's document, or a
// snapshot of it that no one changes.
class PieceSource : public IQuadrilleSource {
public:
    explicit PieceSource(PieceTable table) : m_table(std::move(table)) {}

    std::uint64_t GetSize() const override { return m_table.GetSize(); }
    std::size_t Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
    {
        return m_table.Read(nPosition, pBuffer, nCount);
    }
    bool HasReference() const override { return true; }
    std::size_t ReadReference(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
    {
        return m_table.ReadReference(nPosition, pBuffer, nCount);
    }

protected:
    PieceTable m_table;
};

}  // namespace qcore
