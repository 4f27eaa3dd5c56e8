#include "core/Layout.h"

#include "core/Digits.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using qcore::GridFormat;
using qcore::GridGeometry;
using qcore::Rect;

constexpr int CW = 8;
constexpr int RH = 19;
constexpr int SB = 16;

struct Fixture {
    GridGeometry g;
    GridFormat fmt;

    explicit Fixture(std::uint32_t dwStyle, int nAddressDigits = 4)
    {
        fmt.dwStyle = dwStyle;
        qcore::FieldDigits((dwStyle & QCS_WORD_DATA) != 0, nAddressDigits, fmt.digits);
        g.nCharWidth = CW;
        g.nRowHeight = RH;
    }
};

constexpr std::uint32_t kAddrHexAscii = QCS_FIELD_ADDRESS | QCS_FIELD_HEX | QCS_FIELD_ASCII;

TEST(LayoutFields, ColumnsAndValuesPerRow)
{
    Fixture bytes(kAddrHexAscii);
    qcore::LayoutFields(bytes.g, { 0, 0, 600, 400 }, bytes.fmt, SB);
    EXPECT_EQ(bytes.g.nValuesPerRow, 15);
    EXPECT_EQ(bytes.g.rcField[QCF_ADDRESS], (Rect{ 0, 0, 48, 400 }));
    EXPECT_EQ(bytes.g.rcField[QCF_HEX], (Rect{ 48, 0, 48 + 368, 400 }));
    EXPECT_EQ(bytes.g.rcField[QCF_ASCII], (Rect{ 416, 0, 416 + 151, 400 }));
    EXPECT_EQ(bytes.g.rcValueArea, (Rect{ 0, 0, 600, 400 }));

    Fixture words(kAddrHexAscii | QCS_WORD_DATA);
    qcore::LayoutFields(words.g, { 0, 0, 600, 400 }, words.fmt, SB);
    EXPECT_EQ(words.g.nValuesPerRow, 10);

    // Every field: the columns follow one another without gaps.
    Fixture all(QCS_FIELD_MASK);
    qcore::LayoutFields(all.g, { 0, 0, 1200, 400 }, all.fmt, SB);
    ASSERT_GT(all.g.nValuesPerRow, 0);
    for (int f = QCF_HEX; f < QCF_COUNT; ++f)
        EXPECT_EQ(all.g.rcField[f].left, all.g.rcField[f - 1].right) << "field " << f;
    EXPECT_LE(all.g.rcField[QCF_ASCII].right, 1200 - SB);
}

TEST(LayoutFields, AFixedNumberOfValuesARow)
{
    // 16 values a row whatever the width: the columns as wide as 16 values take, past the
    // client's right edge when it is narrower (the rest is cut off); as many as fit stay the
    // same rule as before.
    struct Case {
        int nWidth;
        int nAsked;
        int nWant;
    };
    const Case cases[] = { { 600, 16, 16 }, { 600, 8, 8 }, { 300, 32, 32 }, { 60, 16, 16 }, { 600, 0, 15 } };
    for (const Case& c : cases) {
        Fixture f(kAddrHexAscii);
        f.fmt.nValuesPerRow = c.nAsked;
        qcore::LayoutFields(f.g, { 0, 0, c.nWidth, 400 }, f.fmt, SB);
        EXPECT_EQ(f.g.nValuesPerRow, c.nWant) << c.nWidth << " " << c.nAsked;
        EXPECT_EQ(f.g.rcField[QCF_HEX].right - f.g.rcField[QCF_HEX].left, (c.nWant * 3 + 1) * CW);
        EXPECT_EQ(f.g.rcField[QCF_ASCII].left, f.g.rcField[QCF_HEX].right);
    }
    // No value field: nothing to lay out, whatever was asked.
    Fixture onlyAddress(QCS_FIELD_ADDRESS);
    onlyAddress.fmt.nValuesPerRow = 16;
    qcore::LayoutFields(onlyAddress.g, { 0, 0, 600, 400 }, onlyAddress.fmt, SB);
    EXPECT_EQ(onlyAddress.g.nValuesPerRow, 0);
}

TEST(LayoutFields, AFixedCountBeyondWhatARowHolds)
{
    // Every field of words, asked for INT_MAX values a row: laid out as the most a row takes,
    // 65,536 in a small font, and fewer in the grid's largest font and in a printer's font of
    // 16,000 pixels a character, where 2^30 pixels end the row (a value takes 37 characters
    // and a pixel); the columns follow each other and a page of 32,767 one-pixel rows still
    // counts its values in an int.
    const std::uint32_t dwAll = QCS_FIELD_MASK | QCS_WORD_DATA;
    struct Case {
        int cw;
        int nWant;
    };
    const Case cases[] = { { CW, qcore::kMostValuesPerRow },
                           { qcore::kMaxFontPixels, (1 << 30) / (37 * qcore::kMaxFontPixels + 1) },
                           { 16000, (1 << 30) / (37 * 16000 + 1) } };
    for (const Case& c : cases) {
        Fixture f(dwAll, 16);
        f.g.nCharWidth = c.cw;
        f.g.nRowHeight = 1;
        f.fmt.nValuesPerRow = INT_MAX;
        qcore::LayoutGrid(f.g, { 0, 0, 600, 32767 }, f.fmt, SB);
        EXPECT_EQ(f.g.nValuesPerRow, c.nWant) << c.cw;
        for (int nField = QCF_HEX; nField < QCF_COUNT; ++nField)
            EXPECT_EQ(f.g.rcField[nField].left, f.g.rcField[nField - 1].right) << c.cw << " " << nField;
        EXPECT_GT(f.g.rcField[QCF_ASCII].right, f.g.rcField[QCF_ASCII].left);
        EXPECT_EQ(f.g.nValuesPerPage, qcore::WholeRows(f.g) * c.nWant);
    }
}

TEST(LayoutFields, NoValueFieldOrNoRoom)
{
    Fixture onlyAddress(QCS_FIELD_ADDRESS);
    onlyAddress.g.rcField[QCF_HEX] = { 1, 2, 3, 4 };
    qcore::LayoutFields(onlyAddress.g, { 0, 0, 600, 400 }, onlyAddress.fmt, SB);
    EXPECT_EQ(onlyAddress.g.nValuesPerRow, 0);
    EXPECT_EQ(onlyAddress.g.rcField[QCF_ADDRESS], (Rect{ 0, 0, 48, 400 }));
    EXPECT_EQ(onlyAddress.g.rcField[QCF_HEX], (Rect{ 1, 2, 3, 4 }));  // kept from before

    // Clients from nothing to negative widths, and metrics down to 1: no division by zero.
    for (const Rect& rc : { Rect{ 0, 0, 0, 0 }, Rect{ 0, 0, 70, 10 }, Rect{ 50, 0, -100, -40 } }) {
        for (int cw : { 1, 8 }) {
            Fixture f(QCS_FIELD_MASK | QCS_BAR_MASK | QCS_FIELD_NAMES, 12);
            f.g.nCharWidth = cw;
            f.g.nRowHeight = 1;
            qcore::LayoutGrid(f.g, rc, f.fmt, SB);
            EXPECT_GE(f.g.nValuesPerRow, 0);
            EXPECT_GE(f.g.nValuesPerPage, 0);
        }
    }
    Fixture unmeasured(kAddrHexAscii);
    unmeasured.g.nCharWidth = 0;
    qcore::LayoutFields(unmeasured.g, { 0, 0, 600, 400 }, unmeasured.fmt, SB);
    EXPECT_EQ(unmeasured.g.nValuesPerRow, 0);
}

TEST(LayoutControlBar, LinesAndLeftOutItems)
{
    Fixture f(QCS_BAR_MASK);
    const int nBottom = qcore::LayoutControlBar(f.g, { 0, 0, 300, 400 }, f.fmt);
    EXPECT_EQ(nBottom, 41);
    const Rect want[QCF_COUNT] = {
        { 48, 3, 96, 19 },      // address item 88 wide from 8
        { 136, 3, 168, 19 },    // hexadecimal item 64 wide from 104
        { 208, 3, 248, 19 },    // decimal item 72 wide from 176
        { 40, 22, 120, 38 },    // binary does not fit after 256: second line from 8
        { 160, 22, 200, 38 },   // octal from 128
        { 256, 22, 280, 38 },   // character from 208
    };
    for (int i = 0; i < QCF_COUNT; ++i)
        EXPECT_EQ(f.g.rcBarItem[i], want[i]) << "item " << i;

    // A binary word item is wider than the whole bar: left out, and the octal item after it
    // still takes the first place.
    Fixture narrow(QCS_BAR_BIN | QCS_BAR_OCT | QCS_WORD_DATA);
    EXPECT_EQ(qcore::LayoutControlBar(narrow.g, { 0, 0, 150, 400 }, narrow.fmt), 3 + 19);
    EXPECT_TRUE(narrow.g.rcBarItem[QCF_BIN].IsEmpty());
    EXPECT_EQ(narrow.g.rcBarItem[QCF_OCT], (Rect{ 8 + 96 - 64, 3, 8 + 96, 19 }));

    // With every item left out the bar still has one line.
    Fixture tiny(QCS_BAR_MASK);
    EXPECT_EQ(qcore::LayoutControlBar(tiny.g, { 0, 0, 40, 400 }, tiny.fmt), 3 + 19);
    for (const Rect& rc : tiny.g.rcBarItem)
        EXPECT_TRUE(rc.IsEmpty());
}

TEST(LayoutGrid, VerticalOrder)
{
    Fixture f(QCS_DEFAULT_STYLE | QCS_FIELD_NAMES);
    const Rect rcNames = qcore::LayoutGrid(f.g, { 0, 0, 600, 400 }, f.fmt, SB);
    EXPECT_EQ(f.g.rcBar, (Rect{ 0, 0, 600, 22 }));     // one line of items
    EXPECT_EQ(rcNames, (Rect{ 0, 22, 600, 41 }));
    EXPECT_EQ(f.g.rcValueArea, (Rect{ 0, 41, 600, 400 }));
    for (int field : { QCF_ADDRESS, QCF_HEX, QCF_ASCII })
        EXPECT_EQ(f.g.rcField[field].top, 41);
    // (400 - (41 + 4)) / 19 = 18 whole rows of 15.
    EXPECT_EQ(f.g.nValuesPerPage, 18 * 15);

    Fixture bare(kAddrHexAscii);
    EXPECT_TRUE(qcore::LayoutGrid(bare.g, { 0, 0, 600, 400 }, bare.fmt, SB).IsEmpty());
    EXPECT_EQ(bare.g.rcValueArea.top, 0);
}

TEST(LayoutScrollBar, RangeFromRowsNeededAndShown)
{
    struct Case {
        int nValues;
        int nMax;
        bool bShow;
    };
    const Case cases[] = { { 100, 3, true }, { 64, 0, false }, { 50, 0, false }, { 0, 0, false } };
    for (const Case& c : cases) {
        Fixture f(kAddrHexAscii);
        f.g.nValuesPerRow = 16;
        f.g.rcValueArea = { 0, 0, 600, 4 + 4 * RH };  // four whole rows
        const qcore::ScrollLayout s = qcore::LayoutScrollBar(f.g, c.nValues, 0, SB);
        EXPECT_EQ(s.map.nMax, c.nMax) << c.nValues;
        EXPECT_EQ(s.bShow, c.bShow) << c.nValues;
        EXPECT_EQ(s.rcScrollBar, (Rect{ 600 - SB, 0, 600, 80 }));
    }
    Fixture f(kAddrHexAscii);
    f.g.nValuesPerRow = 16;
    f.g.rcValueArea = { 0, 0, 600, 80 };
    EXPECT_EQ(qcore::LayoutScrollBar(f.g, 256, 96, SB).nPos, 6);
    // The largest count: 2^59 rows of 16, the last part full, four of them shown.
    const qcore::ScrollLayout largest = qcore::LayoutScrollBar(f.g, INT64_MAX, 0, SB);
    EXPECT_EQ(largest.map.nMaxRow, (std::int64_t(1) << 59) - 4);
    EXPECT_EQ(largest.map.nMax, qcore::kMostScrollPositions);

    // No row fits: every row counts. No value column: one value per row from now on.
    f.g.rcValueArea = { 0, 0, 600, 10 };
    EXPECT_EQ(qcore::LayoutScrollBar(f.g, 100, 0, SB).map.nMax, 7);
    f.g.nValuesPerRow = 0;
    const qcore::ScrollLayout none = qcore::LayoutScrollBar(f.g, 100, 0, SB);
    EXPECT_EQ(none.map.nMax, 0);
    EXPECT_FALSE(none.bShow);
    EXPECT_EQ(f.g.nValuesPerRow, 1);
}

}  // namespace
