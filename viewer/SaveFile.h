#pragma once
// Writing a document's bytes to a file so that the file is whole at every moment and keeps what
// it was.
//
// The bytes first go to a new file in the target's folder, made exclusively under a fresh name,
// with the target's protection from the start, and marked for the system to remove should the
// program end before the save is done; it is held open and never opened again by name. Only
// once it is complete does the target take the bytes:
// - a file under the name keeps its own place, so that everything it is stays: its
//   attributes, its permissions and security descriptor, its hard links, and a symbolic link
//   stays a link whose target gets the bytes. The complete copy is written over it, then goes;
// - a name that finds no file then has the new file renamed to it.
// A failure or a cancel before that leaves the target as it was and no other file behind. A new
// file left by a save that was killed while the target took the bytes holds them whole; the
// next save of that target finds it and removes it.
#include "FileSource.h"

#include "core/QuadrilleSource.h"
#include "core/TaskProgress.h"
#include "fw/File.h"

#include <memory>

// A target marked read-only: it is not replaced.
class CReadOnlyTargetException : public CFileException {
public:
    explicit CReadOnlyTargetException(LPCTSTR lpszPathName)
        : CFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED, lpszPathName) {}
    CString GetErrorMessage() const override;
};

// A target whose write in place failed part way: it is damaged, and the new file, kept, holds
// the bytes whole.
class CPartlySavedException : public CFileException {
public:
    CPartlySavedException(const CFileException& cause, LPCTSTR lpszTarget, LPCTSTR lpszKept)
        : CFileException(cause.m_cause, cause.m_lOsError, lpszTarget), m_strKept(lpszKept) {}
    CString GetErrorMessage() const override;

private:
    CString m_strKept;
};

class CPendingSave {
public:
    // Makes the new file for lpszPathName. Throws CReadOnlyTargetException for a target marked
    // read-only, and the CFileException that names the target when the new file cannot be made.
    explicit CPendingSave(LPCTSTR lpszPathName);
    // The new file goes unless it became the target or holds the only whole copy of the bytes.
    ~CPendingSave();
    CPendingSave(const CPendingSave&) = delete;
    CPendingSave& operator=(const CPendingSave&) = delete;

    // Whether lpszPathName (or the file a link there leads to) is marked read-only.
    static bool IsMarkedReadOnly(LPCTSTR lpszPathName);

    // Writes every byte of source to the new file (from any thread) and flushes it to the disk;
    // false when progress cancelled it. Throws the CFileException that names the target (a read
    // of the source that fails is the device's input or output error).
    bool Write(IQuadrilleSource& source, ITaskProgress& progress);
    // The bytes written, read from the new file through a handle of their own (from any thread):
    // what a document shows while the target takes them.
    std::shared_ptr<CFileSource> OpenWritten() const;
    // The target takes the bytes (progress only shows how far; the target is never left half
    // written on purpose). Throws when it cannot: the target stays as it was, unless the write
    // over it failed part way, in which case the message names the new file, which is kept.
    void Commit(ITaskProgress& progress);

private:
    // Removes what earlier saves of the target left behind: new files no program holds open.
    void RemoveLeftovers() const;
    void CreateTemp();
    // Marks the new file to go when its last handle closes, or to stay.
    void SetRemoveOnClose(bool bRemove);
    void WriteInPlace(ITaskProgress& progress);
    void RenameToTarget();

    CString m_strTarget;    // as the user named it
    CString m_strFinal;     // the file it is, a link followed
    CString m_strTemp;
    CFile m_temp;
    std::uint64_t m_nWritten = 0;
    bool m_bDone = false;   // the new file took the target's name, or holds the only whole copy
};
