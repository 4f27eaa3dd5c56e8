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

// An operation that has already told the user why it stopped (a failed data exchange).
class CUserException : public CException {
public:
    CString GetErrorMessage() const override { return CString(); }
    void ReportError() const override {}
};

[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowUserException();

// Reports whatever a handler let escape, in the standard message box. A fault raised while that
// box is showing (a paint that throws again, say) is dropped, so the report is never re-entered.
void AfxReportCurrentException();

// Every entry point from the system (window and dialog procedures, hooks, timer callbacks)
// runs its handler through this guard, so that no exception crosses into the system's code.
template <class TResult, class TFunction>
TResult AfxCallGuarded(TResult failResult, TFunction&& fn)
{
    try {
        return fn();
    } catch (...) {
        AfxReportCurrentException();
        return failResult;
    }
}
