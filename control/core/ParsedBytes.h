#pragma once
// Bytes made from text the user typed, or why there are none: a short sentence to show.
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

}  // namespace qcore
