#pragma once
// Bytes made from text the user typed, or why there are none: a short sentence to show; and
// the text without the blanks typed around it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qcore {

struct ParsedBytes {
    std::vector<std::uint8_t> bytes;
    std::string strError;  // empty when the text was taken

    bool Ok() const { return strError.empty(); }
    static ParsedBytes Refused(std::string strReason)
    {
        ParsedBytes result;
        result.strError = std::move(strReason);
        return result;
    }
};

inline std::string TrimmedText(const std::string& str)
{
    const size_t nFirst = str.find_first_not_of(" \t");
    if (nFirst == std::string::npos)
        return std::string();
    return str.substr(nFirst, str.find_last_not_of(" \t") - nFirst + 1);
}

}  // namespace qcore
