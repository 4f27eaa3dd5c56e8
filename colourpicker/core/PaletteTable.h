#pragma once
// The palette's 40 named colours, in the order of their boxes (rows of 8 from the top left).
// A colour is a COLORREF: red in the low byte, green in the next, blue in the third.
#include <cstdint>

namespace ccore {

// The automatic colour (the system's CLR_DEFAULT): never a colour to draw with.
constexpr std::uint32_t kColourDefault = 0xFF000000u;

struct PaletteEntry {
    std::uint32_t colour;
    const char* name;  // the box's tooltip
};

constexpr int kPaletteCount = 40;
extern const PaletteEntry s_paletteEntries[kPaletteCount];

// The first entry of exactly this colour, or -1.
int FindPaletteColour(std::uint32_t colour);

}  // namespace ccore
