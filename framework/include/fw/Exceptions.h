#pragma once
// The layer's exceptions. They are thrown as pointers, caught by pointer and freed with Delete().
#include "fw/String.h"

class CException {
public:
    virtual ~CException() = default;
    virtual CString GetErrorMessage() const = 0;
    // Shows the message in a message box owned by the active window.
    virtual void ReportError() const;
    void Delete() { delete this; }
};

class CResourceException : public CException {
public:
    CString GetErrorMessage() const override { return "A required resource was unavailable."; }
};

// A failure of a file operation, with the file's name and the system's error code.
class CFileException : public CException {
public:
    CFileException(DWORD dwError, LPCTSTR pszFileName) : m_dwError(dwError), m_strFileName(pszFileName) {}
    CString GetErrorMessage() const override;
    DWORD m_dwError;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowFileException(DWORD dwError, LPCTSTR pszFileName);

// Reports whatever a message handler let escape, so that no exception crosses a window procedure.
void AfxReportCurrentException();
