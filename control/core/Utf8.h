#pragma once
// UTF-8, the encoding in which user text reaches the core.
#include <cstddef>
#include <string>

namespace qcore {

// The code points of strText; false when it is not valid UTF-8 (a stray or missing
// continuation byte, an overlong form, a surrogate, a value above U+10FFFF).
bool DecodeUtf8(const std::string& strText, std::u32string& strOut);

// The character that starts at byte nIndex with all its bytes, or that byte alone where the
// text is not UTF-8 there: what a message quotes.
std::string Utf8CharAt(const std::string& strText, std::size_t nIndex);

}  // namespace qcore
