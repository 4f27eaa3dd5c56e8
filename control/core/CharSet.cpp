/*
 * Turns bytes into display cells and typed characters back into bytes for one chosen set. For a
 * single-byte set the constructor builds three tables: cells by byte, a sorted list from code
 * point to byte, and the case table, which is made by searching that list. UTF-8 and UTF-16 leave
 * these unused and are decoded and encoded on each call. Copied text is made from the same cells
 * as the display, so the two agree on what counts as a character.
 */
#include "CharSet.h"

#include "CharSetTables.h"
#include "Unicode.h"

#include <algorithm>

namespace qcore {

namespace {

struct CharSetNames {
    const char* pszKey;
    const char* pszMenu;
    const char* pszName;
};

// Indexed by QCCS_ code, so the rows must keep the order of those constants.
const CharSetNames kNames[QCCS_COUNT] = {
    { "system", "System code page", "the system code page" },
    { "windows-1252", "Windows-1252 (Western)", "Windows-1252" },
    { "iso-8859-1", "ISO-8859-1 (Latin-1)", "ISO-8859-1" },
    { "ibm437", "OEM 437 (DOS)", "OEM 437" },
    { "ascii", "ASCII", "ASCII" },
    { "ibm037", "EBCDIC 037 (US/Canada)", "EBCDIC 037" },
    { "utf-8", "UTF-8", "UTF-8" },
    { "utf-16le", "UTF-16 little-endian", "UTF-16" },
    { "utf-16be", "UTF-16 big-endian", "UTF-16" },
};

int ValidId(int nId)
{
    return nId >= 0 && nId < QCCS_COUNT ? nId : QCCS_SYSTEM;
}

// The character of byte b in a single-byte set, kNoChar where the set has none.
char32_t SingleByteChar(int nId, const char32_t* pSystemChars, int b)
{
    switch (nId) {
    // These code points come from the caller, so a surrogate or a value past U+10FFFF is turned
    // into kNoChar here.
    case QCCS_SYSTEM: {
        const char32_t ch = pSystemChars[b];
        return IsScalarValue(ch) ? ch : kNoChar;
    }
    case QCCS_WINDOWS_1252: return kWindows1252Chars[b];
    case QCCS_ISO_8859_1: return static_cast<char32_t>(b);
    case QCCS_OEM_437: return kOem437Chars[b];
    case QCCS_ASCII: return b < 0x80 ? static_cast<char32_t>(b) : kNoChar;
    // Only EBCDIC 037 is left for this case, as the constructor calls this for single-byte sets
    // alone.
    default: return kEbcdic037Chars[b];
    }
}

CharCell MakeCell(CharCell::Kind nKind, char32_t chCode)
{
    CharCell cell;
    cell.nKind = nKind;
    cell.chCode = chCode;
    return cell;
}

// The set's rule for which characters show the symbol (see the header).
CharCell SingleByteCell(int nId, int b, char32_t ch)
{
    if (ch == kNoChar)
        return MakeCell(CharCell::symbol, kReplacementChar);
    // The system set goes by the byte's value, so 127 stays a character; the others go by the code
    // point, because a control code need not sit at its ASCII byte.
    const bool bSymbol = nId == QCCS_SYSTEM ? b < 32 : IsControlCode(ch);
    return MakeCell(bSymbol ? CharCell::symbol : CharCell::character, ch);
}

CharCell CellOf(const DecodedChar& c)
{
    if (c.nFault != ufNone)
        return MakeCell(CharCell::symbol, kReplacementChar);
    return MakeCell(IsControlCode(c.chCode) ? CharCell::symbol : CharCell::character, c.chCode);
}

// Calls put with each character of the bytes' copied text, decoding a block of cells at a
// time so that a large selection needs no cell for every byte at once.
template <class Put>
void ForEachCopiedChar(const CharSet& set, const std::uint8_t* pBytes, std::size_t nCount, std::uint64_t nPosition,
                       Put put)
{
    constexpr std::size_t kBlock = 1024;
    CharCell cells[kBlock];
    for (std::size_t nFirst = 0; nFirst < nCount; nFirst += kBlock) {
        const std::size_t nBlock = std::min(kBlock, nCount - nFirst);
        // The whole buffer is passed, not just the block, so a character across the boundary is
        // copied once: one of three bytes at 1023 gives a character cell there, and the next block
        // starts with two continuations, which put nothing.
        set.DecodeCells(pBytes, nCount, nPosition, nFirst, nBlock, cells);
        for (std::size_t i = 0; i < nBlock; ++i) {
            const CharCell& cell = cells[i];
            if (cell.nKind == CharCell::character)
                put(cell.chCode);
            else if (cell.nKind == CharCell::symbol)
                put(cell.chCode == '\t' || cell.chCode == '\r' || cell.chCode == '\n' ? cell.chCode : kReplacementChar);
        }
    }
}

}  // namespace

CharSet::CharSet(int nId, const char32_t* pSystemChars) : m_nId(ValidId(nId))
{
    if (!IsSingleByte())
        return;
    if (!pSystemChars)
        pSystemChars = kWindows1252Chars;
    for (int b = 0; b < 256; ++b) {
        const char32_t ch = SingleByteChar(m_nId, pSystemChars, b);
        m_cells[b] = SingleByteCell(m_nId, b, ch);
        if (ch != kNoChar)
            m_encodings.emplace_back(ch, static_cast<std::uint8_t>(b));
        // Typed control codes reach the bytes whose DOS glyphs stand for them.
        if (m_nId == QCCS_OEM_437 && b > 0 && (b < 0x20 || b == 0x7F))
            m_encodings.emplace_back(static_cast<char32_t>(b), static_cast<std::uint8_t>(b));
    }
    // A code page that gives one character to several bytes encodes it as the first.
    std::sort(m_encodings.begin(), m_encodings.end());
    // Pairs sort by code point and then by byte, so the entry kept for a repeated character is its
    // lowest byte.
    m_encodings.erase(std::unique(m_encodings.begin(), m_encodings.end(),
                                  [](const auto& a, const auto& b) { return a.first == b.first; }),
                      m_encodings.end());
    // This needs a second pass: Encode searches m_encodings, which must be complete and sorted by
    // now.
    for (int b = 0; b < 256; ++b) {
        m_caseTable[b] = static_cast<std::uint8_t>(b);
        const char32_t chOther = OtherCase(m_cells[b].chCode);
        if (m_cells[b].nKind != CharCell::character || chOther == m_cells[b].chCode)
            continue;
        const ParsedBytes other = Encode(chOther);
        // A letter whose other case has no byte in the set keeps its own: 0xFF in ISO-8859-1
        // stays, as its capital U+0178 lies outside the set.
        if (other.Ok() && m_cells[other.bytes[0]].nKind == CharCell::character)
            m_caseTable[b] = other.bytes[0];
    }
}

void CharSet::DecodeCells(const std::uint8_t* pBytes, std::size_t nSize, std::uint64_t nPosition, std::size_t nFirst,
                          std::size_t nCount, CharCell* pCells) const
{
    if (IsSingleByte()) {
        for (std::size_t i = 0; i < nCount; ++i)
            pCells[i] = m_cells[pBytes[nFirst + i]];
        return;
    }
    const bool bUtf16 = m_nId != QCCS_UTF8;
    // Decoding starts where a character that reaches nFirst may begin: every byte that is not
    // a UTF-8 continuation begins one, and a UTF-16 pair begins one unit before nFirst's unit
    // at the latest. Bytes before the buffer count as absent.
    long long nAt = static_cast<long long>(nFirst) - 3;
    // Steps back to the start of nFirst's unit, then one unit more for a possible high surrogate:
    // with nPosition 0 and nFirst 5, the unit starts at 4 and decoding at 2.
    if (bUtf16)
        nAt = static_cast<long long>(nFirst) - static_cast<long long>((nPosition + nFirst) & 1) - 2;
    // UTF-16 moves by whole units to keep its alignment with the data's even positions.
    while (nAt < 0)
        nAt += bUtf16 ? 2 : 1;
    std::size_t n = static_cast<std::size_t>(nAt);
    const std::size_t nEnd = nFirst + nCount;
    // With an odd nPosition, byte 0 ends a unit that began before the buffer. Decoding then starts
    // at 1 and the loop below never reaches that cell, so it is set here.
    if (n == 1 && bUtf16 && nFirst == 0 && nCount > 0)
        pCells[0] = MakeCell(CharCell::symbol, kReplacementChar);  // the second half of a unit
    while (n < nEnd) {
        const DecodedChar c = bUtf16 ? DecodeUtf16(pBytes + n, nSize - n, m_nId == QCCS_UTF16BE)
                                     : DecodeUtf8(pBytes + n, nSize - n);
        const CharCell head = CellOf(c);
        for (int k = 0; k < c.nBytes; ++k, ++n) {
            // The first character may begin before nFirst and the last may run past nEnd; only the
            // cells asked for are written.
            if (n >= nFirst && n < nEnd)
                pCells[n - nFirst] = k == 0 ? head : MakeCell(CharCell::continuation, 0);
        }
    }
}

ParsedBytes CharSet::Encode(char32_t ch) const
{
    if (!IsScalarValue(ch))
        return ParsedBytes::Refused(CodePointName(ch) + " is not a character.");
    ParsedBytes result;
    if (m_nId == QCCS_UTF8) {
        AppendUtf8(result.bytes, ch);
    } else if (!IsSingleByte()) {
        AppendUtf16(result.bytes, ch, m_nId == QCCS_UTF16BE);
    } else {
        // Byte 0 makes this the smallest pair for ch, so the search lands on ch's entry whatever
        // its byte is.
        const auto it = std::lower_bound(m_encodings.begin(), m_encodings.end(), std::make_pair(ch, std::uint8_t(0)));
        if (it == m_encodings.end() || it->first != ch)
            return ParsedBytes::Refused(QuotedChar(ch) + " has no byte in " + CharSetName(m_nId) + ".");
        result.bytes.push_back(it->second);
    }
    return result;
}

ParsedBytes CharSet::EncodeText(const std::string& strUtf8) const
{
    std::u32string codes;
    if (!DecodeUtf8Text(strUtf8, codes))
        return ParsedBytes::Refused("The text is not valid UTF-8.");
    ParsedBytes result;
    // One character that cannot be encoded refuses the whole text, and the bytes gathered so far
    // are dropped.
    for (char32_t ch : codes) {
        ParsedBytes one = Encode(ch);
        if (!one.Ok())
            return one;
        result.bytes.insert(result.bytes.end(), one.bytes.begin(), one.bytes.end());
    }
    return result;
}

std::string CharSet::CopyText(const std::uint8_t* pBytes, std::size_t nCount, std::uint64_t nPosition) const
{
    std::string str;
    ForEachCopiedChar(*this, pBytes, nCount, nPosition, [&str](char32_t ch) { AppendUtf8(str, ch); });
    return str;
}

std::u16string CharSet::CopyTextUtf16(const std::uint8_t* pBytes, std::size_t nCount, std::uint64_t nPosition) const
{
    std::u16string str;
    ForEachCopiedChar(*this, pBytes, nCount, nPosition, [&str](char32_t ch) { AppendUtf16(str, ch); });
    return str;
}

const char* CharSetKey(int nId)
{
    return kNames[ValidId(nId)].pszKey;
}

// Keys must match exactly, case included: "utf-8" gives QCCS_UTF8, but "UTF-8" gives the system
// set.
int CharSetFromKey(const std::string& strKey)
{
    for (int nId = 0; nId < QCCS_COUNT; ++nId) {
        if (strKey == kNames[nId].pszKey)
            return nId;
    }
    return QCCS_SYSTEM;
}

const char* CharSetMenuName(int nId)
{
    return kNames[ValidId(nId)].pszMenu;
}

const char* CharSetName(int nId)
{
    return kNames[ValidId(nId)].pszName;
}

}  // namespace qcore
