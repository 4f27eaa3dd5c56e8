#pragma once
// A record of the notifications a window received, in order, compared against an expected
// sequence the way comctl32's conformance tests compare message sequences.
#include <windows.h>

#include <ostream>
#include <vector>

namespace testing_support {

struct Notice {
    UINT nCode;
    int nIndex;
    int nValue;
    bool operator==(const Notice& o) const { return nCode == o.nCode && nIndex == o.nIndex && nValue == o.nValue; }
};

inline std::ostream& operator<<(std::ostream& os, const Notice& n)
{
    return os << "{0x" << std::hex << n.nCode << std::dec << ", " << n.nIndex << ", " << n.nValue << "}";
}

inline std::ostream& operator<<(std::ostream& os, const std::vector<Notice>& seq)
{
    os << "[";
    for (size_t i = 0; i < seq.size(); ++i)
        os << (i ? " " : "") << seq[i];
    return os << "]";
}

}  // namespace testing_support
