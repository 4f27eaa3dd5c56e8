#include "core/ByteWindow.h"

#include "SyntheticSource.h"

#include <gtest/gtest.h>

namespace {

using core_tests::CSyntheticSource;

std::uint8_t Low(std::uint64_t n)
{
    return static_cast<std::uint8_t>(n);
}

// A source with a reference that differs at chosen positions and ends where it is told.
class CComparedSource : public CSyntheticSource {
public:
    CComparedSource(std::uint64_t nSize, std::uint64_t nReferenceSize) : CSyntheticSource(nSize, Low), m_nReferenceSize(nReferenceSize) {}
    bool HasReference() const override { return true; }
    std::size_t ReadReference(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
    {
        std::size_t n = 0;
        for (; n < nCount && nPosition + n < m_nReferenceSize; ++n)
            pBuffer[n] = static_cast<std::uint8_t>(Low(nPosition + n) ^ (nPosition + n == m_nDiffer ? 1 : 0));
        return n;
    }
    std::uint64_t m_nReferenceSize;
    std::uint64_t m_nDiffer = ~std::uint64_t(0);
};

TEST(ByteWindow, ReadsTheBytesItShowsAtTheirPlaces)
{
    CSyntheticSource source(std::uint64_t(16) << 30, Low);
    qcore::ByteWindow window;
    const std::int64_t nFirst = (std::int64_t(16) << 30) - 64;
    window.Load(source, nFirst, 64, 16);
    EXPECT_EQ(source.ReadCount(), 1);  // one read for the whole window
    EXPECT_EQ(qcore::GetValue(window.Data(), QCS_DEFAULT_STYLE, nFirst + 5, QCO_HIGH_TO_LOW, 2), 0xC5C6);
    EXPECT_TRUE(window.IsReadable(nFirst, 64));
    EXPECT_FALSE(window.IsReadable(nFirst + 63, 2));  // past what was read
    EXPECT_FALSE(window.IsChanged(nFirst, 64));       // no reference: every byte is its own
}

TEST(ByteWindow, AFailedReadCostsOnlyTheRowsItTouches)
{
    CSyntheticSource source(1000, Low);
    source.FailFrom(40);  // rows of 16: the row 32-47 fails from 40, the next rows read again
    qcore::ByteWindow window;
    window.Load(source, 0, 96, 16);
    EXPECT_TRUE(window.IsReadable(0, 40));
    EXPECT_FALSE(window.IsReadable(40, 1));
    // Every later row was tried again and failed too: nothing is shown as data there.
    for (std::int64_t n = 40; n < 96; ++n)
        EXPECT_FALSE(window.IsReadable(n, 1)) << n;
    EXPECT_EQ(source.ReadCount(), 1 + 3);  // the first read, then one for each row from 48 on
    EXPECT_EQ(window.Data().pBytes[45], 0);  // no stale or guessed byte
}

TEST(ByteWindow, AFailureInTheLastRowOfTheLargestSource)
{
    // The row after the last would start at 2^63: reading stops at the window's end instead.
    CSyntheticSource source(INT64_MAX, Low);
    source.FailFrom(INT64_MAX - 4);
    qcore::ByteWindow window;
    window.Load(source, INT64_MAX - 64, 64, 16);
    EXPECT_TRUE(window.IsReadable(INT64_MAX - 64, 60));
    EXPECT_FALSE(window.IsReadable(INT64_MAX - 4, 1));
    EXPECT_FALSE(window.IsReadable(INT64_MAX - 1, 1));
}

TEST(ByteWindow, ASourceThatShrankLeavesItsTailUnreadable)
{
    CSyntheticSource source(100, Low);
    qcore::ByteWindow window;
    window.Load(source, 64, 48, 16);  // the grid still believes in 112 bytes
    EXPECT_TRUE(window.IsReadable(64, 36));
    EXPECT_FALSE(window.IsReadable(100, 1));
    EXPECT_FALSE(window.IsReadable(99, 2));
}

TEST(ByteWindow, ChangedAgainstTheReference)
{
    CComparedSource source(64, 50);
    source.m_nDiffer = 7;
    qcore::ByteWindow window;
    window.Load(source, 0, 64, 16);
    EXPECT_FALSE(window.IsChanged(0, 7));
    EXPECT_TRUE(window.IsChanged(7, 1));
    EXPECT_TRUE(window.IsChanged(6, 2));  // a word with one changed byte
    EXPECT_FALSE(window.IsChanged(8, 42));
    EXPECT_TRUE(window.IsChanged(50, 1));  // the reference is shorter: its missing bytes differ
    EXPECT_TRUE(window.IsChanged(49, 2));
}

// The digest of nCount bytes from nStart as window holds them.
std::uint64_t DigestOf(const qcore::ByteWindow& window, std::int64_t nStart, std::int64_t nCount)
{
    qcore::Digest digest;
    window.Fold(nStart, nCount, digest);
    return digest.Value();
}

TEST(ByteWindow, TheDigestFollowsEverythingTheBytesShow)
{
    // The same bytes read again give the same digest, whichever window holds them; a changed
    // byte, a changed reference byte, a byte that could no longer be read or another range each
    // give another.
    CComparedSource source(64, 64);
    qcore::ByteWindow window;
    window.Load(source, 0, 64, 16);
    const std::uint64_t nRow = DigestOf(window, 16, 16);
    qcore::ByteWindow other;
    other.Load(source, 8, 40, 16);
    EXPECT_EQ(DigestOf(other, 16, 16), nRow);
    EXPECT_NE(DigestOf(window, 32, 16), nRow);
    EXPECT_NE(DigestOf(window, 16, 15), nRow);
    EXPECT_NE(DigestOf(window, 56, 16), DigestOf(other, 56, 16));  // less of it held
    source.m_nDiffer = 20;                                         // the reference of one byte
    window.Load(source, 0, 64, 16);
    EXPECT_NE(DigestOf(window, 16, 16), nRow);
    source.m_nDiffer = ~std::uint64_t(0);
    source.FailFrom(30);  // two bytes no longer read
    window.Load(source, 0, 64, 16);
    EXPECT_NE(DigestOf(window, 16, 16), nRow);
}

}  // namespace
