// Decoding any bytes in any character set: one cell a byte; a character's cells adjacent, the
// character's first, as many as its bytes; a range decoded with its context shows what the
// whole decoded at once shows; a decoded character encodes back to its bytes; copied text is
// the same in UTF-8 and UTF-16.
// Input: the set, the parity of the position, then the bytes.
#include "FuzzInput.h"

#include "core/CharSet.h"
#include "core/Unicode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

bool SameCell(const qcore::CharCell& a, const qcore::CharCell& b)
{
    return a.nKind == b.nKind && a.chCode == b.chCode;
}

std::u32string CodePoints(const std::string& strUtf8)
{
    std::u32string codes;
    qfuzz::Require(qcore::DecodeUtf8Text(strUtf8, codes), "copied text is valid UTF-8");
    return codes;
}

std::u32string CodePoints(const std::u16string& str)
{
    std::vector<std::uint8_t> bytes;
    for (char16_t unit : str) {
        bytes.push_back(static_cast<std::uint8_t>(unit));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    std::u32string codes;
    for (std::size_t i = 0; i < bytes.size();) {
        const qcore::DecodedChar c = qcore::DecodeUtf16(bytes.data() + i, bytes.size() - i, false);
        qfuzz::Require(c.nFault == qcore::ufNone, "copied text is valid UTF-16");
        codes.push_back(c.chCode);
        i += static_cast<std::size_t>(c.nBytes);
    }
    return codes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    qfuzz::CFuzzInput in(pData, nSize);
    const qcore::CharSet set(in.Byte() % QCCS_COUNT);
    const std::uint64_t nPosition = in.Byte() & 1;
    const std::string strBytes = in.Rest();
    const std::vector<std::uint8_t> bytes(strBytes.begin(), strBytes.end());
    const std::size_t n = bytes.size();

    std::vector<qcore::CharCell> cells(n);
    set.DecodeCells(bytes.data(), n, nPosition, 0, n, cells.data());
    for (std::size_t i = 0; i < n;) {
        // A character's first cell, then its continuations.
        qfuzz::Require(cells[i].nKind != qcore::CharCell::continuation, "a character's cells start with the character");
        std::size_t nEnd = i + 1;
        while (nEnd < n && cells[nEnd].nKind == qcore::CharCell::continuation)
            ++nEnd;
        qfuzz::Require(set.IsSingleByte() ? nEnd == i + 1 : nEnd - i <= 4, "a character takes one cell a byte, at most 4");
        // A character encodes back to its bytes: every set is one-to-one on its characters.
        const char32_t ch = cells[i].chCode;
        if (cells[i].nKind == qcore::CharCell::character || ch != qcore::kReplacementChar) {
            const qcore::ParsedBytes encoded = set.Encode(ch);
            qfuzz::Require(encoded.Ok(), "a decoded character encodes");
            qfuzz::Require(encoded.bytes.size() == nEnd - i, "a character has as many cells as bytes");
            qfuzz::Require(std::memcmp(encoded.bytes.data(), bytes.data() + i, nEnd - i) == 0, "a decoded character encodes to its bytes");
        }
        i = nEnd;
    }

    // Any range read with up to ContextBytes() on each side shows the same cells.
    const std::size_t nContext = set.ContextBytes();
    for (std::size_t nFirst = 0; nFirst < n; nFirst += 1 + nFirst % 7) {
        const std::size_t nCount = std::min<std::size_t>(n - nFirst, 1 + (bytes[nFirst] & 15));
        const std::size_t nFrom = nFirst >= nContext ? nFirst - nContext : 0;
        const std::size_t nTo = std::min(n, nFirst + nCount + nContext);
        std::vector<qcore::CharCell> part(nCount);
        set.DecodeCells(bytes.data() + nFrom, nTo - nFrom, nPosition + nFrom, nFirst - nFrom, nCount, part.data());
        for (std::size_t k = 0; k < nCount; ++k)
            qfuzz::Require(SameCell(part[k], cells[nFirst + k]), "a range with its context decodes as the whole does");
    }

    const std::string strText = set.CopyText(bytes.data(), n, nPosition);
    qfuzz::Require(CodePoints(strText) == CodePoints(set.CopyTextUtf16(bytes.data(), n, nPosition)), "copied text is the same in UTF-8 and UTF-16");

    // The bytes as typed text: encoded or refused, never anything else.
    const qcore::ParsedBytes typed = set.EncodeText(std::string(bytes.begin(), bytes.end()));
    qfuzz::Require(typed.Ok() || !typed.strError.empty(), "typed text is encoded or refused with a reason");
    return 0;
}
