/*
 * Works out how many characters each grid field needs: the address width follows from the highest
 * address, and the other widths come from a byte or word table.
 */
#include "Digits.h"

namespace qcore {

const char* const kFieldNames[QCF_COUNT] = { "Addr", "Hex", "Dec", "Bin", "Oct", "Ascii" };

int AddressDigits(std::uint64_t nHighestAddress)
{
    int nDigits = 4;
    // 0xFFFF leaves nothing after the shift and keeps 4 digits; 0x12345 leaves 1, so one pass
    // makes 5.
    for (std::uint64_t uRest = nHighestAddress >> 16; uRest != 0; uRest >>= 4)
        ++nDigits;
    return nDigits;
}

int AddressDigits(int nOffsetAddress, int nValueCount)
{
    // The sum wraps as a signed 32-bit number; a negative one counts its sign-extended digits.
    const auto nHighest = static_cast<std::int32_t>(static_cast<std::uint32_t>(nOffsetAddress) +
                                                    static_cast<std::uint32_t>(nValueCount) - 1u);
    // Offset 0 with count 0 gives -1, hence 12.
    return nHighest < 0 ? 12 : AddressDigits(static_cast<std::uint64_t>(nHighest));
}

void FieldDigits(bool bWords, int nAddressDigits, std::uint8_t digits[QCF_COUNT])
{
    static const std::uint8_t kBytes[QCF_COUNT] = { 0, 2, 3, 8, 3, 1 };
    static const std::uint8_t kWords[QCF_COUNT] = { 0, 4, 5, 17, 6, 1 };
    const std::uint8_t* pKind = bWords ? kWords : kBytes;
    for (int nField = 0; nField < QCF_COUNT; ++nField)
        digits[nField] = pKind[nField];
    // Replaces the table's 0 placeholder, so it must follow the copy.
    digits[QCF_ADDRESS] = static_cast<std::uint8_t>(nAddressDigits);
}

}  // namespace qcore
