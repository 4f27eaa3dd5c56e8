/*
 * Checks that an edited document can move from its old file to a newly saved one and keep its undo
 * history. PrepareRebase first copies into memory the old file's bytes that only the history still
 * needs, within a limit; the document is then written out, and Rebase puts the new file under the
 * layer. The fixture supplies an edited document and NewFile, which stands for the save. Old
 * sources are made to fail or count their reads, to prove that nothing goes back to them after the
 * change, and refused, cancelled or failed attempts must leave text and history intact.
 */
#include "core/EditLayer.h"

#include "EditTestSupport.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using core_tests::ApplyEdit;
using core_tests::CSyntheticSource;
using core_tests::CTextLayer;
using core_tests::CVectorSource;
using core_tests::ReadReferenceText;
using core_tests::ReadText;
using qcore::RebaseResult;

// "abcdefghij" edited to "QabXYefij": the history refers to c, d, g and h, which the document
// no longer holds.
class EditRebaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The text goes to "abXYefghij", then "abXYefij", then "QabXYefij".
        ASSERT_TRUE(ApplyEdit(m_doc.m_layer, { 'o', 2, "XY", 0 }));
        ASSERT_TRUE(ApplyEdit(m_doc.m_layer, { 'e', 6, "", 2 }));
        ASSERT_TRUE(ApplyEdit(m_doc.m_layer, { 'i', 0, "Q", 0 }));
    }

    // The document written to a new file, as a save does.
    std::shared_ptr<CVectorSource> NewFile()
    {
        const std::string strText = ReadText(m_doc.m_layer);
        m_files.emplace_back(strText.begin(), strText.end());
        return std::make_shared<CVectorSource>(m_files.back());
    }

    // A deque, because adding a file at its end leaves the earlier ones where they are, so a
    // source reading one of them stays valid.
    std::deque<std::vector<std::uint8_t>> m_files;  // before the layer, which reads them
    CTextLayer m_doc{ "abcdefghij" };
    qcore::EditLayer& m_layer = m_doc.m_layer;
};

TEST_F(EditRebaseTest, TheHistoryStaysUsableOverTheNewFile)
{
    EXPECT_EQ(m_layer.CountRebaseBytes(), 4u);
    // A limit equal to the count is enough; the copies are c, d, g and h.
    ASSERT_EQ(m_layer.PrepareRebase(4), RebaseResult::Ready);
    ASSERT_TRUE(m_layer.Rebase(NewFile()));
    m_doc.m_pBase->FailFrom(0);  // the old file is gone
    // Counted after the copying, as any read from here on would be one too many.
    const int nOldReads = m_doc.m_pBase->ReadCount();
    m_layer.SetSavePoint();

    EXPECT_EQ(ReadText(m_layer), "QabXYefij");
    EXPECT_EQ(ReadReferenceText(m_layer), "QabXYefij");
    EXPECT_FALSE(m_layer.IsModified());
    EXPECT_EQ(m_layer.CountRebaseBytes(), 0u);  // the history now refers to memory and the new file

    // Undone, the old bytes come from memory and count as changed against the new file where it
    // has other values there; the bytes the new file holds count as moved only.
    while (m_layer.CanUndo())
        m_layer.Undo();
    EXPECT_EQ(ReadText(m_layer), "abcdefghij");
    // The new file is "QabXYefij". The bytes c, d, g and h at 2, 3, 6 and 7 are held against its
    // b, X, f and i at those positions; the others came from the file and match themselves.
    EXPECT_EQ(ReadReferenceText(m_layer), "abbXeffiij");
    EXPECT_TRUE(m_layer.IsModified());
    EXPECT_EQ(m_layer.CountRebaseBytes(), 3u);  // Q, X and Y are the new file's now

    while (m_layer.CanRedo())
        m_layer.Redo();
    EXPECT_EQ(ReadText(m_layer), "QabXYefij");
    EXPECT_EQ(ReadReferenceText(m_layer), "QabXYefij");
    EXPECT_FALSE(m_layer.IsModified());
    EXPECT_EQ(m_doc.m_pBase->ReadCount(), nOldReads) << "read the old file after the save";
}

TEST_F(EditRebaseTest, OverTheLimitNothingIsCopiedUntilTheHistoryIsDropped)
{
    const std::size_t nMemory = m_layer.GetMemoryUsed();
    EXPECT_EQ(m_layer.PrepareRebase(3), RebaseResult::TooLarge);
    EXPECT_EQ(m_layer.GetMemoryUsed(), nMemory);
    // Refused because no preparation stands, although the new file has the right size and content.
    EXPECT_FALSE(m_layer.Rebase(NewFile()));
    EXPECT_EQ(*m_layer.Undo(), core_tests::kNoCaret);
    EXPECT_EQ(ReadText(m_layer), "abXYefij");
    m_layer.Redo();

    m_layer.DropHistory();
    EXPECT_EQ(m_layer.CountRebaseBytes(), 0u);
    // With the history gone nothing has to be copied, so even a limit of 0 will do.
    ASSERT_EQ(m_layer.PrepareRebase(0), RebaseResult::Ready);
    ASSERT_TRUE(m_layer.Rebase(NewFile()));
    EXPECT_EQ(ReadText(m_layer), "QabXYefij");
    EXPECT_FALSE(m_layer.CanUndo());
}

class CCancelAt : public ITaskProgress {
public:
    explicit CCancelAt(int nCall) : m_nCancelAt(nCall) {}
    bool Continue(std::uint64_t nDone, std::uint64_t nTotal) override
    {
        // Has to come before the push, as it compares with the last call's count. The total itself
        // may not be reported, nor the same count twice.
        m_bInOrder = m_bInOrder && nDone < nTotal && (m_calls.empty() || nDone > m_calls.back());
        m_calls.push_back(nDone);
        m_nTotal = nTotal;
        // The calls are counted from 1, so a number of 0 never cancels.
        return static_cast<int>(m_calls.size()) != m_nCancelAt;
    }
    int m_nCancelAt;
    std::vector<std::uint64_t> m_calls;
    std::uint64_t m_nTotal = 0;
    bool m_bInOrder = true;
};

TEST_F(EditRebaseTest, AFailedOrCancelledSaveLeavesEverythingAsItWas)
{
    const struct {
        const char* pName;
        RebaseResult want;
    } cases[] = {
        { "save failed after the copies; an edit came before the replace", RebaseResult::Ready },
        { "cancelled", RebaseResult::Cancelled },
        { "the old file did not read", RebaseResult::ReadFailed },
    };
    for (const auto& c : cases) {
        CTextLayer doc("abcdefghij");
        ApplyEdit(doc.m_layer, { 'e', 2, "", 3 });
        CCancelAt cancel(1);
        // The history needs base bytes 2 to 4; the first can be read and the second cannot, so the
        // copy fails partway.
        if (c.want == RebaseResult::ReadFailed)
            doc.m_pBase->FailFrom(3);
        EXPECT_EQ(doc.m_layer.PrepareRebase(100, c.want == RebaseResult::Cancelled ? &cancel : nullptr), c.want) << c.pName;
        // Lets the old file be read again, which the undo below needs.
        doc.m_pBase->FailFrom(~std::uint64_t(0));
        ApplyEdit(doc.m_layer, { 'i', 0, "-", 0 });
        // Holds just what the document now reads, so the refusal cannot come from a difference in
        // size. In the first case the insert made the finished preparation out of date.
        const std::vector<std::uint8_t> file = { '-', 'a', 'b', 'f', 'g', 'h', 'i', 'j' };
        EXPECT_FALSE(doc.m_layer.Rebase(std::make_shared<CVectorSource>(file))) << c.pName;
        EXPECT_EQ(ReadText(doc.m_layer), "-abfghij") << c.pName;
        doc.m_layer.Undo();
        doc.m_layer.Undo();
        EXPECT_EQ(ReadText(doc.m_layer), "abcdefghij") << c.pName;
    }
}

TEST_F(EditRebaseTest, ANewFileOfAnotherSizeIsRefusedAndThePreparationKept)
{
    ASSERT_EQ(m_layer.PrepareRebase(100), RebaseResult::Ready);
    // Two bytes where the document has nine.
    const std::vector<std::uint8_t> shorter = { 'Q', 'a' };
    EXPECT_FALSE(m_layer.Rebase(std::make_shared<CVectorSource>(shorter)));
    EXPECT_FALSE(m_layer.Rebase(nullptr));
    // No second PrepareRebase is needed after the two refusals.
    ASSERT_TRUE(m_layer.Rebase(NewFile()));
    m_layer.Undo();
    EXPECT_EQ(ReadText(m_layer), "abXYefij");
}

TEST_F(EditRebaseTest, ARebaseEndsTheGroup)
{
    m_layer.BeginGroup();
    ApplyEdit(m_layer, { 'o', 0, "1", 0 });
    ASSERT_EQ(m_layer.PrepareRebase(100), RebaseResult::Ready);
    ASSERT_TRUE(m_layer.Rebase(NewFile()));
    ApplyEdit(m_layer, { 'o', 1, "2", 0 });
    // Takes back only the "2"; had the group stayed open across the change of file, the "1" would
    // go with it.
    m_layer.Undo();
    EXPECT_EQ(ReadText(m_layer), "1abXYefij");
}

TEST(EditRebase, RunsTheNewFileHoldsInOrderReadAsOne)
{
    // "XYZ" and "d" stand side by side in the document saved, so after the save they are one
    // run of the new file wherever the history puts them back.
    CTextLayer doc("abcdefgh");
    ASSERT_TRUE(ApplyEdit(doc.m_layer, { 'i', 3, "XYZ", 0 }));
    // Removes "XYZ" and "d" together, across an added run and a base run; the undo brings both
    // back before the save.
    ASSERT_TRUE(ApplyEdit(doc.m_layer, { 'e', 3, "", 4 }));
    doc.m_layer.Undo();
    // The saved text holds all the bytes the history refers to, so there is nothing to copy.
    ASSERT_EQ(doc.m_layer.PrepareRebase(0), RebaseResult::Ready);
    const std::string strText = ReadText(doc.m_layer);
    const std::vector<std::uint8_t> file(strText.begin(), strText.end());
    auto pFile = std::make_shared<CVectorSource>(file);
    ASSERT_TRUE(doc.m_layer.Rebase(pFile));
    doc.m_layer.Redo();
    doc.m_layer.Undo();
    const int nBefore = pFile->ReadCount();
    EXPECT_EQ(ReadText(doc.m_layer), "abcXYZdefgh");
    // If the restored bytes had stayed separate pieces, the text would take more than one read.
    EXPECT_EQ(pFile->ReadCount() - nBefore, 1);
}

std::uint8_t ByteAt(std::uint64_t n)
{
    // The first term repeats every 256 bytes; the second adds one for each 2048, so bytes taken
    // from 2048 too far on do not match.
    return static_cast<std::uint8_t>(n * 13 + (n >> 11));
}

TEST(EditRebase, LargeCopiesReportProgressAndCanBeCancelled)
{
    const std::uint64_t nErased = 5 * 512 * 1024;  // 2.5 MiB of a 3 MiB file
    auto pBase = std::make_shared<CSyntheticSource>(3 * 1024 * 1024, ByteAt);
    qcore::EditLayer layer(pBase);
    ASSERT_TRUE(layer.Erase(1000, nErased, core_tests::kNoCaret, core_tests::kNoCaret));
    EXPECT_EQ(layer.CountRebaseBytes(), nErased);

    // Stops at the second call, so the copying must report more than once on its way through 2.5
    // MiB.
    CCancelAt cancel(2);
    EXPECT_EQ(layer.PrepareRebase(nErased, &cancel), RebaseResult::Cancelled);
    EXPECT_EQ(cancel.m_nTotal, nErased);
    EXPECT_TRUE(cancel.m_bInOrder);

    CCancelAt never(0);
    // Starts afresh after the cancelled attempt and must run to its end.
    ASSERT_EQ(layer.PrepareRebase(nErased, &never), RebaseResult::Ready);
    EXPECT_TRUE(never.m_bInOrder);
    EXPECT_GT(never.m_calls.size(), cancel.m_calls.size());
    EXPECT_GE(layer.GetMemoryUsed(), nErased);
    const std::string strText = ReadText(layer);
    std::vector<std::uint8_t> file(strText.begin(), strText.end());
    ASSERT_TRUE(layer.Rebase(std::make_shared<CVectorSource>(file)));
    // From here the erased bytes can come only from the copies in memory.
    pBase->FailFrom(0);

    layer.Undo();
    // Covers the 1000 bytes before the erased stretch, the stretch and 1000 after it, so one read
    // passes from the new file to memory and back.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(nErased) + 2000);
    ASSERT_EQ(layer.Read(0, bytes.data(), bytes.size()), bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += 997)
        ASSERT_EQ(bytes[i], ByteAt(i)) << i;
    // The steps of 997 miss the last copied byte, so it is checked by itself.
    EXPECT_EQ(bytes[1000 + nErased - 1], ByteAt(1000 + nErased - 1));
}

}  // namespace
