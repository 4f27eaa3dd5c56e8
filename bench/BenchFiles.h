#pragma once
// Files the benchmarks make in the temporary folder (and delete when done with them).
#include "fw/String.h"

#include <windows.h>

namespace bench {

// A new, empty file's path, its name starting with lpszPrefix.
CString TempPath(LPCTSTR lpszPrefix);
// A file of nBytes: written whole when bWritten (so it sits in the system's cache), else
// sparse (it takes no room on the disk).
CString MakeFile(ULONGLONG nBytes, bool bWritten);

}  // namespace bench
