// Go To refuses a text with a reason or gives an expression that prints back to an equivalent
// text, and its targets lie within the data and agree with plain arithmetic.
//
// Input: a byte whose low bit picks the dialog's notation, the caret and the size (eight bytes
// each, low byte first), then the text.
#include "FuzzInput.h"

#include "core/GoTo.h"

#include <string>

using namespace qcore;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qfuzz::CFuzzInput in(data, size);
    const std::uint8_t nFlags = in.Byte();
    const bool bHexDefault = nFlags & 1;
    // Small sizes and carets often, so that targets fall inside as well as outside.
    const std::uint64_t nCaretBytes = in.Qword(), nSizeBytes = in.Qword();
    const std::uint64_t nCaret = nFlags & 2 ? nCaretBytes : nCaretBytes & 0xFF;
    const std::uint64_t nSize = nFlags & 4 ? nSizeBytes : nSizeBytes & 0xFF;
    const std::string strText = in.Rest();

    const GoToParse parse = ParseGoTo(strText, bHexDefault);
    if (!parse.strError.empty())
        return 0;
    const GoToExpression& expression = parse.expression;
    for (bool bPrintHex : { false, true }) {
        const GoToParse again = ParseGoTo(GoToText(expression, bPrintHex), bPrintHex);
        FUZZ_CHECK(again.strError.empty());
        FUZZ_CHECK(again.expression == expression);
    }

    const GoToTarget target = ResolveGoTo(expression, nCaret, nSize, bHexDefault);
    const std::uint64_t nBase = expression.nAnchor == GoToAnchor::Caret ? nCaret
                                    : expression.nAnchor == GoToAnchor::End  ? nSize - 1
                                                                             : 0;
    const __int128 nTarget = expression.bBackward ? static_cast<__int128>(nBase) - expression.nAmount
                                                  : static_cast<__int128>(nBase) + expression.nAmount;
    const bool bInside = nSize != 0 && nTarget >= 0 && nTarget < static_cast<__int128>(nSize);
    FUZZ_CHECK(target.strError.empty() == bInside);
    FUZZ_CHECK(!bInside || target.nPosition == static_cast<std::uint64_t>(nTarget));
    FUZZ_CHECK(GoTo(strText, nCaret, nSize, bHexDefault).strError == target.strError);
    return 0;
}
