#pragma once
// The layer's standard command, pane and string identifiers. Plain definitions, so that
// resource scripts include this file too.

// File commands.
#define ID_FILE_NEW           0xE100
#define ID_FILE_OPEN          0xE101
#define ID_FILE_CLOSE         0xE102
#define ID_FILE_SAVE          0xE103
#define ID_FILE_SAVE_AS       0xE104
#define ID_FILE_PAGE_SETUP    0xE105
#define ID_FILE_PRINT_SETUP   0xE106
#define ID_FILE_PRINT         0xE107
#define ID_FILE_PRINT_DIRECT  0xE108
#define ID_FILE_PRINT_PREVIEW 0xE109
#define ID_FILE_MRU_FILE1     0xE110
#define ID_FILE_MRU_FILE16    0xE11F

// Edit commands.
#define ID_EDIT_CLEAR      0xE120
#define ID_EDIT_CLEAR_ALL  0xE121
#define ID_EDIT_COPY       0xE122
#define ID_EDIT_CUT        0xE123
#define ID_EDIT_FIND       0xE124
#define ID_EDIT_PASTE      0xE125
#define ID_EDIT_REPEAT     0xE128
#define ID_EDIT_REPLACE    0xE129
#define ID_EDIT_SELECT_ALL 0xE12A
#define ID_EDIT_UNDO       0xE12B
#define ID_EDIT_REDO       0xE12C

// Window, application and pane commands.
#define ID_WINDOW_SPLIT 0xE135
#define ID_APP_ABOUT    0xE140
#define ID_APP_EXIT     0xE141
#define ID_HELP         0xE146
#define ID_NEXT_PANE    0xE150
#define ID_PREV_PANE    0xE151

// Status-bar indicators.
#define ID_SEPARATOR      0
#define ID_INDICATOR_EXT  0xE700
#define ID_INDICATOR_CAPS 0xE701
#define ID_INDICATOR_NUM  0xE702
#define ID_INDICATOR_SCRL 0xE703
#define ID_INDICATOR_OVR  0xE704
#define ID_INDICATOR_REC  0xE705

// Control bars and their show/hide commands, and the frame's view.
#define ID_VIEW_TOOLBAR    0xE800
#define ID_VIEW_STATUS_BAR 0xE801
#define AFX_IDW_TOOLBAR    0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_PREVIEW_BAR 0xE805

// The sides of a frame a bar docks on.
#define AFX_IDW_DOCKBAR_TOP    0xE81B
#define AFX_IDW_DOCKBAR_LEFT   0xE81C
#define AFX_IDW_DOCKBAR_RIGHT  0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_SAVE  0xEA21

// The print preview's commands.
#define AFX_ID_PREVIEW_CLOSE   0xE300
#define AFX_ID_PREVIEW_NUMPAGE 0xE301
#define AFX_ID_PREVIEW_NEXT    0xE302
#define AFX_ID_PREVIEW_PREV    0xE303
#define AFX_ID_PREVIEW_PRINT   0xE304
#define AFX_ID_PREVIEW_ZOOMIN  0xE305
#define AFX_ID_PREVIEW_ZOOMOUT 0xE306

// Strings: the application title and the status bar's idle prompt.
#define AFX_IDS_APP_TITLE   0xE000
#define AFX_IDS_IDLEMESSAGE 0xE001

// The resource type of a tool bar's button list.
#define RT_TOOLBAR 241
