// Copy As predicts its lengths exactly and makes the same text from chunks of any size as at
// once; pasting a copied hexadecimal or C array text gives the bytes back, Base64 decodes to
// them, and any text pasted is refused with a reason or gives bytes that copy and paste again
// unchanged. For any 64-bit count the length holds at least the bytes' digits and never shrinks
// as the count grows (a length past the largest count is that count).
//
// Input: a byte for the format, one for the bytes a row, one for the chunk size, a byte count
// of any size (qword), then the bytes (also read as a pasted text).
#include "FuzzInput.h"

#include "core/CopyFormat.h"

#include <string>
#include <vector>

using namespace qcore;

namespace {

// RFC 4648 decoding that also checks the text is the one canonical encoding.
std::vector<std::uint8_t> DecodeBase64(const std::string& strText)
{
    const std::string strAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    FUZZ_CHECK(strText.size() % 4 == 0);
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < strText.size(); i += 4) {
        std::uint32_t nGroup = 0;
        int nPad = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char ch = strText[i + k];
            nGroup <<= 6;
            if (ch == '=') {
                FUZZ_CHECK(k >= 2 && i + 4 == strText.size());
                ++nPad;
                continue;
            }
            FUZZ_CHECK(nPad == 0);
            const std::size_t nDigit = strAlphabet.find(ch);
            FUZZ_CHECK(nDigit != std::string::npos);
            nGroup |= static_cast<std::uint32_t>(nDigit);
        }
        FUZZ_CHECK((nGroup & ((1u << (8 * nPad)) - 1)) == 0);  // the padded bits are zero
        for (int n = 0; n < 3 - nPad; ++n)
            bytes.push_back(static_cast<std::uint8_t>(nGroup >> (16 - 8 * n)));
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qfuzz::CFuzzInput in(data, size);
    const CopyKind nKind = static_cast<CopyKind>(in.Byte() % 3);
    const std::size_t nPerRow = in.Byte();
    const std::size_t nChunk = 1 + in.Byte() % 64;
    const std::uint64_t nAny = in.Qword();
    const std::string strBytes = in.Rest();
    const std::vector<std::uint8_t> bytes(strBytes.begin(), strBytes.end());

    CopyWriter writer(nKind, bytes.size(), nPerRow);
    std::string strText;
    for (std::size_t i = 0; i < bytes.size(); i += nChunk)
        writer.Write(bytes.data() + i, std::min(nChunk, bytes.size() - i), strText);
    writer.Finish(strText);
    FUZZ_CHECK(strText.size() == CopyTextLength(nKind, bytes.size(), nPerRow));

    // Two hexadecimal digits a byte ("0x00" in a C array), four Base64 characters for three.
    constexpr std::uint64_t kMost = ~std::uint64_t(0);
    const std::uint64_t nLength = CopyTextLength(nKind, nAny, nPerRow);
    const unsigned __int128 nDigits = nKind == CopyKind::Hex      ? 2 * static_cast<unsigned __int128>(nAny)
                                      : nKind == CopyKind::CArray ? 4 * static_cast<unsigned __int128>(nAny)
                                                                  : 4 * ((static_cast<unsigned __int128>(nAny) + 2) / 3);
    FUZZ_CHECK(nLength >= std::min<unsigned __int128>(nDigits, kMost));
    FUZZ_CHECK(nAny == kMost || CopyTextLength(nKind, nAny + 1, nPerRow) >= nLength);
    FUZZ_CHECK(strText == CopyText(nKind, bytes.data(), bytes.size(), nPerRow));
    if (nKind == CopyKind::Base64) {
        FUZZ_CHECK(DecodeBase64(strText) == bytes);
    } else {
        const PastedBytes pasted = ParsePastedHex(strText);
        FUZZ_CHECK(pasted.strError.empty() == !bytes.empty());
        FUZZ_CHECK(pasted.bytes == bytes);
    }

    const PastedBytes pasted = ParsePastedHex(std::string(bytes.begin(), bytes.end()));
    FUZZ_CHECK(pasted.strError.empty() != pasted.bytes.empty());
    if (!pasted.bytes.empty()) {
        const std::string strCopied = CopyText(nKind == CopyKind::CArray ? CopyKind::CArray : CopyKind::Hex, pasted.bytes.data(),
                                               pasted.bytes.size(), nPerRow);
        FUZZ_CHECK(ParsePastedHex(strCopied).bytes == pasted.bytes);
    }
    return 0;
}
