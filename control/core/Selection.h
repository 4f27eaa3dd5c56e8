#pragma once
// The selection and scrolling rules of the grid, as plain arithmetic. Indices are 64-bit value
// positions: a grid shows sources of any size.
#include <cstdint>

namespace qcore {

// A selection request after its rules: negative first counts as 0; without range selection, or
// with a negative last, the range is one value; ends given in reverse order are swapped.
// bValid is false when an end lies at or beyond the value count (nothing is to change).
struct Selection {
    bool bValid;
    std::int64_t nFirst;
    std::int64_t nLast;
};
Selection NormalizeSelection(std::int64_t nFirst, std::int64_t nLast, bool bSelecting, std::int64_t nValueCount);

// The top index a request for nIndex gives: rounded down to the start of its row, or -1 when
// the request is ignored (at or beyond the value count, or no layout yet: values per row 0).
std::int64_t RoundTopIndex(std::int64_t nIndex, std::int64_t nValueCount, int nValuesPerRow);

// Where the top index goes so that the row of nIndex is shown, with R values per row, P values
// per page, top index T and N values in the block. bScrolled is false when the row is shown
// already, before the first layout (R = 0), and for an index the block does not have. The top
// index is always a multiple of R within the block, or 0.
struct ScrollTarget {
    bool bScrolled;
    std::int64_t nTopIndex;
};
ScrollTarget EnsureVisibleTop(std::int64_t nIndex, int nValuesPerRow, int nValuesPerPage, std::int64_t nTopIndex,
                              std::int64_t nValueCount);

// The value the control bar shows: the edited value while an editor sits on a bar item, the
// value under the mouse while a cell is framed, else the edited value or the caret.
struct CurrentIndexInputs {
    bool bEditing;
    int nEditPart;
    std::int64_t nEditIndex;
    bool bTrackEmpty;
    int nHoverPart;
    std::int64_t nHoverIndex;
    std::int64_t nSelFirst;
};
std::int64_t CurrentIndex(const CurrentIndexInputs& in);

}  // namespace qcore
