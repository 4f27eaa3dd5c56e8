#pragma once
// Finding a pattern in a source of any size: the first match at or after a position, or the
// last one starting before it, wrapping round at the end when asked; read in large chunks that
// overlap by the pattern's length less one, so that no match across two chunks is missed.
#include "QuadrilleSource.h"
#include "SearchPattern.h"
#include "TaskProgress.h"

#include <cstddef>
#include <cstdint>

namespace qcore {

// Horspool's search on byte sets over bytes in memory. The window moves by the distance from
// its end (going backward, its start) to the nearest other position whose set holds the byte
// found there, so a wildcard shortens every shift and a set shortens its bytes' shifts.
class PatternFinder {
public:
    static constexpr std::size_t npos = ~std::size_t(0);

    explicit PatternFinder(const SearchPattern& pattern);

    // The start of the first (last) match lying wholly within the nCount bytes, or npos.
    std::size_t FindFirst(const std::uint8_t* pBytes, std::size_t nCount) const;
    std::size_t FindLast(const std::uint8_t* pBytes, std::size_t nCount) const;

private:
    template <bool bBackward>
    std::size_t Scan(const std::uint8_t* pBytes, std::size_t nCount) const;

    SearchPattern m_pattern;
    std::size_t m_nLength;
    // Forward: the move for the window's last byte, 0 where that byte may end a match (the
    // window is tried), and the move after a try. Backward: the same for the window's first byte.
    std::size_t m_anSkip[256];
    std::size_t m_anShift[256];
    std::size_t m_anSkipBack[256];
    std::size_t m_anShiftBack[256];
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
    // Forward, the next chunk is read on a thread of the search's own while this one is
    // scanned: a file from the disk costs about its reading alone. The source is then read
    // from that thread (one read at a time), so it must not be one thread's.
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
