#pragma once
// Folio's resource and command identifiers (the resource script includes this file).
#include "fw/AfxRes.h"

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define IDR_MAINFRAME   128
#define IDR_FOLIOTYPE   129
#define IDD_ABOUTBOX    100
#define IDD_SPECIAL_CHARS   130
#define IDD_FORMAT_TOOLTIP  131
#define IDD_OFFSET_ADDRESS  132
#define IDC_VALUE_EDIT      1000
#define IDC_ABOUT_SECOND_LINE 1001

// The "&CQuadrilleCtrl" menu.
#define ID_BAR_ADDRESS     32772
#define ID_BAR_HEX         32773
#define ID_BAR_DEC         32774
#define ID_BAR_BIN         32775
#define ID_BAR_OCT         32776
#define ID_BAR_ASCII       32777
#define ID_FIELD_ADDRESS   32780
#define ID_FIELD_HEX       32781
#define ID_FIELD_DEC       32782
#define ID_FIELD_BIN       32783
#define ID_FIELD_OCT       32784
#define ID_FIELD_ASCII     32785
#define ID_FIELD_NAMES     32786
#define ID_WORD_DATA       32787
#define ID_SEPARATORS      32788
#define ID_READ_ONLY       32789
#define ID_SELECTING       32790
#define ID_LOW_TO_HIGH     32791
#define ID_TRACK_MOUSE     32792
#define ID_ENABLES         32793
#define ID_OFFSET_ADDRESS  32794
#define ID_SPECIAL_CHARS   32795
#define ID_FORMAT_TOOLTIP  32796

// The control's child identifier in the view.
#define IDC_GRID 200

// Each part of Folio keeps its commands, dialogs and strings in a range of its own:
//   editing and saving        commands 33000-33099, dialogs 140-149, controls 1100-1199
//   finding, going, copying   commands 33100-33199, dialogs 150-159, controls 1200-1299
//   comparing, inspecting,
//   character sets, bookmarks commands 33200-33299, dialogs 160-169, controls 1300-1399
//   statistics                commands 33300-33399, dialogs 170-179, controls 1400-1499
//   the desktop's ways        commands 33400-33499, dialogs 180-189, controls 1500-1599
//     (settings, drop, display)

// Statistics: the pane with the pictures of the bytes, and the pictures' menu.
#define ID_VIEW_STATISTICS          33300
#define ID_STATISTICS_LOG_SCALE     33301
#define ID_STATISTICS_LINEAR_SCALE  33302
#define ID_STATISTICS_COUNT_AGAIN   33303
#define IDR_STATISTICS              170
#define IDC_STATISTICS_PANE         1400
#define IDC_STATISTICS_PICTURES     1401
// Finding, going and copying.
#define ID_FIND_NEXT            33100
#define ID_FIND_PREVIOUS        33101
#define ID_GO_TO                33102
#define ID_COPY_AS_HEX          33103
#define ID_COPY_AS_TEXT         33104
#define ID_COPY_AS_C_ARRAY      33105
#define ID_COPY_AS_BASE64       33106
#define ID_INDICATOR_OFFSET     33110
#define ID_INDICATOR_SELECTION  33111
#define ID_INDICATOR_SIZE       33112
#define IDD_FIND                150
#define IDD_GO_TO               151
#define IDR_GRID_MENU           152
#define IDC_FIND_TEXT           1200
#define IDC_FIND_KIND           1201
#define IDC_FIND_MATCH_CASE     1202
#define IDC_FIND_BIG_ENDIAN     1203
#define IDC_FIND_WRAP           1204
#define IDC_FIND_UP             1205
#define IDC_FIND_DOWN           1206
#define IDC_FIND_ERROR          1207
#define IDC_GO_TO_TEXT          1210
#define IDC_GO_TO_HEX           1211
#define IDC_GO_TO_DEC           1212
#define IDC_GO_TO_ERROR         1213
// Comparing, inspecting, character sets, values per row and bookmarks.
#define ID_FILE_COMPARE            33200
#define ID_FILE_COMPARE_OFF        33201
#define ID_EDIT_NEXT_DIFFERENCE    33202
#define ID_EDIT_PREV_DIFFERENCE    33203
#define ID_INDICATOR_COMPARE       33204
#define ID_EDIT_TOGGLE_BOOKMARK    33210
#define ID_EDIT_NEXT_BOOKMARK      33211
#define ID_EDIT_PREV_BOOKMARK      33212
#define ID_EDIT_BOOKMARKS          33213
#define ID_VIEW_INSPECTOR          33220
#define ID_CHARSET_FIRST           33230  // one a character set, in the order of their codes
#define ID_CHARSET_LAST            33238
#define ID_VALUES_PER_ROW_FIT      33240
#define ID_VALUES_PER_ROW_8        33241
#define ID_VALUES_PER_ROW_16       33242
#define ID_VALUES_PER_ROW_32       33243
#define IDD_BOOKMARKS              161
#define IDC_INSPECT_FIRST          1300  // one box a type from here, in the inspector's order
#define IDC_INSPECT_LITTLE_ENDIAN  1320
#define IDC_INSPECT_BIG_ENDIAN     1321
#define IDC_INSPECT_MESSAGE        1322
#define IDC_BOOKMARK_LIST          1330
#define IDC_BOOKMARK_NAME          1331
#define IDC_BOOKMARK_RENAME        1332
#define IDC_BOOKMARK_DELETE        1333
#define IDC_INSPECTOR_PANE         1323

// The tool bar's images drawn for 150 and 200 percent (the display's, of the desktop's range).
#define IDB_TOOLBAR_150 188
#define IDB_TOOLBAR_200 189
