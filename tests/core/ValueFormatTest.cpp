#include "core/ValueFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qcore::CellText;
using qcore::FormatValue;
using qcore::ByteSpan;
using qcore::GetValue;

constexpr std::uint32_t kBytes = QCS_DEFAULT_STYLE;
constexpr std::uint32_t kWords = QCS_DEFAULT_STYLE | QCS_WORD_DATA;
constexpr std::uint32_t kWordsLow = kWords | QCS_LOW_TO_HIGH;

TEST(GetValue, ByteOrdersAndSizes)
{
    const std::uint8_t block[] = { 0x12, 0x34, 0xFF, 0xFF, 0xFF, 0xFF, 0x80 };
    const int n = sizeof(block);
    struct Case {
        std::uint32_t dwStyle;
        int nIndex, nOrder, nBytes;
        int nWant;
    };
    const Case cases[] = {
        { kWords, 0, QCO_BY_STYLE, 0, 0x1234 },
        { kWordsLow, 0, QCO_BY_STYLE, 0, 0x3412 },
        { kWordsLow, 0, QCO_HIGH_TO_LOW, 0, 0x1234 },  // an explicit order beats the style's
        { kBytes, 1, QCO_BY_STYLE, 0, 0x34 },
        { kBytes, 0, QCO_BY_STYLE, 2, 0x1234 },        // more bytes from the same start
        { kBytes, 0, QCO_LOW_TO_HIGH, 2, 0x3412 },
        { kBytes, 2, QCO_HIGH_TO_LOW, 4, -1 },         // four bytes of 0xFF: negative
        { kBytes, 0, QCO_BY_STYLE, 3, 0x1234FF },
        { kWords, 1, QCO_BY_STYLE, 1, 0xFF },          // word index 1 starts at byte 2
        { kBytes, 6, QCO_BY_STYLE, 0, 0x80 },
        { kBytes, 3, QCO_HIGH_TO_LOW, 9, static_cast<int>(0xFFFFFF80) },  // counts above four read four
        { kBytes, 7, QCO_BY_STYLE, 0, 0 },             // beyond the block
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetValue({ block, 0, n }, c.dwStyle, c.nIndex, c.nOrder, c.nBytes), c.nWant)
            << "index " << c.nIndex << " order " << c.nOrder << " bytes " << c.nBytes;
    }
    EXPECT_EQ(GetValue({ nullptr, 0, 100 }, kBytes, 5, 0, 4), 0);  // no block: zeros
    EXPECT_EQ(GetValue({ block, 0, 0 }, kBytes, 0, 0, 0), 0);      // empty block: nothing is read
    EXPECT_EQ(GetValue({ block, 0, n }, kBytes, -1, 0, 0), 0);
}

TEST(GetValue, NeverReadsPastTheBlock)
{
    // Only the bytes that exist make the value, in the order asked for.
    std::vector<std::uint8_t> block = { 0x11, 0x22, 0x33 };
    const ByteSpan span = { block.data(), 0, 3 };
    EXPECT_EQ(GetValue(span, kBytes, 2, QCO_HIGH_TO_LOW, 4), 0x33);
    EXPECT_EQ(GetValue(span, kBytes, 1, QCO_HIGH_TO_LOW, 4), 0x2233);
    EXPECT_EQ(GetValue(span, kBytes, 1, QCO_LOW_TO_HIGH, 4), 0x3322);
    // A heap block of exactly three bytes: the sanitizer reports any read beyond it.
    auto* pExact = new std::uint8_t[3]{ 1, 2, 3 };
    for (int nIndex = 0; nIndex < 3; ++nIndex)
        for (int nBytes = 0; nBytes <= 4; ++nBytes)
            for (int nOrder = 0; nOrder <= 2; ++nOrder)
                for (std::uint32_t dwStyle : { kBytes, kWords, kWordsLow })
                    (void)GetValue({ pExact, 0, 3 }, dwStyle, nIndex, nOrder, nBytes);
    delete[] pExact;
}

TEST(GetValue, SpansStandForTheirPositions)
{
    // Three bytes that stand at positions 2^40 to 2^40 + 2 of a source, and the last three of
    // the largest source, whose four-byte values reach past INT64_MAX: the same values as the
    // same bytes at the start of a block, and nothing outside them.
    const std::uint8_t bytes[] = { 0xAB, 0xCD, 0xEF };
    for (const std::int64_t nAt : { std::int64_t(1) << 40, INT64_MAX - 3 }) {
        const ByteSpan span = { bytes, nAt, 3 };
        EXPECT_EQ(GetValue(span, kBytes, nAt + 1, QCO_HIGH_TO_LOW, 2), 0xCDEF);
        EXPECT_EQ(GetValue(span, kBytes, nAt + 2, QCO_LOW_TO_HIGH, 4), 0xEF);
        EXPECT_EQ(GetValue(span, kBytes, nAt + 1, QCO_LOW_TO_HIGH, 4), 0xEFCD);
        EXPECT_EQ(GetValue(span, kWords, nAt / 2, QCO_BY_STYLE, 0), 0xABCD);
        EXPECT_EQ(GetValue(span, kBytes, nAt - 1, QCO_BY_STYLE, 2), 0);  // starts before the span
        EXPECT_EQ(GetValue(span, kBytes, nAt + 3, QCO_BY_STYLE, 0), 0);
        EXPECT_EQ(qcore::ReadValue(span, INT64_MIN, 4, true), 0);  // further before it than INT64_MAX
    }
}

TEST(ValueBytesOf, GetValueReadsBackWhatWasTypedInEveryOrder)
{
    struct Case {
        std::uint32_t dwStyle;
        std::uint32_t nTyped;
        std::vector<std::uint8_t> want;
        int nReadBack;
    };
    const Case cases[] = {
        { kBytes, 0xAB, { 0xAB }, 0xAB },
        { kBytes, 0x1FF, { 0xFF }, 0xFF },  // a byte keeps its low eight bits
        { kBytes | QCS_LOW_TO_HIGH, 0x7F, { 0x7F }, 0x7F },
        { kWords, 0xBEEF, { 0xBE, 0xEF }, 0xBEEF },
        { kWordsLow, 0xBEEF, { 0xEF, 0xBE }, 0xBEEF },
        { kWords, 0x0001, { 0x00, 0x01 }, 0x0001 },
        { kWordsLow, 0x12345, { 0x45, 0x23 }, 0x2345 },
    };
    for (const Case& c : cases) {
        std::uint8_t bytes[2] = {};
        const int nCount = qcore::ValueBytesOf(c.nTyped, c.dwStyle, bytes);
        EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + nCount), c.want) << std::hex << c.nTyped;
        EXPECT_EQ(GetValue(ByteSpan{ bytes, 0, nCount }, c.dwStyle, 0, QCO_BY_STYLE, 0), c.nReadBack) << std::hex << c.nTyped;
    }
}

TEST(AddressCellText, AnyAddressToItsLastDigits)
{
    struct Case {
        std::uint64_t nAddress;
        int nDigits;
        const char* pszWant;
    };
    const Case cases[] = {
        { 0xFF, 4, " 00FF " },
        { 0x12345, 4, " 2345 " },                      // only the last digits
        { 0x3FFFFFFFF, 9, " 3FFFFFFFF " },             // past 32 bits
        { 0xFFFFFFFFFFFFFFFFull, 16, " FFFFFFFFFFFFFFFF " },
        { 0x1234, 12, " 000000001234 " },
    };
    for (const Case& c : cases)
        EXPECT_EQ(qcore::AddressCellText(c.nAddress, c.nDigits), c.pszWant) << c.nAddress;
    // The block's address cells are the same text for every int address.
    for (int nAddress : { 0, 0x41, 0xFFFF, 0x7FFFFFFF, -1 })
        for (int nDigits : { 4, 5, 8, 12 })
            EXPECT_EQ(CellText(QCF_ADDRESS, nAddress, nDigits, kBytes, 0),
                      qcore::AddressCellText(static_cast<std::uint32_t>(nAddress), nDigits));
}

TEST(FormatValue, EveryKind)
{
    struct Case {
        int nKind, nValue, nBytes;
        std::uint32_t dwStyle;
        char chSpecial;
        const char* pszWant;
    };
    const Case cases[] = {
        { QCF_HEX, 0x7F, 0, kBytes, 0, "7F" },
        { QCF_HEX, 0x7F, 0, kWords, 0, "007F" },
        { QCF_HEX, 0x1234, 1, kBytes, 0, "1234" },  // a precision, not a cut
        { QCF_HEX, -1, 4, kBytes, 0, "FFFFFFFF" },
        { QCF_ADDRESS, 0x12345, 3, kBytes, 0, "012345" },
        { QCF_DEC, -1, 4, kBytes, 0, "-1" },
        { QCF_DEC, 65535, 0, kWords, 0, "65535" },
        { QCF_OCT, -1, 4, kBytes, 0, "37777777777" },
        { QCF_OCT, 65, 0, kBytes, 0, "101" },
        { QCF_BIN, 0x41, 0, kBytes, 0, "01000001" },
        { QCF_BIN, 0x1234, 0, kWords, 0, "00010010-00110100" },
        { QCF_BIN, 0x3412, 0, kWordsLow, 0, "00110100-00010010" },
        { QCF_BIN, -1, 4, kBytes, 0, "11111111-11111111-11111111-11111111" },
        { QCF_ASCII, 0x41, 0, kBytes, '.', "A" },
        { QCF_ASCII, 0x1F, 0, kBytes, '.', "." },
        { QCF_ASCII, 0x20, 0, kBytes, '.', " " },
        { QCF_ASCII, 0x0141, 0, kWords, '.', "A" },  // a word shows its low byte
        { QCF_ASCII, 0x001F, 0, kWords, '.', "." },
        { QCF_ASCII, -1, 4, kBytes, '.', "." },       // below 32 as a signed number
        { QCF_ASCII, -1, 4, kBytes, 0, "\xFF" },
        { QCF_ASCII, 0xE9, 0, kBytes, '.', "\xE9" },
        { 6, 0x41, 0, kBytes, 0, "" },
        { -1, 0x41, 0, kBytes, 0, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatValue(c.nKind, c.nValue, c.nBytes, c.dwStyle, c.chSpecial), c.pszWant)
            << "kind " << c.nKind << " value " << c.nValue;
    // Code 0 without a symbol stays a character of its own.
    EXPECT_EQ(FormatValue(QCF_ASCII, 0, 0, kBytes, 0), std::string(1, '\0'));
}

TEST(CellText, FramedAndAligned)
{
    struct Case {
        int nField, nValue, nDigits;
        std::uint32_t dwStyle;
        const char* pszWant;
    };
    const Case cases[] = {
        { QCF_ADDRESS, 0xFF, 4, kBytes, " 00FF " },
        { QCF_ADDRESS, 0x12345, 5, kBytes, " 12345 " },
        { QCF_ADDRESS, 0x12345, 12, kBytes, " 000000012345 " },
        { QCF_HEX, 0x7F, 2, kBytes, " 7F " },
        { QCF_HEX, 0x7F, 4, kWords, " 007F " },
        { QCF_DEC, 65, 3, kBytes, "  65 " },
        { QCF_DEC, 255, 3, kBytes, " 255 " },
        { QCF_DEC, 65, 5, kWords, "    65 " },
        { QCF_DEC, 65535, 5, kWords, " 65535 " },
        { QCF_OCT, 65, 3, kBytes, " 101 " },
        { QCF_OCT, 65, 6, kWords, "    101 " },
        { QCF_OCT, 0177777, 6, kWords, " 177777 " },
        { QCF_BIN, 0x1234, 17, kWords, " 00010010-00110100 " },
        { QCF_ASCII, 'A', 1, kBytes, " A " },
    };
    for (const Case& c : cases) {
        const std::string str = CellText(c.nField, c.nValue, c.nDigits, c.dwStyle, '.');
        EXPECT_EQ(str, c.pszWant) << "field " << c.nField << " value " << c.nValue;
        if (c.nField != QCF_ASCII) {
            EXPECT_EQ(static_cast<int>(str.size()), c.nDigits + 2);
        }
    }
    EXPECT_EQ(CellText(QCF_ASCII, 0, 1, kBytes, '.'), " . ");
    EXPECT_EQ(CellText(QCF_ASCII, 0, 1, kBytes, 0), std::string(" \0 ", 3));
    EXPECT_EQ(CellText(QCF_ASCII, 0x20, 1, kBytes, '.'), "   ");
}

}  // namespace
