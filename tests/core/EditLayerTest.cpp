/*
 * Checks a document made of an unchanging base source and edits kept in memory on top of it. Most
 * tests build a small CTextLayer, apply TextEdit records with ApplyEdit and compare the text read
 * back with a string worked out by hand or by a plain string model. Others follow the history
 * (groups, carets, save point, reported replacements), the reference bytes that show what changed,
 * and snapshots that must keep their content while the layer goes on being edited. Counting and
 * failing base sources show where reads go, and a computed 16 GiB source tests positions beyond 32
 * bits.
 */
#include "core/EditLayer.h"

#include "EditTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using core_tests::ApplyEdit;
using core_tests::CSyntheticSource;
using core_tests::CTextLayer;
using core_tests::kNoCaret;
using core_tests::ReadReferenceText;
using core_tests::ReadText;
using core_tests::TextEdit;
using qcore::CaretRecord;

constexpr std::uint64_t kMax = ~std::uint64_t(0);

struct EditCase {
    const char* pName;
    std::vector<TextEdit> edits;
    // Runs parallel to edits: whether the layer accepts the edit of the same index.
    std::vector<bool> done;
    const char* pWant;
};

TEST(EditLayer, EditsAtTheEndsInsideAndAcrossPieces)
{
    // Every case starts from "abcdefgh". For "erase across pieces" the text goes to "abcdXYefgh",
    // then "aQcdXYefgh", and erasing 6 bytes from 1 leaves "afgh". In the overflow case 2 + kMax
    // wraps round to 1, which would pass a plain comparison of the end with the size.
    const EditCase cases[] = {
        { "overwrite first", { { 'o', 0, "XY", 0 } }, { true }, "XYcdefgh" },
        { "overwrite last", { { 'o', 7, "X", 0 } }, { true }, "abcdefgX" },
        { "overwrite inside", { { 'o', 3, "XY", 0 } }, { true }, "abcXYfgh" },
        { "overwrite past the end grows", { { 'o', 6, "XYZ", 0 } }, { true }, "abcdefXYZ" },
        { "overwrite at the end appends", { { 'o', 8, "XY", 0 } }, { true }, "abcdefghXY" },
        { "insert first", { { 'i', 0, "XY", 0 } }, { true }, "XYabcdefgh" },
        { "insert before the last", { { 'i', 7, "X", 0 } }, { true }, "abcdefgXh" },
        { "insert at the end", { { 'i', 8, "XY", 0 } }, { true }, "abcdefghXY" },
        { "erase first", { { 'e', 0, "", 1 } }, { true }, "bcdefgh" },
        { "erase last", { { 'e', 7, "", 1 } }, { true }, "abcdefg" },
        { "erase inside", { { 'e', 2, "", 3 } }, { true }, "abfgh" },
        { "erase everything", { { 'e', 0, "", 8 } }, { true }, "" },
        { "overwrite across an insert", { { 'i', 4, "XY", 0 }, { 'o', 3, "123", 0 } }, { true, true }, "abc123efgh" },
        { "erase across pieces", { { 'i', 4, "XY", 0 }, { 'o', 1, "Q", 0 }, { 'e', 1, "", 6 } }, { true, true, true }, "afgh" },
        { "insert between two added runs", { { 'i', 2, "XX", 0 }, { 'i', 4, "YY", 0 }, { 'i', 4, "-", 0 } }, { true, true, true },
          "abXX-YYcdefgh" },
        { "erase an added run whole", { { 'i', 2, "XYZ", 0 }, { 'e', 2, "", 3 } }, { true, true }, "abcdefgh" },
        { "grow an empty document", { { 'e', 0, "", 8 }, { 'o', 0, "Q", 0 }, { 'i', 0, "P", 0 } }, { true, true, true }, "PQ" },
        // Bad requests are refused and change nothing.
        { "overwrite past the end", { { 'o', 9, "X", 0 } }, { false }, "abcdefgh" },
        { "insert past the end", { { 'i', 9, "X", 0 } }, { false }, "abcdefgh" },
        { "erase at the end", { { 'e', 8, "", 1 } }, { false }, "abcdefgh" },
        { "erase past the end", { { 'e', 5, "", 4 } }, { false }, "abcdefgh" },
        { "erase a count that overflows", { { 'e', 2, "", kMax } }, { false }, "abcdefgh" },
        { "overwrite far away", { { 'o', kMax, "X", 0 } }, { false }, "abcdefgh" },
        { "empty requests", { { 'o', 3, "", 0 }, { 'i', 8, "", 0 }, { 'e', 8, "", 0 } }, { true, true, true }, "abcdefgh" },
    };
    for (const EditCase& c : cases) {
        CTextLayer doc("abcdefgh");
        for (std::size_t i = 0; i < c.edits.size(); ++i)
            EXPECT_EQ(ApplyEdit(doc.m_layer, c.edits[i]), c.done[i]) << c.pName << ", edit " << i;
        EXPECT_EQ(ReadText(doc.m_layer), c.pWant) << c.pName;
        EXPECT_EQ(doc.m_layer.GetSize(), std::string(c.pWant).size()) << c.pName;
        // An empty request succeeds but must not leave an undo step that does nothing.
        bool bStep = false;  // only a good edit that changes something is a step
        for (std::size_t i = 0; i < c.edits.size(); ++i)
            bStep = bStep || (c.done[i] && (!c.edits[i].strData.empty() || c.edits[i].nCount));
        EXPECT_EQ(doc.m_layer.CanUndo(), bStep) << c.pName;
    }
}

TEST(EditLayer, RefusesDataMissingOrSizesThatOverflow)
{
    // A 16 EiB document cannot be made, but one near it shows that the ends are checked.
    auto pBase = std::make_shared<CSyntheticSource>(kMax - 1);
    qcore::EditLayer layer(pBase);
    const std::uint8_t data[2] = { 1, 2 };
    // Two more bytes would make the size kMax + 1, which wraps to 0; one more byte in the next
    // line reaches kMax exactly.
    EXPECT_FALSE(layer.Insert(0, data, 2, kNoCaret, kNoCaret));
    EXPECT_TRUE(layer.Insert(0, data, 1, kNoCaret, kNoCaret));
    // The size is now kMax. Two bytes from kMax - 1 would end one past it, while two from kMax - 2
    // end right at it.
    EXPECT_FALSE(layer.Overwrite(kMax - 1, data, 2, kNoCaret, kNoCaret));
    EXPECT_TRUE(layer.Overwrite(kMax - 2, data, 2, kNoCaret, kNoCaret));
    // A null pointer with a count above zero is refused before anything changes, as the unchanged
    // size below confirms.
    EXPECT_FALSE(layer.Overwrite(0, nullptr, 1, kNoCaret, kNoCaret));
    EXPECT_FALSE(layer.Insert(0, nullptr, 1, kNoCaret, kNoCaret));
    EXPECT_EQ(layer.GetSize(), kMax);
}

TEST(EditLayer, ReadsOfEveryRangeMatchAPlainString)
{
    CTextLayer doc("abcdefghijklmnopqrstuvwxyz");
    // The model gets the same edits through the ApplyEdit overload for strings, so the expected
    // text does not depend on the layer.
    std::string strModel = "abcdefghijklmnopqrstuvwxyz";
    const TextEdit edits[] = {
        { 'i', 5, "123", 0 }, { 'o', 0, "Q", 0 }, { 'e', 10, "", 3 }, { 'o', 24, "ABCDEFG", 0 },
        { 'i', 15, "--", 0 }, { 'e', 2, "", 1 }, { 'o', 6, "#", 0 },
    };
    // Asserted, since one refused edit would put the layer and the model out of step and make each
    // later comparison meaningless. The fourth edit writes 7 bytes at 24 of 26, so the document
    // grows to 31.
    for (const TextEdit& edit : edits) {
        ASSERT_TRUE(ApplyEdit(doc.m_layer, edit));
        ApplyEdit(strModel, edit);
    }
    ASSERT_EQ(ReadText(doc.m_layer), strModel);
    const std::size_t nSize = strModel.size();
    // The loops go past the end on purpose, for reads that start at or beyond it and for counts
    // longer than what is left.
    for (std::size_t nAt = 0; nAt <= nSize + 1; ++nAt)
        for (std::size_t nCount = 0; nCount <= nSize + 2; ++nCount) {
            // One byte more than asked for, so a write past the count changes the last '~'. It
            // also keeps the buffer non-empty when the count is 0.
            std::string strRead(nCount + 1, '~');
            // A read is cut at the end of the document and gives 0 when it starts there or later.
            const std::size_t nWant = nAt < nSize ? std::min(nCount, nSize - nAt) : 0;
            auto* pBuffer = reinterpret_cast<std::uint8_t*>(&strRead[0]);
            ASSERT_EQ(doc.m_layer.Read(nAt, pBuffer, nCount), nWant) << nAt << "+" << nCount;
            // The start is limited to the size because substr throws when it lies beyond the end.
            ASSERT_EQ(strRead.substr(0, nWant), strModel.substr(nAt < nSize ? nAt : nSize, nWant)) << nAt << "+" << nCount;
            ASSERT_EQ(strRead[nCount], '~') << "wrote past the count at " << nAt << "+" << nCount;
            // Comes last because it writes over the buffer the checks above look at.
            ASSERT_EQ(doc.m_layer.ReadReference(nAt, pBuffer, nCount), nWant) << nAt << "+" << nCount;
        }
}

TEST(EditLayer, ALargeReadTakesOneBaseReadForEachBasePiece)
{
    CTextLayer doc("abcdefghijklmnop");
    ASSERT_TRUE(ApplyEdit(doc.m_layer, { 'o', 4, "X", 0 }));
    ASSERT_TRUE(ApplyEdit(doc.m_layer, { 'i', 10, "YY", 0 }));  // base runs 0-3, 5-9, 10-15
    // Only the difference counts, as the edits may have read the base themselves.
    const int nBefore = doc.m_pBase->ReadCount();
    EXPECT_EQ(ReadText(doc.m_layer), "abcdXfghijYYklmnop");
    // "X" and "YY" come from memory; each of the three base runs is fetched with one call however
    // long it is.
    EXPECT_EQ(doc.m_pBase->ReadCount() - nBefore, 3);
    // Undoing joins the runs again: one read.
    doc.m_layer.Undo();
    doc.m_layer.Undo();
    const int nJoined = doc.m_pBase->ReadCount();
    EXPECT_EQ(ReadText(doc.m_layer), "abcdefghijklmnop");
    EXPECT_EQ(doc.m_pBase->ReadCount() - nJoined, 1);
}

TEST(EditLayer, AFailingBaseShortensTheRead)
{
    CTextLayer doc("abcdefghijklmnop");
    ASSERT_TRUE(ApplyEdit(doc.m_layer, { 'i', 2, "XY", 0 }));
    // Base bytes from position 6 on cannot be read. The run that starts at base 2 goes on past
    // that point, so its readable part must still be delivered and counted.
    doc.m_pBase->FailFrom(6);
    std::uint8_t buffer[20];
    EXPECT_EQ(doc.m_layer.Read(0, buffer, 18), 8u);           // "ab", "XY", then base 2-5
    EXPECT_EQ(doc.m_layer.ReadReference(0, buffer, 18), 8u);  // the reference reads the base too
}

CaretRecord Caret(std::uint64_t n)
{
    // The fields follow from n, so records made from different numbers differ and a caret taken
    // from the wrong step is noticed.
    return CaretRecord{ n, n + 1, n, static_cast<std::uint32_t>(n % 3) };
}

TEST(EditLayer, UndoAndRedoRestoreBytesAndCaretsByGroup)
{
    CTextLayer doc("abcdefgh");
    qcore::EditLayer& layer = doc.m_layer;
    // With no history there is no caret to go back to, and the result is empty.
    EXPECT_FALSE(layer.Undo().has_value());
    ASSERT_TRUE(ApplyEdit(layer, { 'o', 0, "A", 0 }, Caret(10), Caret(11)));
    layer.BeginGroup();  // typed in one run: B, C and an erase undo as one
    // The text goes from "Abcdefgh" to "ABcdefgh", "ABCcdefgh" and "ABCcdgh".
    ASSERT_TRUE(ApplyEdit(layer, { 'o', 1, "B", 0 }, Caret(20), Caret(21)));
    ASSERT_TRUE(ApplyEdit(layer, { 'i', 2, "C", 0 }, Caret(22), Caret(23)));
    ASSERT_TRUE(ApplyEdit(layer, { 'e', 5, "", 2 }, Caret(24), Caret(25)));
    layer.EndGroup();
    ASSERT_TRUE(ApplyEdit(layer, { 'e', 0, "", 1 }, Caret(30), Caret(31)));
    ASSERT_EQ(ReadText(layer), "BCcdgh");

    // Undo gives the caret from before the first edit of a step, redo the one from after its last
    // edit. For the group these are 20 and 25; the carets 21 to 24 in between are not seen.
    const struct {
        bool bUndo;
        std::optional<CaretRecord> caret;
        const char* pText;
    } steps[] = {
        { true, Caret(30), "ABCcdgh" }, { true, Caret(20), "Abcdefgh" }, { true, Caret(10), "abcdefgh" },
        { true, std::nullopt, "abcdefgh" }, { false, Caret(11), "Abcdefgh" }, { false, Caret(25), "ABCcdgh" },
        { false, Caret(31), "BCcdgh" }, { false, std::nullopt, "BCcdgh" }, { true, Caret(30), "ABCcdgh" },
    };
    for (const auto& step : steps) {
        const std::optional<CaretRecord> caret = step.bUndo ? layer.Undo() : layer.Redo();
        // Must stop the test on a mismatch, since the next line reads both carets once the first
        // has a value.
        ASSERT_EQ(caret.has_value(), step.caret.has_value()) << step.pText;
        EXPECT_TRUE(!caret || *caret == *step.caret) << step.pText << ": caret " << caret->nFirst;
        EXPECT_EQ(ReadText(layer), step.pText);
    }
    // A new edit drops what could be redone.
    EXPECT_TRUE(layer.CanRedo());
    ASSERT_TRUE(ApplyEdit(layer, { 'i', 0, "Z", 0 }, Caret(40), Caret(41)));
    EXPECT_FALSE(layer.CanRedo());
    EXPECT_FALSE(layer.Redo().has_value());
    EXPECT_EQ(*layer.Undo(), Caret(40));
    EXPECT_EQ(ReadText(layer), "ABCcdgh");
}

// What each edit, undo and redo tells it replaced, checked against the text before and after
// it where it is one replacement: the text before with that stretch of the text after put in.
TEST(EditLayer, EachChangeTellsTheBytesItReplaced)
{
    using qcore::Replacement;
    CTextLayer doc("abcdefgh");
    qcore::EditLayer& layer = doc.m_layer;
    // Each replacement gives a position, the bytes removed and the bytes inserted. Writing "PQ" at
    // 8 of the 9 bytes "Y123defgh" is { 8, 1, 2 }, and undoing it swaps the two counts.
    const struct {
        char cDo;  // 'u' undo, 'r' redo, 'g' and 'G' begin and end a group, else an edit's kind
        std::uint64_t nPosition;
        const char* pszData;
        std::uint64_t nCount;
        std::vector<Replacement> want;
    } steps[] = {
        { 'o', 1, "XY", 0, { { 1, 2, 2 } } },
        { 'i', 3, "123", 0, { { 3, 0, 3 } } },
        { 'e', 0, "", 2, { { 0, 2, 0 } } },
        { 'o', 8, "PQ", 0, { { 8, 1, 2 } } },  // runs past the end: the document grows
        { 'u', 0, "", 0, { { 8, 2, 1 } } },
        { 'e', 3, "", 0, {} },                 // nothing to do: nothing replaced
        { 'g', 0, "", 0, {} },
        { 'i', 0, "A", 0, { { 0, 0, 1 } } },
        { 'e', 4, "", 1, { { 4, 1, 0 } } },
        { 'G', 0, "", 0, {} },
        { 'u', 0, "", 0, { { 4, 0, 1 }, { 0, 1, 0 } } },  // a group undone last step first
        { 'r', 0, "", 0, { { 0, 0, 1 }, { 4, 1, 0 } } },
        { 'r', 0, "", 0, {} },
    };
    for (const auto& step : steps) {
        const std::string strBefore = ReadText(layer);
        switch (step.cDo) {
        case 'u': layer.Undo(); break;
        case 'r': layer.Redo(); break;
        // Beginning or ending a group goes straight to the next step, so the want of these entries
        // is not compared.
        case 'g': layer.BeginGroup(); continue;
        case 'G': layer.EndGroup(); continue;
        default: ASSERT_TRUE(ApplyEdit(layer, { step.cDo, step.nPosition, step.pszData, step.nCount })); break;
        }
        const std::vector<Replacement>& got = layer.GetLastReplacements();
        // An empty edit, or a redo with nothing left to redo, must clear the list, or a caller
        // would see the previous change again.
        ASSERT_EQ(got.size(), step.want.size()) << strBefore;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(got[i] == step.want[i]) << strBefore << ": " << got[i].nPosition << " " << got[i].nRemoved << " "
                                                << got[i].nInserted;
        // In a group each position refers to the text as it stood after the replacement before it,
        // so the splice below holds for one replacement alone.
        if (got.size() == 1) {
            const std::string strAfter = ReadText(layer);
            const Replacement& r = got[0];
            EXPECT_EQ(strAfter, strBefore.substr(0, r.nPosition) + strAfter.substr(r.nPosition, r.nInserted) +
                                    strBefore.substr(r.nPosition + r.nRemoved))
                << strBefore;
        }
    }
}

TEST(EditLayer, GroupsEndAtBeginGroupUndoAndRedo)
{
    CTextLayer doc("abcd");
    qcore::EditLayer& layer = doc.m_layer;
    layer.BeginGroup();
    ApplyEdit(layer, { 'o', 0, "1", 0 });
    layer.BeginGroup();  // a new run: a group of its own
    ApplyEdit(layer, { 'o', 1, "2", 0 });
    // The text was "12cd"; this takes back only the "2", because the second BeginGroup closed the
    // first group.
    layer.Undo();  // ends the group: the next edit is a step of its own
    EXPECT_EQ(ReadText(layer), "1bcd");
    ApplyEdit(layer, { 'o', 2, "3", 0 });
    ApplyEdit(layer, { 'o', 3, "4", 0 });
    // The text was "1b34". If the group were still open, this one undo would remove both "3" and
    // "4".
    layer.Undo();
    EXPECT_EQ(ReadText(layer), "1b3d");
    layer.Undo();
    EXPECT_EQ(ReadText(layer), "1bcd");
    layer.Undo();
    EXPECT_EQ(ReadText(layer), "abcd");
    // An empty group leaves no step behind.
    layer.BeginGroup();
    layer.EndGroup();
    EXPECT_FALSE(layer.CanUndo());

    // A save point ends the group, so that undo can come back to what was saved.
    layer.BeginGroup();
    ApplyEdit(layer, { 'o', 0, "5", 0 });
    layer.SetSavePoint();
    ApplyEdit(layer, { 'o', 1, "6", 0 });
    // In a group still open the "5" would go too, leaving "abcd", and the saved state could not be
    // reached.
    layer.Undo();
    EXPECT_EQ(ReadText(layer), "5bcd");
    EXPECT_FALSE(layer.IsModified());
}

TEST(EditLayer, ModifiedWhereverTheHistoryIsNotAtTheSavePoint)
{
    CTextLayer doc("abcd");
    qcore::EditLayer& layer = doc.m_layer;
    // Each edit writes the same "X" at 0. From the second on the text stays the same, yet the
    // document must count as modified: the place in the history decides, not the bytes.
    const auto edit = [&layer](const char* pData) { ApplyEdit(layer, { 'o', 0, pData, 0 }); };
    // Each step, then whether the document is modified after it.
    const struct {
        // After "save" the state is remembered as a place in the history. Undoing past it and
        // editing cuts it off, so no undo or redo makes the document unmodified until the next
        // save. Dropping the history at the save point keeps it unmodified, and dropping it later
        // leaves it modified.
        const char* pStep;
        bool bModified;
    } steps[] = {
        { "", false },     { "edit", true },  { "undo", false }, { "redo", true },  { "save", false },
        { "edit", true },  { "undo", false }, { "undo", true },  { "redo", false }, { "undo", true },
        { "edit", true },  // the saved state is gone with the redo steps
        { "undo", true },  { "redo", true },  { "save", false }, { "drop", false }, { "edit", true },
        { "drop", true },  { "undo", true },
    };
    for (const auto& step : steps) {
        const std::string strStep = step.pStep;
        if (strStep == "edit")
            edit("X");
        else if (strStep == "undo")
            layer.Undo();
        else if (strStep == "redo")
            layer.Redo();
        else if (strStep == "save")
            layer.SetSavePoint();
        else if (strStep == "drop")
            layer.DropHistory();
        // The index is added because the same step name occurs several times.
        EXPECT_EQ(layer.IsModified(), step.bModified) << "after " << strStep << " (" << &step - steps << ")";
    }
    // The final undo found nothing to take back, since the drop before it had emptied the history.
    EXPECT_FALSE(layer.CanUndo());
}

TEST(EditLayer, ReferenceMarksWhatChangedAndNotWhatMoved)
{
    // A byte counts as changed where it differs from its reference. A byte that came from the file
    // is its own reference wherever it has moved; a typed one is held against the file's byte at
    // the same position. After "X" is put in at 0, a "d" typed at 4 replaces an equal "d", but is
    // held against the file's "e" and so shows as changed.
    const struct {
        const char* pName;
        std::vector<TextEdit> edits;
        const char* pReference;  // '?' where the reference must differ from the byte
    } cases[] = {
        { "no edit", {}, "abcdefgh" },
        { "an insert moves the rest", { { 'i', 2, "X", 0 } }, "abccdefgh" },
        { "an erase moves the rest", { { 'e', 0, "", 2 } }, "cdefgh" },
        { "a typed byte against the file's there", { { 'o', 3, "X", 0 } }, "abcdefgh" },
        { "the file's own value typed again", { { 'o', 3, "d", 0 } }, "abcdefgh" },
        { "a moved byte typed again", { { 'i', 0, "X", 0 }, { 'o', 4, "d", 0 } }, "aabceefgh" },
        { "past the base's end", { { 'o', 7, "XYZ", 0 } }, "abcdefgh??" },
        { "inserted at the end", { { 'i', 8, "Z", 0 } }, "abcdefgh?" },
    };
    for (const auto& c : cases) {
        CTextLayer doc("abcdefgh");
        for (const TextEdit& edit : c.edits)
            ASSERT_TRUE(ApplyEdit(doc.m_layer, edit)) << c.pName;
        ASSERT_TRUE(doc.m_layer.HasReference());
        const std::string strText = ReadText(doc.m_layer);
        const std::string strReference = ReadReferenceText(doc.m_layer);
        ASSERT_EQ(strReference.size(), strText.size()) << c.pName;
        const std::string strWant = c.pReference;
        for (std::size_t i = 0; i < strText.size(); ++i) {
            // Beyond the base's end the file has no byte to compare with, so any value will do as
            // long as it differs.
            if (strWant[i] == '?')
                EXPECT_NE(strReference[i], strText[i]) << c.pName << " at " << i;
            else
                EXPECT_EQ(strReference[i], strWant[i]) << c.pName << " at " << i;
        }
    }
}

TEST(EditLayer, ASnapshotKeepsItsBytesWhileTheLayerIsEdited)
{
    CTextLayer doc("abcdefgh");
    qcore::EditLayer& layer = doc.m_layer;
    ApplyEdit(layer, { 'i', 2, "XY", 0 });
    ApplyEdit(layer, { 'o', 0, "Q", 0 });
    const std::shared_ptr<IQuadrilleSource> pSnapshot = layer.Snapshot();
    // Taken before the edits below, to be compared with what the snapshot gives after them.
    const std::string strReference = ReadReferenceText(*pSnapshot);

    // Edits of every kind, enough added bytes to fill new chunks, undo and redo.
    const std::string strLarge(200000, 'L');
    ApplyEdit(layer, { 'e', 0, "", 5 });
    for (int i = 0; i < 40; ++i)
        ApplyEdit(layer, { 'i', 1, std::string(3000, static_cast<char>('0' + i % 10)), 0 });
    ApplyEdit(layer, { 'i', 0, strLarge, 0 });
    ApplyEdit(layer, { 'o', 3, "ZZZZ", 0 });
    while (layer.CanUndo())
        layer.Undo();
    // One step forward again, so the layer's text differs from the snapshot's when the snapshot is
    // read.
    layer.Redo();
    EXPECT_EQ(ReadText(*pSnapshot), "QbXYcdefgh");
    EXPECT_EQ(ReadReferenceText(*pSnapshot), strReference);
    EXPECT_EQ(pSnapshot->GetSize(), 10u);
}

TEST(EditLayer, ASnapshotReadsOnAnotherThreadWhileTheLayerIsEdited)
{
    CTextLayer doc(std::string(4096, 'b'));
    qcore::EditLayer& layer = doc.m_layer;
    // 64 overwrites, each followed by 63 base bytes, so that one read of the whole text crosses
    // many pieces while the other thread edits.
    for (std::uint64_t n = 0; n < 4096; n += 64)
        ApplyEdit(layer, { 'o', n, "s", 0 });
    const std::string strWant = ReadText(layer);
    const std::shared_ptr<IQuadrilleSource> pSnapshot = layer.Snapshot();

    std::atomic<bool> bStop{ false };
    // The reader only counts its mismatches; the result is checked on the test's own thread after
    // the join.
    std::atomic<int> nWrong{ 0 };
    std::thread reader([&] {
        while (!bStop)
            if (ReadText(*pSnapshot) != strWant)
                ++nWrong;
    });
    // Two inserts of 3 bytes follow each erase of 3, so the document never falls below 4093 bytes
    // and the positions, all below 4000, stay inside it.
    for (int i = 0; i < 3000; ++i)
        ApplyEdit(layer, { i % 3 ? 'i' : 'e', static_cast<std::uint64_t>(i * 7 % 4000), "new", 3 });
    bStop = true;
    // The thread uses the test's locals by reference, so it must end before they go out of scope.
    reader.join();
    EXPECT_EQ(nWrong, 0);
}

TEST(EditLayer, ASnapshotReadsTheBaseThroughTheSourceItIsGiven)
{
    CTextLayer doc("abcdefgh");
    ApplyEdit(doc.m_layer, { 'o', 2, "X", 0 });
    // A second source over the same bytes, with a read counter of its own, as a reading thread
    // might be given.
    auto pThreadBase = std::make_shared<core_tests::CVectorSource>(doc.m_bytes);
    const std::shared_ptr<IQuadrilleSource> pSnapshot = doc.m_layer.Snapshot(pThreadBase);
    const int nLayerReads = doc.m_pBase->ReadCount();
    EXPECT_EQ(ReadText(*pSnapshot), "abXdefgh");
    // One read for "ab" and one for "defgh"; the "X" comes from memory and the layer's own base is
    // left alone.
    EXPECT_EQ(pThreadBase->ReadCount(), 2);
    EXPECT_EQ(doc.m_pBase->ReadCount(), nLayerReads);
}

// Bytes of a 16 GiB file, computed from the position.
std::uint8_t LargeByte(std::uint64_t n)
{
    // The last term takes in bits 32 and 33 of the position, so one cut to 32 bits gives another
    // value anywhere above 4 GiB.
    return static_cast<std::uint8_t>((n >> 3) ^ (n >> 17) ^ (n >> 31));
}

TEST(EditLayer, SixteenGibibytesEditedNearTheEndAndAllOver)
{
    const std::uint64_t nSize = 16ull << 30;
    auto pBase = std::make_shared<CSyntheticSource>(nSize, LargeByte);
    qcore::EditLayer layer(pBase);
    const auto* pData = reinterpret_cast<const std::uint8_t*>("WXYZ");
    const auto readAt = [&layer](std::uint64_t nPosition, std::size_t nCount) {
        std::vector<std::uint8_t> bytes(nCount);
        // Cut to the count really read, so that a short read fails the comparison instead of
        // passing with zeros.
        bytes.resize(layer.Read(nPosition, bytes.data(), nCount));
        return bytes;
    };
    const auto base = [](std::uint64_t nPosition) { return LargeByte(nPosition); };

    // Near the end: overwrite the last byte and past it, insert before it, erase before that.
    ASSERT_TRUE(layer.Overwrite(nSize - 1, pData, 2, kNoCaret, kNoCaret));
    ASSERT_TRUE(layer.Insert(nSize - 1, pData + 2, 2, kNoCaret, kNoCaret));
    // Takes out the base bytes at nSize - 4 and nSize - 3. The size has gone up by 1, then by 2,
    // and now comes down by 2.
    ASSERT_TRUE(layer.Erase(nSize - 4, 2, kNoCaret, kNoCaret));
    EXPECT_EQ(layer.GetSize(), nSize + 1);
    const std::vector<std::uint8_t> want = { base(nSize - 6), base(nSize - 5), base(nSize - 2), 'Y', 'Z', 'W', 'X' };
    // Asks for 100 bytes where 7 are left.
    EXPECT_EQ(readAt(nSize - 6, 100), want);

    // 10,000 single bytes spread over the whole file.
    const std::uint64_t nStep = nSize / 10000;
    // The last of these lies more than a million bytes before the end, clear of the first three
    // edits, so positions here are still those of the base.
    for (std::uint64_t i = 0; i < 10000; ++i)
        ASSERT_TRUE(layer.Overwrite(i * nStep + i % 7, pData, 1, kNoCaret, kNoCaret));
    // Memory has to grow with the number of edits, not with the size of the document.
    EXPECT_LT(layer.GetMemoryUsed(), 16u << 20);
    // Two bytes on each side of the 4 GiB mark, where a 32-bit position would wrap.
    const std::uint64_t nAcross4G = (4ull << 30) - 2;
    const std::vector<std::uint8_t> across = readAt(nAcross4G, 4);
    for (std::size_t i = 0; i < across.size(); ++i) {
        const std::uint64_t n = nAcross4G + i;
        // A position was edited if its offset in its step equals the step's index modulo 7. These
        // four lie 2294 to 2297 into step 2500, whose edit is at offset 1, so base bytes are
        // expected.
        EXPECT_EQ(across[i], n % nStep == (n / nStep) % 7 ? 'W' : base(n)) << n;
    }
    EXPECT_EQ(readAt(5000 * nStep + 5000 % 7, 1), std::vector<std::uint8_t>{ 'W' });

    while (layer.CanUndo())
        layer.Undo();
    EXPECT_EQ(layer.GetSize(), nSize);
    EXPECT_EQ(readAt(nSize - 2, 4), (std::vector<std::uint8_t>{ base(nSize - 2), base(nSize - 1) }));
    EXPECT_EQ(readAt(5000 * nStep + 5000 % 7, 1), std::vector<std::uint8_t>{ base(5000 * nStep + 5000 % 7) });
}

}  // namespace
