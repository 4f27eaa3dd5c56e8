#pragma once
// The characters of the single-byte character sets that are not simple ranges, by byte, as
// Unicode code points. ISO-8859-1 (each byte its own code point) and ASCII need no table.
namespace qcore {

// A byte the set leaves undefined.
constexpr char32_t kNoChar = 0xFFFFFFFF;

extern const char32_t kWindows1252Chars[256];
extern const char32_t kOem437Chars[256];
extern const char32_t kEbcdic037Chars[256];

}  // namespace qcore
