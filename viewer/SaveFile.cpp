#include "SaveFile.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
// Pieces of 4 MiB: large enough that the writes run at the disk's pace, small enough that a
// cancel is felt at once.
constexpr std::size_t kPiece = std::size_t(4) << 20;
// A new file is named after its target: "name.ext.~folio-1A2B3C4D.tmp".
constexpr char kTempMark[] = ".~folio-";
constexpr char kTempEnd[] = ".tmp";
// Of the target's name, the bytes a new file's name takes at most: with the mark, the number and
// the end it stays within the 255 a name may have wherever the target's own name fits.
constexpr int kMostStemBytes = 200;

// The folder part of a path with its last separator, or "" for a bare name.
CString FolderOf(const CString& strPath)
{
    return strPath.Left(strPath.GetLength() - AfxGetFileName(strPath).GetLength());
}

// What the new files of a save of strFinal are named from: its folder, as much of its name as
// fits (cut between characters, never inside one's UTF-8 bytes), and the mark.
CString TempStemOf(const CString& strFinal)
{
    const CString strName = AfxGetFileName(strFinal);
    int nKept = std::min(strName.GetLength(), kMostStemBytes);
    while (nKept > 0 && nKept < strName.GetLength() && (static_cast<unsigned char>(strName[nKept]) & 0xC0) == 0x80)
        --nKept;
    return FolderOf(strFinal) + strName.Left(nKept) + kTempMark;
}

// Whether a name finds anything at all: a file, or something that is not one or is going, and
// will say so when it is opened to be written.
bool Exists(LPCTSTR lpszPathName)
{
    HANDLE hFile = ::CreateFileA(lpszPathName, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        const DWORD dwError = ::GetLastError();
        return dwError != ERROR_FILE_NOT_FOUND && dwError != ERROR_PATH_NOT_FOUND;
    }
    CFile found;
    found.Attach(hFile, lpszPathName);
    return true;
}

// The file a name finds with every link followed, or the name itself when the system cannot say.
CString FinalPathOf(LPCTSTR lpszPathName)
{
    HANDLE hFile = ::CreateFileA(lpszPathName, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return lpszPathName;
    CFile file;
    file.Attach(hFile, lpszPathName);
    // The first call tells the room the path takes, however long.
    const DWORD nRoom = ::GetFinalPathNameByHandleA(hFile, nullptr, 0, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    std::string strBuffer(nRoom, '\0');
    const DWORD nLength =
        nRoom ? ::GetFinalPathNameByHandleA(hFile, &strBuffer[0], nRoom, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS) : 0;
    if (nLength == 0 || nLength >= nRoom)
        return lpszPathName;
    strBuffer.resize(nLength);
    // "\\?\C:\..." is "C:\...", and "\\?\UNC\server\..." is "\\server\...".
    const CString strFinal(strBuffer.c_str());
    if (strFinal.Left(8).CompareNoCase("\\\\?\\UNC\\") == 0)
        return "\\" + strFinal.Mid(7);
    if (strFinal.Left(4) == "\\\\?\\")
        return strFinal.Mid(4);
    return strFinal;
}

// The file's access control list, as a security descriptor that makes another file as private.
std::vector<BYTE> ProtectionOf(LPCTSTR lpszPathName)
{
    DWORD nNeeded = 0;
    ::GetFileSecurityA(lpszPathName, DACL_SECURITY_INFORMATION, nullptr, 0, &nNeeded);
    std::vector<BYTE> sd(nNeeded);
    if (nNeeded == 0 || !::GetFileSecurityA(lpszPathName, DACL_SECURITY_INFORMATION, sd.data(), nNeeded, &nNeeded))
        sd.clear();
    return sd;
}

// A search of a folder, closed with its owner.
class CFileFind {
public:
    explicit CFileFind(LPCTSTR lpszPattern) : m_hFind(::FindFirstFileA(lpszPattern, &m_found)) {}
    ~CFileFind()
    {
        if (m_hFind != INVALID_HANDLE_VALUE)
            ::FindClose(m_hFind);
    }
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;
    // The next match, or null when there is none.
    const WIN32_FIND_DATAA* Next()
    {
        if (m_hFind == INVALID_HANDLE_VALUE)
            return nullptr;
        if (m_bStarted && !::FindNextFileA(m_hFind, &m_found))
            return nullptr;
        m_bStarted = true;
        return &m_found;
    }

private:
    WIN32_FIND_DATAA m_found = {};
    HANDLE m_hFind;
    bool m_bStarted = false;
};

}  // namespace

CString CPartlySavedException::GetErrorMessage() const
{
    CString strMessage;
    strMessage.Format("%s\n\nThe saved bytes are kept whole in %s.", static_cast<LPCTSTR>(CFileException::GetErrorMessage()),
                      static_cast<LPCTSTR>(m_strKept));
    return strMessage;
}

CString CReadOnlyTargetException::GetErrorMessage() const
{
    CString strMessage;
    strMessage.Format("%s is marked read-only, so Folio does not replace it.", static_cast<LPCTSTR>(m_strFileName));
    return strMessage;
}

bool CPendingSave::IsMarkedReadOnly(LPCTSTR lpszPathName)
{
    const DWORD dwAttributes = ::GetFileAttributesA(FinalPathOf(lpszPathName));
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY);
}

CPendingSave::CPendingSave(LPCTSTR lpszPathName) : m_strTarget(lpszPathName), m_strFinal(FinalPathOf(lpszPathName))
{
    AfxThrowIfNameTooLong(lpszPathName);
    if (IsMarkedReadOnly(m_strFinal))
        throw new CReadOnlyTargetException(lpszPathName);
    RemoveLeftovers();
    CreateTemp();
}

CPendingSave::~CPendingSave()
{
    if (m_bDone || m_temp.m_hFile == INVALID_HANDLE_VALUE)
        return;
    SetRemoveOnClose(true);
    try {
        m_temp.Close();
    } catch (CException* e) {
        e->Delete();  // the save's own outcome is the one to tell
    }
}

void CPendingSave::RemoveLeftovers() const
{
    // A new file no one holds is a killed save's: an open that shares nothing fails on one that
    // a save under way holds, and one the system is removing cannot be opened at all.
    const CString strFolder = FolderOf(m_strFinal);
    CFileFind find(TempStemOf(m_strFinal) + "*" + kTempEnd);
    while (const WIN32_FIND_DATAA* pFound = find.Next()) {
        if (pFound->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        const CString strPath = strFolder + pFound->cFileName;
        HANDLE hFile = ::CreateFileA(strPath, DELETE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (hFile != INVALID_HANDLE_VALUE) {
            CFile leftover;
            leftover.Attach(hFile, strPath);  // removed as it closes
        }
    }
}

void CPendingSave::CreateTemp()
{
    // As private as the target from the first byte: its access control list goes with it.
    std::vector<BYTE> protection = ProtectionOf(m_strFinal);
    SECURITY_ATTRIBUTES sa = { sizeof(sa), protection.empty() ? nullptr : protection.data(), FALSE };
    const CString strStem = TempStemOf(m_strFinal);
    DWORD nUnique = (::GetCurrentProcessId() << 16) ^ ::GetTickCount();
    for (int nTry = 0; nTry < 64; ++nTry, nUnique = nUnique * 1103515245u + 12345u) {
        CString strName;
        strName.Format("%s%08lX%s", static_cast<LPCTSTR>(strStem), static_cast<unsigned long>(nUnique), kTempEnd);
        // Others may read it (once it is the target, the file shown opens it too), but none may
        // change or remove it; and a new open that shares nothing, as the search for leftovers
        // makes, fails while it is held.
        HANDLE hFile = ::CreateFileA(strName, GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, &sa, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (hFile != INVALID_HANDLE_VALUE) {
            m_temp.Attach(hFile, m_strTarget);  // the user knows the target, not the new file
            m_strTemp = strName;
            SetRemoveOnClose(true);
            return;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS)
            AfxThrowLastFileError(m_strTarget);
    }
    AfxThrowLastFileError(m_strTarget);
}

void CPendingSave::SetRemoveOnClose(bool bRemove)
{
    FILE_DISPOSITION_INFO disposition = { static_cast<BOOLEAN>(bRemove ? TRUE : FALSE) };
    if (!::SetFileInformationByHandle(m_temp.m_hFile, FileDispositionInfo, &disposition, sizeof(disposition)) && !bRemove)
        AfxThrowLastFileError(m_strTarget);
}

bool CPendingSave::Write(IQuadrilleSource& source, ITaskProgress& progress)
{
    const std::uint64_t nSize = source.GetSize();
    const std::unique_ptr<std::uint8_t[]> pPiece(new std::uint8_t[kPiece]);
    for (std::uint64_t nDone = 0; nDone < nSize;) {
        if (!progress.Continue(nDone, nSize))
            return false;
        const auto nWant = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, nSize - nDone));
        if (source.Read(nDone, pPiece.get(), nWant) != nWant)
            AfxThrowFileException(CFileException::hardIO, ERROR_READ_FAULT, m_strTarget);
        m_temp.Write(pPiece.get(), static_cast<UINT>(nWant));
        nDone += nWant;
    }
    progress.Continue(nSize, nSize);
    m_temp.Flush();
    m_nWritten = nSize;
    return true;
}

std::shared_ptr<CFileSource> CPendingSave::OpenWritten() const
{
    HANDLE hRead = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), m_temp.m_hFile, ::GetCurrentProcess(), &hRead, GENERIC_READ, FALSE, 0))
        AfxThrowLastFileError(m_strTarget);
    return std::make_shared<CFileSource>(hRead, m_strTemp);
}

void CPendingSave::Commit(ITaskProgress& progress)
{
    // As the name stands now: the file shown may have let go of it, another program taken it.
    if (Exists(m_strFinal))
        WriteInPlace(progress);
    else
        RenameToTarget();
}

void CPendingSave::RenameToTarget()
{
    // Renamed through its own handle, within its folder, which is the target's; a file that
    // took the name meanwhile is not replaced.
    const CString strName = AfxGetFullPathName(m_strTarget);
    const int nChars = ::MultiByteToWideChar(CP_ACP, 0, strName, -1, nullptr, 0);
    std::vector<BYTE> info(sizeof(FILE_RENAME_INFO) + static_cast<size_t>(nChars) * sizeof(WCHAR));
    auto* pRename = reinterpret_cast<FILE_RENAME_INFO*>(info.data());
    pRename->ReplaceIfExists = FALSE;
    pRename->RootDirectory = nullptr;
    pRename->FileNameLength = static_cast<DWORD>((nChars - 1) * sizeof(WCHAR));
    ::MultiByteToWideChar(CP_ACP, 0, strName, -1, pRename->FileName, nChars);
    SetRemoveOnClose(false);
    if (!::SetFileInformationByHandle(m_temp.m_hFile, FileRenameInfo, pRename, static_cast<DWORD>(info.size()))) {
        const LONG lError = static_cast<LONG>(::GetLastError());
        SetRemoveOnClose(true);
        AfxThrowFileException(CFileException::OsErrorToException(lError), lError, m_strTarget);
    }
    m_bDone = true;
}

void CPendingSave::WriteInPlace(ITaskProgress& progress)
{
    // Others may go on reading it, as Folio itself does.
    HANDLE hTarget = ::CreateFileA(m_strFinal, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
    if (hTarget == INVALID_HANDLE_VALUE)
        AfxThrowLastFileError(m_strTarget);
    CFile target;
    target.Attach(hTarget, m_strTarget);
    // From the first byte written over the target until its last, the new file holds the only
    // whole copy: it stays even should the program be killed meanwhile.
    SetRemoveOnClose(false);
    m_bDone = true;
    try {
        const std::shared_ptr<CFileSource> pWritten = OpenWritten();
        const std::unique_ptr<std::uint8_t[]> pPiece(new std::uint8_t[kPiece]);
        for (std::uint64_t nDone = 0; nDone < m_nWritten;) {
            progress.Continue(nDone, m_nWritten);
            const auto nWant = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, m_nWritten - nDone));
            if (pWritten->Read(nDone, pPiece.get(), nWant) != nWant)
                AfxThrowFileException(CFileException::hardIO, ERROR_READ_FAULT, m_strTarget);
            target.Write(pPiece.get(), static_cast<UINT>(nWant));
            nDone += nWant;
        }
        if (!::SetEndOfFile(target.m_hFile))
            AfxThrowLastFileError(m_strTarget);
        target.Flush();
        target.Close();
    } catch (CFileException* e) {
        const CPartlySavedException partly(*e, m_strTarget, m_strTemp);
        e->Delete();
        throw new CPartlySavedException(partly);
    }
    m_bDone = false;  // the target holds the bytes: the new file goes
}
