#pragma once
// Numbers as users type them and as messages show them: digits of base 10 or 16 read into 64
// bits, and a value written back in either notation.
#include <cstdint>
#include <string>

namespace qcore {

// The value of a hexadecimal digit (either case), or -1.
int HexDigitValue(char ch);

enum class NumberRead { Ok, Malformed, TooLarge };

// Reads the whole of strDigits as digits of nRadix (10 or 16) into nValue. Malformed when it is
// empty or holds anything else; TooLarge when the value needs more than 64 bits.
NumberRead ReadNumber(const std::string& strDigits, int nRadix, std::uint64_t& nValue);

// nValue in decimal, or in hexadecimal with a "0x" prefix and upper-case digits.
std::string NumberText(std::uint64_t nValue, bool bHex);
// A count as messages show it: decimal with its thousands apart, "1,234,567".
std::string GroupedNumber(std::uint64_t nValue);

}  // namespace qcore
