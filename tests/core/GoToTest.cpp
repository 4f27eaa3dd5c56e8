/*
 * Checks the text a user types to move the caret: GoTo resolves it against a caret, a data size
 * and a default base, and ParseGoTo with GoToText turns it into an expression and back. The first
 * test compares each row's target, or the exact wording of its refusal. The second prints a parsed
 * expression, compares the text, and parses that text again to see that nothing was lost on the
 * way.
 */
#include "core/GoTo.h"

#include <gtest/gtest.h>

namespace {

using namespace qcore;

TEST(GoTo, TargetsAndRefusals)
{
    // A row fills these in order. nCaret matters to signed offsets: "-10" in hexadecimal from
    // 0x100 gives 0xF0. nSize sets the last offset, nSize - 1, which is what "end" means: size
    // 0x1001 gives 0x1000.
    struct Case {
        const char* pszText;
        bool bHexDefault;
        std::uint64_t nCaret;
        std::uint64_t nSize;
        std::uint64_t nTarget;  // when there is no error
        const char* pszError;
    };
    // The cast comes before the shift because 16 << 30 is 2^34, too large for a 32-bit int.
    const std::uint64_t nBig = std::uint64_t(16) << 30;
    // A prefix overrides the default base, but a refusal names a computed target in the default
    // one: "+0x1000" from caret 0x234 is refused as 4660, not 0x1234. The bounds apply to the
    // target and not to the caret, so "-5" from 14 in 10 bytes reaches 9 and is accepted.
    const Case cases[] = {
        { "1000", true, 0, 0x2000, 0x1000, nullptr },
        { "1000", false, 0, 0x2000, 1000, nullptr },
        { "0x10", false, 0, 0x2000, 0x10, nullptr },
        { "0X1f", false, 0, 0x2000, 0x1F, nullptr },
        { "0n16", true, 0, 0x2000, 16, nullptr },
        { "0N16", true, 0, 0x2000, 16, nullptr },
        { "fF", true, 0, 0x2000, 0xFF, nullptr },
        { "  7  ", false, 0, 0x2000, 7, nullptr },
        { "0", true, 0, 1, 0, nullptr },
        { "+10", true, 0x100, 0x2000, 0x110, nullptr },
        { "-10", true, 0x100, 0x2000, 0xF0, nullptr },
        { "- 10", false, 100, 0x2000, 90, nullptr },
        { "+ 0x10 ", false, 100, 0x2000, 116, nullptr },
        { "-0x100", true, 0x100, 0x2000, 0, nullptr },
        { "+0", true, 0x123, 0x2000, 0x123, nullptr },
        { "end", true, 0, 0x1001, 0x1000, nullptr },
        { "END", true, 5, 0x1001, 0x1000, nullptr },
        { " End - 10", true, 0, 0x1001, 0xFF0, nullptr },
        { "end-0n10", true, 0, 0x1001, 0xFF6, nullptr },
        { "end+0", false, 0, 0x1001, 0x1000, nullptr },
        { "end-0x1000", false, 0, 0x1001, 0, nullptr },
        { "300000000", true, 0, nBig, 0x300000000, nullptr },  // past 32 bits
        { "end", true, 0, nBig, nBig - 1, nullptr },
        { "+FFFFFFFF", true, 0x100000000, nBig, 0x1FFFFFFFF, nullptr },
        { "FFFFFFFFFFFFFFFF", true, 0, UINT64_MAX, UINT64_MAX - 1, "0xFFFFFFFFFFFFFFFF is past the end of the data (its last offset is 0xFFFFFFFFFFFFFFFE)." },
        { "", true, 0, 0x2000, 0, "Type an offset." },
        { " \t ", true, 0, 0x2000, 0, "Type an offset." },
        { "xyz", true, 0, 0x2000, 0, "'xyz' is not a hexadecimal number." },
        { "1A", false, 0, 0x2000, 0, "'1A' is not a decimal number (hexadecimal takes 0x)." },
        { "0x", true, 0, 0x2000, 0, "'0x' is not a hexadecimal number." },
        { "0n1A", true, 0, 0x2000, 0, "'0n1A' is not a decimal number (hexadecimal takes 0x)." },
        { "5 5", false, 0, 0x2000, 0, "'5 5' is not a decimal number (hexadecimal takes 0x)." },
        { "--5", true, 0, 0x2000, 0, "'-5' is not a hexadecimal number." },
        { "+", true, 0, 0x2000, 0, "A number must follow the sign." },
        { "- ", true, 0, 0x2000, 0, "A number must follow the sign." },
        { "end 5", true, 0, 0x2000, 0, "Only + or - and a number may follow 'end'." },
        { "endx", true, 0, 0x2000, 0, "Only + or - and a number may follow 'end'." },
        { "end-", true, 0, 0x2000, 0, "A number must follow the sign." },
        { "10000000000000000", true, 0, 0x2000, 0, "10000000000000000 is too large for an offset." },
        { "18446744073709551616", false, 0, 0x2000, 0, "18446744073709551616 is too large for an offset." },
        { "0x1234", true, 0, 0x1001, 0, "0x1234 is past the end of the data (its last offset is 0x1000)." },
        { "1001", true, 0, 0x1001, 0, "0x1001 is past the end of the data (its last offset is 0x1000)." },
        { "5000", false, 0, 4097, 0, "5000 is past the end of the data (its last offset is 4096)." },
        { "+0x1000", false, 0x234, 0x1001, 0, "4660 is past the end of the data (its last offset is 4096)." },
        { "end+1", true, 0, 0x1001, 0, "0x1001 is past the end of the data (its last offset is 0x1000)." },
        { "-0x20", true, 0x10, 0x1001, 0, "-0x10 is before the start of the data." },
        { "end-0x2000", true, 0, 0x1001, 0, "-0x1000 is before the start of the data." },
        { "-1", false, 0, 0x1001, 0, "-1 is before the start of the data." },
        // A caret the host left past the end.
        { "-0n20", true, 0xD9000010, 0x100100, 0, "0xD8FFFFFC is past the end of the data (its last offset is 0x1000FF)." },
        { "-5", false, 20, 10, 0, "15 is past the end of the data (its last offset is 9)." },
        { "-5", false, 14, 10, 9, nullptr },
        // Past what 64 bits hold.
        { "+FFFFFFFFFFFFFFFF", true, 2, 0x1001, 0, "The offset is past the end of the data (its last offset is 0x1000)." },
        { "0", true, 0, 0, 0, "There is no data to go to." },
        { "end", false, 0, 0, 0, "There is no data to go to." },
    };
    for (const Case& c : cases) {
        const GoToTarget target = GoTo(c.pszText, c.nCaret, c.nSize, c.bHexDefault);
        // A row with a refusal leaves nTarget unchecked, whatever it holds.
        if (c.pszError) {
            EXPECT_EQ(target.strError, c.pszError) << c.pszText;
        } else {
            EXPECT_EQ(target.strError, "") << c.pszText;
            EXPECT_EQ(target.nPosition, c.nTarget) << c.pszText;
        }
    }
}

TEST(GoTo, PrintsBackTheSameExpression)
{
    struct Case {
        const char* pszText;
        bool bHexDefault;
        const char* pszPrinted;
    };
    // The printed form drops a prefix that the default base makes needless and keeps one that it
    // does not: "0x1f" prints as "1F" by hexadecimal default and "0x1F" by decimal. A zero after
    // "end" goes too in "end+0x0" by hexadecimal default, but stays in "end-0n0".
    const Case cases[] = {
        { "1f", true, "1F" },           { "0x1f", true, "1F" },        { "0n31", true, "0n31" },
        { "31", false, "31" },          { "0x1F", false, "0x1F" },     { "0n31", false, "31" },
        { " + 0x1f ", false, "+0x1F" }, { "-10", true, "-10" },        { "+0", false, "+0" },
        { "END", true, "end" },         { "end - 5", true, "end-5" },  { "end+0x0", false, "end+0x0" },
        { "end+0x0", true, "end" },     { "end-0n0", true, "end-0n0" }, { "FFFFFFFFFFFFFFFF", true, "FFFFFFFFFFFFFFFF" },
    };
    for (const Case& c : cases) {
        const GoToParse parse = ParseGoTo(c.pszText, c.bHexDefault);
        // ASSERT leaves the test at the first text that fails to parse, since the expression used
        // below would mean nothing.
        ASSERT_EQ(parse.strError, "") << c.pszText;
        const std::string strPrinted = GoToText(parse.expression, c.bHexDefault);
        EXPECT_EQ(strPrinted, c.pszPrinted) << c.pszText;
        const GoToParse again = ParseGoTo(strPrinted, c.bHexDefault);
        EXPECT_EQ(again.strError, "") << c.pszText;
        // The expressions are compared, not the texts, because spaces, letter case and needless
        // prefixes may differ: "end+0x0" and its printed "end" must parse as equals by hexadecimal
        // default.
        EXPECT_TRUE(again.expression == parse.expression) << c.pszText;
    }
}

}  // namespace
