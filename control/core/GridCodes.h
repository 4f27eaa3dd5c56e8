#pragma once
// The control's field indices, style bits, hit codes, colour indices and byte orders. Plain
// constants, shared by the window code, the portable core and the hosts.
#include <cstdint>

// Field indices, in the order of every per-field array; also the value kinds of FormatValue.
constexpr int QCF_ADDRESS = 0;
constexpr int QCF_HEX = 1;
constexpr int QCF_DEC = 2;
constexpr int QCF_BIN = 3;
constexpr int QCF_OCT = 4;
constexpr int QCF_ASCII = 5;
constexpr int QCF_COUNT = 6;

// Style bits: a field bit is 1 << field index, a control-bar bit 0x100 << field index.
constexpr std::uint32_t QCS_FIELD_ADDRESS = 0x1;
constexpr std::uint32_t QCS_FIELD_HEX = 0x2;
constexpr std::uint32_t QCS_FIELD_DEC = 0x4;
constexpr std::uint32_t QCS_FIELD_BIN = 0x8;
constexpr std::uint32_t QCS_FIELD_OCT = 0x10;
constexpr std::uint32_t QCS_FIELD_ASCII = 0x20;
constexpr std::uint32_t QCS_BAR_ADDRESS = 0x100;
constexpr std::uint32_t QCS_BAR_HEX = 0x200;
constexpr std::uint32_t QCS_BAR_DEC = 0x400;
constexpr std::uint32_t QCS_BAR_BIN = 0x800;
constexpr std::uint32_t QCS_BAR_OCT = 0x1000;
constexpr std::uint32_t QCS_BAR_ASCII = 0x2000;
constexpr std::uint32_t QCS_SEPARATORS = 0x10000;
constexpr std::uint32_t QCS_WORD_DATA = 0x20000;
constexpr std::uint32_t QCS_FIELD_NAMES = 0x40000;
constexpr std::uint32_t QCS_READ_ONLY = 0x80000;
constexpr std::uint32_t QCS_SELECTING = 0x100000;
constexpr std::uint32_t QCS_LOW_TO_HIGH = 0x200000;
constexpr std::uint32_t QCS_TRACK_MOUSE = 0x400000;

constexpr std::uint32_t QCS_FIELD_MASK = 0x3F;
constexpr std::uint32_t QCS_BAR_MASK = 0x3F00;
// Address, hexadecimal and character fields; bar items but octal; track-mouse frame.
constexpr std::uint32_t QCS_DEFAULT_STYLE = 0x402F23;

constexpr std::uint32_t FieldBit(int nField) { return 1u << nField; }
constexpr std::uint32_t BarBit(int nField) { return 0x100u << nField; }

// Hit codes: the kind (field index + 1) in the low four bits; 0x10 set for a field cell,
// clear for a control-bar item.
constexpr int QCH_NONE = -1;
constexpr int QCH_BAR_ADDRESS = 0x01;
constexpr int QCH_BAR_HEX = 0x02;
constexpr int QCH_BAR_DEC = 0x03;
constexpr int QCH_BAR_BIN = 0x04;
constexpr int QCH_BAR_OCT = 0x05;
constexpr int QCH_BAR_ASCII = 0x06;
constexpr int QCH_ADDRESS = 0x11;
constexpr int QCH_HEX = 0x12;
constexpr int QCH_DEC = 0x13;
constexpr int QCH_BIN = 0x14;
constexpr int QCH_OCT = 0x15;
constexpr int QCH_ASCII = 0x16;

// The field index a hit code's kind stands for.
constexpr int PartField(int nPart) { return (nPart & 0x0F) - 1; }
constexpr bool IsCellPart(int nPart) { return nPart >= QCH_ADDRESS && nPart <= QCH_ASCII; }
constexpr bool IsBarPart(int nPart) { return nPart >= QCH_BAR_ADDRESS && nPart <= QCH_BAR_ASCII; }
// A cell of a value field, hexadecimal to character (not the address).
constexpr bool IsValueCellPart(int nPart) { return nPart > QCH_ADDRESS && nPart <= QCH_ASCII; }

// Colour indices.
constexpr int QCC_CONST_FG = 0;
constexpr int QCC_DATA_BG = 1;
constexpr int QCC_CHANGED_FG = 2;
constexpr int QCC_EDIT_FG = 3;
constexpr int QCC_EDIT_BG = 4;
constexpr int QCC_ERROR_FG = 5;
constexpr int QCC_ERROR_BG = 6;
constexpr int QCC_CARET_BG = 7;
constexpr int QCC_ADDRESS_FG = 8;
constexpr int QCC_SEPARATOR = 9;
constexpr int QCC_FIELD_NAME_FG = 10;
constexpr int QCC_TRACK_RECT = 11;
constexpr int QCC_COUNT = 12;

// Byte orders of GetValue.
constexpr int QCO_BY_STYLE = 0;
constexpr int QCO_HIGH_TO_LOW = 1;
constexpr int QCO_LOW_TO_HIGH = 2;

namespace qcore {
// Field-name texts, by field index.
extern const char* const kFieldNames[QCF_COUNT];
}  // namespace qcore
