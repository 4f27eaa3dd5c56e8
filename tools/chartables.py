#!/usr/bin/env python3
"""Writes control/core/CharSetTables.cpp: the characters of the single-byte character sets
that are not simple ranges, by byte. Python's codecs come from the published Unicode mapping
files (cp1252, cp437, cp037); the graphic characters that OEM 437 shows for 0x01-0x1F and 0x7F
on the DOS screen come from the IBM PC character set (Unicode's IBMGRAPH mapping). Run it
after changing a table's rules and check the difference before committing."""
from pathlib import Path

NO_CHAR = None

# 0x00 stays the NUL control; 0x01-0x1F and 0x7F are the PC's glyphs.
PC_GRAPHICS = [
    None, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
]
PC_GRAPHIC_DEL = 0x2302


def codec_table(name):
    table = []
    for b in range(256):
        try:
            table.append(ord(bytes([b]).decode(name)))
        except UnicodeDecodeError:
            table.append(NO_CHAR)
    return table


def oem437():
    table = codec_table("cp437")
    for b, ch in enumerate(PC_GRAPHICS):
        if ch is not None:
            table[b] = ch
    table[0x7F] = PC_GRAPHIC_DEL
    return table


def emit(name, comment, table):
    lines = [f"// {comment}", f"const char32_t {name}[256] = {{"]
    for row in range(0, 256, 8):
        cells = ", ".join("kNoChar" if c is None else f"0x{c:04X}" for c in table[row:row + 8])
        lines.append(f"    {cells},  // {row:02X}")
    lines.append("};")
    return "\n".join(lines)


def main():
    parts = [
        "// Written by tools/chartables.py from the published mappings; see there before editing.",
        '#include "CharSetTables.h"',
        "",
        "namespace qcore {",
        "",
        emit("kWindows1252Chars", "Windows-1252: 0x81, 0x8D, 0x8F, 0x90 and 0x9D are undefined.", codec_table("cp1252")),
        "",
        emit("kOem437Chars", "OEM 437 with the DOS screen's glyphs for 0x01-0x1F and 0x7F.", oem437()),
        "",
        emit("kEbcdic037Chars", "EBCDIC 037: every byte defined, the controls included.", codec_table("cp037")),
        "",
        "}  // namespace qcore",
        "",
    ]
    out = Path(__file__).resolve().parent.parent / "control" / "core" / "CharSetTables.cpp"
    out.write_text("\n".join(parts))


if __name__ == "__main__":
    main()
