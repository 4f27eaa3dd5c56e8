#pragma once
// The paint's canvas: a 32-bit DIB section the size of the client area, kept from one paint to
// the next, drawn on through its memory DC and copied to the window once. It also keeps the
// glyphs of the grid's font, each rendered once as the pixels it inks, and writes them into
// the canvas directly: the same pixels as drawing the text, without a call to the system for
// each, for a font whose glyphs are one colour with no blending at their edges.
#include "fw/DC.h"
#include "fw/Gdi.h"

#include <cstdint>
#include <optional>
#include <vector>

class CGlyphCanvas {
public:
    CGlyphCanvas() = default;
    CGlyphCanvas(const CGlyphCanvas&) = delete;
    CGlyphCanvas& operator=(const CGlyphCanvas&) = delete;

    // A canvas of cx x cy pixels compatible with dcTarget, kept when the size is the same.
    // False when there is no memory for it.
    bool Prepare(CDC& dcTarget, int cx, int cy);
    CDC& DC() { return m_dc; }
    // Copies the canvas to the target through its clip region.
    void CopyTo(CDC& dcTarget) const;
    // Gives back the canvas's bitmap and DC (the window is gone); the next Prepare makes them anew.
    void Release();

    // The glyphs of the font selected into the canvas's DC, nAdvance wide and nHeight high,
    // all rendered at the first call (and again after ForgetGlyphs or for other measures):
    // true when every one of them can be written directly.
    bool UseGlyphs(int nAdvance, int nHeight);
    void ForgetGlyphs();
    // The glyph of ch with its origin (top left) at x, y, in colour cr (no palette index). The
    // DC's drawing must have been flushed (GdiFlush) since its last call.
    void DrawGlyph(unsigned char ch, int x, int y, COLORREF cr);

private:
    // The pixels a glyph inks, from its origin, and the same as offsets into the canvas's rows
    // (for the width they were counted for).
    struct Glyph {
        std::vector<std::int16_t> dxs, dys;
        std::vector<std::int32_t> offsets;
        int cxOffsets = 0;
    };
    void Render(unsigned char ch, Glyph& glyph);

    // In this order, so that the bitmap leaves the DC before either goes.
    CDC m_dc;
    CBitmap m_bitmap;
    std::optional<CDCSelection> m_selection;  // the bitmap in the DC, while there is one
    std::uint32_t* m_pBits = nullptr;
    int m_cx = 0, m_cy = 0;

    // The glyph boxes: from one advance left of the origin to two right of it, twice the height.
    int m_nAdvance = 0, m_nHeight = 0;
    bool m_bRendered = false;
    bool m_bPlain = true;  // no glyph blends at its edges
    Glyph m_glyphs[256];
};
