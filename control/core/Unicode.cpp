/*
 * Converts between code points and their UTF-8 or UTF-16 forms, and finds a letter's other case. A
 * decoder looks only at the character beginning its buffer and returns either its code or a fault,
 * with the number of bytes to step over, so a caller walks a text by adding nBytes each time. The
 * UTF-8 encoders share one template, and the UTF-16 one splits the units it gets from Utf16Units
 * into bytes. No state is kept between calls, so a character cut off by the end of a buffer must
 * be decoded again from its first byte.
 */
#include "Unicode.h"

#include <cstdio>

namespace qcore {

namespace {

// chCode keeps its default, the replacement character, so nFault has to be tested to tell a fault
// from a real U+FFFD in the text.
DecodedChar Fault(int nFault, int nBytes = 1)
{
    DecodedChar result;
    result.nFault = nFault;
    result.nBytes = nBytes;
    return result;
}

// nBytes is what to step over if no more bytes come; nNeeded is the full length to have at hand
// before trying again.
DecodedChar CutShort(int nBytes, int nNeeded)
{
    DecodedChar result = Fault(ufCutShort, nBytes);
    result.nNeeded = nNeeded;
    return result;
}

DecodedChar Char(char32_t ch, int nBytes)
{
    DecodedChar result;
    result.chCode = ch;
    result.nBytes = nBytes;
    return result;
}

// Serves any container with push_back. ch is not checked, so the caller must pass a scalar value.
template <class Out>
void PutUtf8(Out& out, char32_t ch)
{
    using T = typename Out::value_type;
    if (ch < 0x80) {
        out.push_back(static_cast<T>(ch));
        return;
    }
    const int nLen = ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
    static const unsigned char kLeads[5] = { 0, 0, 0xC0, 0xE0, 0xF0 };
    // The lead takes the bits above the continuation bytes' six each: U+00E9 gives 0xC0 | 3 =
    // 0xC3, then 0x80 | 0x29 = 0xA9.
    out.push_back(static_cast<T>(kLeads[nLen] | (ch >> (6 * (nLen - 1)))));
    for (int n = nLen - 2; n >= 0; --n)
        out.push_back(static_cast<T>(0x80 | ((ch >> (6 * n)) & 0x3F)));
}

// Pairs of a block where capitals and small letters alternate: bEvenUpper when the capital
// has the even code.
char32_t AlternatingCase(char32_t ch, bool bEvenUpper)
{
    // With bEvenUpper, U+0100 is a capital and goes to U+0101; without it, the odd U+0139 is the
    // capital and goes to U+013A.
    const bool bUpper = ((ch & 1) == 0) == bEvenUpper;
    return bUpper ? ch + 1 : ch - 1;
}

}  // namespace

int Utf16Units(char32_t ch, char16_t units[2])
{
    if (ch < 0x10000) {
        units[0] = static_cast<char16_t>(ch);
        return 1;
    }
    // Taking off 0x10000 leaves 20 bits, ten for each surrogate: U+1F600 leaves 0xF600, which
    // splits into 0xD83D and 0xDE00.
    const char32_t v = ch - 0x10000;
    units[0] = static_cast<char16_t>(0xD800 + (v >> 10));
    units[1] = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    return 2;
}

DecodedChar DecodeUtf8(const std::uint8_t* pBytes, std::size_t nCount)
{
    const std::uint8_t b0 = pBytes[0];
    if (b0 < 0x80)
        return Char(b0, 1);
    if (b0 < 0xC0)
        return Fault(ufContinuation);
    // 0xC0 and 0xC1 could lead only overlong forms of ASCII, and leads above 0xF4 only values past
    // U+10FFFF.
    if (b0 < 0xC2 || b0 > 0xF4)
        return Fault(ufBadLead);
    const int nLen = b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
    // The second byte's range is narrower after E0, ED, F0 and F4: that rules out overlong
    // forms, surrogates and values past U+10FFFF.
    std::uint8_t nLow = 0x80, nHigh = 0xBF;
    // Returned only when a narrowed range is missed; for other leads the range is the full
    // 0x80-0xBF, which the loop has already tested.
    int nNarrowFault = ufNone;
    switch (b0) {
    case 0xE0: nLow = 0xA0; nNarrowFault = ufOverlong; break;
    case 0xED: nHigh = 0x9F; nNarrowFault = ufSurrogate; break;
    case 0xF0: nLow = 0x90; nNarrowFault = ufOverlong; break;
    case 0xF4: nHigh = 0x8F; nNarrowFault = ufTooLarge; break;
    default: break;
    }
    // Keeps the lead's payload bits: the mask is 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes.
    char32_t ch = b0 & (0x7F >> nLen);
    for (int i = 1; i < nLen; ++i) {
        // Tested byte by byte rather than up front, so that a wrong byte already present is
        // reported as such: E0 80 at the end of the buffer is overlong, not cut short.
        if (static_cast<std::size_t>(i) >= nCount)
            return CutShort(1, nLen);
        const std::uint8_t b = pBytes[i];
        // The fault takes one byte only, so the offending byte is decoded afresh: C3 41 gives a
        // fault and then 'A'.
        if (b < 0x80 || b > 0xBF) {
            DecodedChar result = Fault(ufNotContinuation);
            result.nAt = i;
            return result;
        }
        if (i == 1 && (b < nLow || b > nHigh))
            return Fault(nNarrowFault);
        ch = (ch << 6) | (b & 0x3F);
    }
    return Char(ch, nLen);
}

char16_t Utf16Unit(const std::uint8_t* pBytes, bool bBigEndian)
{
    return static_cast<char16_t>(bBigEndian ? (pBytes[0] << 8) | pBytes[1] : (pBytes[1] << 8) | pBytes[0]);
}

DecodedChar DecodeUtf16(const std::uint8_t* pBytes, std::size_t nCount, bool bBigEndian)
{
    if (nCount < 2)
        return CutShort(1, 2);
    const char16_t u = Utf16Unit(pBytes, bBigEndian);
    if (u < 0xD800 || u > 0xDFFF)
        return Char(u, 2);
    if (u >= 0xDC00)
        return Fault(ufUnpairedLow, 2);
    if (nCount < 4)
        return CutShort(2, 4);
    const char16_t v = Utf16Unit(pBytes + 2, bBigEndian);
    // Only the high surrogate is taken as invalid, since the unit after it may be a character of
    // its own.
    if (v < 0xDC00 || v > 0xDFFF)
        return Fault(ufUnpairedHigh, 2);
    // Reverses Utf16Units: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
    return Char(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (v - 0xDC00), 4);
}

void AppendUtf8(std::string& str, char32_t ch)
{
    PutUtf8(str, ch);
}

void AppendUtf8(std::vector<std::uint8_t>& bytes, char32_t ch)
{
    PutUtf8(bytes, ch);
}

void AppendUtf16(std::vector<std::uint8_t>& bytes, char32_t ch, bool bBigEndian)
{
    char16_t units[2];
    const int nUnits = Utf16Units(ch, units);
    for (int n = 0; n < nUnits; ++n) {
        // U+20AC goes out as 20 AC in big-endian order and as AC 20 in little-endian.
        const std::uint8_t hi = static_cast<std::uint8_t>(units[n] >> 8), lo = static_cast<std::uint8_t>(units[n]);
        bytes.push_back(bBigEndian ? hi : lo);
        bytes.push_back(bBigEndian ? lo : hi);
    }
}

// Stops at the first fault, leaving in codes the characters decoded before it. Empty text is valid
// and gives no codes.
bool DecodeUtf8Text(const std::string& strText, std::u32string& codes)
{
    codes.clear();
    const auto* p = reinterpret_cast<const std::uint8_t*>(strText.data());
    for (std::size_t i = 0; i < strText.size();) {
        const DecodedChar c = DecodeUtf8(p + i, strText.size() - i);
        if (c.nFault != ufNone)
            return false;
        codes.push_back(c.chCode);
        i += static_cast<std::size_t>(c.nBytes);
    }
    return true;
}

std::string CodePointName(char32_t ch)
{
    char sz[16];
    // Pads to four digits but grows when needed, as in U+1F600; even eight digits fit the buffer.
    std::snprintf(sz, sizeof(sz), "U+%04X", static_cast<unsigned>(ch));
    return sz;
}

std::string QuotedChar(char32_t ch)
{
    // Also keeps surrogates and values past U+10FFFF away from AppendUtf8, which does not check
    // them.
    if (!IsScalarValue(ch) || IsControlCode(ch))
        return CodePointName(ch);
    std::string str = "'";
    AppendUtf8(str, ch);
    return str + "'";
}

// Tries the single pairs, then ranges whose two cases lie a fixed distance apart or alternate.
// Applying it twice returns the same letter except for the final sigma: U+03C2 goes to U+03A3,
// which goes to U+03C3.
char32_t OtherCase(char32_t ch)
{
    // Pairs outside the regular blocks: capital, small.
    static const char32_t kPairs[][2] = {
        { 0x178, 0xFF },   // Y with diaeresis, whose small letter is in Latin-1
        { 0x386, 0x3AC }, { 0x388, 0x3AD }, { 0x389, 0x3AE }, { 0x38A, 0x3AF },  // Greek with tonos
        { 0x38C, 0x3CC }, { 0x38E, 0x3CD }, { 0x38F, 0x3CE },
        { 0x490, 0x491 },  // Ukrainian ghe with upturn
    };
    for (const auto& pair : kPairs) {
        if (ch == pair[0])
            return pair[1];
        if (ch == pair[1])
            return pair[0];
    }
    // The multiplication sign U+00D7 and the division sign U+00F7 sit 0x20 apart among the letters
    // and are left out of both ranges.
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7))
        return ch + 0x20;
    if ((ch >= 'a' && ch <= 'z') || (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7))
        return ch - 0x20;
    // Latin Extended-A; the dotted and dotless i (U+0130, U+0131), whose pairs are the plain
    // i and I, stay themselves, as do the letters without a pair.
    if ((ch >= 0x100 && ch <= 0x12F) || (ch >= 0x132 && ch <= 0x137) || (ch >= 0x14A && ch <= 0x177))
        return AlternatingCase(ch, true);
    if ((ch >= 0x139 && ch <= 0x148) || (ch >= 0x179 && ch <= 0x17E))
        return AlternatingCase(ch, false);
    // Greek and Cyrillic; the final sigma's capital is the one sigma.
    if ((ch >= 0x391 && ch <= 0x3A1) || (ch >= 0x3A3 && ch <= 0x3AB) || (ch >= 0x410 && ch <= 0x42F))
        return ch + 0x20;
    if ((ch >= 0x3B1 && ch <= 0x3C1) || (ch >= 0x3C3 && ch <= 0x3CB) || (ch >= 0x430 && ch <= 0x44F))
        return ch - 0x20;
    if (ch == 0x3C2)
        return 0x3A3;
    // These Cyrillic capitals lie 0x50 before their small letters, not 0x20: U+0401 pairs with
    // U+0451.
    if (ch >= 0x400 && ch <= 0x40F)
        return ch + 0x50;
    if (ch >= 0x450 && ch <= 0x45F)
        return ch - 0x50;
    return ch;
}

}  // namespace qcore
