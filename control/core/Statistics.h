#pragma once
// Statistics of a range of a source: the histogram of its 256 byte values and an entropy strip,
// the range cut into slices (one a pixel column) with each slice's Shannon entropy, all counted
// in one pass over the source.
#include "QuadrilleSource.h"
#include "TaskProgress.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qcore {

// A range cut into nCount slices as evenly as whole bytes allow: slice i begins at
// nFirst + floor(i * nLength / nCount), so that lengths differ by one byte at most. A range
// shorter than the slices wanted gets one slice a byte, an empty range none.
struct Slices {
    std::uint64_t nFirst = 0;
    std::uint64_t nLength = 0;
    std::uint32_t nCount = 0;

    // Where slice nSlice (up to nCount, which gives the range's end) begins.
    std::uint64_t SliceStart(std::uint32_t nSlice) const;
    std::uint64_t SliceLength(std::uint32_t nSlice) const { return SliceStart(nSlice + 1) - SliceStart(nSlice); }
    // The slice holding nPosition: the first for positions before the range, the last for
    // those after it (a click beside the strip). 0 without slices.
    std::uint32_t SliceOf(std::uint64_t nPosition) const;
};

Slices CutIntoSlices(std::uint64_t nFirst, std::uint64_t nLength, std::uint32_t nWanted);

struct ByteStatistics {
    enum Status { done, cancelled, readFailed };
    Status nStatus = done;
    std::uint64_t nFailedAt = 0;     // readFailed: the first position that could not be read
    Slices slices;
    std::uint64_t nCounted = 0;      // the bytes counted from the range's start: all when done
    std::uint64_t counts[256] = {};  // how often each value occurs in the bytes counted
    std::vector<double> entropies;   // each slice's entropy, for the slices counted whole
};

// Counts the bytes of [nFirst, nFirst + nLength) of the source, less what lies beyond its
// size, cut into nSlices slices, reading large chunks. pProgress (may be null) hears after
// each chunk and may cancel; a read that comes back short stops the count with its position.
ByteStatistics CountBytes(IQuadrilleSource& source, std::uint64_t nFirst, std::uint64_t nLength, std::uint32_t nSlices,
                          ITaskProgress* pProgress);

// Parts shorter than this are not worth a thread of their own.
constexpr std::uint64_t kLeastPartBytes = std::uint64_t(1) << 20;

// The same count split over several sources of the same bytes, one a thread (the first on the
// calling thread), each counting a part of the range, as many parts as the sources allow
// with none shorter than nLeastPart: a slice cut by the end of a part is counted from the
// pieces on both sides, so the figures are exactly those of one source. pProgress hears the
// bytes of all parts together, from one thread at a time. A stop keeps what was counted from
// the range's start: a cancel stops every part; a read that fails stops the count at the
// failure, after the parts before it have counted theirs. Without a source nothing can be
// read: the count fails at nFirst.
ByteStatistics CountBytes(const std::vector<IQuadrilleSource*>& sources, std::uint64_t nFirst, std::uint64_t nLength,
                          std::uint32_t nSlices, ITaskProgress* pProgress, std::uint64_t nLeastPart = kLeastPartBytes);

// Adds the values of nCount bytes to counts.
void AddToHistogram(const std::uint8_t* pBytes, std::size_t nCount, std::uint64_t counts[256]);

// The Shannon entropy of the bytes a histogram counts, 0 to 8 bits per byte (0 when empty).
double Entropy(const std::uint64_t counts[256]);
// How large a part of the bytes counted value nValue is, 0 to 1 (0 when empty).
double Share(const std::uint64_t counts[256], int nValue);

}  // namespace qcore
