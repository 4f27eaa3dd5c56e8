/*
 * Builds rows from the grid's cell texts, value by value, growing each field's text and its
 * per-character flags in step so that both stay equally long. RowLine flattens the text alone.
 */
#include "GridText.h"

namespace bench {

std::vector<GridRow> ReadGridRows(const CBenchGrid& grid, int nRows)
{
    const int R = grid.ValuesPerRow(), N = grid.GetValueCount();
    std::vector<GridRow> rows;
    // Without R > 0, a grid with no values per row would give the same valueless row nRows times.
    for (int nFirst = grid.GetTopIndex(); R > 0 && nFirst < N && static_cast<int>(rows.size()) < nRows; nFirst += R) {
        GridRow row;
        row.strFields[QCF_ADDRESS] = grid.GetCellText(QCF_ADDRESS, grid.GetOffsetAddress() + nFirst);
        row.changed[QCF_ADDRESS].assign(row.strFields[QCF_ADDRESS].GetLength(), false);
        for (int i = nFirst; i < nFirst + R && i < N; ++i) {
            const int nValue = grid.GetValue(i, TRUE);
            const bool bChanged = nValue != grid.GetValue(i, FALSE);
            for (int f = QCF_HEX; f < QCF_COUNT; ++f) {
                // A character cell is the character between two blanks: the characters stand
                // side by side, framed once.
                const CString strCell = grid.GetCellText(f, nValue);
                const bool bFirst = i == nFirst;
                const CString strPart = f == QCF_ASCII ? strCell.Mid(1, 1) : bFirst ? strCell : strCell.Mid(1);
                row.strFields[f] += (f == QCF_ASCII && bFirst ? " " : "") + strPart;
                // Only the characters just added take this value's flag: after " 7F " the cell "
                // 80 " adds "80 ", so the blank between them keeps 7F's flag.
                row.changed[f].resize(row.strFields[f].GetLength(), bChanged);
            }
        }
        row.strFields[QCF_ASCII] += " ";
        row.changed[QCF_ASCII].push_back(false);
        rows.push_back(row);
    }
    return rows;
}

CString RowLine(const GridRow& row)
{
    CString strLine;
    for (const CString& strField : row.strFields) {
        CString strText = strField;
        // Also drops blanks that are themselves values at either end of the character field.
        strText.Trim();
        strLine += (strLine.IsEmpty() ? "" : "  ") + strText;
    }
    return strLine;
}

}  // namespace bench
