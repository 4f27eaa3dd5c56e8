#pragma once
// The data inspector: the bytes at the caret read as each type a file may hold, in either
// byte order, and text typed for a type made back into its bytes.
//
// Big-endian takes the most significant byte first. A GUID's first three fields (4, 2 and 2
// bytes) follow the order, its last eight bytes never do: little-endian is the layout of a
// GUID in Windows' memory and files, big-endian that of RFC 4122, the bytes in the text's
// order. Characters: the chosen set's own rules (UTF-16 sets their own order); UTF-8 has no
// order. The DOS date and time is a 32-bit value in the order, its date in the high half.
#include "CharSet.h"
#include "ParsedBytes.h"

#include <cstdint>
#include <string>

// The inspector's types, in the pane's order.
constexpr int QIT_INT8 = 0;
constexpr int QIT_UINT8 = 1;
constexpr int QIT_INT16 = 2;
constexpr int QIT_UINT16 = 3;
constexpr int QIT_INT32 = 4;
constexpr int QIT_UINT32 = 5;
constexpr int QIT_INT64 = 6;
constexpr int QIT_UINT64 = 7;
constexpr int QIT_FLOAT16 = 8;
constexpr int QIT_FLOAT32 = 9;
constexpr int QIT_FLOAT64 = 10;
constexpr int QIT_BINARY = 11;     // the byte's eight binary digits
constexpr int QIT_CHARACTER = 12;  // the character in the chosen set
constexpr int QIT_UTF8 = 13;
constexpr int QIT_UTF16 = 14;
constexpr int QIT_UNIX32 = 15;     // signed seconds since 1970-01-01 00:00:00 UTC
constexpr int QIT_UNIX64 = 16;
constexpr int QIT_FILETIME = 17;   // 100-nanosecond ticks since 1601-01-01 00:00:00 UTC
constexpr int QIT_DOS_TIME = 18;   // FAT's date and time, which hold no time zone: shown as held
constexpr int QIT_GUID = 19;
constexpr int QIT_COUNT = 20;

namespace qcore {

// The most bytes a type reads: a GUID's.
constexpr int kInspectorBytes = 16;

struct Inspected {
    std::string strText;  // the value, or why there is none ("not available", "invalid: ...")
    int nBytes = 0;       // the bytes it takes from the caret; 0 when the data has too few
    bool bValue = false;  // strText is a value, which ParseInspected makes back into its bytes
};

// Type nType at the caret. pBytes holds the first min(nAvailable, 16) bytes from the caret,
// where the data has nAvailable bytes from the caret on. Integers in decimal; floats as
// FloatText writes them; binary as 8 digits; a character as "é U+00E9", a control code by its
// code alone; times as "YYYY-MM-DD hh:mm:ss" in UTC (the DOS time as it is held), a
// FILETIME's fraction of a second after it when there is one, and "out of range" outside the
// years 0001-9999; a GUID as "{00112233-4455-6677-8899-AABBCCDDEEFF}".
Inspected Inspect(int nType, const std::uint8_t* pBytes, std::uint64_t nAvailable, bool bBigEndian, const CharSet& set);

// The bytes of text typed for type nType, or the reason there are none. Integers: decimal
// with an optional sign, or hexadecimal after "0x"; binary: up to 8 digits; characters: the
// character, its code ("U+00E9") or both as Inspect shows them; times: Inspect's form.
ParsedBytes ParseInspected(int nType, const std::string& strText, bool bBigEndian, const CharSet& set);

// "Int8", "Float32", "Unix time (32-bit)", ...
const char* InspectorTypeName(int nType);

}  // namespace qcore
