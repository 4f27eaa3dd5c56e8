// What a screen reader is told of any value and any selection: valid UTF-8 throughout; a name
// that begins with the value's address, whole, in at least the address digits, then "unreadable"
// or each value field shown (hexadecimal when none is) in the grid's order, its number reading
// back as the value in that field's base and width, and the character field's character in
// quotes; the value text alone that of the first of those fields; a selection of one value its
// address, of more both ends and the count, each reading back.
//
// Input: the address (qword), the address digits (a byte, 0-16), the style (dword), the value
// (word, cut to the value's bytes), whether it was read (a byte's low bit), the character cell's
// kind (a byte) and code (dword), then the selection's ends (qwords) and count (qword).
#include "FuzzInput.h"

#include "core/AccessibleText.h"
#include "core/GridCodes.h"
#include "core/Unicode.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct Spoken {
    const std::string& str;
    std::size_t nAt = 0;

    void Require(bool bHeld, const char* pszProperty) const
    {
        if (!bHeld)
            qfuzz::Fail(std::string(pszProperty) + "\n  text \"" + str + "\" at " + std::to_string(nAt));
    }
    bool Take(const std::string& strWant)
    {
        if (str.compare(nAt, strWant.size(), strWant) != 0)
            return false;
        nAt += strWant.size();
        return true;
    }
    // The digits of a number in base nBase from here (binary's dashes left out), their count,
    // and their value.
    std::uint64_t Number(int nBase, int& nDigits)
    {
        std::string strDigits;
        const std::string strAllowed = std::string("0123456789ABCDEF").substr(0, static_cast<std::size_t>(nBase));
        for (; nAt < str.size(); ++nAt) {
            if (nBase == 2 && str[nAt] == '-' && !strDigits.empty())
                continue;
            if (strAllowed.find(str[nAt]) == std::string::npos)
                break;
            strDigits += str[nAt];
        }
        nDigits = static_cast<int>(strDigits.size());
        Require(nDigits > 0 && nDigits <= 64, "a number without digits");
        return std::strtoull(strDigits.c_str(), nullptr, nBase);
    }
    // "0x" and the address in at least nDigits hexadecimal digits.
    void Address(std::uint64_t nAddress, int nMinDigits)
    {
        Require(Take("0x"), "an address without its 0x");
        int nDigits;
        Require(Number(16, nDigits) == nAddress, "an address that does not read back");
        Require(nDigits >= nMinDigits, "an address in fewer than the address digits");
    }
};

void RequireUtf8(const std::string& str)
{
    std::u32string codes;
    if (!qcore::DecodeUtf8Text(str, codes))
        qfuzz::Fail("a text that is not UTF-8: \"" + str + "\"");
}

struct FieldWords {
    std::uint32_t dwField;
    const char* pszName;
    int nBase;
};
constexpr FieldWords kNumbers[] = {
    { QCS_FIELD_HEX, "hex ", 16 }, { QCS_FIELD_DEC, "decimal ", 10 }, { QCS_FIELD_BIN, "binary ", 2 }, { QCS_FIELD_OCT, "octal ", 8 },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    qfuzz::CFuzzInput in(pData, nSize);
    qcore::SpokenValue value;
    value.nAddress = in.Qword();
    value.nAddressDigits = in.Byte() % 17;
    value.dwStyle = in.Dword();
    const bool bWord = (value.dwStyle & QCS_WORD_DATA) != 0;
    value.nValue = in.Word() & (bWord ? 0xFFFF : 0xFF);
    value.bReadable = in.Byte() & 1;
    value.character.nKind = static_cast<qcore::CharCell::Kind>(in.Byte() % 3);
    value.character.chCode = static_cast<char32_t>(in.Dword());

    const std::string strName = qcore::SpokenName(value), strValue = qcore::SpokenValueText(value);
    RequireUtf8(strName);
    RequireUtf8(strValue);
    Spoken name{ strName };
    name.Address(value.nAddress, value.nAddressDigits);
    if (!value.bReadable) {
        name.Require(name.Take(", unreadable") && name.nAt == strName.size(), "an unreadable value is not said to be so");
        name.Require(strValue.empty(), "an unreadable value has a value text");
    } else {
        std::uint32_t dwFields = value.dwStyle & (QCS_FIELD_MASK & ~QCS_FIELD_ADDRESS);
        if (dwFields == 0)
            dwFields = QCS_FIELD_HEX;
        bool bFirst = true;
        for (const FieldWords& field : kNumbers) {
            if (!(dwFields & field.dwField))
                continue;
            name.Require(name.Take(", ") && name.Take(field.pszName), "a field shown is not named in order");
            const std::size_t nStart = name.nAt;
            int nDigits;
            name.Require(name.Number(field.nBase, nDigits) == static_cast<std::uint64_t>(value.nValue), "a field's number does not read back");
            if (field.nBase == 16 || field.nBase == 2)
                name.Require(nDigits == (bWord ? 16 : 8) / (field.nBase == 16 ? 4 : 1), "a field's number is not the value's width");
            if (bFirst)
                name.Require(strValue == strName.substr(nStart, name.nAt - nStart), "the value text is not the first field's");
            bFirst = false;
        }
        if (dwFields & QCS_FIELD_ASCII) {
            name.Require(name.Take(", "), "the character field is not said");
            const std::string strCharacter = strName.substr(name.nAt);
            const char32_t ch = value.character.chCode;
            if (value.character.nKind == qcore::CharCell::character && qcore::IsScalarValue(ch) && !qcore::IsControlCode(ch)) {
                std::string strQuoted = "'";
                qcore::AppendUtf8(strQuoted, ch);
                name.Require(strCharacter == strQuoted + "'", "a character is not said in quotes");
            }
            name.Require(!strCharacter.empty(), "the character field says nothing");
            if (bFirst)
                name.Require(strValue == strCharacter, "the value text is not the character field's");
        } else {
            name.Require(name.nAt == strName.size(), "a name says more than its fields");
        }
    }

    const std::uint64_t nFirst = in.Qword(), nLast = in.Qword();
    const std::int64_t nCount = static_cast<std::int64_t>(in.Qword());
    const std::string strSelection = qcore::SpokenSelection(nFirst, nLast, nCount, value.nAddressDigits);
    RequireUtf8(strSelection);
    Spoken selection{ strSelection };
    selection.Address(nFirst, value.nAddressDigits);
    if (nCount > 1) {
        selection.Require(selection.Take(" to "), "a selection's ends are not joined");
        selection.Address(nLast, value.nAddressDigits);
        selection.Require(selection.Take(", " + std::to_string(nCount) + " values"), "a selection's count is not said");
    }
    selection.Require(selection.nAt == strSelection.size(), "a selection says more than its ends and count");
    return 0;
}
