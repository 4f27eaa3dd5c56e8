#pragma once
// Files given to Folio other than one at a time through File > Open: dropped on its window, or
// named on its command line after the first. Folio shows one file: it opens the first as File >
// Open would and tells the user which others it did not open.
#include "fw/String.h"

#include <shellapi.h>

#include <vector>

class CMainFrame;

// Opens the first file of a drop on the frame and reports the others; a drop while a save
// waits is refused as any input is then. The drop is finished with either way.
void OpenDroppedFiles(CMainFrame& frame, HDROP hDrop);
// Tells the user that these files, given with the one shown, were not opened (nothing when
// there are none).
void ReportFilesNotOpened(const std::vector<CString>& names);
