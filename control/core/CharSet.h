#pragma once
// The character sets a host may choose for the character field, the control bar, tooltips,
// printing and copied text: the cell each byte shows, the bytes of a typed character, the
// case table of the single-byte sets, the text that Copy As gives, and the sets' names.
//
// Which bytes show the host's symbol (chSpecial) in each set:
// - the system code page: bytes below 32, as the character field always did; every other byte
//   is the code page's character, 127 included;
// - Windows-1252, ISO-8859-1, EBCDIC 037: the control codes (C0, DEL, C1) and undefined bytes;
// - OEM 437: NUL alone; 0x01-0x1F and 0x7F show the glyphs the DOS screen shows for them
//   (the set is chosen to see bytes as DOS showed them, and every byte then has a glyph);
// - ASCII: every byte outside 0x20-0x7E;
// - UTF-8 and UTF-16: control codes, each byte of an invalid sequence, unpaired surrogates
//   (one symbol a unit) and half a unit at the end.
#include "ParsedBytes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Character-set codes. Settings store a set by its key (qcore::CharSetKey).
constexpr int QCCS_SYSTEM = 0;  // the system's single-byte code page: the default
constexpr int QCCS_WINDOWS_1252 = 1;
constexpr int QCCS_ISO_8859_1 = 2;
constexpr int QCCS_OEM_437 = 3;
constexpr int QCCS_ASCII = 4;
constexpr int QCCS_EBCDIC_037 = 5;
constexpr int QCCS_UTF8 = 6;
constexpr int QCCS_UTF16LE = 7;
constexpr int QCCS_UTF16BE = 8;
constexpr int QCCS_COUNT = 9;

namespace qcore {

// What one byte shows. A character of n bytes is one character cell and n - 1 continuations.
struct CharCell {
    enum Kind : std::uint8_t { character, symbol, continuation };
    Kind nKind = symbol;
    // character: the code point drawn. symbol: what is drawn when the host has no symbol: the
    // control code itself (the font's glyph for it, as the character field always drew), or
    // U+FFFD for a byte without a character. continuation: 0.
    char32_t chCode = 0;
};

class CharSet {
public:
    using ByteTable = std::uint8_t[256];

    // The set nId (a QCCS_ code; any other is the system set). pSystemChars: the system code
    // page's 256 characters by byte, which the Windows side reads from the system; without
    // it the system set takes Windows-1252's. A code that is no character shows the symbol.
    explicit CharSet(int nId = QCCS_SYSTEM, const char32_t* pSystemChars = nullptr);

    int GetId() const { return m_nId; }
    bool IsSingleByte() const { return m_nId < QCCS_UTF8; }
    // How far a character may reach before or after a byte: the bytes to read on each side
    // of a range whose cells are wanted, where the data has them.
    std::size_t ContextBytes() const { return IsSingleByte() ? 0 : 3; }

    // The cells of pBytes[nFirst] to pBytes[nFirst + nCount - 1]. pBytes holds nSize bytes
    // read at position nPosition of the data (UTF-16 units begin at even positions); the
    // buffer's ends are taken as the data's, so a character cut by one shows as invalid.
    void DecodeCells(const std::uint8_t* pBytes, std::size_t nSize, std::uint64_t nPosition, std::size_t nFirst,
                     std::size_t nCount, CharCell* pCells) const;

    // The bytes of a character or of UTF-8 text in this set, or why there are none.
    ParsedBytes Encode(char32_t ch) const;
    ParsedBytes EncodeText(const std::string& strUtf8) const;

    // Single-byte sets: for each byte, the byte of the same letter in the other case, or the
    // byte itself. Null for UTF-8 and UTF-16.
    const ByteTable* CaseTable() const { return IsSingleByte() ? &m_caseTable : nullptr; }

    // nCount bytes at position nPosition as plain text: what their cells show, taken alone,
    // with U+FFFD for each symbol but tab, CR and LF, which stay themselves. (The host's
    // symbol would be indistinguishable from the same character in the data.)
    std::string CopyText(const std::uint8_t* pBytes, std::size_t nCount, std::uint64_t nPosition) const;
    std::u16string CopyTextUtf16(const std::uint8_t* pBytes, std::size_t nCount, std::uint64_t nPosition) const;

private:
    int m_nId;
    CharCell m_cells[256] = {};
    std::vector<std::pair<char32_t, std::uint8_t>> m_encodings;  // single-byte sets, by code point
    ByteTable m_caseTable = {};
};

// The identifier stored in settings ("windows-1252"), and the set of a stored identifier:
// an unknown one gives the system set.
const char* CharSetKey(int nId);
int CharSetFromKey(const std::string& strKey);
// The menu's text ("Windows-1252 (Western)"), and the name in sentences ("Windows-1252").
const char* CharSetMenuName(int nId);
const char* CharSetName(int nId);

}  // namespace qcore
