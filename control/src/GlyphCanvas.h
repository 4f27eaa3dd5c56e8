#pragma once
// The paint's canvas: a 32-bit DIB section the size of the client area, kept from one paint to
// the next, drawn on through its memory DC and copied to the window once. It also keeps the
// glyphs of the grid's font, each rendered once, when first drawn, as the pixels it inks, and
// writes them into the canvas directly: the same pixels as drawing the text, without a call to
// the system for each. Only a glyph of one colour with no blending at its edges can be written
// so; the caller draws any other with the system.
#include "fw/DC.h"
#include "fw/Gdi.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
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
    // Whether there is a canvas of cx x cy pixels, with what the last paints drew on it.
    bool Holds(int cx, int cy) const { return m_bitmap.m_hObject && cx == m_cx && cy == m_cy; }
    // Changes whenever what was drawn on the canvas can no longer be taken as drawn: a new
    // bitmap, or the glyphs of another font.
    std::uint64_t GetGeneration() const { return m_nGeneration; }
    // Copies the canvas to the target through its clip region.
    void CopyTo(CDC& dcTarget) const;
    // Moves the lines from nTop up to nBottom up by dy lines (down when negative), as the
    // window's rows move in a scroll; the lines that come in keep what they held.
    void MoveLines(int nTop, int nBottom, int dy);
#ifdef _DEBUG
    // The pixels of rc, to compare two drawings of it.
    std::vector<std::uint32_t> Pixels(const CRect& rc) const;
#endif
    // Gives back the canvas's bitmap and DC (the window is gone); the next Prepare makes them anew.
    void Release();

    // The glyphs of the font selected into the canvas's DC, nAdvance wide and nHeight high
    // (rendered anew after ForgetGlyphs or for other measures): false without a canvas.
    bool UseGlyphs(int nAdvance, int nHeight);
    void ForgetGlyphs();
    // Writes the glyph of the character ch (a code point) with its origin (top left) at x, y,
    // in colour cr (no palette index); false, and nothing written, for a glyph only the system
    // draws exactly. Only its pixels on the lines from nTop up to nBottom are written. The DC's
    // drawing must have been flushed (GdiFlush) since its last call.
    bool DrawGlyph(char32_t ch, int x, int y, COLORREF cr, int nTop, int nBottom);

private:
    // The pixels a glyph inks, from its origin, and the same as offsets into the canvas's rows
    // (for the width they were counted for).
    struct Glyph {
        bool bRendered = false;
        bool bPlain = true;  // no pixel of it blends with the background
        std::vector<std::int16_t> dxs, dys;
        // The box around the pixels it inks, from its origin (empty: left past right).
        int dxLeft = 0, dxRight = -1, dyTop = 0, dyBottom = -1;
        std::vector<std::int32_t> offsets;
        int cxOffsets = 0;
    };
    Glyph& GlyphOf(char32_t ch);
    void Render(char32_t ch, Glyph& glyph);

    // In this order, so that the bitmap leaves the DC before either goes.
    CDC m_dc;
    CBitmap m_bitmap;
    std::optional<CDCSelection> m_selection;  // the bitmap in the DC, while there is one
    std::uint32_t* m_pBits = nullptr;
    int m_cx = 0, m_cy = 0;
    std::uint64_t m_nGeneration = 0;

    // The glyph boxes: from one advance left of the origin to two right of it, twice the height.
    int m_nAdvance = 0, m_nHeight = 0;
    // The first 256 code points at hand, the others as they come.
    Glyph m_glyphs[256];
    std::unordered_map<char32_t, Glyph> m_others;
};
