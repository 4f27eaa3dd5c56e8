#include "core/Compare.h"
#include "core/PageCache.h"

#include "HexBytes.h"
#include "SyntheticSource.h"
#include "TestProgress.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using core_tests::Bytes;
using core_tests::CRecordingProgress;
using core_tests::CSyntheticSource;
using core_tests::CVectorSource;
using core_tests::Hex;
using qcore::CompareOutcome;

// A run as the cases write it: "3+2" is the run of two bytes from 3, "-" none.
std::string RunText(const qcore::DifferenceRun& run)
{
    switch (run.nOutcome) {
    case CompareOutcome::Found:
        return std::to_string(run.nPosition) + "+" + std::to_string(run.nLength);
    case CompareOutcome::NotFound:
        return "-";
    case CompareOutcome::ReadFailed:
        return "read failed at " + std::to_string(run.nPosition);
    default:
        return "cancelled";
    }
}

struct PairCase {
    const char* pszData;
    const char* pszReference;
    std::uint64_t nDiffering;
    // The run found forward from each position 0 to the data's size, and backward from each.
    std::vector<const char*> forward;
    std::vector<const char*> backward;
};

const PairCase kPairs[] = {
    // Identical files.
    { "01 02 03", "01 02 03", 0, { "-", "-", "-", "-" }, { "-", "-", "-", "-" } },
    // A difference at the first byte and at the last.
    { "FF 02 03", "01 02 03", 1, { "0+1", "-", "-", "-" }, { "-", "0+1", "0+1", "0+1" } },
    { "01 02 FF", "01 02 03", 1, { "2+1", "2+1", "2+1", "-" }, { "-", "-", "-", "2+1" } },
    // Two runs; a run that began before the position is passed over forward and taken whole
    // backward.
    { "00 11 11 00 22 00", "00 00 00 00 00 00", 3,
      { "1+2", "1+2", "4+1", "4+1", "4+1", "-", "-" },
      { "-", "-", "1+2", "1+2", "1+2", "4+1", "4+1" } },
    // The data longer: its bytes past the reference's end differ, joining a run before them.
    { "01 02 03 04 05", "01 02 03", 2, { "3+2", "3+2", "3+2", "3+2", "-", "-" }, { "-", "-", "-", "-", "3+2", "3+2" } },
    { "01 FF 03 04", "01 02", 3, { "1+3", "1+3", "-", "-", "-" }, { "-", "-", "1+3", "1+3", "1+3" } },
    // The reference longer: its bytes count, but runs lie within the data.
    { "01 02 03", "01 02 03 04 05", 2, { "-", "-", "-", "-" }, { "-", "-", "-", "-" } },
    { "01 02 09", "01 02 03 04", 2, { "2+1", "2+1", "2+1", "-" }, { "-", "-", "-", "2+1" } },
    // Everything differs; and no data at all.
    { "AA BB", "00 00", 2, { "0+2", "-", "-" }, { "-", "0+2", "0+2" } },
    { "", "01 02", 2, { "-" }, { "-" } },
};

// A source whose reads stop short at a hole of unreadable bytes, as at a bad sector.
class CHoleSource : public CVectorSource {
public:
    CHoleSource(const std::vector<std::uint8_t>& bytes, std::uint64_t nHoleFirst, std::uint64_t nHoleEnd)
        : CVectorSource(bytes), m_nHoleFirst(nHoleFirst), m_nHoleEnd(nHoleEnd)
    {
    }
    std::size_t Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
    {
        if (nPosition < m_nHoleEnd && nPosition + nCount > m_nHoleFirst)
            nCount = nPosition < m_nHoleFirst ? static_cast<std::size_t>(m_nHoleFirst - nPosition) : 0;
        return CVectorSource::Read(nPosition, pBuffer, nCount);
    }

private:
    std::uint64_t m_nHoleFirst, m_nHoleEnd;
};

// The same pair of sources nLanes times: the lanes of a scan on threads of their own.
std::vector<qcore::SourcePair> Lanes(IQuadrilleSource& data, IQuadrilleSource& reference, unsigned nLanes)
{
    return std::vector<qcore::SourcePair>(nLanes, qcore::SourcePair{ &data, &reference });
}

// Every case read in chunks of every size from one byte to past the data, the smallest also
// by two and three lanes: no run is missed or cut at a chunk's edge or a lane's turn.
TEST(Compare, RunsAndCountsOfSmallPairs)
{
    for (const PairCase& c : kPairs) {
        const Bytes data = Hex(c.pszData), reference = Hex(c.pszReference);
        for (std::size_t nChunk : { 1, 2, 3, 4, 64 }) {
            CVectorSource dataSource(data), referenceSource(reference);
            const std::string strWhat = std::string(c.pszData) + " / " + c.pszReference + " in chunks of " + std::to_string(nChunk);
            const qcore::DifferenceCount count = qcore::CountDifferences(dataSource, referenceSource, 0, nullptr, nChunk);
            EXPECT_EQ(count.nOutcome, CompareOutcome::Done) << strWhat;
            EXPECT_EQ(count.nDiffering, c.nDiffering) << strWhat;
            EXPECT_EQ(count.nReached, std::max(data.size(), reference.size())) << strWhat;
            ASSERT_EQ(c.forward.size(), data.size() + 1) << strWhat;
            for (unsigned nLanes = 1; nLanes <= (nChunk <= 2 ? 3u : 1u); ++nLanes) {
                const auto lanes = Lanes(dataSource, referenceSource, nLanes);
                for (std::uint64_t n = 0; n <= data.size(); ++n) {
                    EXPECT_EQ(RunText(qcore::FindDifference(lanes, n, false, nullptr, nChunk)), c.forward[n])
                        << strWhat << " forward from " << n << " in " << nLanes << " lanes";
                    EXPECT_EQ(RunText(qcore::FindDifference(lanes, n, true, nullptr, nChunk)), c.backward[n])
                        << strWhat << " backward from " << n << " in " << nLanes << " lanes";
                }
            }
        }
    }
}

// Through the document's page cache: runs across its pages' boundaries and the scan's chunks.
TEST(Compare, RunsAcrossPageBoundaries)
{
    std::vector<std::uint8_t> bytes(100, 0x5A), other(bytes);
    for (std::uint64_t n : { 15, 16, 31, 32, 33, 63, 64, 99 })
        other[n] ^= 0xFF;
    auto pRaw = std::make_shared<CVectorSource>(bytes);
    qcore::PageCache cache(pRaw, 16, 2);
    CVectorSource reference(other);
    const char* const expected[] = { "15+2", "31+3", "63+2", "99+1", "-" };
    std::uint64_t nFrom = 0;
    for (const char* pszWant : expected) {
        const qcore::DifferenceRun run = qcore::FindDifference(cache, reference, nFrom, false, nullptr, 16);
        ASSERT_EQ(RunText(run), pszWant) << "from " << nFrom;
        nFrom = run.nPosition + run.nLength;
    }
    const char* const back[] = { "99+1", "63+2", "31+3", "15+2", "-" };
    nFrom = 100;
    for (const char* pszWant : back) {
        const qcore::DifferenceRun run = qcore::FindDifference(cache, reference, nFrom, true, nullptr, 16);
        ASSERT_EQ(RunText(run), pszWant) << "back from " << nFrom;
        nFrom = run.nPosition;
    }
    EXPECT_EQ(qcore::CountDifferences(cache, reference, 0, nullptr, 16).nDiffering, 8u);
}

// A sparse pair past 4 GiB: the count reads every byte and counts past 32 bits' positions;
// differences at the first byte, across the 4 GiB boundary and at the last common byte, and
// the data three bytes longer.
TEST(Compare, CountOfALargeSparsePair)
{
    const std::uint64_t nSize = (4ULL << 30) + (1 << 20);
    CSyntheticSource data(nSize + 3), reference(nSize);
    data.Place(0, { 1 });
    data.Place(0xFFFFFFFFULL, { 2, 3, 0, 4 });
    reference.Place(0x100000002ULL, { 4 });  // the same as the data there: no difference
    reference.Place(nSize - 1, { 9 });
    const qcore::DifferenceCount count = qcore::CountDifferences(data, reference, 0, nullptr);
    EXPECT_EQ(count.nOutcome, CompareOutcome::Done);
    EXPECT_EQ(count.nDiffering, 1u + 2u + 1u + 3u);
    EXPECT_EQ(count.nReached, nSize + 3);

    // Two lanes over the chunks before the boundary to the difference across it.
    const auto lanes = Lanes(data, reference, 2);
    EXPECT_EQ(RunText(qcore::FindDifference(lanes, 0xFFFFFFFFULL - (20 << 20), false, nullptr)), "4294967295+2");
    EXPECT_EQ(RunText(qcore::FindDifference(lanes, nSize + 3, true, nullptr)), std::to_string(nSize - 1) + "+4");
}

TEST(Compare, ACancelledCountGoesOnWhereItStopped)
{
    std::vector<std::uint8_t> bytes(1000), other(1000);
    for (std::size_t n = 0; n < bytes.size(); n += 7)
        other[n] = 1;  // 143 differences
    CVectorSource data(bytes), reference(other);
    CRecordingProgress progress(3);
    const qcore::DifferenceCount first = qcore::CountDifferences(data, reference, 0, &progress, 100);
    ASSERT_EQ(first.nOutcome, CompareOutcome::Cancelled);
    EXPECT_EQ(first.nReached, 400u);  // cancelled at the fourth report, after four chunks
    EXPECT_EQ(progress.Reports().back(), std::make_pair(std::uint64_t(400), std::uint64_t(1000)));
    const qcore::DifferenceCount rest = qcore::CountDifferences(data, reference, first.nReached, nullptr, 100);
    EXPECT_EQ(rest.nOutcome, CompareOutcome::Done);
    EXPECT_EQ(first.nDiffering + rest.nDiffering, 143u);
}

TEST(Compare, ProgressCancelAndReadFailures)
{
    std::vector<std::uint8_t> bytes(1000), other(1000);
    other[900] = 1;
    CVectorSource data(bytes), reference(other);

    // Forward from 100: the reports count the bytes scanned of the 900 to the end.
    CRecordingProgress progress;
    EXPECT_EQ(RunText(qcore::FindDifference(data, reference, 100, false, &progress, 256)), "900+1");
    ASSERT_FALSE(progress.Reports().empty());
    EXPECT_EQ(progress.Reports().front(), std::make_pair(std::uint64_t(156), std::uint64_t(900)));
    CRecordingProgress cancel(0);
    EXPECT_EQ(RunText(qcore::FindDifference(data, reference, 100, false, &cancel, 256)), "cancelled");
    EXPECT_EQ(RunText(qcore::FindDifference(data, reference, 800, true, &cancel, 256)), "cancelled");

    // A read that fails before the difference stops the search there, in either source.
    reference.FailFrom(600);
    EXPECT_EQ(RunText(qcore::FindDifference(data, reference, 100, false, nullptr, 256)), "read failed at 600");
    EXPECT_EQ(RunText(qcore::FindDifference(data, reference, 1000, true, nullptr, 256)), "read failed at 768");
    const qcore::DifferenceCount count = qcore::CountDifferences(data, reference, 0, nullptr, 256);
    EXPECT_EQ(count.nOutcome, CompareOutcome::ReadFailed);
    EXPECT_EQ(count.nReached, 600u);
    // A failure past the run found changes nothing.
    reference.FailFrom(~std::uint64_t(0));
    data.FailFrom(950);
    EXPECT_EQ(RunText(qcore::FindDifference(data, reference, 0, false, nullptr, 100)), "900+1");
}

TEST(Compare, LanesAnswerAsOneScanDoes)
{
    // Differences at 300 and 700 in chunks of 100: three lanes, the first telling the progress.
    std::vector<std::uint8_t> bytes(1000), other(1000);
    other[300] = other[700] = 1;
    CVectorSource data(bytes), reference(other);
    const auto lanes = Lanes(data, reference, 3);
    EXPECT_EQ(RunText(qcore::FindDifference(lanes, 0, false, nullptr, 100)), "300+1");
    EXPECT_EQ(RunText(qcore::FindDifference(lanes, 1000, true, nullptr, 100)), "700+1");
    CRecordingProgress progress;
    EXPECT_EQ(RunText(qcore::FindDifference(lanes, 400, false, &progress, 100)), "700+1");
    ASSERT_FALSE(progress.Reports().empty());
    for (const auto& report : progress.Reports())
        EXPECT_EQ(report.second, 600u);
    CRecordingProgress cancel(0);
    EXPECT_EQ(RunText(qcore::FindDifference(lanes, 400, false, &cancel, 100)), "cancelled");

    // Bytes 450-459 of the reference cannot be read: a failure nearer than the difference is
    // the answer, whichever lane meets it, and one beyond it is not.
    CHoleSource holed(other, 450, 460);
    const auto holedLanes = Lanes(data, holed, 3);
    EXPECT_EQ(RunText(qcore::FindDifference(holedLanes, 0, false, nullptr, 100)), "300+1");
    EXPECT_EQ(RunText(qcore::FindDifference(holedLanes, 400, false, nullptr, 100)), "read failed at 450");
    EXPECT_EQ(RunText(qcore::FindDifference(holedLanes, 1000, true, nullptr, 100)), "700+1");
    EXPECT_EQ(RunText(qcore::FindDifference(holedLanes, 650, true, nullptr, 100)), "read failed at 450");
    EXPECT_EQ(RunText(qcore::FindDifference(data, holed, 650, true, nullptr, 100)), "read failed at 450");
}

TEST(Compare, TheSourceReadsTheDataAgainstTheReference)
{
    const Bytes data = Hex("01 02 03"), reference = Hex("01 FF"), other = Hex("07");
    CVectorSource dataSource(data), referenceSource(reference), otherSource(other);
    qcore::CompareSource source(dataSource, referenceSource);
    std::uint8_t buffer[4] = {};
    EXPECT_TRUE(source.HasReference());
    EXPECT_EQ(source.GetSize(), 3u);
    EXPECT_EQ(source.Read(1, buffer, 4), 2u);
    EXPECT_EQ(buffer[0], 2);
    EXPECT_EQ(source.ReadReference(0, buffer, 4), 2u);  // a short reference: the rest differs
    EXPECT_EQ(buffer[1], 0xFF);
    source.SetData(otherSource);
    EXPECT_EQ(source.GetSize(), 1u);
    EXPECT_EQ(source.Read(0, buffer, 4), 1u);
    EXPECT_EQ(buffer[0], 7);
}

}  // namespace
