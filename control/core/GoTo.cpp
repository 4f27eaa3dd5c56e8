/*
 * Turns a typed offset into a position in the data in two steps that GoTo chains: ParseGoTo reads
 * the text into a GoToExpression, and ResolveGoTo works it out against the caret and the data's
 * size. GoToText goes the other way, from an expression to its text. Failure travels as a sentence
 * in strError, and an empty strError is the only sign of success: the position 0 returned with a
 * refusal could also be a real target.
 */
#include "GoTo.h"

#include "NumberText.h"

#include <cctype>

namespace qcore {

bool GoToExpression::operator==(const GoToExpression& other) const
{
    return nAnchor == other.nAnchor && bBackward == other.bBackward && nAmount == other.nAmount && bHex == other.bHex;
}

namespace {
GoToParse Refused(std::string strError)
{
    return { { GoToAnchor::Start, false, 0, false }, std::move(strError) };
}

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

// Whether the text at nIndex starts with the two characters of pszPrefix (in either case).
bool HasPrefix(const std::string& str, std::size_t nIndex, const char* pszPrefix)
{
    // nIndex must not exceed the text's size, or the unsigned difference wraps. Only the text is
    // lowered, so the prefix's second character must be lower case.
    return str.size() - nIndex >= 2 && str[nIndex] == pszPrefix[0] &&
           std::tolower(static_cast<unsigned char>(str[nIndex + 1])) == pszPrefix[1];
}
}  // namespace

GoToParse ParseGoTo(const std::string& strText, bool bHexDefault)
{
    std::size_t i = 0;
    std::size_t nEnd = strText.size();
    while (i < nEnd && IsBlank(strText[i]))
        ++i;
    while (nEnd > i && IsBlank(strText[nEnd - 1]))
        --nEnd;
    if (i == nEnd)
        return Refused("Type an offset.");

    GoToExpression expression = { GoToAnchor::Start, false, 0, bHexDefault };
    auto skipBlanks = [&] {
        while (i < nEnd && IsBlank(strText[i]))
            ++i;
    };
    // No hexadecimal number starts this way, as n is no digit, so end can be tried first in either
    // notation.
    if (nEnd - i >= 3 && std::tolower(static_cast<unsigned char>(strText[i])) == 'e' &&
        std::tolower(static_cast<unsigned char>(strText[i + 1])) == 'n' &&
        std::tolower(static_cast<unsigned char>(strText[i + 2])) == 'd') {
        expression.nAnchor = GoToAnchor::End;
        i += 3;
        skipBlanks();
        if (i == nEnd)
            return { expression, std::string() };
        if (strText[i] != '+' && strText[i] != '-')
            return Refused("Only + or - and a number may follow 'end'.");
    }
    if (strText[i] == '+' || strText[i] == '-') {
        // A sign without end before it counts from the caret; after end the anchor stays.
        if (expression.nAnchor == GoToAnchor::Start)
            expression.nAnchor = GoToAnchor::Caret;
        expression.bBackward = strText[i] == '-';
        ++i;
        skipBlanks();
        if (i == nEnd)
            return Refused("A number must follow the sign.");
    }

    // Taken before the mark is skipped, so that a refusal quotes the number as typed, 0x included.
    const std::string strNumber = strText.substr(i, nEnd - i);
    if (HasPrefix(strText, i, "0x") || HasPrefix(strText, i, "0n")) {
        expression.bHex = std::tolower(static_cast<unsigned char>(strText[i + 1])) == 'x';
        i += 2;
    }
    switch (ReadNumber(strText.substr(i, nEnd - i), expression.bHex ? 16 : 10, expression.nAmount)) {
    case NumberRead::Ok:
        return { expression, std::string() };
    case NumberRead::TooLarge:
        return Refused(strNumber + " is too large for an offset.");
    default:
        return Refused(expression.bHex ? "'" + strNumber + "' is not a hexadecimal number."
                                       : "'" + strNumber + "' is not a decimal number (hexadecimal takes 0x).");
    }
}

std::string GoToText(const GoToExpression& expression, bool bHexDefault)
{
    std::string strNumber = NumberText(expression.nAmount, expression.bHex);
    // In a hexadecimal dialog 31 is written 1F, or 0n31 if its own notation is decimal; in a
    // decimal dialog it is 0x1F or 31.
    if (expression.bHex && bHexDefault)
        strNumber.erase(0, 2);
    else if (!expression.bHex && bHexDefault)
        strNumber.insert(0, "0n");
    const std::string strSign = expression.bBackward ? "-" : "+";
    switch (expression.nAnchor) {
    case GoToAnchor::Caret:
        return strSign + strNumber;
    case GoToAnchor::End:
        // Plain end reads back as a forward 0 in the dialog's notation. Other combinations, such
        // as end-0, are written out, or operator== would find the expression changed after reading
        // it back.
        if (!expression.bBackward && expression.nAmount == 0 && expression.bHex == bHexDefault)
            return "end";
        return "end" + strSign + strNumber;
    default:
        return strNumber;
    }
}

GoToTarget ResolveGoTo(const GoToExpression& expression, std::uint64_t nCaret, std::uint64_t nSize, bool bHexDefault)
{
    if (nSize == 0)
        return { 0, "There is no data to go to." };
    const std::uint64_t nLast = nSize - 1;
    const std::uint64_t nBase =
        expression.nAnchor == GoToAnchor::Caret ? nCaret : expression.nAnchor == GoToAnchor::End ? nLast : 0;
    // Checked before subtracting, as the unsigned difference would wrap. With the caret at 16, a
    // move of 24 back is reported as 8 before the start.
    if (expression.bBackward && expression.nAmount > nBase)
        return { 0, "-" + NumberText(expression.nAmount - nBase, bHexDefault) + " is before the start of the data." };
    const std::string strPastEnd = " is past the end of the data (its last offset is " + NumberText(nLast, bHexDefault) + ").";
    // Without this the sum could wrap to a small offset that looks valid: 16 plus UINT64_MAX - 15
    // would give 0.
    if (!expression.bBackward && expression.nAmount > UINT64_MAX - nBase)
        return { 0, "The offset" + strPastEnd };  // beyond what 64 bits hold
    // A caret the host left past the end can take even a move back past it.
    const std::uint64_t nTarget = expression.bBackward ? nBase - expression.nAmount : nBase + expression.nAmount;
    if (nTarget > nLast)
        return { 0, NumberText(nTarget, bHexDefault) + strPastEnd };
    return { nTarget, std::string() };
}

GoToTarget GoTo(const std::string& strText, std::uint64_t nCaret, std::uint64_t nSize, bool bHexDefault)
{
    const GoToParse parse = ParseGoTo(strText, bHexDefault);
    if (!parse.strError.empty())
        return { 0, parse.strError };
    return ResolveGoTo(parse.expression, nCaret, nSize, bHexDefault);
}

}  // namespace qcore
