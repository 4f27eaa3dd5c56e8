#include "core/Search.h"

#include "CaseTables.h"
#include "SyntheticSource.h"

#include <gtest/gtest.h>

namespace {

using namespace qcore;
using core_tests::CAsciiCase;
using core_tests::CLoggingSource;
using core_tests::CSyntheticSource;
using core_tests::CVectorSource;

// Background bytes 0x00-0x7F from a fixed generator; the patterns placed in them use bytes of
// 0x80 and above, so that they are found nowhere else.
std::vector<std::uint8_t> Background(std::size_t nSize, std::uint32_t nSeed = 1)
{
    std::vector<std::uint8_t> bytes(nSize);
    for (std::uint8_t& b : bytes) {
        nSeed = nSeed * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>((nSeed >> 16) & 0x7F);
    }
    return bytes;
}

void Place(std::vector<std::uint8_t>& bytes, std::size_t nAt, const std::vector<std::uint8_t>& what)
{
    std::copy(what.begin(), what.end(), bytes.begin() + static_cast<std::ptrdiff_t>(nAt));
}

SearchPattern Hex(const char* pszHex)
{
    return PatternFromHex(pszHex).pattern;
}

SearchOptions Options(bool bBackward, bool bWrap, std::size_t nChunk = kSearchChunk, bool bReadAhead = false)
{
    SearchOptions options;
    options.bBackward = bBackward;
    options.bWrap = bWrap;
    options.nChunkSize = nChunk;
    options.bReadAhead = bReadAhead;
    return options;
}

// The searches that read chunks, run with and without reading ahead on a thread of their own:
// the outcome, the position and the progress are the same either way.
class SearchReading : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(ReadAhead, SearchReading, testing::Bool());

// A progress that records what it hears and stops after a number of calls.
class CRecordingProgress : public ITaskProgress {
public:
    explicit CRecordingProgress(int nStopAfter = -1) : m_nStopAfter(nStopAfter) {}
    bool Continue(std::uint64_t nDone, std::uint64_t nTotal) override
    {
        EXPECT_LE(nDone, nTotal);
        EXPECT_GE(nDone, m_nLastDone);
        m_nLastDone = nDone;
        m_nTotal = nTotal;
        return ++m_nCalls != m_nStopAfter;
    }
    int m_nCalls = 0;
    std::uint64_t m_nLastDone = 0;
    std::uint64_t m_nTotal = 0;

private:
    int m_nStopAfter;
};

TEST_P(SearchReading, FindsEveryPlaceAcrossChunkBoundaries)
{
    // With 7-byte chunks and a 5-byte pattern, the placements cross every kind of boundary;
    // the 60 bytes take from one chunk to a dozen, fewer and more than are read ahead.
    const std::vector<std::uint8_t> what = { 0x80, 0x81, 0x82, 0x83, 0x84 };
    const SearchPattern pattern = Hex("80 81 82 83 84");
    for (std::size_t nChunk : { 5, 7, 12, 15, 20, 30, 59, 64 }) {
        for (std::size_t nAt = 0; nAt + what.size() <= 60; ++nAt) {
            std::vector<std::uint8_t> bytes = Background(60);
            Place(bytes, nAt, what);
            CVectorSource source(bytes);
            const SearchResult forward = SearchSource(source, pattern, 0, Options(false, false, nChunk, GetParam()), nullptr);
            EXPECT_EQ(forward.nOutcome, SearchOutcome::Found) << nChunk << " " << nAt;
            EXPECT_EQ(forward.nPosition, nAt) << nChunk;
            EXPECT_EQ(forward.nLength, 5u);
            const SearchResult backward = SearchSource(source, pattern, 60, Options(true, false, nChunk, GetParam()), nullptr);
            EXPECT_EQ(backward.nOutcome, SearchOutcome::Found) << nChunk << " " << nAt;
            EXPECT_EQ(backward.nPosition, nAt) << nChunk;
            // Past it forward and at it backward, the search finds nothing more.
            EXPECT_EQ(SearchSource(source, pattern, nAt + 1, Options(false, false, nChunk, GetParam()), nullptr).nOutcome, SearchOutcome::NotFound);
            EXPECT_EQ(SearchSource(source, pattern, nAt, Options(true, false, nChunk, GetParam()), nullptr).nOutcome, SearchOutcome::NotFound);
        }
    }
}

// Background bytes with patterns placed at the given positions.
std::vector<std::uint8_t> With(std::initializer_list<std::pair<std::size_t, std::vector<std::uint8_t>>> placed)
{
    std::vector<std::uint8_t> bytes = Background(200);
    for (const auto& [nAt, what] : placed)
        Place(bytes, nAt, what);
    return bytes;
}

std::vector<std::uint8_t> Text(const char* psz)
{
    return std::vector<std::uint8_t>(psz, psz + std::char_traits<char>::length(psz));
}

TEST(SearchSource, PatternsDirectionsAndWrapping)
{
    const CAsciiCase ascii;
    struct Case {
        const char* pszName;
        std::vector<std::uint8_t> bytes;
        SearchPattern pattern;
        std::uint64_t nFrom;
        bool bBackward, bWrap;
        SearchOutcome nOutcome;
        std::uint64_t nPosition;
        bool bWrapped;
    };
    const SearchOutcome found = SearchOutcome::Found, none = SearchOutcome::NotFound;
    const auto oneAt50 = With({ { 50, { 0x80, 0x81 } } });
    const auto twoMatches = With({ { 20, { 0x80, 0x81 } }, { 120, { 0x80, 0x81 } } });
    const auto run = With({ { 10, { 0x80, 0x80, 0x80, 0x80 } } });
    const auto integers = With({ { 70, { 0x82, 0x81 } }, { 90, { 0x81, 0x82 } } });
    const auto utf16 = With({ { 60, { 'h', 0, 0xC9, 0 } }, { 100, { 0, 'h', 0, 0xC9 } } });
    const Case cases[] = {
        { "the first byte", With({ { 0, { 0x80, 0x81 } } }), Hex("80 81"), 0, false, false, found, 0, false },
        { "the last byte", With({ { 198, { 0x80, 0x81 } } }), Hex("80 81"), 0, false, false, found, 198, false },
        { "the last byte backward", With({ { 198, { 0x80, 0x81 } } }), Hex("80 81"), 200, true, false, found, 198, false },
        { "forward from the match", oneAt50, Hex("80 81"), 50, false, false, found, 50, false },
        { "forward past the match", oneAt50, Hex("80 81"), 51, false, false, none, 0, false },
        { "backward from the match", oneAt50, Hex("80 81"), 50, true, false, none, 0, false },
        { "backward from after it", oneAt50, Hex("80 81"), 51, true, false, found, 50, false },
        { "overlapping, the first", run, Hex("80 80"), 0, false, false, found, 10, false },
        { "overlapping, one on", run, Hex("80 80"), 11, false, false, found, 11, false },
        { "overlapping, the last", run, Hex("80 80"), 12, false, false, found, 12, false },
        { "overlapping, none left", run, Hex("80 80"), 13, false, false, none, 0, false },
        { "overlapping backward", run, Hex("80 80"), 200, true, false, found, 12, false },
        { "overlapping backward, one back", run, Hex("80 80"), 12, true, false, found, 11, false },
        { "a wildcard", With({ { 30, { 0x80, 0x55, 0x81 } } }), Hex("80 ?? 81"), 0, false, false, found, 30, false },
        { "a wildcard digit", With({ { 30, { 0x80, 0x55, 0x81 } } }), Hex("80 5? 81"), 0, false, false, found, 30, false },
        { "a wildcard digit, no match", With({ { 30, { 0x80, 0x55, 0x81 } } }), Hex("80 6? 81"), 0, false, false, none, 0, false },
        { "case-blind text", With({ { 40, Text("HeLLo") } }), PatternFromBytes(Text("hello"), &ascii.m_table).pattern, 0,
          false, false, found, 40, false },
        { "case-blind text backward", With({ { 40, Text("HeLLo") } }),
          PatternFromBytes(Text("hELLO"), &ascii.m_table).pattern, 200, true, false, found, 40, false },
        { "text with its case", With({ { 40, Text("HeLLo") } }), PatternFromBytes(Text("hello"), nullptr).pattern, 0, false,
          false, none, 0, false },
        { "UTF-16LE case-blind", utf16, PatternFromUtf16("H\xC3\xA9", false, true).pattern, 0, false, false, found, 60, false },
        { "UTF-16BE case-blind", utf16, PatternFromUtf16("H\xC3\xA9", true, true).pattern, 0, false, false, found, 100, false },
        { "UTF-16BE backward", utf16, PatternFromUtf16("h\xC3\x89", true, false).pattern, 200, true, false, found, 100, false },
        { "UTF-16LE with its case", utf16, PatternFromUtf16("H\xC3\xA9", false, false).pattern, 0, false, false, none, 0, false },
        { "an integer low byte first", integers, PatternFromInteger("0x8182", 2, false).pattern, 0, false, false, found, 70, false },
        { "an integer high byte first", integers, PatternFromInteger("33154", 2, true).pattern, 0, false, false, found, 90, false },
        { "an integer backward", integers, PatternFromInteger("0x8182", 2, false).pattern, 200, true, false, found, 70, false },
        { "forward, then the next", twoMatches, Hex("80 81"), 21, false, false, found, 120, false },
        { "backward, then the previous", twoMatches, Hex("80 81"), 120, true, false, found, 20, false },
        { "forward without wrapping", twoMatches, Hex("80 81"), 121, false, false, none, 0, false },
        { "forward wrapping", twoMatches, Hex("80 81"), 121, false, true, found, 20, true },
        { "backward without wrapping", twoMatches, Hex("80 81"), 20, true, false, none, 0, false },
        { "backward wrapping", twoMatches, Hex("80 81"), 20, true, true, found, 120, true },
        { "wrapping to a match over the start", oneAt50, Hex("80 81"), 51, false, true, found, 50, true },
        { "wrapping backward to the start", oneAt50, Hex("80 81"), 50, true, true, found, 50, true },
        { "no match, wrapped", oneAt50, Hex("80 82"), 100, false, true, none, 0, true },
        { "no match backward, wrapped", oneAt50, Hex("80 82"), 100, true, true, none, 0, true },
        { "from the start nothing wraps", oneAt50, Hex("80 82"), 0, false, true, none, 0, false },
        { "from the end nothing wraps", oneAt50, Hex("80 82"), 200, true, true, none, 0, false },
        { "from past the end", oneAt50, Hex("80 81"), 1000, false, false, none, 0, false },
        { "from past the end, wrapping", oneAt50, Hex("80 81"), 1000, false, true, found, 50, true },
        { "backward from past the end", oneAt50, Hex("80 81"), 1000, true, false, found, 50, false },
        { "longer than the data", { 0x80, 0x81 }, Hex("80 81 82"), 0, false, true, none, 0, false },
        { "as long as the data", { 0x80, 0x81 }, Hex("80 81"), 0, true, true, found, 0, true },
        { "an empty pattern", oneAt50, SearchPattern(), 0, false, true, none, 0, false },
        { "an empty source", {}, Hex("80"), 0, false, true, none, 0, false },
    };
    for (const Case& c : cases) {
        // Chunks shorter than the pattern, a few bytes and the usual size, read ahead or not.
        for (std::size_t nChunk : { std::size_t(1), std::size_t(3), std::size_t(16), kSearchChunk }) {
            for (bool bReadAhead : { false, true }) {
                CVectorSource source(c.bytes);
                const SearchResult result =
                    SearchSource(source, c.pattern, c.nFrom, Options(c.bBackward, c.bWrap, nChunk, bReadAhead), nullptr);
                const std::string strCase = std::string(c.pszName) + " " + std::to_string(nChunk) + (bReadAhead ? " ahead" : "");
                EXPECT_EQ(result.nOutcome, c.nOutcome) << strCase;
                EXPECT_EQ(result.bWrapped, c.bWrapped) << strCase;
                if (c.nOutcome == found) {
                    EXPECT_EQ(result.nPosition, c.nPosition) << strCase;
                    EXPECT_EQ(result.nLength, c.pattern.GetLength()) << strCase;
                }
            }
        }
    }
}

TEST_P(SearchReading, ReadFailureStopsTheSearchAtItsPosition)
{
    struct Case {
        const char* pszName;
        std::size_t nMatchAt;
        std::uint64_t nFrom;
        bool bBackward, bWrap;
        SearchOutcome nOutcome;
        std::uint64_t nPosition;
    };
    const SearchOutcome failed = SearchOutcome::ReadFailed, found = SearchOutcome::Found;
    // Reads fail from 100 on; chunks of 16 bytes.
    const Case cases[] = {
        { "forward to a match beyond", 150, 0, false, false, failed, 100 },
        { "forward to a match before", 50, 0, false, false, found, 50 },
        { "forward to a match in the failing chunk", 97, 0, false, false, found, 97 },
        { "forward to a match over the failure", 99, 0, false, false, failed, 100 },
        { "forward from beyond", 50, 120, false, true, failed, 120 },
        { "backward to a match beyond", 50, 200, true, false, failed, 184 },  // the first chunk read fails
        { "backward from a little beyond", 50, 120, true, false, failed, 105 },
        { "backward below it", 50, 90, true, false, found, 50 },
        { "wrapping into it", 50, 60, false, true, failed, 100 },
    };
    for (const Case& c : cases) {
        CSyntheticSource source(200);
        source.Place(c.nMatchAt, { 0x80, 0x81 });
        source.FailFrom(100);
        const SearchResult result = SearchSource(source, Hex("80 81"), c.nFrom, Options(c.bBackward, c.bWrap, 16, GetParam()), nullptr);
        EXPECT_EQ(result.nOutcome, c.nOutcome) << c.pszName;
        EXPECT_EQ(result.nPosition, c.nPosition) << c.pszName;
    }
    // A whole chunk read at once fails as a whole: what lies above the failure is unknown.
    CSyntheticSource source(200);
    source.Place(50, { 0x80, 0x81 });
    source.FailFrom(100);
    const SearchResult result = SearchSource(source, Hex("80 81"), 200, Options(true, false, kSearchChunk, GetParam()), nullptr);
    EXPECT_EQ(result.nOutcome, SearchOutcome::ReadFailed);
    EXPECT_EQ(result.nPosition, 100u);
}

TEST_P(SearchReading, ProgressEveryChunkAndCancel)
{
    CSyntheticSource source(200);
    source.Place(190, { 0x80, 0x81 });
    CRecordingProgress stopAtOnce(1);
    const SearchResult cancelled = SearchSource(source, Hex("80 81"), 0, Options(false, false, 16, GetParam()), &stopAtOnce);
    EXPECT_EQ(cancelled.nOutcome, SearchOutcome::Cancelled);
    EXPECT_EQ(stopAtOnce.m_nCalls, 1);
    EXPECT_EQ(stopAtOnce.m_nLastDone, 16u);
    EXPECT_EQ(stopAtOnce.m_nTotal, 200u);

    CRecordingProgress stopLater(3);
    EXPECT_EQ(SearchSource(source, Hex("80 82"), 200, Options(true, false, 16, GetParam()), &stopLater).nOutcome, SearchOutcome::Cancelled);
    EXPECT_EQ(stopLater.m_nLastDone, 48u);

    // Left to go on, it hears after every chunk but the last of each part, up to all the bytes
    // of both parts: 100 bytes from the start on, then 101 before it.
    CRecordingProgress goOn;
    const SearchResult wrapped = SearchSource(source, Hex("80 82"), 100, Options(false, true, 16, GetParam()), &goOn);
    EXPECT_EQ(wrapped.nOutcome, SearchOutcome::NotFound);
    EXPECT_EQ(goOn.m_nTotal, 100u + 101u);  // the part before the start reads the bytes a match there would
    EXPECT_EQ(goOn.m_nCalls, 6 + 6);
    EXPECT_EQ(goOn.m_nLastDone, 100u + 96u);

    CRecordingProgress cancelAfterWrap(8);
    const SearchResult late = SearchSource(source, Hex("80 82"), 100, Options(false, true, 16, GetParam()), &cancelAfterWrap);
    EXPECT_EQ(late.nOutcome, SearchOutcome::Cancelled);
    EXPECT_TRUE(late.bWrapped);
}

// Reading ahead, the chunks are read one at a time in the file's order, each byte once (the
// bytes kept from one chunk for the next are not read again), however many chunks the range
// takes; a match found early leaves the rest of the file unread but for a few chunks ahead.
TEST(SearchSource, ReadingAheadReadsEachByteOnceInOrder)
{
    struct Case {
        const char* pszName;
        std::uint64_t nSize;
        std::uint64_t nMatchAt;  // none past the size
        std::uint64_t nFrom;
        bool bWrap;
        // The spans of bytes read in turn: the range after nFrom, then the one before it.
        std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;
    };
    const std::uint64_t none = ~std::uint64_t(0);
    const Case cases[] = {
        { "one chunk", 10, none, 0, false, { { 0, 10 } } },
        { "fewer chunks than read ahead", 40, none, 0, false, { { 0, 40 } } },
        { "exactly the chunks read ahead and one", 80, none, 0, false, { { 0, 80 } } },
        { "many chunks", 1000, none, 0, false, { { 0, 1000 } } },
        { "a chunk and a byte", 17, none, 0, false, { { 0, 17 } } },
        { "from the middle, wrapping", 1000, none, 500, true, { { 500, 1000 }, { 0, 501 } } },
        { "a match in the last byte", 1000, 998, 0, false, { { 0, 1000 } } },
    };
    for (const Case& c : cases) {
        CLoggingSource source(c.nSize);
        if (c.nMatchAt < c.nSize)
            source.Place(c.nMatchAt, { 0x80, 0x81 });
        const SearchResult result = SearchSource(source, Hex("80 81"), c.nFrom, Options(false, c.bWrap, 16, true), nullptr);
        EXPECT_EQ(result.nOutcome, c.nMatchAt < c.nSize ? SearchOutcome::Found : SearchOutcome::NotFound) << c.pszName;
        EXPECT_EQ(source.Overlapping(), 0) << c.pszName;
        const std::vector<CLoggingSource::Range> reads = source.Reads();
        std::size_t nRead = 0;
        for (const auto& [nFirst, nEnd] : c.spans) {
            for (std::uint64_t nAt = nFirst; nAt < nEnd; nAt += reads[nRead++].nCount) {
                ASSERT_LT(nRead, reads.size()) << c.pszName << " ends before " << nAt;
                ASSERT_EQ(reads[nRead].nPosition, nAt) << c.pszName << " read " << nRead;
                ASSERT_LE(reads[nRead].nCount, 16u) << c.pszName << " read " << nRead;
                ASSERT_LE(nAt + reads[nRead].nCount, nEnd) << c.pszName << " read " << nRead;
            }
        }
        EXPECT_EQ(nRead, reads.size()) << c.pszName << ": more reads than the spans";
    }

    CLoggingSource large(std::uint64_t(1) << 30);
    large.Place(100, { 0x80, 0x81 });
    const SearchResult early = SearchSource(large, Hex("80 81"), 0, Options(false, false, 16, true), nullptr);
    EXPECT_EQ(early.nOutcome, SearchOutcome::Found);
    EXPECT_EQ(early.nPosition, 100u);
    EXPECT_LT(large.BytesRead(), 1024u);
}

TEST(SearchSource, SixteenGibibytesOfZeros)
{
    const std::uint64_t nSize = std::uint64_t(16) << 30;
    const std::uint64_t nNearEnd = nSize - 1000;
    const std::uint64_t nOver4GiB = (std::uint64_t(4) << 30) - 3;  // straddles the 32-bit boundary
    const std::uint64_t nNearStart = 1000;
    CSyntheticSource source(nSize);
    const std::vector<std::uint8_t> what = { 0xDE, 0xAD, 0xBE, 0xEF, 0x01, 0x02, 0x03, 0x04 };
    for (std::uint64_t nAt : { nNearStart, nOver4GiB, nNearEnd })
        source.Place(nAt, what);
    const SearchPattern pattern = Hex("DE AD BE EF 01 02 03 04");
    const std::uint64_t nWindow = std::uint64_t(64) << 20;

    const SearchResult forward = SearchSource(source, pattern, nSize - nWindow, Options(false, false), nullptr);
    EXPECT_EQ(forward.nOutcome, SearchOutcome::Found);
    EXPECT_EQ(forward.nPosition, nNearEnd);
    EXPECT_LE(source.ReadCount(), 65);  // in large chunks
    const SearchResult backward = SearchSource(source, pattern, nSize, Options(true, false), nullptr);
    EXPECT_EQ(backward.nOutcome, SearchOutcome::Found);
    EXPECT_EQ(backward.nPosition, nNearEnd);

    EXPECT_EQ(SearchSource(source, pattern, nOver4GiB - nWindow, Options(false, false), nullptr).nPosition, nOver4GiB);
    EXPECT_EQ(SearchSource(source, pattern, nOver4GiB + nWindow, Options(true, false), nullptr).nPosition, nOver4GiB);

    const SearchResult wrapped = SearchSource(source, pattern, nNearEnd + 1, Options(false, true), nullptr);
    EXPECT_EQ(wrapped.nPosition, nNearStart);
    EXPECT_TRUE(wrapped.bWrapped);
    const SearchResult wrappedBack = SearchSource(source, pattern, nNearStart, Options(true, true), nullptr);
    EXPECT_EQ(wrappedBack.nPosition, nNearEnd);
    EXPECT_TRUE(wrappedBack.bWrapped);
}

// The positions where every byte lies in its position's set, tried one by one.
std::vector<std::size_t> EveryMatch(const SearchPattern& pattern, const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::size_t> matches;
    for (std::size_t i = 0; i + pattern.GetLength() <= bytes.size(); ++i) {
        std::size_t k = 0;
        while (k < pattern.GetLength() && pattern.GetSet(k).Has(bytes[i + k]))
            ++k;
        if (k == pattern.GetLength())
            matches.push_back(i);
    }
    return matches;
}

// Both finders of a pattern: the pair filter where it serves, and Horspool's search always.
struct Finders {
    explicit Finders(const SearchPattern& pattern) : m_pattern(pattern), m_finder(pattern), m_horspool(pattern) {}

    // Each finds the first and the last of the matches that trying every position finds.
    void ExpectAgree(const std::vector<std::uint8_t>& bytes, const std::string& strCase) const
    {
        const std::vector<std::size_t> matches = EveryMatch(m_pattern, bytes);
        const std::size_t nFirst = matches.empty() ? PatternFinder::npos : matches.front();
        const std::size_t nLast = matches.empty() ? PatternFinder::npos : matches.back();
        EXPECT_EQ(m_finder.FindFirst(bytes.data(), bytes.size()), nFirst) << strCase;
        EXPECT_EQ(m_finder.FindLast(bytes.data(), bytes.size()), nLast) << strCase;
        EXPECT_EQ(m_horspool.FindFirst(bytes.data(), bytes.size()), nFirst) << strCase;
        EXPECT_EQ(m_horspool.FindLast(bytes.data(), bytes.size()), nLast) << strCase;
    }

    const SearchPattern& m_pattern;
    const PatternFinder m_finder;
    const HorspoolFinder m_horspool;
};

// Horspool on byte sets against trying every position, over a small alphabet that makes
// partial matches common, with exact bytes, wildcards, letter pairs and half-known bytes.
TEST(PatternFinder, AgreesWithTryingEveryPosition)
{
    std::uint32_t nSeed = 7;
    auto next = [&](std::uint32_t nLimit) {
        nSeed = nSeed * 1103515245u + 12345u;
        return (nSeed >> 16) % nLimit;
    };
    for (int nRound = 0; nRound < 3000; ++nRound) {
        std::vector<ByteSet> sets(1 + next(6));
        for (ByteSet& set : sets) {
            switch (next(4)) {
            case 0: set = ByteSet::Masked(0, 0); break;
            case 1: set = ByteSet::Masked(static_cast<std::uint8_t>(next(4)), 0x0F); break;
            case 2: set = ByteSet::Of(static_cast<std::uint8_t>(next(4))); set.Add(static_cast<std::uint8_t>(next(4) | 0x10)); break;
            default: set = ByteSet::Of(static_cast<std::uint8_t>(next(4))); break;
            }
        }
        const SearchPattern pattern(sets);
        std::vector<std::uint8_t> bytes(next(40));
        for (std::uint8_t& b : bytes)
            b = static_cast<std::uint8_t>(next(4) | (next(4) == 0 ? 0x10 : 0));
        Finders(pattern).ExpectAgree(bytes, pattern.ToHex());
    }
}

// The pair filter takes the patterns with a position it can test in two masked compares of at
// most 16 bytes; the rest fall back to Horspool's search, and the finder agrees either way.
TEST(PairFilter, TakesThePatternsItCanTest)
{
    const CAsciiCase ascii;
    auto set = [](std::initializer_list<std::uint8_t> bytes) {
        ByteSet result;
        for (std::uint8_t b : bytes)
            result.Add(b);
        return result;
    };
    const ByteSet any = ByteSet::Masked(0, 0);
    ByteSet seventeen = ByteSet::Masked(0x80, 0xF0);
    seventeen.Add(0x00);
    struct Case {
        const char* pszName;
        SearchPattern pattern;
        bool bUsable;
    };
    const Case cases[] = {
        { "exact bytes", Hex("80 81 82"), true },
        { "one byte", Hex("80"), true },
        { "case-blind letters", PatternFromBytes(Text("Hi"), &ascii.m_table).pattern, true },
        { "a known high digit", Hex("8? 9?"), true },
        { "sixteen bytes in one term", SearchPattern({ ByteSet::Masked(0x80, 0xF0) }), true },
        { "two terms", SearchPattern({ set({ 0xA3, 0xC2, 0xC3 }) }), true },
        { "one position it can test among wildcards", SearchPattern({ any, set({ 0x80 }), any }), true },
        { "three terms", SearchPattern({ set({ 0x01, 0x02, 0x04 }) }), false },
        { "seventeen bytes", SearchPattern({ seventeen }), false },
        { "wildcards only", Hex("?? ??"), false },
        { "wide sets and wildcards", SearchPattern({ ByteSet::Masked(0x80, 0xC0), any, set({ 0x01, 0x02, 0x04 }) }), false },
        { "empty", SearchPattern(), false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PairFilter(c.pattern).IsUsable(), c.bUsable) << c.pszName;
        if (c.pattern.GetLength() == 0)
            continue;
        // A match of the pattern's least bytes, one position off from it, and one at the end.
        std::vector<std::uint8_t> match;
        for (std::size_t k = 0; k < c.pattern.GetLength(); ++k) {
            int b = 0;
            while (!c.pattern.GetSet(k).Has(static_cast<std::uint8_t>(b)))
                ++b;
            match.push_back(static_cast<std::uint8_t>(b));
        }
        std::vector<std::uint8_t> bytes = Background(100);
        Place(bytes, 17, match);
        Place(bytes, 18, match);
        Place(bytes, bytes.size() - match.size(), match);
        Finders(c.pattern).ExpectAgree(bytes, c.pszName);
    }
}

// Matches of a pattern that take each byte of each position's set in turn.
class CMatches {
public:
    explicit CMatches(const SearchPattern& pattern) : m_members(pattern.GetLength())
    {
        for (std::size_t k = 0; k < pattern.GetLength(); ++k) {
            for (int b = 0; b < 256; ++b) {
                if (pattern.GetSet(k).Has(static_cast<std::uint8_t>(b)))
                    m_members[k].push_back(static_cast<std::uint8_t>(b));
            }
        }
    }
    // The nPick-th match: position k takes its set's byte nPick + k, counting round.
    std::vector<std::uint8_t> Match(std::size_t nPick) const
    {
        std::vector<std::uint8_t> bytes;
        for (std::size_t k = 0; k < m_members.size(); ++k)
            bytes.push_back(m_members[k][(nPick + k) % m_members[k].size()]);
        return bytes;
    }

private:
    std::vector<std::vector<std::uint8_t>> m_members;
};

// Sets made by a rule for each position up to a length.
SearchPattern Made(std::size_t nLength, ByteSet (*pfnSet)(std::size_t))
{
    std::vector<ByteSet> sets;
    for (std::size_t k = 0; k < nLength; ++k)
        sets.push_back(pfnSet(k));
    return SearchPattern(sets);
}

// Every kind of pattern Find makes, at lengths around the scan's blocks of 16 starts, over the
// placements a vector scan can get wrong: each alignment of a match to the blocks, the first
// and last byte, overlapping matches, near misses that differ from a match in one position
// (so that whichever two positions a filter tests, some near misses pass them), and chunks
// that cut matches.
TEST(PatternFinder, EveryKindOfPatternAgreesWithTryingEveryPosition)
{
    const CAsciiCase ascii;
    const std::string strLetters = "The Quick Brown Fox Jumps Over The Lazy Dog, Sphinx Of Black Quartz, Judge My Vow! ";
    auto text = [&](std::size_t nLength) {
        std::vector<std::uint8_t> bytes;
        while (bytes.size() < nLength)
            bytes.push_back(static_cast<std::uint8_t>(strLetters[bytes.size() % strLetters.size()]));
        return bytes;
    };
    auto utf16 = [&](std::size_t nLength, bool bBigEndian) {
        const std::vector<std::uint8_t> chars = text(nLength / 2);
        return PatternFromUtf16(std::string(chars.begin(), chars.end()), bBigEndian, true).pattern;
    };
    struct Case {
        std::string strName;
        SearchPattern pattern;
    };
    std::vector<Case> cases;
    for (std::size_t nLength : { 1, 2, 3, 16, 17, 255 }) {
        const std::string strLength = " of " + std::to_string(nLength);
        cases.push_back({ "bytes" + strLength, Made(nLength, [](std::size_t k) { return ByteSet::Of(static_cast<std::uint8_t>(0x80 + k * 37 % 128)); }) });
        cases.push_back({ "case-blind text" + strLength, PatternFromBytes(text(nLength), &ascii.m_table).pattern });
        cases.push_back({ "wildcards among bytes" + strLength, Made(nLength, [](std::size_t k) {
                              return k % 3 == 1 ? ByteSet::Masked(0, 0) : ByteSet::Of(static_cast<std::uint8_t>(0x90 + k % 7));
                          }) });
        cases.push_back({ "half-known bytes" + strLength, Made(nLength, [](std::size_t k) {
                              return ByteSet::Masked(static_cast<std::uint8_t>(0x80 + k % 5 * 0x10 + k % 3), k % 2 ? 0xF0 : 0x0F);
                          }) });
        cases.push_back({ "one byte over and over" + strLength, Made(nLength, [](std::size_t) { return ByteSet::Of(0x80); }) });
        cases.push_back({ "every position a wildcard" + strLength, Made(nLength, [](std::size_t) { return ByteSet::Masked(0, 0); }) });
        cases.push_back({ "wide sets" + strLength, Made(nLength, [](std::size_t k) {
                              return ByteSet::Masked(static_cast<std::uint8_t>(0x80 + k % 2 * 0x40), 0xC0);
                          }) });
        cases.push_back({ "three bytes a set" + strLength, Made(nLength, [](std::size_t k) {
                              ByteSet set = ByteSet::Of(static_cast<std::uint8_t>(0xA3 + k % 4));
                              set.Add(0xC2);
                              set.Add(0xC3);
                              return set;
                          }) });
        if (nLength % 2 == 0) {
            cases.push_back({ "UTF-16LE case-blind" + strLength, utf16(nLength, false) });
            cases.push_back({ "UTF-16BE case-blind" + strLength, utf16(nLength, true) });
        }
    }
    for (const char* pszInteger : { "0x80", "-2", "0x1234", "0x7FFFFFFF", "0x0102030405060708" }) {
        for (int nBytes : { 1, 2, 4, 8 }) {
            const PatternBuild integer = PatternFromInteger(pszInteger, nBytes, nBytes == 4);
            if (integer.strError.empty())
                cases.push_back({ std::string("integer ") + pszInteger + " of " + std::to_string(nBytes), integer.pattern });
        }
    }

    for (const Case& c : cases) {
        const std::size_t nLength = c.pattern.GetLength();
        const Finders finders(c.pattern);
        const CMatches matchOf(c.pattern);
        // A match at each alignment to the blocks from the start, and one as far from the end.
        for (std::size_t nAt = 0; nAt < 32; ++nAt) {
            std::vector<std::uint8_t> bytes = Background(2 * nLength + 64, static_cast<std::uint32_t>(nAt + 1));
            Place(bytes, nAt, matchOf.Match(nAt));
            Place(bytes, bytes.size() - nLength - nAt, matchOf.Match(nAt + 1));
            finders.ExpectAgree(bytes, c.strName + " at " + std::to_string(nAt));
        }
        // Matches overlapping each other wherever the pattern allows: one match laid over the
        // next, a byte on each time.
        std::vector<std::uint8_t> overlaid = Background(3 * nLength + 40);
        for (std::size_t nAt = 5; nAt < 5 + nLength + 20; ++nAt)
            Place(overlaid, nAt, matchOf.Match(0));
        finders.ExpectAgree(overlaid, c.strName + " overlaid");
        // A near miss for each position whose set leaves a byte out, background between them.
        std::vector<std::uint8_t> misses;
        for (std::size_t k = 0; k < nLength; ++k) {
            const ByteSet& set = c.pattern.GetSet(k);
            int nOut = 0;
            while (nOut < 256 && set.Has(static_cast<std::uint8_t>(nOut)))
                ++nOut;
            if (nOut == 256)
                continue;
            std::vector<std::uint8_t> miss = matchOf.Match(k);
            miss[k] = static_cast<std::uint8_t>(nOut);
            const std::vector<std::uint8_t> gap = Background(k % 19, static_cast<std::uint32_t>(k));
            misses.insert(misses.end(), miss.begin(), miss.end());
            misses.insert(misses.end(), gap.begin(), gap.end());
        }
        finders.ExpectAgree(misses, c.strName + " near misses");
        // Through chunks that cut the matches, forward and backward.
        std::vector<std::uint8_t> bytes = Background(3 * nLength + 100);
        Place(bytes, nLength + 13, matchOf.Match(2));
        const std::vector<std::size_t> matches = EveryMatch(c.pattern, bytes);
        CVectorSource source(bytes);
        for (std::size_t nChunk : { std::size_t(1), std::size_t(37), std::size_t(64) }) {
            const SearchResult forward = SearchSource(source, c.pattern, 0, Options(false, false, nChunk), nullptr);
            const SearchResult backward = SearchSource(source, c.pattern, bytes.size(), Options(true, false, nChunk), nullptr);
            ASSERT_EQ(forward.nOutcome, SearchOutcome::Found) << c.strName << " " << nChunk;
            ASSERT_EQ(backward.nOutcome, SearchOutcome::Found) << c.strName << " " << nChunk;
            EXPECT_EQ(forward.nPosition, matches.front()) << c.strName << " " << nChunk;
            EXPECT_EQ(backward.nPosition, matches.back()) << c.strName << " " << nChunk;
        }
    }
}

}  // namespace
