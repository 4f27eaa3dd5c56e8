#include "core/Navigation.h"

#include "core/EditCodes.h"
#include "core/GridCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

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

TEST(ExtendSelection, TheEndMovesTheAnchorStays)
{
    // 16 a row, 160 a page, 256 values; the anchor at 40 unless the case says otherwise.
    struct Case {
        int nAction;
        std::int64_t nAnchor, nEnd;
        bool bMoved;
        std::int64_t nFirst, nLast, nNewEnd;
    };
    const Case cases[] = {
        { QEA_RIGHT, 40, 40, true, 40, 41, 41 },
        { QEA_LEFT, 40, 40, true, 39, 40, 39 },
        { QEA_DOWN, 40, 45, true, 40, 61, 61 },
        { QEA_UP, 40, 45, true, 29, 40, 29 },      // crosses the anchor: the range turns round
        { QEA_ROW_END, 40, 40, true, 40, 47, 47 },
        { QEA_ROW_START, 40, 47, true, 32, 40, 32 },
        { QEA_PAGE_DOWN, 40, 40, true, 40, 200, 200 },
        { QEA_PAGE_UP, 40, 200, true, 40, 40, 40 }, // back onto the anchor: one value
        { QEA_FIRST, 40, 60, true, 0, 40, 0 },
        { QEA_LAST, 40, 10, true, 40, 255, 255 },
        // At the ends of the block the end stays, and so does the range.
        { QEA_LEFT, 40, 0, false, 0, 40, 0 },
        { QEA_UP, 40, 5, false, 5, 40, 5 },
        { QEA_RIGHT, 40, 255, false, 40, 255, 255 },
        { QEA_DOWN, 40, 250, false, 40, 250, 250 },
        { QEA_PAGE_DOWN, 40, 250, false, 40, 250, 250 },
        { QEA_LAST, 40, 255, false, 40, 255, 255 },
        { QEA_FIRST, 0, 0, false, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        const qcore::SelectionMove m = qcore::ExtendSelection(c.nAction, c.nAnchor, c.nEnd, 16, 160, 256);
        EXPECT_EQ(m.bMoved, c.bMoved) << c.nAction << " from " << c.nEnd;
        EXPECT_EQ(m.nFirst, c.nFirst) << c.nAction << " from " << c.nEnd;
        EXPECT_EQ(m.nLast, c.nLast) << c.nAction << " from " << c.nEnd;
        EXPECT_EQ(m.nEnd, c.nNewEnd) << c.nAction << " from " << c.nEnd;
    }
    // Before the first layout nothing moves.
    EXPECT_FALSE(qcore::ExtendSelection(QEA_RIGHT, 3, 3, 0, 0, 256).bMoved);
}

TEST(ShortcutUse, CtrlAIsTheEditorsWhileOneIsOpenAndSelectAllOtherwise)
{
    const std::uint32_t dwBar = QCS_DEFAULT_STYLE;  // the bar's character item is shown
    using qcore::Shortcut;
    struct Case {
        int nAction;
        bool bEditorOpen;
        std::uint32_t dwStyle;
        Shortcut nUse;
    };
    const Case cases[] = {
        { QEA_ASCII, true, dwBar, Shortcut::OpenEditor },
        { QEA_ASCII, true, dwBar | QCS_SELECTING, Shortcut::OpenEditor },
        { QEA_ASCII, false, dwBar | QCS_SELECTING, Shortcut::SelectAll },
        { QEA_ASCII, false, dwBar, Shortcut::Host },  // no ranges to select: a host's key
        { QEA_ASCII, false, dwBar | QCS_SELECTING | QCS_READ_ONLY, Shortcut::SelectAll },
        { QEA_ASCII, true, (dwBar & ~QCS_BAR_ASCII) | QCS_SELECTING, Shortcut::Host },
        // The other field shortcuts open their items whether an editor is open or not.
        { QEA_HEX, false, dwBar | QCS_SELECTING, Shortcut::OpenEditor },
        { QEA_HEX, true, dwBar, Shortcut::OpenEditor },
        { QEA_OCT, false, dwBar, Shortcut::Host },
        { QEA_DEC, false, dwBar | QCS_READ_ONLY, Shortcut::Host },
    };
    for (const Case& c : cases)
        EXPECT_EQ(qcore::ShortcutUse(c.nAction, c.bEditorOpen, c.dwStyle), c.nUse)
            << c.nAction << (c.bEditorOpen ? " editing" : "") << " in " << std::hex << c.dwStyle;
}

TEST(ScrollRow, CodesAndClamping)
{
    using namespace qcore;
    const ScrollMap six = MapScrollRows(6), twenty = MapScrollRows(20);
    EXPECT_EQ(ScrollRow(kSbLineDown, 3, 10, six, 0), 4);
    EXPECT_EQ(ScrollRow(kSbLineUp, 0, 10, six, 0), 0);
    EXPECT_EQ(ScrollRow(kSbPageDown, 3, 10, six, 0), 6);
    EXPECT_EQ(ScrollRow(kSbPageUp, 3, 2, twenty, 0), 1);
    EXPECT_EQ(ScrollRow(kSbThumbTrack, 3, 2, twenty, 17), 17);
    EXPECT_EQ(ScrollRow(kSbTop, 3, 2, twenty, 0), 0);
    EXPECT_EQ(ScrollRow(kSbBottom, 3, 2, twenty, 0), 20);
    EXPECT_EQ(ScrollRow(kSbBottom, 3, 2, MapScrollRows(-4), 0), 0);  // nothing to scroll
    EXPECT_EQ(ScrollRow(8, 3, 2, twenty, 0), 3);                     // end of scrolling keeps the row
    EXPECT_EQ(ScrollRow(kSbLineDown, 3, 2, twenty, 0, 9), 12);       // several lines at once
    EXPECT_EQ(ScrollRow(kSbLineDown, 18, 2, twenty, 0, 9), 20);
    EXPECT_EQ(ScrollRow(kSbLineUp, 3, 2, twenty, 0, 9), 0);
}

TEST(WheelRows, NotchesScrollTheSystemsRowsAndFineTurnsTheirShare)
{
    using qcore::kWheelPageScroll;
    struct Case {
        const char* pszName;
        unsigned nLinesPerNotch;
        std::vector<int> deltas;
        std::vector<std::int64_t> rows;  // after each delta
    };
    const Case cases[] = {
        { "a notch back", 3, { -120 }, { 3 } },
        { "a notch forward", 3, { 120 }, { -3 } },
        { "three notches at once", 3, { -360 }, { 9 } },
        { "a third of a notch", 3, { -40 }, { 1 } },
        { "three thirds", 3, { -40, -40, -40 }, { 1, 1, 1 } },
        { "thirds at a row a notch", 1, { -40, -40, -40, -40 }, { 0, 0, 1, 0 } },
        { "thirds at two rows a notch", 2, { -40, -40, -40 }, { 0, 1, 1 } },
        { "turned back, what was left goes", 1, { -80, 40, 80 }, { 0, 0, -1 } },
        { "a page a notch", kWheelPageScroll, { -120, 60, 60 }, { 10, -5, -5 } },
        { "a third of a notch of a page", kWheelPageScroll, { -40, -40 }, { 3, 3 } },
        { "no rows a notch", 0, { -120, -40 }, { 0, 0 } },
    };
    for (const Case& c : cases) {
        int nCarry = 0;
        std::vector<std::int64_t> rows;
        for (int nDelta : c.deltas)
            rows.push_back(qcore::WheelRows(nCarry, nDelta, c.nLinesPerNotch, 10));
        EXPECT_EQ(rows, c.rows) << c.pszName;
    }
}

TEST(FramePassed, AFrameAfterTheLastDrawingWhereverTheClockWrapped)
{
    struct Case {
        std::uint32_t nDrawnAt, nNow;
        bool bPassed;
    };
    const Case cases[] = {
        { 1000, 1000, false }, { 1000, 1015, false }, { 1000, 1016, true }, { 1000, 90000, true },
        { 0xFFFFFFF8u, 7, false }, { 0xFFFFFFF8u, 8, true },  // the clock wrapped between them
    };
    for (const Case& c : cases)
        EXPECT_EQ(qcore::FramePassed(c.nDrawnAt, c.nNow), c.bPassed) << c.nDrawnAt << " " << c.nNow;
}

TEST(ScrollRow, LinesAndPagesMoveByRowsOverAnyNumberOfRows)
{
    // A source of 2^44 rows: positions stand for many rows each, but a line is still one row,
    // and the bottom is the last row exactly.
    using namespace qcore;
    const std::int64_t nLast = std::int64_t(1) << 44;
    const ScrollMap map = MapScrollRows(nLast);
    EXPECT_EQ(ScrollRow(kSbLineDown, nLast / 2, 40, map, 0), nLast / 2 + 1);
    EXPECT_EQ(ScrollRow(kSbPageUp, nLast, 40, map, 0), nLast - 40);
    EXPECT_EQ(ScrollRow(kSbLineDown, nLast, 40, map, 0), nLast);
    EXPECT_EQ(ScrollRow(kSbBottom, 0, 40, map, 0), nLast);
    EXPECT_EQ(ScrollRow(kSbThumbTrack, 0, 40, map, map.nMax), nLast);
    // The largest count's last rows: a wheel's many lines, or a page, stop at the last row.
    const ScrollMap most = MapScrollRows(INT64_MAX - 1);
    EXPECT_EQ(ScrollRow(kSbLineDown, INT64_MAX - 2, 40, most, 0, 365), INT64_MAX - 1);
    EXPECT_EQ(ScrollRow(kSbPageDown, INT64_MAX - 2, 40, most, 0), INT64_MAX - 1);
}

TEST(MoveTarget, LastValuesOfAHugeSource)
{
    // 16 GiB of bytes and the largest count, 16 a row, 40 rows a page: every move stays exact
    // at the end, where a row or a page further on lies past the largest count.
    using namespace qcore;
    for (const std::int64_t N : { std::int64_t(16) << 30, INT64_MAX }) {
        const int R = 16, P = 640;
        const std::int64_t F = N - 1, L = F - F % R;  // the last value and its row's start
        struct Case {
            int nAction;
            std::int64_t nFrom;
            bool bSelect;
            std::int64_t nTarget;
        };
        const Case cases[] = {
            { QEA_LAST, 0, true, F },
            { QEA_FIRST, F, true, 0 },
            { QEA_RIGHT, F, false, F },           // already on the last row: stays
            { QEA_DOWN, F - 16, true, F },
            { QEA_DOWN, F - 20, true, F - 4 },
            { QEA_DOWN, F - 5, false, F - 5 },    // on the last row: no value below, it stays
            { QEA_DOWN, L - 1, L + 15 <= F, std::min(L + 15, F) },  // the row before's end: below it or the last shown
            { QEA_PAGE_DOWN, F - 100, false, F },
            { QEA_PAGE_UP, F, true, F - P },
            { QEA_ROW_START, F, true, L },
            { QEA_ROW_END, L, true, F },
            { QEA_LEFT, F, true, F - 1 },
        };
        for (const Case& c : cases) {
            const CaretMove move = MoveTarget(c.nAction, c.nFrom, R, P, N);
            EXPECT_EQ(move.bSelect, c.bSelect) << c.nAction << " of " << N;
            EXPECT_EQ(move.nTarget, c.nTarget) << c.nAction << " of " << N;
        }
    }
}

}  // namespace
