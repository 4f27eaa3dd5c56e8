/*
 * Converts between digit text and 64-bit values. HexDigitValue gives the digits for both bases
 * when reading, and the grouped form puts commas into the plain decimal text.
 */
#include "NumberText.h"

namespace qcore {

int HexDigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

NumberRead ReadNumber(const std::string& strDigits, int nRadix, std::uint64_t& nValue)
{
    if (strDigits.empty())
        return NumberRead::Malformed;
    const auto nBase = static_cast<std::uint64_t>(nRadix);
    std::uint64_t n = 0;
    bool bTooLarge = false;
    for (char ch : strDigits) {
        const int nDigit = HexDigitValue(ch);
        // 'A' is 10, so base 10 refuses it here while base 16 takes it.
        if (nDigit < 0 || nDigit >= nRadix)
            return NumberRead::Malformed;
        // Past 64 bits the rest is still checked for digits: a malformed text says so first.
        if (n > (UINT64_MAX - static_cast<std::uint64_t>(nDigit)) / nBase)
            bTooLarge = true;
        // This may wrap once bTooLarge is set; the flag is never cleared, so a wrapped value is
        // not handed out.
        n = n * nBase + static_cast<std::uint64_t>(nDigit);
    }
    if (bTooLarge)
        return NumberRead::TooLarge;
    // Written only on success: after either failure the caller's value is unchanged.
    nValue = n;
    return NumberRead::Ok;
}

std::string NumberText(std::uint64_t nValue, bool bHex)
{
    const char* pszDigits = "0123456789ABCDEF";
    const unsigned nBase = bHex ? 16 : 10;
    std::string strReversed;
    // The body runs once even for 0, which gives "0" and not an empty text.
    do {
        strReversed += pszDigits[nValue % nBase];
        nValue /= nBase;
    } while (nValue != 0);
    return (bHex ? "0x" : "") + std::string(strReversed.rbegin(), strReversed.rend());
}

std::string GroupedNumber(std::uint64_t nValue)
{
    const std::string strDigits = NumberText(nValue, false);
    std::string strGrouped;
    for (std::size_t i = 0; i < strDigits.size(); ++i) {
        // Of seven digits, 6 are left at i = 1 and 3 at i = 4: "1,234,567".
        if (i > 0 && (strDigits.size() - i) % 3 == 0)
            strGrouped += ',';
        strGrouped += strDigits[i];
    }
    return strGrouped;
}

}  // namespace qcore
