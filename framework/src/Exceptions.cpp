/*
 * Shows errors in message boxes and throws the resource exception from the heap, so that whoever
 * catches it must free it.
 */
#include "fw/Exceptions.h"

#include <exception>

void CException::ReportError() const
{
    ::MessageBoxA(::GetActiveWindow(), GetErrorMessage(), nullptr, MB_OK | MB_ICONEXCLAMATION);
}

void AfxThrowResourceException()
{
    throw new CResourceException;
}

void AfxReportCurrentException()
{
    try {
        // Rethrows the exception in flight to sort it by type, so this must be called from inside
        // a catch block.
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
