/*
 * Drawing goes two ways into one bitmap: through the memory DC by the system, and straight into
 * its bits by DrawGlyph and MoveLines. Prepare comes first, since it makes the bitmap and selects
 * it; then UseGlyphs sets the measures of the font in the DC, DrawGlyph writes characters, and
 * CopyTo sends the result to the window. A character is drawn by the system once, into a box of
 * its own in Render, and from then on its recorded ink positions are replayed in the colour asked
 * for. The generation number goes up with a new bitmap or font.
 */
#include "GlyphCanvas.h"

#include "core/Unicode.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// A DIB section of 32-bit pixels, top row first, its bits in *ppBits.
bool CreateCanvasBitmap(CBitmap& bitmap, HDC hDC, int cx, int cy, std::uint32_t** ppBits)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = cx;
    // A negative height makes the bitmap top-down, so line y starts at pixel y * cx. MoveLines and
    // DrawGlyph count on that, and on 32-bit lines having no padding.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    const bool bMade = bitmap.CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pBits);
    *ppBits = static_cast<std::uint32_t*>(pBits);
    return bMade;
}

// A COLORREF as a pixel of the canvas (blue in the low byte).
std::uint32_t PixelOf(COLORREF cr)
{
    // A COLORREF has red in its low byte, so red and blue change places: RGB(255, 128, 0) is
    // 0x000080FF and becomes 0xFF8000.
    return (static_cast<std::uint32_t>(GetRValue(cr)) << 16) | (static_cast<std::uint32_t>(GetGValue(cr)) << 8) |
           GetBValue(cr);
}
}  // namespace

void CGlyphCanvas::Release()
{
    // The bitmap must leave the DC first, because GDI does not delete a bitmap that is still
    // selected into one.
    m_selection.reset();
    m_bitmap.DeleteObject();
    m_pBits = nullptr;
    m_cx = m_cy = 0;
    m_dc.DeleteDC();
}

bool CGlyphCanvas::Prepare(CDC& dcTarget, int cx, int cy)
{
    if (Holds(cx, cy))
        return true;
    Release();
    // Counted even if the steps below fail, because Release has already dropped what was drawn.
    ++m_nGeneration;
    if (cx <= 0 || cy <= 0 || !m_dc.CreateCompatibleDC(&dcTarget))
        return false;
    if (!CreateCanvasBitmap(m_bitmap, m_dc.m_hDC, cx, cy, &m_pBits)) {
        // With the bitmap gone Holds answers false, so the next Prepare tries again.
        Release();
        return false;
    }
    m_selection.emplace(m_dc, m_bitmap);
    m_cx = cx;
    m_cy = cy;
    return true;
}

void CGlyphCanvas::CopyTo(CDC& dcTarget) const
{
    // The same coordinates serve source and target, so the canvas's 0,0 has to stand for the
    // target's 0,0.
    CRect rcClip;
    dcTarget.GetClipBox(&rcClip);
    ::BitBlt(dcTarget.m_hDC, rcClip.left, rcClip.top, rcClip.Width(), rcClip.Height(), m_dc.m_hDC, rcClip.left,
             rcClip.top, SRCCOPY);
}

void CGlyphCanvas::MoveLines(int nTop, int nBottom, int dy)
{
    nTop = std::max(nTop, 0);
    nBottom = std::min(nBottom, m_cy);
    if (!m_pBits || dy == 0 || nBottom - nTop <= std::abs(dy))
        return;
    ::GdiFlush();
    // Whole lines of a top-down bitmap: one move of the lines that stay.
    const int nFrom = dy > 0 ? nTop + dy : nTop, nTo = dy > 0 ? nTop : nTop - dy;
    std::memmove(m_pBits + static_cast<std::ptrdiff_t>(nTo) * m_cx, m_pBits + static_cast<std::ptrdiff_t>(nFrom) * m_cx,
                 static_cast<size_t>(nBottom - nTop - std::abs(dy)) * static_cast<size_t>(m_cx) * sizeof(std::uint32_t));
}

#ifdef _DEBUG
std::vector<std::uint32_t> CGlyphCanvas::Pixels(const CRect& rc) const
{
    ::GdiFlush();
    std::vector<std::uint32_t> pixels;
    // The part of rc outside the canvas is left out, so the result can be shorter than rc's area.
    for (int y = std::max<int>(rc.top, 0); y < std::min<int>(rc.bottom, m_cy); ++y) {
        for (int x = std::max<int>(rc.left, 0); x < std::min<int>(rc.right, m_cx); ++x)
            pixels.push_back(m_pBits[static_cast<std::ptrdiff_t>(y) * m_cx + x]);
    }
    return pixels;
}
#endif

void CGlyphCanvas::ForgetGlyphs()
{
    ++m_nGeneration;  // the glyphs drawn are another font's
    for (Glyph& glyph : m_glyphs)
        glyph = Glyph();
    m_others.clear();
    m_nAdvance = m_nHeight = 0;
}

bool CGlyphCanvas::UseGlyphs(int nAdvance, int nHeight)
{
    if (!m_bitmap.m_hObject || nAdvance <= 0 || nHeight <= 0)
        return false;
    // Measures are all that is compared here: a new font with the same measures needs a call of
    // ForgetGlyphs.
    if (nAdvance != m_nAdvance || nHeight != m_nHeight) {
        ForgetGlyphs();
        m_nAdvance = nAdvance;
        m_nHeight = nHeight;
    }
    return true;
}

CGlyphCanvas::Glyph& CGlyphCanvas::GlyphOf(char32_t ch)
{
    // Either lookup yields an unrendered entry the first time. References into an unordered_map
    // stay valid as others are added.
    Glyph& glyph = ch < 256 ? m_glyphs[ch] : m_others[ch];
    if (!glyph.bRendered)
        Render(ch, glyph);
    return glyph;
}

void CGlyphCanvas::Render(char32_t ch, Glyph& glyph)
{
    // Set before anything can fail, so a failed rendering is not tried again at each draw; the
    // system draws that character until the glyphs are forgotten.
    glyph.bRendered = true;
    // Room for ink that overhangs its cell: an advance of 8 and a height of 16 give a box of 24 x
    // 32, with dx from -8 to 15.
    const int cxBox = 3 * m_nAdvance, cyBox = 2 * m_nHeight;
    CDC dcBox;
    CBitmap bmBox;
    std::uint32_t* pBox = nullptr;
    if (!dcBox.CreateCompatibleDC(&m_dc) || !CreateCanvasBitmap(bmBox, dcBox.m_hDC, cxBox, cyBox, &pBox)) {
        glyph.bPlain = false;
        return;
    }
    CDCSelection box(dcBox, bmBox);
    // The canvas's font, in white on black, at one advance from the box's left edge.
    CDCSelection font(dcBox, ::GetCurrentObject(m_dc.m_hDC, OBJ_FONT));
    dcBox.FillSolidRect(0, 0, cxBox, cyBox, RGB(0, 0, 0));
    dcBox.SetBkMode(TRANSPARENT);
    dcBox.SetTextColor(RGB(255, 255, 255));
    std::wstring strChar;
    qcore::AppendUtf16(strChar, ch);
    ::TextOutW(dcBox.m_hDC, m_nAdvance, 0, strChar.data(), static_cast<int>(strChar.size()));
    ::GdiFlush();
    for (int y = 0; y < cyBox; ++y) {
        for (int x = 0; x < cxBox; ++x) {
            // The top byte is no part of the colour, so it is masked off before comparing.
            const std::uint32_t px = pBox[y * cxBox + x] & 0xFFFFFF;
            if (px == 0)
                continue;
            if (px != 0xFFFFFF)
                glyph.bPlain = false;  // blended: only the system draws it exactly
            glyph.dxs.push_back(static_cast<std::int16_t>(x - m_nAdvance));
            glyph.dys.push_back(static_cast<std::int16_t>(y));
        }
    }
    // A blank such as a space stays plain with no pixels: DrawGlyph writes nothing and still
    // returns true.
    if (glyph.dxs.empty())
        return;
    glyph.dxLeft = *std::min_element(glyph.dxs.begin(), glyph.dxs.end());
    glyph.dxRight = *std::max_element(glyph.dxs.begin(), glyph.dxs.end());
    // The box was scanned from the top down, so dys is in ascending order and its ends are the
    // extremes; dxs has to be searched.
    glyph.dyTop = glyph.dys.front();
    glyph.dyBottom = glyph.dys.back();
}

bool CGlyphCanvas::DrawGlyph(char32_t ch, int x, int y, COLORREF cr, int nTop, int nBottom)
{
    Glyph& glyph = GlyphOf(ch);
    if (!glyph.bPlain)
        return false;
    const std::uint32_t px = PixelOf(cr);
    nTop = std::max(nTop, 0);
    nBottom = std::min(nBottom, m_cy);
    // Ink wholly inside the canvas and the lines is written without a check for each pixel.
    if (x + glyph.dxLeft >= 0 && x + glyph.dxRight < m_cx && y + glyph.dyTop >= nTop && y + glyph.dyBottom < nBottom) {
        // Offsets hold for one canvas width and are counted again when it changes. At a width of
        // 800, the pixel at dx 3, dy 2 has offset 1603.
        if (glyph.cxOffsets != m_cx) {
            glyph.offsets.resize(glyph.dxs.size());
            for (size_t i = 0; i < glyph.dxs.size(); ++i)
                glyph.offsets[i] = glyph.dys[i] * m_cx + glyph.dxs[i];
            glyph.cxOffsets = m_cx;
        }
        std::uint32_t* pOrigin = m_pBits + static_cast<std::ptrdiff_t>(y) * m_cx + x;
        for (const std::int32_t nOffset : glyph.offsets)
            pOrigin[nOffset] = px;
        return true;
    }
    // Ink that crosses an edge of the canvas or of the lines is tested pixel by pixel.
    for (size_t i = 0; i < glyph.dxs.size(); ++i) {
        const int gx = x + glyph.dxs[i], gy = y + glyph.dys[i];
        if (gx >= 0 && gx < m_cx && gy >= nTop && gy < nBottom)
            m_pBits[gy * m_cx + gx] = px;
    }
    return true;
}
