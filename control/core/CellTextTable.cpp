/*
 * Lays the texts of all values end to end at one fixed length, so that after Prepare a lookup is
 * only a multiplication: at length 4, value 65 starts at 260.
 */
#include "CellTextTable.h"

#include "GridCodes.h"
#include "ValueFormat.h"

#include <algorithm>
#include <cstring>

namespace qcore {

void CellTextTable::Prepare(int nField, int nDigits, bool bWords)
{
    if (nField == m_nField && nDigits == m_nDigits && bWords == m_bWords && !m_text.empty())
        return;
    m_nField = nField;
    m_nDigits = nDigits;
    m_bWords = bWords;
    const int nValues = bWords ? 0x10000 : 0x100;
    m_nMask = nValues - 1;
    // Every text of a numeric field has the same length: its digits between two blanks.
    const std::uint32_t dwStyle = bWords ? QCS_WORD_DATA : 0;
    m_nLength = static_cast<int>(CellText(nField, 0, nDigits, dwStyle, 0).size());
    // Blanks go in first, so a text shorter than that of value 0 is padded; the copy below cuts a
    // longer one, which would run into the next value's place.
    m_text.assign(static_cast<std::size_t>(nValues) * static_cast<std::size_t>(m_nLength), ' ');
    for (int v = 0; v < nValues; ++v) {
        const std::string str = CellText(nField, v, nDigits, dwStyle, 0);
        std::memcpy(m_text.data() + static_cast<std::size_t>(v) * static_cast<std::size_t>(m_nLength), str.data(),
                    std::min(str.size(), static_cast<std::size_t>(m_nLength)));
    }
}

}  // namespace qcore
