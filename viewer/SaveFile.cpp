#include "SaveFile.h"

#include <algorithm>
#include <memory>

namespace {
// Pieces of 4 MiB: large enough that the writes run at the disk's pace, small enough that a
// cancel is felt at once.
constexpr std::size_t kPiece = std::size_t(4) << 20;
}  // namespace

// Beside the target, so that taking its place is a rename on the same volume.
CPendingSave::CPendingSave(LPCTSTR lpszPathName) : m_strTarget(lpszPathName), m_strTemp(AfxCreateFileBeside(lpszPathName))
{
}

CPendingSave::~CPendingSave()
{
    if (!m_bCommitted)
        ::DeleteFileA(m_strTemp);
}

bool CPendingSave::Write(IQuadrilleSource& source, ITaskProgress& progress)
{
    try {
        CFile file(m_strTemp, CFile::modeWrite | CFile::modeCreate | CFile::shareExclusive);
        const std::uint64_t nSize = source.GetSize();
        const std::unique_ptr<std::uint8_t[]> pPiece(new std::uint8_t[kPiece]);
        for (std::uint64_t nDone = 0; nDone < nSize;) {
            if (!progress.Continue(nDone, nSize))
                return false;
            const auto nWant = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, nSize - nDone));
            if (source.Read(nDone, pPiece.get(), nWant) != nWant)
                AfxThrowFileException(CFileException::hardIO, ERROR_READ_FAULT, m_strTarget);
            file.Write(pPiece.get(), static_cast<UINT>(nWant));
            nDone += nWant;
        }
        progress.Continue(nSize, nSize);
        file.Flush();
        file.Close();
    } catch (CFileException* e) {
        e->m_strFileName = m_strTarget;  // the user knows the target, not the temporary file
        throw;
    }
    return true;
}

void CPendingSave::Commit()
{
    if (!::MoveFileExA(m_strTemp, m_strTarget, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        AfxThrowLastFileError(m_strTarget);
    m_bCommitted = true;
}
