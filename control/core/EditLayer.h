#pragma once
// EditLayer: a document edited over a base source (the file as it is on disk), with unlimited
// undo. It is itself a source: the document's bytes. It holds the edits only, never a copy of
// the file, so that a file of any size opens and edits in memory that grows with the edits.
// The base must keep its bytes while it is the base; a base read that comes back short ends
// the layer's read there.
//
// The reference (for colouring changed values): a byte that comes from the base unchanged
// reads as its own reference wherever it now stands, so that bytes only moved by an insert or
// an erase are not changed; any other byte has the base's byte at the same position as its
// reference, so that a typed byte counts as changed unless the file has that value there;
// past the base's end the reference is the byte inverted, which always differs.
//
// Saving: the program writes the document to a new file, which replaces the old one; the new
// file then becomes the base and the history stays usable. The bytes the saved document holds
// are the new file's from then on, wherever the history moves them; the history may also refer
// to bytes of the old base that the document no longer holds, and those are copied into memory
// before the replace, as far as a limit allows:
//     PrepareRebase(limit)  -> TooLarge: DropHistory() (saying so) and PrepareRebase again
//     write the document, replace the file
//     Rebase(new base)      -> the document is the new file; SetSavePoint()
// A save that fails or is cancelled before the replace simply does not call Rebase: the
// prepared copies are dropped with the next edit, undo or redo, and nothing else changed.
#include "PieceTable.h"
#include "TaskProgress.h"

#include <optional>
#include <vector>

namespace qcore {

// The caret and selection a step starts from and leaves, as the program gives them; the layer
// keeps them for Undo and Redo to give back and never looks inside.
struct CaretRecord {
    std::uint64_t nFirst;
    std::uint64_t nLast;
    std::uint64_t nAnchor;
    std::uint32_t nField;
};
inline bool operator==(const CaretRecord& a, const CaretRecord& b)
{
    return a.nFirst == b.nFirst && a.nLast == b.nLast && a.nAnchor == b.nAnchor && a.nField == b.nField;
}

// A change of the document's bytes: nRemoved bytes at nPosition replaced by nInserted others.
struct Replacement {
    std::uint64_t nPosition;
    std::uint64_t nRemoved;
    std::uint64_t nInserted;
};
inline bool operator==(const Replacement& a, const Replacement& b)
{
    return a.nPosition == b.nPosition && a.nRemoved == b.nRemoved && a.nInserted == b.nInserted;
}

enum class RebaseResult {
    Ready,       // Rebase may follow
    TooLarge,    // the copies would pass the limit (or memory); nothing was copied
    ReadFailed,  // the old base did not give the bytes; nothing was kept
    Cancelled,   // the progress callback stopped it; nothing was kept
};

class EditLayer : public PieceSource {
public:
    explicit EditLayer(std::shared_ptr<IQuadrilleSource> pBase);

    // Edits, one undo step each. A request past the end, one whose end overflows, or one
    // without data is refused with false and changes nothing; an empty one makes no step.
    // Overwrite may start at the end and run past it: the document grows.
    bool Overwrite(std::uint64_t nPosition, const std::uint8_t* pData, std::size_t nCount, const CaretRecord& before,
                   const CaretRecord& after);
    bool Insert(std::uint64_t nPosition, const std::uint8_t* pData, std::size_t nCount, const CaretRecord& before,
                const CaretRecord& after);
    bool Erase(std::uint64_t nPosition, std::uint64_t nCount, const CaretRecord& before, const CaretRecord& after);

    // The steps made between BeginGroup and EndGroup undo and redo as one (the values typed in
    // one run of the in-place editor). Groups do not nest: BeginGroup, Undo and Redo end an
    // open group first, and so do a save point and a rebase, so that a group never hides the
    // state that was saved.
    void BeginGroup();
    void EndGroup() { m_bGroupOpen = false; }

    bool CanUndo() const { return m_nDone > 0; }
    bool CanRedo() const { return m_nDone < m_steps.size(); }
    // Undoes the last group and gives the caret record from before its first step, or nothing
    // when there is nothing to undo. Redo gives the record from after the group's last step.
    // A new edit after undos drops what could be redone.
    std::optional<CaretRecord> Undo();
    std::optional<CaretRecord> Redo();
    // What the last edit, Undo or Redo did to the bytes, in the order it did it (none when it
    // changed nothing), so that what marks places in the document can follow them.
    const std::vector<Replacement>& GetLastReplacements() const { return m_lastReplacements; }

    // The document is modified whenever the history stands anywhere but at the save point; a
    // save point dropped with the redo steps is never reached again.
    void SetSavePoint();
    bool IsModified() const { return m_nDone != m_nSavePoint; }
    // Forgets every step; the document and whether it is modified stay.
    void DropHistory();

    // The bytes of the old base the history refers to that the document no longer holds: what
    // PrepareRebase copies.
    std::uint64_t CountRebaseBytes() const;
    RebaseResult PrepareRebase(std::uint64_t nMaxBytes, ITaskProgress* pProgress = nullptr);
    // Takes the new base, which must hold the document's bytes; false (nothing changes) when
    // nothing is prepared for the document as it is, or the size differs.
    bool Rebase(std::shared_ptr<IQuadrilleSource> pNewBase);

    // An independent, read-only copy of the document as it is now, which reads the same bytes
    // for ever while the layer goes on; it costs the pieces, not the bytes. It reads the base
    // through pBase when given (the same bytes, e.g. the raw reader under the layer's page
    // cache, which belongs to this thread), else through the layer's base, whose Read must
    // then be thread-safe for the snapshot to go to another thread. The snapshot keeps that
    // base alive.
    std::shared_ptr<IQuadrilleSource> Snapshot(std::shared_ptr<IQuadrilleSource> pBase = nullptr) const;

    // Memory held for the edits, the history and any prepared rebase.
    std::size_t GetMemoryUsed() const;

private:
    struct Step {
        std::uint64_t nPosition;
        std::vector<Span> removed;   // what Undo puts back
        std::vector<Span> inserted;  // what Redo puts back
        CaretRecord before;
        CaretRecord after;
        bool bJoined;  // undone and redone with the step before it
    };
    struct RebasePlan {
        std::shared_ptr<Chunk> pCopies;  // becomes chunk nCopiesChunk
        std::uint32_t nCopiesChunk;
        std::vector<Step> steps;  // the history as it reads over the new base
    };
    static constexpr std::size_t kNoSavePoint = ~std::size_t(0);

    bool Write(std::uint64_t nPosition, const std::uint8_t* pData, std::size_t nCount, bool bInsert, const CaretRecord& before,
               const CaretRecord& after);
    // Undoes (bBack) or redoes one group, its steps in turn.
    std::optional<CaretRecord> Travel(bool bBack);
    // Replaces nErase bytes at nPosition by nCount bytes of pData, as a new step.
    void Apply(std::uint64_t nPosition, std::uint64_t nErase, const std::uint8_t* pData, std::size_t nCount,
               const CaretRecord& before, const CaretRecord& after);
    static std::size_t StepsMemory(const std::vector<Step>& steps);

    std::vector<Step> m_steps;
    std::size_t m_nDone;  // steps applied; the ones after them can be redone
    std::size_t m_nSavePoint;
    bool m_bGroupOpen;
    bool m_bGroupHasStep;
    std::vector<Replacement> m_lastReplacements;
    std::optional<RebasePlan> m_plan;  // dropped by every change of the document or history
};

}  // namespace qcore
