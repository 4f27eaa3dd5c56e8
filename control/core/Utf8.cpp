#include "Utf8.h"

#include <cstdint>

namespace qcore {

namespace {
// The length of the valid sequence at nIndex and its code point, or 0 when there is none.
std::size_t DecodeOne(const std::string& strText, std::size_t nIndex, char32_t& ch)
{
    const auto b0 = static_cast<std::uint8_t>(strText[nIndex]);
    if (b0 < 0x80) {
        ch = b0;
        return 1;
    }
    // The lead byte gives the length, the least value that length may carry and the top bits.
    std::size_t nLength;
    char32_t nMin;
    if ((b0 & 0xE0) == 0xC0) {
        nLength = 2;
        nMin = 0x80;
        ch = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        nLength = 3;
        nMin = 0x800;
        ch = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        nLength = 4;
        nMin = 0x10000;
        ch = b0 & 0x07;
    } else {
        return 0;
    }
    if (strText.size() - nIndex < nLength)
        return 0;
    for (std::size_t i = 1; i < nLength; ++i) {
        const auto b = static_cast<std::uint8_t>(strText[nIndex + i]);
        if ((b & 0xC0) != 0x80)
            return 0;
        ch = (ch << 6) | (b & 0x3F);
    }
    if (ch < nMin || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return 0;
    return nLength;
}
}  // namespace

bool DecodeUtf8(const std::string& strText, std::u32string& strOut)
{
    strOut.clear();
    for (std::size_t i = 0; i < strText.size();) {
        char32_t ch;
        const std::size_t nLength = DecodeOne(strText, i, ch);
        if (nLength == 0)
            return false;
        strOut += ch;
        i += nLength;
    }
    return true;
}

std::string Utf8CharAt(const std::string& strText, std::size_t nIndex)
{
    char32_t ch;
    const std::size_t nLength = DecodeOne(strText, nIndex, ch);
    return strText.substr(nIndex, nLength == 0 ? 1 : nLength);
}

}  // namespace qcore
