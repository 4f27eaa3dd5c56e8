// The data inspector on any bytes: every type gives a text, a value takes no more bytes than
// there are, and each value's text parses back to its bytes; any text typed for any type is
// taken or refused, and what is taken shows as a value that parses to the same bytes again.
// Input: the set and the byte order, then the bytes at the caret, which are also the text.
#include "core/Inspector.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A property that must hold; the fuzzer keeps the input that breaks it.
void Check(bool bHolds, const char* pszProperty)
{
    if (!bHolds) {
        std::fprintf(stderr, "does not hold: %s\n", pszProperty);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize < 1)
        return 0;
    const qcore::CharSet set(pData[0] % QCCS_COUNT);
    const bool bBigEndian = (pData[0] & 0x80) != 0;
    const std::uint8_t* pBytes = pData + 1;
    const std::size_t nBytes = nSize - 1;
    const std::string strText(reinterpret_cast<const char*>(pBytes), nBytes);

    std::uint8_t caret[qcore::kInspectorBytes] = {};
    std::memcpy(caret, pBytes, std::min<std::size_t>(nBytes, sizeof(caret)));
    for (int nType = 0; nType < QIT_COUNT; ++nType) {
        const qcore::Inspected value = qcore::Inspect(nType, caret, nBytes, bBigEndian, set);
        Check(!value.strText.empty(), "every type gives a text");
        Check(value.nBytes >= 0 && static_cast<std::size_t>(value.nBytes) <= std::min<std::size_t>(nBytes, sizeof(caret)), "a value takes no more bytes than there are");
        if (value.bValue) {
            const qcore::ParsedBytes back = qcore::ParseInspected(nType, value.strText, bBigEndian, set);
            Check(back.Ok(), "a value's text parses");
            Check(back.bytes.size() == static_cast<std::size_t>(value.nBytes), "a value's text parses to as many bytes as it takes");
            Check(std::memcmp(back.bytes.data(), caret, back.bytes.size()) == 0, "a value's text parses to its bytes");
        }

        const qcore::ParsedBytes typed = qcore::ParseInspected(nType, strText, bBigEndian, set);
        if (!typed.Ok()) {
            Check(typed.bytes.empty(), "a refusal gives no bytes");
            continue;
        }
        Check(!typed.bytes.empty() && typed.bytes.size() <= sizeof(caret), "typed text gives a type's bytes");
        const qcore::Inspected shown = qcore::Inspect(nType, typed.bytes.data(), typed.bytes.size(), bBigEndian, set);
        Check(shown.bValue, "the bytes of typed text show as a value");
        Check(static_cast<std::size_t>(shown.nBytes) == typed.bytes.size(), "the bytes of typed text show as one value");
        const qcore::ParsedBytes again = qcore::ParseInspected(nType, shown.strText, bBigEndian, set);
        Check(again.Ok() && again.bytes == typed.bytes, "the value shown parses to the same bytes");
    }
    return 0;
}
