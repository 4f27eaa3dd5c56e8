// The control's value and layout methods, with the real font under Wine and guard pages
// around the blocks.
#include "ControlHarness.h"
#include "GuardedBlock.h"

#include "core/Layout.h"

namespace control_tests {
namespace {

// The BOOL picks the block: TRUE reads the shown data, FALSE the reference. Each byte of the data
// holds its own index, so the expected numbers follow from the position, while the reference is
// all zeros and a mix-up of the two shows at once.
TEST_F(ControlTest, ValuesFromBothBlocks)
{
    BYTE reference[256] = {};
    m_pCtrl->SetData(256, m_data, reference, FALSE);
    EXPECT_EQ(m_pCtrl->GetValue(0x41, TRUE), 0x41);
    EXPECT_EQ(m_pCtrl->GetValue(0x41, FALSE), 0);
    // Two bytes from index 0x41 are 0x41 and 0x42. The default style puts the first byte highest,
    // giving 0x4142; an explicit order overrides the style and gives 0x4241.
    EXPECT_EQ(m_pCtrl->GetValue(0x41, TRUE, QCO_BY_STYLE, 2), 0x4142);
    EXPECT_EQ(m_pCtrl->GetValue(0x41, TRUE, QCO_LOW_TO_HIGH, 2), 0x4241);
    // With word data an index counts words, so value 1 is bytes 2 and 3; low byte first makes that
    // 0x0302. The texts below also widen to word size.
    m_pCtrl->ModifyGridStyle(QCS_WORD_DATA | QCS_LOW_TO_HIGH, 0, FALSE);
    EXPECT_EQ(m_pCtrl->GetValue(1, TRUE), 0x0302);
    EXPECT_STREQ(m_pCtrl->FormatValue(QCF_HEX, 0x0302), "0302");
    EXPECT_STREQ(m_pCtrl->FormatValue(QCF_BIN, 0x0302), "00000011-00000010");
    // Cell text is the padded form: five places for a word's largest value, 65535, right-aligned,
    // with one blank on each side. An unknown field yields an empty string.
    EXPECT_STREQ(m_pCtrl->GetCellText(QCF_DEC, 65), "    65 ");
    EXPECT_STREQ(m_pCtrl->GetCellText(QCF_ADDRESS, 0xFF), " 00FF ");
    EXPECT_STREQ(m_pCtrl->GetCellText(QCF_COUNT, 1), "");

    m_pCtrl->SetSpecialChar('.', FALSE);
    EXPECT_STREQ(m_pCtrl->GetCellText(QCF_ASCII, 0x1F), " . ");
    EXPECT_STREQ(m_pCtrl->FormatValue(6, 0x41), "");

    m_pCtrl->SetData(100, nullptr, nullptr, FALSE);  // no block: zeros everywhere
    EXPECT_EQ(m_pCtrl->GetValue(40, TRUE, QCO_HIGH_TO_LOW, 4), 0);
    EXPECT_EQ(m_pCtrl->GetValue(40, FALSE), 0);
}

TEST_F(ControlTest, NoReadOutsideEitherBlock)
{
    // Seven bytes, 0xA0 to 0xA6, leave an odd byte at the end for the word styles, and both blocks
    // are guarded so that either BOOL path is covered.
    CGuardedBlock data(7), reference(7);
    for (int i = 0; i < 7; ++i)
        data.Bytes()[i] = reference.Bytes()[i] = static_cast<BYTE>(0xA0 + i);
    m_pCtrl->SetData(7, data.Bytes(), reference.Bytes(), FALSE);
    // A value running past the end is built from the bytes that exist, without padding. Index 6
    // has one byte left, so four bytes high first still give 0xA6, not 0xA6000000; index 5 low
    // first gives 0xA6A5.
    EXPECT_EQ(m_pCtrl->GetValue(6, TRUE, QCO_HIGH_TO_LOW, 4), 0xA6);
    EXPECT_EQ(m_pCtrl->GetValue(5, FALSE, QCO_LOW_TO_HIGH, 4), 0xA6A5);
    // The results are dropped because the guard pages do the checking: a stray read faults. In
    // word mode the block holds three values, so indices 3 to 6 reach the end or start beyond it;
    // index 4 would begin at byte 8.
    for (DWORD dwStyle : { QCS_DEFAULT_STYLE, QCS_DEFAULT_STYLE | QCS_WORD_DATA, QCS_DEFAULT_STYLE | QCS_WORD_DATA | QCS_LOW_TO_HIGH }) {
        m_pCtrl->SetGridStyle(dwStyle, FALSE);
        for (int i = 0; i < 7; ++i)
            for (int nBytes = 0; nBytes <= 4; ++nBytes)
                for (int nOrder = 0; nOrder <= 2; ++nOrder)
                    for (BOOL bData : { TRUE, FALSE })
                        (void)m_pCtrl->GetValue(i, bData, nOrder, nBytes);
    }
    // An empty block behind a valid pointer is not read at all.
    m_pCtrl->SetData(0, data.AfterEnd(), nullptr, FALSE);
    EXPECT_EQ(m_pCtrl->GetValue(0, TRUE), 0);
    // With a null reference the data block serves as its own reference, so this call faces the
    // same unreadable pointer and must also stop at the zero length.
    EXPECT_EQ(m_pCtrl->GetValue(0, FALSE, QCO_BY_STYLE, 4), 0);
}

TEST_F(ControlTest, LayoutWithTheRealFont)
{
    m_pCtrl->SetData(256, m_data, nullptr, FALSE);
    m_pCtrl->SetGridStyle(QCS_DEFAULT_STYLE | QCS_FIELD_NAMES | QCS_FIELD_DEC, FALSE);
    HDC hDC = ::GetDC(m_pCtrl->m_hWnd);
    {
        // The font has to be measured before LayoutGrid runs, since the cell sizes come from the
        // character width and row height set here.
        CClientDC dc(m_pCtrl);
        m_pCtrl->MeasureFont(dc);
    }

    // The control's font, measured here independently.
    HGDIOBJ hOld = ::SelectObject(hDC, m_pCtrl->m_font.m_hObject);
    TEXTMETRICA tm;
    ::GetTextMetricsA(hDC, &tm);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_pCtrl->m_hWnd, hDC);
    EXPECT_EQ(m_pCtrl->CharWidth(), tm.tmAveCharWidth);
    // A row is the text height plus a fifth, cut to whole pixels: a height of 16 gives 19.2 and so
    // 19.
    EXPECT_EQ(m_pCtrl->RowHeight(), static_cast<int>(tm.tmHeight * 1.2));
    ASSERT_GT(m_pCtrl->CharWidth(), 0);

    CRect rcClient;
    m_pCtrl->GetClientRect(&rcClient);
    // LayoutGrid returns the names row, which lies between the bar above and the value area below.
    const CRect rcNames = m_pCtrl->LayoutGrid(rcClient);
    const int cw = m_pCtrl->CharWidth(), rh = m_pCtrl->RowHeight();
    EXPECT_EQ(rcNames.top, m_pCtrl->BarRect().bottom);
    EXPECT_EQ(rcNames.Height(), rh);
    EXPECT_EQ(m_pCtrl->ValueAreaRect().top, rcNames.bottom);
    // Four address digits plus a blank on each side, matching the padded cell text.
    EXPECT_EQ(m_pCtrl->FieldRect(QCF_ADDRESS).Width(), (4 + 2) * cw);

    // Values per row: as many as fit left of the scroll bar, and one more in each field as
    // soon as the window is wider by one value's cells (hexadecimal, decimal, character).
    const int nPerRow = m_pCtrl->ValuesPerRow();
    ASSERT_GT(nPerRow, 0);
    const int nLastOfRow = m_pCtrl->GetTopIndex() + nPerRow - 1;
    EXPECT_LE(m_pCtrl->GetPartRect(nLastOfRow, QCH_ASCII).right, rcClient.right - ::GetSystemMetrics(SM_CXVSCROLL));
    // The character column is measured as the step from value 0 to value 1, which is what one more
    // value adds to the row. This needs both values on the same row.
    const int cxOneValue = m_pCtrl->GetPartRect(0, QCH_HEX).Width() + m_pCtrl->GetPartRect(0, QCH_DEC).Width() +
                           m_pCtrl->GetPartRect(1, QCH_ASCII).left - m_pCtrl->GetPartRect(0, QCH_ASCII).left;
    // Whatever space was left over is less than one value's cells, so widening by exactly that
    // width adds one value, and two more widths bring the total to three.
    CRect rcWider = rcClient;
    rcWider.right += cxOneValue;
    m_pCtrl->LayoutGrid(rcWider);
    EXPECT_EQ(m_pCtrl->ValuesPerRow(), nPerRow + 1);
    rcWider.right += 2 * cxOneValue;
    m_pCtrl->LayoutGrid(rcWider);
    EXPECT_EQ(m_pCtrl->ValuesPerRow(), nPerRow + 3);
    // Back to the real client size, because the checks below use the rectangles of this layout.
    m_pCtrl->LayoutGrid(rcClient);
    EXPECT_EQ(m_pCtrl->GetValuesPerPage(), m_pCtrl->ValuesPerPage());
    EXPECT_EQ(m_pCtrl->ValuesPerPage() % m_pCtrl->ValuesPerRow(), 0);

    // Every visible cell's rectangle hit-tests back to its own index and part.
    const int nTop = m_pCtrl->GetTopIndex();
    for (int nPart : { QCH_HEX, QCH_DEC, QCH_ASCII }) {
        // Centres are used so that a point can't fall on an edge between neighbouring cells. The
        // index starts at -1, so a HitTest that leaves it unset fails.
        for (int i = nTop; i < nTop + m_pCtrl->ValuesPerPage(); i += 7) {
            const CRect rc = m_pCtrl->GetPartRect(i, nPart);
            int nIndex = -1;
            EXPECT_EQ(m_pCtrl->HitTest(CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2), nIndex), nPart);
            EXPECT_EQ(nIndex, i);
        }
    }
    // A bar item reports the current index (the caret).
    m_pCtrl->SetSelection(5, -1, FALSE);
    // The rectangle is asked for with index 0 but the hit reports 5: a bar item has no index of
    // its own and takes the caret's.
    const CRect rcHexItem = m_pCtrl->GetPartRect(0, QCH_BAR_HEX);
    int nIndex = -1;
    EXPECT_EQ(m_pCtrl->HitTest(rcHexItem.TopLeft(), nIndex), QCH_BAR_HEX);
    EXPECT_EQ(nIndex, 5);
    EXPECT_TRUE(m_pCtrl->IsPartShown(QCH_BAR_HEX));
    EXPECT_FALSE(m_pCtrl->IsPartShown(QCH_BAR_OCT));
    EXPECT_FALSE(m_pCtrl->IsPartShown(QCH_OCT));
}

// Data alone is not enough for geometry. Until a layout has run, hits find nothing, rectangles are
// empty and a page holds zero values.
TEST_F(ControlTest, NothingBeforeTheFirstLayout)
{
    m_pCtrl->SetData(256, m_data, nullptr, FALSE);
    int nIndex = 0;
    EXPECT_EQ(m_pCtrl->HitTest(CPoint(20, 20), nIndex), QCH_NONE);
    EXPECT_TRUE(m_pCtrl->GetPartRect(3, QCH_HEX).IsRectEmpty());
    EXPECT_EQ(m_pCtrl->GetValuesPerPage(), 0);
}

}  // namespace
}  // namespace control_tests
