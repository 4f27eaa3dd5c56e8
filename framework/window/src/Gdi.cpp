/*
 * Manages GDI handles: a wrapper holds at most one, and Replace swaps in a new one after deleting
 * the old.
 */
#include "fw/Gdi.h"

#include "fw/DC.h"
#include "fw/Module.h"

#include <cstring>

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
    // Detach clears the member first, so the object holds nothing even if the system refuses the
    // deletion.
    const BOOL bDeleted = ::DeleteObject(Detach());
    return bDeleted;
}

BOOL CGdiObject::Replace(HGDIOBJ hNew)
{
    // A failed creation arrives as null and leaves the current object in place.
    if (!hNew)
        return FALSE;
    DeleteObject();
    m_hObject = hNew;
    return TRUE;
}

// The divisor 720 is 72 points an inch times ten: 120 at 96 dpi gives 120 * 96 / 720 = 16. The
// minus sign asks for character height, not cell height.
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, HDC hDC)
{
    LOGFONTA lf = {};
    // nPointSize is in tenths of a point.
    lf.lfHeight = -::MulDiv(nPointSize, hDC ? ::GetDeviceCaps(hDC, LOGPIXELSY) : AfxGetScreenDpi(LOGPIXELSY), 720);
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, lpszFaceName ? lpszFaceName : "", LF_FACESIZE);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONTA* pLogFont) const
{
    return m_hObject ? ::GetObjectA(m_hObject, sizeof(LOGFONTA), pLogFont) : 0;
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return Replace(::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource)));
}

int CPalette::GetEntryCount() const
{
    WORD nEntries = 0;
    return m_hObject && ::GetObjectA(m_hObject, sizeof(nEntries), &nEntries) ? nEntries : 0;
}
