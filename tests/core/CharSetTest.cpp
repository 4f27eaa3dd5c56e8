#include "core/CharSet.h"
#include "core/ValueFormat.h"

#include "HexBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using core_tests::Bytes;
using core_tests::Hex;
using qcore::CharCell;
using qcore::CharSet;

// Cells as text: a character's code point, "+" for a continuation, "?" for a symbol standing
// for a byte without a character, "^" and the code for a symbol standing for a control code.
std::string CellsText(const CharCell* pCells, std::size_t nCount)
{
    std::string str;
    for (std::size_t i = 0; i < nCount; ++i) {
        char sz[16];
        const CharCell& c = pCells[i];
        if (c.nKind == CharCell::continuation)
            std::snprintf(sz, sizeof(sz), "+");
        else if (c.nKind == CharCell::symbol && c.chCode == 0xFFFD)
            std::snprintf(sz, sizeof(sz), "?");
        else
            std::snprintf(sz, sizeof(sz), c.nKind == CharCell::symbol ? "^%04X" : "%04X", static_cast<unsigned>(c.chCode));
        str += (i ? " " : "") + std::string(sz);
    }
    return str;
}

std::string Decode(const CharSet& set, const Bytes& bytes, std::size_t nFirst, std::size_t nCount,
                   std::uint64_t nPosition = 0)
{
    std::vector<CharCell> cells(nCount);
    set.DecodeCells(bytes.data(), bytes.size(), nPosition, nFirst, nCount, cells.data());
    return CellsText(cells.data(), nCount);
}

std::string DecodeAll(const CharSet& set, const char* pszHex, std::uint64_t nPosition = 0)
{
    const Bytes bytes = Hex(pszHex);
    return Decode(set, bytes, 0, bytes.size(), nPosition);
}

// Each byte as the test tables show it: the character, "◌" for a control code's symbol,
// "✕" for the symbol of a byte without a character.
std::string Glyphs(const CharSet& set, int nFirstByte, int nCount)
{
    std::string str;
    for (int b = nFirstByte; b < nFirstByte + nCount; ++b) {
        const std::uint8_t byte = static_cast<std::uint8_t>(b);
        CharCell cell;
        set.DecodeCells(&byte, 1, 0, 0, 1, &cell);
        if (cell.nKind == CharCell::symbol)
            str += cell.chCode == 0xFFFD ? "✕" : "◌";
        else
            str += set.CopyText(&byte, 1, 0);
    }
    return str;
}

struct SetTable {
    int nId;
    const char* rows[16];
};

const SetTable kTables[] = {
    { QCCS_WINDOWS_1252, {
        "◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌",  // 00
        "◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌",  // 10
        " !\"#$%&'()*+,-./",  // 20
        "0123456789:;<=>?",  // 30
        "@ABCDEFGHIJKLMNO",  // 40
        "PQRSTUVWXYZ[\\]^_",  // 50
        "`abcdefghijklmno",  // 60
        "pqrstuvwxyz{|}~◌",  // 70
        "€✕‚ƒ„…†‡ˆ‰Š‹Œ✕Ž✕",  // 80
        "✕‘’“”•–—˜™š›œ✕žŸ",  // 90
        "\u00A0¡¢£¤¥¦§¨©ª«¬\u00AD®¯",  // A0
        "°±²³´µ¶·¸¹º»¼½¾¿",  // B0
        "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ",  // C0
        "ÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß",  // D0
        "àáâãäåæçèéêëìíîï",  // E0
        "ðñòóôõö÷øùúûüýþÿ",  // F0
    } },
    { QCCS_ISO_8859_1, {
        "◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌",  // 00
        "◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌",  // 10
        " !\"#$%&'()*+,-./",  // 20
        "0123456789:;<=>?",  // 30
        "@ABCDEFGHIJKLMNO",  // 40
        "PQRSTUVWXYZ[\\]^_",  // 50
        "`abcdefghijklmno",  // 60
        "pqrstuvwxyz{|}~◌",  // 70
        "◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌",  // 80
        "◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌",  // 90
        "\u00A0¡¢£¤¥¦§¨©ª«¬\u00AD®¯",  // A0
        "°±²³´µ¶·¸¹º»¼½¾¿",  // B0
        "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ",  // C0
        "ÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß",  // D0
        "àáâãäåæçèéêëìíîï",  // E0
        "ðñòóôõö÷øùúûüýþÿ",  // F0
    } },
    { QCCS_OEM_437, {
        "◌☺☻♥♦♣♠•◘○◙♂♀♪♫☼",  // 00
        "►◄↕‼¶§▬↨↑↓→←∟↔▲▼",  // 10
        " !\"#$%&'()*+,-./",  // 20
        "0123456789:;<=>?",  // 30
        "@ABCDEFGHIJKLMNO",  // 40
        "PQRSTUVWXYZ[\\]^_",  // 50
        "`abcdefghijklmno",  // 60
        "pqrstuvwxyz{|}~⌂",  // 70
        "ÇüéâäàåçêëèïîìÄÅ",  // 80
        "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",  // 90
        "áíóúñÑªº¿⌐¬½¼¡«»",  // A0
        "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",  // B0
        "└┴┬├─┼╞╟╚╔╩╦╠═╬╧",  // C0
        "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",  // D0
        "αßΓπΣσµτΦΘΩδ∞φε∩",  // E0
        "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",  // F0
    } },
    { QCCS_ASCII, {
        "◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌",  // 00
        "◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌",  // 10
        " !\"#$%&'()*+,-./",  // 20
        "0123456789:;<=>?",  // 30
        "@ABCDEFGHIJKLMNO",  // 40
        "PQRSTUVWXYZ[\\]^_",  // 50
        "`abcdefghijklmno",  // 60
        "pqrstuvwxyz{|}~◌",  // 70
        "✕✕✕✕✕✕✕✕✕✕✕✕✕✕✕✕",  // 80
        "✕✕✕✕✕✕✕✕✕✕✕✕✕✕✕✕",  // 90
        "✕✕✕✕✕✕✕✕✕✕✕✕✕✕✕✕",  // A0
        "✕✕✕✕✕✕✕✕✕✕✕✕✕✕✕✕",  // B0
        "✕✕✕✕✕✕✕✕✕✕✕✕✕✕✕✕",  // C0
        "✕✕✕✕✕✕✕✕✕✕✕✕✕✕✕✕",  // D0
        "✕✕✕✕✕✕✕✕✕✕✕✕✕✕✕✕",  // E0
        "✕✕✕✕✕✕✕✕✕✕✕✕✕✕✕✕",  // F0
    } },
    { QCCS_EBCDIC_037, {
        "◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌",  // 00
        "◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌",  // 10
        "◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌",  // 20
        "◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌◌",  // 30
        " \u00A0âäàáãåçñ¢.<(+|",  // 40
        "&éêëèíîïìß!$*);¬",  // 50
        "-/ÂÄÀÁÃÅÇÑ¦,%_>?",  // 60
        "øÉÊËÈÍÎÏÌ`:#@'=\"",  // 70
        "Øabcdefghi«»ðýþ±",  // 80
        "°jklmnopqrªºæ¸Æ¤",  // 90
        "µ~stuvwxyz¡¿ÐÝÞ®",  // A0
        "^£¥·©§¶¼½¾[]¯¨´×",  // B0
        "{ABCDEFGHI\u00ADôöòóõ",  // C0
        "}JKLMNOPQR¹ûüùúÿ",  // D0
        "\\÷STUVWXYZ²ÔÖÒÓÕ",  // E0
        "0123456789³ÛÜÙÚ◌",  // F0
    } },
};

TEST(CharSet, EveryByteOfEverySingleByteSet)
{
    for (const SetTable& t : kTables) {
        const CharSet set(t.nId);
        for (int nRow = 0; nRow < 16; ++nRow)
            EXPECT_EQ(Glyphs(set, nRow * 16, 16), t.rows[nRow]) << qcore::CharSetName(t.nId) << " row " << nRow;
    }
}

TEST(CharSet, ControlSymbolsKeepTheirCodes)
{
    // Without a symbol the grid draws a control code itself; copied text keeps tab, CR and LF.
    for (int nId : { QCCS_WINDOWS_1252, QCCS_ISO_8859_1, QCCS_ASCII }) {
        const CharSet set(nId);
        EXPECT_EQ(DecodeAll(set, "00 09 0A 0D 1F 7F"), "^0000 ^0009 ^000A ^000D ^001F ^007F") << qcore::CharSetName(nId);
    }
    EXPECT_EQ(DecodeAll(CharSet(QCCS_EBCDIC_037), "05 25 0D 15 FF"), "^0009 ^000A ^000D ^0085 ^009F");
    EXPECT_EQ(DecodeAll(CharSet(QCCS_OEM_437), "00 09 0A 7F"), "^0000 25CB 25D9 2302");
    EXPECT_EQ(DecodeAll(CharSet(QCCS_ISO_8859_1), "85 9F"), "^0085 ^009F");
}

TEST(CharSet, SystemSetKeepsTheCharacterFieldsRule)
{
    // Codes below 32 show the symbol, or without one the code itself; every other byte is the
    // code page's character, 127 included: the character field's text as FormatValue makes it.
    char32_t latin1[256];
    for (int b = 0; b < 256; ++b)
        latin1[b] = static_cast<char32_t>(b);
    const CharSet set(QCCS_SYSTEM, latin1);
    for (char chSpecial : { '\0', '.' }) {
        for (int b = 0; b < 256; ++b) {
            const std::uint8_t byte = static_cast<std::uint8_t>(b);
            CharCell cell;
            set.DecodeCells(&byte, 1, 0, 0, 1, &cell);
            const char chShown = cell.nKind == CharCell::symbol && chSpecial ? chSpecial : static_cast<char>(cell.chCode);
            EXPECT_EQ(std::string(1, chShown), qcore::FormatValue(QCF_ASCII, b, 0, QCS_DEFAULT_STYLE, chSpecial))
                << "byte " << b << " symbol " << int(chSpecial);
        }
    }

    // The table as the Windows side reads it for 1252 (the unused bytes give C1 codes), with
    // two entries that are no characters.
    char32_t system[256];
    const CharSet windows1252(QCCS_WINDOWS_1252);
    for (int b = 0; b < 256; ++b) {
        const std::uint8_t byte = static_cast<std::uint8_t>(b);
        CharCell cell;
        windows1252.DecodeCells(&byte, 1, 0, 0, 1, &cell);
        system[b] = cell.chCode == 0xFFFD ? static_cast<char32_t>(b) : cell.chCode;
    }
    system[0x41] = 0xD800;
    system[0x42] = 0x110000;
    EXPECT_EQ(DecodeAll(CharSet(QCCS_SYSTEM, system), "00 1F 20 7F 80 81 9F 41 42"),
              "^0000 ^001F 0020 007F 20AC 0081 0178 ? ?");
    // Without a table from the system: Windows-1252's, its unused bytes without a character.
    EXPECT_EQ(DecodeAll(CharSet(QCCS_SYSTEM), "1F 7F 80 81"), "^001F 007F 20AC ?");
    EXPECT_EQ(DecodeAll(CharSet(QCCS_COUNT), "1F 7F"), "^001F 007F");  // an unknown code: the system set
}

TEST(CharSet, Utf8Sequences)
{
    struct Case {
        const char* pszBytes;
        const char* pszCells;
    };
    const Case cases[] = {
        { "41 C3 A9 E2 82 AC F0 9F 98 80", "0041 00E9 + 20AC + + 1F600 + + +" },
        { "C2 80 DF BF E0 A0 80 EF BF BF F0 90 80 80 F4 8F BF BF", "^0080 + 07FF + 0800 + + FFFF + + 10000 + + + 10FFFF + + +" },
        { "09 7F C2 85 C2 A0", "^0009 ^007F ^0085 + 00A0 +" },  // C0, DEL and C1 controls
        { "C0 AF", "? ?" },                                       // overlong forms
        { "C1 BF", "? ?" },
        { "E0 80 AF", "? ? ?" },
        { "E0 9F BF", "? ? ?" },
        { "F0 80 80 AF", "? ? ? ?" },
        { "F0 8F BF BF", "? ? ? ?" },
        { "ED A0 80 ED BF BF", "? ? ? ? ? ?" },                   // surrogates
        { "ED 9F BF EE 80 80", "D7FF + + E000 + +" },
        { "F4 90 80 80 F5 80 80 80 FF", "? ? ? ? ? ? ? ? ?" },    // beyond U+10FFFF; never used
        { "80 BF 41", "? ? 0041" },                               // continuations without a lead
        { "E2 41 AC", "? 0041 ?" },                               // interrupted
        { "F0 9F 98 41", "? ? ? 0041" },
        { "C3 C3 A9", "? 00E9 +" },                               // a lead where a continuation should be
        { "41 E2 82", "0041 ? ?" },                               // cut short by the end
        { "F0 9F 98", "? ? ?" },
        { "F0 9F 98 80 80", "1F600 + + + ?" },                    // one continuation too many
    };
    const CharSet set(QCCS_UTF8);
    for (const Case& c : cases)
        EXPECT_EQ(DecodeAll(set, c.pszBytes), c.pszCells) << c.pszBytes;
}

TEST(CharSet, Utf16UnitsAndPairs)
{
    struct Case {
        int nId;
        const char* pszBytes;
        std::uint64_t nPosition;
        const char* pszCells;
    };
    const Case cases[] = {
        { QCCS_UTF16LE, "41 00 E9 00 AC 20", 0, "0041 + 00E9 + 20AC +" },
        { QCCS_UTF16BE, "00 41 00 E9 20 AC", 0, "0041 + 00E9 + 20AC +" },
        { QCCS_UTF16LE, "3D D8 00 DE", 0, "1F600 + + +" },
        { QCCS_UTF16BE, "D8 3D DE 00", 0, "1F600 + + +" },
        { QCCS_UTF16LE, "FF DB FF DF", 0, "10FFFF + + +" },
        { QCCS_UTF16LE, "0A 00 9F 00 A0 00", 0, "^000A + ^009F + 00A0 +" },
        { QCCS_UTF16LE, "3D D8 41 00", 0, "? + 0041 +" },         // a high surrogate alone
        { QCCS_UTF16LE, "00 DE 41 00", 0, "? + 0041 +" },         // a low surrogate alone
        { QCCS_UTF16LE, "3D D8 3D D8 00 DE", 0, "? + 1F600 + + +" },
        { QCCS_UTF16BE, "DE 00 D8 3D", 0, "? + ? +" },            // the pair's units swapped
        { QCCS_UTF16LE, "41 00 3D D8", 0, "0041 + ? +" },         // a pair cut short by the end
        { QCCS_UTF16LE, "41 00 42", 0, "0041 + ?" },              // half a unit at the end
        { QCCS_UTF16LE, "00 41 00", 1, "? 0041 +" },              // the buffer starts in a unit
        { QCCS_UTF16BE, "41 00 42 00", 1, "? 0042 + ?" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeAll(CharSet(c.nId), c.pszBytes, c.nPosition), c.pszCells)
            << qcore::CharSetKey(c.nId) << " " << c.pszBytes << " at " << c.nPosition;
}

TEST(CharSet, CharactersReachingAcrossTheRange)
{
    // The caller reads a few bytes on each side; a character begun before the first byte shown
    // continues into it, one ending after the last byte shown is drawn at its first byte.
    struct Case {
        int nId;
        const char* pszBytes;
        std::uint64_t nPosition;  // of the buffer's first byte
        std::size_t nFirst, nCount;
        const char* pszCells;
    };
    const Case cases[] = {
        { QCCS_UTF8, "E2 82 AC 41", 0, 1, 3, "+ + 0041" },
        { QCCS_UTF8, "F0 9F 98 80 41", 0, 3, 2, "+ 0041" },
        { QCCS_UTF8, "41 F0 9F 98 80", 0, 0, 2, "0041 1F600" },
        { QCCS_UTF8, "80 80 80 80 41", 0, 3, 2, "? 0041" },  // no lead within reach
        { QCCS_UTF8, "E2 82 AC", 0, 1, 1, "+" },
        { QCCS_UTF16LE, "3D D8 00 DE 41 00", 100, 2, 3, "+ + 0041" },
        { QCCS_UTF16LE, "3D D8 00 DE", 100, 3, 1, "+" },
        { QCCS_UTF16LE, "D8 3D D8 00 DE", 99, 4, 1, "+" },    // the buffer began at an odd position
        { QCCS_UTF16BE, "00 41 D8 3D DE 00", 10, 1, 3, "+ 1F600 +" },
        { QCCS_UTF16LE, "41 00 3D D8", 0, 1, 2, "+ ?" },
        { QCCS_ISO_8859_1, "41 42 43", 7, 1, 1, "0042" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(CharSet(c.nId), Hex(c.pszBytes), c.nFirst, c.nCount, c.nPosition), c.pszCells)
            << qcore::CharSetKey(c.nId) << " " << c.pszBytes << " from " << c.nFirst;

    // Any range read with its context shows what decoding all the bytes at once shows.
    Bytes mixed = Hex("41 E2 82 AC F0 9F 98 80 C3 80 ED A0 80 3D D8 00 DE 80 C3 00 DC 41 00");
    for (int nId : { QCCS_UTF8, QCCS_UTF16LE, QCCS_UTF16BE }) {
        const CharSet set(nId);
        for (std::uint64_t nPosition : { 0, 1 }) {
            std::vector<CharCell> whole(mixed.size());
            set.DecodeCells(mixed.data(), mixed.size(), nPosition, 0, mixed.size(), whole.data());
            for (std::size_t nFirst = 0; nFirst < mixed.size(); ++nFirst) {
                for (std::size_t nCount = 1; nFirst + nCount <= mixed.size(); ++nCount) {
                    const std::size_t nFrom = nFirst >= 3 ? nFirst - 3 : 0;
                    const std::size_t nTo = std::min(mixed.size(), nFirst + nCount + 3);
                    const Bytes part(mixed.begin() + static_cast<long>(nFrom), mixed.begin() + static_cast<long>(nTo));
                    EXPECT_EQ(Decode(set, part, nFirst - nFrom, nCount, nPosition + nFrom), CellsText(&whole[nFirst], nCount))
                        << qcore::CharSetKey(nId) << " at " << nPosition << " from " << nFirst << " count " << nCount;
                }
            }
        }
    }
}

std::string Encoded(const qcore::ParsedBytes& result)
{
    return result.Ok() ? core_tests::HexText(result.bytes) : result.strError;
}

TEST(CharSet, EncodingCharacters)
{
    struct Case {
        int nId;
        char32_t ch;
        const char* pszWant;
    };
    const Case cases[] = {
        { QCCS_ISO_8859_1, 0x20AC, "'€' has no byte in ISO-8859-1." },
        { QCCS_ISO_8859_1, 0xFF, "FF" },
        { QCCS_ISO_8859_1, 0x85, "85" },
        { QCCS_WINDOWS_1252, 0x20AC, "80" },
        { QCCS_WINDOWS_1252, 0x178, "9F" },
        { QCCS_WINDOWS_1252, 0x81, "U+0081 has no byte in Windows-1252." },
        { QCCS_WINDOWS_1252, 0x0A, "0A" },
        { QCCS_SYSTEM, 0xE9, "E9" },
        { QCCS_OEM_437, 0x263A, "01" },
        { QCCS_OEM_437, 0x01, "01" },   // the control code typed reaches the byte of its glyph
        { QCCS_OEM_437, 0x0A, "0A" },
        { QCCS_OEM_437, 0x2302, "7F" },
        { QCCS_OEM_437, 0xE9, "82" },
        { QCCS_OEM_437, 0x00, "00" },
        { QCCS_OEM_437, 0x20AC, "'€' has no byte in OEM 437." },
        { QCCS_ASCII, 'A', "41" },
        { QCCS_ASCII, 0x7F, "7F" },
        { QCCS_ASCII, 0xE9, "'é' has no byte in ASCII." },
        { QCCS_EBCDIC_037, 'A', "C1" },
        { QCCS_EBCDIC_037, 'a', "81" },
        { QCCS_EBCDIC_037, '0', "F0" },
        { QCCS_EBCDIC_037, '\n', "25" },
        { QCCS_EBCDIC_037, 0x20AC, "'€' has no byte in EBCDIC 037." },
        { QCCS_UTF8, 'A', "41" },
        { QCCS_UTF8, 0x20AC, "E2 82 AC" },
        { QCCS_UTF8, 0x1F600, "F0 9F 98 80" },
        { QCCS_UTF8, 0xD800, "U+D800 is not a character." },
        { QCCS_UTF8, 0x110000, "U+110000 is not a character." },
        { QCCS_UTF16LE, 0x20AC, "AC 20" },
        { QCCS_UTF16BE, 0x20AC, "20 AC" },
        { QCCS_UTF16LE, 0x1F600, "3D D8 00 DE" },
        { QCCS_UTF16BE, 0x10FFFF, "DB FF DF FF" },
        { QCCS_UTF16LE, 0xDC00, "U+DC00 is not a character." },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Encoded(CharSet(c.nId).Encode(c.ch)), c.pszWant) << qcore::CharSetKey(c.nId) << " U+" << std::hex << unsigned(c.ch);

    EXPECT_EQ(Encoded(CharSet(QCCS_WINDOWS_1252).EncodeText("A\xC3\xA9\xE2\x82\xAC")), "41 E9 80");
    EXPECT_EQ(Encoded(CharSet(QCCS_ISO_8859_1).EncodeText("a\xE2\x82\xAC" "b")), "'€' has no byte in ISO-8859-1.");
    EXPECT_EQ(Encoded(CharSet(QCCS_UTF16BE).EncodeText("A\xF0\x9F\x98\x80")), "00 41 D8 3D DE 00");
    EXPECT_EQ(Encoded(CharSet(QCCS_UTF8).EncodeText("\xC3")), "The text is not valid UTF-8.");
    EXPECT_EQ(Encoded(CharSet(QCCS_ASCII).EncodeText("\xED\xA0\x80")), "The text is not valid UTF-8.");
    EXPECT_TRUE(CharSet(QCCS_ASCII).EncodeText("").Ok());
}

TEST(CharSet, EveryCharacterEncodesToItsByte)
{
    for (int nId = 0; nId < QCCS_UTF8; ++nId) {
        const CharSet set(nId);
        for (int b = 0; b < 256; ++b) {
            const std::uint8_t byte = static_cast<std::uint8_t>(b);
            CharCell cell;
            set.DecodeCells(&byte, 1, 0, 0, 1, &cell);
            if (cell.chCode == 0xFFFD)
                continue;  // no character
            const qcore::ParsedBytes result = set.Encode(cell.chCode);
            ASSERT_TRUE(result.Ok()) << qcore::CharSetKey(nId) << " byte " << b << ": " << result.strError;
            EXPECT_EQ(result.bytes, Bytes{ byte }) << qcore::CharSetKey(nId) << " byte " << b;
        }
    }
}

TEST(CharSet, CaseTables)
{
    struct Case {
        int nId;
        int b, nOther;
    };
    const Case cases[] = {
        { QCCS_ASCII, 'a', 'A' },
        { QCCS_ASCII, 'Z', 'z' },
        { QCCS_ASCII, '1', '1' },
        { QCCS_ASCII, 0xE9, 0xE9 },          // no character
        { QCCS_WINDOWS_1252, 0xE9, 0xC9 },
        { QCCS_WINDOWS_1252, 0xFF, 0x9F },   // the capital Y with diaeresis is outside Latin-1
        { QCCS_WINDOWS_1252, 0x8A, 0x9A },
        { QCCS_WINDOWS_1252, 0x9C, 0x8C },
        { QCCS_WINDOWS_1252, 0x9E, 0x8E },
        { QCCS_WINDOWS_1252, 0xDF, 0xDF },   // sharp s has no single capital
        { QCCS_WINDOWS_1252, 0xD7, 0xD7 },   // the multiplication sign is no letter
        { QCCS_WINDOWS_1252, 0xB5, 0xB5 },
        { QCCS_ISO_8859_1, 0xFF, 0xFF },
        { QCCS_ISO_8859_1, 0xC0, 0xE0 },
        { QCCS_OEM_437, 0x82, 0x90 },
        { QCCS_OEM_437, 0x87, 0x80 },
        { QCCS_OEM_437, 0x84, 0x8E },
        { QCCS_OEM_437, 0x91, 0x92 },
        { QCCS_OEM_437, 0xA4, 0xA5 },
        { QCCS_OEM_437, 0xE4, 0xE5 },        // sigma
        { QCCS_OEM_437, 0xED, 0xE8 },        // phi
        { QCCS_OEM_437, 0x85, 0x85 },        // a with grave has no capital in 437
        { QCCS_OEM_437, 0xE2, 0xE2 },        // nor has gamma a small letter
        { QCCS_EBCDIC_037, 0x81, 0xC1 },
        { QCCS_EBCDIC_037, 0xE9, 0xA9 },
        { QCCS_EBCDIC_037, 0x51, 0x71 },
        { QCCS_EBCDIC_037, 0x9C, 0x9E },
        { QCCS_EBCDIC_037, 0xF0, 0xF0 },
    };
    for (const Case& c : cases) {
        const CharSet set(c.nId);
        ASSERT_NE(set.CaseTable(), nullptr);
        EXPECT_EQ((*set.CaseTable())[c.b], c.nOther) << qcore::CharSetKey(c.nId) << " byte " << c.b;
    }
    // Each pair goes both ways.
    for (int nId = 0; nId < QCCS_UTF8; ++nId) {
        const CharSet set(nId);
        const CharSet::ByteTable& table = *set.CaseTable();
        for (int b = 0; b < 256; ++b)
            EXPECT_EQ(table[table[b]], b) << qcore::CharSetKey(nId) << " byte " << b;
    }
    EXPECT_EQ(CharSet(QCCS_UTF8).CaseTable(), nullptr);
    EXPECT_EQ(CharSet(QCCS_UTF16BE).CaseTable(), nullptr);

    // A Cyrillic system code page (1251): its letters pair up too.
    char32_t cyrillic[256];
    for (int b = 0; b < 256; ++b)
        cyrillic[b] = b < 0xC0 ? static_cast<char32_t>(b) : 0x410 + static_cast<char32_t>(b - 0xC0);
    cyrillic[0xA8] = 0x401;
    cyrillic[0xB8] = 0x451;
    const CharSet system(QCCS_SYSTEM, cyrillic);
    const CharSet::ByteTable& table = *system.CaseTable();
    EXPECT_EQ(table[0xC6], 0xE6);
    EXPECT_EQ(table[0xFF], 0xDF);
    EXPECT_EQ(table[0xA8], 0xB8);
    EXPECT_EQ(table['q'], 'Q');
}

TEST(CharSet, CopiedText)
{
    struct Case {
        int nId;
        const char* pszBytes;
        std::uint64_t nPosition;
        const char* pszText;
    };
    const Case cases[] = {
        { QCCS_WINDOWS_1252, "48 69 09 0D 0A 00 81 1B E9 80", 0, "Hi\t\r\n\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xC3\xA9\xE2\x82\xAC" },
        { QCCS_SYSTEM, "41 00 7F", 0, "A\xEF\xBF\xBD\x7F" },
        { QCCS_OEM_437, "01 0A 41", 0, "\xE2\x98\xBA\xE2\x97\x99" "A" },  // as the grid shows them
        { QCCS_EBCDIC_037, "C1 25 15 81", 0, "A\n\xEF\xBF\xBD" "a" },
        { QCCS_UTF8, "82 AC 41 E2 82", 0, "\xEF\xBF\xBD\xEF\xBF\xBD" "A\xEF\xBF\xBD\xEF\xBF\xBD" },  // cut at both ends
        { QCCS_UTF8, "E2 82 AC C2 85 0A", 0, "\xE2\x82\xAC\xEF\xBF\xBD\n" },
        { QCCS_UTF16LE, "41 00 3D D8 00 DE 0D 00", 0, "A\xF0\x9F\x98\x80\r" },
        { QCCS_UTF16LE, "00 41 00", 1, "\xEF\xBF\xBD" "A" },
    };
    for (const Case& c : cases) {
        const Bytes bytes = Hex(c.pszBytes);
        EXPECT_EQ(CharSet(c.nId).CopyText(bytes.data(), bytes.size(), c.nPosition), c.pszText)
            << qcore::CharSetKey(c.nId) << " " << c.pszBytes;
    }
    const Bytes smiley = Hex("F0 9F 98 80 41");
    EXPECT_EQ(CharSet(QCCS_UTF8).CopyTextUtf16(smiley.data(), smiley.size(), 0), u"\U0001F600A");

    // Characters across the blocks the copy decodes at a time.
    Bytes euros;
    std::string strEuros;
    for (int n = 0; n < 3000; ++n) {
        euros.insert(euros.end(), { 0xE2, 0x82, 0xAC });
        strEuros += "\xE2\x82\xAC";
    }
    EXPECT_EQ(CharSet(QCCS_UTF8).CopyText(euros.data(), euros.size(), 0), strEuros);
    EXPECT_EQ(CharSet(QCCS_UTF16BE).CopyTextUtf16(euros.data(), euros.size(), 0).size(), euros.size() / 2);
}

TEST(CharSet, NamesAndKeys)
{
    for (int nId = 0; nId < QCCS_COUNT; ++nId) {
        EXPECT_EQ(qcore::CharSetFromKey(qcore::CharSetKey(nId)), nId);
        EXPECT_STRNE(qcore::CharSetMenuName(nId), "");
        EXPECT_EQ(CharSet(nId).GetId(), nId);
    }
    EXPECT_STREQ(qcore::CharSetMenuName(QCCS_WINDOWS_1252), "Windows-1252 (Western)");
    EXPECT_STREQ(qcore::CharSetKey(QCCS_UTF16BE), "utf-16be");
    // A stored key this version does not know gives the default.
    for (const char* pszKey : { "", "klingon", "UTF-8", "utf-8 " })
        EXPECT_EQ(qcore::CharSetFromKey(pszKey), QCCS_SYSTEM) << pszKey;
    EXPECT_EQ(CharSet(-1).GetId(), QCCS_SYSTEM);
}

}  // namespace
