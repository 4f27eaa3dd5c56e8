/*
 * Wraps a Win32 file handle and turns system errors into exceptions that can describe themselves.
 * A failed call's error code is read at once, mapped to a cause by OsErrorToException, refined by
 * CauseOf where the name helps, and thrown with the code and the file name; GetErrorMessage later
 * builds its sentence from those three. CFile holds one handle at a time, with
 * INVALID_HANDLE_VALUE meaning closed. The free functions work on path names and need no CFile.
 */
#include "fw/File.h"

namespace {
// An empty result means the cause has no wording here, which makes GetErrorMessage fall back on
// the system's text.
CString CauseText(int cause)
{
    switch (cause) {
    case CFileException::fileNotFound: return "the file was not found";
    case CFileException::badPath: return "the folder it names does not exist";
    case CFileException::badName: return "the name is not one a file can have";
    case CFileException::nameTooLong: return "the name is longer than the system allows";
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
    default: return CString();
    }
}

// The system's own words for an error, without their line break and full stop; empty when it
// has none.
CString SystemText(LONG lOsError)
{
    char szText[512] = {};
    // Inserts are ignored because no arguments are passed for them. A text too long for the buffer
    // makes the call return 0, so the result is empty.
    DWORD nLength = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                     static_cast<DWORD>(lOsError), 0, szText, sizeof(szText), nullptr);
    while (nLength > 0 && (szText[nLength - 1] == '\r' || szText[nLength - 1] == '\n' || szText[nLength - 1] == '.' ||
                           szText[nLength - 1] == ' '))
        --nLength;
    return CString(szText, static_cast<int>(nLength));
}
}  // namespace

CString CFileException::GetErrorMessage() const
{
    const CString strName = m_strFileName.IsEmpty() ? CString("A file") : m_strFileName;
    CString strMessage;
    if (m_cause == isFolder) {
        strMessage.Format("%s is a folder, not a file.", static_cast<LPCTSTR>(strName));
        return strMessage;
    }
    CString strCause = CauseText(m_cause);
    if (strCause.IsEmpty() && m_lOsError > 0) {
        const CString strSystem = SystemText(m_lOsError);
        strCause.Format(strSystem.IsEmpty() ? "the system reported error %ld" : "the system reported error %ld, \"%s\"",
                        static_cast<long>(m_lOsError), static_cast<LPCTSTR>(strSystem));
    }
    if (strCause.IsEmpty())
        strCause = "an unexpected error occurred";
    // The full stop is added here, which is why SystemText strips its own: diskFull on a.txt gives
    // "a.txt: the disk is full."
    strMessage.Format("%s: %s.", static_cast<LPCTSTR>(strName), static_cast<LPCTSTR>(strCause));
    return strMessage;
}

int CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND: case ERROR_INVALID_DRIVE: return badPath;
    case ERROR_INVALID_NAME: case ERROR_BAD_PATHNAME: case ERROR_DIRECTORY: return badName;
    case ERROR_FILENAME_EXCED_RANGE: return nameTooLong;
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

int CFileException::CauseOf(LONG lOsError, LPCTSTR lpszFileName)
{
    const int cause = OsErrorToException(lOsError);
    // Windows answers access denied when a folder is opened as a file, so the attributes are
    // looked up to tell the two apart. The lookup can change the last error, so callers read that
    // first.
    if (cause == accessDenied && lpszFileName) {
        const DWORD dwAttributes = ::GetFileAttributesA(lpszFileName);
        if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
            return isFolder;
    }
    return cause;
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}

// Call it straight after the failed system call, before anything else can overwrite the last
// error.
void AfxThrowLastFileError(LPCTSTR lpszFileName)
{
    const LONG lError = static_cast<LONG>(::GetLastError());
    AfxThrowFileException(CFileException::CauseOf(lError, lpszFileName), lError, lpszFileName);
}

// Keeps what follows the last backslash, slash or colon: C:\dir\a.txt gives a.txt, C:a.txt gives
// a.txt too, and a path ending in a separator gives an empty string.
CString AfxGetFileName(LPCTSTR lpszPathName)
{
    const CString strPath(lpszPathName);
    int nStart = 0;
    for (int i = 0; i < strPath.GetLength(); ++i) {
        const char ch = strPath[i];
        if (ch == '\\' || ch == '/' || ch == ':')
            nStart = i + 1;
    }
    return strPath.Mid(nStart);
}

CString AfxGetFullPathName(LPCTSTR lpszFileName)
{
    // The first call tells the room the path takes, its terminator included.
    const DWORD nRoom = ::GetFullPathNameA(lpszFileName, 0, nullptr, nullptr);
    if (nRoom == 0)
        return lpszFileName;
    std::string strFull(nRoom, '\0');
    const DWORD nLength = ::GetFullPathNameA(lpszFileName, nRoom, &strFull[0], nullptr);
    // Success returns the length without the terminator, so a path of 8 characters has nRoom 9 and
    // nLength 8. A value of nRoom or more means the path grew between the calls; the name is then
    // returned as it was given.
    if (nLength == 0 || nLength >= nRoom)
        return lpszFileName;
    strFull.resize(nLength);
    return CString(strFull);
}

// Creates an empty file in the target's folder and returns its name; the caller then has to rename
// or delete that file. Errors are thrown under the target's name, not the temporary one.
CString AfxCreateFileBeside(LPCTSTR lpszTarget)
{
    // Not the system's temporary names: they are bounded to short folders. The numbers start
    // somewhere new each time and a name taken is passed over.
    // A name the system's other calls would refuse (some take longer names than others) is
    // refused before anything is written.
    if (::GetFileAttributesA(lpszTarget) == INVALID_FILE_ATTRIBUTES && ::GetLastError() == ERROR_FILENAME_EXCED_RANGE)
        AfxThrowLastFileError(lpszTarget);
    const CString strTarget = lpszTarget;
    // What remains after cutting off the file name keeps its separator, so the new name can be
    // joined on directly; a bare name gives an empty folder, meaning the current one.
    const CString strFolder = strTarget.Left(strTarget.GetLength() - AfxGetFileName(lpszTarget).GetLength());
    const DWORD nStart = ::GetTickCount() ^ (::GetCurrentProcessId() << 4);
    // The 0x10000 steps try each four-digit number once, wrapping from savFFFF.tmp to sav0000.tmp.
    for (DWORD i = 0; i < 0x10000; ++i) {
        CString strName;
        strName.Format("%ssav%04lX.tmp", static_cast<LPCTSTR>(strFolder), static_cast<unsigned long>((nStart + i) & 0xFFFF));
        // CREATE_NEW tests and creates in one step, so two programs can't both take the same name.
        HANDLE hFile = ::CreateFileA(strName, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (hFile != INVALID_HANDLE_VALUE) {
            ::CloseHandle(hFile);
            return strName;
        }
        const DWORD dwError = ::GetLastError();
        if (dwError != ERROR_FILE_EXISTS && dwError != ERROR_ALREADY_EXISTS)
            AfxThrowLastFileError(lpszTarget);
    }
    AfxThrowFileException(CFileException::directoryFull, ERROR_FILE_EXISTS, lpszTarget);
}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

// A failed close goes unreported here, since a destructor must not throw; call Close first where
// that matters.
CFile::~CFile()
{
    if (m_hFile != INVALID_HANDLE_VALUE)
        ::CloseHandle(m_hFile);
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // An earlier file is closed first, and a failure there is thrown rather than put in pError.
    Close();
    m_strFileName = lpszFileName;
    DWORD dwAccess = GENERIC_READ;
    switch (nOpenFlags & 3) {
    case modeWrite: dwAccess = GENERIC_WRITE; break;
    case modeReadWrite: dwAccess = GENERIC_READ | GENERIC_WRITE; break;
    default: break;
    }
    // Compatibility sharing is taken as exclusive, as on every 32-bit system.
    DWORD dwShare = 0;
    // The modes say what others are denied, the system's flags what they are allowed, so
    // shareDenyWrite becomes FILE_SHARE_READ.
    switch (nOpenFlags & 0x70) {
    case shareDenyWrite: dwShare = FILE_SHARE_READ; break;
    case shareDenyRead: dwShare = FILE_SHARE_WRITE; break;
    case shareDenyNone: dwShare = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: break;
    }
    if (nOpenFlags & shareAllowDelete)
        dwShare |= FILE_SHARE_DELETE;
    DWORD dwCreate = OPEN_EXISTING;
    // modeCreate empties an existing file unless modeNoTruncate is set as well; without modeCreate
    // a missing file is an error.
    if (nOpenFlags & modeCreate)
        dwCreate = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    HANDLE hFile = ::CreateFileA(lpszFileName, dwAccess, dwShare, nullptr, dwCreate, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        const LONG lError = static_cast<LONG>(::GetLastError());
        if (pError) {
            pError->m_cause = CFileException::CauseOf(lError, lpszFileName);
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
        // Cleared before the throw, so that the destructor does not close the handle again.
        m_hFile = INVALID_HANDLE_VALUE;
        AfxThrowLastFileError(m_strFileName);
    }
    m_hFile = INVALID_HANDLE_VALUE;
}

// Returns fewer bytes than asked only when the end of the data comes first; a system error is
// thrown.
UINT CFile::Read(void* lpBuf, UINT nCount)
{
    // One request for the whole count; the system may hand back less at a time.
    UINT nDone = 0;
    auto* pBytes = static_cast<BYTE*>(lpBuf);
    while (nDone < nCount) {
        DWORD nRead = 0;
        if (!::ReadFile(m_hFile, pBytes + nDone, nCount - nDone, &nRead, nullptr))
            AfxThrowLastFileError(m_strFileName);
        if (nRead == 0)
            break;
        nDone += nRead;
    }
    return nDone;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    UINT nDone = 0;
    const auto* pBytes = static_cast<const BYTE*>(lpBuf);
    while (nDone < nCount) {
        DWORD nWritten = 0;
        // A write of zero bytes counts as failure, or the loop might never end.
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
    if (m_hFile != INVALID_HANDLE_VALUE && !::FlushFileBuffers(m_hFile))
        AfxThrowLastFileError(m_strFileName);
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size = {};
    if (!::GetFileSizeEx(m_hFile, &size))
        AfxThrowLastFileError(m_strFileName);
    return static_cast<ULONGLONG>(size.QuadPart);
}

CString CFile::GetFileName() const
{
    return AfxGetFileName(m_strFileName);
}
