#include "core/PageCache.h"

#include "SyntheticSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using core_tests::CSyntheticSource;
using core_tests::CVectorSource;

std::uint8_t ByteAt(std::uint64_t n)
{
    return static_cast<std::uint8_t>(n * 7 + (n >> 9) + 3);
}

// A 100-byte file in pages of 16 bytes, at most 4 of them held.
class PageCacheTest : public ::testing::Test {
protected:
    std::shared_ptr<CSyntheticSource> m_pRaw = std::make_shared<CSyntheticSource>(100, ByteAt);
    qcore::PageCache m_cache{ m_pRaw, 16, 4 };

    // Reads through the cache and gives the raw reads it took.
    int RawReadsFor(std::uint64_t nPosition, std::size_t nCount)
    {
        const int nBefore = m_pRaw->ReadCount();
        std::vector<std::uint8_t> buffer(nCount);
        m_cache.Read(nPosition, buffer.data(), nCount);
        return m_pRaw->ReadCount() - nBefore;
    }
};

struct ReadCase {
    std::uint64_t nPosition;
    std::size_t nCount;
    std::size_t nWant;
};

TEST_F(PageCacheTest, ReadsGiveTheFileCutAtItsEnd)
{
    const ReadCase cases[] = {
        { 3, 5, 5 },      // inside one page
        { 14, 5, 5 },     // across a page boundary
        { 10, 40, 40 },   // a part, whole pages, a part
        { 16, 16, 16 },   // exactly one page
        { 97, 3, 3 },     // at the end
        { 90, 30, 10 },   // running past the end
        { 96, 4, 4 },     // the last, short page whole
        { 100, 4, 0 },    // at the end
        { 150, 1, 0 },    // past it
        { 0, 100, 100 },  // everything
        { 0, 0, 0 },
    };
    // Each case twice: from pages read by the cases before it, then from its own.
    for (int nRound = 0; nRound < 2; ++nRound)
        for (const ReadCase& c : cases) {
            std::vector<std::uint8_t> buffer(c.nCount + 1, 0xEE);
            ASSERT_EQ(m_cache.Read(c.nPosition, buffer.data(), c.nCount), c.nWant) << c.nPosition << "+" << c.nCount;
            for (std::size_t i = 0; i < c.nWant; ++i)
                ASSERT_EQ(buffer[i], ByteAt(c.nPosition + i)) << c.nPosition << "+" << c.nCount << " at " << i;
            EXPECT_EQ(buffer[c.nCount], 0xEE) << "wrote past the count";
        }
}

TEST_F(PageCacheTest, ReadsAPageOnceAndBypassesWholePages)
{
    EXPECT_EQ(RawReadsFor(3, 5), 1);
    EXPECT_EQ(RawReadsFor(0, 16), 1);   // covers its page whole: straight from the file
    EXPECT_EQ(RawReadsFor(8, 4), 0);    // page 0 is held from the first read
    EXPECT_EQ(m_cache.GetCachedPages(), 1u);

    // Whole pages in one raw read that caches nothing; the parts at the ends are cached.
    EXPECT_EQ(RawReadsFor(16, 64), 1);
    EXPECT_EQ(m_cache.GetCachedPages(), 1u);
    EXPECT_EQ(RawReadsFor(8, 80), 2);    // page 0 held, pages 1-4 straight, page 5 cached
    EXPECT_EQ(RawReadsFor(82, 2), 0);
    EXPECT_EQ(RawReadsFor(40, 60), 2);   // page 2 cached, pages 3 to the end straight
    EXPECT_EQ(m_cache.GetCachedPages(), 3u);
}

TEST_F(PageCacheTest, HoldsNoMoreThanItsPagesAndDropsTheLeastRecentlyUsed)
{
    for (std::uint64_t nPage = 0; nPage < 7; ++nPage) {
        EXPECT_EQ(RawReadsFor(nPage * 16 + 1, 1), 1);
        EXPECT_LE(m_cache.GetCachedPages(), 4u);
    }
    // Pages 3-6 are held; using 3 again keeps it when 0 comes in, and 4 goes instead.
    EXPECT_EQ(RawReadsFor(3 * 16, 1), 0);
    EXPECT_EQ(RawReadsFor(0, 1), 1);
    EXPECT_EQ(RawReadsFor(3 * 16 + 5, 1), 0);
    EXPECT_EQ(RawReadsFor(5 * 16, 1), 0);
    EXPECT_EQ(RawReadsFor(4 * 16, 1), 1);
    EXPECT_EQ(m_cache.GetCachedPages(), 4u);
}

TEST_F(PageCacheTest, AFailedReadGivesWhatCameBeforeItAndCachesNothingOfIt)
{
    m_pRaw->FailFrom(40);
    std::vector<std::uint8_t> buffer(64);
    EXPECT_EQ(m_cache.Read(30, buffer.data(), 20), 10u);  // page 1 cached, page 2 straight: fails at 40
    EXPECT_EQ(buffer[9], ByteAt(39));
    EXPECT_EQ(m_cache.Read(44, buffer.data(), 2), 0u);
    EXPECT_EQ(m_cache.Read(0, buffer.data(), 64), 40u);   // the straight path stops there too
    EXPECT_EQ(m_cache.Read(36, buffer.data(), 2), 2u);    // before the failure, in the failing page
    EXPECT_EQ(RawReadsFor(36, 2), 1) << "the failed page was kept";
    EXPECT_EQ(m_cache.GetCachedPages(), 1u) << "a failed page takes a place";

    // Once the disk reads again, the bytes are the file's.
    m_pRaw->FailFrom(~std::uint64_t(0));
    EXPECT_EQ(m_cache.Read(30, buffer.data(), 20), 20u);
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(buffer[i], ByteAt(30 + i));
}

// A file with one bad byte: a read stops short there, and reads after it go on.
class CBadByteSource : public CSyntheticSource {
public:
    CBadByteSource(std::uint64_t nSize, ByteAt byteAt, std::uint64_t nBad) : CSyntheticSource(nSize, std::move(byteAt)), m_nBad(nBad) {}
    std::size_t Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
    {
        if (nPosition <= m_nBad && m_nBad - nPosition < nCount)
            nCount = static_cast<std::size_t>(m_nBad - nPosition);
        return CSyntheticSource::Read(nPosition, pBuffer, nCount);
    }

private:
    std::uint64_t m_nBad;
};

TEST(PageCache, ABadByteCostsItselfNotTheRestOfItsPage)
{
    // Byte 40 of page 2 (32-47) is bad: the bytes after it in that page read as the file has them.
    auto pRaw = std::make_shared<CBadByteSource>(100, ByteAt, 40);
    qcore::PageCache cache(pRaw, 16, 4);
    const ReadCase cases[] = {
        { 41, 5, 5 },   // after the bad byte, in its page
        { 36, 10, 4 },  // up to it
        { 40, 1, 0 },   // the bad byte itself
        { 44, 20, 20 }, // from after it into the next page
        { 32, 16, 8 },  // the whole page
    };
    for (const ReadCase& c : cases) {
        std::vector<std::uint8_t> buffer(c.nCount);
        ASSERT_EQ(cache.Read(c.nPosition, buffer.data(), c.nCount), c.nWant) << c.nPosition;
        for (std::size_t i = 0; i < c.nWant; ++i)
            EXPECT_EQ(buffer[i], ByteAt(c.nPosition + i)) << c.nPosition + i;
    }
}

TEST(PageCache, AFileThatShrankOrChangedShowsNoStaleBytes)
{
    std::vector<std::uint8_t> file(64, 0x11);
    auto pRaw = std::make_shared<CVectorSource>(file);
    qcore::PageCache cache(pRaw, 16, 8);
    std::vector<std::uint8_t> buffer(64);
    for (std::uint64_t n = 0; n < 64; n += 8)
        ASSERT_EQ(cache.Read(n, buffer.data(), 4), 4u);

    // Cut to 40 bytes and rewritten: the size is seen at once and nothing past it is shown;
    // the page that held the end is read again.
    file.assign(64, 0x22);
    pRaw->Resize(40);
    EXPECT_EQ(cache.GetSize(), 40u);
    EXPECT_EQ(cache.Read(36, buffer.data(), 10), 4u);
    EXPECT_EQ(buffer[0], 0x22);
    EXPECT_EQ(cache.Read(48, buffer.data(), 4), 0u);

    // Grown again: the bytes past the old end are the file's, not what was held before.
    file.assign(64, 0x33);
    pRaw->Resize(64);
    EXPECT_EQ(cache.Read(44, buffer.data(), 4), 4u);
    EXPECT_EQ(buffer[0], 0x33);

    // A change within the size needs the caller's word: page 0 is stale until invalidated.
    EXPECT_EQ(cache.Read(1, buffer.data(), 1), 1u);
    EXPECT_EQ(buffer[0], 0x11);
    cache.Invalidate(5, 1);
    EXPECT_EQ(cache.Read(1, buffer.data(), 1), 1u);
    EXPECT_EQ(buffer[0], 0x33);
}

TEST_F(PageCacheTest, InvalidateDropsThePagesOfARange)
{
    for (std::uint64_t nPage = 0; nPage < 4; ++nPage)
        RawReadsFor(nPage * 16, 1);
    m_cache.Invalidate(20, 20);  // pages 1 and 2
    EXPECT_EQ(m_cache.GetCachedPages(), 2u);
    EXPECT_EQ(RawReadsFor(0, 1) + RawReadsFor(48, 1), 0);
    EXPECT_EQ(RawReadsFor(16, 1) + RawReadsFor(32, 1), 2);

    m_cache.Invalidate(40, 0);  // nothing
    EXPECT_EQ(m_cache.GetCachedPages(), 4u);
    m_cache.Invalidate(40, ~std::uint64_t(0));  // to the end, without overflow
    EXPECT_EQ(m_cache.GetCachedPages(), 2u);
    m_cache.Invalidate();
    EXPECT_EQ(m_cache.GetCachedPages(), 0u);
}

TEST(PageCache, ReadsPositionsPastFourGibibytes)
{
    const std::uint64_t nSize = 16ull << 30;
    auto pRaw = std::make_shared<CSyntheticSource>(nSize, ByteAt);
    qcore::PageCache cache(pRaw, 64 * 1024, 4);
    EXPECT_EQ(cache.GetSize(), nSize);
    const std::uint64_t positions[] = { (4ull << 30) - 3, nSize - 5 };
    for (const std::uint64_t nPosition : positions) {
        std::uint8_t buffer[8];
        const std::size_t nWant = static_cast<std::size_t>(std::min<std::uint64_t>(8, nSize - nPosition));
        ASSERT_EQ(cache.Read(nPosition, buffer, 8), nWant);
        for (std::size_t i = 0; i < nWant; ++i)
            EXPECT_EQ(buffer[i], ByteAt(nPosition + i)) << nPosition + i;
    }
}

}  // namespace
