/*
 * Turns values into editor text and back in five notations, limits what may be typed and maps keys
 * to actions. The functions keep no state: the caller passes in the text, selection and bounds
 * each time. Both parsers go through ParseText and differ in the number an overflow gives, while
 * the two text functions differ in decimal alone. The character limit from EditMaxChars is meant
 * for the same nMaxChars that pads hexadecimal and binary text and that EditAcceptsTyped checks
 * against.
 */
#include "EditRules.h"

#include "ValueFormat.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace qcore {

namespace {
// The base a notation's digits count in; 0 for the character notation and unknown ones.
int RadixOf(int nBase)
{
    switch (nBase) {
    case QEB_DEC: return 10;
    case QEB_HEX: return 16;
    case QEB_BIN: return 2;
    case QEB_OCT: return 8;
    default: return 0;
    }
}

// strtoul with an unsigned long of nMax's width (32 bits as on Windows, or 64): an optional sign
// after the blanks, the digits of the base, nMax on overflow, a negative number taken modulo
// the width.
std::uint64_t Strtoul(const char* psz, int nRadix, std::uint64_t nMax)
{
    // The casts to unsigned char are needed here and below, since the cctype functions are
    // undefined for a negative char.
    while (std::isspace(static_cast<unsigned char>(*psz)))
        ++psz;
    const bool bNegative = *psz == '-';
    if (*psz == '-' || *psz == '+')
        ++psz;
    // The prefix is skipped only when a hexadecimal digit follows; otherwise the 0 is the whole
    // number and the parse stops at the x.
    if (nRadix == 16 && psz[0] == '0' && (psz[1] == 'x' || psz[1] == 'X') && std::isxdigit(static_cast<unsigned char>(psz[2])))
        psz += 2;
    std::uint64_t n = 0;
    for (;; ++psz) {
        const int c = std::toupper(static_cast<unsigned char>(*psz));
        // 99 is above every radix, so any other character, the closing null included, ends the
        // loop.
        const int nDigit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'Z' ? c - 'A' + 10 : 99;
        if (nDigit >= nRadix)
            break;
        // Tested before multiplying, so n never wraps. With a 32-bit nMax in decimal, 429496729
        // followed by 5 passes and gives 4294967295, while a following 6 returns nMax.
        if (n > (nMax - static_cast<unsigned>(nDigit)) / static_cast<unsigned>(nRadix))
            return nMax;
        n = n * static_cast<unsigned>(nRadix) + static_cast<unsigned>(nDigit);
    }
    // "-1" gives nMax itself; the mask cuts the 64-bit negation down to nMax's width.
    return bNegative ? (0 - n) & nMax : n;
}

// The digits a parse reads: a binary text without its "-" separators.
std::string DigitsOf(const std::string& strText, int nBase)
{
    if (nBase != QEB_BIN)
        return strText;
    std::string strDigits;
    for (char ch : strText) {
        if (ch != '-')
            strDigits += ch;
    }
    return strDigits;
}

std::uint64_t ParseText(const std::string& strText, int nBase, std::uint64_t nMax)
{
    // Only the first character counts, and the cast keeps codes above 127 from turning negative.
    if (nBase == QEB_ASCII)
        return strText.empty() ? 0 : static_cast<unsigned char>(strText[0]);
    const int nRadix = RadixOf(nBase);
    return nRadix == 0 ? 0 : Strtoul(DigitsOf(strText, nBase).c_str(), nRadix, nMax);
}
}  // namespace

EditBounds EditRange(int nRangeKind, std::uint32_t nLow, std::uint32_t nHigh, EditBounds current)
{
    switch (nRangeKind) {
    case QER_BYTE:
        return { 0, 255 };
    case QER_WORD:
        return { 0, 65535 };
    case QER_CUSTOM:
        return nLow <= nHigh ? EditBounds{ nLow, nHigh } : EditBounds{ nHigh, nLow };
    default:
        return current;
    }
}

// Counts digits by repeated division: 255 needs 3 in decimal, 2 in hexadecimal and 8 in binary.
// 65535 gives 16 in binary, without the separator, which matches how EditTextLength counts.
int EditMaxChars(std::uint64_t nHigh, int nBase)
{
    if (nBase == QEB_ASCII)
        return 1;
    const auto nRadix = static_cast<unsigned>(RadixOf(nBase));
    if (nRadix == 0)
        return 0;
    int nDigits = 0;
    for (std::uint64_t n = nHigh; n != 0; n /= nRadix)
        ++nDigits;
    return nDigits;
}

// ParseEditText reads the signed text back to the same value: 0xFFFFFFFF shows as "-1", which its
// modulo rule turns into 0xFFFFFFFF again.
std::string EditText(std::uint32_t nValue, int nBase, int nMaxChars)
{
    // Decimal is "%d": a value above the int range shows as a negative number.
    if (nBase == QEB_DEC)
        return std::to_string(static_cast<int>(nValue));
    return EditText64(nValue, nBase, nMaxChars);
}

std::string EditText64(std::uint64_t nValue, int nBase, int nMaxChars)
{
    char sz[48];
    switch (nBase) {
    case QEB_DEC:
        return std::to_string(nValue);
    case QEB_HEX:
        return HexDigits(nValue, nMaxChars);
    case QEB_BIN:
        return BinaryDigits(nValue, nMaxChars);
    case QEB_OCT:
        // Octal is not padded, so nMaxChars plays no part; the longest 64-bit value takes 22
        // digits, well within the buffer.
        std::snprintf(sz, sizeof(sz), "%llo", static_cast<unsigned long long>(nValue));
        return sz;
    case QEB_ASCII:
        // Only the low byte is shown for larger values: 0x141 gives "A".
        return std::string(1, nValue <= 31 ? '.' : static_cast<char>(nValue & 0xFF));
    default:
        return std::string();
    }
}

std::uint32_t ParseEditText(const std::string& strText, int nBase)
{
    return static_cast<std::uint32_t>(ParseText(strText, nBase, 0xFFFFFFFFu));
}

std::uint64_t ParseEditText64(const std::string& strText, int nBase)
{
    return ParseText(strText, nBase, ~std::uint64_t(0));
}

int EditTextLength(const std::string& strText, int nBase)
{
    int nLength = 0;
    for (char ch : strText)
        nLength += !(nBase == QEB_BIN && ch == '-');
    return nLength;
}

bool EditAcceptsChar(char ch, int nBase)
{
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    switch (nBase) {
    case QEB_DEC: return c >= '0' && c <= '9';
    case QEB_HEX: return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    case QEB_BIN: return c == '0' || c == '1';
    case QEB_OCT: return c >= '0' && c <= '7';
    // The character notation takes anything, and so does an unknown one.
    default: return true;
    }
}

bool EditAcceptsTyped(const std::string& strText, int nSelStart, int nSelEnd, char ch, int nBase, int nMaxChars)
{
    // A selection of binary separators alone makes no room; a text already past its limit (the
    // "%d" of a value above 0x7FFFFFFF) may keep its length.
    const auto nLength = static_cast<int>(strText.size());
    // The selection ends may come in either order; clamping keeps substr from throwing on a start
    // past the text.
    const int nStart = std::clamp(std::min(nSelStart, nSelEnd), 0, nLength);
    const int nEnd = std::clamp(std::max(nSelStart, nSelEnd), 0, nLength);
    const int nNow = EditTextLength(strText, nBase);
    const std::string strSelected = strText.substr(static_cast<size_t>(nStart), static_cast<size_t>(nEnd - nStart));
    // With a limit of 10, "-2147483648" counts 11: typing over one selected digit leaves 11 and is
    // allowed, while typing without a selection would make 12 and is refused.
    const int nAfter = nNow - EditTextLength(strSelected, nBase) + 1;
    return (nAfter <= nMaxChars || nAfter <= nNow) && EditAcceptsChar(ch, nBase);
}

int PreTranslatedKeyAction(unsigned nVirtKey, bool bCtrl, bool bShift)
{
    switch (nVirtKey) {
    case kVkTab: return bShift ? QEA_PREV_FIELD : QEA_NEXT_FIELD;
    case kVkReturn: return QEA_COMMIT;
    case kVkEscape: return QEA_CANCEL;
    default: break;
    }
    // The letters below are commands only with Ctrl; without it they stay ordinary typing.
    if (!bCtrl)
        return QEA_NONE;
    switch (nVirtKey) {
    case 'H': return QEA_HEX;
    case 'D': return QEA_DEC;
    case 'B': return QEA_BIN;
    case 'O': return QEA_OCT;
    case 'A': return QEA_ASCII;
    default: return QEA_NONE;
    }
}

int EditKeyAction(unsigned nVirtKey, bool bCtrl, bool bShift, int nSelStart, int nSelEnd, int nTextLength)
{
    switch (nVirtKey) {
    case kVkTab: return bShift ? QEA_PREV_FIELD : QEA_NEXT_FIELD;
    case kVkPrior: return QEA_PAGE_UP;
    case kVkNext: return QEA_PAGE_DOWN;
    case kVkHome: return bCtrl ? QEA_ROW_START : QEA_NONE;
    case kVkEnd: return bCtrl ? QEA_ROW_END : QEA_NONE;
    case kVkUp: return QEA_UP;
    case kVkDown: return QEA_DOWN;
    // Without Ctrl, Left leaves the value only from the very start with nothing selected, so the
    // arrow first moves inside the text.
    case kVkLeft: return bCtrl || (nSelStart == 0 && nSelEnd == 0) ? QEA_LEFT : QEA_NONE;
    // In a text of length 2, a caret at 2 moves on to the right; a caret at 1 or a selection from
    // 0 to 2 is left to the box.
    case kVkRight: return bCtrl || (nSelStart >= nTextLength && nSelEnd == nSelStart) ? QEA_RIGHT : QEA_NONE;
    default: return QEA_NONE;
    }
}

}  // namespace qcore
