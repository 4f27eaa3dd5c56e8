#include "EditScript.h"

#include "SyntheticSource.h"
#include "core/EditLayer.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace core_tests {

namespace {

using qcore::CaretRecord;
using qcore::EditLayer;
using qcore::RebaseResult;

constexpr std::size_t kNoSavePoint = ~std::size_t(0);
constexpr std::size_t kSnapshots = 4;  // kept at once; the oldest goes

// A byte of the model and which byte it is: each byte written gets an identity of its own, so
// that a byte moved by an insert or an erase is still the same byte.
struct Cell {
    std::uint8_t nByte;
    std::uint32_t nId;
};
using Cells = std::vector<Cell>;

// A file the document was based on: its bytes, the identities of the bytes it holds, and two
// sources over it: the layer's, which fails once the file is replaced, and the one snapshots
// read through, which stays.
struct Base {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> held;  // by identity
    std::shared_ptr<CVectorSource> pLayerSource;
    std::shared_ptr<CVectorSource> pSnapshotSource;

    bool Holds(std::uint32_t nId) const { return nId < held.size() && held.data()[nId]; }
};

// Whether the replacements a change told lead from the document before it to the one after:
// the size agrees, and every byte they keep is the same byte where they put it.
bool ReplacementsLead(Cells document, const Cells& after, const std::vector<qcore::Replacement>& replacements)
{
    constexpr std::uint32_t kPut = ~std::uint32_t(0);  // a byte a replacement put in
    for (const qcore::Replacement& r : replacements) {
        if (r.nPosition > document.size() || r.nRemoved > document.size() - r.nPosition)
            return false;
        const auto at = document.erase(document.begin() + static_cast<std::ptrdiff_t>(r.nPosition),
                                       document.begin() + static_cast<std::ptrdiff_t>(r.nPosition + r.nRemoved));
        document.insert(at, static_cast<std::size_t>(r.nInserted), Cell{ 0, kPut });
    }
    if (document.size() != after.size())
        return false;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (document[i].nId != kPut && document[i].nId != after[i].nId)
            return false;
    }
    return true;
}

std::shared_ptr<Base> MakeBase(const Cells& cells, std::uint32_t nIdCount)
{
    auto pBase = std::make_shared<Base>();
    pBase->held.resize(nIdCount);
    for (const Cell& cell : cells) {
        pBase->bytes.push_back(cell.nByte);
        pBase->held[cell.nId] = 1;
    }
    pBase->pLayerSource = std::make_shared<CVectorSource>(pBase->bytes);
    pBase->pSnapshotSource = std::make_shared<CVectorSource>(pBase->bytes);
    return pBase;
}

// The history as every state of the document, one a step.
class CEditModel {
public:
    explicit CEditModel(Cells initial) { m_states.push_back(std::move(initial)); }

    const Cells& Document() const { return m_states[m_nDone]; }
    bool IsModified() const { return m_nDone != m_nSavePoint; }
    bool CanUndo() const { return m_nDone > 0; }
    bool CanRedo() const { return m_nDone + 1 < m_states.size(); }

    void Edit(Cells document, const CaretRecord& before, const CaretRecord& after)
    {
        m_states.resize(m_nDone + 1);
        m_carets.resize(m_nDone);
        if (m_nSavePoint != kNoSavePoint && m_nSavePoint > m_nDone)
            m_nSavePoint = kNoSavePoint;
        if (m_bGroupOpen && m_bGroupHasStep) {
            m_states[m_nDone] = std::move(document);
            m_carets[m_nDone - 1].second = after;
        } else {
            m_states.push_back(std::move(document));
            m_carets.emplace_back(before, after);
            ++m_nDone;
        }
        m_bGroupHasStep = m_bGroupOpen;
    }

    std::optional<CaretRecord> Undo()
    {
        m_bGroupOpen = false;
        if (!CanUndo())
            return std::nullopt;
        --m_nDone;
        return m_carets[m_nDone].first;
    }

    std::optional<CaretRecord> Redo()
    {
        m_bGroupOpen = false;
        if (!CanRedo())
            return std::nullopt;
        ++m_nDone;
        return m_carets[m_nDone - 1].second;
    }

    void BeginGroup()
    {
        m_bGroupOpen = true;
        m_bGroupHasStep = false;
    }
    // A save point and a rebase end the group, as Undo and Redo do.
    void EndGroup() { m_bGroupOpen = false; }
    void SetSavePoint()
    {
        m_nSavePoint = m_nDone;
        m_bGroupOpen = false;
    }

    void DropHistory()
    {
        m_nSavePoint = m_nSavePoint == m_nDone ? 0 : kNoSavePoint;
        m_states = { Document() };
        m_carets.clear();
        m_nDone = 0;
        m_bGroupHasStep = false;
    }

    // The bytes of base found in some state of the history but not in the document.
    std::uint64_t CountMissing(const Base& base, std::uint32_t nIdCount) const
    {
        std::vector<char> seen(nIdCount, 0);
        char* pSeen = seen.data();
        for (const Cell& cell : Document())
            pSeen[cell.nId] = 1;
        std::uint64_t nMissing = 0;
        for (const Cells& state : m_states) {
            const Cell* pCells = state.data();
            for (std::size_t i = 0, n = state.size(); i < n; ++i)
                if (!pSeen[pCells[i].nId]) {
                    pSeen[pCells[i].nId] = 1;
                    nMissing += base.Holds(pCells[i].nId);
                }
        }
        return nMissing;
    }

private:
    std::vector<Cells> m_states;
    std::vector<std::pair<CaretRecord, CaretRecord>> m_carets;  // from state k to state k + 1
    std::size_t m_nDone = 0;
    std::size_t m_nSavePoint = 0;
    bool m_bGroupOpen = false;
    bool m_bGroupHasStep = false;
};

// What a source reads against the model's cells over a base: the bytes, and the reference rule.
std::string CompareSource(IQuadrilleSource& source, const Cells& cells, const Base& base)
{
    if (source.GetSize() != cells.size())
        return "size " + std::to_string(source.GetSize()) + ", model " + std::to_string(cells.size());
    std::vector<std::uint8_t> bytes(cells.size() + 3);
    if (source.Read(0, bytes.data(), bytes.size()) != cells.size())
        return "short read";
    const std::size_t nAt = cells.size() / 3;  // a read that starts inside a piece
    const std::size_t nPart = std::min<std::size_t>(16, cells.size() - nAt);
    if (source.Read(nAt, bytes.data() + nAt, nPart) != nPart)
        return "short read from " + std::to_string(nAt);
    std::vector<std::uint8_t> refs(cells.size());
    if (source.ReadReference(0, refs.data(), refs.size()) != cells.size())
        return "short reference read";
    // Plain pointers: this runs for every byte after every step, in unoptimised builds too.
    const Cell* pCells = cells.data();
    const std::uint8_t* pBaseBytes = base.bytes.data();
    const std::size_t nBaseSize = base.bytes.size();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::uint8_t nByte = pCells[i].nByte;
        if (bytes[i] != nByte)
            return "byte " + std::to_string(i) + " is " + std::to_string(bytes[i]) + ", model " + std::to_string(nByte);
        const bool bUnchanged = base.Holds(pCells[i].nId);
        const std::uint8_t nRef = refs[i];
        const bool bRefOk = bUnchanged ? nRef == nByte : i < nBaseSize ? nRef == pBaseBytes[i] : nRef != nByte;
        if (!bRefOk)
            return "reference " + std::to_string(i) + " is " + std::to_string(nRef) + (bUnchanged ? " for a base byte" : " for a changed byte");
    }
    return {};
}

class CCancelAll : public ITaskProgress {
public:
    bool Continue(std::uint64_t, std::uint64_t) override { return false; }
};

class CScript {
public:
    CScript(const std::uint8_t* pBytes, std::size_t nSize) : m_pBytes(pBytes), m_nSize(nSize) {}
    bool Byte(std::uint8_t& n)
    {
        if (m_nAt >= m_nSize)
            return false;
        n = m_pBytes[m_nAt++];
        return true;
    }
    bool Word(std::uint16_t& n)
    {
        std::uint8_t nLow, nHigh;
        if (!Byte(nLow) || !Byte(nHigh))
            return false;
        n = static_cast<std::uint16_t>(nLow | nHigh << 8);
        return true;
    }
    const std::uint8_t* Take(std::size_t nCount)
    {
        if (m_nSize - m_nAt < nCount)
            return nullptr;
        m_nAt += nCount;
        return m_pBytes + m_nAt - nCount;
    }

private:
    const std::uint8_t* m_pBytes;
    std::size_t m_nSize;
    std::size_t m_nAt = 0;
};

enum Op { kOverwrite, kInsert, kErase, kUndo, kRedo, kBeginGroup, kEndGroup, kSavePoint, kSave, kSnapshot, kBadRequest };

// The operation of a step's first byte: mostly edits, undos and redos, so that random scripts
// build long histories between the saves that may drop them.
Op OpOf(std::uint8_t nByte)
{
    static const struct {
        std::uint8_t nBelow;
        Op op;
    } ops[] = {
        { 60, kOverwrite }, { 110, kInsert }, { 150, kErase }, { 185, kUndo }, { 215, kRedo }, { 224, kBeginGroup },
        { 233, kEndGroup }, { 241, kSavePoint }, { 244, kSave }, { 251, kSnapshot },
    };
    for (const auto& entry : ops)
        if (nByte < entry.nBelow)
            return entry.op;
    return kBadRequest;
}

Cells InitialCells(std::size_t nSize)
{
    Cells cells;
    for (std::size_t i = 0; i < nSize; ++i)
        cells.push_back(Cell{ static_cast<std::uint8_t>(i * 37 + 11), static_cast<std::uint32_t>(i) });
    return cells;
}

class CEditRun {
public:
    explicit CEditRun(std::size_t nBaseSize)
        : m_bases{ MakeBase(InitialCells(nBaseSize), static_cast<std::uint32_t>(nBaseSize)) }, m_nIdCount(static_cast<std::uint32_t>(nBaseSize)),
          m_model(InitialCells(nBaseSize)), m_layer(m_bases[0]->pLayerSource)
    {
    }

    // Runs one step; false when the script ends. strError says what went wrong, if anything.
    bool Step(CScript& script, std::size_t nStep, std::string& strError)
    {
        std::uint8_t nOp;
        if (!script.Byte(nOp))
            return false;
        const Op op = OpOf(nOp);
        const Cells before = m_model.Document();
        m_bChanging = false;
        if (!Run(op, script, nStep, strError))
            return false;
        if (strError.empty() && m_bChanging && !ReplacementsLead(before, m_model.Document(), m_layer.GetLastReplacements()))
            strError = "the bytes told replaced";
        if (strError.empty())
            strError = Check();
        if (!strError.empty())
            strError = "step " + std::to_string(nStep) + " (op " + std::to_string(op) + "): " + strError;
        return true;
    }

private:
    std::uint64_t Size() const { return m_model.Document().size(); }

    Cells Written(Cells document, std::size_t nAt, const std::uint8_t* pData, std::size_t nCount, bool bInsert)
    {
        Cells written;
        for (std::size_t i = 0; i < nCount; ++i)
            written.push_back(Cell{ pData[i], m_nIdCount++ });
        const std::size_t nReplaced = bInsert ? 0 : std::min(nCount, document.size() - nAt);
        document.erase(document.begin() + static_cast<std::ptrdiff_t>(nAt), document.begin() + static_cast<std::ptrdiff_t>(nAt + nReplaced));
        document.insert(document.begin() + static_cast<std::ptrdiff_t>(nAt), written.begin(), written.end());
        return document;
    }

    bool Run(Op op, CScript& script, std::size_t nStep, std::string& strError)
    {
        std::uint16_t nWord = 0;
        std::uint8_t nArg = 0, nArg2 = 0;
        switch (op) {
        case kOverwrite:
        case kInsert:
        case kErase: {
            if (!script.Word(nWord) || !script.Byte(nArg))
                return false;
            const std::uint64_t nAt = nWord % (Size() + 3);  // a few past the end, to be refused
            const std::size_t nCount = op == kErase ? nArg % 12 : nArg % 9;
            const CaretRecord before{ nAt, nAt + nCount, nStep, static_cast<std::uint32_t>(op) };
            const CaretRecord after{ nAt + nCount, nAt, nStep, static_cast<std::uint32_t>(op) + 100 };
            const bool bValid = nAt <= Size() && (op != kErase || nCount <= Size() - nAt);
            bool bDone;
            Cells document;
            if (op == kErase) {
                bDone = m_layer.Erase(nAt, nCount, before, after);
                if (bValid) {
                    document = m_model.Document();
                    document.erase(document.begin() + static_cast<std::ptrdiff_t>(nAt), document.begin() + static_cast<std::ptrdiff_t>(nAt + nCount));
                }
            } else {
                const std::uint8_t* pData = script.Take(nCount);
                if (!pData)
                    return false;
                bDone = op == kOverwrite ? m_layer.Overwrite(nAt, pData, nCount, before, after) : m_layer.Insert(nAt, pData, nCount, before, after);
                if (bValid)
                    document = Written(m_model.Document(), static_cast<std::size_t>(nAt), pData, nCount, op == kInsert);
            }
            if (bDone != bValid)
                strError = bValid ? "refused a good request" : "took a bad request";
            else if (bValid && nCount)
                m_model.Edit(std::move(document), before, after);
            m_bChanging = bValid;
            return true;
        }
        case kUndo:
        case kRedo: {
            const std::optional<CaretRecord> want = op == kUndo ? m_model.Undo() : m_model.Redo();
            const std::optional<CaretRecord> got = op == kUndo ? m_layer.Undo() : m_layer.Redo();
            if (want.has_value() != got.has_value() || (want && !(*want == *got)))
                strError = "wrong caret record";
            m_bChanging = true;
            return true;
        }
        case kBeginGroup:
            m_layer.BeginGroup();
            m_model.BeginGroup();
            return true;
        case kEndGroup:
            m_layer.EndGroup();
            m_model.EndGroup();
            return true;
        case kSavePoint:
            m_layer.SetSavePoint();
            m_model.SetSavePoint();
            return true;
        case kSave:
            if (!script.Byte(nArg) || !script.Byte(nArg2))
                return false;
            strError = Save(nArg < 128 ? nArg % 16 : ~std::uint64_t(0), nArg2 % 3);
            return true;
        case kSnapshot: {
            // Checked against the model once; from then on it must read the same for ever.
            const std::shared_ptr<IQuadrilleSource> pSnapshot = m_layer.Snapshot(m_bases.back()->pSnapshotSource);
            strError = CompareSource(*pSnapshot, m_model.Document(), *m_bases.back());
            m_snapshots.push_back(Snapshot{ pSnapshot, ReadAll(*pSnapshot) });
            if (m_snapshots.size() > kSnapshots)
                m_snapshots.pop_front();
            return true;
        }
        case kBadRequest:
            if (!script.Byte(nArg))
                return false;
            strError = BadRequest(nArg);
            return true;
        }
        return false;
    }

    // nMode 0: a save that replaces the file (dropping the history when it holds too much);
    // 1: a save that failed before the replace; 2: one cancelled while copying.
    std::string Save(std::uint64_t nLimit, int nMode)
    {
        const std::uint64_t nMissing = m_model.CountMissing(*m_bases.back(), m_nIdCount);
        if (m_layer.CountRebaseBytes() != nMissing)
            return "counts " + std::to_string(m_layer.CountRebaseBytes()) + " bytes to copy, model " + std::to_string(nMissing);
        CCancelAll cancel;
        const bool bCancel = nMode == 2;
        RebaseResult result = m_layer.PrepareRebase(nLimit, bCancel ? &cancel : nullptr);
        const RebaseResult want = nMissing > nLimit ? RebaseResult::TooLarge
                                  : bCancel && nMissing ? RebaseResult::Cancelled
                                                        : RebaseResult::Ready;
        if (result != want)
            return "prepared " + std::to_string(static_cast<int>(result)) + ", want " + std::to_string(static_cast<int>(want));
        std::shared_ptr<Base> pNew = MakeBase(m_model.Document(), m_nIdCount);
        if (nMode != 0) {
            if (result != RebaseResult::Ready && m_layer.Rebase(pNew->pLayerSource))
                return "rebased without copies";
            return {};
        }
        if (result == RebaseResult::TooLarge) {
            m_layer.DropHistory();
            m_model.DropHistory();
            if (m_layer.PrepareRebase(nLimit) != RebaseResult::Ready)
                return "not ready without a history";
        }
        if (!m_layer.Rebase(pNew->pLayerSource))
            return "rebase refused";
        m_bases.back()->pLayerSource->FailFrom(0);  // the old file is gone
        m_bases.push_back(std::move(pNew));
        m_model.EndGroup();
        return {};
    }

    std::string BadRequest(std::uint8_t nKind)
    {
        const CaretRecord caret{ 0, 0, 0, 0 };
        const std::uint8_t data[3] = { 1, 2, 3 };
        const std::uint64_t nMax = ~std::uint64_t(0);
        bool bDone = false;
        switch (nKind % 6) {
        case 0: bDone = m_layer.Overwrite(nMax - 1, data, 3, caret, caret); break;
        case 1: bDone = m_layer.Insert(Size() + 1, data, 1, caret, caret); break;
        case 2: bDone = m_layer.Erase(Size(), 1, caret, caret); break;
        case 3: bDone = m_layer.Erase(1, nMax, caret, caret); break;
        case 4: bDone = m_layer.Overwrite(0, nullptr, 2, caret, caret); break;
        case 5: bDone = m_layer.Insert(0, nullptr, 1, caret, caret); break;
        }
        return bDone ? "took bad request " + std::to_string(nKind % 6) : std::string();
    }

    std::string Check()
    {
        if (m_layer.IsModified() != m_model.IsModified())
            return "modified state";
        if (m_layer.CanUndo() != m_model.CanUndo() || m_layer.CanRedo() != m_model.CanRedo())
            return "undo or redo availability";
        // One snapshot a step, in turn: a change stays, so it is found within a few steps.
        if (!m_snapshots.empty()) {
            const Snapshot& snapshot = m_snapshots[m_nChecks++ % m_snapshots.size()];
            if (ReadAll(*snapshot.pSource) != snapshot.bytes)
                return "a snapshot changed";
        }
        return CompareSource(m_layer, m_model.Document(), *m_bases.back());
    }

    // The bytes, then the references.
    static std::vector<std::uint8_t> ReadAll(IQuadrilleSource& source)
    {
        const std::size_t nSize = static_cast<std::size_t>(source.GetSize());
        std::vector<std::uint8_t> bytes(2 * nSize);
        bytes.resize(source.Read(0, bytes.data(), nSize) + source.ReadReference(0, bytes.data() + nSize, nSize));
        return bytes;
    }

    struct Snapshot {
        std::shared_ptr<IQuadrilleSource> pSource;
        std::vector<std::uint8_t> bytes;
    };

    std::vector<std::shared_ptr<Base>> m_bases;  // first: they outlive the sources over them
    bool m_bChanging = false;  // the step was an edit, undo or redo the layer took: it tells what it replaced
    std::uint32_t m_nIdCount;
    CEditModel m_model;
    EditLayer m_layer;
    std::deque<Snapshot> m_snapshots;
    std::size_t m_nChecks = 0;
};

}  // namespace

EditScriptResult RunEditScript(const std::uint8_t* pScript, std::size_t nSize)
{
    CScript script(pScript, nSize);
    std::uint8_t nBaseSize;
    if (!script.Byte(nBaseSize))
        return { 0, {} };
    CEditRun run(nBaseSize);
    EditScriptResult result{ 0, {} };
    while (result.strError.empty() && run.Step(script, result.nSteps, result.strError))
        ++result.nSteps;
    return result;
}

}  // namespace core_tests
