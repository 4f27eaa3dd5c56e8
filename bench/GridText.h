#pragma once
// What the grid shows of its block, as plain text for the drawings it is compared with: each
// row's text in each field, the cells joined where they share their framing blanks (the
// address field: the row's address), and for each character whether the value it belongs to
// differs from the reference.
#include "BenchGrid.h"

#include <vector>

namespace bench {

struct GridRow {
    CString strFields[QCF_COUNT];
    std::vector<bool> changed[QCF_COUNT];
};

// nRows rows from the grid's top row on, as far as the block goes.
std::vector<GridRow> ReadGridRows(const CBenchGrid& grid, int nRows);

// A row's fields on one line, each field's text from its first digit, two blanks between them.
CString RowLine(const GridRow& row);

}  // namespace bench
