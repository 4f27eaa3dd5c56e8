/*
 * Throws exceptions as heap pointers and shows a caught one to the user in a message box.
 */
#include "fw/Exceptions.h"

#include "fw/AppLink.h"

#include <exception>

namespace {
thread_local bool t_bReporting;

void ShowError(LPCTSTR lpszText)
{
    ::MessageBoxA(::GetActiveWindow(), lpszText, AfxGetAppTitle(), MB_OK | MB_ICONEXCLAMATION);
}
}  // namespace

void CException::ReportError() const
{
    ShowError(GetErrorMessage());
}

void AfxThrowResourceException()
{
    throw new CResourceException;
}

void AfxThrowUserException()
{
    throw new CUserException;
}

void AfxReportCurrentException()
{
    // Only the outermost report on a thread shows a box; one nested inside it is handled silently.
    const bool bShow = !t_bReporting;
    t_bReporting = true;
    try {
        // Needs an exception in flight: outside a catch block this ends the program.
        throw;
    } catch (CException* e) {
        if (bShow)
            e->ReportError();
        e->Delete();
    } catch (const std::exception& e) {
        if (bShow)
            ShowError(e.what());
    } catch (...) {
        if (bShow)
            ShowError("An unexpected error occurred.");
    }
    if (bShow)
        t_bReporting = false;
}
