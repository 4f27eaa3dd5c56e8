#include "fw/Exceptions.h"

#include <exception>

void CException::ReportError() const
{
    ::MessageBoxA(::GetActiveWindow(), GetErrorMessage(), nullptr, MB_OK | MB_ICONEXCLAMATION);
}

CString CFileException::GetErrorMessage() const
{
    char* pszSystem = nullptr;
    ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, m_dwError, 0, reinterpret_cast<LPSTR>(&pszSystem), 0, nullptr);
    CString strReason = pszSystem ? CString(pszSystem).TrimRight() : CString();
    if (pszSystem)
        ::LocalFree(pszSystem);
    if (strReason.IsEmpty())
        strReason.Format("Error %lu.", static_cast<unsigned long>(m_dwError));
    return m_strFileName.IsEmpty() ? strReason : m_strFileName + ": " + strReason;
}

void AfxThrowResourceException()
{
    throw new CResourceException;
}

void AfxThrowFileException(DWORD dwError, LPCTSTR pszFileName)
{
    throw new CFileException(dwError, pszFileName);
}

void AfxReportCurrentException()
{
    try {
        throw;
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
    } catch (const std::exception& e) {
        ::MessageBoxA(::GetActiveWindow(), e.what(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    } catch (...) {
        ::MessageBoxA(::GetActiveWindow(), "An unexpected error occurred.", nullptr, MB_OK | MB_ICONEXCLAMATION);
    }
}
