#pragma once
// The tooltip format language: %-codes for the address and for the value in several notations,
// read with a chosen byte order (+ high first, - low first) and byte count (0-4), plus line
// breaks (%n) and tabulation to the next multiple of four (%t).
#include "ValueFormat.h"

#include <cstdint>
#include <string>

namespace qcore {

// What the expansion reads: the value's bytes (the up to four from its start that exist) and
// the grid's settings.
struct TooltipSource {
    ByteSpan span;
    std::uint32_t dwStyle;
    char chSpecial;
    int nAddressDigits;
};

// The format expanded for value nIndex. Any other character in a code is copied and ends it;
// a code still open at the end adds nothing.
std::string ExpandTooltip(const std::string& strFormat, std::int64_t nIndex, const TooltipSource& source);

}  // namespace qcore
