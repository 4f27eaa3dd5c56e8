#pragma once
// The tooltip format language: %-codes for the address and for the value in several notations,
// read with a chosen byte order (+ high first, - low first) and byte count (0-4), plus line
// breaks (%n) and tabulation to the next multiple of four (%t).
#include "CharSet.h"
#include "ValueFormat.h"

#include <cstdint>
#include <string>

namespace qcore {

// What the expansion reads: the value's bytes (the up to four from its start that exist) and
// the grid's settings.
// How a character joins a tooltip's text, in the encoding the text is shown in.
using AppendChar = void (*)(std::string& str, char32_t ch);

struct TooltipSource {
    ByteSpan span;
    std::uint32_t dwStyle;
    char chSpecial;
    int nAddressDigits;
    // With a character set, %A is the character of the value's low byte in it (or, in UTF-8
    // and UTF-16, the one at the value's first byte), chSymbol (when not 0) standing for a
    // byte the set shows as the symbol; without one, the byte itself.
    const CharSet* pCharSet = nullptr;
    char32_t chSymbol = 0;
    // How that character is written: in UTF-8 when null.
    AppendChar pfnAppendChar = nullptr;
};

// The format expanded for value nIndex. Any other character in a code is copied and ends it;
// a code still open at the end adds nothing.
std::string ExpandTooltip(const std::string& strFormat, std::int64_t nIndex, const TooltipSource& source);

}  // namespace qcore
