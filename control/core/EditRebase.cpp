// The edit layer's save support: the history carried over from the old base to the new one.
#include "EditLayer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

namespace qcore {

namespace {

// Copies are read in slices of this size, so that a cancel is seen soon.
constexpr std::size_t kSlice = 1024 * 1024;

// Where the document holds each run of bytes it is made of: once it is saved, that run is the
// new base's bytes at the position where the document holds it.
class HeldRuns {
public:
    explicit HeldRuns(const PieceTable& table)
    {
        table.ForEachPiece([this](const Span& span, std::uint64_t nPosition) { m_runs.push_back(Run{ span, nPosition }); });
        std::sort(m_runs.begin(), m_runs.end(), [](const Run& a, const Run& b) {
            return a.span.nChunk != b.span.nChunk ? a.span.nChunk < b.span.nChunk : a.span.nOffset < b.span.nOffset;
        });
    }

    // Calls fn(part, bHeld, nNewOffset) for the parts of span in order: the parts the document
    // holds, with their offset in the new base, and the others.
    template <typename Fn> void Split(const Span& span, Fn fn) const
    {
        std::uint64_t nAt = span.nOffset;
        const std::uint64_t nEnd = span.nOffset + span.nLength;
        auto it = std::partition_point(m_runs.begin(), m_runs.end(), [&span, nAt](const Run& run) {
            return run.span.nChunk != span.nChunk ? run.span.nChunk < span.nChunk : run.span.nOffset + run.span.nLength <= nAt;
        });
        for (; nAt < nEnd && it != m_runs.end() && it->span.nChunk == span.nChunk && it->span.nOffset < nEnd; ++it) {
            if (it->span.nOffset > nAt) {
                fn(Span{ nAt, it->span.nOffset - nAt, span.nChunk }, false, 0);
                nAt = it->span.nOffset;
            }
            const std::uint64_t nHeldEnd = std::min(nEnd, it->span.nOffset + it->span.nLength);
            fn(Span{ nAt, nHeldEnd - nAt, span.nChunk }, true, it->nPosition + (nAt - it->span.nOffset));
            nAt = nHeldEnd;
        }
        if (nAt < nEnd)
            fn(Span{ nAt, nEnd - nAt, span.nChunk }, false, 0);
    }

private:
    struct Run {
        Span span;
        std::uint64_t nPosition;
    };
    std::vector<Run> m_runs;  // by chunk and offset; no byte is held twice
};

template <typename Steps, typename Fn> void ForEachHistorySpan(const Steps& steps, Fn fn)
{
    for (const auto& step : steps) {
        for (const Span& span : step.removed)
            fn(span);
        for (const Span& span : step.inserted)
            fn(span);
    }
}

// The runs of the old base the history refers to that the document does not hold, in base
// order, joined where they meet or overlap.
template <typename Steps> std::vector<Span> MissingBaseRuns(const HeldRuns& held, const Steps& steps)
{
    std::vector<Span> runs;
    ForEachHistorySpan(steps, [&](const Span& span) {
        if (span.nChunk == kBaseChunk)
            held.Split(span, [&runs](const Span& part, bool bHeld, std::uint64_t) {
                if (!bHeld)
                    runs.push_back(part);
            });
    });
    std::sort(runs.begin(), runs.end(), [](const Span& a, const Span& b) { return a.nOffset < b.nOffset; });
    std::vector<Span> joined;
    for (const Span& run : runs) {
        if (!joined.empty() && run.nOffset <= joined.back().nOffset + joined.back().nLength)
            joined.back().nLength = std::max(joined.back().nLength, run.nOffset + run.nLength - joined.back().nOffset);
        else
            joined.push_back(run);
    }
    return joined;
}

}  // namespace

std::uint64_t EditLayer::CountRebaseBytes() const
{
    return TotalLength(MissingBaseRuns(HeldRuns(m_table), m_steps));
}

RebaseResult EditLayer::PrepareRebase(std::uint64_t nMaxBytes, ITaskProgress* pProgress)
{
    m_plan.reset();
    const HeldRuns held(m_table);
    const std::vector<Span> missing = MissingBaseRuns(held, m_steps);
    const std::uint64_t nTotal = TotalLength(missing);
    if (nTotal > nMaxBytes || nTotal > static_cast<std::uint64_t>(PTRDIFF_MAX))
        return RebaseResult::TooLarge;

    RebasePlan plan{ nullptr, m_table.GetChunkCount(), {} };
    std::vector<std::uint64_t> copyAt;  // where each missing run starts among the copies
    if (nTotal) {
        try {
            plan.pCopies = std::make_shared<Chunk>(static_cast<std::size_t>(nTotal));
        } catch (const std::bad_alloc&) {
            return RebaseResult::TooLarge;
        }
    }
    IQuadrilleSource& base = *m_table.GetBase();
    std::uint64_t nDone = 0;
    for (const Span& run : missing) {
        copyAt.push_back(nDone);
        for (std::uint64_t nRunDone = 0; nRunDone < run.nLength;) {
            if (pProgress && !pProgress->Continue(nDone, nTotal))
                return RebaseResult::Cancelled;
            const std::size_t nSlice = static_cast<std::size_t>(std::min<std::uint64_t>(kSlice, run.nLength - nRunDone));
            if (base.Read(run.nOffset + nRunDone, plan.pCopies->data() + nDone, nSlice) != nSlice)
                return RebaseResult::ReadFailed;
            nRunDone += nSlice;
            nDone += nSlice;
        }
    }

    const auto remap = [&](const std::vector<Span>& spans) {
        std::vector<Span> out;
        for (const Span& span : spans)
            held.Split(span, [&](const Span& part, bool bHeld, std::uint64_t nNewOffset) {
                if (bHeld) {
                    out.push_back(Span{ nNewOffset, part.nLength, kBaseChunk });
                } else if (part.nChunk != kBaseChunk) {
                    out.push_back(part);  // added bytes stay where they are
                } else {
                    const auto it = std::upper_bound(missing.begin(), missing.end(), part.nOffset,
                                                     [](std::uint64_t nOffset, const Span& run) { return nOffset < run.nOffset; });
                    const std::size_t k = static_cast<std::size_t>(it - missing.begin()) - 1;
                    out.push_back(Span{ copyAt[k] + (part.nOffset - missing[k].nOffset), part.nLength, plan.nCopiesChunk });
                }
            });
        return out;
    };
    plan.steps.reserve(m_steps.size());
    for (const Step& step : m_steps)
        plan.steps.push_back(Step{ step.nPosition, remap(step.removed), remap(step.inserted), step.before, step.after, step.bJoined });
    m_plan = std::move(plan);
    return RebaseResult::Ready;
}

bool EditLayer::Rebase(std::shared_ptr<IQuadrilleSource> pNewBase)
{
    if (!m_plan || !pNewBase || pNewBase->GetSize() != GetSize())
        return false;
    m_table.ResetToBase(std::move(pNewBase), m_plan->pCopies);
    m_steps.swap(m_plan->steps);
    m_plan.reset();
    m_bGroupOpen = false;
    return true;
}

}  // namespace qcore
