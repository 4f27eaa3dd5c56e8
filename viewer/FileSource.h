#pragma once
// CFileSource: a file shown while it stays open for reading, shared with other programs (they
// may write, extend, cut, rename or delete it meanwhile), read at any position and from any
// thread. Its size is the file's size now; whether it changed since it was opened is told by
// its size and last-write time under its name.
#include "core/QuadrilleSource.h"
#include "fw/File.h"

#include <memory>

class CFileSource : public IQuadrilleSource {
public:
    // Opens lpszPathName or throws the CFileException that names it and the reason.
    explicit CFileSource(LPCTSTR lpszPathName);
    // The same, the exception reported (the name and the reason in a message box): null then.
    static std::shared_ptr<CFileSource> OpenReported(LPCTSTR lpszPathName);

    std::uint64_t GetSize() const override;
    std::size_t Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override;

    const CString& GetPathName() const { return m_strPathName; }
    // Whether the file under the name now differs in size or last-write time from when it was
    // opened, or is gone.
    BOOL HasChanged() const;
    // Takes the file as it is now as the one opened: HasChanged asks about later changes.
    void AcceptChange() { ReadStamp(m_stamp); }
    // Whether lpszPathName names this very file (under any of its names).
    BOOL IsSameFile(LPCTSTR lpszPathName) const;
    // Lets go of the file, so that another can take its name; reads find nothing meanwhile.
    // Reopen opens the file under the name again (the other one, after a save) or throws the
    // CFileException that says why not.
    void Close() { m_file.Close(); }
    void Reopen();

private:
    // The size and last-write time under the name; false when the name finds no file.
    struct Stamp {
        ULONGLONG nSize = 0;
        FILETIME ftWrite = {};
        bool operator==(const Stamp& o) const
        {
            return nSize == o.nSize && ::CompareFileTime(&ftWrite, &o.ftWrite) == 0;
        }
    };
    bool ReadStamp(Stamp& stamp) const;

    CString m_strPathName;
    CFile m_file;
    Stamp m_stamp;
};
