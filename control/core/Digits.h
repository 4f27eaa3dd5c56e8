#pragma once
// How many characters one value takes in each field.
#include "GridCodes.h"

namespace qcore {

// Address digits for the highest address offset + count - 1: 4 up to 0xFFFF, one more per
// hexadecimal digit above that, and 12 when the sum is negative as a 32-bit number.
int AddressDigits(int nOffsetAddress, int nValueCount);

// Digits of every field by field index: the address count given, then bytes 2/3/8/3/1 or
// words 4/5/17/6/1 (the word's binary text has a "-" between its bytes).
void FieldDigits(bool bWords, int nAddressDigits, std::uint8_t digits[QCF_COUNT]);

}  // namespace qcore
