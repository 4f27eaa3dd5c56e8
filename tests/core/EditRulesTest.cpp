/*
 * Tests the field-editing functions of core/EditRules.h on fixed values, with no window and no
 * state shared between tests. Values follow one path: the high bound from EditRange is the kind of
 * number EditMaxChars turns into a digit limit, EditText formats to that limit, and ParseEditText
 * reads the text back. EditAcceptsTyped applies the same limit to typing. Keys go through two
 * functions: one needs only the key and its modifiers, the other also the selection.
 */
#include "core/EditRules.h"

#include <gtest/gtest.h>

namespace {

using namespace qcore;

TEST(EditRange, KindsAndOrder)
{
    // These bounds differ from every pair requested below, so a 7 in a result can only have come
    // from here.
    const EditBounds held = { 7, 9 };
    EXPECT_EQ(EditRange(QER_BYTE, 5, 6, held).nHigh, 255u);
    EXPECT_EQ(EditRange(QER_WORD, 5, 6, held).nHigh, 65535u);
    const EditBounds swapped = EditRange(QER_CUSTOM, 0x20, 0x10, held);
    EXPECT_EQ(swapped.nLow, 0x10u);
    EXPECT_EQ(swapped.nHigh, 0x20u);
    // Compared as signed, 0xFFFFFFFF would be -1, the pair would seem in order already, and the
    // low bound would stay 0xFFFFFFFF.
    const EditBounds big = EditRange(QER_CUSTOM, 0xFFFFFFFF, 1, held);  // compared unsigned
    EXPECT_EQ(big.nLow, 1u);
    EXPECT_EQ(big.nHigh, 0xFFFFFFFFu);
    EXPECT_EQ(EditRange(9, 1, 2, held).nLow, 7u);  // unknown kind keeps the bounds
}

TEST(EditText, LengthsAndTexts)
{
    struct Case {
        // The width follows nHigh, not nValue: 10 in hex is "0A" under 255 but four digits under
        // 0xFFFF. Only hex and binary are padded; octal 8 stays "10" although its limit is 6.
        std::uint32_t nValue, nHigh;
        int nBase;
        // Counts digits, not separators: a binary word has limit 16 while its text is 17
        // characters long.
        int nMaxChars;
        const char* pszText;
    };
    const Case cases[] = {
        { 255, 255, QEB_DEC, 3, "255" },
        { 10, 255, QEB_HEX, 2, "0A" },
        { 0x0A, 0xFFFF, QEB_HEX, 4, "000A" },
        { 0xFF, 0xFF, QEB_HEX, 2, "FF" },
        { 8, 0xFFFF, QEB_OCT, 6, "10" },
        { 5, 255, QEB_BIN, 8, "00000101" },
        { 0x1234, 0xFFFF, QEB_BIN, 16, "00010010-00110100" },
        { 10, 255, QEB_ASCII, 1, "." },
        { 31, 255, QEB_ASCII, 1, "." },
        { 'A', 255, QEB_ASCII, 1, "A" },
        { 0x0141, 0xFFFF, QEB_ASCII, 1, "A" },   // a word's low byte
        { 0, 0, QEB_DEC, 0, "0" },
        { 0x10, 0x20, QEB_HEX, 2, "10" },
        { 0x1041, 0x10FF, QEB_HEX, 4, "1041" },  // an address
    };
    for (const Case& c : cases) {
        const int nMax = EditMaxChars(c.nHigh, c.nBase);
        EXPECT_EQ(nMax, c.nMaxChars) << c.pszText;
        EXPECT_EQ(EditText(c.nValue, c.nBase, nMax), c.pszText);
    }
    EXPECT_EQ(EditMaxChars(0xFFFFFFFF, QEB_HEX), 8);
    EXPECT_EQ(EditMaxChars(0xFFFFFFFF, QEB_BIN), 32);
    EXPECT_EQ(EditMaxChars(1, 7), 0);
}

TEST(ParseEditText, StrtoulRules)
{
    struct Case {
        const char* pszText;
        int nBase;
        // Reading stops at the first character that is no digit, and no digits at all give 0. Too
        // large a number is held at 0xFFFFFFFF, while a minus sign wraps modulo 2^32. ASCII takes
        // the first byte as unsigned, so 0xE9 is not sign-extended.
        std::uint32_t nWant;
    };
    const Case cases[] = {
        { "255", QEB_DEC, 255 }, { "065", QEB_DEC, 65 }, { "", QEB_DEC, 0 }, { "  42", QEB_DEC, 42 },
        { "12x9", QEB_DEC, 12 }, { "7f", QEB_HEX, 0x7F }, { "FF", QEB_HEX, 0xFF }, { "101", QEB_BIN, 5 },
        { "00010010-00110100", QEB_BIN, 0x1234 },  // the word's separator does not stop the reading
        { "777", QEB_OCT, 0777 }, { "8", QEB_OCT, 0 }, { "A", QEB_ASCII, 65 }, { "\xE9z", QEB_ASCII, 0xE9 },
        { "", QEB_ASCII, 0 }, { "99999999999", QEB_DEC, 0xFFFFFFFF }, { "5", 9, 0 },
        { "-2147483648", QEB_DEC, 0x80000000 },  // "%d" of a value above 0x7FFFFFFF reads back
        { "-1", QEB_DEC, 0xFFFFFFFF }, { "+7", QEB_DEC, 7 }, { "0x1F", QEB_HEX, 0x1F }, { "-", QEB_DEC, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseEditText(c.pszText, c.nBase), c.nWant) << c.pszText;
    // Every text SetEditValue makes reads back as its value.
    for (int nBase : { QEB_DEC, QEB_HEX, QEB_BIN, QEB_OCT }) {
        // Values must fit the 0xFFFF used for the limit. ASCII is left out of the round trip
        // because control values all show as "." and a word loses its high byte.
        for (std::uint32_t n : { 0u, 1u, 0x80u, 0x1234u, 0xFFFFu }) {
            const int nMax = EditMaxChars(0xFFFF, nBase);
            EXPECT_EQ(ParseEditText(EditText(n, nBase, nMax), nBase), n) << nBase << " " << n;
        }
    }
    // The separator is free only in binary; in decimal a "-" takes up a place like a digit.
    EXPECT_EQ(EditTextLength("00010010-00110100", QEB_BIN), 16);
    EXPECT_EQ(EditTextLength("12-3", QEB_DEC), 4);
}

TEST(EditAcceptsChar, OnlyTheNotationsDigits)
{
    // Typing is stricter than parsing: signs and spaces, which ParseEditText reads, are refused in
    // every notation but ASCII.
    const char* pszAll = "0123456789abcdefABCDEFgG-+ .";
    const char* pszDec = "0123456789";
    const char* pszHex = "0123456789abcdefABCDEF";
    for (const char* p = pszAll; *p; ++p) {
        const std::string strCh(1, *p);
        EXPECT_EQ(EditAcceptsChar(*p, QEB_DEC), std::string(pszDec).find(*p) != std::string::npos) << strCh;
        EXPECT_EQ(EditAcceptsChar(*p, QEB_HEX), std::string(pszHex).find(*p) != std::string::npos) << strCh;
        EXPECT_EQ(EditAcceptsChar(*p, QEB_BIN), *p == '0' || *p == '1') << strCh;
        EXPECT_EQ(EditAcceptsChar(*p, QEB_OCT), *p >= '0' && *p <= '7') << strCh;
        EXPECT_TRUE(EditAcceptsChar(*p, QEB_ASCII)) << strCh;
    }
}

TEST(EditAcceptsTyped, DigitsUpToTheLimitOrOverASelection)
{
    struct Case {
        const char* pszText;
        // Offsets into pszText, end exclusive, in either order. A full text takes a digit only if
        // the selection frees one: 8 to 9 covers just the separator and leaves 16 digits, while 8
        // to 10 leaves 15, so one more fits.
        int nSelStart, nSelEnd;
        char ch;
        int nBase, nMaxChars;
        bool bTaken;
    };
    const Case cases[] = {
        { "12", 2, 2, '3', QEB_DEC, 3, true },
        { "123", 3, 3, '4', QEB_DEC, 3, false },  // full, and nothing to replace
        { "123", 1, 1, '4', QEB_DEC, 3, false },
        { "123", 0, 1, '4', QEB_DEC, 3, true },   // in place of a selected digit
        { "123", 0, 3, 'x', QEB_DEC, 3, false },  // no digit of the notation
        { "0", 1, 1, 'f', QEB_HEX, 2, true },
        { "0A", 2, 2, 'f', QEB_HEX, 2, false },
        { "", 0, 0, '1', QEB_DEC, 0, false },     // bounds 0 to 0 leave nothing to type
        { "A", 1, 1, 'z', QEB_ASCII, 1, false },
        { "A", 0, 1, 'z', QEB_ASCII, 1, true },
        { "-1294967296", 1, 2, '5', QEB_DEC, 10, true },  // "%d" of a large value, kept as long
        { "00010010-00110100", 8, 9, '1', QEB_BIN, 16, false },  // over the separator alone: a 17th digit
        { "00010010-00110100", 8, 10, '1', QEB_BIN, 16, true },  // over the separator and a digit
        { "00010010-00110100", 9, 8, '1', QEB_BIN, 16, false },  // a selection made backwards
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditAcceptsTyped(c.pszText, c.nSelStart, c.nSelEnd, c.ch, c.nBase, c.nMaxChars), c.bTaken)
            << c.pszText << " " << c.nSelStart << "-" << c.nSelEnd << " " << c.ch;
}

TEST(EditKeys, PreTranslatedAndInTheBox)
{
    EXPECT_EQ(PreTranslatedKeyAction(kVkTab, false, false), QEA_NEXT_FIELD);
    EXPECT_EQ(PreTranslatedKeyAction(kVkTab, true, true), QEA_PREV_FIELD);
    EXPECT_EQ(PreTranslatedKeyAction(kVkReturn, true, false), QEA_COMMIT);
    EXPECT_EQ(PreTranslatedKeyAction(kVkEscape, false, true), QEA_CANCEL);
    EXPECT_EQ(PreTranslatedKeyAction('H', true, false), QEA_HEX);
    EXPECT_EQ(PreTranslatedKeyAction('A', true, true), QEA_ASCII);
    // H acts only with the first flag set; without it the key is left alone.
    EXPECT_EQ(PreTranslatedKeyAction('H', false, false), QEA_NONE);
    EXPECT_EQ(PreTranslatedKeyAction('X', true, false), QEA_NONE);
    // Arrows are left to EditKeyAction, since their effect depends on the selection, which this
    // function is not given.
    EXPECT_EQ(PreTranslatedKeyAction(kVkLeft, false, false), QEA_NONE);

    struct Case {
        unsigned nKey;
        bool bCtrl;
        // Left leaves the field only from an empty selection at 0, Right only from one at nLength;
        // elsewhere the box moves its own cursor. Ctrl lifts that condition, so Ctrl+Left at 2 of
        // 3 still gives QEA_LEFT.
        int nStart, nEnd, nLength;
        int nAction;
    };
    const Case cases[] = {
        { kVkLeft, false, 0, 0, 3, QEA_LEFT },   { kVkLeft, false, 1, 1, 3, QEA_NONE },
        { kVkLeft, false, 0, 3, 3, QEA_NONE },   // the whole text selected: the box moves its cursor
        { kVkLeft, true, 2, 2, 3, QEA_LEFT },    { kVkRight, false, 3, 3, 3, QEA_RIGHT },
        { kVkRight, false, 0, 3, 3, QEA_NONE },  { kVkRight, false, 2, 2, 3, QEA_NONE },
        { kVkRight, true, 0, 0, 3, QEA_RIGHT },  { kVkHome, false, 0, 0, 3, QEA_NONE },
        { kVkHome, true, 0, 0, 3, QEA_ROW_START }, { kVkEnd, true, 0, 0, 3, QEA_ROW_END },
        { kVkUp, false, 1, 1, 3, QEA_UP },       { kVkDown, false, 1, 1, 3, QEA_DOWN },
        { kVkPrior, false, 1, 1, 3, QEA_PAGE_UP }, { kVkNext, false, 1, 1, 3, QEA_PAGE_DOWN },
        { 'X', false, 1, 1, 3, QEA_NONE },
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditKeyAction(c.nKey, c.bCtrl, false, c.nStart, c.nEnd, c.nLength), c.nAction) << c.nKey;
}

}  // namespace
