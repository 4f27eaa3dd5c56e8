#pragma once
// Tessera_demo's resources and control identifiers. Plain definitions: the resource script
// includes this file too.

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_TESSERA_DEMO_DIALOG 102
#define IDR_MAINFRAME 128
#define IDR_CONTEXT_MENU 129

// The system-menu item that opens the about box.
#define IDM_ABOUTBOX 0x0010

// The placeholder the control is created over, and the control itself (the same
// identifier as Cancel: only its notifications are told apart by it).
#define IDC_GRID_PLACE 1001
#define IDC_GRID 2

// Style boxes: control-bar buttons, visible fields, options.
#define IDC_BAR_ADDRESS 1002
#define IDC_BAR_HEX 1003
#define IDC_BAR_DEC 1004
#define IDC_BAR_BIN 1005
#define IDC_BAR_OCT 1006
#define IDC_BAR_ASCII 1007
#define IDC_FIELD_ADDRESS 1008
#define IDC_FIELD_HEX 1009
#define IDC_FIELD_DEC 1010
#define IDC_FIELD_BIN 1011
#define IDC_FIELD_OCT 1012
#define IDC_FIELD_ASCII 1013
#define IDC_FIELD_NAMES 1014
#define IDC_WORD_DATA 1015
#define IDC_SEPARATORS 1016
#define IDC_READ_ONLY 1017
#define IDC_SELECTING 1018
#define IDC_LOW_TO_HIGH 1019
#define IDC_TRACK_MOUSE 1020

// Colour buttons.
#define IDC_CONST_FG 1022
#define IDC_CHANGED_FG 1023
#define IDC_ERROR_FG 1024
#define IDC_FIELD_NAME_FG 1025
#define IDC_EDIT_FG 1026
#define IDC_SEPARATOR_COLOR 1027
#define IDC_ADDRESS_FG 1028
#define IDC_TRACK_RECT 1029
#define IDC_DATA_BG 1034
#define IDC_CARET_BG 1035
#define IDC_EDIT_BG 1036
#define IDC_ERROR_BG 1037

#define IDC_OFFSET 1032
#define IDC_RANGE 1033
#define IDC_TOOLTIP_FORMAT 1038
#define IDC_SET_TOOLTIP_FORMAT 1039
#define IDC_SPECIAL_CHAR 1040
#define IDC_SET_SPECIAL_CHAR 1041
#define IDC_ENABLE_CONTROL 1100

// Context-menu commands.
#define ID_TEST_MENU 65535
#define ID_BEGIN_SELECTION 32771
#define ID_END_SELECTION 32772
