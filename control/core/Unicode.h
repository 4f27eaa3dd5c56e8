#pragma once
// UTF-8 and UTF-16 a character at a time, with what is wrong with a sequence that is not one;
// the encoders; the other case of a letter.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qcore {

constexpr char32_t kReplacementChar = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

// A code point that text may hold: up to U+10FFFF and not a surrogate.
constexpr bool IsScalarValue(char32_t ch) { return ch <= kMaxCodePoint && (ch < 0xD800 || ch > 0xDFFF); }
// The C0 controls, DEL and the C1 controls: codes that have no glyph of their own.
constexpr bool IsControlCode(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F); }

// What decoding one character found.
enum UnicodeFault {
    ufNone,              // a character
    ufCutShort,          // the bytes end inside it
    ufContinuation,      // UTF-8: a continuation byte where a character must begin
    ufBadLead,           // UTF-8: 0xC0, 0xC1 or 0xF5-0xFF, which never begin a character
    ufNotContinuation,   // UTF-8: the byte at nAt should continue the character and does not
    ufOverlong,          // UTF-8: a longer form than the character needs
    ufSurrogate,         // UTF-8: the form of a surrogate (U+D800-U+DFFF)
    ufTooLarge,          // UTF-8: beyond U+10FFFF
    ufUnpairedHigh,      // UTF-16: a high surrogate not followed by a low one
    ufUnpairedLow,       // UTF-16: a low surrogate without a high one before it
};

struct DecodedChar {
    char32_t chCode = kReplacementChar;  // the character, without a fault
    int nBytes = 1;     // a character's bytes; with a fault, those taken as one invalid unit: 1 in
                        // UTF-8, and in UTF-16 the unit's 2 (1 when half a unit is left)
    int nFault = ufNone;
    int nAt = 0;        // ufNotContinuation: the offending byte's index
    int nNeeded = 0;    // ufCutShort: the bytes the character needs
};

// The UTF-16 unit of two bytes in the order asked for.
char16_t Utf16Unit(const std::uint8_t* pBytes, bool bBigEndian);

// The character that begins pBytes, nCount > 0 bytes long.
DecodedChar DecodeUtf8(const std::uint8_t* pBytes, std::size_t nCount);
DecodedChar DecodeUtf16(const std::uint8_t* pBytes, std::size_t nCount, bool bBigEndian);

// A scalar value appended in each form, as text or as bytes; UTF-16 units go out as bytes in
// the order asked for.
void AppendUtf8(std::string& str, char32_t ch);
void AppendUtf8(std::vector<std::uint8_t>& bytes, char32_t ch);
void AppendUtf16(std::vector<std::uint8_t>& bytes, char32_t ch, bool bBigEndian);
// The UTF-16 units of ch: one, or a surrogate pair; their count.
int Utf16Units(char32_t ch, char16_t units[2]);
// Appends ch to a string of 16-bit units of any type: std::u16string, or std::wstring where
// wchar_t has 16 bits (Windows).
template <class Units>
void AppendUtf16(Units& str, char32_t ch)
{
    static_assert(sizeof(typename Units::value_type) == 2, "a string of 16-bit units");
    char16_t units[2];
    const int nUnits = Utf16Units(ch, units);
    for (int n = 0; n < nUnits; ++n)
        str += static_cast<typename Units::value_type>(units[n]);
}

// The code points of UTF-8 text, or false when it is not valid UTF-8.
bool DecodeUtf8Text(const std::string& strText, std::u32string& codes);

// "U+00E9": how a code point is named in texts the user reads.
std::string CodePointName(char32_t ch);
// A character in a sentence: "'é'", or its code point name when it has no glyph to show.
std::string QuotedChar(char32_t ch);

// The same letter in the other case, or ch itself: simple case pairs of Basic Latin, Latin-1,
// Latin Extended-A, Greek and Cyrillic, which cover the letters of the single-byte code pages.
char32_t OtherCase(char32_t ch);

}  // namespace qcore
