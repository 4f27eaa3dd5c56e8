#include "core/CellTextTable.h"

#include "core/ValueFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CellTextTable, EveryTextIsTheCellsOwn)
{
    // Each numeric field, bytes and words, and digit counts as the grid has them: the table's
    // text is CellText's for every value, and a table made again for another field follows.
    struct Case {
        int nField;
        int nDigits;
        bool bWords;
    };
    const Case cases[] = { { QCF_HEX, 2, false }, { QCF_DEC, 3, false }, { QCF_BIN, 8, false }, { QCF_OCT, 3, false },
                           { QCF_HEX, 4, true },  { QCF_DEC, 5, true },  { QCF_BIN, 17, true }, { QCF_OCT, 6, true } };
    qcore::CellTextTable table;
    for (const Case& c : cases) {
        table.Prepare(c.nField, c.nDigits, c.bWords);
        const std::uint32_t dwStyle = c.bWords ? QCS_WORD_DATA : 0;
        for (int v = 0; v < (c.bWords ? 0x10000 : 0x100); v += c.bWords ? 257 : 1) {
            const std::string strWant = qcore::CellText(c.nField, v, c.nDigits, dwStyle, 0);
            ASSERT_EQ(std::string(table.Text(v), static_cast<size_t>(table.Length())), strWant) << c.nField << " " << v;
        }
    }
}

}  // namespace
