#pragma once
// The value editor's text rules: bounds, lengths, texts, parsing, the character filter and
// which keys end or move an edit.
#include "EditCodes.h"
#include "InputCodes.h"

#include <cstdint>
#include <string>

namespace qcore {

struct EditBounds {
    std::uint32_t nLow;
    std::uint32_t nHigh;
};
// Byte and word kinds fix the bounds; custom bounds come in either order; any other kind keeps
// the bounds held now.
EditBounds EditRange(int nRangeKind, std::uint32_t nLow, std::uint32_t nHigh, EditBounds current);

// The most characters a user may type for values up to nHigh in notation nBase.
int EditMaxChars(std::uint64_t nHigh, int nBase);

// The text SetEditValue shows: decimal "%d", hexadecimal zero-padded to nMaxChars digits,
// binary with nMaxChars digits and a "-" before every eighth from the right, octal "%o",
// character "." for codes up to 31.
std::string EditText(std::uint32_t nValue, int nBase, int nMaxChars);
// The same for a 64-bit value, decimal unsigned.
std::string EditText64(std::uint64_t nValue, int nBase, int nMaxChars);

// The value of a text: strtoul in the notation's base (blanks skipped, stops at the first
// non-digit, empty gives 0); binary skips its "-" separators so that a word's text reads
// whole; a character gives its code.
std::uint32_t ParseEditText(const std::string& strText, int nBase);
// The same with strtoull's 64-bit unsigned long long.
std::uint64_t ParseEditText64(const std::string& strText, int nBase);

// The characters that count against the length limit: binary separators do not.
int EditTextLength(const std::string& strText, int nBase);

// Whether a printable character may be typed in notation nBase (a-f count as A-F).
bool EditAcceptsChar(char ch, int nBase);

// The editor's filter for a typed printable character: the notation must accept it, and the text
// with the selection (nSelStart..nSelEnd) replaced by it may count no more than nMaxChars
// characters, or no more than it counts now.
bool EditAcceptsTyped(const std::string& strText, int nSelStart, int nSelEnd, char ch, int nBase, int nMaxChars);

// The action of a key seen before dispatch (Tab, Enter, Escape, Ctrl+H/D/B/O/A), or QEA_NONE.
int PreTranslatedKeyAction(unsigned nVirtKey, bool bCtrl, bool bShift);

// The action of a key the edit box received, given its selection and text length, or QEA_NONE
// when the box handles the key itself.
int EditKeyAction(unsigned nVirtKey, bool bCtrl, bool bShift, int nSelStart, int nSelEnd, int nTextLength);

}  // namespace qcore
