// Every pattern builder refuses with a reason or gives a pattern that prints back to an
// equivalent input, and searching a pattern agrees with trying every position; over a source
// whose reads fail from some byte on, forward a match wholly before the failure is found and
// none after it, and a search that needs a byte past it stops there, backward one that needs
// such a byte stops at once; reading ahead on a thread changes nothing of that.
//
// Input: a mode byte (the builder and its options), a search byte (the chunk size, the
// direction, wrapping, whether reads fail), a start byte, with failing reads the byte they fail
// from, then the builder's text up to the first NUL and after it the bytes searched.
#include "FuzzInput.h"
#include "CaseTables.h"
#include "SyntheticSource.h"

#include "core/Search.h"
#include "core/SearchPattern.h"

#include <string>
#include <vector>

using namespace qcore;

namespace {

const CaseTable& AsciiCase()
{
    static const core_tests::CAsciiCase ascii;
    return ascii.m_table;
}

// One member of each set: the bytes a pattern prints.
std::vector<std::uint8_t> PrintedBytes(const SearchPattern& pattern)
{
    const PatternBuild again = PatternFromHex(pattern.ToHex());
    FUZZ_CHECK(again.strError.empty());
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < again.pattern.GetLength(); ++i)
        bytes.push_back(again.pattern.GetSet(i).Lowest());
    return bytes;
}

void AppendUtf8(std::string& str, char32_t ch)
{
    if (ch < 0x80) {
        str += static_cast<char>(ch);
    } else if (ch < 0x800) {
        str += static_cast<char>(0xC0 | ch >> 6);
        str += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        str += static_cast<char>(0xE0 | ch >> 12);
        str += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        str += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        str += static_cast<char>(0xF0 | ch >> 18);
        str += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        str += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        str += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

// UTF-16 bytes back to UTF-8; the builder made them, so the surrogates come in pairs.
std::string Utf8OfUtf16(const std::vector<std::uint8_t>& bytes, bool bBigEndian)
{
    FUZZ_CHECK(bytes.size() % 2 == 0);
    std::u16string strUnits;
    for (std::size_t i = 0; i < bytes.size(); i += 2)
        strUnits += static_cast<char16_t>(bBigEndian ? bytes[i] << 8 | bytes[i + 1] : bytes[i + 1] << 8 | bytes[i]);
    std::string str;
    for (std::size_t i = 0; i < strUnits.size(); ++i) {
        char32_t ch = strUnits[i];
        if (ch >= 0xD800 && ch <= 0xDBFF) {
            FUZZ_CHECK(i + 1 < strUnits.size() && strUnits[i + 1] >= 0xDC00 && strUnits[i + 1] <= 0xDFFF);
            ch = 0x10000 + ((ch - 0xD800) << 10) + (strUnits[++i] - 0xDC00);
        }
        AppendUtf8(str, ch);
    }
    return str;
}

// Builds with the builder the mode picks and checks what it printed against the input.
PatternBuild BuildAndPrintBack(std::uint8_t nMode, const std::string& strText)
{
    const bool bOption = nMode & 0x10;    // case table, ignoring case, big-endian integers
    const bool bBigEndian = nMode & 0x20;
    switch (nMode & 3) {
    case 0: {
        const PatternBuild build = PatternFromHex(strText);
        if (build.strError.empty())
            FUZZ_CHECK(PatternFromHex(build.pattern.ToHex()).pattern == build.pattern);
        return build;
    }
    case 1: {
        const std::vector<std::uint8_t> bytes(strText.begin(), strText.end());
        const CaseTable* pCase = bOption ? &AsciiCase() : nullptr;
        const PatternBuild build = PatternFromBytes(bytes, pCase);
        if (build.strError.empty()) {
            const std::vector<std::uint8_t> printed = PrintedBytes(build.pattern);
            FUZZ_CHECK(PatternFromBytes(printed, pCase).pattern == build.pattern);
            FUZZ_CHECK(pCase || printed == bytes);
        }
        return build;
    }
    case 2: {
        const PatternBuild build = PatternFromUtf16(strText, bBigEndian, bOption);
        if (build.strError.empty()) {
            const std::string strPrinted = Utf8OfUtf16(PrintedBytes(build.pattern), bBigEndian);
            FUZZ_CHECK(PatternFromUtf16(strPrinted, bBigEndian, bOption).pattern == build.pattern);
            FUZZ_CHECK(bOption || strPrinted == strText);
        }
        return build;
    }
    default: {
        const int nBytes = 1 << ((nMode >> 2) & 3);
        const PatternBuild build = PatternFromInteger(strText, nBytes, bBigEndian);
        if (build.strError.empty()) {
            const std::vector<std::uint8_t> printed = PrintedBytes(build.pattern);
            FUZZ_CHECK(printed.size() == static_cast<std::size_t>(nBytes));
            std::string strHex = "0x";
            for (int i = 0; i < nBytes; ++i) {
                const std::uint8_t b = printed[bBigEndian ? i : nBytes - 1 - i];
                strHex += "0123456789ABCDEF"[b >> 4];
                strHex += "0123456789ABCDEF"[b & 0xF];
            }
            FUZZ_CHECK(PatternFromInteger(strHex, nBytes, bBigEndian).pattern == build.pattern);
        }
        return build;
    }
    }
}

// A search of the bytes against trying every start: first at or after the start forward,
// last before it backward, then the other part when wrapping. Reads fail from nFailAt on. A
// forward search reading its next chunk ahead on a thread finds the same.
void CheckSearch(const SearchPattern& pattern, const std::vector<std::uint8_t>& bytes, std::uint8_t nSearch, std::uint8_t nStart,
                 std::uint64_t nFailAt)
{
    const std::size_t nLength = pattern.GetLength();
    std::vector<std::size_t> matches;
    for (std::size_t i = 0; i + nLength <= bytes.size(); ++i) {
        if (pattern.MatchesAt(bytes.data() + i))
            matches.push_back(i);
    }
    const PatternFinder finder(pattern);
    FUZZ_CHECK(finder.FindFirst(bytes.data(), bytes.size()) == (matches.empty() ? PatternFinder::npos : matches.front()));
    FUZZ_CHECK(finder.FindLast(bytes.data(), bytes.size()) == (matches.empty() ? PatternFinder::npos : matches.back()));

    SearchOptions options;
    options.nChunkSize = 1 + (nSearch & 0x1F);
    options.bBackward = nSearch & 0x40;
    options.bWrap = nSearch & 0x80;
    const std::uint64_t nFrom = nStart % (bytes.size() + 2);
    core_tests::CVectorSource source(bytes);
    source.FailFrom(nFailAt);
    const SearchResult result = SearchSource(source, pattern, nFrom, options, nullptr);

    // The starts from nFirst up to nEnd: forward the first match read before the failure, or
    // the failure when a match may need a byte past it; backward the failure when the range's
    // last byte lies past it (read first, it fails at once), else the last match.
    struct Expected {
        SearchOutcome nOutcome;
        std::uint64_t nPosition;  // Found: the match; ReadFailed: where the reads stopped, or at least
    };
    auto scan = [&](std::size_t nFirst, std::size_t nEnd) {
        const std::uint64_t nTop = nEnd - 1 + nLength;  // one past the last byte the range reads
        if (options.bBackward && nTop > nFailAt)
            return Expected{ SearchOutcome::ReadFailed, std::max<std::uint64_t>(nFailAt, nFirst) };
        for (std::size_t i = 0; i < matches.size(); ++i) {
            const std::size_t m = options.bBackward ? matches[matches.size() - 1 - i] : matches[i];
            if (m >= nFirst && m < nEnd && m + nLength <= nFailAt)
                return Expected{ SearchOutcome::Found, m };
        }
        if (nTop > nFailAt)
            return Expected{ SearchOutcome::ReadFailed, std::max<std::uint64_t>(nFailAt, nFirst) };
        return Expected{ SearchOutcome::NotFound, 0 };
    };
    const std::size_t nStarts = bytes.size() >= nLength ? bytes.size() - nLength + 1 : 0;
    const std::size_t nSplit = static_cast<std::size_t>(std::min<std::uint64_t>(nFrom, nStarts));
    const std::size_t nFirstLow = options.bBackward ? 0 : nSplit, nFirstEnd = options.bBackward ? nSplit : nStarts;
    const std::size_t nSecondLow = options.bBackward ? nSplit : 0, nSecondEnd = options.bBackward ? nStarts : nSplit;
    Expected want = { SearchOutcome::NotFound, 0 };
    bool bWrapped = false;
    if (nLength != 0 && nFirstLow < nFirstEnd)
        want = scan(nFirstLow, nFirstEnd);
    if (want.nOutcome == SearchOutcome::NotFound && options.bWrap && nLength != 0 && nSecondLow < nSecondEnd) {
        bWrapped = true;
        want = scan(nSecondLow, nSecondEnd);
    }
    FUZZ_CHECK(result.nOutcome == want.nOutcome);
    FUZZ_CHECK(result.bWrapped == bWrapped);
    if (want.nOutcome == SearchOutcome::Found)
        FUZZ_CHECK(result.nPosition == want.nPosition && result.nLength == nLength);
    // Backward, the chunk that fails may lie wholly past the failure: it stops at that chunk.
    if (want.nOutcome == SearchOutcome::ReadFailed)
        FUZZ_CHECK(options.bBackward ? result.nPosition >= want.nPosition && result.nPosition < bytes.size()
                                     : result.nPosition == want.nPosition);

    if (!options.bBackward) {
        options.bReadAhead = true;
        const SearchResult ahead = SearchSource(source, pattern, nFrom, options, nullptr);
        FUZZ_CHECK(ahead.nOutcome == result.nOutcome && ahead.nPosition == result.nPosition && ahead.nLength == result.nLength &&
                   ahead.bWrapped == result.bWrapped);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qfuzz::CFuzzInput in(data, size);
    const std::uint8_t nMode = in.Byte(), nSearch = in.Byte(), nStart = in.Byte();
    const int nFailPick = (nSearch & 0x20) ? in.Byte() : -1;
    const std::string strRest = in.Rest();
    const std::size_t nNul = strRest.find('\0');
    const std::string strText = strRest.substr(0, nNul);
    std::vector<std::uint8_t> haystack;
    if (nNul != std::string::npos)
        haystack.assign(strRest.begin() + static_cast<std::ptrdiff_t>(nNul) + 1, strRest.end());

    const PatternBuild build = BuildAndPrintBack(nMode, strText);
    FUZZ_CHECK(build.strError.empty() != (build.pattern.GetLength() == 0));
    if (!build.strError.empty())
        return 0;
    // One printed instance of the pattern among the bytes, so that matches are common.
    const std::vector<std::uint8_t> printed = PrintedBytes(build.pattern);
    const std::size_t nAt = nStart % (haystack.size() + 1);
    haystack.insert(haystack.begin() + static_cast<std::ptrdiff_t>(nAt), printed.begin(), printed.end());
    const std::uint64_t nFailAt = nFailPick < 0 ? ~std::uint64_t(0) : static_cast<std::uint64_t>(nFailPick) % (haystack.size() + 1);
    CheckSearch(build.pattern, haystack, nSearch, nStart, nFailAt);
    return 0;
}
