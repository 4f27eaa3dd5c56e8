#pragma once
// CFile: a file opened through the system, whose failures are thrown as CFileException
// (naming the file and the reason); CArchive: what a document's Serialize reads or writes.
#include "fw/Exceptions.h"

class CFileException : public CException {
public:
    enum Cause {
        none, genericException, fileNotFound, badPath, tooManyOpenFiles, accessDenied, invalidFile,
        removeCurrentDir, directoryFull, badSeek, hardIO, sharingViolation, lockViolation, diskFull, endOfFile,
        // The name is not one the system takes, is longer than it allows, or names a folder.
        badName, nameTooLong, isFolder
    };
    CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr)
        : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName) {}

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;

    // The file's name and what went wrong in words of their own; a failure the layer has no
    // words for is told in the system's.
    CString GetErrorMessage() const override;
    static int OsErrorToException(LONG lOsError);
    // The cause of a failure lOsError on lpszFileName: access denied to a name that is a
    // folder is a folder where a file was wanted.
    static int CauseOf(LONG lOsError, LPCTSTR lpszFileName);
};

[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);
// Throws the CFileException of the calling thread's last error on lpszFileName.
[[noreturn]] void AfxThrowLastFileError(LPCTSTR lpszFileName);

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000, modeWrite = 0x0001, modeReadWrite = 0x0002,
        shareCompat = 0x0000, shareExclusive = 0x0010, shareDenyWrite = 0x0020, shareDenyRead = 0x0030, shareDenyNone = 0x0040,
        // With shareDenyNone: others may also rename or delete the file while it is open.
        shareAllowDelete = 0x0080,
        modeCreate = 0x1000, modeNoTruncate = 0x2000,
    };

    CFile() = default;
    // Opens or throws the CFileException.
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    // FALSE on failure, with the reason in *pError when given.
    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    virtual void Close();
    // The bytes read, fewer only at the end of the file; throws on a read error.
    virtual UINT Read(void* lpBuf, UINT nCount);
    // Writes everything or throws.
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual void Flush();
    virtual ULONGLONG GetLength() const;

    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;

    HANDLE m_hFile = INVALID_HANDLE_VALUE;

private:
    CString m_strFileName;
};

// The name part of a path (after the last \ / or :).
CString AfxGetFileName(LPCTSTR lpszPathName);
// The full path of a name, however long; the name as it is when the system cannot make one.
CString AfxGetFullPathName(LPCTSTR lpszFileName);
// Makes a new empty file of a name of its own in the folder of lpszTarget (savXXXX.tmp), for
// a save that writes it whole and then renames it to the target, and returns its path. Throws
// the CFileException that names the target, also when the system does not take the target's
// name.
CString AfxCreateFileBeside(LPCTSTR lpszTarget);

class CArchive {
public:
    enum Mode { store = 0, load = 1 };
    CArchive(CFile* pFile, UINT nMode) : m_pFile(pFile), m_nMode(nMode) {}

    BOOL IsStoring() const { return m_nMode == store; }
    BOOL IsLoading() const { return m_nMode == load; }
    CFile* GetFile() const { return m_pFile; }
    UINT Read(void* lpBuf, UINT nMax) { return m_pFile->Read(lpBuf, nMax); }
    void Write(const void* lpBuf, UINT nMax) { m_pFile->Write(lpBuf, nMax); }

private:
    CFile* m_pFile;
    UINT m_nMode;
};
