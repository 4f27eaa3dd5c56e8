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

[[noreturn]] void AfxThrowResourceException();

// Reports whatever a message handler let escape, so that no exception crosses a window procedure.
void AfxReportCurrentException();
