// The value editor's text rules over any bounds, value and keystrokes, in the five notations
// and an unknown one, for 32-bit values and for the 64-bit addresses of a source (bounds from an
// offset to the offset plus the value count less one): a box modelled on the system's edit
// control takes typed characters through the editor's filter, pasted text unfiltered, Backspace
// and Delete, and notation switches that set the value read back again. The filter lets in only
// the notation's digits and never lengthens the text past its limit, and refuses no digit that
// fits; a set value's text reads back as the value and its limit is the bound's digit count;
// every text, pasted or typed, reads as Windows' 32-bit strtoul reads it, or a 64-bit one as
// strtoull; and an address in the bounds stands for one of the values.
//
// Input: the notation, the range kind (bit 7: a 64-bit address), the low and high bound and the
// value (little-endian dwords; for an address the offset and the value count, each within 63
// bits, and the value's index, qwords), then steps: 0-3 type the next byte, 4 select between
// the next two bytes' places, 5 Backspace, 6 Delete, 7 paste the next byte's count of bytes,
// 8 switch to the next byte's notation (a step byte counts modulo 9).
#include "FuzzInput.h"

#include "core/EditRules.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr int kNotations = 6;  // the five and one the editor does not know

// The digits a user may type in a notation, and their radix; the character notation takes
// every character, and one the editor does not know reads as nothing.
struct Notation {
    const char* pszDigits;
    int nRadix;
};
Notation NotationOf(int nBase)
{
    switch (nBase) {
    case QEB_DEC: return { "0123456789", 10 };
    case QEB_HEX: return { "0123456789ABCDEFabcdef", 16 };
    case QEB_BIN: return { "01", 2 };
    case QEB_OCT: return { "01234567", 8 };
    default: return { nullptr, 0 };
    }
}

bool IsDigitOf(char ch, int nBase)
{
    const char* pszDigits = NotationOf(nBase).pszDigits;
    return !pszDigits || (ch != '\0' && std::strchr(pszDigits, ch));
}

// The characters that count against the limit: all but binary's separators.
int CountedLength(const std::string& strText, int nBase)
{
    const auto nSeparators = nBase == QEB_BIN ? std::count(strText.begin(), strText.end(), '-') : 0;
    return static_cast<int>(strText.size() - static_cast<std::size_t>(nSeparators));
}

// Windows' strtoul, whose unsigned long has 32 bits, from the C library's 64-bit one: a
// magnitude above 32 bits gives ULONG_MAX, a minus sign negates modulo 2^32.
std::uint32_t WindowsStrtoul(const std::string& strText, int nRadix)
{
    const char* psz = strText.c_str();
    errno = 0;
    const unsigned long long n = std::strtoull(psz, nullptr, nRadix);
    if (errno == ERANGE)
        return 0xFFFFFFFFu;
    while (std::isspace(static_cast<unsigned char>(*psz)))
        ++psz;
    const bool bNegative = *psz == '-';
    const unsigned long long nMagnitude = bNegative ? 0 - n : n;
    if (nMagnitude > 0xFFFFFFFFull)
        return 0xFFFFFFFFu;
    const auto u = static_cast<std::uint32_t>(nMagnitude);
    return bNegative ? 0u - u : u;
}

// The C library's strtoull, whose unsigned long long has 64 bits, as the editor of a 64-bit
// address reads it.
std::uint64_t Strtoull(const std::string& strText, int nRadix)
{
    return std::strtoull(strText.c_str(), nullptr, nRadix);
}

// What the editor must read from a text, by the rules of each notation.
std::uint64_t ExpectedValue(const std::string& strText, int nBase, bool bWide)
{
    if (nBase == QEB_ASCII)
        return strText.empty() ? 0 : static_cast<unsigned char>(strText[0]);
    const int nRadix = NotationOf(nBase).nRadix;
    if (nRadix == 0)
        return 0;
    std::string strDigits = strText;
    if (nBase == QEB_BIN)  // the separators of a word's text
        strDigits.erase(std::remove(strDigits.begin(), strDigits.end(), '-'), strDigits.end());
    return bWide ? Strtoull(strDigits, nRadix) : WindowsStrtoul(strDigits, nRadix);
}

// The number of digits of nHigh as printf writes them; 0 for 0, whose text is empty to type.
int PrintedDigits(std::uint64_t nHigh, int nBase)
{
    if (nHigh == 0)
        return 0;
    char sz[72];
    if (nBase == QEB_BIN) {
        int n = 0;
        for (std::uint64_t u = nHigh; u != 0; u >>= 1)
            ++n;
        return n;
    }
    return std::snprintf(sz, sizeof(sz), nBase == QEB_DEC ? "%llu" : nBase == QEB_HEX ? "%llX" : "%llo",
                         static_cast<unsigned long long>(nHigh));
}

// An edit box as the editor sees it: its text, its selection, and the editor's state.
struct EditBox {
    std::string strText;
    std::size_t nSelStart = 0;
    std::size_t nSelEnd = 0;
    int nBase = QEB_DEC;
    bool bWide = false;  // a 64-bit address: its own bounds, its texts and parsing in 64 bits
    std::uint64_t nLow = 0, nHigh = 0;
    int nMaxChars = 0;
    bool bUpperCase = true;  // the box's style: set at creation and for hexadecimal, cleared for characters

    // A property of this box: a broken one is reported with the box's state.
    void Require(bool bHeld, const char* pszProperty) const
    {
        if (!bHeld)
            qfuzz::Fail(std::string(pszProperty) + "\n  notation " + std::to_string(nBase) + (bWide ? ", 64-bit" : "") +
                        ", bounds " + std::to_string(nLow) + " to " + std::to_string(nHigh) + ", limit " +
                        std::to_string(nMaxChars) + ", text \"" + strText + "\", selection " +
                        std::to_string(nSelStart) + " to " + std::to_string(nSelEnd));
    }

    void Replace(const std::string& str)
    {
        strText.replace(nSelStart, nSelEnd - nSelStart, str);
        nSelStart = nSelEnd = nSelStart + str.size();
    }
    std::uint64_t Parse() const
    {
        return bWide ? qcore::ParseEditText64(strText, nBase) : qcore::ParseEditText(strText, nBase);
    }
    // SetEditValue: the bounds (a range kind's, or with SetEditValue64 those given), the value
    // clamped into them, the limit and the text.
    void SetValue(std::uint64_t nValue, int nNewBase, int nRangeKind, std::uint64_t nNewLow, std::uint64_t nNewHigh)
    {
        nBase = nNewBase;
        bUpperCase = nBase == QEB_HEX || (nBase != QEB_ASCII && bUpperCase);
        if (bWide) {
            nLow = std::min(nNewLow, nNewHigh);
            nHigh = std::max(nNewLow, nNewHigh);
        } else {
            const qcore::EditBounds current = { static_cast<std::uint32_t>(nLow), static_cast<std::uint32_t>(nHigh) };
            const qcore::EditBounds bounds = qcore::EditRange(nRangeKind, static_cast<std::uint32_t>(nNewLow),
                                                              static_cast<std::uint32_t>(nNewHigh), current);
            nLow = bounds.nLow;
            nHigh = bounds.nHigh;
        }
        if (nValue < nLow || nValue > nHigh)
            nValue = nLow;
        nMaxChars = qcore::EditMaxChars(nHigh, nBase);
        strText = bWide ? qcore::EditText64(nValue, nBase, nMaxChars) : qcore::EditText(static_cast<std::uint32_t>(nValue), nBase, nMaxChars);
        nSelStart = 0;
        nSelEnd = strText.size();

        if (NotationOf(nBase).nRadix != 0) {
            Require(nMaxChars == PrintedDigits(nHigh, nBase), "the limit is not the high bound's digit count");
            Require(Parse() == nValue, "a value's text does not read back as the value");
        } else if (nBase == QEB_ASCII) {
            Require(nMaxChars == 1, "a character's limit is not one");
            Require(nValue < 32 || nValue > 255 || Parse() == nValue, "a character's text does not read back as its code");
        }
    }
    // A printable character through the editor's filter, and into the text when it passes.
    void Type(char ch)
    {
        const bool bTaken = qcore::EditAcceptsTyped(strText, static_cast<int>(nSelStart), static_cast<int>(nSelEnd), ch,
                                                    nBase, nMaxChars);
        std::string strAfter = strText;
        strAfter.replace(nSelStart, nSelEnd - nSelStart, 1, ch);
        const int nBefore = CountedLength(strText, nBase), nAfter = CountedLength(strAfter, nBase);
        const bool bFits = nAfter <= std::max(nMaxChars, nBefore);
        if (bTaken) {
            Require(IsDigitOf(ch, nBase), "the filter let in a character that is no digit of the notation");
            Require(bFits, "the filter let the text grow past its limit");
            Replace(std::string(1, bUpperCase ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch));
        } else {
            Require(!IsDigitOf(ch, nBase) || !bFits, "the filter refused a digit that fits");
        }
    }
    void Backspace()
    {
        if (nSelStart == nSelEnd && nSelStart > 0)
            --nSelStart;
        Replace(std::string());
    }
    void Delete()
    {
        if (nSelStart == nSelEnd && nSelEnd < strText.size())
            ++nSelEnd;
        Replace(std::string());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    qfuzz::CFuzzInput in(pData, nSize);
    EditBox box;
    const int nBase = in.Byte() % kNotations;
    const std::uint8_t nKindPick = in.Byte();
    const int nRangeKind = nKindPick % 4;  // custom, byte, word and an unknown kind
    box.bWide = nKindPick >> 7;
    // A source's offset and value count each fill 63 bits; its addresses run from the offset
    // to the offset plus the count less one.
    std::uint64_t nOffset = 0, nCount = 0;
    if (box.bWide) {
        nOffset = in.Qword() & INT64_MAX;
        nCount = 1 + (in.Qword() & INT64_MAX) % INT64_MAX;
        box.SetValue(nOffset + in.Qword() % nCount, nBase, -1, nOffset, nOffset + nCount - 1);
    } else {
        const std::uint32_t nLow = in.Dword(), nHigh = in.Dword(), nValue = in.Dword();
        box.SetValue(nValue, nBase, nRangeKind, nLow, nHigh);
    }

    while (!in.AtEnd()) {
        switch (in.Byte() % 9) {
        case 4: {
            const std::size_t n1 = in.Byte() % (box.strText.size() + 1), n2 = in.Byte() % (box.strText.size() + 1);
            box.nSelStart = std::min(n1, n2);
            box.nSelEnd = std::max(n1, n2);
            break;
        }
        case 5: box.Backspace(); break;
        case 6: box.Delete(); break;
        case 7: {
            // The clipboard's text ends at its first zero.
            const std::string strPaste = in.Text(in.Byte());
            box.Replace(strPaste.substr(0, strPaste.find('\0')));
            break;
        }
        case 8: {
            // A notation switch ends the edit with the value read, when it lies in the bounds, and
            // opens the next editor on it with the bounds kept.
            const int nNext = in.Byte() % kNotations;
            const std::uint64_t nRead = box.Parse();
            if (nRead >= box.nLow && nRead <= box.nHigh)
                box.SetValue(nRead, nNext, -1, box.nLow, box.nHigh);
            break;
        }
        default: {
            const char ch = static_cast<char>(in.Byte());
            if (static_cast<unsigned char>(ch) >= 32)  // control codes go to the box unfiltered
                box.Type(ch);
            break;
        }
        }
        const std::uint64_t nRead = box.Parse();
        box.Require(nRead == ExpectedValue(box.strText, box.nBase, box.bWide),
                    box.bWide ? "a text does not read as strtoull reads it" : "a text does not read as strtoul reads it");
        // The control takes an address in the bounds back to its value's index.
        if (box.bWide && nRead >= box.nLow && nRead <= box.nHigh)
            box.Require(nRead - nOffset < nCount, "an address in the bounds stands for no value");
    }
    return 0;
}
