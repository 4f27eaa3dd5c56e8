/*
 * Drives a PairReader over two synthetic sources with the same byte pattern, so a chunk's
 * position, length and bytes can all be predicted. One test counts raw reads to tell a chunk that
 * was reused from one that was read again. The other shares a pair of counters between both
 * sources to show that their reads never overlap, even when a read ahead is still pending.
 */
#include "core/PairReader.h"

#include "SyntheticSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace {

using core_tests::CSyntheticSource;

std::uint8_t PatternAt(std::uint64_t n)
{
    return static_cast<std::uint8_t>(n * 13 + 5);
}

// A source that counts how many reads are inside it at once.
class CWatchedSource : public CSyntheticSource {
public:
    CWatchedSource(std::uint64_t nSize, std::atomic<int>& nInside, std::atomic<int>& nMost)
        : CSyntheticSource(nSize, PatternAt), m_nInside(nInside), m_nMost(nMost)
    {
    }
    std::size_t Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
    {
        const int nNow = ++m_nInside;
        int nMost = m_nMost;
        // A failed exchange reloads nMost, so the loop ends once another thread has stored a peak
        // at least as high.
        while (nNow > nMost && !m_nMost.compare_exchange_weak(nMost, nNow)) {
        }
        const std::size_t nRead = CSyntheticSource::Read(nPosition, pBuffer, nCount);
        --m_nInside;
        return nRead;
    }

private:
    std::atomic<int>& m_nInside;
    std::atomic<int>& m_nMost;
};

bool HoldsBytesOf(const qcore::PairReader::Chunk& chunk, std::uint64_t nAt, std::size_t nCount)
{
    if (chunk.nAt != nAt || chunk.nRead != nCount)
        return false;
    for (std::size_t i = 0; i < nCount; ++i) {
        if (chunk.pFirst[i] != PatternAt(nAt + i) || chunk.pSecond[i] != PatternAt(nAt + i))
            return false;
    }
    return true;
}

TEST(PairReader, TheChunkReadAheadIsTakenAndAWrongGuessIsReadAgain)
{
    CSyntheticSource first(1000, PatternAt), second(1000, PatternAt);
    qcore::PairReader reader(first, second, 100);
    EXPECT_TRUE(HoldsBytesOf(reader.Read(0, 100), 0, 100));
    EXPECT_TRUE(HoldsBytesOf(reader.Read(0, 100), 0, 100));  // the chunk held: no read
    EXPECT_EQ(first.ReadCount(), 1);

    reader.ReadAhead(100, 100);
    EXPECT_TRUE(HoldsBytesOf(reader.Read(100, 100), 100, 100));
    EXPECT_EQ(first.ReadCount(), 2);
    EXPECT_EQ(second.ReadCount(), 2);

    reader.ReadAhead(200, 100);
    EXPECT_TRUE(HoldsBytesOf(reader.Read(500, 100), 500, 100));  // not the one read ahead
    EXPECT_TRUE(HoldsBytesOf(reader.Read(200, 30), 200, 30));     // nor is this: the count differs
    // Two reads before, then one ahead at 200, one at 500 and one for the 30 bytes at 200.
    EXPECT_EQ(first.ReadCount(), 5);
    // No more than a chunk at once, and what both sources gave.
    second.FailFrom(960);
    // The 500 asked for are cut to the chunk's 100, and the second source stops at 960, leaving
    // 60.
    EXPECT_TRUE(HoldsBytesOf(reader.Read(900, 500), 900, 60));
}

TEST(PairReader, OneReadAtATime)
{
    std::atomic<int> nInside{ 0 }, nMost{ 0 };
    CWatchedSource first(1 << 20, nInside, nMost), second(1 << 20, nInside, nMost);
    {
        qcore::PairReader reader(first, second, 4096);
        for (std::uint64_t nAt = 0; nAt + 3 * 4096 <= (1 << 20); nAt += 4096) {
            // The guess is always one chunk short of the read that follows, so each pass has two
            // reads that could collide.
            reader.ReadAhead(nAt + 4096, 4096);
            ASSERT_TRUE(HoldsBytesOf(reader.Read(nAt + 2 * 4096, 4096), nAt + 2 * 4096, 4096));
        }
        reader.ReadAhead(0, 4096);  // still under way when the reader goes
    }
    EXPECT_EQ(nMost.load(), 1);
    // Zero here means the reader's destructor left no read running inside the sources.
    EXPECT_EQ(nInside.load(), 0);
}

}  // namespace
