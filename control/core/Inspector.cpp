/*
 * Converts between raw bytes and readable text, in both directions, for a fixed list of types.
 * Inspect checks that enough bytes are there, loads numbers of up to 8 bytes into one 64-bit value
 * and hands that, or the bytes themselves, to a formatter for the type. ParseInspected sends typed
 * text to the matching parser, which returns the bytes or a refusal with its reason. For numbers
 * and times the byte order matters just in ReadUnsigned and Written, so the code between them
 * works on plain values. GUIDs and characters handle their order themselves.
 */
#include "Inspector.h"

#include "DateText.h"
#include "FloatText.h"
#include "Unicode.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace qcore {

namespace {

// Name and size of one type; the size drives both the availability check and the width of the
// number read or written.
struct TypeInfo {
    const char* pszName;
    int nBytes;  // 0: a character, as long as it is
};

// Indexed by the QIT_ constants, so the entries must stay in their order. A missing last entry
// would still compile, with a null name and size 0.
const TypeInfo kTypes[QIT_COUNT] = {
    { "Int8", 1 },     { "UInt8", 1 },   { "Int16", 2 },     { "UInt16", 2 },    { "Int32", 4 },
    { "UInt32", 4 },   { "Int64", 8 },   { "UInt64", 8 },    { "Float16", 2 },   { "Float32", 4 },
    { "Float64", 8 },  { "Binary", 1 },  { "Character", 0 }, { "UTF-8", 0 },     { "UTF-16", 0 },
    { "Unix time (32-bit)", 4 },         { "Unix time (64-bit)", 8 },            { "FILETIME", 8 },
    { "DOS date and time", 4 },          { "GUID", 16 },
};

// FILETIME counts from 1601-01-01, 11644473600 seconds before 1970.
constexpr std::int64_t kFiletimeEpochSecond = -11644473600;
constexpr std::int64_t kTicksPerSecond = 10000000;

// A little-endian GUID's bytes in the text's order, and the other way round: the first three
// fields reversed.
const int kGuidLittleEndian[16] = { 3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15 };

// Takes the most significant byte first, wherever it lies: the bytes 34 12 read as little-endian
// start from index 1 and give 0x1234. More than 8 bytes would push the first ones out of the
// result.
std::uint64_t ReadUnsigned(const std::uint8_t* pBytes, int nBytes, bool bBigEndian)
{
    std::uint64_t n = 0;
    for (int i = 0; i < nBytes; ++i)
        n = (n << 8) | pBytes[bBigEndian ? i : nBytes - 1 - i];
    return n;
}

// The inverse of ReadUnsigned. Bits above nBytes are dropped, so a negative number cast to 64 bits
// comes out in two's complement at its own width: -2 in 4 little-endian bytes is FE FF FF FF.
ParsedBytes Written(std::uint64_t n, int nBytes, bool bBigEndian)
{
    ParsedBytes result;
    result.bytes.resize(static_cast<size_t>(nBytes));
    for (int i = 0; i < nBytes; ++i)
        result.bytes[static_cast<size_t>(bBigEndian ? nBytes - 1 - i : i)] = static_cast<std::uint8_t>(n >> (8 * i));
    return result;
}

// Moves the type's sign bit to bit 63 and shifts back arithmetically: 0xFF of 1 byte becomes -1.
// nBytes must be 1 to 8, as 0 would shift by the full 64 bits.
std::int64_t SignExtended(std::uint64_t n, int nBytes)
{
    const int nShift = 64 - 8 * nBytes;
    return static_cast<std::int64_t>(n << nShift) >> nShift;
}

Inspected Value(std::string str, int nBytes)
{
    return { std::move(str), nBytes, true };
}

// Unlike Value, marks the text as no value to parse back. nBytes may still be above 0, as an
// invalid character or date does cover bytes.
Inspected Reason(std::string str, int nBytes)
{
    return { std::move(str), nBytes, false };
}

// The character type counts as UTF-16 when the chosen set is one of its two orders; this also
// raises the least number of bytes Inspect asks for from 1 to 2.
bool IsUtf16(int nType, const CharSet& set)
{
    const bool bUtf16Set = set.GetId() == QCCS_UTF16LE || set.GetId() == QCCS_UTF16BE;
    return nType == QIT_UTF16 || (nType == QIT_CHARACTER && bUtf16Set);
}

std::string HexByte(std::uint8_t b)
{
    char sz[8];
    std::snprintf(sz, sizeof(sz), "0x%02X", b);
    return sz;
}

// "é U+00E9"; a control code by its code alone.
std::string CharText(char32_t ch)
{
    if (IsControlCode(ch))
        return CodePointName(ch);
    std::string str;
    AppendUtf8(str, ch);
    return str + " " + CodePointName(ch);
}

// Words a decoder fault for the user. pBytes must be the bytes that were decoded and bBigEndian
// the order used for them, since the message quotes them again.
std::string FaultText(const DecodedChar& c, const std::uint8_t* pBytes, bool bBigEndian)
{
    // The surrogate faults come with the unit's two bytes.
    auto unit = [&] { return CodePointName(Utf16Unit(pBytes, bBigEndian)); };
    switch (c.nFault) {
    case ufCutShort:
        if (c.nNeeded == 4 && c.nBytes == 2)
            return "a high surrogate (" + unit() + ") at the end of the data";
        return "the character needs " + std::to_string(c.nNeeded) + " bytes and the data ends before";
    case ufContinuation: return HexByte(pBytes[0]) + " continues a character; it cannot begin one";
    case ufBadLead: return HexByte(pBytes[0]) + " never appears in UTF-8";
    // nAt counts from 0 and the message from 1: a fault at nAt 1 is reported as byte 2.
    case ufNotContinuation:
        return "byte " + std::to_string(c.nAt + 1) + " (" + HexByte(pBytes[c.nAt]) +
               ") does not continue the character";
    case ufOverlong: return "an overlong form, longer than its character needs";
    case ufSurrogate: return "the form of a surrogate (U+D800-U+DFFF), which is no character";
    case ufTooLarge: return "beyond U+10FFFF";
    case ufUnpairedHigh: return "a high surrogate (" + unit() + ") without a low one after it";
    default: return "a low surrogate (" + unit() + ") without a high one before it";
    }
}

// Single-byte sets go through the set's own cell decoder; everything else is decoded as UTF-16 or
// UTF-8, which can report a fault.
Inspected InspectCharacter(int nType, const std::uint8_t* pBytes, std::size_t nHave, bool bBigEndian,
                           const CharSet& set)
{
    if (nType == QIT_CHARACTER && set.IsSingleByte()) {
        CharCell cell;
        set.DecodeCells(pBytes, 1, 0, 0, 1, &cell);
        // The replacement character as a symbol cell marks a byte the set assigns nothing to, so
        // it becomes a reason and not a value.
        if (cell.nKind == CharCell::symbol && cell.chCode == kReplacementChar)
            return Reason(std::string("no character in ") + CharSetName(set.GetId()), 1);
        return Value(CharText(cell.chCode), 1);
    }
    const bool bUtf16 = IsUtf16(nType, set);
    // For the character type the set fixes the order and the caller's flag is ignored; the UTF-16
    // type follows the flag.
    const bool bBig = nType == QIT_CHARACTER ? set.GetId() == QCCS_UTF16BE : bBigEndian;
    const DecodedChar c = bUtf16 ? DecodeUtf16(pBytes, nHave, bBig) : DecodeUtf8(pBytes, nHave);
    if (c.nFault != ufNone)
        return Reason("invalid: " + FaultText(c, pBytes, bBig), c.nBytes);
    return Value(CharText(c.chCode), c.nBytes);
}

// Takes the value already put together in the right byte order. Types other than the three named
// cases are read as a DOS date and time.
Inspected InspectTime(int nType, std::uint64_t n)
{
    switch (nType) {
    // Needs no range check: 32 signed bits of seconds reach from 1901 to 2038, well inside the
    // years a date can show.
    case QIT_UNIX32: return Value(DateTimeText(DateTimeFromSeconds(SignExtended(n, 4))), 4);
    case QIT_UNIX64: {
        const std::int64_t nSeconds = static_cast<std::int64_t>(n);
        if (nSeconds < kFirstDateSecond)
            return Reason("out of range: before 0001-01-01", 8);
        if (nSeconds > kLastDateSecond)
            return Reason("out of range: after 9999-12-31", 8);
        return Value(DateTimeText(DateTimeFromSeconds(nSeconds)), 8);
    }
    case QIT_FILETIME: {
        const std::uint64_t nSeconds = n / kTicksPerSecond;
        // Checked while still unsigned and before the epoch is added. There is no lower check,
        // since an unsigned count cannot lie before 1601.
        if (nSeconds > static_cast<std::uint64_t>(kLastDateSecond - kFiletimeEpochSecond))
            return Reason("out of range: after 9999-12-31", 8);
        std::string str = DateTimeText(DateTimeFromSeconds(static_cast<std::int64_t>(nSeconds) + kFiletimeEpochSecond));
        if (const std::uint64_t nTicks = n % kTicksPerSecond) {
            char sz[16];
            std::snprintf(sz, sizeof(sz), ".%07u", static_cast<unsigned>(nTicks));
            str += sz;
            // Drops trailing zeros: 5000000 ticks print as .5000000 and end as .5. As nTicks is
            // not 0 here, a nonzero digit stops the search before it reaches the point or the
            // seconds.
            str.erase(str.find_last_not_of('0') + 1);
        }
        return Value(str, 8);
    }
    default: {
        DateTime t;
        // The high half packs 7 bits of year, 4 of month and 5 of day, the low half 5 bits of
        // hour, 6 of minute and 5 of two-second steps. 0x5A216000 gives 45, 1, 1 and 12, 0, 0,
        // which is 2025-01-01 12:00:00.
        const unsigned nDate = static_cast<unsigned>(n >> 16), nTime = static_cast<unsigned>(n & 0xFFFF);
        t.nYear = 1980 + static_cast<int>(nDate >> 9);
        t.nMonth = static_cast<int>((nDate >> 5) & 0xF);
        t.nDay = static_cast<int>(nDate & 0x1F);
        t.nHour = static_cast<int>(nTime >> 11);
        t.nMinute = static_cast<int>((nTime >> 5) & 0x3F);
        t.nSecond = static_cast<int>(nTime & 0x1F) * 2;
        // The bit fields can hold what no date has, such as month 15 or second 62, so the parts
        // are checked before they are shown.
        const std::string strFault = DateTimeFault(t);
        return strFault.empty() ? Value(DateTimeText(t), 4) : Reason("invalid: " + strFault, 4);
    }
    }
}

// Picks the bytes in the order of the text: little-endian 33 22 11 00 begins it with 00112233.
// Dashes follow bytes 4, 6, 8 and 10.
std::string GuidText(const std::uint8_t* pBytes, bool bBigEndian)
{
    std::string str = "{";
    for (int i = 0; i < 16; ++i) {
        char sz[4];
        std::snprintf(sz, sizeof(sz), "%02X", pBytes[bBigEndian ? i : kGuidLittleEndian[i]]);
        str += sz;
        if (i == 3 || i == 5 || i == 7 || i == 9)
            str += '-';
    }
    return str + "}";
}

// Parses sign and magnitude apart, so one unsigned conversion serves all eight integer types and
// the limits can be compared without overflow.
ParsedBytes ParseInteger(const std::string& strText, int nType, bool bBigEndian)
{
    const TypeInfo& info = kTypes[nType];
    // Relies on the numbering of the integer types: signed ones are even, unsigned ones odd.
    const bool bSigned = nType % 2 == 0;
    const std::string str = TrimmedText(strText);
    if (str.empty())
        return ParsedBytes::Refused("Type a number.");
    const bool bNegative = str[0] == '-';
    size_t nAt = str[0] == '-' || str[0] == '+' ? 1 : 0;
    int nBase = 10;
    // The prefix may follow a sign, so -0x80 is -128. Hexadecimal gives a magnitude and not a bit
    // pattern: 0xFF is refused for Int8, because 255 is above 127.
    if (str.compare(nAt, 2, "0x") == 0 || str.compare(nAt, 2, "0X") == 0) {
        nBase = 16;
        nAt += 2;
    }
    std::uint64_t nMagnitude = 0;
    const char* pEnd = str.data() + str.size();
    const auto result = std::from_chars(str.data() + nAt, pEnd, nMagnitude, nBase);
    // The whole text must be used up, which refuses 12x, and a bare 0x leaves nothing to read. A
    // second sign fails too, as from_chars takes none for an unsigned type. Too many digits pass
    // this test and get the range message below.
    if (nAt >= str.size() || result.ptr != pEnd || result.ec == std::errc::invalid_argument)
        return ParsedBytes::Refused("'" + str + "' is not a whole number.");

    const int nBits = 8 * info.nBytes;
    // A shift by 64 would be undefined, hence the separate case. For Int8 the mask is 0xFF and the
    // limits are 127 and 128; for unsigned types the negative limit is 0, so -0 is accepted and -1
    // refused.
    const std::uint64_t nMask = nBits == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << nBits) - 1;
    const std::uint64_t nMostPositive = bSigned ? nMask >> 1 : nMask;
    const std::uint64_t nMostNegative = bSigned ? (nMask >> 1) + 1 : 0;
    if (result.ec == std::errc::result_out_of_range || nMagnitude > (bNegative ? nMostNegative : nMostPositive)) {
        const std::string strLow = bSigned ? "-" + std::to_string(nMostNegative) : "0";
        return ParsedBytes::Refused(str + " is out of range for " + info.pszName + ": " + strLow + " to " +
                                    std::to_string(nMostPositive) + ".");
    }
    // Negation in unsigned arithmetic gives two's complement without overflow, even for the lowest
    // value: -5 as Int8 becomes 0xFB.
    return Written(bNegative ? (0 - nMagnitude) & nMask : nMagnitude, info.nBytes, bBigEndian);
}

ParsedBytes ParseBinary(const std::string& strText)
{
    const std::string str = TrimmedText(strText);
    // These checks leave stoul nothing to throw on and keep the result within a byte. Fewer than 8
    // digits count from the right: 101 is 5.
    if (str.empty() || str.size() > 8 || str.find_first_not_of("01") != std::string::npos)
        return ParsedBytes::Refused("A byte in binary is up to 8 digits 0 and 1.");
    ParsedBytes result;
    result.bytes.push_back(static_cast<std::uint8_t>(std::stoul(str, nullptr, 2)));
    return result;
}

// "U+" and 1 to 8 hexadecimal digits at codes[nAt], to the end.
bool ParseCodePoint(const std::u32string& codes, size_t nAt, char32_t& ch)
{
    // The length is tested first, so the two reads after it stay inside the text. At most 8 digits
    // also means that the shifts below fill 32 bits and lose none; whether the code is a real
    // character is not decided here.
    if (codes.size() < nAt + 3 || codes.size() > nAt + 10 || (codes[nAt] != 'U' && codes[nAt] != 'u') ||
        codes[nAt + 1] != '+')
        return false;
    ch = 0;
    for (size_t i = nAt + 2; i < codes.size(); ++i) {
        const char32_t d = codes[i];
        const int nDigit = d >= '0' && d <= '9' ? int(d - '0') : d >= 'A' && d <= 'F' ? int(d - 'A' + 10)
                         : d >= 'a' && d <= 'f' ? int(d - 'a' + 10) : -1;
        if (nDigit < 0)
            return false;
        ch = ch << 4 | static_cast<char32_t>(nDigit);
    }
    return true;
}

// One character, its code ("U+00E9"), or both as CharText writes them.
bool ParseCharacter(const std::string& strText, char32_t& ch, std::string& strError)
{
    std::u32string codes;
    if (!DecodeUtf8Text(strText, codes)) {
        strError = "The text is not valid UTF-8.";
        return false;
    }
    // Tested before trimming, so that a single space or tab typed on its own is taken as that
    // character.
    if (codes.size() == 1) {
        ch = codes[0];
        return true;
    }
    DecodeUtf8Text(TrimmedText(strText), codes);
    // A character, a space and then the code; the code is then looked for from index 2. More than
    // two characters must be there before codes[1] is trusted to be the separator.
    const bool bWithChar = codes.size() > 2 && codes[1] == ' ';
    if (!ParseCodePoint(codes, bWithChar ? 2 : 0, ch)) {
        strError = "Type one character, or its code such as U+00E9.";
        return false;
    }
    // When both are given they must agree, so that editing one half of a shown value is refused
    // and not silently ignored.
    if (bWithChar && codes[0] != ch) {
        strError = QuotedChar(codes[0]) + " is " + CodePointName(codes[0]) + ", not " + CodePointName(ch) + ".";
        return false;
    }
    return true;
}

// The reverse of InspectTime: text to a DateTime, then to seconds, then to the type's own count.
// The DOS form is packed straight from the date's parts.
ParsedBytes ParseTime(const std::string& strText, int nType, bool bBigEndian)
{
    DateTime t;
    int nTicks = 0;
    std::string strError;
    // Room for a fraction of a second is passed for FILETIME alone, the one type here that can
    // store it.
    if (!ParseDateTime(strText, t, nType == QIT_FILETIME ? &nTicks : nullptr, strError))
        return ParsedBytes::Refused(strError);
    const std::int64_t nSeconds = SecondsFromDateTime(t);
    const std::string strTime = DateTimeText(t);
    switch (nType) {
    case QIT_UNIX32:
        if (nSeconds < INT32_MIN || nSeconds > INT32_MAX) {
            return ParsedBytes::Refused(strTime + " is out of range for a 32-bit Unix time: " +
                                        DateTimeText(DateTimeFromSeconds(INT32_MIN)) + " to " +
                                        DateTimeText(DateTimeFromSeconds(INT32_MAX)) + ".");
        }
        return Written(static_cast<std::uint64_t>(nSeconds), 4, bBigEndian);
    case QIT_UNIX64: return Written(static_cast<std::uint64_t>(nSeconds), 8, bBigEndian);
    case QIT_FILETIME:
        // Must come before the subtraction below, whose negative result would turn into a huge
        // unsigned count.
        if (nSeconds < kFiletimeEpochSecond) {
            return ParsedBytes::Refused(strTime + " is out of range for a FILETIME: 1601-01-01 00:00:00 to "
                                                  "9999-12-31 23:59:59.9999999.");
        }
        // One second and 5 ticks after the start of 1601 gives 1 * 10000000 + 5 = 10000005.
        return Written(static_cast<std::uint64_t>(nSeconds - kFiletimeEpochSecond) * kTicksPerSecond + nTicks, 8,
                       bBigEndian);
    default:
        // Seven bits of year count from 1980, so 127 is the last: 2107.
        if (t.nYear < 1980 || t.nYear > 2107)
            return ParsedBytes::Refused(strTime + " is out of range for a DOS date: the years 1980 to 2107.");
        // Refused and not rounded, so the bytes written always show the time that was typed.
        if (t.nSecond % 2)
            return ParsedBytes::Refused("A DOS time counts seconds in twos: " + std::to_string(t.nSecond) + " is odd.");
        const unsigned nDate = static_cast<unsigned>(((t.nYear - 1980) << 9) | (t.nMonth << 5) | t.nDay);
        const unsigned nTime = static_cast<unsigned>((t.nHour << 11) | (t.nMinute << 5) | (t.nSecond / 2));
        return Written((nDate << 16) | nTime, 4, bBigEndian);
    }
}

// Braces are optional but come as a pair: 38 characters with them, 36 without. Digits are gathered
// in the order of the text first and put into byte order at the end.
ParsedBytes ParseGuid(const std::string& strText, bool bBigEndian)
{
    std::string str = TrimmedText(strText);
    if (str.size() == 38 && str.front() == '{' && str.back() == '}')
        str = str.substr(1, 36);
    std::uint8_t textOrder[16] = {};
    bool bForm = str.size() == 36;
    // Stops at the first character that does not fit. Of 36 characters 4 must be dashes, so at
    // most 32 digits fill the 16 bytes, two to each.
    for (size_t i = 0, nDigit = 0; bForm && i < str.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            bForm = str[i] == '-';
            continue;
        }
        const char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(str[i])));
        bForm = std::isxdigit(static_cast<unsigned char>(ch)) != 0;
        const int nValue = ch <= '9' ? ch - '0' : ch - 'A' + 10;
        textOrder[nDigit / 2] = static_cast<std::uint8_t>((textOrder[nDigit / 2] << 4) | nValue);
        ++nDigit;
    }
    if (!bForm)
        return ParsedBytes::Refused(
            "A GUID has the form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, in hexadecimal digits.");
    ParsedBytes result;
    // The same table as in GuidText works here because reversing a field twice restores it.
    for (int i = 0; i < 16; ++i)
        result.bytes.push_back(textOrder[bBigEndian ? i : kGuidLittleEndian[i]]);
    return result;
}

}  // namespace

Inspected Inspect(int nType, const std::uint8_t* pBytes, std::uint64_t nAvailable, bool bBigEndian, const CharSet& set)
{
    if (nType < 0 || nType >= QIT_COUNT)
        return Inspected();
    const int nBytes = kTypes[nType].nBytes;
    // Fixed types need their full size; a character needs its smallest unit, and the decoder
    // reports it if the rest is cut off.
    const std::uint64_t nNeeded = nBytes ? static_cast<std::uint64_t>(nBytes) : IsUtf16(nType, set) ? 2 : 1;
    if (nAvailable < nNeeded)
        return Reason("not available", 0);
    // Limited while still 64 bits wide, before the cast to size_t, and to what pBytes holds:
    // nAvailable may count far more bytes than were handed over.
    const std::size_t nHave = static_cast<std::size_t>(std::min<std::uint64_t>(nAvailable, kInspectorBytes));
    // Stays 0 for characters and for the 16-byte GUID, which would not fit; their cases read
    // pBytes directly.
    const std::uint64_t n = nBytes && nBytes <= 8 ? ReadUnsigned(pBytes, nBytes, bBigEndian) : 0;
    switch (nType) {
    case QIT_INT8:
    case QIT_INT16:
    case QIT_INT32:
    case QIT_INT64:
        return Value(std::to_string(SignExtended(n, nBytes)), nBytes);
    case QIT_UINT8:
    case QIT_UINT16:
    case QIT_UINT32:
    case QIT_UINT64:
        return Value(std::to_string(n), nBytes);
    case QIT_FLOAT16:
    case QIT_FLOAT32:
    case QIT_FLOAT64:
        return Value(FloatText(n, nBytes), nBytes);
    case QIT_BINARY: {
        std::string str;
        for (int nBit = 7; nBit >= 0; --nBit)
            str += (pBytes[0] >> nBit) & 1 ? '1' : '0';
        return Value(str, 1);
    }
    case QIT_CHARACTER:
    case QIT_UTF8:
    case QIT_UTF16:
        return InspectCharacter(nType, pBytes, nHave, bBigEndian, set);
    case QIT_GUID:
        return Value(GuidText(pBytes, bBigEndian), 16);
    // The time types end up here, and so would a new type that has no case of its own.
    default:
        return InspectTime(nType, n);
    }
}

ParsedBytes ParseInspected(int nType, const std::string& strText, bool bBigEndian, const CharSet& set)
{
    switch (nType) {
    case QIT_INT8:
    case QIT_UINT8:
    case QIT_INT16:
    case QIT_UINT16:
    case QIT_INT32:
    case QIT_UINT32:
    case QIT_INT64:
    case QIT_UINT64:
        return ParseInteger(strText, nType, bBigEndian);
    case QIT_FLOAT16:
    case QIT_FLOAT32:
    case QIT_FLOAT64: {
        std::uint64_t nBits = 0;
        std::string strError;
        if (!ParseFloatText(strText, kTypes[nType].nBytes, nBits, strError))
            return ParsedBytes::Refused(strError);
        return Written(nBits, kTypes[nType].nBytes, bBigEndian);
    }
    case QIT_BINARY:
        return ParseBinary(strText);
    case QIT_CHARACTER:
    case QIT_UTF8:
    case QIT_UTF16: {
        char32_t ch = 0;
        std::string strError;
        if (!ParseCharacter(strText, ch, strError))
            return ParsedBytes::Refused(strError);
        if (nType == QIT_CHARACTER)
            return set.Encode(ch);
        // The explicit UTF types encode through a temporary set, as the chosen one has no say in
        // them; here the byte order picks between the two UTF-16 sets.
        return CharSet(nType == QIT_UTF8 ? QCCS_UTF8 : bBigEndian ? QCCS_UTF16BE : QCCS_UTF16LE).Encode(ch);
    }
    case QIT_UNIX32:
    case QIT_UNIX64:
    case QIT_FILETIME:
    case QIT_DOS_TIME:
        return ParseTime(strText, nType, bBigEndian);
    case QIT_GUID:
        return ParseGuid(strText, bBigEndian);
    default:
        return ParsedBytes::Refused("There is no such type.");
    }
}

const char* InspectorTypeName(int nType)
{
    return nType >= 0 && nType < QIT_COUNT ? kTypes[nType].pszName : "";
}

}  // namespace qcore
