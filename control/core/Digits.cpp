#include "Digits.h"

namespace qcore {

const char* const kFieldNames[QCF_COUNT] = { "Addr", "Hex", "Dec", "Bin", "Oct", "Ascii" };

int AddressDigits(int nOffsetAddress, int nValueCount)
{
    // The sum wraps as a signed 32-bit number, and the first shift keeps the sign.
    const auto nHighest = static_cast<std::int32_t>(static_cast<std::uint32_t>(nOffsetAddress) +
                                                    static_cast<std::uint32_t>(nValueCount) - 1u);
    auto uRest = static_cast<std::uint32_t>(nHighest >> 16);
    int nDigits = 4;
    while (uRest != 0) {
        ++nDigits;
        uRest >>= 4;
    }
    return nDigits;
}

void FieldDigits(bool bWords, int nAddressDigits, std::uint8_t digits[QCF_COUNT])
{
    static const std::uint8_t kBytes[QCF_COUNT] = { 0, 2, 3, 8, 3, 1 };
    static const std::uint8_t kWords[QCF_COUNT] = { 0, 4, 5, 17, 6, 1 };
    const std::uint8_t* pKind = bWords ? kWords : kBytes;
    for (int nField = 0; nField < QCF_COUNT; ++nField)
        digits[nField] = pKind[nField];
    digits[QCF_ADDRESS] = static_cast<std::uint8_t>(nAddressDigits);
}

}  // namespace qcore
