/*
 * Checks both directions of the data inspector: Inspect reads a typed value from bytes and gives
 * its text, and ParseInspected turns typed text back into bytes or a refusal. Tables of rows go
 * through CheckInspect and CheckParse, which convert between hexadecimal text and bytes with Hex
 * and HexText and compare the results word for word, so a changed message needs its row changed
 * too. The last test joins the two directions: whatever Inspect shows as a value must parse back
 * to the very bytes it came from, for each type, in both byte orders and at several offsets.
 */
#include "core/Inspector.h"

#include "HexBytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

using core_tests::Bytes;
using core_tests::Hex;
using core_tests::HexText;
using qcore::CharSet;

// These two name the bBigEndian argument, so that a table row shows its byte order instead of a
// bare true or false.
constexpr bool kLittle = false;
constexpr bool kBig = true;
// CheckInspect replaces this marker by the row's own byte count. The comparison is exact, so kAll
// >> 1 in a row is not the marker: it goes to Inspect as a real count, 2^63 - 1.
constexpr std::uint64_t kAll = ~std::uint64_t(0);  // the data has as many bytes as the case

// One row for CheckInspect: the arguments of an Inspect call, then what it must return. The rows
// are brace lists that rely on the order of these fields, so a new field belongs at the end or
// every row has to change.
struct InspectCase {
    int nType;
    // Pairs of hexadecimal digits for Hex. The empty string gives no bytes, which stands for a
    // caret at the end of the data.
    const char* pszBytes;
    bool bBigEndian;
    const char* pszText;
    // How many bytes the result covers, which is not 0 for each failure. A value that does not fit
    // in the data covers 0; a bad UTF-8 sequence covers 1; a lone surrogate covers its 2; a time
    // out of range covers its full width, 4 or 8.
    int nBytes;
    // False when strText is a message and not a value. The last test relies on this flag to know
    // which texts ought to parse back.
    bool bValue;
    // The bytes from the caret to the end of the data. It may be larger than the number of bytes
    // the row supplies, as in the row with sixteen bytes and a count of 2^63 - 1; such a row must
    // supply as many bytes as its type can read.
    std::uint64_t nAvailable;
};

// Runs each row through Inspect with one character set and compares text, length and flag
// separately. The checks are EXPECTs, so a failing row does not hide those after it.
void CheckInspect(const InspectCase* pCases, size_t nCases, const CharSet& set)
{
    for (size_t i = 0; i < nCases; ++i) {
        const InspectCase& c = pCases[i];
        // For an empty row the vector's data() may be null. Inspect then gets a count of 0 with it
        // and must answer without reading a byte.
        const Bytes bytes = Hex(c.pszBytes);
        // "01 02 03" with kAll gives 3, so a 4-byte type finds itself one byte short and must
        // report "not available".
        const std::uint64_t nAvailable = c.nAvailable == kAll ? bytes.size() : c.nAvailable;
        const qcore::Inspected value = qcore::Inspect(c.nType, bytes.data(), nAvailable, c.bBigEndian, set);
        // All the rows share the source lines of the checks below, so the type, the byte order and
        // the bytes are joined into a label that tells which row failed.
        const std::string strWhat = std::string(qcore::InspectorTypeName(c.nType)) + (c.bBigEndian ? " BE " : " LE ") + c.pszBytes;
        EXPECT_EQ(value.strText, c.pszText) << strWhat;
        EXPECT_EQ(value.nBytes, c.nBytes) << strWhat;
        EXPECT_EQ(value.bValue, c.bValue) << strWhat;
    }
}

TEST(Inspector, NumbersInBothOrders)
{
    // The same bytes appear in both orders to show which end counts: "FE FF" is 0xFFFE, or -2, in
    // little-endian order and 0xFEFF, or -257, in big-endian. Bytes past the type's width are
    // ignored, so "34 12 99" is still 0x1234, or 4660. For a NaN the number is the payload without
    // the quiet bit: the Float16 0xFFFF has fraction bits 0x3FF, of which 0x200 is the quiet bit,
    // leaving "-NaN 0x1FF". A payload of 0 is not written, and "sNaN" marks a clear quiet bit.
    const InspectCase cases[] = {
        { QIT_INT8, "FF", kLittle, "-1", 1, true, kAll },
        { QIT_UINT8, "FF", kBig, "255", 1, true, kAll },
        { QIT_INT16, "FE FF", kLittle, "-2", 2, true, kAll },
        { QIT_INT16, "FE FF", kBig, "-257", 2, true, kAll },
        { QIT_UINT16, "34 12 99", kLittle, "4660", 2, true, kAll },
        { QIT_UINT16, "34 12", kBig, "13330", 2, true, kAll },
        { QIT_INT32, "00 00 00 80", kLittle, "-2147483648", 4, true, kAll },
        { QIT_INT32, "00 00 00 80", kBig, "128", 4, true, kAll },
        { QIT_UINT32, "FF FF FF FF", kBig, "4294967295", 4, true, kAll },
        { QIT_INT64, "FF FF FF FF FF FF FF 7F", kLittle, "9223372036854775807", 8, true, kAll },
        { QIT_INT64, "80 00 00 00 00 00 00 00", kBig, "-9223372036854775808", 8, true, kAll },
        { QIT_UINT64, "FF FF FF FF FF FF FF FF", kLittle, "18446744073709551615", 8, true, kAll },
        { QIT_UINT64, "01 02 03 04 05 06 07 08", kBig, "72623859790382856", 8, true, kAll },
        { QIT_BINARY, "41 FF", kLittle, "01000001", 1, true, kAll },
        { QIT_BINARY, "80", kBig, "10000000", 1, true, kAll },
        // IEEE floats: the shortest text that reads back; infinities, NaN and signed zero.
        { QIT_FLOAT16, "00 3C", kLittle, "1", 2, true, kAll },
        { QIT_FLOAT16, "3C 00", kBig, "1", 2, true, kAll },
        { QIT_FLOAT16, "66 2E", kLittle, "0.1", 2, true, kAll },
        { QIT_FLOAT16, "55 35", kLittle, "0.3333", 2, true, kAll },
        { QIT_FLOAT16, "01 3C", kLittle, "1.001", 2, true, kAll },
        { QIT_FLOAT16, "FF 7B", kLittle, "65500", 2, true, kAll },  // the largest, 65504, is the nearest
        { QIT_FLOAT16, "01 00", kLittle, "6e-08", 2, true, kAll },  // subnormals
        { QIT_FLOAT16, "FF 03", kLittle, "6.1e-05", 2, true, kAll },
        { QIT_FLOAT16, "00 04", kLittle, "6.104e-05", 2, true, kAll },
        { QIT_FLOAT16, "00 80", kLittle, "-0", 2, true, kAll },
        { QIT_FLOAT16, "00 7C", kLittle, "Infinity", 2, true, kAll },
        { QIT_FLOAT16, "FC 00", kBig, "-Infinity", 2, true, kAll },
        { QIT_FLOAT16, "00 7E", kLittle, "NaN", 2, true, kAll },
        { QIT_FLOAT16, "01 7C", kLittle, "sNaN 0x1", 2, true, kAll },
        { QIT_FLOAT16, "FF FF", kLittle, "-NaN 0x1FF", 2, true, kAll },
        { QIT_FLOAT32, "00 00 80 3F", kLittle, "1", 4, true, kAll },
        { QIT_FLOAT32, "3F 80 00 00", kBig, "1", 4, true, kAll },
        { QIT_FLOAT32, "CD CC CC 3D", kLittle, "0.1", 4, true, kAll },
        { QIT_FLOAT32, "FF FF 7F 7F", kLittle, "3.4028235e+38", 4, true, kAll },
        { QIT_FLOAT32, "01 00 00 00", kLittle, "1e-45", 4, true, kAll },
        { QIT_FLOAT32, "00 00 40 00", kLittle, "5.877472e-39", 4, true, kAll },
        { QIT_FLOAT32, "00 00 00 80", kLittle, "-0", 4, true, kAll },
        { QIT_FLOAT32, "00 00 80 FF", kLittle, "-Infinity", 4, true, kAll },
        { QIT_FLOAT32, "00 00 C0 7F", kLittle, "NaN", 4, true, kAll },
        { QIT_FLOAT32, "7F 80 00 01", kBig, "sNaN 0x1", 4, true, kAll },
        { QIT_FLOAT64, "00 00 00 00 00 00 F0 3F", kLittle, "1", 8, true, kAll },
        { QIT_FLOAT64, "9A 99 99 99 99 99 B9 3F", kLittle, "0.1", 8, true, kAll },
        { QIT_FLOAT64, "3F B9 99 99 99 99 99 9A", kBig, "0.1", 8, true, kAll },
        { QIT_FLOAT64, "01 00 00 00 00 00 00 00", kLittle, "5e-324", 8, true, kAll },
        { QIT_FLOAT64, "FF FF FF FF FF FF EF 7F", kLittle, "1.7976931348623157e+308", 8, true, kAll },
        { QIT_FLOAT64, "00 00 00 00 00 00 00 80", kLittle, "-0", 8, true, kAll },
        { QIT_FLOAT64, "00 00 00 00 00 00 F0 7F", kLittle, "Infinity", 8, true, kAll },
        { QIT_FLOAT64, "01 00 00 00 00 00 F8 7F", kLittle, "NaN 0x1", 8, true, kAll },
        { QIT_FLOAT64, "FF F8 00 00 00 00 00 00", kBig, "-NaN", 8, true, kAll },
        // At the end of the data: a value that would run past it is not available.
        { QIT_INT8, "", kLittle, "not available", 0, false, kAll },
        { QIT_INT16, "01", kLittle, "not available", 0, false, kAll },
        { QIT_UINT32, "01 02 03", kBig, "not available", 0, false, kAll },
        { QIT_FLOAT64, "01 02 03 04 05 06 07", kLittle, "not available", 0, false, kAll },
        { QIT_BINARY, "", kLittle, "not available", 0, false, kAll },
        // Sixteen bytes at the caret of many more in the data.
        { QIT_UINT64, "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10", kLittle, "578437695752307201", 8, true, kAll >> 1 },
    };
    // The row count is computed from the array, so a row can be added without touching this call.
    CheckInspect(cases, sizeof(cases) / sizeof(cases[0]), CharSet(QCCS_WINDOWS_1252));
}

TEST(Inspector, Characters)
{
    // The UTF-8 row "C3 A9" joins the low bits 0x03 and 0x29 into 0xE9, whichever byte order is
    // asked for. In UTF-16 the order does count: "3D D8 00 DE" in little-endian order is the pair
    // D83D DE00, or 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600. Control codes are shown by their
    // code alone. The invalid rows each aim at a different reason: E0 80 80 spends three bytes on
    // 0, ED A0 80 encodes U+D800, and F4 90 80 80 encodes 0x110000, one past the last code point.
    const InspectCase cases[] = {
        { QIT_CHARACTER, "80", kLittle, "€ U+20AC", 1, true, kAll },
        { QIT_CHARACTER, "0A", kLittle, "U+000A", 1, true, kAll },  // a control code by its code
        { QIT_CHARACTER, "81", kLittle, "no character in Windows-1252", 1, false, kAll },
        { QIT_CHARACTER, "", kLittle, "not available", 0, false, kAll },
        { QIT_UTF8, "41 42", kLittle, "A U+0041", 1, true, kAll },
        { QIT_UTF8, "C3 A9", kBig, "é U+00E9", 2, true, kAll },
        { QIT_UTF8, "F0 9F 98 80", kLittle, "😀 U+1F600", 4, true, kAll },
        { QIT_UTF8, "C2 85", kLittle, "U+0085", 2, true, kAll },
        { QIT_UTF8, "80 41", kLittle, "invalid: 0x80 continues a character; it cannot begin one", 1, false, kAll },
        { QIT_UTF8, "C0 80", kLittle, "invalid: 0xC0 never appears in UTF-8", 1, false, kAll },
        { QIT_UTF8, "FF", kLittle, "invalid: 0xFF never appears in UTF-8", 1, false, kAll },
        { QIT_UTF8, "E0 80 80", kLittle, "invalid: an overlong form, longer than its character needs", 1, false, kAll },
        { QIT_UTF8, "F0 8F BF BF", kLittle, "invalid: an overlong form, longer than its character needs", 1, false, kAll },
        { QIT_UTF8, "ED A0 80", kLittle, "invalid: the form of a surrogate (U+D800-U+DFFF), which is no character", 1, false, kAll },
        { QIT_UTF8, "F4 90 80 80", kLittle, "invalid: beyond U+10FFFF", 1, false, kAll },
        { QIT_UTF8, "E2 41 41", kLittle, "invalid: byte 2 (0x41) does not continue the character", 1, false, kAll },
        { QIT_UTF8, "F0 9F 98 41", kLittle, "invalid: byte 4 (0x41) does not continue the character", 1, false, kAll },
        { QIT_UTF8, "E2 82", kLittle, "invalid: the character needs 3 bytes and the data ends before", 1, false, kAll },
        { QIT_UTF8, "", kLittle, "not available", 0, false, kAll },
        { QIT_UTF16, "AC 20", kLittle, "€ U+20AC", 2, true, kAll },
        { QIT_UTF16, "20 AC", kBig, "€ U+20AC", 2, true, kAll },
        { QIT_UTF16, "3D D8 00 DE", kLittle, "😀 U+1F600", 4, true, kAll },
        { QIT_UTF16, "D8 3D DE 00", kBig, "😀 U+1F600", 4, true, kAll },
        { QIT_UTF16, "3D D8 41 00", kLittle, "invalid: a high surrogate (U+D83D) without a low one after it", 2, false, kAll },
        { QIT_UTF16, "DE 00 D8 3D", kBig, "invalid: a low surrogate (U+DE00) without a high one before it", 2, false, kAll },
        { QIT_UTF16, "3D D8 00", kLittle, "invalid: a high surrogate (U+D83D) at the end of the data", 2, false, kAll },
        { QIT_UTF16, "41", kLittle, "not available", 0, false, kAll },
    };
    CheckInspect(cases, sizeof(cases) / sizeof(cases[0]), CharSet(QCCS_WINDOWS_1252));

    // The character in a multi-byte set follows the set, its order included.
    const InspectCase multi[] = {
        { QIT_CHARACTER, "E2 82 AC", kLittle, "€ U+20AC", 3, true, kAll },
        { QIT_CHARACTER, "82 AC", kLittle, "invalid: 0x82 continues a character; it cannot begin one", 1, false, kAll },
    };
    // The count is written out here and in the two calls below, so a row added to one of these
    // small tables is run only if its count is raised as well.
    CheckInspect(multi, 2, CharSet(QCCS_UTF8));
    const InspectCase utf16be[] = {
        { QIT_CHARACTER, "20 AC", kLittle, "€ U+20AC", 2, true, kAll },
        { QIT_CHARACTER, "20", kLittle, "not available", 0, false, kAll },
    };
    // Both rows ask for little-endian order, yet "20 AC" must be U+20AC and not U+AC20: with this
    // set the order comes from the set and the argument has no say. One byte alone is too short
    // for a UTF-16 unit.
    CheckInspect(utf16be, 2, CharSet(QCCS_UTF16BE));
    // In code page 437 byte 01 has a picture, so it is shown as a character, unlike the control
    // code 0A in the Windows-1252 rows above.
    const InspectCase oem[] = { { QIT_CHARACTER, "01", kLittle, "☺ U+263A", 1, true, kAll } };
    CheckInspect(oem, 1, CharSet(QCCS_OEM_437));
}

TEST(Inspector, TimesAndGuids)
{
    // Unix times are signed seconds from 1970: FF FF FF FF is -1, one second before midnight on
    // the first day. A FILETIME counts units of 100 ns from 1601, hence up to seven decimals. In
    // the DOS row "7D BF 9F FF" the time is 0xBF7D, which holds hour 23, minute 59 and 29 pairs of
    // seconds, or 58; the date is 0xFF9F, which holds year 127 after 1980, month 12 and day 31. A
    // field can hold more than the clock allows: 30 pairs give second 60, which is refused. In a
    // GUID the byte order turns round the first three groups and leaves the last eight bytes
    // alone.
    const InspectCase cases[] = {
        { QIT_UNIX32, "00 00 00 00", kLittle, "1970-01-01 00:00:00", 4, true, kAll },
        { QIT_UNIX32, "FF FF FF FF", kLittle, "1969-12-31 23:59:59", 4, true, kAll },
        { QIT_UNIX32, "00 00 00 80", kLittle, "1901-12-13 20:45:52", 4, true, kAll },
        { QIT_UNIX32, "7F FF FF FF", kBig, "2038-01-19 03:14:07", 4, true, kAll },
        { QIT_UNIX32, "65 53 F1 00", kBig, "2023-11-14 22:13:20", 4, true, kAll },
        { QIT_UNIX32, "00 00 00", kLittle, "not available", 0, false, kAll },
        { QIT_UNIX64, "00 00 00 80 00 00 00 00", kLittle, "2038-01-19 03:14:08", 8, true, kAll },
        { QIT_UNIX64, "7F 41 F4 FF 3A 00 00 00", kLittle, "9999-12-31 23:59:59", 8, true, kAll },
        { QIT_UNIX64, "80 41 F4 FF 3A 00 00 00", kLittle, "out of range: after 9999-12-31", 8, false, kAll },
        { QIT_UNIX64, "00 09 6E 88 F1 FF FF FF", kLittle, "0001-01-01 00:00:00", 8, true, kAll },
        { QIT_UNIX64, "FF 08 6E 88 F1 FF FF FF", kLittle, "out of range: before 0001-01-01", 8, false, kAll },
        { QIT_UNIX64, "80 00 00 00 00 00 00 00", kBig, "out of range: before 0001-01-01", 8, false, kAll },
        { QIT_UNIX64, "FF FF FF FF FF FF FF FF", kBig, "1969-12-31 23:59:59", 8, true, kAll },
        { QIT_UNIX64, "FF FF FF FF C4 65 36 00", kBig, "1938-04-24 22:13:20", 8, true, kAll },
        { QIT_FILETIME, "00 00 00 00 00 00 00 00", kLittle, "1601-01-01 00:00:00", 8, true, kAll },
        { QIT_FILETIME, "00 80 3E D5 DE B1 9D 01", kLittle, "1970-01-01 00:00:00", 8, true, kAll },
        { QIT_FILETIME, "01 80 3E D5 DE B1 9D 01", kLittle, "1970-01-01 00:00:00.0000001", 8, true, kAll },
        { QIT_FILETIME, "01 9D B1 DE D5 8A CB 40", kBig, "1970-01-01 00:00:00.5", 8, true, kAll },
        { QIT_FILETIME, "FF 3F C0 D1 5E 5A C8 24", kLittle, "9999-12-31 23:59:59.9999999", 8, true, kAll },
        { QIT_FILETIME, "00 40 C0 D1 5E 5A C8 24", kLittle, "out of range: after 9999-12-31", 8, false, kAll },
        { QIT_FILETIME, "FF FF FF FF FF FF FF FF", kLittle, "out of range: after 9999-12-31", 8, false, kAll },
        // DOS: the time in the low half, the date in the high half.
        { QIT_DOS_TIME, "00 00 21 00", kLittle, "1980-01-01 00:00:00", 4, true, kAll },
        { QIT_DOS_TIME, "00 21 00 00", kBig, "1980-01-01 00:00:00", 4, true, kAll },
        { QIT_DOS_TIME, "7D BF 9F FF", kLittle, "2107-12-31 23:59:58", 4, true, kAll },
        { QIT_DOS_TIME, "00 00 00 00", kLittle, "invalid: 1980-00-00 does not exist: a year has 12 months.", 4, false, kAll },
        { QIT_DOS_TIME, "00 00 5E 56", kLittle, "invalid: 2023-02-30 does not exist: February 2023 has 28 days.", 4, false, kAll },
        { QIT_DOS_TIME, "00 C0 21 00", kLittle, "invalid: 24:00:00 is not a time of day.", 4, false, kAll },
        { QIT_DOS_TIME, "1E 00 21 00", kLittle, "invalid: 00:00:60 is not a time of day.", 4, false, kAll },
        { QIT_GUID, "33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF", kLittle, "{00112233-4455-6677-8899-AABBCCDDEEFF}", 16, true, kAll },
        { QIT_GUID, "00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF", kBig, "{00112233-4455-6677-8899-AABBCCDDEEFF}", 16, true, kAll },
        { QIT_GUID, "00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE", kBig, "not available", 0, false, kAll },
    };
    CheckInspect(cases, sizeof(cases) / sizeof(cases[0]), CharSet(QCCS_WINDOWS_1252));
}

// One row for CheckParse. Success and refusal share the last column, so a row needs no flag to
// tell which one it expects.
struct ParseCase {
    int nType;
    const char* pszText;
    bool bBigEndian;
    const char* pszWant;  // the bytes, or the refusal
};

// Runs each row through ParseInspected with one character set and compares a single string for
// each.
void CheckParse(const ParseCase* pCases, size_t nCases, const CharSet& set)
{
    for (size_t i = 0; i < nCases; ++i) {
        const ParseCase& c = pCases[i];
        const qcore::ParsedBytes result = qcore::ParseInspected(c.nType, c.pszText, c.bBigEndian, set);
        // The bytes are put in HexText's form, upper-case pairs with one blank between them, and
        // the tables must use the same form. Text accepted by mistake shows up as bytes where a
        // refusal was wanted, and text refused by mistake shows its message.
        EXPECT_EQ(result.Ok() ? HexText(result.bytes) : result.strError, c.pszWant)
            << qcore::InspectorTypeName(c.nType) << (c.bBigEndian ? " BE '" : " LE '") << c.pszText << "'";
    }
}

TEST(Inspector, ParsingNumbers)
{
    // Range is judged by the value and not by the bit pattern: for Int8 "0x80" is 128 and refused,
    // while "-0x80" is -128 and accepted; "-0" is 0 and suits even an unsigned type. Float16 shows
    // the rounding at both ends. Halfway from 65504 to the next step, 65536, is 65520, so 65519
    // rounds down and 65520 is refused. Half the smallest value is 2^-25, about 2.98e-08, so 3e-08
    // rounds up to it and 2.9e-08 is refused. A tie goes to the even neighbour: 2049 becomes 2048,
    // and 2051 becomes 2052.
    const ParseCase cases[] = {
        { QIT_INT8, "-128", kLittle, "80" },
        { QIT_INT8, " 127 ", kLittle, "7F" },
        { QIT_INT8, "+5", kLittle, "05" },
        { QIT_INT8, "0x7F", kLittle, "7F" },
        { QIT_INT8, "-0x80", kLittle, "80" },
        { QIT_INT8, "-129", kLittle, "-129 is out of range for Int8: -128 to 127." },
        { QIT_INT8, "128", kLittle, "128 is out of range for Int8: -128 to 127." },
        { QIT_INT8, "0x80", kLittle, "0x80 is out of range for Int8: -128 to 127." },
        { QIT_INT8, "abc", kLittle, "'abc' is not a whole number." },
        { QIT_INT8, "1.5", kLittle, "'1.5' is not a whole number." },
        { QIT_INT8, "--1", kLittle, "'--1' is not a whole number." },
        { QIT_INT8, "0x", kLittle, "'0x' is not a whole number." },
        { QIT_INT8, "", kLittle, "Type a number." },
        { QIT_UINT8, "-1", kLittle, "-1 is out of range for UInt8: 0 to 255." },
        { QIT_UINT8, "-0", kLittle, "00" },
        { QIT_UINT8, "256", kLittle, "256 is out of range for UInt8: 0 to 255." },
        { QIT_UINT16, "4660", kLittle, "34 12" },
        { QIT_UINT16, "4660", kBig, "12 34" },
        { QIT_INT16, "-2", kBig, "FF FE" },
        { QIT_INT32, "-2147483648", kLittle, "00 00 00 80" },
        { QIT_UINT32, "0xDEADBEEF", kBig, "DE AD BE EF" },
        { QIT_INT64, "-9223372036854775808", kLittle, "00 00 00 00 00 00 00 80" },
        { QIT_INT64, "9223372036854775808", kLittle,
          "9223372036854775808 is out of range for Int64: -9223372036854775808 to 9223372036854775807." },
        { QIT_UINT64, "18446744073709551615", kLittle, "FF FF FF FF FF FF FF FF" },
        { QIT_UINT64, "18446744073709551616", kLittle, "18446744073709551616 is out of range for UInt64: 0 to 18446744073709551615." },
        { QIT_UINT64, "99999999999999999999999", kLittle, "99999999999999999999999 is out of range for UInt64: 0 to 18446744073709551615." },
        { QIT_BINARY, "01000001", kLittle, "41" },
        { QIT_BINARY, " 1 ", kBig, "01" },
        { QIT_BINARY, "100000000", kLittle, "A byte in binary is up to 8 digits 0 and 1." },
        { QIT_BINARY, "012", kLittle, "A byte in binary is up to 8 digits 0 and 1." },
        { QIT_BINARY, "", kLittle, "A byte in binary is up to 8 digits 0 and 1." },
        // Floats round to the nearest value; only a value past the largest, or one that would
        // become 0, is refused.
        { QIT_FLOAT32, "1", kLittle, "00 00 80 3F" },
        { QIT_FLOAT32, "1", kBig, "3F 80 00 00" },
        { QIT_FLOAT32, "-0", kLittle, "00 00 00 80" },
        { QIT_FLOAT32, "0.1", kLittle, "CD CC CC 3D" },
        { QIT_FLOAT32, "inf", kLittle, "00 00 80 7F" },
        { QIT_FLOAT32, "-Infinity", kLittle, "00 00 80 FF" },
        { QIT_FLOAT32, "NaN", kLittle, "00 00 C0 7F" },
        { QIT_FLOAT32, "-nan 0x3", kLittle, "03 00 C0 FF" },
        { QIT_FLOAT32, "sNaN 0x1", kLittle, "01 00 80 7F" },
        { QIT_FLOAT32, "sNaN", kLittle, "A signalling NaN needs a payload other than 0." },
        { QIT_FLOAT32, "NaN 0x400000", kLittle, "A NaN's payload in Float32 is at most 0x3FFFFF." },
        { QIT_FLOAT32, "NaN 12", kLittle, "A NaN's payload is written in hexadecimal after it, such as NaN 0x1." },
        { QIT_FLOAT32, "3.4028235e38", kLittle, "FF FF 7F 7F" },
        { QIT_FLOAT32, "3.40282356e38", kLittle, "FF FF 7F 7F" },  // just below halfway to 2^128
        { QIT_FLOAT32, "3.4028236e38", kLittle,
          "3.4028236e38 is out of range for Float32: its magnitude must be 0 or from 1e-45 to 3.4028235e+38." },
        { QIT_FLOAT32, "7.1e-46", kLittle, "01 00 00 00" },  // just above half the smallest
        { QIT_FLOAT32, "7e-46", kLittle, "7e-46 is out of range for Float32: its magnitude must be 0 or from 1e-45 to 3.4028235e+38." },
        { QIT_FLOAT32, "-1e-46", kLittle, "-1e-46 is out of range for Float32: its magnitude must be 0 or from 1e-45 to 3.4028235e+38." },
        { QIT_FLOAT32, "abc", kLittle, "'abc' is not a number." },
        { QIT_FLOAT32, "--1", kLittle, "'--1' is not a number." },
        { QIT_FLOAT32, "0x10", kLittle, "'0x10' is not a number." },
        { QIT_FLOAT32, "1.5.2", kLittle, "'1.5.2' is not a number." },
        { QIT_FLOAT32, "infinite", kLittle, "'infinite' is not a number." },
        { QIT_FLOAT32, "", kLittle, "Type a number." },
        { QIT_FLOAT16, "65504", kLittle, "FF 7B" },
        { QIT_FLOAT16, "65519", kLittle, "FF 7B" },
        { QIT_FLOAT16, "65520", kLittle, "65520 is out of range for Float16: its magnitude must be 0 or from 6e-08 to 65504." },
        { QIT_FLOAT16, "0.1", kBig, "2E 66" },
        { QIT_FLOAT16, "6e-08", kLittle, "01 00" },
        { QIT_FLOAT16, "3e-08", kLittle, "01 00" },
        { QIT_FLOAT16, "2.9e-08", kLittle, "2.9e-08 is out of range for Float16: its magnitude must be 0 or from 6e-08 to 65504." },
        { QIT_FLOAT16, "1e400", kLittle, "1e400 is out of range for Float16: its magnitude must be 0 or from 6e-08 to 65504." },
        { QIT_FLOAT16, "infx", kLittle, "'infx' is not a number." },  // a number's start is no number
        { QIT_FLOAT16, "1e5x", kLittle, "'1e5x' is not a number." },
        { QIT_FLOAT16, "-0", kLittle, "00 80" },
        { QIT_FLOAT16, "0", kLittle, "00 00" },
        { QIT_FLOAT16, "2049", kLittle, "00 68" },  // halfway between 2048 and 2050: the even one
        { QIT_FLOAT16, "2051", kLittle, "02 68" },
        { QIT_FLOAT16, "NaN 0x1FF", kLittle, "FF 7F" },
        { QIT_FLOAT64, "0.1", kLittle, "9A 99 99 99 99 99 B9 3F" },
        { QIT_FLOAT64, "5e-324", kLittle, "01 00 00 00 00 00 00 00" },
        { QIT_FLOAT64, "2e-324", kLittle,
          "2e-324 is out of range for Float64: its magnitude must be 0 or from 5e-324 to 1.7976931348623157e+308." },
        { QIT_FLOAT64, "1e309", kLittle,
          "1e309 is out of range for Float64: its magnitude must be 0 or from 5e-324 to 1.7976931348623157e+308." },
        { QIT_FLOAT64, "-1.5", kBig, "BF F8 00 00 00 00 00 00" },
    };
    CheckParse(cases, sizeof(cases) / sizeof(cases[0]), CharSet(QCCS_WINDOWS_1252));
}

TEST(Inspector, ParsingCharactersTimesAndGuids)
{
    // A character may be given as itself, as its code or as both, the form Inspect shows; given
    // both, the two must agree, so "é U+00E8" is refused. A date without a time means midnight.
    // The leap-year rows cover the century rule: 1900 has no 29 February and 2000 has one. Half a
    // second in a FILETIME adds 5000000 units, and an eighth decimal is refused, not rounded. An
    // odd DOS second is refused as well, since the field counts in twos. A GUID may lack both
    // braces but not just one. QIT_COUNT lies just past the valid types, which the last row uses
    // to test an unknown type.
    const ParseCase cases[] = {
        { QIT_CHARACTER, "€", kLittle, "80" },
        { QIT_CHARACTER, "€ U+20AC", kLittle, "80" },
        { QIT_CHARACTER, " U+20AC ", kLittle, "80" },
        { QIT_CHARACTER, "u+20ac", kLittle, "80" },
        { QIT_CHARACTER, " ", kLittle, "20" },  // one blank is the character typed
        { QIT_CHARACTER, "U+000A", kLittle, "0A" },
        { QIT_CHARACTER, "é U+00E8", kLittle, "'é' is U+00E9, not U+00E8." },
        { QIT_CHARACTER, "ab", kLittle, "Type one character, or its code such as U+00E9." },
        { QIT_CHARACTER, "", kLittle, "Type one character, or its code such as U+00E9." },
        { QIT_CHARACTER, "U+", kLittle, "Type one character, or its code such as U+00E9." },
        { QIT_CHARACTER, "U+12345678A", kLittle, "Type one character, or its code such as U+00E9." },
        { QIT_CHARACTER, "U+0081", kLittle, "U+0081 has no byte in Windows-1252." },
        { QIT_CHARACTER, "Ā", kLittle, "'Ā' has no byte in Windows-1252." },
        { QIT_CHARACTER, "\xC3", kLittle, "The text is not valid UTF-8." },
        { QIT_UTF8, "😀", kLittle, "F0 9F 98 80" },
        { QIT_UTF8, "U+D800", kLittle, "U+D800 is not a character." },
        { QIT_UTF8, "U+110000", kLittle, "U+110000 is not a character." },
        { QIT_UTF16, "😀", kLittle, "3D D8 00 DE" },
        { QIT_UTF16, "😀 U+1F600", kBig, "D8 3D DE 00" },
        { QIT_UNIX32, "2038-01-19 03:14:07", kLittle, "FF FF FF 7F" },
        { QIT_UNIX32, "2038-01-19 03:14:07", kBig, "7F FF FF FF" },
        { QIT_UNIX32, "1901-12-13 20:45:52", kLittle, "00 00 00 80" },
        { QIT_UNIX32, "1969-12-31 23:59:59", kLittle, "FF FF FF FF" },
        { QIT_UNIX32, " 1970-01-01 ", kLittle, "00 00 00 00" },
        { QIT_UNIX32, "2038-01-19 03:14:08", kLittle,
          "2038-01-19 03:14:08 is out of range for a 32-bit Unix time: 1901-12-13 20:45:52 to 2038-01-19 03:14:07." },
        { QIT_UNIX32, "1901-12-13 20:45:51", kLittle,
          "1901-12-13 20:45:51 is out of range for a 32-bit Unix time: 1901-12-13 20:45:52 to 2038-01-19 03:14:07." },
        { QIT_UNIX32, "2023-02-29 00:00:00", kLittle, "2023-02-29 does not exist: February 2023 has 28 days." },
        { QIT_UNIX32, "2024-02-29 12:00:00", kLittle, "C0 71 E0 65" },
        { QIT_UNIX32, "2023-04-31", kLittle, "2023-04-31 does not exist: April 2023 has 30 days." },
        { QIT_UNIX32, "2023-13-01", kLittle, "2023-13-01 does not exist: a year has 12 months." },
        { QIT_UNIX32, "2023-00-10", kLittle, "2023-00-10 does not exist: a year has 12 months." },
        { QIT_UNIX32, "1970-01-01 24:00:00", kLittle, "24:00:00 is not a time of day." },
        { QIT_UNIX32, "1970-01-01 00:00:60", kLittle, "00:00:60 is not a time of day." },
        { QIT_UNIX32, "1970-1-1", kLittle, "A date and time has the form YYYY-MM-DD hh:mm:ss." },
        { QIT_UNIX32, "1970-01-01 00:00", kLittle, "A date and time has the form YYYY-MM-DD hh:mm:ss." },
        { QIT_UNIX32, "1970-01-01 00:00:00.5", kLittle, "A date and time has the form YYYY-MM-DD hh:mm:ss." },
        { QIT_UNIX32, "1970-01-01T00:00:00", kLittle, "A date and time has the form YYYY-MM-DD hh:mm:ss." },
        { QIT_UNIX64, "9999-12-31 23:59:59", kLittle, "7F 41 F4 FF 3A 00 00 00" },
        { QIT_UNIX64, "0001-01-01 00:00:00", kLittle, "00 09 6E 88 F1 FF FF FF" },
        { QIT_UNIX64, "0000-12-31 00:00:00", kLittle, "0000-12-31 does not exist here: years go from 0001 to 9999." },
        { QIT_UNIX64, "1900-02-29", kLittle, "1900-02-29 does not exist: February 1900 has 28 days." },
        { QIT_UNIX64, "2000-02-29", kBig, "00 00 00 00 38 BB 0C 00" },
        { QIT_FILETIME, "1601-01-01 00:00:00", kLittle, "00 00 00 00 00 00 00 00" },
        { QIT_FILETIME, "1970-01-01 00:00:00.0000001", kLittle, "01 80 3E D5 DE B1 9D 01" },
        { QIT_FILETIME, "1970-01-01 00:00:00.5", kBig, "01 9D B1 DE D5 8A CB 40" },
        { QIT_FILETIME, "9999-12-31 23:59:59.9999999", kLittle, "FF 3F C0 D1 5E 5A C8 24" },
        { QIT_FILETIME, "1600-12-31 23:59:59", kLittle,
          "1600-12-31 23:59:59 is out of range for a FILETIME: 1601-01-01 00:00:00 to 9999-12-31 23:59:59.9999999." },
        { QIT_FILETIME, "1970-01-01 00:00:00.12345678", kLittle,
          "A date and time has the form YYYY-MM-DD hh:mm:ss, the seconds with up to 7 decimals." },
        { QIT_FILETIME, "1970-01-01 00:00:00.", kLittle,
          "A date and time has the form YYYY-MM-DD hh:mm:ss, the seconds with up to 7 decimals." },
        { QIT_DOS_TIME, "1980-01-01 00:00:00", kLittle, "00 00 21 00" },
        { QIT_DOS_TIME, "1980-01-01 00:00:00", kBig, "00 21 00 00" },
        { QIT_DOS_TIME, "2107-12-31 23:59:58", kLittle, "7D BF 9F FF" },
        { QIT_DOS_TIME, "1979-12-31 23:59:58", kLittle, "1979-12-31 23:59:58 is out of range for a DOS date: the years 1980 to 2107." },
        { QIT_DOS_TIME, "2108-01-01", kLittle, "2108-01-01 00:00:00 is out of range for a DOS date: the years 1980 to 2107." },
        { QIT_DOS_TIME, "2000-01-01 00:00:01", kLittle, "A DOS time counts seconds in twos: 1 is odd." },
        { QIT_GUID, "{00112233-4455-6677-8899-AABBCCDDEEFF}", kLittle, "33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF" },
        { QIT_GUID, "{00112233-4455-6677-8899-AABBCCDDEEFF}", kBig, "00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF" },
        { QIT_GUID, " 00112233-4455-6677-8899-aabbccddeeff ", kBig, "00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF" },
        { QIT_GUID, "{00112233-4455-6677-8899-AABBCCDDEEFG}", kLittle,
          "A GUID has the form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, in hexadecimal digits." },
        { QIT_GUID, "{00112233-4455-6677-8899-AABBCCDDEEFF", kLittle,
          "A GUID has the form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, in hexadecimal digits." },
        { QIT_GUID, "001122334455-6677-8899-AABB-CCDDEEFF", kLittle,
          "A GUID has the form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, in hexadecimal digits." },
        { QIT_COUNT, "1", kLittle, "There is no such type." },
    };
    CheckParse(cases, sizeof(cases) / sizeof(cases[0]), CharSet(QCCS_WINDOWS_1252));
}

// Feeds each pattern through Inspect for each type, byte order and starting offset from 0 to 7,
// and hands the text of each value to ParseInspected. No expected texts are listed: the source
// bytes themselves are the answer, so a new type below QIT_COUNT is covered without a new row.
TEST(Inspector, EveryValueParsesBackToItsBytes)
{
    // Patterns that reach the edges of every type: zeros, ones, alternating bits, each sign,
    // the floats' infinities and NaNs, and the date limits that the cases above name.
    const char* patterns[] = {
        "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
        "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF",
        "01 80 55 AA 7F FE 12 34 56 78 9A BC DE F0 0F E1",
        "00 7C 80 7F 00 00 F0 7F 00 00 00 00 00 00 00 00",
        "01 00 C0 FF 01 00 00 00 00 00 F8 FF 00 00 00 00",
        "7D BF 9F FF 00 00 00 00 00 00 00 00 00 00 00 00",
        "FF 3F C0 D1 5E 5A C8 24 7F 41 F4 FF 3A 00 00 00",
        "E2 82 AC 3D D8 00 DE 00 00 00 00 00 00 00 00 00",
        "F0 9F 98 80 00 21 00 00 C3 A9 41 00 00 00 00 00",
    };
    // ISO 8859-1 gives each byte the code point of the same number, so bytes such as 0x81, which
    // has no character in Windows-1252, take part in the round trip too.
    const CharSet set(QCCS_ISO_8859_1);
    for (const char* pszPattern : patterns) {
        const Bytes bytes = Hex(pszPattern);
        for (int nType = 0; nType < QIT_COUNT; ++nType) {
            for (bool bBig : { false, true }) {
                // Each pattern has 16 bytes, so at offset 7 there are still 9, enough for an
                // 8-byte type. The 16-byte GUID fits at offset 0 and nowhere else; from the other
                // offsets it is not available and is skipped below.
                for (std::size_t nAt = 0; nAt < 8; ++nAt) {
                    const qcore::Inspected value = qcore::Inspect(nType, bytes.data() + nAt, bytes.size() - nAt, bBig, set);
                    // The text is then a message such as "not available", which is not meant to be
                    // parsed.
                    if (!value.bValue)
                        continue;
                    // Type, order and set must be those given to Inspect, because the text does
                    // not record them: "4660" alone could be 34 12 or 12 34.
                    const qcore::ParsedBytes back = qcore::ParseInspected(nType, value.strText, bBig, set);
                    // Just the bytes the value covered, not the rest of the pattern: the UTF-8
                    // character at the start of "E2 82 AC 3D" covers three. The casts turn the
                    // unsigned offset into a signed distance for the iterators.
                    const Bytes want(bytes.begin() + static_cast<long>(nAt), bytes.begin() + static_cast<long>(nAt) + value.nBytes);
                    // Bytes are compared and not numbers, because a NaN is unequal to itself and
                    // -0 equals 0. This way a lost payload or sign shows up.
                    EXPECT_EQ(back.Ok() ? HexText(back.bytes) : back.strError, HexText(want))
                        << qcore::InspectorTypeName(nType) << (bBig ? " BE " : " LE ") << value.strText;
                }
            }
        }
    }
}

}  // namespace
