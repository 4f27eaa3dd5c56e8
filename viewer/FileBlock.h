#pragma once
// A whole file read into memory with one read: the loading path shared by the Open command
// and by files the framework opens (command line, recent-file list).
#include "fw/Exceptions.h"
#include "fw/String.h"

#include <memory>

struct CFileBlock {
    std::unique_ptr<BYTE[]> pBytes;
    int nSize = 0;  // 0 for an empty file, which has no bytes
};

// The 256 values 0-255, shown when there is no file.
CFileBlock StartBlock();

// Reads lpszPathName whole. Throws CFileException when it cannot be opened or read, and
// CFileBlockException when it is too long to show or there is no memory to hold it.
CFileBlock ReadFileBlock(LPCTSTR lpszPathName);

// A file that cannot be held as one block: the message names the file and its length.
class CFileBlockException : public CException {
public:
    enum Reason { tooLong, noMemory };
    CFileBlockException(Reason reason, LPCTSTR lpszPathName, ULONGLONG nLength)
        : m_reason(reason), m_strPathName(lpszPathName), m_nLength(nLength) {}
    CString GetErrorMessage() const override;

    Reason m_reason;
    CString m_strPathName;
    ULONGLONG m_nLength;
};
