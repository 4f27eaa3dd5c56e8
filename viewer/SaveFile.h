#pragma once
// Writing a document's bytes to a file so that the file is whole at every moment: the bytes go
// to a new file beside the target, in pieces with progress, and that file takes the target's
// place only once it is complete. A failure or a cancel leaves the target as it was and no
// other file behind.
#include "core/QuadrilleSource.h"
#include "core/TaskProgress.h"
#include "fw/File.h"

class CPendingSave {
public:
    // Makes the new file beside lpszPathName; throws the CFileException that names the target.
    explicit CPendingSave(LPCTSTR lpszPathName);
    // The new file goes again unless it took the target's place.
    ~CPendingSave();
    CPendingSave(const CPendingSave&) = delete;
    CPendingSave& operator=(const CPendingSave&) = delete;

    // Writes every byte of source to the new file (from any thread); false when progress
    // cancelled it. Throws the CFileException that names the target (a read of the source
    // that fails is the device's input or output error).
    bool Write(IQuadrilleSource& source, ITaskProgress& progress);
    // The new file takes the target's place; throws when it cannot, and the target stays.
    void Commit();

private:
    CString m_strTarget;
    CString m_strTemp;
    bool m_bCommitted = false;
};
