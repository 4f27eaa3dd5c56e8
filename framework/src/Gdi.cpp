/*
 * Keeps the ownership rule of the GDI wrappers: an object takes a handle only while it is empty.
 */
#include "fw/Gdi.h"

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (!hObject || m_hObject)
        return FALSE;
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Detach empties the object first, so the handle is tried only once even if the system refuses
    // to delete it.
    const BOOL bDeleted = ::DeleteObject(Detach());
    return bDeleted;
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* lpLogFont)
{
    return Attach(::CreateFontIndirectA(lpLogFont));
}

int CFont::GetLogFont(LOGFONTA* pLogFont) const
{
    return m_hObject ? ::GetObjectA(m_hObject, sizeof(LOGFONTA), pLogFont) : 0;
}
