#pragma once
// How many characters one value takes in each field.
#include "GridCodes.h"

namespace qcore {

// Address digits for the highest address: 4 up to 0xFFFF, one more per hexadecimal digit
// above that (16 for the largest 64-bit address).
int AddressDigits(std::uint64_t nHighestAddress);
// The rule for a block counted in ints: the highest address is offset + count - 1 as a 32-bit
// number, and a sum that is negative there gets 12 digits.
int AddressDigits(int nOffsetAddress, int nValueCount);

// Digits of every field by field index: the address count given, then bytes 2/3/8/3/1 or
// words 4/5/17/6/1 (the word's binary text has a "-" between its bytes).
void FieldDigits(bool bWords, int nAddressDigits, std::uint8_t digits[QCF_COUNT]);

}  // namespace qcore
