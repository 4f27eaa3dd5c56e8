/*
 * Gives a test a new folder and deletes it with its contents when the object goes. Names are
 * relative to the folder: Wide puts its path in front and the file functions take the result in
 * UTF-16, while Path turns it into UTF-8. Problems in creating or writing are reported as test
 * failures, whereas a failed read gives no bytes and failed deletions are ignored.
 */
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testing_support {

// The fourth look-alike contains a backslash, so it means b.bin in a subfolder a, which
// WriteLookAlike has to make first.
const HardName kHardNames[7] = {
    { L"\u0100bc.bin", L"Abc.bin" },
    { L"\uFF46\uFF49\uFF4C\uFF45.bin", L"file.bin" },
    { L"v\u0131ctim.bin", L"victim.bin" },
    { L"a\u2215b.bin", L"a\\b.bin" },
    { L"\u0444\u0430\u0439\u043B.bin", nullptr },
    { L"\u6587\u4EF6.bin", nullptr },
    { L"\U0001F4C4 notes.bin", nullptr },
};

std::wstring Utf16(const char* pszUtf8)
{
    // With length -1 the count includes the terminating zero: "ab" gives 3, and the resize below
    // leaves 2. Invalid UTF-8 gives 0, which max raises to 1 so that the result is an empty
    // string.
    const int nLength = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, pszUtf8, -1, nullptr, 0);
    std::wstring str(static_cast<size_t>(std::max(nLength, 1)), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, pszUtf8, -1, &str[0], nLength);
    str.resize(str.size() - 1);
    return str;
}

CString Utf8(const std::wstring& str)
{
    const int nLength = ::WideCharToMultiByte(CP_UTF8, 0, str.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string strUtf8(static_cast<size_t>(std::max(nLength, 1)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, str.c_str(), -1, &strUtf8[0], nLength, nullptr, nullptr);
    strUtf8.resize(strUtf8.size() - 1);
    return CString(strUtf8);
}

void WriteFileBytes(const std::wstring& strPath, const std::vector<BYTE>& bytes)
{
    HANDLE hFile = ::CreateFileW(strPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // ASSERT_NE returns from this function only; the caller goes on after the failure.
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE) << Utf8(strPath);
    DWORD nWritten = 0;
    if (!bytes.empty()) {
        EXPECT_TRUE(::WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &nWritten, nullptr));
    }
    ::CloseHandle(hFile);
}

std::vector<BYTE> ReadFileBytes(const std::wstring& strPath)
{
    HANDLE hFile = ::CreateFileW(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return {};
    std::vector<BYTE> bytes(::GetFileSize(hFile, nullptr));
    DWORD nRead = 0;
    if (!bytes.empty())
        ::ReadFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &nRead, nullptr);
    ::CloseHandle(hFile);
    // Keeps what was really read, so a failed read gives an empty result, the same as a missing
    // file.
    bytes.resize(nRead);
    return bytes;
}

namespace {
void RemoveTree(const std::wstring& strFolder)
{
    WIN32_FIND_DATAW found = {};
    HANDLE hFind = ::FindFirstFileW((strFolder + L"\\*").c_str(), &found);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring strName = found.cFileName;
            // Following these entries would recurse into the same folder without end or climb into
            // its parent.
            if (strName == L"." || strName == L"..")
                continue;
            const std::wstring strPath = strFolder + L"\\" + strName;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(strPath);
            else
                ::DeleteFileW(strPath.c_str());
        } while (::FindNextFileW(hFind, &found));
        ::FindClose(hFind);
    }
    ::RemoveDirectoryW(strFolder.c_str());
}
}  // namespace

CScratchFolder::CScratchFolder()
{
    wchar_t szTemp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szTemp);
    // An existing folder is passed over for the next number, so tests do not share one. Any other
    // error ends the loop, which would otherwise go on trying numbers.
    for (unsigned n = ::GetTickCount();; ++n) {
        m_strFolder = std::wstring(szTemp) + L"quadrille-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                      std::to_wstring(n);
        if (::CreateDirectoryW(m_strFolder.c_str(), nullptr))
            break;
        if (::GetLastError() != ERROR_ALREADY_EXISTS) {
            ADD_FAILURE() << "no scratch folder";
            break;
        }
    }
}

CScratchFolder::~CScratchFolder()
{
    RemoveTree(m_strFolder);
}

CString CScratchFolder::Path(const wchar_t* pszName) const
{
    return Utf8(Wide(pszName));
}

void CScratchFolder::Write(const wchar_t* pszName, const std::vector<BYTE>& bytes) const
{
    WriteFileBytes(Wide(pszName), bytes);
}

void CScratchFolder::WriteLookAlike(const HardName& name, const std::vector<BYTE>& bytes) const
{
    if (!name.pszLookAlike)
        return;
    const std::wstring strLookAlike = name.pszLookAlike;
    const size_t nSlash = strLookAlike.rfind(L'\\');
    // For a\b.bin the part before the slash is a. The check keeps a second call from failing in
    // MakeFolder, which reports an existing folder as a failure.
    if (nSlash != std::wstring::npos && !Exists(strLookAlike.substr(0, nSlash).c_str()))
        MakeFolder(strLookAlike.substr(0, nSlash).c_str());
    Write(name.pszLookAlike, bytes);
}

void CScratchFolder::MakeFolder(const wchar_t* pszName) const
{
    EXPECT_TRUE(::CreateDirectoryW(Wide(pszName).c_str(), nullptr)) << Path(pszName);
}

std::vector<BYTE> CScratchFolder::Read(const wchar_t* pszName) const
{
    return ReadFileBytes(Wide(pszName));
}

bool CScratchFolder::Exists(const wchar_t* pszName) const
{
    // True for folders as well as files.
    return ::GetFileAttributesW(Wide(pszName).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::wstring> CScratchFolder::Names() const
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found = {};
    HANDLE hFind = ::FindFirstFileW((m_strFolder + L"\\*").c_str(), &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring strName = found.cFileName;
        if (strName != L"." && strName != L"..")
            names.push_back(strName);
    } while (::FindNextFileW(hFind, &found));
    ::FindClose(hFind);
    // The file system decides the order of the search, so sorting makes the lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace testing_support
