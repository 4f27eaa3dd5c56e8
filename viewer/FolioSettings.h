#pragma once
// What Folio keeps across runs in its registry key: the options of the "&CQuadrilleCtrl" menu
// and its dialogs (the style, the symbol, the tooltip format, the offset), the window's place
// and the bars' places. Each value is read on its own: one that is missing, malformed or out
// of its range gives that setting's default, and the others are taken as kept.
class CMainFrame;

// Gives the frame, still hidden, its bars and its view what the last run kept. Returns how the
// frame is first shown: nCmdShow, or maximised when it was and nCmdShow asks for no other way.
int RestoreFolioSettings(CMainFrame& frame, int nCmdShow);
// Keeps the settings as they are now, as the frame closes.
void SaveFolioSettings(CMainFrame& frame);
