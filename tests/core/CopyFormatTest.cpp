/*
 * Checks the text made from bytes for copying, in hexadecimal, as a C array and in Base64, and the
 * reading of pasted hexadecimal back into bytes. CopyText gives the reference: the length from
 * CopyTextLength and the pieces collected from a CopyWriter are compared with it over many counts
 * and row lengths. The two hexadecimal forms then go through ParsePastedHex, which has to give
 * back the bytes the copy began with.
 */
#include "core/CopyFormat.h"

#include <gtest/gtest.h>

namespace {

using namespace qcore;

std::vector<std::uint8_t> Counting(std::size_t nCount)
{
    std::vector<std::uint8_t> bytes(nCount);
    // The factor 0x25 is odd, so the values repeat only after 256 bytes: 0x0A, 0x2F, 0x54 and so
    // on. A count of 300 therefore holds every byte value.
    for (std::size_t i = 0; i < nCount; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 0x25 + 0x0A);
    return bytes;
}

std::vector<std::uint8_t> Bytes(const char* psz)
{
    // The length leaves out the terminating zero; with it "f" would be two bytes and its Base64
    // text would end in one '=' instead of two.
    return std::vector<std::uint8_t>(psz, psz + std::char_traits<char>::length(psz));
}

TEST(CopyText, ByteForByte)
{
    struct Case {
        CopyKind nKind;
        std::vector<std::uint8_t> bytes;
        // Zero puts all bytes in one row.
        std::size_t nPerRow;
        const char* pszText;
    };
    const std::vector<std::uint8_t> eleven = { 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0xAF };
    const Case cases[] = {
        { CopyKind::Hex, eleven, 4, "00 01 02 03\r\n04 05 06 07\r\n08 09 AF" },
        { CopyKind::Hex, { 0xDE, 0xAD, 0xBE, 0xEF }, 2, "DE AD\r\nBE EF" },  // no line end after a full last row
        { CopyKind::Hex, { 0xDE, 0xAD, 0xBE }, 0, "DE AD BE" },
        { CopyKind::Hex, { 0xDE, 0xAD, 0xBE }, 1, "DE\r\nAD\r\nBE" },
        { CopyKind::Hex, { 0x7F }, 16, "7F" },
        { CopyKind::Hex, {}, 16, "" },
        { CopyKind::CArray, { 0x00, 0x01, 0xFE }, 2, "unsigned char data[3] = {\r\n    0x00, 0x01,\r\n    0xFE\r\n};" },
        { CopyKind::CArray, { 0x00, 0x01 }, 2, "unsigned char data[2] = {\r\n    0x00, 0x01\r\n};" },
        { CopyKind::CArray, { 0x00, 0x01 }, 0, "unsigned char data[2] = {\r\n    0x00, 0x01\r\n};" },
        { CopyKind::CArray, { 0xAB }, 12, "unsigned char data[1] = {\r\n    0xAB\r\n};" },
        { CopyKind::CArray, {}, 12, "" },
        // RFC 4648's vectors, and the last two letters of the alphabet.
        { CopyKind::Base64, {}, 0, "" },
        { CopyKind::Base64, Bytes("f"), 0, "Zg==" },
        { CopyKind::Base64, Bytes("fo"), 0, "Zm8=" },
        { CopyKind::Base64, Bytes("foo"), 0, "Zm9v" },
        { CopyKind::Base64, Bytes("foob"), 0, "Zm9vYg==" },
        { CopyKind::Base64, Bytes("fooba"), 0, "Zm9vYmE=" },
        { CopyKind::Base64, Bytes("foobar"), 16, "Zm9vYmFy" },
        { CopyKind::Base64, { 0xFB, 0xFF, 0xBF }, 0, "+/+/" },
        { CopyKind::Base64, { 0x00, 0x00 }, 0, "AAA=" },
    };
    for (const Case& c : cases) {
        const std::string strText = CopyText(c.nKind, c.bytes.data(), c.bytes.size(), c.nPerRow);
        EXPECT_EQ(strText, c.pszText);
        // The length is worked out from the counts alone, without the bytes, so it has to allow
        // for line ends, padding and the missing separator after the last byte.
        EXPECT_EQ(CopyTextLength(c.nKind, c.bytes.size(), c.nPerRow), strText.size()) << c.pszText;
    }
}

TEST(CopyText, LengthsAndChunksAgreeWithTheWholeText)
{
    for (CopyKind nKind : { CopyKind::Hex, CopyKind::CArray, CopyKind::Base64 }) {
        // Counts up to 40 pass two full rows of 16 and all three remainders of a Base64 group,
        // while a row of 100 is never filled.
        for (std::size_t nCount = 0; nCount <= 40; ++nCount) {
            const std::vector<std::uint8_t> bytes = Counting(nCount);
            for (std::size_t nPerRow : { 0, 1, 3, 8, 16, 100 }) {
                const std::string strWhole = CopyText(nKind, bytes.data(), nCount, nPerRow);
                EXPECT_EQ(CopyTextLength(nKind, nCount, nPerRow), strWhole.size()) << nCount << " " << nPerRow;
                // Chunks of any size, rows and Base64 groups running across them.
                for (std::size_t nChunk : { 1, 2, 5, 7 }) {
                    // The writer is told the whole count at the start, as the C array's first line
                    // states it before any byte.
                    CopyWriter writer(nKind, nCount, nPerRow);
                    std::string strPieces;
                    // The last chunk is cut to what is left: 8 bytes in chunks of 5 go as 5 and 3.
                    for (std::size_t i = 0; i < nCount; i += nChunk)
                        writer.Write(bytes.data() + i, std::min(nChunk, nCount - i), strPieces);
                    // For a count of 0 this is the only call, and the text must still equal the
                    // whole one, which is empty.
                    writer.Finish(strPieces);
                    EXPECT_EQ(strPieces, strWhole) << nCount << " " << nPerRow << " " << nChunk;
                }
            }
        }
    }
    // A selection too large for any clipboard is measured without overflow; one whose text
    // would pass the largest count, the largest source among them, counts as the largest.
    const std::uint64_t n3GiB = std::uint64_t(3) << 30, nMost = ~std::uint64_t(0);
    // 3 GiB is 2^30 groups of three bytes, each giving four characters, so there is no padding and
    // the length passes 32 bits.
    EXPECT_EQ(CopyTextLength(CopyKind::Base64, n3GiB, 0), std::uint64_t(4) << 30);
    // Two digits and a space for each byte, less the space after the last.
    EXPECT_EQ(CopyTextLength(CopyKind::Hex, n3GiB, 0), 3 * n3GiB - 1);
    for (const CopyKind nKind : { CopyKind::Hex, CopyKind::CArray }) {
        EXPECT_EQ(CopyTextLength(nKind, INT64_MAX, 16), nMost);
        EXPECT_EQ(CopyTextLength(nKind, nMost, 0), nMost);
    }
    // INT64_MAX leaves a remainder of 1 when divided by 3, hence the one extra group; the product
    // still fits in 64 bits.
    EXPECT_EQ(CopyTextLength(CopyKind::Base64, INT64_MAX, 0), 4 * (std::uint64_t(INT64_MAX) / 3 + 1));
    EXPECT_EQ(CopyTextLength(CopyKind::Base64, nMost, 0), nMost);
}

TEST(ParsePastedHex, CopiedTextsAndRefusals)
{
    struct Case {
        const char* pszText;
        std::vector<std::uint8_t> bytes;
        // Null where the text is accepted; a refused text gives no bytes, even if some were read
        // before the fault.
        const char* pszError;
    };
    // Digits are paired within a run: "0x1, 0x2" has two digits in all but is refused. A
    // declaration before the brace adds no bytes, so the 2 in "data[2]" is not taken as a digit.
    const Case cases[] = {
        { "DE AD BE EF", { 0xDE, 0xAD, 0xBE, 0xEF }, nullptr },
        { "deadbeef", { 0xDE, 0xAD, 0xBE, 0xEF }, nullptr },
        { "0xDE, 0xAD,0xbe ,0XEF", { 0xDE, 0xAD, 0xBE, 0xEF }, nullptr },
        { "DE AD\r\nBE EF\r\n", { 0xDE, 0xAD, 0xBE, 0xEF }, nullptr },
        { "unsigned char data[2] = {\r\n    0xDE, 0xAD\r\n};", { 0xDE, 0xAD }, nullptr },
        { "static const uint8_t k[] = { 0x01, 0x02, };\n", { 0x01, 0x02 }, nullptr },
        { "", {}, "There are no hexadecimal bytes in the text." },
        { "DE ?? EF", {}, "'?' is not a hexadecimal digit." },
        { "DE AD B", {}, "An odd number of hexadecimal digits: each byte takes two." },
        { "0x1, 0x2", {}, "An odd number of hexadecimal digits: each byte takes two." },
        { "hello", {}, "'h' is not a hexadecimal digit." },
        { "{ 0xDE } x", {}, "Only a semicolon may follow the closing brace." },
    };
    for (const Case& c : cases) {
        const PastedBytes pasted = ParsePastedHex(c.pszText);
        // Null becomes an empty string here, because a std::string must not be compared with a
        // null pointer.
        EXPECT_EQ(pasted.strError, c.pszError ? c.pszError : "") << c.pszText;
        EXPECT_EQ(pasted.bytes, c.bytes) << c.pszText;
    }
    // What Copy As gives in hexadecimal and as a C array pastes back as the same bytes.
    const std::vector<std::uint8_t> bytes = Counting(300);
    for (CopyKind nKind : { CopyKind::Hex, CopyKind::CArray }) {
        for (std::size_t nPerRow : { 0, 1, 16 })
            EXPECT_EQ(ParsePastedHex(CopyText(nKind, bytes.data(), bytes.size(), nPerRow)).bytes, bytes);
    }
}

}  // namespace
