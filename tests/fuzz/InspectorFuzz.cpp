// The data inspector on any bytes: every type gives a text, a value takes no more bytes than
// there are, and each value's text parses back to its bytes; any text typed for any type is
// taken or refused, and what is taken shows as a value that parses to the same bytes again.
// Input: the set and the byte order, then the bytes at the caret, which are also the text.
#include "FuzzInput.h"

#include "core/Inspector.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    qfuzz::CFuzzInput in(pData, nSize);
    const std::uint8_t nFlags = in.Byte();
    const qcore::CharSet set(nFlags % QCCS_COUNT);
    const bool bBigEndian = (nFlags & 0x80) != 0;
    const std::string strText = in.Rest();
    const auto* pBytes = reinterpret_cast<const std::uint8_t*>(strText.data());
    const std::size_t nBytes = strText.size();

    std::uint8_t caret[qcore::kInspectorBytes] = {};
    std::memcpy(caret, pBytes, std::min<std::size_t>(nBytes, sizeof(caret)));
    for (int nType = 0; nType < QIT_COUNT; ++nType) {
        const qcore::Inspected value = qcore::Inspect(nType, caret, nBytes, bBigEndian, set);
        qfuzz::Require(!value.strText.empty(), "every type gives a text");
        qfuzz::Require(value.nBytes >= 0 && static_cast<std::size_t>(value.nBytes) <= std::min<std::size_t>(nBytes, sizeof(caret)), "a value takes no more bytes than there are");
        if (value.bValue) {
            const qcore::ParsedBytes back = qcore::ParseInspected(nType, value.strText, bBigEndian, set);
            qfuzz::Require(back.Ok(), "a value's text parses");
            qfuzz::Require(back.bytes.size() == static_cast<std::size_t>(value.nBytes), "a value's text parses to as many bytes as it takes");
            qfuzz::Require(std::memcmp(back.bytes.data(), caret, back.bytes.size()) == 0, "a value's text parses to its bytes");
        }

        const qcore::ParsedBytes typed = qcore::ParseInspected(nType, strText, bBigEndian, set);
        if (!typed.Ok()) {
            qfuzz::Require(typed.bytes.empty(), "a refusal gives no bytes");
            continue;
        }
        qfuzz::Require(!typed.bytes.empty() && typed.bytes.size() <= sizeof(caret), "typed text gives a type's bytes");
        const qcore::Inspected shown = qcore::Inspect(nType, typed.bytes.data(), typed.bytes.size(), bBigEndian, set);
        qfuzz::Require(shown.bValue, "the bytes of typed text show as a value");
        qfuzz::Require(static_cast<std::size_t>(shown.nBytes) == typed.bytes.size(), "the bytes of typed text show as one value");
        const qcore::ParsedBytes again = qcore::ParseInspected(nType, shown.strText, bBigEndian, set);
        qfuzz::Require(again.Ok() && again.bytes == typed.bytes, "the value shown parses to the same bytes");
    }
    return 0;
}
