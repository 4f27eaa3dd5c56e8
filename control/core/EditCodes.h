#pragma once
// The value editor's notations, range kinds, colour indices and actions. The actions are
// shared with the grid's own keyboard moves.

// Notations.
constexpr int QEB_DEC = 0;
constexpr int QEB_HEX = 1;
constexpr int QEB_BIN = 2;
constexpr int QEB_OCT = 3;
constexpr int QEB_ASCII = 4;

// Range kinds of SetEditValue.
constexpr int QER_CUSTOM = 0;
constexpr int QER_BYTE = 1;
constexpr int QER_WORD = 2;

// Editor colour indices.
constexpr int QEC_EDIT_FG = 0;
constexpr int QEC_EDIT_BG = 1;
constexpr int QEC_ERROR_FG = 2;
constexpr int QEC_ERROR_BG = 3;
constexpr int QEC_COUNT = 4;

// Actions: how an edit ended, or which way the caret moves.
constexpr int QEA_CANCEL = 0;
constexpr int QEA_COMMIT = 1;
constexpr int QEA_FIRST = 2;
constexpr int QEA_LAST = 3;
constexpr int QEA_ROW_START = 4;
constexpr int QEA_ROW_END = 5;
constexpr int QEA_LEFT = 6;
constexpr int QEA_RIGHT = 7;
constexpr int QEA_UP = 8;
constexpr int QEA_DOWN = 9;
constexpr int QEA_NEXT_FIELD = 10;
constexpr int QEA_PREV_FIELD = 11;
constexpr int QEA_PAGE_UP = 12;
constexpr int QEA_PAGE_DOWN = 13;
constexpr int QEA_HEX = 14;
constexpr int QEA_DEC = 15;
constexpr int QEA_BIN = 16;
constexpr int QEA_OCT = 17;
constexpr int QEA_ASCII = 18;
constexpr int QEA_NONE = -1;
