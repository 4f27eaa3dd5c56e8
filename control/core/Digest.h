#pragma once
// A 64-bit digest of what a picture is drawn from (FNV-1a over 64-bit words): equal inputs give
// equal digests, and any change of one gives another with near certainty.
#include <cstdint>

namespace qcore {

class Digest {
public:
    void Fold(std::uint64_t n) { m_nValue = (m_nValue ^ n) * 0x100000001B3ull; }
    std::uint64_t Value() const { return m_nValue; }

private:
    std::uint64_t m_nValue = 0xCBF29CE484222325ull;
};

}  // namespace qcore
