/*
 * Puts a value or a selection into words for a screen reader. SpokenName and SpokenValueText both
 * let SpokenFields pick the fields and walk kValueFields in order, so the value returned alone is
 * the first one the full name speaks. Addresses take a separate path through AddressText, which
 * the selection text shares. Nothing is kept between calls.
 */
#include "AccessibleText.h"

#include "Unicode.h"
#include "ValueFormat.h"

namespace qcore {

namespace {
std::string AddressText(std::uint64_t nAddress, int nDigits)
{
    return "0x" + HexDigits(nAddress, nDigits);
}

// What the character field shows, as words: the character in quotes, a control code by its
// code point, and what stands for no character of its own.
std::string CharacterText(const CharCell& cell)
{
    switch (cell.nKind) {
    case CharCell::character: return QuotedChar(cell.chCode);
    case CharCell::continuation: return "part of the character before";
    // For the remaining kinds, the replacement character counts as no character, and any other
    // code is quoted as it is.
    default: return cell.chCode == kReplacementChar ? "no character" : QuotedChar(cell.chCode);
    }
}

struct FieldWords {
    int nField;
    const char* pszName;
};
// The row order is the order spoken. A null name puts no word before the text, so a character is
// heard as 'e' alone.
constexpr FieldWords kValueFields[] = {
    { QCF_HEX, "hex" }, { QCF_DEC, "decimal" }, { QCF_BIN, "binary" }, { QCF_OCT, "octal" }, { QCF_ASCII, nullptr },
};

// The value fields that speak: those shown, or hexadecimal alone when none is.
std::uint32_t SpokenFields(std::uint32_t dwStyle)
{
    // The address bit is masked out because the address is spoken anyway; a style showing only the
    // address therefore falls back to hexadecimal.
    const std::uint32_t dwFields = dwStyle & QCS_FIELD_MASK & ~QCS_FIELD_ADDRESS;
    return dwFields != 0 ? dwFields : QCS_FIELD_HEX;
}

std::string FieldText(const SpokenValue& value, int nField)
{
    return nField == QCF_ASCII ? CharacterText(value.character)
                               : FormatValue(nField, value.nValue, 0, value.dwStyle, 0);
}
}  // namespace

std::string SpokenName(const SpokenValue& value)
{
    std::string str = AddressText(value.nAddress, value.nAddressDigits);
    if (!value.bReadable)
        return str + ", unreadable";
    const std::uint32_t dwFields = SpokenFields(value.dwStyle);
    for (const FieldWords& field : kValueFields) {
        if (!(dwFields & FieldBit(field.nField)))
            continue;
        str += ", ";
        if (field.pszName)
            str += std::string(field.pszName) + " ";
        str += FieldText(value, field.nField);
    }
    return str;
}

std::string SpokenValueText(const SpokenValue& value)
{
    if (!value.bReadable)
        return std::string();
    const std::uint32_t dwFields = SpokenFields(value.dwStyle);
    for (const FieldWords& field : kValueFields) {
        if (dwFields & FieldBit(field.nField))
            return FieldText(value, field.nField);
    }
    return std::string();
}

std::string SpokenSelection(std::uint64_t nFirst, std::uint64_t nLast, std::int64_t nCount, int nAddressDigits)
{
    // A count of 0 is also spoken as the first address alone.
    if (nCount <= 1)
        return AddressText(nFirst, nAddressDigits);
    return AddressText(nFirst, nAddressDigits) + " to " + AddressText(nLast, nAddressDigits) + ", " +
           std::to_string(nCount) + " values";
}

}  // namespace qcore
