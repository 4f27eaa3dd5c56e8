/*
 * Turns hexadecimal digits, text or a number into a sequence of byte sets, one for each byte of a
 * match, and tests memory against it. The builders return either a pattern with an empty error or
 * an empty pattern with the reason, so strError tells which of the two came back. Wildcards and
 * letter case both become sets with several members, so MatchesAt needs no special case for
 * either. ToHex goes the other way, but loses the second case of a letter.
 */
#include "SearchPattern.h"

#include "HexText.h"
#include "NumberText.h"
#include "Utf8.h"

namespace qcore {

ByteSet ByteSet::Of(std::uint8_t b)
{
    ByteSet set;
    set.Add(b);
    return set;
}

// Bits of nValue outside the mask are ignored: 0xD5 with mask 0xF0 gives D0 to DF, the set for
// "D?".
ByteSet ByteSet::Masked(std::uint8_t nValue, std::uint8_t nMask)
{
    ByteSet set;
    for (int b = 0; b < 256; ++b) {
        if ((b & nMask) == (nValue & nMask))
            set.Add(static_cast<std::uint8_t>(b));
    }
    return set;
}

std::uint8_t ByteSet::Lowest() const
{
    for (int b = 0; b < 256; ++b) {
        if (Has(static_cast<std::uint8_t>(b)))
            return static_cast<std::uint8_t>(b);
    }
    return 0;
}

bool ByteSet::operator==(const ByteSet& other) const
{
    for (int i = 0; i < 4; ++i) {
        if (m_anBits[i] != other.m_anBits[i])
            return false;
    }
    return true;
}

// Reads no further than the first byte that fails, but a match reads GetLength() bytes, so that
// many must be readable. An empty pattern matches without reading any.
bool SearchPattern::MatchesAt(const std::uint8_t* pBytes) const
{
    for (std::size_t i = 0; i < m_sets.size(); ++i) {
        if (!m_sets[i].Has(pBytes[i]))
            return false;
    }
    return true;
}

std::string SearchPattern::ToHex() const
{
    const char* pszDigits = "0123456789ABCDEF";
    std::string strHex;
    for (const ByteSet& set : m_sets) {
        const std::uint8_t nLowest = set.Lowest();
        // The widest mask that describes the set exactly; none leaves the least byte alone.
        std::uint8_t nKnown = 0xFF;
        // The least byte is enough to rebuild a masked set, as its free bits are all 0. For D0 to
        // DF it is D0: mask 0xFF gives D0 alone, 0xF0 gives the whole set, and "D?" is written.
        for (std::uint8_t nMask : { 0xFF, 0xF0, 0x0F, 0x00 }) {
            if (set == ByteSet::Masked(nLowest, nMask)) {
                nKnown = nMask;
                break;
            }
        }
        if (!strHex.empty())
            strHex += ' ';
        strHex += (nKnown & 0xF0) ? pszDigits[nLowest >> 4] : '?';
        strHex += (nKnown & 0x0F) ? pszDigits[nLowest & 0xF] : '?';
    }
    return strHex;
}

namespace {
PatternBuild Refused(std::string strError)
{
    return { SearchPattern(), std::move(strError) };
}

// Letters whose capitals nFirst-nLast fold to ch + nDelta.
struct ShiftedCase {
    char32_t nFirst, nLast, nDelta;
};
// Both ends are inclusive, and the gaps matter: 0xD7, the multiplication sign, lies between two
// ranges and so folds to itself.
const ShiftedCase kShiftedCases[] = {
    { 0x41, 0x5A, 0x20 },   { 0xC0, 0xD6, 0x20 },   { 0xD8, 0xDE, 0x20 },   { 0x386, 0x386, 0x26 },
    { 0x388, 0x38A, 0x25 }, { 0x38C, 0x38C, 0x40 }, { 0x38E, 0x38F, 0x3F }, { 0x391, 0x3A1, 0x20 },
    { 0x3A3, 0x3AB, 0x20 }, { 0x3C2, 0x3C2, 0x01 },  // final sigma folds to sigma
    { 0x400, 0x40F, 0x50 }, { 0x410, 0x42F, 0x20 },
};
// Letters in capital and small pairs from nFirst (a capital) to nLast (a small letter).
struct PairedCase {
    char32_t nFirst, nLast;
};
const PairedCase kPairedCases[] = {
    { 0x100, 0x12F }, { 0x132, 0x137 }, { 0x139, 0x148 }, { 0x14A, 0x177 }, { 0x179, 0x17E },
};

char32_t FoldCase(char32_t ch)
{
    for (const ShiftedCase& c : kShiftedCases) {
        if (ch >= c.nFirst && ch <= c.nLast)
            return ch + c.nDelta;
    }
    for (const PairedCase& c : kPairedCases) {
        // Parity is counted from nFirst, not from 0, because some ranges start at an odd code:
        // 0x139 is a capital and folds to 0x13A, which stays as it is.
        if (ch >= c.nFirst && ch <= c.nLast)
            return ((ch - c.nFirst) & 1) == 0 ? ch + 1 : ch;
    }
    return ch;
}

std::string Trimmed(const std::string& str)
{
    const std::size_t nFirst = str.find_first_not_of(" \t");
    if (nFirst == std::string::npos)
        return std::string();
    return str.substr(nFirst, str.find_last_not_of(" \t") - nFirst + 1);
}
}  // namespace

PatternBuild PatternFromHex(const std::string& strText)
{
    const HexRead read = ReadHexText(strText, true);
    if (!read.strError.empty())
        return Refused(read.strError);
    std::vector<ByteSet> sets;
    for (const HexByte& hb : read.bytes)
        sets.push_back(ByteSet::Masked(hb.nValue, hb.nMask));
    return { SearchPattern(std::move(sets)), std::string() };
}

PatternBuild PatternFromBytes(const std::vector<std::uint8_t>& bytes, const CaseTable* pCase)
{
    if (bytes.empty())
        return Refused("Type the text to find.");
    std::vector<ByteSet> sets;
    for (std::uint8_t b : bytes) {
        ByteSet set = ByteSet::Of(b);
        // A byte without another case maps to itself in the table, so adding it again changes
        // nothing.
        if (pCase)
            set.Add((*pCase)[b]);
        sets.push_back(set);
    }
    return { SearchPattern(std::move(sets)), std::string() };
}

PatternBuild PatternFromUtf16(const std::string& strUtf8, bool bBigEndian, bool bIgnoreCase)
{
    std::u32string strChars;
    if (!DecodeUtf8(strUtf8, strChars))
        return Refused("The text is not valid UTF-8.");
    if (strChars.empty())
        return Refused("Type the text to find.");
    std::u16string strUnits;
    for (char32_t ch : strChars) {
        // Characters from 0x10000 up take two units, ten bits in each: 0x1F600 less 0x10000 is
        // 0xF600, which gives 0xD83D and 0xDE00.
        if (ch < 0x10000) {
            strUnits += static_cast<char16_t>(ch);
        } else {
            strUnits += static_cast<char16_t>(0xD800 + ((ch - 0x10000) >> 10));
            strUnits += static_cast<char16_t>(0xDC00 + ((ch - 0x10000) & 0x3FF));
        }
    }
    std::vector<ByteSet> sets;
    for (char16_t nUnit : strUnits) {
        const auto nHigh = static_cast<std::uint8_t>(nUnit >> 8);
        ByteSet low = ByteSet::Of(static_cast<std::uint8_t>(nUnit & 0xFF));
        // Only the low byte gets alternatives; the high byte stays fixed. Capital sigma 0x3A3 thus
        // accepts A3, C2 and C3, since 0x3A3, 0x3C2 and 0x3C3 all fold to 0x3C3. Surrogate units
        // are in neither case table, so they match themselves alone.
        if (bIgnoreCase) {
            // The letters of the unit's block of 256 that fold as it does differ in the low byte.
            for (char32_t ch = char32_t(nHigh) << 8; ch <= (char32_t(nHigh) << 8 | 0xFF); ++ch) {
                if (FoldCase(ch) == FoldCase(nUnit))
                    low.Add(static_cast<std::uint8_t>(ch & 0xFF));
            }
        }
        sets.push_back(bBigEndian ? ByteSet::Of(nHigh) : low);
        sets.push_back(bBigEndian ? low : ByteSet::Of(nHigh));
    }
    return { SearchPattern(std::move(sets)), std::string() };
}

PatternBuild PatternFromInteger(const std::string& strText, int nBytes, bool bBigEndian)
{
    if (nBytes != 1 && nBytes != 2 && nBytes != 4 && nBytes != 8)
        return Refused("An integer takes 1, 2, 4 or 8 bytes.");
    const std::string strNumber = Trimmed(strText);
    if (strNumber.empty())
        return Refused("Type a number.");
    const bool bNegative = strNumber[0] == '-';
    std::size_t nDigits = bNegative ? 1 : 0;
    // A lone "-" is no error here: compare may start at the very end of the string, where it finds
    // nothing equal to the prefix. The empty rest then goes to ReadNumber.
    const bool bHex = strNumber.compare(nDigits, 2, "0x") == 0 || strNumber.compare(nDigits, 2, "0X") == 0;
    if (bHex)
        nDigits += 2;
    std::uint64_t nMagnitude = 0;
    const NumberRead nRead = ReadNumber(strNumber.substr(nDigits), bHex ? 16 : 10, nMagnitude);
    if (nRead == NumberRead::Malformed)
        return Refused("'" + strNumber + "' is not a number: write it in decimal, or in hexadecimal after 0x.");

    const int nBits = 8 * nBytes;
    // Eight bytes are handled apart because shifting a 64-bit value by 64 is undefined. For one
    // byte the limits are 255 upwards and a magnitude of 128 downwards, so -128 passes and -129 is
    // refused.
    const std::uint64_t nMax = nBits == 64 ? UINT64_MAX : (std::uint64_t(1) << nBits) - 1;
    const std::uint64_t nMinMagnitude = std::uint64_t(1) << (nBits - 1);
    if (nRead == NumberRead::TooLarge || nMagnitude > (bNegative ? nMinMagnitude : nMax)) {
        return Refused(strNumber + " is out of range for " + std::to_string(nBytes) + (nBytes == 1 ? " byte: " : " bytes: ") +
                       "-" + NumberText(nMinMagnitude, bHex) + " to " + NumberText(nMax, bHex) + ".");
    }
    // Unsigned subtraction wraps modulo 2^64, so the low nBytes bytes are the two's complement: -2
    // in two bytes is FF FE, high byte first.
    const std::uint64_t nValue = bNegative ? 0 - nMagnitude : nMagnitude;
    std::vector<ByteSet> sets;
    for (int i = 0; i < nBytes; ++i) {
        // 0x1234 in two bytes is shifted by 8 then 0 for big-endian (12 34), by 0 then 8 for
        // little-endian (34 12).
        const int nShift = 8 * (bBigEndian ? nBytes - 1 - i : i);
        sets.push_back(ByteSet::Of(static_cast<std::uint8_t>(nValue >> nShift)));
    }
    return { SearchPattern(std::move(sets)), std::string() };
}

}  // namespace qcore
