#pragma once
// GDI objects. The owning wrappers (CFont, CPen, CBrush, CBitmap, CRgn, CPalette) delete their
// handle at the end; a Create... on a wrapper that holds one releases the old handle once the
// new one exists. Handles that belong to someone else (stock objects, objects of another
// wrapper, the system's) are held in a CGdiHandle, which never deletes anything.
#include <windows.h>

class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject() { DeleteObject(); }

    HGDIOBJ m_hObject = nullptr;

    // Takes ownership of a handle; refuses (FALSE) while it owns one already.
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

protected:
    // Owns hNew in place of the handle held so far; FALSE (keeping the old one) when hNew is null.
    BOOL Replace(HGDIOBJ hNew);
};

// A handle that someone else owns, typed so that it converts where its kind is expected.
template <class THandle>
class CGdiHandle {
public:
    CGdiHandle() = default;
    explicit CGdiHandle(THandle hObject) : m_hObject(hObject) {}
    static CGdiHandle Stock(int nIndex) { return CGdiHandle(static_cast<THandle>(::GetStockObject(nIndex))); }
    operator THandle() const { return m_hObject; }
    THandle m_hObject = nullptr;
};
using CFontHandle = CGdiHandle<HFONT>;
using CPenHandle = CGdiHandle<HPEN>;
using CBrushHandle = CGdiHandle<HBRUSH>;
using CBitmapHandle = CGdiHandle<HBITMAP>;

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONTA* lpLogFont) { return Replace(::CreateFontIndirectA(lpLogFont)); }
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, HDC hDC = nullptr);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
    {
        return Replace(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline,
                                     cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily,
                                     lpszFacename));
    }
    int GetLogFont(LOGFONTA* pLogFont) const;
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor) { return Replace(::CreatePen(nPenStyle, nWidth, crColor)); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    BOOL CreateSolidBrush(COLORREF crColor) { return Replace(::CreateSolidBrush(crColor)); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CBitmap : public CGdiObject {
public:
    BOOL CreateCompatibleBitmap(HDC hDC, int nWidth, int nHeight) { return Replace(::CreateCompatibleBitmap(hDC, nWidth, nHeight)); }
    // A bitmap whose pixels the program writes itself, at *ppBits (null on failure).
    BOOL CreateDIBSection(HDC hDC, const BITMAPINFO* pbmi, UINT nUsage, void** ppBits)
    {
        return Replace(::CreateDIBSection(hDC, pbmi, nUsage, ppBits, nullptr, 0));
    }
    BOOL LoadBitmap(UINT nIDResource);
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

class CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2) { return Replace(::CreateRectRgn(x1, y1, x2, y2)); }
    BOOL CreateRectRgnIndirect(LPCRECT lpRect) { return Replace(::CreateRectRgnIndirect(lpRect)); }
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
};

class CPalette : public CGdiObject {
public:
    BOOL CreatePalette(const LOGPALETTE* lpLogPalette) { return Replace(::CreatePalette(lpLogPalette)); }
    // A palette of the halftone colours that suit the device of hDC.
    BOOL CreateHalftonePalette(HDC hDC) { return Replace(::CreateHalftonePalette(hDC)); }
    UINT GetNearestPaletteIndex(COLORREF crColor) const { return ::GetNearestPaletteIndex(*this, crColor); }
    int GetEntryCount() const;
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
};
