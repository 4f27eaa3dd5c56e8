#pragma once
// What the Find dialog asks for: the typed text, how it is read (hexadecimal bytes with "??"
// wildcards, text in the grid's character set or as UTF-16, an integer of 1 to 8 bytes), and
// which way the search goes from the caret.
#include "core/CharSet.h"
#include "core/SearchPattern.h"

#include <string>

enum class FindKind { Hex, Text, Utf16, Int8, Int16, Int32, Int64 };
constexpr int kFindKindCount = 7;

struct FindQuery {
    std::string strText;  // UTF-8
    FindKind nKind = FindKind::Hex;
    bool bMatchCase = false;  // text: letters match their own case only
    bool bBigEndian = false;  // UTF-16 and integers
    bool bBackward = false;   // the dialog's direction
    bool bWrap = true;        // goes on from the other end
};

// The pattern the query looks for, or why its text is refused.
qcore::PatternBuild BuildPattern(const FindQuery& query, const qcore::CharSet& charSet);
// The kind's name in the dialog's list.
const char* FindKindName(FindKind nKind);
