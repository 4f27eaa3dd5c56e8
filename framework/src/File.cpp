/*
 * Reads and writes files through a Win32 handle and turns system errors into CFileException causes
 * with readable text. Open reports failure by its result, while the constructor and the transfer
 * calls throw a heap-allocated exception. Open remembers the file name, so that later errors can
 * name the file.
 */
#include "fw/File.h"

namespace {
CString CauseText(int cause)
{
    switch (cause) {
    case CFileException::fileNotFound: return "the file was not found";
    case CFileException::badPath: return "the path is not valid";
    case CFileException::tooManyOpenFiles: return "too many files are open";
    case CFileException::accessDenied: return "access to the file was denied";
    case CFileException::invalidFile: return "the file handle is not valid";
    case CFileException::directoryFull: return "the folder is full";
    case CFileException::badSeek: return "a seek in the file failed";
    case CFileException::hardIO: return "the device reported an input/output error";
    case CFileException::sharingViolation: return "the file is in use by another program";
    case CFileException::lockViolation: return "part of the file is locked";
    case CFileException::diskFull: return "the disk is full";
    case CFileException::endOfFile: return "the file ended before all of it was read";
    default: return "an unexpected error occurred";
    }
}
}  // namespace

CString CFileException::GetErrorMessage() const
{
    // Gives text such as "A file: the disk is full." when no name is known. The casts are needed
    // because Format takes plain pointers, and the temporary from CauseText lives until the call
    // ends.
    CString strMessage;
    strMessage.Format("%s: %s.", m_strFileName.IsEmpty() ? "A file" : static_cast<LPCTSTR>(m_strFileName),
                      static_cast<LPCTSTR>(CauseText(m_cause)));
    return strMessage;
}

// Folds several system codes into one cause, for instance a write-protected disk into
// accessDenied. A code not listed becomes genericException, which CauseText words as an unexpected
// error.
int CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND: case ERROR_INVALID_NAME: case ERROR_BAD_PATHNAME: case ERROR_INVALID_DRIVE: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED: case ERROR_WRITE_PROTECT: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_HANDLE_DISK_FULL: case ERROR_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    case ERROR_CRC: case ERROR_READ_FAULT: case ERROR_WRITE_FAULT: case ERROR_GEN_FAILURE: return hardIO;
    default: return genericException;
    }
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}

CString AfxGetFileName(LPCTSTR lpszPathName)
{
    const CString strPath(lpszPathName);
    // nStart ends just past the last separator: "C:\a.txt" gives 3 and so "a.txt". The colon
    // counts too, so "C:a.txt" gives the same name, and a path without separators comes back
    // whole.
    int nStart = 0;
    for (int i = 0; i < strPath.GetLength(); ++i) {
        const char ch = strPath[i];
        if (ch == '\\' || ch == '/' || ch == ':')
            nStart = i + 1;
    }
    return strPath.Mid(nStart);
}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    // Calls CloseHandle directly because Close can throw, and an exception leaving a destructor
    // would end the program.
    if (m_hFile != INVALID_HANDLE_VALUE)
        ::CloseHandle(m_hFile);
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Releases a file left from an earlier Open. It comes before the name is replaced, so that an
    // error in closing still names the old file; that error is thrown and doesn't go to pError.
    Close();
    m_strFileName = lpszFileName;
    DWORD dwAccess = GENERIC_READ;
    // The two low bits hold the access mode; a value not listed here opens for reading.
    switch (nOpenFlags & 3) {
    case modeWrite: dwAccess = GENERIC_WRITE; break;
    case modeReadWrite: dwAccess = GENERIC_READ | GENERIC_WRITE; break;
    default: break;
    }
    // Compatibility sharing is taken as exclusive, as on every 32-bit system.
    DWORD dwShare = 0;
    switch (nOpenFlags & 0x70) {
    case shareDenyWrite: dwShare = FILE_SHARE_READ; break;
    case shareDenyRead: dwShare = FILE_SHARE_WRITE; break;
    case shareDenyNone: dwShare = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: break;
    }
    // Added on top of the sharing mode chosen above, even an exclusive one.
    if (nOpenFlags & shareAllowDelete)
        dwShare |= FILE_SHARE_DELETE;
    // Without modeCreate the file must exist. With it, modeNoTruncate keeps the contents of an
    // existing file, which would otherwise be emptied.
    DWORD dwCreate = OPEN_EXISTING;
    if (nOpenFlags & modeCreate)
        dwCreate = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    HANDLE hFile = ::CreateFileA(lpszFileName, dwAccess, dwShare, nullptr, dwCreate, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        // Read at once, before another system call can replace the error code.
        const LONG lError = static_cast<LONG>(::GetLastError());
        if (pError) {
            pError->m_cause = CFileException::OsErrorToException(lError);
            pError->m_lOsError = lError;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_hFile = hFile;
    return TRUE;
}

void CFile::Close()
{
    if (m_hFile != INVALID_HANDLE_VALUE && !::CloseHandle(m_hFile)) {
        // The handle is given up before the throw, so the destructor won't try to close it again.
        m_hFile = INVALID_HANDLE_VALUE;
        const LONG lError = static_cast<LONG>(::GetLastError());
        AfxThrowFileException(CFileException::OsErrorToException(lError), lError, m_strFileName);
    }
    m_hFile = INVALID_HANDLE_VALUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    // One request for the whole count; the system may hand back less at a time.
    UINT nDone = 0;
    auto* pBytes = static_cast<BYTE*>(lpBuf);
    // Stops early only at the end of the file: asked for 10 bytes with 6 left, the first pass
    // reads 6, the next reads 0 and the result is 6. A short count is no error here, so callers
    // must compare it with nCount.
    while (nDone < nCount) {
        DWORD nRead = 0;
        if (!::ReadFile(m_hFile, pBytes + nDone, nCount - nDone, &nRead, nullptr)) {
            const LONG lError = static_cast<LONG>(::GetLastError());
            AfxThrowFileException(CFileException::OsErrorToException(lError), lError, m_strFileName);
        }
        if (nRead == 0)
            break;
        nDone += nRead;
    }
    return nDone;
}

// Returns only when all nCount bytes have been accepted, and throws otherwise; part of the data
// may already be written by then.
void CFile::Write(const void* lpBuf, UINT nCount)
{
    UINT nDone = 0;
    const auto* pBytes = static_cast<const BYTE*>(lpBuf);
    while (nDone < nCount) {
        DWORD nWritten = 0;
        // A call that succeeds but takes no bytes counts as a failure, or the loop would never
        // end. With no system error to explain it, the cause is given as a full disk.
        if (!::WriteFile(m_hFile, pBytes + nDone, nCount - nDone, &nWritten, nullptr) || nWritten == 0) {
            const LONG lError = static_cast<LONG>(::GetLastError());
            AfxThrowFileException(nWritten == 0 && lError == NO_ERROR ? CFileException::diskFull
                                                                      : CFileException::OsErrorToException(lError),
                                  lError, m_strFileName);
        }
        nDone += nWritten;
    }
}

void CFile::Flush()
{
    // Does nothing when no file is open.
    if (m_hFile != INVALID_HANDLE_VALUE && !::FlushFileBuffers(m_hFile)) {
        const LONG lError = static_cast<LONG>(::GetLastError());
        AfxThrowFileException(CFileException::OsErrorToException(lError), lError, m_strFileName);
    }
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size = {};
    if (!::GetFileSizeEx(m_hFile, &size)) {
        const LONG lError = static_cast<LONG>(::GetLastError());
        AfxThrowFileException(CFileException::OsErrorToException(lError), lError, m_strFileName);
    }
    return static_cast<ULONGLONG>(size.QuadPart);
}

CString CFile::GetFileName() const
{
    return AfxGetFileName(m_strFileName);
}
