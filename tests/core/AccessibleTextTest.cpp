/*
 * Checks the exact wording made for a grid value: its full name, its short value text and the text
 * of a selection. Each case fills a SpokenValue by hand, so no grid or window is needed. The style
 * bits choose the fields said, the digit count pads the address, and an already decoded cell
 * supplies the character part. Strings are compared whole, so a change of order or punctuation
 * shows up here.
 */
#include "core/AccessibleText.h"

#include <gtest/gtest.h>

namespace {

using qcore::CharCell;
using qcore::SpokenValue;

constexpr std::uint32_t kAll = QCS_FIELD_MASK;
constexpr std::uint32_t kDefault = QCS_DEFAULT_STYLE;  // address, hexadecimal, character

CharCell Character(char32_t ch)
{
    return { CharCell::character, ch };
}

TEST(SpokenName, TheAddressAndEachValueFieldShown)
{
    struct Case {
        std::uint64_t nAddress;
        int nDigits;
        int nValue;
        std::uint32_t dwStyle;
        CharCell cell;
        const char* pszWant;
    };
    // The parts keep a fixed order: address, hexadecimal, decimal, binary, octal, character. The
    // address is said even when its style bit is off, as in the QCS_FIELD_HEX case, while the
    // character is left out without its bit. The digit count is a minimum: 0x75 is padded to 0075,
    // but 0x12345 keeps its five digits.
    const Case cases[] = {
        { 0x75, 4, 0x65, kDefault | QCS_FIELD_DEC, Character('e'), "0x0075, hex 65, decimal 101, 'e'" },
        { 0x75, 4, 0x65, kAll, Character('e'), "0x0075, hex 65, decimal 101, binary 01100101, octal 145, 'e'" },
        // The address field's digits, however many the address has.
        { 0x12345, 4, 0x00, QCS_FIELD_HEX, Character('a'), "0x12345, hex 00" },
        { 0x1FFFFFFFF, 9, 0xFF, QCS_FIELD_DEC, Character('a'), "0x1FFFFFFFF, decimal 255" },
        // Words in their four digits; the character field shows one character.
        { 0x10, 4, 0x4142, kDefault | QCS_WORD_DATA, Character('B'), "0x0010, hex 4142, 'B'" },
        // No value field shown: the value is still said, in hexadecimal.
        { 0x10, 4, 0x7F, QCS_FIELD_ADDRESS, Character('a'), "0x0010, hex 7F" },
        // What the character field shows for a byte without a character of its own.
        { 0, 4, 0x1B, QCS_FIELD_ASCII, { CharCell::symbol, 0x1B }, "0x0000, U+001B" },
        { 0, 4, 0x81, QCS_FIELD_ASCII, { CharCell::symbol, 0xFFFD }, "0x0000, no character" },
        { 0, 4, 0x82, QCS_FIELD_ASCII, { CharCell::continuation, 0 }, "0x0000, part of the character before" },
        { 0, 4, 0xE9, QCS_FIELD_ASCII, Character(0xE9), "0x0000, '\xC3\xA9'" },
    };
    for (const Case& c : cases) {
        // Made afresh for each case; bReadable is not set here, so these cases rely on its default
        // counting as readable.
        SpokenValue value;
        value.nAddress = c.nAddress;
        value.nAddressDigits = c.nDigits;
        value.nValue = c.nValue;
        value.dwStyle = c.dwStyle;
        value.character = c.cell;
        EXPECT_EQ(qcore::SpokenName(value), c.pszWant) << c.pszWant;
    }
}

TEST(SpokenName, AValueThatCouldNotBeReadSaysSo)
{
    SpokenValue value;
    value.nAddress = 0x2000;
    value.nAddressDigits = 4;
    // A value and all fields are given on purpose: neither may be spoken once bReadable is false,
    // though the address still is.
    value.nValue = 0x41;
    value.dwStyle = kAll;
    value.bReadable = false;
    EXPECT_EQ(qcore::SpokenName(value), "0x2000, unreadable");
    EXPECT_EQ(qcore::SpokenValueText(value), "");
}

TEST(SpokenValueText, TheFirstValueFieldShown)
{
    struct Case {
        std::uint32_t dwStyle;
        const char* pszWant;
    };
    // 0x41 is 65 in decimal and 101 in octal. Only the first shown field is given, without its
    // label, and an address-only style falls back to hexadecimal.
    const Case cases[] = {
        { kAll, "41" },
        { QCS_FIELD_DEC | QCS_FIELD_OCT, "65" },
        { QCS_FIELD_OCT, "101" },
        { QCS_FIELD_ASCII, "'A'" },
        { QCS_FIELD_ADDRESS, "41" },
    };
    for (const Case& c : cases) {
        SpokenValue value;
        value.nValue = 0x41;
        value.dwStyle = c.dwStyle;
        value.character = Character('A');
        EXPECT_EQ(qcore::SpokenValueText(value), c.pszWant) << c.dwStyle;
    }
}

TEST(SpokenSelection, OneValueOrARangeWithItsCount)
{
    // With equal ends the address stands alone and the count is not said.
    EXPECT_EQ(qcore::SpokenSelection(0x75, 0x75, 1, 4), "0x0075");
    // Both ends are included: 0x1F - 0x10 + 1 is 16.
    EXPECT_EQ(qcore::SpokenSelection(0x10, 0x1F, 16, 4), "0x0010 to 0x001F, 16 values");
    // Words: the count is of values, the addresses the values'.
    EXPECT_EQ(qcore::SpokenSelection(0x100000000, 0x100000002, 3, 9), "0x100000000 to 0x100000002, 3 values");
}

}  // namespace
