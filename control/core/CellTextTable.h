#pragma once
// The cell texts of one numeric field (hexadecimal, decimal, binary or octal) for every value it
// can show, made once for the field's digits and the byte or word size instead of for every
// cell of every paint. Each text is CellText's, so the two never differ.
#include <cstdint>
#include <vector>

namespace qcore {

class CellTextTable {
public:
    // Makes the table when the field, digits or size differ from the last ones.
    void Prepare(int nField, int nDigits, bool bWords);
    // The text of value nValue (0-255, or 0-65535 for words; others read as their low bits),
    // Length() characters long.
    const char* Text(int nValue) const
    {
        return m_text.data() + static_cast<std::size_t>(nValue & m_nMask) * static_cast<std::size_t>(m_nLength);
    }
    int Length() const { return m_nLength; }

private:
    int m_nField = -1;
    int m_nDigits = -1;
    bool m_bWords = false;
    int m_nLength = 0;
    int m_nMask = 0;
    std::vector<char> m_text;
};

}  // namespace qcore
