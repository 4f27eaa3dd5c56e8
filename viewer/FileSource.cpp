/*
 * Reads an open file at any position and tells whether the file under its name is still the one
 * opened. Reads and size go through the handle, while the change stamp is looked up by name. The
 * stamp is taken on opening, and HasChanged compares a new one with it.
 */
#include "FileSource.h"

#include <algorithm>

namespace {
// Others may read, write, rename and delete the file while it is shown.
constexpr UINT kOpenFlags = CFile::modeRead | CFile::shareDenyNone | CFile::shareAllowDelete;
}  // namespace

CFileSource::CFileSource(LPCTSTR lpszPathName) : m_strPathName(lpszPathName), m_file(lpszPathName, kOpenFlags)
{
    ReadStamp(m_stamp);
}

std::shared_ptr<CFileSource> CFileSource::OpenReported(LPCTSTR lpszPathName)
{
    try {
        return std::make_shared<CFileSource>(lpszPathName);
    } catch (CException* e) {
        // The exception arrives as a pointer, so the catcher has to free it after reporting.
        e->ReportError();
        e->Delete();
        return nullptr;
    }
}

void CFileSource::Reopen()
{
    CFileException error;
    if (!m_file.Open(m_strPathName, kOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
    // A new stamp, so that HasChanged measures from this opening. If the opening fails, the old
    // stamp stays.
    ReadStamp(m_stamp);
}

std::uint64_t CFileSource::GetSize() const
{
    LARGE_INTEGER size = {};
    // A size that cannot be had counts as 0, so the source then looks empty.
    return ::GetFileSizeEx(m_file.m_hFile, &size) ? static_cast<std::uint64_t>(size.QuadPart) : 0;
}

std::size_t CFileSource::Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount)
{
    // Each read names its position, so reads from several threads never disturb each other.
    constexpr std::size_t kMostAtOnce = 1u << 30;
    std::size_t nDone = 0;
    while (nDone < nCount) {
        OVERLAPPED at = {};
        const std::uint64_t nAt = nPosition + nDone;
        // The 64-bit position is split in two: 0x123456789 gives Offset 0x23456789 and OffsetHigh
        // 1.
        at.Offset = static_cast<DWORD>(nAt);
        at.OffsetHigh = static_cast<DWORD>(nAt >> 32);
        DWORD nRead = 0;
        const auto nAsk = static_cast<DWORD>(std::min(nCount - nDone, kMostAtOnce));
        if (!::ReadFile(m_file.m_hFile, pBuffer + nDone, nAsk, &nRead, &at) || nRead == 0)
            break;  // the end, or a failure: what came before is what there is
        nDone += nRead;
    }
    return nDone;
}

bool CFileSource::ReadStamp(Stamp& stamp) const
{
    // Asked by name and not through m_file, so another file that has taken the name is noticed.
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExA(m_strPathName, GetFileExInfoStandard, &data))
        return false;
    // Widened before the shift, since a 32-bit value cannot be shifted by 32.
    stamp.nSize = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    stamp.ftWrite = data.ftLastWriteTime;
    return true;
}

BOOL CFileSource::HasChanged() const
{
    Stamp now;
    return !ReadStamp(now) || !(now == m_stamp);
}

BOOL CFileSource::IsSameFile(LPCTSTR lpszPathName) const
{
    // A handle with no access asks the file's identity without disturbing anyone's sharing.
    HANDLE hOther = ::CreateFileA(lpszPathName, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
    if (hOther == INVALID_HANDLE_VALUE)
        return FALSE;
    BY_HANDLE_FILE_INFORMATION mine = {}, other = {};
    // Volume serial number and file index together identify a file, so two different paths to it
    // compare equal. Both handles stay open during the comparison.
    const BOOL bSame = ::GetFileInformationByHandle(m_file.m_hFile, &mine) && ::GetFileInformationByHandle(hOther, &other) &&
                       mine.dwVolumeSerialNumber == other.dwVolumeSerialNumber &&
                       mine.nFileIndexHigh == other.nFileIndexHigh && mine.nFileIndexLow == other.nFileIndexLow;
    ::CloseHandle(hOther);
    return bSame;
}
