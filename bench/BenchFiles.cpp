/*
 * Makes the temporary files the benchmarks read, either filled with a repeating byte pattern or
 * only extended to their size; deleting them is left to the caller.
 */
#include "BenchFiles.h"

#include <vector>

namespace bench {

CString TempPath(LPCTSTR lpszPrefix)
{
    char szFolder[MAX_PATH] = {};
    char szPath[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, szFolder);
    ::GetTempFileNameA(szFolder, lpszPrefix, 0, szPath);
    return szPath;
}

CString MakeFile(ULONGLONG nBytes, bool bWritten)
{
    const CString strPath = TempPath("big");
    // GetTempFileName, given zero as its number, has already created the file to reserve the name,
    // so this open must accept an existing one.
    HANDLE hFile = ::CreateFileA(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (bWritten) {
        std::vector<BYTE> chunk(1 << 20);
        for (size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = static_cast<BYTE>(i * 31);
        for (ULONGLONG nDone = 0; nDone < nBytes; nDone += chunk.size()) {
            DWORD nWritten = 0;
            ::WriteFile(hFile, chunk.data(), static_cast<DWORD>(chunk.size()), &nWritten, nullptr);
        }
    } else {
        // SetEndOfFile cuts or extends at the file pointer, so the pointer is moved to the wanted
        // size first.
        LARGE_INTEGER size;
        size.QuadPart = static_cast<LONGLONG>(nBytes);
        ::SetFilePointerEx(hFile, size, nullptr, FILE_BEGIN);
        ::SetEndOfFile(hFile);
    }
    ::CloseHandle(hFile);
    return strPath;
}

}  // namespace bench
