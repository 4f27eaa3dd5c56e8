/*
 * Builds the text for one value by walking a format string once, a character at a time. A '%'
 * opens a code, signs and digits after it set the byte order and byte count, and the next other
 * character closes it and adds its text. Numbers pass through GetValue and FormatValue, while %A
 * goes through the character set's cells when the source has one. Nothing is kept from one call to
 * the next.
 */
#include "TooltipFormat.h"

#include "GridCodes.h"
#include "Unicode.h"
#include "ValueFormat.h"

#include <algorithm>

namespace qcore {

namespace {
// %A in a character set: the cell of the value's character, as the character field shows it.
std::string CharacterText(const TooltipSource& source, std::int64_t nIndex, int nValue)
{
    const CharSet& set = *source.pCharSet;
    CharCell cell;
    if (set.IsSingleByte()) {
        // Only the low byte counts in a single-byte set: a value of 0x141 shows the character of
        // 0x41.
        const std::uint8_t b = static_cast<std::uint8_t>(nValue);
        set.DecodeCells(&b, 1, 0, 0, 1, &cell);
    } else {
        // Here the character may depend on its neighbours, so the whole span is decoded with nAt
        // as the index in it: a value starting at 0x102 in a span from 0x100 gives 2. A start
        // outside the span gives empty text.
        const std::int64_t nAt = ValueStart(source.dwStyle, nIndex) - source.span.nFirst;
        if (nAt < 0 || nAt >= source.span.nCount)
            return std::string();
        set.DecodeCells(source.span.pBytes, static_cast<size_t>(source.span.nCount),
                        static_cast<std::uint64_t>(source.span.nFirst), static_cast<size_t>(nAt), 1, &cell);
    }
    if (cell.nKind == CharCell::continuation)
        return std::string();
    // The system's code page keeps the character field's old rule: the symbol stands for a
    // value below 32, as a signed number, whatever its low byte.
    if (set.GetId() == QCCS_SYSTEM)
        cell.nKind = nValue < 32 ? CharCell::symbol : CharCell::character;
    std::string str;
    const char32_t ch = cell.nKind == CharCell::symbol && source.chSymbol ? source.chSymbol : cell.chCode;
    if (source.pfnAppendChar)
        source.pfnAppendChar(str, ch);
    else
        AppendUtf8(str, ch);
    return str;
}
}  // namespace

std::string ExpandTooltip(const std::string& strFormat, std::int64_t nIndex, const TooltipSource& source)
{
    std::string strOut;
    size_t nLineStart = 0;
    bool bInCode = false;
    int nOrder = QCO_BY_STYLE;
    int nBytes = 0;
    // Captures by reference, so each call sees the order and count gathered so far in the open
    // code.
    auto valueText = [&](int nKind) {
        const int nValue = GetValue(source.span, source.dwStyle, nIndex, nOrder, nBytes);
        return FormatValue(nKind, nValue, nBytes, source.dwStyle, source.chSpecial);
    };
    for (const char c : strFormat) {
        if (!bInCode) {
            if (c == '%') {
                bInCode = true;
                // Modifiers last for one code only: in "%+2H %H" the second code starts again from
                // the defaults.
                nOrder = QCO_BY_STYLE;
                nBytes = 0;
            } else {
                strOut += c;
            }
            continue;
        }
        switch (c) {
        // Modifiers continue past the closing line at the end of the loop, so the code stays open
        // and a later one replaces an earlier one of its kind.
        case '+': nOrder = QCO_HIGH_TO_LOW; continue;
        case '-': nOrder = QCO_LOW_TO_HIGH; continue;
        case '0': case '1': case '2': case '3': case '4': nBytes = c - '0'; continue;
        case 'H': strOut += valueText(QCF_HEX); break;
        case 'D': strOut += valueText(QCF_DEC); break;
        case 'O': strOut += valueText(QCF_OCT); break;
        case 'B': strOut += valueText(QCF_BIN); break;
        case 'A':
            if (source.pCharSet)
                strOut += CharacterText(source, nIndex, GetValue(source.span, source.dwStyle, nIndex, nOrder, nBytes));
            else
                strOut += valueText(QCF_ASCII);
            break;
        case 'R': {
            // The index itself, not the address: the offset is not added.
            const int nAddressBytes = nBytes ? nBytes : (source.nAddressDigits + 1) / 2;
            strOut += HexDigits(static_cast<std::uint64_t>(nIndex), 2 * std::min(nAddressBytes, 8));
            break;
        }
        case 'n':
            strOut += "\r\n";
            nLineStart = strOut.size();
            break;
        case 't':
            // Adds one to four spaces: 6 bytes into the line it adds 2, and at 8 it adds 4.
            strOut.append(4 - (strOut.size() - nLineStart) % 4, ' ');
            break;
        default:
            // This is also how "%%" yields a single percent sign.
            strOut += c;
            break;
        }
        bInCode = false;
    }
    return strOut;
}

}  // namespace qcore
