// Comparing any two sources in chunks of any size: the count of differing bytes and the run
// found forward and backward from every position agree with a plain model that looks at one
// byte at a time; a count cancelled after a few chunks and resumed gives the same total.
// Input: 1 byte of chunk size (1-32), 1 of the data's length, 1 of when the count is
// cancelled, then the data's bytes and the reference's (the rest).
#include "core/Compare.h"

#include "FuzzInput.h"
#include "SyntheticSource.h"

#include <algorithm>
#include <vector>

namespace {

struct Model {
    const std::vector<std::uint8_t>& data;
    const std::vector<std::uint8_t>& reference;

    bool Differs(std::size_t n) const { return n >= data.size() || n >= reference.size() || data[n] != reference[n]; }
    bool StartsRun(std::size_t n) const { return n < data.size() && Differs(n) && (n == 0 || !Differs(n - 1)); }
    qcore::DifferenceRun RunAt(std::size_t nStart) const
    {
        std::size_t nEnd = nStart;
        while (nEnd < data.size() && Differs(nEnd))
            ++nEnd;
        return { qcore::CompareOutcome::Found, nStart, nEnd - nStart };
    }
    qcore::DifferenceRun Forward(std::size_t nFrom) const
    {
        for (std::size_t n = nFrom; n < data.size(); ++n) {
            if (StartsRun(n))
                return RunAt(n);
        }
        return { qcore::CompareOutcome::NotFound, 0, 0 };
    }
    qcore::DifferenceRun Backward(std::size_t nFrom) const
    {
        for (std::size_t n = std::min(nFrom, data.size()); n-- > 0;) {
            if (StartsRun(n))
                return RunAt(n);
        }
        return { qcore::CompareOutcome::NotFound, 0, 0 };
    }
};

bool SameRun(const qcore::DifferenceRun& a, const qcore::DifferenceRun& b)
{
    return a.nOutcome == b.nOutcome && (a.nOutcome != qcore::CompareOutcome::Found || (a.nPosition == b.nPosition && a.nLength == b.nLength));
}

class CCancelAfter : public ITaskProgress {
public:
    explicit CCancelAfter(int nReports) : m_nLeft(nReports) {}
    bool Continue(std::uint64_t nDone, std::uint64_t nTotal) override
    {
        FUZZ_CHECK(nDone <= nTotal);
        return m_nLeft-- > 0;
    }

private:
    int m_nLeft;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    qfuzz::CFuzzInput input(pData, nSize);
    const std::size_t nChunk = input.Byte() % 32 + 1;
    const std::size_t nDataLength = input.Byte();
    const int nCancelAt = input.Byte() % 8;
    const std::string strData = input.Text(nDataLength), strReference = input.Rest();
    const std::vector<std::uint8_t> data(strData.begin(), strData.end()), reference(strReference.begin(), strReference.end());
    core_tests::CVectorSource dataSource(data), referenceSource(reference);
    const Model model{ data, reference };

    std::uint64_t nDiffering = 0;
    for (std::size_t n = 0; n < std::max(data.size(), reference.size()); ++n)
        nDiffering += model.Differs(n);
    const qcore::DifferenceCount count = qcore::CountDifferences(dataSource, referenceSource, 0, nullptr, nChunk);
    FUZZ_CHECK(count.nOutcome == qcore::CompareOutcome::Done);
    FUZZ_CHECK(count.nDiffering == nDiffering);
    FUZZ_CHECK(count.nReached == std::max(data.size(), reference.size()));

    CCancelAfter cancel(nCancelAt);
    const qcore::DifferenceCount first = qcore::CountDifferences(dataSource, referenceSource, 0, &cancel, nChunk);
    FUZZ_CHECK(first.nOutcome == qcore::CompareOutcome::Done || first.nOutcome == qcore::CompareOutcome::Cancelled);
    const qcore::DifferenceCount rest = qcore::CountDifferences(dataSource, referenceSource, first.nReached, nullptr, nChunk);
    FUZZ_CHECK(first.nDiffering + (first.nOutcome == qcore::CompareOutcome::Done ? 0 : rest.nDiffering) == nDiffering);

    for (std::size_t n = 0; n <= data.size(); ++n) {
        FUZZ_CHECK(SameRun(qcore::FindDifference(dataSource, referenceSource, n, false, nullptr, nChunk), model.Forward(n)));
        FUZZ_CHECK(SameRun(qcore::FindDifference(dataSource, referenceSource, n, true, nullptr, nChunk), model.Backward(n)));
    }
    // Two lanes from the ends and the middle: the same runs.
    const std::vector<qcore::SourcePair> lanes(2, qcore::SourcePair{ &dataSource, &referenceSource });
    for (std::size_t n : { std::size_t(0), data.size() / 2, data.size() }) {
        FUZZ_CHECK(SameRun(qcore::FindDifference(lanes, n, false, nullptr, nChunk), model.Forward(n)));
        FUZZ_CHECK(SameRun(qcore::FindDifference(lanes, n, true, nullptr, nChunk), model.Backward(n)));
    }
    return 0;
}
