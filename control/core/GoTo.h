#pragma once
// Go To's expressions: where a typed offset takes the caret.
//
//   N        the offset N from the start of the data
//   +N  -N   N bytes after or before the caret
//   end      the last offset; end-N is N bytes before it (end+N, past the end unless N is 0)
//
// N is in the dialog's notation (hexadecimal or decimal) unless marked: 0x1F is hexadecimal
// and 0n31 decimal whatever the dialog's. Letters in either case; blanks around the parts.
#include <cstdint>
#include <string>

namespace qcore {

enum class GoToAnchor { Start, Caret, End };

struct GoToExpression {
    GoToAnchor nAnchor;
    bool bBackward;         // N counts toward the start ("-N", "end-N")
    std::uint64_t nAmount;  // N, 0 for "end" alone
    bool bHex;              // N's notation, as marked or the dialog's
    bool operator==(const GoToExpression& other) const;
};

// An expression, or why the text was refused (strError, a sentence the dialog shows).
struct GoToParse {
    GoToExpression expression;
    std::string strError;
};
GoToParse ParseGoTo(const std::string& strText, bool bHexDefault);

// The text ParseGoTo reads back as the same expression: N marked only when its notation is not
// the dialog's.
std::string GoToText(const GoToExpression& expression, bool bHexDefault);

// The offset an expression takes the caret to within nSize bytes, or why there is none (a
// target before the start or past the last byte, no data at all), with the offsets in the
// dialog's notation.
struct GoToTarget {
    std::uint64_t nPosition;
    std::string strError;
};
GoToTarget ResolveGoTo(const GoToExpression& expression, std::uint64_t nCaret, std::uint64_t nSize, bool bHexDefault);

// Both steps: the target of a typed text.
GoToTarget GoTo(const std::string& strText, std::uint64_t nCaret, std::uint64_t nSize, bool bHexDefault);

}  // namespace qcore
