/*
 * Reads hexadecimal text into bytes with masks. ReadHexText first narrows the range to what lies
 * between braces, if there is an opening one, then takes it run by run: skip separators, skip a
 * 0x, check the run's characters and split it into pairs. The first error refuses the whole text,
 * and Refused returns no bytes even when earlier runs were read.
 */
#include "HexText.h"

#include "NumberText.h"
#include "Utf8.h"

namespace qcore {

namespace {
bool IsSeparator(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == ',';
}

HexRead Refused(std::string strError)
{
    return { {}, std::move(strError) };
}
}  // namespace

HexRead ReadHexText(const std::string& strText, bool bWildcards)
{
    std::size_t nBegin = 0;
    std::size_t nEnd = strText.size();
    // The range goes from the first opening brace to the last closing one, so nested braces fall
    // inside it and are refused as non-digits.
    const std::size_t nOpen = strText.find('{');
    if (nOpen != std::string::npos) {
        const std::size_t nClose = strText.rfind('}');
        if (nClose == std::string::npos || nClose < nOpen)
            return Refused("The opening brace has no closing brace.");
        for (std::size_t i = nClose + 1; i < strText.size(); ++i) {
            if (!IsSeparator(strText[i]) && strText[i] != ';')
                return Refused("Only a semicolon may follow the closing brace.");
        }
        nBegin = nOpen + 1;
        nEnd = nClose;
    }

    HexRead result;
    for (std::size_t i = nBegin; i < nEnd;) {
        if (IsSeparator(strText[i])) {
            ++i;
            continue;
        }
        const bool bPrefixed = strText[i] == '0' && i + 1 < nEnd && (strText[i + 1] == 'x' || strText[i + 1] == 'X');
        if (bPrefixed)
            i += 2;
        const std::size_t nRun = i;
        for (; i < nEnd && !IsSeparator(strText[i]); ++i) {
            if (HexDigitValue(strText[i]) < 0 && !(bWildcards && strText[i] == '?'))
                return Refused("'" + Utf8CharAt(strText, i) + "' is not a hexadecimal digit.");
        }
        if (i == nRun)
            return Refused("0x is not followed by hexadecimal digits.");
        // Pairs are not joined across a separator, so DEA D is refused although it has four
        // digits.
        if ((i - nRun) % 2 != 0)
            return Refused("An odd number of hexadecimal digits: each byte takes two.");
        for (std::size_t j = nRun; j < i; j += 2) {
            HexByte hb = { 0, 0 };
            for (std::size_t k = j; k < j + 2; ++k) {
                const int nDigit = HexDigitValue(strText[k]);
                // A ? shifts a 0 digit into both value and mask: 4? gives value 0x40 and mask
                // 0xF0.
                hb.nValue = static_cast<std::uint8_t>(hb.nValue << 4 | (nDigit < 0 ? 0 : nDigit));
                hb.nMask = static_cast<std::uint8_t>(hb.nMask << 4 | (nDigit < 0 ? 0 : 0xF));
            }
            result.bytes.push_back(hb);
        }
    }
    if (result.bytes.empty())
        return Refused("There are no hexadecimal bytes in the text.");
    return result;
}

}  // namespace qcore
