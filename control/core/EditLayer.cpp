/*
 * Carries out each edit as a replacement in the piece table and records it as a step with the
 * spans it removed and inserted, so that undo and redo are one replacement with the two span lists
 * swapped. m_nDone divides m_steps: the steps before it are applied, those from it on can be
 * redone, and the save point is a value of the same counter. Write and Erase check a request
 * before Apply touches the table or the history.
 */
#include "EditLayer.h"

#include <algorithm>

namespace qcore {

EditLayer::EditLayer(std::shared_ptr<IQuadrilleSource> pBase)
    : PieceSource(PieceTable(std::move(pBase))), m_nDone(0), m_nSavePoint(0), m_bGroupOpen(false), m_bGroupHasStep(false)
{
}

bool EditLayer::Overwrite(std::uint64_t nPosition, const std::uint8_t* pData, std::size_t nCount, const CaretRecord& before,
                          const CaretRecord& after)
{
    return Write(nPosition, pData, nCount, false, before, after);
}

bool EditLayer::Insert(std::uint64_t nPosition, const std::uint8_t* pData, std::size_t nCount, const CaretRecord& before,
                       const CaretRecord& after)
{
    return Write(nPosition, pData, nCount, true, before, after);
}

bool EditLayer::Write(std::uint64_t nPosition, const std::uint8_t* pData, std::size_t nCount, bool bInsert,
                      const CaretRecord& before, const CaretRecord& after)
{
    const std::uint64_t nSize = GetSize();
    const std::uint64_t nGrowsFrom = bInsert ? nSize : nPosition;  // where the new end is counted from
    // Subtracting from the largest 64-bit number keeps the overflow test itself from wrapping.
    if (nPosition > nSize || nCount > ~std::uint64_t(0) - nGrowsFrom || (!pData && nCount))
        return false;
    m_lastReplacements.clear();
    // Overwriting 5 bytes at position 8 of a 10-byte document erases 2 and puts in 5, so the size
    // becomes 13.
    if (nCount)
        Apply(nPosition, bInsert ? 0 : std::min<std::uint64_t>(nCount, nSize - nPosition), pData, nCount, before, after);
    return true;
}

bool EditLayer::Erase(std::uint64_t nPosition, std::uint64_t nCount, const CaretRecord& before, const CaretRecord& after)
{
    const std::uint64_t nSize = GetSize();
    // The position is tested first, so the subtraction cannot go below zero.
    if (nPosition > nSize || nCount > nSize - nPosition)
        return false;
    m_lastReplacements.clear();
    if (nCount)
        Apply(nPosition, nCount, nullptr, 0, before, after);
    return true;
}

void EditLayer::Apply(std::uint64_t nPosition, std::uint64_t nErase, const std::uint8_t* pData, std::size_t nCount,
                      const CaretRecord& before, const CaretRecord& after)
{
    m_plan.reset();  // before the append, which may add the chunk a plan's copies were to be
    std::vector<Span> inserted;
    if (nCount)
        inserted.push_back(m_table.Append(pData, nCount));
    // The step goes in first and the redo steps go last, so that running out of memory on the
    // way leaves the document and the history as they were.
    m_steps.push_back(Step{ nPosition, {}, std::move(inserted), before, after, m_bGroupOpen && m_bGroupHasStep });
    try {
        m_steps.back().removed = m_table.Replace(nPosition, nErase, m_steps.back().inserted);
    } catch (...) {
        m_steps.pop_back();
        throw;
    }
    // With 5 steps and m_nDone at 3, the new step stands at index 5; steps 3 and 4 go and it moves
    // down to 3.
    m_steps.erase(m_steps.begin() + static_cast<std::ptrdiff_t>(m_nDone), m_steps.end() - 1);
    // A save point above m_nDone lay among the dropped steps; one equal to it can still be reached
    // by undo.
    if (m_nSavePoint != kNoSavePoint && m_nSavePoint > m_nDone)
        m_nSavePoint = kNoSavePoint;
    ++m_nDone;
    // Set after the step is stored, so a group's first step is not joined and its later ones are.
    m_bGroupHasStep = m_bGroupOpen;
    m_lastReplacements = { Replacement{ nPosition, nErase, nCount } };
}

void EditLayer::BeginGroup()
{
    m_bGroupOpen = true;
    m_bGroupHasStep = false;
}

std::optional<CaretRecord> EditLayer::Undo()
{
    return Travel(true);
}

std::optional<CaretRecord> EditLayer::Redo()
{
    return Travel(false);
}

// After the counter moves, m_steps[m_nDone] is the step just undone or the next one to redo. In
// both directions its bJoined tells whether the group goes on, so one loop condition serves both.
std::optional<CaretRecord> EditLayer::Travel(bool bBack)
{
    m_bGroupOpen = false;
    m_lastReplacements.clear();
    if (bBack ? !CanUndo() : !CanRedo())
        return std::nullopt;
    m_plan.reset();
    CaretRecord caret{};
    do {
        const Step& step = m_steps[bBack ? m_nDone - 1 : m_nDone];
        const std::vector<Span>& taken = bBack ? step.inserted : step.removed;
        const std::vector<Span>& given = bBack ? step.removed : step.inserted;
        // Undo goes from the newest step back and redo forward, so each recorded position meets
        // the document size and layout it was recorded for.
        m_table.Replace(step.nPosition, TotalLength(taken), given);
        m_lastReplacements.push_back({ step.nPosition, TotalLength(taken), TotalLength(given) });
        m_nDone = bBack ? m_nDone - 1 : m_nDone + 1;
        caret = bBack ? step.before : step.after;
    } while (m_nDone > 0 && m_nDone < m_steps.size() && m_steps[m_nDone].bJoined);
    return caret;
}

void EditLayer::SetSavePoint()
{
    m_nSavePoint = m_nDone;
    m_bGroupOpen = false;
}

void EditLayer::DropHistory()
{
    // Worked out before m_nDone is cleared: a save point at the present state becomes 0, any other
    // becomes unreachable, and IsModified answers as before.
    m_nSavePoint = m_nSavePoint == m_nDone ? 0 : kNoSavePoint;
    m_steps = std::vector<Step>();
    m_nDone = 0;
    // An open group stays open, but its next step must not join one that is gone.
    m_bGroupHasStep = false;
    m_plan.reset();
}

std::shared_ptr<IQuadrilleSource> EditLayer::Snapshot(std::shared_ptr<IQuadrilleSource> pBase) const
{
    PieceTable table(m_table);
    if (pBase)
        table.ReadBaseThrough(std::move(pBase));
    return std::make_shared<PieceSource>(std::move(table));
}

std::size_t EditLayer::StepsMemory(const std::vector<Step>& steps)
{
    std::size_t nBytes = steps.capacity() * sizeof(Step);
    for (const Step& step : steps)
        nBytes += (step.removed.capacity() + step.inserted.capacity()) * sizeof(Span);
    return nBytes;
}

std::size_t EditLayer::GetMemoryUsed() const
{
    std::size_t nBytes = sizeof(*this) + m_table.GetMemoryUsed() + StepsMemory(m_steps);
    // A plan with nothing to copy has no pCopies.
    if (m_plan)
        nBytes += StepsMemory(m_plan->steps) + (m_plan->pCopies ? m_plan->pCopies->capacity() : 0);
    return nBytes;
}

}  // namespace qcore
