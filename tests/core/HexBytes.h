#pragma once
// Bytes written in the core's tests as hexadecimal text, "41 C3 A9", both ways.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace core_tests {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Hex(const char* psz)
{
    Bytes bytes;
    unsigned n = 0;
    int nUsed = 0;
    while (std::sscanf(psz, " %2x%n", &n, &nUsed) == 1) {
        bytes.push_back(static_cast<std::uint8_t>(n));
        psz += nUsed;
    }
    return bytes;
}

inline std::string HexText(const Bytes& bytes)
{
    std::string str;
    for (std::uint8_t b : bytes) {
        char sz[4];
        std::snprintf(sz, sizeof(sz), "%02X", b);
        str += (str.empty() ? "" : " ") + std::string(sz);
    }
    return str;
}

}  // namespace core_tests
