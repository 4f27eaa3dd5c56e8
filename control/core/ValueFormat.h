#pragma once
// Reading values from a block and the texts of every field kind.
#include "GridCodes.h"

#include <cstdint>
#include <string>

namespace qcore {

// The bytes at hand: nCount bytes that stand for the positions from nFirst on. They are all
// the bytes a value may be made of; the block or source may have more elsewhere.
struct ByteSpan {
    const std::uint8_t* pBytes = nullptr;
    std::int64_t nFirst = 0;
    std::int64_t nCount = 0;
};

// Reads one value of nBytes bytes (1-4) starting at byte position nStart. High-to-low takes the
// bytes in ascending address order, most significant first; low-to-high takes them in
// descending order. Bytes outside the span are never read: a value reaching past either end is
// made of the bytes that exist, in the same order (the last byte of a block read as a word
// high-to-low gives that byte's value). A null span reads as 0.
int ReadValue(const ByteSpan& span, std::int64_t nStart, int nBytes, bool bLowToHigh);

// GetValue's rules: nIndex is a value index (a word index with QCS_WORD_DATA); nOrder is a
// QCO_ value, QCO_BY_STYLE taking the style's order; nBytes 0 is the natural size (2 for words,
// else 1), and counts above 4 read 4. A value that starts outside the span reads as 0.
int GetValue(const ByteSpan& span, std::uint32_t dwStyle, std::int64_t nIndex, int nOrder, int nBytes);
// The first byte of value nIndex under the style.
inline std::int64_t ValueStart(std::uint32_t dwStyle, std::int64_t nIndex)
{
    return (dwStyle & QCS_WORD_DATA) ? 2 * nIndex : nIndex;
}

// The natural size of a value under the style: 2 bytes with QCS_WORD_DATA, else 1.
inline int NaturalBytes(std::uint32_t dwStyle) { return (dwStyle & QCS_WORD_DATA) ? 2 : 1; }

// uValue's hexadecimal digits in upper case, at least nDigits of them with leading zeros.
std::string HexDigits(std::uint64_t uValue, int nDigits);
// The last nDigits binary digits of uValue, a dash in front of every eighth from the right.
std::string BinaryDigits(std::uint64_t uValue, int nDigits);

// The text of nValue as field kind nKind (a QCF_ index; any other kind gives empty text).
// nBytes (0 for the natural size) sets the hexadecimal and binary widths: 2 and 8 characters
// a byte, up to 8 bytes. chSpecial, when
// not 0, stands for character codes below 32.
std::string FormatValue(int nKind, int nValue, int nBytes, std::uint32_t dwStyle, char chSpecial);

// The cell text of a value in field nField, framed by one blank on each side; for the address
// field nValue is the address. nDigits is that field's digit count.
std::string CellText(int nField, int nValue, int nDigits, std::uint32_t dwStyle, char chSpecial);
// The address cell of any address: its last nDigits hexadecimal digits between two blanks.
std::string AddressCellText(std::uint64_t nAddress, int nDigits);
// The cell of a value whose bytes could not be read: as long as any cell of its field, each of
// its nDigits digits a question mark.
std::string UnreadableCellText(int nDigits);

}  // namespace qcore
