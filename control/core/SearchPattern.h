#pragma once
// What Find looks for: a sequence of byte sets, each position matching any byte of its set (one
// byte, a wildcard, the two cases of a letter). Built from hexadecimal bytes, from text the
// caller encoded in a single-byte character set, from text as UTF-16, or from an integer; each
// builder refuses bad input with the reason, a sentence the dialog shows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qcore {

// The bytes one position matches.
class ByteSet {
public:
    static ByteSet Of(std::uint8_t b);
    // The bytes whose bits under nMask equal nValue's: all bytes with a mask of 0.
    static ByteSet Masked(std::uint8_t nValue, std::uint8_t nMask);

    void Add(std::uint8_t b) { m_anBits[b >> 6] |= std::uint64_t(1) << (b & 63); }
    bool Has(std::uint8_t b) const { return (m_anBits[b >> 6] >> (b & 63)) & 1; }
    // The least byte of the set; 0 for an empty one.
    std::uint8_t Lowest() const;
    bool operator==(const ByteSet& other) const;

private:
    std::uint64_t m_anBits[4] = {};
};

class SearchPattern {
public:
    SearchPattern() = default;
    explicit SearchPattern(std::vector<ByteSet> sets) : m_sets(std::move(sets)) {}

    std::size_t GetLength() const { return m_sets.size(); }
    const ByteSet& GetSet(std::size_t nIndex) const { return m_sets[nIndex]; }

    // Whether the GetLength() bytes at pBytes match.
    bool MatchesAt(const std::uint8_t* pBytes) const;

    // The pattern as PatternFromHex reads it: "DE AD ?? EF", with "D?" or "?E" where one digit
    // is known. A position that hexadecimal cannot write (a letter's two cases) shows its least
    // byte, so a case-blind pattern prints one case of the text it was built from.
    std::string ToHex() const;

    bool operator==(const SearchPattern& other) const { return m_sets == other.m_sets; }

private:
    std::vector<ByteSet> m_sets;
};

// A pattern, or why the input was refused (strError; the pattern is then empty).
struct PatternBuild {
    SearchPattern pattern;
    std::string strError;
};

// Hexadecimal bytes as ReadHexText reads them, where "?" stands for a digit that matches any
// ("DE AD ?? EF", "dead??ef", "D?" for D0-DF).
PatternBuild PatternFromHex(const std::string& strText);

// For each byte, the other byte that is the same letter in the other case, or itself: what a
// character set gives for case-blind search.
using CaseTable = std::uint8_t[256];

// Text the caller encoded; with a case table each byte also matches its other case.
PatternBuild PatternFromBytes(const std::vector<std::uint8_t>& bytes, const CaseTable* pCase);

// UTF-8 text as UTF-16. bIgnoreCase matches each letter's other cases by simple case folding
// where they differ in the low byte alone: ASCII, Latin-1, Latin Extended-A, Greek and the
// basic Cyrillic letters. Letters whose other case lies in another block of 256 (y with
// diaeresis, the micro sign, long s, dotted and dotless i) match their own case only.
PatternBuild PatternFromUtf16(const std::string& strUtf8, bool bBigEndian, bool bIgnoreCase);

// An integer of nBytes (1, 2, 4 or 8) in either byte order: decimal, or hexadecimal after "0x",
// negative after a leading minus; blanks around it are ignored. nBytes holds the values from
// the least signed one to the greatest unsigned one (-128 to 255 for a byte); a negative value
// is stored in two's complement.
PatternBuild PatternFromInteger(const std::string& strText, int nBytes, bool bBigEndian);

}  // namespace qcore
