/*
 * Makes blocks of bytes held whole in memory, either the 256 start values or a file's contents,
 * and words the errors for files that do not fit. Reading checks the length, then the memory, then
 * the number of bytes read, and the caller owns the block it gets.
 */
#include "FileBlock.h"

#include "fw/File.h"

#include <climits>
#include <new>

namespace {
// 1234567 as "1,234,567".
CString Grouped(ULONGLONG nValue)
{
    CString strDigits;
    strDigits.Format("%llu", nValue);
    CString strResult;
    const int nLength = strDigits.GetLength();
    for (int i = 0; i < nLength; ++i) {
        // A comma goes in wherever a multiple of three digits remains: in 1234567 before indexes 1
        // and 4. Index 0 is left out so that 123456 gets no leading comma.
        if (i > 0 && (nLength - i) % 3 == 0)
            strResult += ',';
        strResult += strDigits[i];
    }
    return strResult;
}
}  // namespace

CString CFileBlockException::GetErrorMessage() const
{
    CString strMessage;
    if (m_reason == tooLong) {
        strMessage.Format("%s is %s bytes long. Folio shows files of up to %s bytes.",
                          static_cast<LPCTSTR>(m_strPathName), static_cast<LPCTSTR>(Grouped(m_nLength)),
                          static_cast<LPCTSTR>(Grouped(INT_MAX)));
    } else {
        strMessage.Format("There is not enough memory to hold %s (%s bytes).", static_cast<LPCTSTR>(m_strPathName),
                          static_cast<LPCTSTR>(Grouped(m_nLength)));
    }
    return strMessage;
}

CFileBlock StartBlock()
{
    CFileBlock block;
    block.nSize = 256;
    block.pBytes = std::make_unique<BYTE[]>(256);
    for (int i = 0; i < 256; ++i)
        block.pBytes[i] = static_cast<BYTE>(i);
    return block;
}

CFileBlock ReadFileBlock(LPCTSTR lpszPathName)
{
    CFile file(lpszPathName, CFile::modeRead | CFile::shareCompat);
    const ULONGLONG nLength = file.GetLength();
    CFileBlock block;
    if (nLength == 0)
        return block;
    // The control counts bytes in a signed int.
    if (nLength > static_cast<ULONGLONG>(INT_MAX))
        throw new CFileBlockException(CFileBlockException::tooLong, lpszPathName, nLength);
    // The nothrow form gives null on failure, which becomes an exception naming the file and its
    // length. The limit above makes the narrowing casts here and below lossless.
    block.pBytes.reset(new (std::nothrow) BYTE[static_cast<size_t>(nLength)]);
    if (!block.pBytes)
        throw new CFileBlockException(CFileBlockException::noMemory, lpszPathName, nLength);
    const UINT nRead = file.Read(block.pBytes.get(), static_cast<UINT>(nLength));
    // The file can shrink after its length was taken; a partly filled block is not returned.
    if (nRead != nLength)
        AfxThrowFileException(CFileException::endOfFile, ERROR_HANDLE_EOF, lpszPathName);
    block.nSize = static_cast<int>(nLength);
    file.Close();
    return block;
}
