#pragma once
// A folder of a test's own under the temporary folder, made new and removed with everything in
// it at the end. It reads and writes its files through the system's wide calls, with names
// converted from UTF-8 explicitly: a check of what the programs' 8-bit calls did that depends
// on no code page.
#include "fw/String.h"

#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

// File names an older code page cannot hold: the 8-bit calls of such a process take them for
// another name (a look-alike, or one with a folder in it), or for no name at all.
struct HardName {
    const wchar_t* pszName;
    const wchar_t* pszLookAlike;  // null: no other file it would reach
};
extern const HardName kHardNames[7];

class CScratchFolder {
public:
    CScratchFolder();
    ~CScratchFolder();
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    // The full path of a name inside the folder (it may name a subfolder: "a\\b.bin"), in
    // UTF-8 as the programs take it, or in UTF-16.
    CString Path(const wchar_t* pszName) const;
    std::wstring Wide(const wchar_t* pszName) const { return m_strFolder + L"\\" + pszName; }

    void Write(const wchar_t* pszName, const std::vector<BYTE>& bytes) const;
    // The file the name's look-alike names, with its folder, when it has one.
    void WriteLookAlike(const HardName& name, const std::vector<BYTE>& bytes) const;
    void MakeFolder(const wchar_t* pszName) const;
    // The file's bytes; empty when there is no such file.
    std::vector<BYTE> Read(const wchar_t* pszName) const;
    bool Exists(const wchar_t* pszName) const;
    // The names in the folder itself, sorted.
    std::vector<std::wstring> Names() const;

private:
    std::wstring m_strFolder;
};

std::wstring Utf16(const char* pszUtf8);
CString Utf8(const std::wstring& str);

// A whole file through the wide calls: written anew with these bytes, or read (empty when there
// is no such file).
void WriteFileBytes(const std::wstring& strPath, const std::vector<BYTE>& bytes);
std::vector<BYTE> ReadFileBytes(const std::wstring& strPath);

}  // namespace testing_support
