#pragma once
// Hexadecimal bytes as users type and paste them: pairs of digits in either case, "DE AD BE EF"
// or "deadbeef", with blanks (spaces, tabs, line breaks) or commas between bytes and a "0x"
// before any run of pairs. A C array's initializer reads too: what comes before its opening
// brace is skipped, and only a semicolon may follow its closing one, so that
// "unsigned char data[2] = { 0xDE, 0xAD };" gives DE AD.
#include <cstdint>
#include <string>
#include <vector>

namespace qcore {

// One byte read: the bits given (nMask: 0xFF, or 0xF0, 0x0F or 0 where "?" stands for a digit)
// and their value.
struct HexByte {
    std::uint8_t nValue;
    std::uint8_t nMask;
};

// The bytes of a text, or why it was refused (strError, a sentence a dialog shows; the bytes
// are then empty). An empty text is refused.
struct HexRead {
    std::vector<HexByte> bytes;
    std::string strError;
};
// With bWildcards "?" stands for a digit that matches any; without, it is refused.
HexRead ReadHexText(const std::string& strText, bool bWildcards);

}  // namespace qcore
