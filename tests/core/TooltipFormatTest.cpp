#include "core/TooltipFormat.h"

#include "core/CharSet.h"
#include "core/GridCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using qcore::ExpandTooltip;
using qcore::TooltipSource;

constexpr char kDemoFormat[] =
    "Address: %R Hex%n------ Data -------%nHex:%t%H%nDec:%t%D%nOct:%t%O%nBin:%t%B%nAscii:%t%A";

struct Block {
    std::vector<std::uint8_t> bytes;
    Block() : bytes(256) { for (int i = 0; i < 256; ++i) bytes[i] = static_cast<std::uint8_t>(i); }
    TooltipSource Source(std::uint32_t dwStyle = QCS_DEFAULT_STYLE, int nAddressDigits = 4) const
    {
        return { { bytes.data(), 0, static_cast<std::int64_t>(bytes.size()) }, dwStyle, '.', nAddressDigits };
    }
};

TEST(ExpandTooltip, TheDemoFormat)
{
    const Block block;
    EXPECT_EQ(ExpandTooltip(kDemoFormat, 0x41, block.Source()),
              "Address: 0041 Hex\r\n------ Data -------\r\nHex:    41\r\nDec:    65\r\nOct:    101\r\n"
              "Bin:    01000001\r\nAscii:  A");
}

TEST(ExpandTooltip, Codes)
{
    Block block;
    block.bytes[0xFC] = block.bytes[0xFD] = block.bytes[0xFE] = block.bytes[0xFF] = 0xFF;
    struct Case {
        const char* pszFormat;
        int nIndex;
        std::uint32_t dwStyle;
        const char* pszWant;
    };
    const std::uint32_t kLow = QCS_DEFAULT_STYLE | QCS_LOW_TO_HIGH;
    const std::uint32_t kWords = QCS_DEFAULT_STYLE | QCS_WORD_DATA;
    const Case cases[] = {
        { "%2H", 0x41, QCS_DEFAULT_STYLE, "4142" },   // this byte and the next, in the style's order
        { "%2H", 0x41, kLow, "4241" },
        { "%+2H", 0x41, kLow, "4142" },               // this byte high
        { "%-2H", 0x41, QCS_DEFAULT_STYLE, "4241" },  // this byte low
        { "%-+2H", 0x41, kLow, "4142" },              // the last order given wins
        { "%4D", 0xFC, QCS_DEFAULT_STYLE, "-1" },
        { "%5H", 0x41, QCS_DEFAULT_STYLE, "5H" },     // 5 is no byte count: copied, and the code ends
        { "100%%", 0, QCS_DEFAULT_STYLE, "100%" },
        { "abc%", 0, QCS_DEFAULT_STYLE, "abc" },      // an open code at the end adds nothing
        { "ab%tc", 0, QCS_DEFAULT_STYLE, "ab  c" },
        { "abcd%tc", 0, QCS_DEFAULT_STYLE, "abcd    c" },
        { "x%ny%tz", 0, QCS_DEFAULT_STYLE, "x\r\ny   z" },  // tabulation counts from the line start
        { "%h%H", 0x10, QCS_DEFAULT_STYLE, "h10" },   // letters are case-sensitive
        { "%R", 0x41, QCS_DEFAULT_STYLE, "0041" },
        { "%1R", 0x41, QCS_DEFAULT_STYLE, "41" },
        { "%H", 0x10, kWords, "2021" },               // words: 4 digits, word indices
        { "%R", 0x10, kWords, "0010" },
        { "%A", 0x05, QCS_DEFAULT_STYLE, "." },
        { "%0B", 0x41, QCS_DEFAULT_STYLE, "01000001" },
        { "plain", 3, QCS_DEFAULT_STYLE, "plain" },
        { "", 3, QCS_DEFAULT_STYLE, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandTooltip(c.pszFormat, c.nIndex, block.Source(c.dwStyle)), c.pszWant) << c.pszFormat;
    // %R ignores the offset: it is the index (the digit count comes from the grid's addresses).
    EXPECT_EQ(ExpandTooltip("%R", 0x41, block.Source(QCS_DEFAULT_STYLE, 5)), "000041");
}

TEST(ExpandTooltip, ArbitraryFormatsNeverReadPastTheBlock)
{
    // A block of exactly three bytes on the heap; the sanitizers watch every read.
    auto* pBytes = new std::uint8_t[3]{ 0x80, 0x81, 0x82 };
    const TooltipSource source = { { pBytes, 0, 3 }, QCS_DEFAULT_STYLE, '.', 4 };
    std::mt19937 random(11);
    const std::string strAlphabet = "%+-01234HDOBARnt5xy\t";
    for (int nRound = 0; nRound < 3000; ++nRound) {
        std::string strFormat;
        for (int n = static_cast<int>(random() % 30); n > 0; --n)
            strFormat += random() % 8 ? strAlphabet[random() % strAlphabet.size()] : static_cast<char>(random() % 256);
        for (int nIndex = 0; nIndex < 3; ++nIndex)
            (void)ExpandTooltip(strFormat, nIndex, source);
    }
    // Long runs of tabs and breaks.
    const std::string strTabs = [] { std::string s; for (int i = 0; i < 5000; ++i) s += i % 7 ? "%t" : "%n"; return s; }();
    EXPECT_GT(ExpandTooltip(strTabs, 2, source).size(), 5000u);
    EXPECT_EQ(ExpandTooltip("%4H%3H%-4H", 2, source), "00000082" "000082" "00000082");
    delete[] pBytes;
}

TEST(ExpandTooltip, ACharacterIsReadFromTheValuesBytesAndTheSetsContext)
{
    // "xé€" and a stray byte in each multi-byte set, at an odd place of a source: every value's
    // %A is what its up to four bytes and the set's context bytes around them give, as the
    // control hands them over, whatever else the span holds. In UTF-8 the middle of "€" is
    // part of the character before, and the stray byte the symbol.
    const std::uint8_t bytes[] = { 0x78, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0x80, 0x41 };
    const std::int64_t nAt = (std::int64_t(1) << 40) + 1;
    for (const int nSet : { QCCS_UTF8, QCCS_UTF16LE, QCCS_UTF16BE }) {
        const qcore::CharSet set(nSet);
        const auto nContext = static_cast<std::int64_t>(set.ContextBytes());
        for (std::int64_t n = 0; n < 8; ++n) {
            const std::int64_t nFrom = std::max<std::int64_t>(n - nContext, 0), nTo = std::min<std::int64_t>(n + 4 + nContext, 8);
            const TooltipSource whole = { { bytes, nAt, 8 }, QCS_DEFAULT_STYLE, '.', 4, &set, U'?' };
            const TooltipSource handed = { { bytes + nFrom, nAt + nFrom, nTo - nFrom }, QCS_DEFAULT_STYLE, '.', 4, &set, U'?' };
            EXPECT_EQ(ExpandTooltip("%A", nAt + n, whole), ExpandTooltip("%A", nAt + n, handed)) << nSet << " " << n;
        }
    }
    const qcore::CharSet utf8(QCCS_UTF8);
    const TooltipSource source = { { bytes, nAt, 8 }, QCS_DEFAULT_STYLE, '.', 4, &utf8, U'?' };
    EXPECT_EQ(ExpandTooltip("%A", nAt + 3, source), u8"\u20AC");
    EXPECT_EQ(ExpandTooltip("%A", nAt + 4, source), "");
    EXPECT_EQ(ExpandTooltip("%A", nAt + 6, source), "?");
}

TEST(ExpandTooltip, AValueFarIntoASource)
{
    // The value's own bytes stand for their place in a 16 GiB source; %R gives the index in as
    // many digits as the grid's addresses have.
    const std::uint8_t bytes[] = { 0x12, 0x34, 0x56, 0x78 };
    const std::int64_t nIndex = (std::int64_t(16) << 30) - 4;
    const TooltipSource source = { { bytes, nIndex, 4 }, QCS_DEFAULT_STYLE, '.', 9 };
    EXPECT_EQ(ExpandTooltip("%R %4H %-2H %H", nIndex, source), "03FFFFFFFC 12345678 3412 12");
    EXPECT_EQ(ExpandTooltip("%4H", nIndex + 2, { { bytes + 2, nIndex + 2, 2 }, QCS_DEFAULT_STYLE, '.', 9 }), "00005678");
}

}  // namespace
