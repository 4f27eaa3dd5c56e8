#include "core/ChunkReader.h"

#include "SyntheticSource.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using namespace qcore;
using core_tests::CLoggingSource;

std::uint8_t ByteAt(std::uint64_t nPosition)
{
    return static_cast<std::uint8_t>(nPosition * 7 + 3);
}

// Reads queued at once come back in the order they were started, each into its own buffer with
// what the source's Read returned for it: whole, short at a failure, nothing past the end.
TEST(ChunkReader, ReadsQueuedComeBackInOrderEachIntoItsBuffer)
{
    struct Case {
        const char* pszName;
        std::uint64_t nPosition;
        std::size_t nCount;
        std::size_t nRead;
    };
    const Case cases[] = {
        { "from the middle", 10, 5, 5 },
        { "back to the start", 0, 8, 8 },
        { "one byte", 63, 1, 1 },
        { "over the failure", 85, 10, 5 },
        { "past the end", 200, 4, 0 },
        { "the same range again", 10, 5, 5 },
    };
    CLoggingSource source(120, ByteAt);
    source.FailFrom(90);
    std::vector<std::vector<std::uint8_t>> buffers;
    for (const Case& c : cases)
        buffers.emplace_back(c.nCount, 0xEE);
    ChunkReader reader(source);
    EXPECT_EQ(reader.Wait(), 0u) << "nothing started";
    for (std::size_t i = 0; i < std::size(cases); ++i)
        reader.Start(cases[i].nPosition, buffers[i].data(), cases[i].nCount);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        ASSERT_EQ(reader.Wait(), c.nRead) << c.pszName;
        for (std::size_t k = 0; k < c.nRead; ++k)
            ASSERT_EQ(buffers[i][k], ByteAt(c.nPosition + k)) << c.pszName << " " << k;
        for (std::size_t k = c.nRead; k < c.nCount; ++k)
            ASSERT_EQ(buffers[i][k], 0xEE) << c.pszName << " " << k << " is past what was read";
    }
    EXPECT_EQ(reader.Wait(), 0u) << "every read waited for";
    const std::vector<CLoggingSource::Range> reads = source.Reads();
    ASSERT_EQ(reads.size(), std::size(cases));
    for (std::size_t i = 0; i < reads.size(); ++i) {
        EXPECT_EQ(reads[i].nPosition, cases[i].nPosition) << cases[i].pszName;
        EXPECT_EQ(reads[i].nCount, cases[i].nCount) << cases[i].pszName;
    }
    EXPECT_EQ(source.Overlapping(), 0);
}

// Started again after each wait, as a search's reads ahead are, the reads still go in order.
TEST(ChunkReader, StartsBetweenWaitsKeepTheOrder)
{
    CLoggingSource source(1000, ByteAt);
    ChunkReader reader(source);
    std::vector<std::vector<std::uint8_t>> buffers(3, std::vector<std::uint8_t>(10));
    std::uint64_t nStarted = 0;
    for (int i = 0; i < 3; ++i, nStarted += 10)
        reader.Start(nStarted, buffers[i % 3].data(), 10);
    for (std::uint64_t nWaited = 0; nWaited < 1000; nWaited += 10) {
        ASSERT_EQ(reader.Wait(), 10u) << nWaited;
        std::vector<std::uint8_t>& buffer = buffers[nWaited / 10 % 3];
        EXPECT_EQ(buffer.front(), ByteAt(nWaited)) << nWaited;
        EXPECT_EQ(buffer.back(), ByteAt(nWaited + 9)) << nWaited;
        if (nStarted < 1000) {
            reader.Start(nStarted, buffer.data(), 10);
            nStarted += 10;
        }
    }
    const std::vector<CLoggingSource::Range> reads = source.Reads();
    ASSERT_EQ(reads.size(), 100u);
    for (std::size_t i = 0; i < reads.size(); ++i)
        EXPECT_EQ(reads[i].nPosition, i * 10) << i;
    EXPECT_EQ(source.Overlapping(), 0);
}

// A source whose reads wait at a gate until the test opens it.
class CGatedSource : public CLoggingSource {
public:
    using CLoggingSource::CLoggingSource;

    std::size_t Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
    {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            ++m_nEntered;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_bOpen; });
        }
        return CLoggingSource::Read(nPosition, pBuffer, nCount);
    }
    void WaitEntered()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_nEntered > 0; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bOpen = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_nEntered = 0;
    bool m_bOpen = false;
};

// A search that ends early drops its reader with reads queued: the one under way is finished
// into its buffer before the reader is gone, the rest may be left unmade, none is made later.
TEST(ChunkReader, DestroyedWithReadsQueued)
{
    CGatedSource source(100, ByteAt);
    std::vector<std::vector<std::uint8_t>> buffers(4, std::vector<std::uint8_t>(10, 0xEE));
    auto pReader = std::make_unique<ChunkReader>(source);
    for (std::size_t i = 0; i < buffers.size(); ++i)
        pReader->Start(i * 10, buffers[i].data(), 10);
    source.WaitEntered();
    std::thread destroy([&] { pReader.reset(); });
    source.Open();
    destroy.join();
    EXPECT_EQ(buffers[0][0], ByteAt(0));
    EXPECT_EQ(buffers[0][9], ByteAt(9));
    const std::vector<CLoggingSource::Range> reads = source.Reads();
    ASSERT_GE(reads.size(), 1u);
    ASSERT_LE(reads.size(), buffers.size());
    for (std::size_t i = 0; i < reads.size(); ++i)
        EXPECT_EQ(reads[i].nPosition, i * 10) << i;
    // Gone, it reads nothing more into buffers that the caller may now free.
    buffers.clear();
    EXPECT_EQ(source.Reads().size(), reads.size());
}

}  // namespace
