#pragma once
// Case tables for the core's tests, as a character set gives them.
#include "core/SearchPattern.h"

namespace core_tests {

// ASCII's: each letter's other case, every other byte itself.
struct CAsciiCase {
    qcore::CaseTable m_table;
    CAsciiCase()
    {
        for (int b = 0; b < 256; ++b) {
            const bool bLetter = (b | 0x20) >= 'a' && (b | 0x20) <= 'z';
            m_table[b] = static_cast<std::uint8_t>(bLetter ? b ^ 0x20 : b);
        }
    }
};

}  // namespace core_tests
