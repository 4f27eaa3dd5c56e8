#include "core/Navigation.h"

#include "core/EditCodes.h"
#include "core/GridCodes.h"

#include <gtest/gtest.h>

namespace {

using qcore::MoveTarget;

TEST(MoveTarget, WithSixteenPerRowAndTenRows)
{
    struct Case {
        int nAction, F, N;
        bool bSelect;
        int nTarget;
    };
    const Case cases[] = {
        { QEA_ROW_START, 5, 256, true, 0 },
        { QEA_ROW_END, 5, 256, true, 15 },
        { QEA_LAST, 5, 256, true, 255 },
        { QEA_FIRST, 200, 256, true, 0 },
        { QEA_DOWN, 5, 256, true, 21 },
        { QEA_PAGE_DOWN, 5, 256, true, 165 },
        { QEA_UP, 3, 256, false, 0 },        // leaves the caret, scrolls to the top
        { QEA_LEFT, 0, 256, false, 0 },
        { QEA_PAGE_UP, 20, 256, true, 4 },   // same column of the first row
        { QEA_PAGE_UP, 180, 256, true, 20 },
        { QEA_DOWN, 250, 256, false, 250 },  // on the last row: stays
        { QEA_DOWN, 236, 250, false, 249 },  // not on the last row: shows the last value
        { QEA_ROW_END, 245, 250, true, 249 },
        { QEA_RIGHT, 10, 256, true, 11 },
        { QEA_RIGHT, 255, 256, false, 255 },
        { QEA_NEXT_FIELD, 10, 256, true, 10 },
        { QEA_COMMIT, 10, 256, true, 10 },
        { QEA_DOWN, 0, 0, false, 0 },        // empty block
    };
    for (const Case& c : cases) {
        const qcore::CaretMove m = MoveTarget(c.nAction, c.F, 16, 160, c.N);
        EXPECT_EQ(m.bSelect, c.bSelect) << "action " << c.nAction << " from " << c.F;
        EXPECT_EQ(m.nTarget, c.nTarget) << "action " << c.nAction << " from " << c.F;
    }
    const qcore::CaretMove none = MoveTarget(QEA_DOWN, 5, 0, 0, 256);  // no layout yet
    EXPECT_FALSE(none.bSelect);
    EXPECT_EQ(none.nTarget, 5);
}

TEST(FieldOrder, CyclesOverTheShownKindsSkippingTheAddress)
{
    const std::uint32_t dwFields = QCS_FIELD_ADDRESS | QCS_FIELD_HEX | QCS_FIELD_BIN | QCS_FIELD_ASCII;
    EXPECT_EQ(qcore::NextField(QCH_HEX, dwFields), QCH_BIN);
    EXPECT_EQ(qcore::NextField(QCH_BIN, dwFields), QCH_ASCII);
    EXPECT_EQ(qcore::NextField(QCH_ASCII, dwFields), QCH_HEX);
    EXPECT_EQ(qcore::PrevField(QCH_HEX, dwFields), QCH_ASCII);
    EXPECT_EQ(qcore::PrevField(QCH_BIN, dwFields), QCH_HEX);
    EXPECT_EQ(qcore::NextField(QCH_ADDRESS, dwFields), QCH_HEX);
    EXPECT_EQ(qcore::NextField(QCH_ADDRESS, QCS_FIELD_ADDRESS), QCH_ADDRESS);  // none shown
    EXPECT_EQ(qcore::NextField(QCH_ADDRESS, QCS_FIELD_ADDRESS | QCS_FIELD_ASCII), QCH_ASCII);

    // In the control bar the bar items count, not the fields.
    const std::uint32_t dwBar = QCS_DEFAULT_STYLE;  // bar: address, hex, dec, bin, ascii
    EXPECT_EQ(qcore::NextField(QCH_BAR_HEX, dwBar), QCH_BAR_DEC);
    EXPECT_EQ(qcore::NextField(QCH_BAR_BIN, dwBar), QCH_BAR_ASCII);
    EXPECT_EQ(qcore::NextField(QCH_BAR_ASCII, dwBar), QCH_BAR_HEX);
    EXPECT_EQ(qcore::PrevField(QCH_BAR_HEX, dwBar), QCH_BAR_ASCII);
    EXPECT_EQ(qcore::PrevField(QCH_BAR_ASCII, dwBar), QCH_BAR_BIN);
}

TEST(ShortcutBarPart, OpensOnlyAShownItemOfAnEditableGrid)
{
    const std::uint32_t dwBar = QCS_DEFAULT_STYLE;  // bar: address, hex, dec, bin, ascii
    struct Case {
        int nAction;
        std::uint32_t dwStyle;
        int nPart;
    };
    const Case cases[] = {
        { QEA_HEX, dwBar, QCH_BAR_HEX },
        { QEA_DEC, dwBar, QCH_BAR_DEC },
        { QEA_BIN, dwBar, QCH_BAR_BIN },
        { QEA_ASCII, dwBar, QCH_BAR_ASCII },
        { QEA_OCT, dwBar, QCH_NONE },  // not shown: the key is the host's
        { QEA_OCT, dwBar | QCS_BAR_OCT, QCH_BAR_OCT },
        { QEA_HEX, dwBar | QCS_READ_ONLY, QCH_NONE },
        { QEA_HEX, QCS_FIELD_HEX, QCH_NONE },  // the field alone does not count
        { QEA_NEXT_FIELD, dwBar, QCH_NONE },
        { QEA_NONE, dwBar, QCH_NONE },
        { QEA_ASCII + 1, 0xFFFFFFFF & ~QCS_READ_ONLY, QCH_NONE },
    };
    for (const Case& c : cases)
        EXPECT_EQ(qcore::ShortcutBarPart(c.nAction, c.dwStyle), c.nPart) << c.nAction << " in " << std::hex << c.dwStyle;
}

TEST(ScrollPosition, CodesAndClamping)
{
    using namespace qcore;
    EXPECT_EQ(ScrollPosition(kSbLineDown, 3, 0, 6, 10, 0), 4);
    EXPECT_EQ(ScrollPosition(kSbLineUp, 0, 0, 6, 10, 0), 0);
    EXPECT_EQ(ScrollPosition(kSbPageDown, 3, 0, 6, 10, 0), 6);
    EXPECT_EQ(ScrollPosition(kSbPageUp, 3, 0, 20, 2, 0), 1);
    EXPECT_EQ(ScrollPosition(kSbThumbTrack, 3, 0, 20, 2, 17), 17);
    EXPECT_EQ(ScrollPosition(kSbTop, 3, 0, 20, 2, 0), 0);
    EXPECT_EQ(ScrollPosition(kSbBottom, 3, 0, 20, 2, 0), 20);
    EXPECT_EQ(ScrollPosition(kSbBottom, 3, 5, 2, 2, 0), 5);  // a range upside down
    EXPECT_EQ(ScrollPosition(8, 3, 0, 20, 2, 0), 3);          // end of scrolling keeps the position
}

}  // namespace
