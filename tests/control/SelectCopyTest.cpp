// Selection from the keyboard (Shift with the moves, Ctrl+A), the host's select-range and
// select-all calls, and Copy and WM_COPY's clipboard contents; R = 16, N = 256, 10 whole rows.
#include "ControlHarness.h"

#include "TestWindows.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace control_tests {
namespace {

class SelectCopyTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        m_pCtrl->SetData(256, m_data, nullptr, FALSE);
        m_pCtrl->SetSelecting(TRUE);
        ArrangeGrid(16, 10);
        m_pCtrl->SetFocus();
        m_host.Clear();
    }
    void Key(UINT nVirtKey, bool bCtrl, bool bShift)
    {
        testing_support::PressKeyWith(m_pCtrl->m_hWnd, nVirtKey, bCtrl, bShift);
        SetModifiers(false, false);
    }
    std::pair<int, int> Selection() const
    {
        int f = 0, l = 0;
        m_pCtrl->GetSelection(f, l);
        return { f, l };
    }
};

using testing_support::ClipboardBytes;

TEST_F(SelectCopyTest, ShiftMovesGrowAndShrinkTheRangeFromItsAnchor)
{
    struct Step {
        UINT nKey;
        bool bCtrl;
        int nFirst, nLast;
    };
    // From 40: each step goes on from the last one's selection.
    const Step steps[] = {
        { VK_RIGHT, false, 40, 41 }, { VK_DOWN, false, 40, 57 },  { VK_END, false, 40, 63 },
        { VK_UP, false, 40, 47 },    { VK_UP, false, 31, 40 },    { VK_HOME, false, 16, 40 },
        { VK_NEXT, false, 40, 176 }, { VK_PRIOR, false, 16, 40 }, { VK_END, true, 40, 255 },
        { VK_HOME, true, 0, 40 },
    };
    m_pCtrl->SetSelection(40, -1, FALSE);
    for (const Step& s : steps) {
        Key(s.nKey, s.bCtrl, true);
        EXPECT_EQ(Selection(), std::make_pair(s.nFirst, s.nLast)) << "key " << s.nKey;
    }
    EXPECT_EQ(m_pCtrl->GetTopIndex(), 0);
    // Each step was reported as a drag is, its range in the notice.
    const std::vector<Notice> sel = m_host.NoticesOf(QCN_SELECTION_MADE);
    ASSERT_EQ(sel.size(), std::size(steps));
    EXPECT_EQ(sel.front(), (Notice{ QCN_SELECTION_MADE, 40, 41 }));
    EXPECT_EQ(sel.back(), (Notice{ QCN_SELECTION_MADE, 0, 40 }));

    // A plain move collapses the range and goes on from its first value.
    Key(VK_RIGHT, false, false);
    EXPECT_EQ(Selection(), std::make_pair(1, 1));
}

TEST_F(SelectCopyTest, ShiftAtBothEndsOfTheBlockKeepsTheRange)
{
    m_pCtrl->SetSelection(0, -1, FALSE);
    Key(VK_LEFT, false, true);
    Key(VK_UP, false, true);
    Key(VK_PRIOR, false, true);
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    Key(VK_END, true, true);
    EXPECT_EQ(Selection(), std::make_pair(0, 255));
    EXPECT_EQ(m_pCtrl->GetTopIndex(), 96);  // the last row shown
    m_host.Clear();
    Key(VK_RIGHT, false, true);
    Key(VK_DOWN, false, true);
    Key(VK_NEXT, false, true);
    Key(VK_END, true, true);
    EXPECT_EQ(Selection(), std::make_pair(0, 255));
    EXPECT_TRUE(m_host.NoticesOf(QCN_SELECTION_MADE).empty());  // nothing changed, nothing told
    // Back from the far end, and a plain move at the end collapses on the first value.
    Key(VK_LEFT, false, true);
    EXPECT_EQ(Selection(), std::make_pair(0, 254));
    m_pCtrl->SelectRange64(250, 255, FALSE);
    Key(VK_RIGHT, false, false);
    EXPECT_EQ(Selection(), std::make_pair(251, 251));
}

TEST_F(SelectCopyTest, WithoutTheSelectingStyleShiftMovesTheCaretAsBefore)
{
    m_pCtrl->SetSelecting(FALSE);
    m_pCtrl->SetSelection(40, -1, FALSE);
    m_host.Clear();
    Key(VK_RIGHT, false, true);
    Key(VK_DOWN, false, true);
    EXPECT_EQ(Selection(), std::make_pair(57, 57));
    EXPECT_TRUE(m_host.NoticesOf(QCN_SELECTION_MADE).empty());
    // The host's own calls still select a range.
    m_pCtrl->SelectRange64(70, 60, FALSE);
    EXPECT_EQ(Selection(), std::make_pair(60, 70));
    m_pCtrl->SelectAll(FALSE);
    EXPECT_EQ(Selection(), std::make_pair(0, 255));
    m_pCtrl->SelectRange64(10, 256, FALSE);  // past the end: nothing changes
    EXPECT_EQ(Selection(), std::make_pair(0, 255));
    EXPECT_TRUE(m_host.NoticesOf(QCN_SELECTION_MADE).empty());  // calls are not reported
}

TEST_F(SelectCopyTest, CtrlAAndTheFieldShortcutsWithAndWithoutAnOpenEditor)
{
    // No editor: Ctrl+A selects all, reported; the other shortcuts open their bar items.
    m_pCtrl->SetSelection(7, -1, FALSE);
    Key('A', true, false);
    EXPECT_EQ(Selection(), std::make_pair(0, 255));
    EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr);
    EXPECT_EQ(m_host.NoticesOf(QCN_SELECTION_MADE), (std::vector<Notice>{ { QCN_SELECTION_MADE, 0, 255 } }));
    m_pCtrl->SetSelection(7, -1, FALSE);
    Key('H', true, false);
    EXPECT_EQ(m_pCtrl->m_edit.nPart, QCH_BAR_HEX);
    ASSERT_NE(m_pCtrl->EditorWindow(), nullptr);

    // With an editor open, Ctrl+A moves it into the bar's character item.
    testing_support::PressKeyWith(m_pCtrl->EditorWindow(), 'A', true);
    SetModifiers(false, false);
    EXPECT_EQ(m_pCtrl->m_edit.nPart, QCH_BAR_ASCII);
    EXPECT_EQ(m_pCtrl->m_edit.nIndex, 7);
    ASSERT_NE(m_pCtrl->EditorWindow(), nullptr);
    EXPECT_EQ(Selection(), std::make_pair(7, 7));
    testing_support::PressKeyWith(m_pCtrl->EditorWindow(), 'D', true);
    SetModifiers(false, false);
    EXPECT_EQ(m_pCtrl->m_edit.nPart, QCH_BAR_DEC);

    // Without the selecting style and no editor, Ctrl+A is the host's: nothing here.
    m_pCtrl->CancelEdit();
    m_pCtrl->SetSelecting(FALSE);
    m_pCtrl->SetFocus();
    m_pCtrl->SetSelection(7, -1, FALSE);
    m_host.Clear();
    Key('A', true, false);
    EXPECT_EQ(Selection(), std::make_pair(7, 7));
    EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr);
    EXPECT_TRUE(m_host.NoticesOf(QCN_SELECTION_MADE).empty());
}

TEST_F(SelectCopyTest, CopyPutsHexRowsOfTheShownWidthAndTheRawBytes)
{
    struct Case {
        int nFirst, nLast;
        bool bWords;
        const char* pszText;
    };
    const Case cases[] = {
        { 5, 5, false, "05" },
        { 14, 18, false, "0E 0F 10 11 12" },  // across a row: the text's rows are not the grid's
        { 0, 16, false, "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\r\n10" },
        { 3, 4, true, "06 07 08 09" },        // words: the bytes of values 3 and 4
    };
    for (const Case& c : cases) {
        m_pCtrl->SetGridStyle(QCS_DEFAULT_STYLE | QCS_SELECTING | (c.bWords ? QCS_WORD_DATA : 0), FALSE);
        ArrangeGrid(c.bWords ? 8 : 16, 10);
        m_pCtrl->SelectRange64(c.nFirst, c.nLast, FALSE);
        testing_support::EmptyClipboard();
        ASSERT_TRUE(m_pCtrl->Copy()) << c.pszText;
        EXPECT_EQ(ClipboardBytes(CF_TEXT), c.pszText);
        const int nSize = c.bWords ? 2 : 1;
        EXPECT_EQ(ClipboardBytes(CQuadrilleCtrl::GetBytesClipboardFormat()),
                  std::string(reinterpret_cast<const char*>(m_data) + c.nFirst * nSize,
                              static_cast<size_t>((c.nLast - c.nFirst + 1) * nSize)));
    }

    // WM_COPY answers the same way.
    m_pCtrl->SetGridStyle(QCS_DEFAULT_STYLE | QCS_SELECTING, FALSE);
    ArrangeGrid(16, 10);
    m_pCtrl->SelectRange64(254, 255, FALSE);
    testing_support::EmptyClipboard();
    m_pCtrl->SendMessage(WM_COPY);
    EXPECT_EQ(ClipboardBytes(CF_TEXT), "FE FF");
    EXPECT_EQ(ClipboardBytes(CQuadrilleCtrl::GetBytesClipboardFormat()), "\xFE\xFF");
}

TEST_F(SelectCopyTest, CopyRefusesWhatItCannotReadOrHoldAndLeavesTheClipboard)
{
    // A source whose second half cannot be read, and one too large for the clipboard.
    struct HalfSource : IQuadrilleSource {
        std::uint64_t nSize;
        std::uint64_t GetSize() const override { return nSize; }
        std::size_t Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
        {
            const std::uint64_t nGood = nSize / 2;
            const std::size_t n = nPosition >= nGood ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(nCount, nGood - nPosition));
            std::fill(pBuffer, pBuffer + n, std::uint8_t(0xAB));
            return n;
        }
    };
    HalfSource small;
    small.nSize = 64;
    HalfSource huge;
    huge.nSize = QC_MAX_COPY_BYTES * 4;
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    HGLOBAL hKept = ::GlobalAlloc(GMEM_MOVEABLE, 5);
    std::memcpy(::GlobalLock(hKept), "kept", 5);
    ::GlobalUnlock(hKept);
    ::SetClipboardData(CF_TEXT, hKept);
    ::CloseClipboard();

    m_pCtrl->SetSource(&small, FALSE);
    m_pCtrl->SelectRange64(30, 33, FALSE);  // reaches the unreadable half
    EXPECT_FALSE(m_pCtrl->Copy());
    m_pCtrl->SetSource(&huge, FALSE);
    m_pCtrl->SelectRange64(0, static_cast<LONGLONG>(QC_MAX_COPY_BYTES), FALSE);  // one byte too many
    EXPECT_FALSE(m_pCtrl->Copy());
    EXPECT_EQ(ClipboardBytes(CF_TEXT), "kept");
    m_pCtrl->SelectRange64(0, 1, FALSE);
    EXPECT_TRUE(m_pCtrl->Copy());
    EXPECT_EQ(ClipboardBytes(CF_TEXT), "AB AB");
    m_pCtrl->SetSource(nullptr, FALSE);
}

}  // namespace
}  // namespace control_tests
