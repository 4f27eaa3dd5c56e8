#include "PairFilter.h"

#include <vector>

// SSE2, which every x86_64 processor has. The i686 tree is compiled for processors without it,
// so there the scan is compiled for SSE2 on its own and runs where CPUID reports it.
#if defined(__SSE2__) || (defined(__GNUC__) && defined(__i386__))
#define QCORE_PAIR_VECTORS 1
#include <emmintrin.h>
#endif
#if defined(QCORE_PAIR_VECTORS) && !defined(__SSE2__)
#include <cpuid.h>
#define QCORE_VECTOR_CODE __attribute__((target("sse2")))
#else
#define QCORE_VECTOR_CODE
#endif

namespace qcore {

namespace {
constexpr std::size_t kLanes = 16;
constexpr unsigned kMaxMembers = 16;

bool HasVectorCompares()
{
#if defined(__SSE2__)
    return true;
#elif defined(QCORE_PAIR_VECTORS)
    static const bool bSse2 = [] {
        unsigned nA = 0, nB = 0, nC = 0, nD = 0;
        return __get_cpuid(1, &nA, &nB, &nC, &nD) != 0 && (nD & bit_SSE2) != 0;
    }();
    return bSse2;
#else
    return false;
#endif
}

// How often a byte turns up in a file, roughly: zeros fill binaries and every other byte of
// UTF-16 text, text is printable ASCII, and 0xFF pads; the rest are rare.
unsigned Commonness(std::uint8_t b)
{
    if (b == 0x00)
        return 16;
    return b == 0xFF || (b >= 0x20 && b < 0x7F) ? 4 : 1;
}

// Whether every byte whose bits under nMask are b's is in the set.
bool HoldsCube(const ByteSet& set, std::uint8_t b, std::uint8_t nMask)
{
    const auto nFree = static_cast<std::uint8_t>(~nMask);
    std::uint8_t nSub = 0;
    do {
        if (!set.Has(static_cast<std::uint8_t>((b & nMask) | nSub)))
            return false;
        nSub = static_cast<std::uint8_t>((nSub - nFree) & nFree);  // the next subset of the free bits
    } while (nSub != 0);
    return true;
}

// The set as at most two masked values, each the widest that holds its least byte not yet
// covered; false for an empty set, one of more than kMaxMembers bytes (it would pass too often
// to filter anything) and one that takes more terms. nWeight: the set's bytes' commonness.
bool TestFor(const ByteSet& set, LaneTest& test, unsigned& nWeight)
{
    ByteSet covered;
    unsigned nMembers = 0;
    int nTerms = 0;
    nWeight = 0;
    for (int n = 0; n < 256; ++n) {
        const auto b = static_cast<std::uint8_t>(n);
        if (!set.Has(b))
            continue;
        nWeight += Commonness(b);
        if (++nMembers > kMaxMembers)
            return false;
        if (covered.Has(b))
            continue;
        if (nTerms == 2)
            return false;
        std::uint8_t nMask = 0xFF;
        for (int nBit = 0; nBit < 8; ++nBit) {
            const auto nWider = static_cast<std::uint8_t>(nMask & ~(1 << nBit));
            if (HoldsCube(set, b, nWider))
                nMask = nWider;
        }
        for (int x = n; x < 256; ++x) {
            if ((x & nMask) == (b & nMask))
                covered.Add(static_cast<std::uint8_t>(x));
        }
        test.anMask[nTerms] = nMask;
        test.anValue[nTerms] = static_cast<std::uint8_t>(b & nMask);
        ++nTerms;
    }
    if (nTerms == 1) {
        test.anMask[1] = test.anMask[0];
        test.anValue[1] = test.anValue[0];
    }
    return nTerms > 0;
}

#if defined(QCORE_PAIR_VECTORS)
struct LaneVectors {
    __m128i amMask[2];
    __m128i amValue[2];
};

QCORE_VECTOR_CODE inline LaneVectors Broadcast(const LaneTest& test)
{
    LaneVectors vectors;
    for (int t = 0; t < 2; ++t) {
        vectors.amMask[t] = _mm_set1_epi8(static_cast<char>(test.anMask[t]));
        vectors.amValue[t] = _mm_set1_epi8(static_cast<char>(test.anValue[t]));
    }
    return vectors;
}

// 0xFF in each lane whose byte of the 16 at pBytes passes.
QCORE_VECTOR_CODE inline __m128i Passes(const std::uint8_t* pBytes, const LaneVectors& test)
{
    const __m128i mBytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pBytes));
    return _mm_or_si128(_mm_cmpeq_epi8(_mm_and_si128(mBytes, test.amMask[0]), test.amValue[0]),
                        _mm_cmpeq_epi8(_mm_and_si128(mBytes, test.amMask[1]), test.amValue[1]));
}

// The hits of the next of nBlocks blocks of kLanes starts that has any, a bit a start from
// nStart, the block's first start; 0 when none has. Blocks go up from nStart forward, down
// backward; nStart and nBlocks are left at the block with the hits, which is counted off.
// It calls nothing, so that its constants stay in registers.
template <bool bBackward>
QCORE_VECTOR_CODE __attribute__((noinline)) unsigned NextHits(const std::uint8_t* pA, const std::uint8_t* pB,
                                                               const LaneTest (&aTests)[2], std::size_t& nStart,
                                                               std::size_t& nBlocks)
{
    const LaneVectors first = Broadcast(aTests[0]);
    const LaneVectors second = Broadcast(aTests[1]);
    for (; nBlocks != 0; nStart = bBackward ? nStart - kLanes : nStart + kLanes) {
        --nBlocks;
        const auto nHits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(Passes(pA + nStart, first), Passes(pB + nStart, second))));
        if (nHits != 0)
            return nHits;
    }
    return 0;
}

// The whole blocks of kLanes starts among nSteps: forward from start 0 up, backward from the
// last block down, each block's candidates tried in the same order; npos when none matches.
template <bool bBackward>
std::size_t ScanBlocks(const SearchPattern& pattern, const std::size_t (&anAt)[2], const LaneTest (&aTests)[2],
                       const std::uint8_t* pBytes, std::size_t nSteps)
{
    std::size_t nBlocks = nSteps / kLanes;
    std::size_t nStart = bBackward ? nSteps - kLanes : 0;
    while (unsigned nHits = NextHits<bBackward>(pBytes + anAt[0], pBytes + anAt[1], aTests, nStart, nBlocks)) {
        do {
            const int k = bBackward ? 31 - __builtin_clz(nHits) : __builtin_ctz(nHits);
            if (pattern.MatchesAt(pBytes + nStart + k))
                return nStart + static_cast<std::size_t>(k);
            nHits &= ~(1u << k);
        } while (nHits != 0);
        nStart = bBackward ? nStart - kLanes : nStart + kLanes;
    }
    return PairFilter::npos;
}
#endif
}  // namespace

PairFilter::PairFilter(const SearchPattern& pattern) : m_pattern(pattern), m_nLength(pattern.GetLength())
{
    if (!HasVectorCompares())
        return;
    struct Candidate {
        std::size_t nAt;
        unsigned nWeight;
        LaneTest test;
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < m_nLength; ++i) {
        Candidate candidate = { i, 0, {} };
        if (TestFor(pattern.GetSet(i), candidate.test, candidate.nWeight))
            candidates.push_back(candidate);
    }
    if (candidates.empty())
        return;
    // Both pass about as often as the product of their weights says, if the bytes are
    // independent, which they are the more the farther apart.
    std::size_t nBestA = 0, nBestB = 0;
    for (std::size_t a = 0; a < candidates.size(); ++a) {
        for (std::size_t b = a + 1; b < candidates.size(); ++b) {
            const unsigned nProduct = candidates[a].nWeight * candidates[b].nWeight;
            const unsigned nBest = candidates[nBestA].nWeight * candidates[nBestB].nWeight;
            const std::size_t nDistance = candidates[b].nAt - candidates[a].nAt;
            if (nBestA == nBestB || nProduct < nBest ||
                (nProduct == nBest && nDistance > candidates[nBestB].nAt - candidates[nBestA].nAt)) {
                nBestA = a;
                nBestB = b;
            }
        }
    }
    m_anAt[0] = candidates[nBestA].nAt;
    m_anAt[1] = candidates[nBestB].nAt;
    m_aTests[0] = candidates[nBestA].test;
    m_aTests[1] = candidates[nBestB].test;
    m_bUsable = true;
}

std::size_t PairFilter::FindFirst(const std::uint8_t* pBytes, std::size_t nCount) const
{
    return Scan<false>(pBytes, nCount);
}

std::size_t PairFilter::FindLast(const std::uint8_t* pBytes, std::size_t nCount) const
{
    return Scan<true>(pBytes, nCount);
}

// The whole blocks first, then the starts left over at the far end, one by one.
template <bool bBackward>
std::size_t PairFilter::Scan(const std::uint8_t* pBytes, std::size_t nCount) const
{
    if (m_nLength == 0 || nCount < m_nLength)
        return npos;
    const std::size_t nSteps = nCount - m_nLength + 1;
#if defined(QCORE_PAIR_VECTORS)
    const std::size_t nLeft = nSteps % kLanes;
    const std::size_t nFound = ScanBlocks<bBackward>(m_pattern, m_anAt, m_aTests, pBytes, nSteps);
    if (nFound != npos)
        return nFound;
#else
    const std::size_t nLeft = nSteps;
#endif
    for (std::size_t j = 0; j < nLeft; ++j) {
        const std::size_t nStart = bBackward ? nLeft - 1 - j : nSteps - nLeft + j;
        if (m_pattern.MatchesAt(pBytes + nStart))
            return nStart;
    }
    return npos;
}

}  // namespace qcore
