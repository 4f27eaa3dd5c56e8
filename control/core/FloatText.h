#pragma once
// IEEE 754 binary16, binary32 and binary64 values as text and back, by their bits.
#include <cstdint>
#include <string>

namespace qcore {

// The value of the nBytes-byte float (2, 4 or 8) with bits nBits: the shortest decimal text
// that reads back to the same value ("0.1", "-0", "1e-45"), "Infinity", "-Infinity", and
// NaNs as "NaN" (quiet) or "sNaN" (signalling) with the sign, and the payload (the fraction
// bits below the quiet bit) after them in hexadecimal when it is not 0: "-NaN 0x1".
std::string FloatText(std::uint64_t nBits, int nBytes);

// The bits of the nBytes-byte float a text stands for: decimal text rounded to the nearest
// value (ties to even), or FloatText's other forms, in any case. Refused with the reason in
// strError: text that is no number, and a value too large for the type or so small that it
// would become 0. (Float16 rounds through binary64: a text of 17 or more digits lying within
// 2^-53 of a point halfway between two Float16 values may round to the even one.)
bool ParseFloatText(const std::string& strText, int nBytes, std::uint64_t& nBits, std::string& strError);

}  // namespace qcore
