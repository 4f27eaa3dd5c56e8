/*
 * Checks the builders that turn hexadecimal text, raw bytes, UTF-8 text and written integers into
 * a SearchPattern, along with the messages they give for bad input. A builder hands back a
 * PatternBuild holding both a pattern and an error text. The table-driven tests send that result
 * through ExpectBuild, which compares either the printed pattern or the message. The others try a
 * built pattern on byte sequences through Matches, because the printed form shows one byte per
 * position and so can't tell a position that accepts both cases of a letter from one that accepts
 * a single byte. The tests share no state and can run in any order.
 */
#include "core/SearchPattern.h"

#include "CaseTables.h"

#include <gtest/gtest.h>

namespace {

using namespace qcore;
using core_tests::CAsciiCase;

// Whether the pattern matches the bytes written in hexadecimal.
bool Matches(const SearchPattern& pattern, const std::vector<std::uint8_t>& bytes)
{
    // MatchesAt gets a pointer and no length, so the sizes are compared first and && stops a
    // shorter vector from reaching it. A longer vector is no match either: the pattern must cover
    // all the bytes.
    return bytes.size() == pattern.GetLength() && pattern.MatchesAt(bytes.data());
}

// A case sets exactly one of pszHex and pszError, and a non-null pszError is what marks the input
// as one to be refused.
struct BuildCase {
    const char* pszInput;
    const char* pszHex;    // what the pattern prints, or nullptr
    const char* pszError;  // why it is refused, or nullptr
};

// The input is streamed into each check because a whole table runs through here and the line
// number of a failure alone would not tell the cases apart.
void ExpectBuild(const PatternBuild& build, const BuildCase& c)
{
    if (c.pszError) {
        EXPECT_EQ(build.strError, c.pszError) << c.pszInput;
        // A refused input must leave an empty pattern, not the bytes read before the mistake:
        // "DE-AD" may not yield DE.
        EXPECT_EQ(build.pattern.GetLength(), 0u) << c.pszInput;
    } else {
        EXPECT_EQ(build.strError, "") << c.pszInput;
        // pszHex is compared as a string here, so a case without an error must supply it.
        EXPECT_EQ(build.pattern.ToHex(), c.pszHex) << c.pszInput;
    }
}

TEST(PatternFromHex, GoodAndBadInputs)
{
    const char* pszOdd = "An odd number of hexadecimal digits: each byte takes two.";
    // Blanks and commas separate bytes, and one 0x may introduce several of them. With braces only
    // what lies between them counts, so the letters and the [2] of a declaration are passed over.
    // The order of the checks shows in the messages: in "0x0xDE" the second 0 is taken as a digit
    // and the x after it is refused, and in "{ DE { AD }" the second brace is an ordinary bad
    // character.
    const BuildCase cases[] = {
        { "DE AD ?? EF", "DE AD ?? EF", nullptr },
        { "dead??ef", "DE AD ?? EF", nullptr },
        { "  de   ad\t\r\nbe  ", "DE AD BE", nullptr },
        { "D? ?f", "D? ?F", nullptr },
        { "0xDE, 0xad,0X01", "DE AD 01", nullptr },
        { "0xDEAD", "DE AD", nullptr },
        { "unsigned char data[2] = {\r\n    0xDE, 0xAD\r\n};", "DE AD", nullptr },
        { "{ 00 }", "00", nullptr },
        { "", nullptr, "There are no hexadecimal bytes in the text." },
        { " , \t", nullptr, "There are no hexadecimal bytes in the text." },
        { "{ }", nullptr, "There are no hexadecimal bytes in the text." },
        { "DEA", nullptr, pszOdd },
        { "DE A D", nullptr, pszOdd },  // blanks go between bytes, not inside one
        { "?", nullptr, pszOdd },
        { "DG", nullptr, "'G' is not a hexadecimal digit." },
        { "DE-AD", nullptr, "'-' is not a hexadecimal digit." },
        { "de \xC3\xA9", nullptr, "'\xC3\xA9' is not a hexadecimal digit." },  // a whole character quoted
        { "de \xFF", nullptr, "'\xFF' is not a hexadecimal digit." },
        { "0x", nullptr, "0x is not followed by hexadecimal digits." },
        { "DE 0x, AD", nullptr, "0x is not followed by hexadecimal digits." },
        { "0x0xDE", nullptr, "'x' is not a hexadecimal digit." },
        { "{ DE AD", nullptr, "The opening brace has no closing brace." },
        { "} DE {", nullptr, "The opening brace has no closing brace." },
        { "{ DE } AD", nullptr, "Only a semicolon may follow the closing brace." },
        { "{ DE { AD }", nullptr, "'{' is not a hexadecimal digit." },
    };
    for (const BuildCase& c : cases)
        ExpectBuild(PatternFromHex(c.pszInput), c);
}

TEST(PatternFromHex, WildcardDigitsMatchAnyDigit)
{
    // The four positions fix the high digit, the low digit, nothing, and the whole byte.
    const SearchPattern pattern = PatternFromHex("D? ?F ?? 41").pattern;
    // This sequence and the next put the free digits at their two extremes, 0 and F.
    EXPECT_TRUE(Matches(pattern, { 0xD0, 0x0F, 0x00, 0x41 }));
    EXPECT_TRUE(Matches(pattern, { 0xDF, 0xFF, 0xFF, 0x41 }));
    // From here each sequence breaks one position of the first one: the high digit, then the low
    // digit, then the exact byte. The last uses 0x61 for 0x41, which also shows that hexadecimal
    // input doesn't fold letters.
    EXPECT_FALSE(Matches(pattern, { 0xE0, 0x0F, 0x00, 0x41 }));
    EXPECT_FALSE(Matches(pattern, { 0xD0, 0x0E, 0x00, 0x41 }));
    EXPECT_FALSE(Matches(pattern, { 0xD0, 0x0F, 0x00, 0x61 }));
    // What it prints reads back as the same pattern.
    EXPECT_EQ(PatternFromHex(pattern.ToHex()).pattern, pattern);
}

TEST(PatternFromBytes, CaseTableAddsTheOtherCase)
{
    const CAsciiCase ascii;
    const std::vector<std::uint8_t> text = { 'A', 'b', '1', 0xC9 };
    // The case table is passed by pointer; the null pointer further down asks for the exact bytes
    // instead.
    const SearchPattern blind = PatternFromBytes(text, &ascii.m_table).pattern;
    EXPECT_TRUE(Matches(blind, { 'a', 'B', '1', 0xC9 }));
    EXPECT_TRUE(Matches(blind, { 'A', 'b', '1', 0xC9 }));
    EXPECT_FALSE(Matches(blind, { 'A', 'b', '1', 0xE9 }));  // not a letter in ASCII's table
    EXPECT_FALSE(Matches(blind, { 'A', 'b', '!', 0xC9 }));
    EXPECT_EQ(blind.ToHex(), "41 42 31 C9");  // one case of the text: the least byte

    const SearchPattern exact = PatternFromBytes(text, nullptr).pattern;
    EXPECT_TRUE(Matches(exact, text));
    EXPECT_FALSE(Matches(exact, { 'a', 'b', '1', 0xC9 }));
    // Empty text is refused even with a case table given.
    EXPECT_EQ(PatternFromBytes({}, &ascii.m_table).strError, "Type the text to find.");
}

TEST(PatternFromUtf16, BothOrdersAndInvalidText)
{
    struct Case {
        const char* pszInput;
        bool bBigEndian;
        const char* pszHex;
        const char* pszBlindHex;  // ignoring case: the least byte of each position
        const char* pszError;
    };
    const char* pszInvalid = "The text is not valid UTF-8.";
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits are 0x3D and its lower ten 0x200, which
    // gives the units D83D and DE00. Big-endian order swaps the bytes inside each unit, while the
    // high surrogate still comes first. In the case-blind column b, 62 or 42, prints as 42.
    const Case cases[] = {
        { "Ab", false, "41 00 62 00", "41 00 42 00", nullptr },
        { "Ab", true, "00 41 00 62", "00 41 00 42", nullptr },
        { "\xC3\xA9\xE2\x82\xAC", false, "E9 00 AC 20", "C9 00 AC 20", nullptr },  // e acute, euro sign
        { "\xF0\x9F\x98\x80", false, "3D D8 00 DE", "3D D8 00 DE", nullptr },      // U+1F600: a surrogate pair
        { "\xF0\x9F\x98\x80", true, "D8 3D DE 00", "D8 3D DE 00", nullptr },
        { "\xF4\x8F\xBF\xBF", false, "FF DB FF DF", "FF DB FF DF", nullptr },      // U+10FFFF, the last
        { "", false, nullptr, nullptr, "Type the text to find." },
        { "a\xC3", false, nullptr, nullptr, pszInvalid },                // cut short
        { "\x80", false, nullptr, nullptr, pszInvalid },                 // a stray continuation
        { "\xC0\x80", false, nullptr, nullptr, pszInvalid },             // overlong NUL
        { "\xE0\x80\xAF", false, nullptr, nullptr, pszInvalid },         // overlong slash
        { "\xED\xA0\x80", false, nullptr, nullptr, pszInvalid },         // a surrogate
        { "\xF4\x90\x80\x80", false, nullptr, nullptr, pszInvalid },     // above U+10FFFF
        { "\xC3\x28", false, nullptr, nullptr, pszInvalid },             // a lead without its continuation
        { "\xF8\x88\x80\x80\x80", false, nullptr, nullptr, pszInvalid }, // five bytes
    };
    for (const Case& c : cases) {
        ExpectBuild(PatternFromUtf16(c.pszInput, c.bBigEndian, false), { c.pszInput, c.pszHex, c.pszError });
        // Ignoring case must not change which texts are refused, so the same message is expected
        // as above.
        ExpectBuild(PatternFromUtf16(c.pszInput, c.bBigEndian, true), { c.pszInput, c.pszBlindHex, c.pszError });
    }
}

// A character of the first 2048 in UTF-8.
std::string Utf8Of(char16_t n)
{
    // Below 0x80 the UTF-8 form is the character's own byte.
    if (n < 0x80)
        return std::string(1, static_cast<char>(n));
    // The lead byte takes the bits above the low six and the second byte takes those six: 0x00E9
    // gives C3 A9. From 0x0800 on, n >> 6 would spill into the marker bits of the lead byte, so n
    // must stay at or below 0x07FF.
    return { static_cast<char>(0xC0 | n >> 6), static_cast<char>(0x80 | (n & 0x3F)) };
}

// A pattern keeps a separate byte set for each position, so it can't tie a low byte to its high
// byte. Were y diaeresis (00FF) to accept its capital (0178) too, the sets {FF, 78} and {00, 01}
// would also let in 0078, the letter x, and 01FF. That is why a capital in another block is left
// out, and why those two units stand among the others of that case.
TEST(PatternFromUtf16, IgnoringCaseFoldsLettersOfOneBlock)
{
    // The searched letter, then UTF-16 units it must match and units it must not.
    struct Case {
        const char* pszLetter;
        // Holds the letter itself as well as its other cases, since the pattern is rebuilt from
        // each of these units below.
        std::vector<char16_t> matching;
        std::vector<char16_t> others;
    };
    // The units that must not match are those a simpler rule would let in. 0141 has the low byte
    // of A under another high byte, 00D7 and 00F7 are 0x20 apart without being a pair, and
    // Cyrillic Io lies 0x50 from its capital, so 0421 is where a step of 0x20 would wrongly lead.
    // Flipping the lowest bit pairs 0100 with 0101 but would pair 0139 with 0138 instead of 013A.
    const Case cases[] = {
        { "a", { u'a', u'A' }, { u'b', 0x0141, 0x0161 } },
        { "Z", { u'z', u'Z' }, { u'[', u'{' } },
        { "@", { u'@' }, { u'`' } },                                         // not letters, 0x20 apart
        { "\xC3\xA9", { 0x00E9, 0x00C9 }, { 0x00E8, 0x01E9 } },               // e acute
        { "\xC3\x97", { 0x00D7 }, { 0x00F7 } },                               // the multiplication sign is no letter
        { "\xC3\x9F", { 0x00DF }, { 0x00FF } },                               // sharp s has no capital here
        { "\xC3\xBF", { 0x00FF }, { 0x0178, u'x', 0x01FF } },                 // y diaeresis: its capital is in another block
        { "\xC4\x80", { 0x0100, 0x0101 }, { 0x0102, 0x0000 } },               // A macron, Latin Extended-A
        { "\xC5\xBE", { 0x017E, 0x017D }, { 0x017F } },                       // z caron
        { "\xC4\xB9", { 0x0139, 0x013A }, { 0x0138 } },                       // L acute: the pairs shift after kra
        { "\xCF\x83", { 0x03C3, 0x03A3, 0x03C2 }, { 0x03C4 } },               // sigma and final sigma
        { "\xCE\x86", { 0x0386, 0x03AC }, { 0x03AD } },                       // alpha with tonos
        { "\xD0\x81", { 0x0401, 0x0451 }, { 0x0421 } },                       // Cyrillic Io
        { "\xD1\x8F", { 0x044F, 0x042F }, { 0x043F } },                       // Cyrillic ya
    };
    for (const Case& c : cases) {
        for (bool bBigEndian : { false, true }) {
            const SearchPattern pattern = PatternFromUtf16(c.pszLetter, bBigEndian, true).pattern;
            // Lays a unit out in the byte order the pattern was built for: 0x03C3 becomes C3 03,
            // or 03 C3 when big-endian.
            auto unitBytes = [&](char16_t n) {
                const auto nLow = static_cast<std::uint8_t>(n & 0xFF), nHigh = static_cast<std::uint8_t>(n >> 8);
                return bBigEndian ? std::vector<std::uint8_t>{ nHigh, nLow } : std::vector<std::uint8_t>{ nLow, nHigh };
            };
            for (char16_t n : c.matching)
                EXPECT_TRUE(Matches(pattern, unitBytes(n))) << c.pszLetter << " " << int(n) << " " << bBigEndian;
            for (char16_t n : c.others)
                EXPECT_FALSE(Matches(pattern, unitBytes(n))) << c.pszLetter << " " << int(n) << " " << bBigEndian;
            // Every case of the letter gives the same pattern.
            for (char16_t n : c.matching)
                EXPECT_EQ(PatternFromUtf16(Utf8Of(n), bBigEndian, true).pattern, pattern) << c.pszLetter << " " << int(n);
        }
    }
}

// A size accepts everything from its signed minimum to its unsigned maximum, -128 to 255 for one
// byte, so 255 and -1 share the byte FF.
TEST(PatternFromInteger, ValuesSizesAndOrders)
{
    struct Case {
        const char* pszInput;
        int nBytes;
        bool bBigEndian;
        const char* pszHex;
        const char* pszError;
    };
    // Negative values are stored in two's complement: -2 in four bytes is FFFFFFFE. A range
    // message writes its limits in the base the number was typed in. 18446744073709551616 is 2 to
    // the 64th and would wrap to 0 in 64 bits, so the overflow has to be noticed while the digits
    // are read.
    const Case cases[] = {
        { "255", 1, false, "FF", nullptr },
        { "-128", 1, false, "80", nullptr },
        { "-1", 2, false, "FF FF", nullptr },
        { "0x1234", 2, false, "34 12", nullptr },
        { "0x1234", 2, true, "12 34", nullptr },
        { "  42 ", 4, false, "2A 00 00 00", nullptr },
        { "\t42", 4, true, "00 00 00 2A", nullptr },
        { "-2", 4, true, "FF FF FF FE", nullptr },
        { "0X7f", 1, true, "7F", nullptr },
        { "-0x80", 1, false, "80", nullptr },
        { "-0", 1, false, "00", nullptr },
        { "007", 1, false, "07", nullptr },
        { "-1", 8, false, "FF FF FF FF FF FF FF FF", nullptr },
        { "18446744073709551615", 8, true, "FF FF FF FF FF FF FF FF", nullptr },
        { "-9223372036854775808", 8, true, "80 00 00 00 00 00 00 00", nullptr },
        { "0x0102030405060708", 8, false, "08 07 06 05 04 03 02 01", nullptr },
        { "256", 1, false, nullptr, "256 is out of range for 1 byte: -128 to 255." },
        { "-129", 1, false, nullptr, "-129 is out of range for 1 byte: -128 to 255." },
        { "65536", 2, false, nullptr, "65536 is out of range for 2 bytes: -32768 to 65535." },
        { "0x10000", 2, false, nullptr, "0x10000 is out of range for 2 bytes: -0x8000 to 0xFFFF." },
        { "-0x80000001", 4, false, nullptr, "-0x80000001 is out of range for 4 bytes: -0x80000000 to 0xFFFFFFFF." },
        { "18446744073709551616", 8, false, nullptr,
          "18446744073709551616 is out of range for 8 bytes: -9223372036854775808 to 18446744073709551615." },
        { "-9223372036854775809", 8, false, nullptr,
          "-9223372036854775809 is out of range for 8 bytes: -9223372036854775808 to 18446744073709551615." },
        { "0x1FFFFFFFFFFFFFFFF", 8, false, nullptr,
          "0x1FFFFFFFFFFFFFFFF is out of range for 8 bytes: -0x8000000000000000 to 0xFFFFFFFFFFFFFFFF." },
        { "", 1, false, nullptr, "Type a number." },
        { "  ", 1, false, nullptr, "Type a number." },
        { "12a", 4, false, nullptr, "'12a' is not a number: write it in decimal, or in hexadecimal after 0x." },
        { "0x", 4, false, nullptr, "'0x' is not a number: write it in decimal, or in hexadecimal after 0x." },
        { "-", 4, false, nullptr, "'-' is not a number: write it in decimal, or in hexadecimal after 0x." },
        { "+5", 4, false, nullptr, "'+5' is not a number: write it in decimal, or in hexadecimal after 0x." },
        { "1 2", 4, false, nullptr, "'1 2' is not a number: write it in decimal, or in hexadecimal after 0x." },
        { "--1", 4, false, nullptr, "'--1' is not a number: write it in decimal, or in hexadecimal after 0x." },
        // A malformed text says so even where its digits are too many for 64 bits.
        { "99999999999999999999x", 8, false, nullptr,
          "'99999999999999999999x' is not a number: write it in decimal, or in hexadecimal after 0x." },
        { "1", 3, false, nullptr, "An integer takes 1, 2, 4 or 8 bytes." },
    };
    // The size and byte order are not part of the label, so a failure on a text listed more than
    // once, such as "0x1234", has to be told apart by the expected bytes.
    for (const Case& c : cases)
        ExpectBuild(PatternFromInteger(c.pszInput, c.nBytes, c.bBigEndian), { c.pszInput, c.pszHex, c.pszError });
}

}  // namespace
