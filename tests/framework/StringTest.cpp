/*
 * Checks the string class in two ways: its formatting is compared with what the C library's
 * snprintf makes of the same format and value, and its slicing, searching, trimming, comparing and
 * joining with fixed results. The tests share no state and need no order.
 */
#include "fw/String.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(CStringFormat, MatchesPrintf)
{
    struct Case {
        const char* pszFormat;
        int nValue;
    };
    const Case cases[] = {
        { "%d", -1 }, { "%.4X", 0x1A }, { "%.8X", -1 }, { "%o", -1 }, { "%5d|", 42 },
        { "%-5d|", 42 }, { "%x", 255 }, { "100%%", 0 }, { "%c", 'A' }, { "", 0 },
    };
    for (const Case& c : cases) {
        // The longest result, -1 in octal, has 11 digits, so 64 bytes are ample.
        char szWant[64];
        std::snprintf(szWant, sizeof(szWant), c.pszFormat, c.nValue);
        CString str;
        str.Format(c.pszFormat, c.nValue);
        EXPECT_STREQ(str, szWant) << c.pszFormat;
    }
}

TEST(CStringFormat, BuiltFormatAndLongResults)
{
    CString strFormat;
    // "%%" yields a single percent sign and "%d" the 4, giving "%.4X", which then turns 0x12 into
    // "0012".
    strFormat.Format("%%.%dX", 4);
    EXPECT_STREQ(strFormat, "%.4X");
    CString str;
    str.Format(strFormat, 0x12);
    EXPECT_STREQ(str, "0012");

    // Far longer than any fixed buffer a formatter might start with.
    const std::string strLong(5000, 'x');
    str.Format("<%s>%d", strLong.c_str(), 7);
    // Two angle brackets, 5000 letters and one digit.
    EXPECT_EQ(str.GetLength(), 5003);
    EXPECT_EQ(str.Right(3), CString("x>7"));
}

TEST(CString, SlicesClampToTheString)
{
    const CString str("Quadrille");
    EXPECT_EQ(str.Left(4), CString("Quad"));
    EXPECT_EQ(str.Right(5), CString("rille"));
    EXPECT_EQ(str.Mid(4), CString("rille"));
    EXPECT_EQ(str.Mid(4, 2), CString("ri"));
    EXPECT_EQ(str.Left(99), str);
    EXPECT_EQ(str.Right(-1), CString());
    EXPECT_EQ(str.Mid(50, 2), CString());
    // A negative start moves to 0 while the count stays 2, hence "Qu".
    EXPECT_EQ(str.Mid(-3, 2), CString("Qu"));
}

TEST(CString, SearchCompareAndTrim)
{
    CString str("  Hex Dec  ");
    EXPECT_EQ(str.Find('H'), 2);
    EXPECT_EQ(str.Find("Dec"), 6);
    EXPECT_EQ(str.Find('z'), -1);
    EXPECT_EQ(str.Find('H', 40), -1);
    str.Trim();
    EXPECT_STREQ(str, "Hex Dec");
    EXPECT_EQ(str.CompareNoCase("HEX DEC"), 0);
    EXPECT_NE(str.Compare("HEX DEC"), 0);
    str.MakeUpper();
    EXPECT_TRUE(str == "HEX DEC");
    EXPECT_EQ(CString('-', 3) + "x" + 'y', CString("---xy"));
    EXPECT_EQ(CString(static_cast<const char*>(nullptr)).GetLength(), 0);
}

}  // namespace
