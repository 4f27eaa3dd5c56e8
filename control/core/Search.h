#pragma once
// Finding a pattern in a source of any size: the first match at or after a position, or the
// last one starting before it, wrapping round at the end when asked; read in large chunks that
// overlap by the pattern's length less one, so that no match across two chunks is missed.
#include "Horspool.h"
#include "PairFilter.h"
#include "QuadrilleSource.h"
#include "SearchPattern.h"
#include "TaskProgress.h"

#include <cstddef>
#include <cstdint>

namespace qcore {

// The first or last match in bytes in memory: with the pair filter where it serves, else with
// Horspool's search.
class PatternFinder {
public:
    static constexpr std::size_t npos = ~std::size_t(0);

    explicit PatternFinder(const SearchPattern& pattern) : m_filter(pattern), m_horspool(pattern) {}

    // The start of the first (last) match lying wholly within the nCount bytes, or npos.
    std::size_t FindFirst(const std::uint8_t* pBytes, std::size_t nCount) const
    {
        return m_filter.IsUsable() ? m_filter.FindFirst(pBytes, nCount) : m_horspool.FindFirst(pBytes, nCount);
    }
    std::size_t FindLast(const std::uint8_t* pBytes, std::size_t nCount) const
    {
        return m_filter.IsUsable() ? m_filter.FindLast(pBytes, nCount) : m_horspool.FindLast(pBytes, nCount);
    }

private:
    PairFilter m_filter;
    HorspoolFinder m_horspool;
};

enum class SearchOutcome { Found, NotFound, Cancelled, ReadFailed };

struct SearchResult {
    SearchOutcome nOutcome;
    std::uint64_t nPosition;  // Found: the match's start; ReadFailed: the first byte not read
    std::uint64_t nLength;    // Found: the match's length
    bool bWrapped;            // the search went on from the other end (the outcome is from there)
};

constexpr std::size_t kSearchChunk = 1 << 20;

struct SearchOptions {
    bool bBackward = false;
    bool bWrap = false;
    std::size_t nChunkSize = kSearchChunk;  // bytes a read (at least the pattern's length)
    // Forward, the next chunks are read on a thread of the search's own while this one is
    // scanned: a file from the disk costs about its reading alone. The source is then read
    // from that thread (one read at a time, in order), so it must not be one thread's.
    bool bReadAhead = false;
};

// Forward: the first match starting at or after nFrom, then with bWrap the first one starting
// before it. Backward: the last match starting before nFrom, then with bWrap the last one
// starting at or after it. A match may reach past nFrom either way; matches may overlap, so
// the next search starts one byte after the last match's start (forward) or at it (backward).
// pProgress, when given, hears after every chunk and stops the search by returning false. A
// read that comes back short inside the source's size stops the search at that position. An
// empty pattern is never found.
SearchResult SearchSource(IQuadrilleSource& source, const SearchPattern& pattern, std::uint64_t nFrom,
                          const SearchOptions& options, ITaskProgress* pProgress);

}  // namespace qcore
