/*
 * Pins the colour table by position and then the exact-match lookup over it, so a reordered,
 * repeated or dropped colour fails here. The two tests lean on the same positions: Red at 16 and
 * White at 39.
 */
#include "core/PaletteTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

using ccore::s_paletteEntries;

TEST(PaletteTable, HoldsFortyDistinctNamedColoursInBoxOrder)
{
    // A set drops repeats, so its size equals the entry count only when no two entries share a
    // colour.
    std::set<std::uint32_t> colours;
    for (const ccore::PaletteEntry& entry : s_paletteEntries) {
        EXPECT_EQ(entry.colour & 0xFF000000u, 0u) << entry.name;  // a plain RGB value
        EXPECT_GT(std::strlen(entry.name), 0u);
        colours.insert(entry.colour);
    }
    EXPECT_EQ(colours.size(), static_cast<size_t>(ccore::kPaletteCount));
    // Spot checks across the table, red in the low byte.
    EXPECT_EQ(s_paletteEntries[0].colour, 0x000000u);
    EXPECT_STREQ(s_paletteEntries[9].name, "Orange");
    EXPECT_EQ(s_paletteEntries[9].colour, 0x2068FFu);
    EXPECT_STREQ(s_paletteEntries[16].name, "Red");
    EXPECT_EQ(s_paletteEntries[16].colour, 0x0000FFu);
    EXPECT_EQ(std::string(s_paletteEntries[35].name), "Pale green ");  // its name ends with a blank
    EXPECT_STREQ(s_paletteEntries[39].name, "White");
    EXPECT_EQ(s_paletteEntries[39].colour, 0xFFFFFFu);
}

TEST(PaletteTable, FindsTheFirstEntryOfAnExactColour)
{
    EXPECT_EQ(ccore::FindPaletteColour(0x0000FF), 16);
    EXPECT_EQ(ccore::FindPaletteColour(0xFFFFFF), 39);
    // One step off in the red byte is already no match: the lookup returns -1, not the nearest
    // colour.
    EXPECT_EQ(ccore::FindPaletteColour(0x0000FE), -1);
    EXPECT_EQ(ccore::FindPaletteColour(ccore::kColourDefault), -1);
    EXPECT_EQ(ccore::FindPaletteColour(0x02000000u | 0x0000FF), -1);  // palette-relative is another value
}

}  // namespace
