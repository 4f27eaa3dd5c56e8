#include "ValueFormat.h"

#include <algorithm>


namespace qcore {

namespace {

// 0 (or less) stands for the natural size; larger counts stop at nMost.
int ResolveBytes(int nBytes, std::uint32_t dwStyle, int nMost)
{
    if (nBytes <= 0)
        return NaturalBytes(dwStyle);
    return nBytes > nMost ? nMost : nBytes;
}

// A value has 4 bytes; texts go up to 8 (an address of 12 digits is formatted as 6 bytes).
constexpr int kMostValueBytes = 4;
constexpr int kMostTextBytes = 8;

// The digits of uValue in base nBase (upper-case letters), at least nMinDigits of them with
// leading zeros: what "%.*X", "%u" and "%o" print, without a format to read for every cell.
std::string Digits(std::uint64_t uValue, unsigned nBase, int nMinDigits)
{
    char sz[64];
    int n = 0;
    do {
        sz[n++] = "0123456789ABCDEF"[uValue % nBase];
        uValue /= nBase;
    } while (uValue != 0 && n < 64);
    const int nDigits = nMinDigits > n ? (nMinDigits < 40 ? nMinDigits : 40) : n;
    std::string str(static_cast<size_t>(nDigits), '0');
    for (int i = 0; i < n; ++i)
        str[static_cast<size_t>(nDigits - 1 - i)] = sz[i];
    return str;
}

// The last nWidth characters of eight blanks, the text and one blank: right-aligned digits.
std::string RightAligned(const std::string& strNumber, int nWidth)
{
    const std::string str = "        " + strNumber + " ";
    return nWidth >= static_cast<int>(str.size()) ? str : str.substr(str.size() - static_cast<size_t>(nWidth));
}

}  // namespace

std::string HexDigits(std::uint64_t uValue, int nDigits)
{
    return Digits(uValue, 16, nDigits);
}

std::string BinaryDigits(std::uint64_t uValue, int nDigits)
{
    std::string str;
    str.reserve(static_cast<size_t>(nDigits + nDigits / 8));
    // Built from the least significant bit up; a dash goes in front of every eighth digit.
    for (int nBit = 0; nBit < nDigits; ++nBit) {
        if (nBit > 0 && nBit % 8 == 0)
            str.insert(str.begin(), '-');
        str.insert(str.begin(), nBit < 64 && ((uValue >> nBit) & 1u) ? '1' : '0');
    }
    return str;
}

int ReadValue(const ByteSpan& span, std::int64_t nStart, int nBytes, bool bLowToHigh)
{
    if (!span.pBytes)
        return 0;
    // The bytes are counted from the span's start: a value at the end of the largest source
    // reaches past INT64_MAX. One that ends before the span or starts after it has none of it;
    // the gap before is taken unsigned, as it may pass INT64_MAX too.
    const std::uint64_t nGapBefore = static_cast<std::uint64_t>(span.nFirst) - static_cast<std::uint64_t>(nStart);
    if (nStart < span.nFirst ? nGapBefore >= static_cast<std::uint64_t>(nBytes) : nStart - span.nFirst >= span.nCount)
        return 0;
    const std::int64_t nFrom = nStart - span.nFirst;
    std::uint32_t uValue = 0;
    for (int n = 0; n < nBytes; ++n) {
        const std::int64_t nAt = bLowToHigh ? nFrom + nBytes - 1 - n : nFrom + n;
        if (nAt < 0 || nAt >= span.nCount)
            continue;
        uValue = (uValue << 8) | span.pBytes[nAt];
    }
    return static_cast<int>(uValue);
}

int GetValue(const ByteSpan& span, std::uint32_t dwStyle, std::int64_t nIndex, int nOrder, int nBytes)
{
    const std::int64_t nStart = ValueStart(dwStyle, nIndex);
    if (nStart < span.nFirst || nStart - span.nFirst >= span.nCount)
        return 0;
    if (nOrder == QCO_BY_STYLE)
        nOrder = (dwStyle & QCS_LOW_TO_HIGH) ? QCO_LOW_TO_HIGH : QCO_HIGH_TO_LOW;
    return ReadValue(span, nStart, ResolveBytes(nBytes, dwStyle, kMostValueBytes), nOrder == QCO_LOW_TO_HIGH);
}

int ValueBytesOf(std::uint32_t nValue, std::uint32_t dwStyle, std::uint8_t (&bytes)[2])
{
    const auto nLow = static_cast<std::uint8_t>(nValue);
    if (!(dwStyle & QCS_WORD_DATA)) {
        bytes[0] = nLow;
        return 1;
    }
    const auto nHigh = static_cast<std::uint8_t>(nValue >> 8);
    const bool bLowFirst = (dwStyle & QCS_LOW_TO_HIGH) != 0;
    bytes[0] = bLowFirst ? nLow : nHigh;
    bytes[1] = bLowFirst ? nHigh : nLow;
    return 2;
}

std::string FormatValue(int nKind, int nValue, int nBytes, std::uint32_t dwStyle, char chSpecial)
{
    const int nSize = ResolveBytes(nBytes, dwStyle, kMostTextBytes);
    switch (nKind) {
    case QCF_ADDRESS:
    case QCF_HEX:
        return HexDigits(static_cast<std::uint32_t>(nValue), 2 * nSize);
    case QCF_DEC:
        if (nValue < 0)
            return "-" + Digits(0u - static_cast<std::uint32_t>(nValue), 10, 1);
        return Digits(static_cast<std::uint32_t>(nValue), 10, 1);
    case QCF_BIN:
        return BinaryDigits(static_cast<std::uint32_t>(nValue), 8 * nSize);
    case QCF_OCT:
        return Digits(static_cast<std::uint32_t>(nValue), 8, 1);
    case QCF_ASCII:
        // Code 0 stays a character of the text, so the string carries its length.
        return std::string(1, nValue < 32 && chSpecial ? chSpecial : static_cast<char>(nValue & 0xFF));
    default:
        return std::string();
    }
}

std::string CellText(int nField, int nValue, int nDigits, std::uint32_t dwStyle, char chSpecial)
{
    switch (nField) {
    case QCF_ADDRESS:
        return AddressCellText(static_cast<std::uint32_t>(nValue), nDigits);
    case QCF_DEC:
    case QCF_OCT:
        return RightAligned(FormatValue(nField, nValue, 0, dwStyle, chSpecial), nDigits + 2);
    case QCF_HEX:
    case QCF_BIN:
    case QCF_ASCII:
        return " " + FormatValue(nField, nValue, 0, dwStyle, chSpecial) + " ";
    default:
        return std::string();
    }
}

std::string AddressCellText(std::uint64_t nAddress, int nDigits)
{
    const std::string strAddress = HexDigits(nAddress, nDigits);
    const size_t nKeep = std::min(strAddress.size(), static_cast<size_t>(std::max(nDigits, 0)));
    return " " + strAddress.substr(strAddress.size() - nKeep) + " ";
}

std::string UnreadableCellText(int nDigits)
{
    return " " + std::string(static_cast<size_t>(std::max(nDigits, 0)), '?') + " ";
}

}  // namespace qcore
