// The block, the digits, the style rules, the top row and the selection.
#include "ControlHarness.h"

namespace control_tests {
namespace {

// The address width is set by the last address shown, offset plus count minus one, with at least
// four hexadecimal digits. 65536 values end at 0xFFFF and need 4; one more reaches 0x10000 and
// needs 5. Sixteen values at 0xFFFF0 end at 0xFFFFF, still 5. An empty block gets 12.
TEST_F(ControlTest, AddressDigitsFollowBlockAndOffset)
{
    struct Case {
        int nBytes;
        int nOffset;
        DWORD dwStyle;
        int nDigits;
    };
    const Case cases[] = {
        { 65536, 0, QCS_DEFAULT_STYLE, 4 },
        { 65537, 0, QCS_DEFAULT_STYLE, 5 },
        { 16, 0xFFFF0, QCS_DEFAULT_STYLE, 5 },
        { 0, 0, QCS_DEFAULT_STYLE, 12 },
        { 65537 * 2, 0, QCS_DEFAULT_STYLE | QCS_WORD_DATA, 5 },  // words count values, not bytes
        { 65536 * 2, 0, QCS_DEFAULT_STYLE | QCS_WORD_DATA, 4 },
    };
    for (const Case& c : cases) {
        // The offset goes in last, so SetOffsetAddress must work out the digits again itself: in
        // the third case the 16 bytes need only 4 until the offset arrives.
        m_pCtrl->SetGridStyle(c.dwStyle, FALSE);
        m_pCtrl->SetData(c.nBytes, nullptr, nullptr, FALSE);  // a null block reads as zeros
        m_pCtrl->SetOffsetAddress(c.nOffset, FALSE);
        EXPECT_EQ(m_pCtrl->m_look.nFieldDigits[QCF_ADDRESS], c.nDigits) << c.nBytes << " bytes at " << c.nOffset;
    }
    // A negative offset is clamped to zero, not refused.
    m_pCtrl->SetOffsetAddress(-5, FALSE);
    EXPECT_EQ(m_pCtrl->GetOffsetAddress(), 0);
}

TEST_F(ControlTest, SetDataCountsValuesAndMakesTheBlockItsOwnReference)
{
    m_pCtrl->SetData(256, m_data, nullptr, TRUE);
    EXPECT_EQ(m_pCtrl->m_block.Reference(), m_data);
    EXPECT_EQ(m_pCtrl->m_data.nValueCount, 256);

    BYTE reference[7] = {};
    m_pCtrl->SetGridStyle(QCS_DEFAULT_STYLE | QCS_WORD_DATA, FALSE);
    m_pCtrl->SetData(7, m_data, reference, FALSE);
    EXPECT_EQ(m_pCtrl->m_data.nValueCount, 3);  // the odd seventh byte is not shown
    EXPECT_EQ(m_pCtrl->m_block.Reference(), reference);
    // Sixteen bits and the dash between the two bytes.
    EXPECT_EQ(m_pCtrl->m_look.nFieldDigits[QCF_BIN], 17);

    m_pCtrl->SetGridStyle(QCS_DEFAULT_STYLE, FALSE);
    m_pCtrl->SetData(256, m_data, nullptr, FALSE);
    // AssumeLayout stands in for a paint: 16 values a row and 160 a page, so ten rows. Without a
    // layout SetTopIndex would have no rows to round to.
    m_pCtrl->AssumeLayout(16, 160);
    m_pCtrl->SetTopIndex(64, FALSE);
    // The same 256 bytes become 128 words. Index 64 would still exist, yet the top returns to 0,
    // because a style change resets the view.
    m_pCtrl->ModifyGridStyle(QCS_WORD_DATA, 0, FALSE);
    EXPECT_EQ(m_pCtrl->m_data.nValueCount, 128);
    EXPECT_EQ(m_pCtrl->GetTopIndex(), 0);

    m_pCtrl->SetData(-1, m_data, nullptr, FALSE);  // a negative length shows nothing
    EXPECT_EQ(m_pCtrl->m_data.nValueCount, 0);
}

TEST_F(ControlTest, StyleChangesReturnToTheTopWhileTrackMouseDoesNot)
{
    m_pCtrl->SetGridStyle(QCS_DEFAULT_STYLE | QCS_SELECTING, FALSE);
    m_pCtrl->SetData(256, m_data, nullptr, FALSE);
    m_pCtrl->AssumeLayout(16, 160);

    // 100 is rounded down to its row start, 6 * 16 = 96. The state is set up again before each
    // style change, since the one before has cleared it.
    auto scrollAndSelect = [&] {
        m_pCtrl->SetTopIndex(100, FALSE);
        m_pCtrl->SetSelection(120, 130, FALSE);
        ASSERT_EQ(m_pCtrl->GetTopIndex(), 96);
    };
    auto expectState = [&](int nTop, int nFirst, int nLast) {
        int f, l;
        m_pCtrl->GetSelection(f, l);
        EXPECT_EQ(m_pCtrl->GetTopIndex(), nTop);
        EXPECT_EQ(f, nFirst);
        EXPECT_EQ(l, nLast);
    };

    scrollAndSelect();
    m_pCtrl->ModifyGridStyle(QCS_SEPARATORS, 0, FALSE);
    expectState(0, 0, 0);
    EXPECT_EQ(m_pCtrl->GetGridStyle(), QCS_DEFAULT_STYLE | QCS_SELECTING | QCS_SEPARATORS);

    scrollAndSelect();
    m_pCtrl->SetReadOnly(TRUE);
    expectState(0, 0, 0);
    EXPECT_TRUE(m_pCtrl->IsReadOnly());

    scrollAndSelect();
    // Mouse tracking is switched apart from the grid styles, so the scrolled top and the range
    // survive both turning it off and turning it on.
    m_pCtrl->SetTrackMouse(FALSE, FALSE);
    expectState(96, 120, 130);
    EXPECT_FALSE(m_pCtrl->IsTrackMouse());
    m_pCtrl->SetTrackMouse(FALSE, TRUE);  // the state it has: nothing happens
    EXPECT_FALSE(m_pCtrl->IsTrackMouse());
    m_pCtrl->SetTrackMouse(TRUE, TRUE);
    expectState(96, 120, 130);
    EXPECT_TRUE(m_pCtrl->IsTrackMouse());

    // The flag is set by hand to mimic a drag in progress; turning range selection off must end
    // it. The top and range are still 96 and 120-130 from above, so the reset is really seen.
    m_pCtrl->m_caret.bDragSelecting = TRUE;
    m_pCtrl->SetSelecting(FALSE);
    EXPECT_FALSE(m_pCtrl->IsSelecting());
    EXPECT_FALSE(m_pCtrl->m_caret.bDragSelecting);
    expectState(0, 0, 0);

    // Separators and read-only are still set from the steps above, and going back to the default
    // must drop them both.
    m_pCtrl->SetDefaultGridStyle(FALSE);
    EXPECT_EQ(m_pCtrl->GetGridStyle(), QCS_DEFAULT_STYLE);
}

TEST_F(ControlTest, SelectionRules)
{
    m_pCtrl->SetData(10, m_data, nullptr, FALSE);
    // Each case starts from the selection 1-2; a request beyond the block leaves it.
    struct Case {
        bool bSelecting;
        int nFirst, nLast;
        int nWantFirst, nWantLast;
    };
    // Reversed ends are sorted, a last of -1 means the first alone, and a negative first is
    // clamped to 0. An end at 10, one past the last index, rejects the whole request instead of
    // being clamped. Without range selection the first argument is taken before any sorting, so 9,
    // 3 gives 9.
    const Case cases[] = {
        { true, 9, 3, 3, 9 },
        { false, 9, 3, 9, 9 },
        { true, 2, -1, 2, 2 },
        { true, -3, 4, 0, 4 },
        { true, 0, 10, 1, 2 },
        { true, 10, 10, 1, 2 },
        { false, 10, 3, 1, 1 },  // without range selection the caret alone is kept
    };
    for (const Case& c : cases) {
        // The style must come before the starting selection, because changing it resets the
        // selection.
        m_pCtrl->ModifyGridStyle(c.bSelecting ? QCS_SELECTING : 0, c.bSelecting ? 0 : QCS_SELECTING, FALSE);
        m_pCtrl->SetSelection(1, 2, FALSE);
        m_pCtrl->SetSelection(c.nFirst, c.nLast, FALSE);
        int f, l;
        m_pCtrl->GetSelection(f, l);
        EXPECT_EQ(f, c.nWantFirst) << c.nFirst << ".." << c.nLast;
        EXPECT_EQ(l, c.nWantLast) << c.nFirst << ".." << c.nLast;
        // The anchor follows the sorted first value, so a request of 9, 3 leaves it at 3.
        EXPECT_EQ(m_pCtrl->m_caret.nSelAnchor, f);
    }
    m_pCtrl->SetSelecting(TRUE);
    // Both ends belong to the range.
    m_pCtrl->SetSelection(3, 6, FALSE);
    EXPECT_FALSE(m_pCtrl->IsSelected(2));
    EXPECT_TRUE(m_pCtrl->IsSelected(3));
    EXPECT_TRUE(m_pCtrl->IsSelected(6));
    EXPECT_FALSE(m_pCtrl->IsSelected(7));
    EXPECT_EQ(m_pCtrl->GetCurrentIndex(), 3);  // nothing hovered: the caret
}

// Requests are rounded down to a row start: 40 with 16 a row gives 32. An index past the block is
// ignored and the old top stays, whereas a negative one goes to the top.
TEST_F(ControlTest, TopIndexRoundsToRowsAndIgnoresWhatCannotBeShown)
{
    m_pCtrl->SetData(256, m_data, nullptr, FALSE);
    m_pCtrl->SetTopIndex(40, FALSE);  // no layout yet: nothing to round to
    EXPECT_EQ(m_pCtrl->GetTopIndex(), 0);
    m_pCtrl->AssumeLayout(16, 160);
    m_pCtrl->SetTopIndex(40, FALSE);
    EXPECT_EQ(m_pCtrl->GetTopIndex(), 32);
    m_pCtrl->SetTopIndex(256, FALSE);
    EXPECT_EQ(m_pCtrl->GetTopIndex(), 32);
    m_pCtrl->SetTopIndex(-9, FALSE);
    EXPECT_EQ(m_pCtrl->GetTopIndex(), 0);

    // Offsets collapse the selection to a caret at the top row.
    m_pCtrl->SetTopIndex(64, FALSE);
    // The new offset leaves the scrolled position alone, so the caret lands on 64, not on 0.
    m_pCtrl->SetOffsetAddress(0x100, FALSE);
    int f, l;
    m_pCtrl->GetSelection(f, l);
    EXPECT_EQ(f, 64);
    EXPECT_EQ(l, 64);
}

}  // namespace
}  // namespace control_tests
