#pragma once
// The benchmarks' files, in the temporary folder: made for a figure and deleted after it.
#include "fw/String.h"

#include <windows.h>

namespace bench {

// A new file's name, with the prefix given.
CString TempPath(LPCTSTR lpszPrefix);
// A file of nBytes: written whole with a pattern when bWritten, else sparse (it takes no
// room on the disk).
CString MakeFile(ULONGLONG nBytes, bool bWritten);

}  // namespace bench
