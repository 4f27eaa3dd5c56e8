#pragma once
// Reading values from a block and the texts of every field kind.
#include "GridCodes.h"

#include <cstdint>
#include <string>

namespace qcore {

// Reads one value of nBytes bytes (1-4) starting at byte nStart. High-to-low takes the bytes
// in ascending address order, most significant first; low-to-high takes them in descending
// order. Bytes outside the block are never read: a value reaching past either end is made of
// the bytes that exist, in the same order (the last byte of a block read as a word high-to-low
// gives that byte's value). A null block reads as 0.
int ReadValue(const std::uint8_t* pBlock, int nByteCount, int nStart, int nBytes, bool bLowToHigh);

// GetValue's rules: nIndex is a value index (a word index with QCS_WORD_DATA); nOrder is a
// QCO_ value, QCO_BY_STYLE taking the style's order; nBytes 0 is the natural size (2 for words,
// else 1), and counts above 4 read 4.
int GetValue(const std::uint8_t* pBlock, int nByteCount, std::uint32_t dwStyle, int nIndex, int nOrder, int nBytes);

// The natural size of a value under the style: 2 bytes with QCS_WORD_DATA, else 1.
inline int NaturalBytes(std::uint32_t dwStyle) { return (dwStyle & QCS_WORD_DATA) ? 2 : 1; }

// The last nDigits hexadecimal digits of uValue (more when it has more), in upper case.
std::string HexDigits(std::uint32_t uValue, int nDigits);
// The last nDigits binary digits of uValue, a dash in front of every eighth from the right.
std::string BinaryDigits(std::uint32_t uValue, int nDigits);

// The text of nValue as field kind nKind (a QCF_ index; any other kind gives empty text).
// nBytes (0 for the natural size) sets the hexadecimal and binary widths: 2 and 8 characters
// a byte, up to 8 bytes. chSpecial, when
// not 0, stands for character codes below 32.
std::string FormatValue(int nKind, int nValue, int nBytes, std::uint32_t dwStyle, char chSpecial);

// The cell text of a value in field nField, framed by one blank on each side; for the address
// field nValue is the address. nDigits is that field's digit count.
std::string CellText(int nField, int nValue, int nDigits, std::uint32_t dwStyle, char chSpecial);

}  // namespace qcore
