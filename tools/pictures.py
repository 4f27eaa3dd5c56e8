#!/usr/bin/env python3
"""Draws the programs' own pictures: Folio's tool-bar bitmaps (at 100, 150 and 200 percent) and
icons and Tessera_demo's icon, in the 16 standard colours. Run it after changing a drawing; the
results are committed beside the resources (viewer/res, demo/res)."""
import math
import struct
import sys
from pathlib import Path

# The 16 standard colours, in palette order.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
K, DRED, DGRN, OLIVE, NAVY, PURPLE, TEAL, SILVER, GREY, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(16)
CLEAR = -1  # transparent in icons; the button face (silver) in the tool bar


class Canvas:
    """Pixels drawn in the coordinates of a picture at 100 percent: at a larger scale each
    shape covers the pixels its area covers there, and lines keep a pen of about one pixel at
    100 percent, so that a drawing is made anew at each size rather than enlarged."""

    def __init__(self, w, h, fill=CLEAR, scale=1):
        self.scale = scale
        self.w, self.h = self.at(w), self.at(h)
        self.px = [[fill] * self.w for _ in range(self.h)]
        self.pen = max(1, int(scale))  # a frame's edge
        self.line_pen = max(1, math.ceil(scale))  # a line's, which leaves no gap between rows

    def at(self, v):
        """Where coordinate v at 100 percent starts at this scale."""
        return int(v * self.scale + 0.5)

    def fill(self, x0, y0, x1, y1, c):
        """Fills pixels x0..x1, y0..y1 (inclusive) of this scale."""
        for y in range(max(y0, 0), min(y1, self.h - 1) + 1):
            for x in range(max(x0, 0), min(x1, self.w - 1) + 1):
                self.px[y][x] = c

    def dot(self, x, y, c):
        self.rect(x, y, x, y, c)

    def rect(self, x0, y0, x1, y1, c):
        self.fill(self.at(x0), self.at(y0), self.at(x1 + 1) - 1, self.at(y1 + 1) - 1, c)

    def frame(self, x0, y0, x1, y1, c):
        left, top, right, bottom = self.at(x0), self.at(y0), self.at(x1 + 1) - 1, self.at(y1 + 1) - 1
        p = self.pen
        self.fill(left, top, right, top + p - 1, c)
        self.fill(left, bottom - p + 1, right, bottom, c)
        self.fill(left, top, left + p - 1, bottom, c)
        self.fill(right - p + 1, top, right, bottom, c)

    def line(self, x0, y0, x1, y1, c):
        # From the middle of one pixel at 100 percent to the middle of the other, a step a
        # pixel of this scale, with the pen's square at each step.
        s, p = self.scale, self.line_pen
        fx0, fy0, fx1, fy1 = ((v + 0.5) * s - p / 2 for v in (x0, y0, x1, y1))
        n = max(int(abs(fx1 - fx0)), int(abs(fy1 - fy0)), 1)
        for i in range(n + 1):
            x = round(fx0 + (fx1 - fx0) * i / n)
            y = round(fy0 + (fy1 - fy0) * i / n)
            self.fill(x, y, x + p - 1, y + p - 1, c)

    def corner(self, x1, y0, fold, c):
        """The triangle cut off the top right corner at x1, y0, fold pixels along each edge:
        the pixels whose middle lies on or above the diagonal from (x1 - fold, y0) to
        (x1, y0 + fold) get colour c, the tip beyond the fold line's end stays as it is."""
        s = self.scale
        for y in range(self.at(y0), self.at(y0 + fold + 1)):
            for x in range(self.at(x1 - fold), self.at(x1 + 1)):
                d = ((x + 0.5) / s - (x1 - fold)) - ((y + 0.5) / s - y0)
                if -0.5 <= d < fold - 0.5:
                    self.fill(x, y, x, y, c)

    def paste(self, other, ox, oy):
        """Another canvas of the same scale, its top left at ox, oy at 100 percent."""
        x0, y0 = self.at(ox), self.at(oy)
        for y in range(other.h):
            for x in range(other.w):
                if 0 <= x0 + x < self.w and 0 <= y0 + y < self.h:
                    self.px[y0 + y][x0 + x] = other.px[y][x]


def page(c, x0, y0, x1, y1, fold=3):
    c.rect(x0, y0, x1, y1, WHITE)
    c.frame(x0, y0, x1, y1, K)
    c.corner(x1, y0, fold, CLEAR)  # the folded corner
    c.line(x1 - fold, y0, x1 - fold, y0 + fold, K)
    c.line(x1 - fold, y0 + fold, x1, y0 + fold, K)


def button_new(scale):
    c = Canvas(16, 15, scale=scale)
    page(c, 3, 1, 12, 14)
    return c


def button_open(scale):
    c = Canvas(16, 15, scale=scale)
    c.rect(1, 4, 12, 13, OLIVE)
    c.frame(1, 4, 12, 13, K)
    c.rect(2, 3, 6, 4, OLIVE)
    c.frame(1, 3, 6, 4, K)
    for y in range(8, 14):  # the open front, tilted
        c.line(3 + (13 - y) // 2, y, 14 - (13 - y) // 3, y, YELLOW)
    c.line(3, 13, 8, 8, K)
    c.line(8, 8, 15, 8, K)
    c.line(15, 8, 12, 13, K)
    return c


def button_save(scale):
    c = Canvas(16, 15, scale=scale)
    c.rect(1, 1, 14, 14, NAVY)
    c.frame(1, 1, 14, 14, K)
    c.rect(4, 2, 11, 6, WHITE)
    c.rect(4, 10, 11, 14, SILVER)
    c.rect(9, 11, 10, 13, NAVY)
    return c


def button_cut(scale):
    c = Canvas(16, 15, scale=scale)
    c.line(4, 1, 9, 9, K)
    c.line(11, 1, 6, 9, K)
    for cx in (5, 10):
        c.frame(cx - 2, 9, cx + 2, 13, NAVY)
    return c


def button_copy(scale):
    c = Canvas(16, 15, scale=scale)
    page(c, 1, 1, 9, 10, 2)
    page(c, 6, 4, 14, 14, 2)
    for y in (7, 9, 11):
        c.line(8, y, 12, y, NAVY)
    return c


def button_paste(scale):
    c = Canvas(16, 15, scale=scale)
    c.rect(1, 2, 11, 14, OLIVE)
    c.frame(1, 2, 11, 14, K)
    c.rect(4, 1, 8, 3, GREY)
    c.frame(4, 1, 8, 3, K)
    page(c, 7, 6, 14, 14, 2)
    return c


def button_print(scale):
    c = Canvas(16, 15, scale=scale)
    page(c, 4, 1, 11, 6, 1)
    c.rect(1, 6, 14, 11, SILVER)
    c.frame(1, 6, 14, 11, K)
    c.line(2, 7, 13, 7, WHITE)
    c.dot(12, 9, GREEN)
    c.rect(3, 11, 12, 13, WHITE)
    c.frame(3, 11, 12, 13, K)
    return c


def button_about(scale):
    c = Canvas(16, 15, scale=scale)
    for (x0, x1, y) in ((6, 9, 1), (5, 10, 2), (4, 5, 3), (10, 11, 3), (10, 11, 4), (9, 10, 5), (8, 9, 6), (7, 8, 7),
                        (7, 8, 8), (7, 8, 11), (7, 8, 12)):
        c.line(x0, y, x1, y, NAVY)
    return c


def grid_icon(n):
    """The program icon: a quadrille of value cells, a few of them in the changed colour."""
    c = Canvas(n, n)
    s = n // 16
    c.rect(0, 2 * s, n - 1, n - 1 - s, WHITE)
    c.frame(0, 2 * s, n - 1, n - 1 - s, NAVY)
    c.rect(0, 2 * s, n - 1, 4 * s, NAVY)  # the control bar
    cells = 4
    step = (n - 2) // cells
    for row in range(3):
        for col in range(cells):
            x0 = 1 + col * step + s
            y0 = 5 * s + row * (3 * s + 1) + s
            colour = RED if (row, col) in ((0, 2), (2, 1)) else TEAL
            c.rect(x0, y0, x0 + step - 2 * s - 1, y0 + 2 * s - 1, colour)
    return c


def doc_icon(n):
    """The document icon: a page of rows of values."""
    c = Canvas(n, n)
    s = n // 16
    page(c, 2 * s, 0, n - 2 * s - 1, n - 1, 4 * s - 1)
    for row in range(5):
        y = 6 * s + row * 2 * s
        c.rect(4 * s, y, 6 * s, y + s - 1, NAVY)
        for col in range(3):
            x = 8 * s + col * 2 * s
            c.rect(x, y, x + s, y + s - 1, RED if (row + col) % 4 == 0 else TEAL)
    return c


def tessera_icon(n):
    """The demo's icon: a mosaic of square tiles in grout, one tile picked out by a caret frame."""
    c = Canvas(n, n)
    s = n // 16
    c.rect(0, 0, n - 1, n - 1, GREY)
    tiles = [[NAVY, TEAL, RED, YELLOW], [TEAL, WHITE, NAVY, TEAL], [RED, NAVY, YELLOW, WHITE], [YELLOW, TEAL, WHITE, NAVY]]
    for row in range(4):
        for col in range(4):
            x0, y0 = col * 4 * s + s, row * 4 * s + s
            c.rect(x0, y0, x0 + 3 * s - 1, y0 + 3 * s - 1, tiles[row][col])
    c.frame(4 * s, 4 * s, 8 * s, 8 * s, K)  # the caret round one tile
    return c


def bmp4(canvas, clear):
    """A 4-bit bottom-up DIB (file form) of the canvas."""
    row_bytes = ((canvas.w * 4 + 31) // 32) * 4
    bits = bytearray()
    for y in reversed(range(canvas.h)):
        row = bytearray(row_bytes)
        for x in range(canvas.w):
            c = canvas.px[y][x]
            c = clear if c == CLEAR else c
            row[x // 2] |= c << (4 if x % 2 == 0 else 0)
        bits += row
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    return row_bytes, palette, bits


def write_bmp(path, canvas):
    _, palette, bits = bmp4(canvas, SILVER)
    header = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h, 1, 4, 0, len(bits), 0, 0, 16, 16)
    offset = 14 + len(header) + len(palette)
    path.write_bytes(b"BM" + struct.pack("<IHHI", offset + len(bits), 0, 0, offset) + header + palette + bits)


def icon_image(canvas):
    _, palette, xor = bmp4(canvas, K)
    mask_row = ((canvas.w + 31) // 32) * 4
    mask = bytearray()
    for y in reversed(range(canvas.h)):
        row = bytearray(mask_row)
        for x in range(canvas.w):
            if canvas.px[y][x] == CLEAR:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    header = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    return header + palette + xor + mask


def write_ico(path, canvases):
    images = [icon_image(c) for c in canvases]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for c, img in zip(canvases, images):
        out += struct.pack("<BBBBHHII", c.w, c.h, 16, 0, 1, 4, len(img), offset)
        offset += len(img)
    path.write_bytes(out + b"".join(images))


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    out = root / "viewer" / "res"
    demo = root / "demo" / "res"
    for folder in (out, demo):
        folder.mkdir(parents=True, exist_ok=True)
    for percent, name in ((100, "Toolbar.bmp"), (150, "Toolbar150.bmp"), (200, "Toolbar200.bmp")):
        scale = percent / 100
        strip = Canvas(128, 15, scale=scale)
        for i, draw in enumerate((button_new, button_open, button_save, button_cut, button_copy, button_paste,
                                  button_print, button_about)):
            strip.paste(draw(scale), 16 * i, 0)
        write_bmp(out / name, strip)
    write_ico(out / "Folio.ico", [grid_icon(32), grid_icon(16)])
    write_ico(out / "FolioDoc.ico", [doc_icon(32), doc_icon(16)])
    write_ico(demo / "Tessera_demo.ico", [tessera_icon(32), tessera_icon(16)])


if __name__ == "__main__":
    main()
