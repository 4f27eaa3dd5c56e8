/*
 * Wraps fonts, pens, brushes, bitmaps and regions as owners of one handle each. The inline Create
 * calls pass the new system handle straight to Attach, so a failed creation arrives as null, gives
 * FALSE and leaves the object empty. The conversion operators lend the handle for a system call
 * while the object keeps ownership.
 */
#pragma once
// GDI objects. A CGdiObject owns its handle and deletes it, unless it was only attached
// to a handle that belongs to someone else and then detached again.
#include <windows.h>

class CGdiObject {
public:
    CGdiObject() = default;
    // A copy would hold the same handle and delete it a second time.
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    // A pen or brush must be selected out of its DC before this runs, since the system won't
    // delete it while selected.
    virtual ~CGdiObject() { DeleteObject(); }

    HGDIOBJ m_hObject = nullptr;

    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
};

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONTA* lpLogFont);
    int GetLogFont(LOGFONTA* pLogFont) const;
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    // A constructor has no result to return, so a failed creation shows only as a null m_hObject.
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor) { return Attach(::CreatePen(nPenStyle, nWidth, crColor)); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    BOOL CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CBitmap : public CGdiObject {
public:
    BOOL CreateCompatibleBitmap(HDC hDC, int nWidth, int nHeight) { return Attach(::CreateCompatibleBitmap(hDC, nWidth, nHeight)); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

class CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
    BOOL CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
};
