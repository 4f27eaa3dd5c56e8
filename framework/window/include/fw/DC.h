#pragma once
// Device contexts. CDC draws through m_hDC and measures through m_hAttribDC (the same handle
// unless a subclass borrows another DC's). CPaintDC and CClientDC take a window's
// DC and give it back when they end; CDCSelection puts back what it selected, CDCState the
// whole state of the DC.
#include "fw/Gdi.h"
#include "fw/Geometry.h"
#include "fw/String.h"

class CWnd;

// The screen's dots per inch, across (LOGPIXELSX) or down (LOGPIXELSY); 96 if it will not say.
int AfxGetScreenDpi(int nIndex = LOGPIXELSX);

class CDC {
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;

    // A temporary object for a handle owned elsewhere; freed when the message loop is idle.
    static CDC* FromHandle(HDC hDC);
    BOOL Attach(HDC hDC);
    HDC Detach();
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    BOOL CreateCompatibleDC(CDC* pDC);
    // A DC of a device (a printer) by its driver, device and initial settings; deleted at the end.
    BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, const DEVMODEA* lpInitData);
    BOOL DeleteDC();
    virtual BOOL IsPrinting() const { return m_bPrinting; }
    void SetPrinting(BOOL bPrinting) { m_bPrinting = bPrinting; }

    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
    HGDIOBJ SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }
    HPALETTE SelectPalette(const CPalette* pPalette, BOOL bForceBackground)
    {
        return ::SelectPalette(m_hDC, pPalette ? static_cast<HPALETTE>(*pPalette) : nullptr, bForceBackground);
    }
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    // Virtual, so that a DC can answer for a device it stands in for.
    virtual int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }
    HGDIOBJ SelectObject(const CGdiObject* pObject) { return ::SelectObject(m_hDC, pObject->m_hObject); }
    int SelectClipRgn(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, pRgn ? static_cast<HRGN>(*pRgn) : nullptr); }
    int SelectClipRgn(CRgn* pRgn, int nMode) { return ::ExtSelectClipRgn(m_hDC, pRgn ? static_cast<HRGN>(*pRgn) : nullptr, nMode); }
    int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
    int IntersectClipRect(LPCRECT lpRect) { return ::IntersectClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }

    COLORREF SetTextColor(COLORREF cr) { return ::SetTextColor(m_hDC, cr); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
    COLORREF SetBkColor(COLORREF cr) { return ::SetBkColor(m_hDC, cr); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
    int SetBkMode(int nMode) { return ::SetBkMode(m_hDC, nMode); }
    int GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
    int SetMapMode(int nMode) { return ::SetMapMode(m_hDC, nMode); }
    CPoint SetWindowOrg(int x, int y);
    CSize SetWindowExt(int cx, int cy);
    CPoint SetViewportOrg(int x, int y);
    CSize SetViewportExt(int cx, int cy);
    void LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2); }

    BOOL TextOut(int x, int y, const CString& str) { return ::TextOutA(m_hDC, x, y, str, str.GetLength()); }
    // Characters at x, each the next one's distance from it in lpDx (null: the font's advances).
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const char* pszText, UINT nCount, const INT* lpDx)
    {
        return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, pszText, nCount, lpDx);
    }
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat) { return ::DrawTextA(m_hDC, str, str.GetLength(), lpRect, nFormat); }
    CSize GetTextExtent(const CString& str) const;
    BOOL GetTextMetrics(LPTEXTMETRICA lpMetrics) const { return ::GetTextMetricsA(m_hAttribDC, lpMetrics); }

    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    // Fills with a colour without a brush (the background colour is left changed).
    void FillSolidRect(LPCRECT lpRect, COLORREF cr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF cr);
    void Draw3dRect(LPCRECT lpRect, COLORREF crTopLeft, COLORREF crBottomRight);
    void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
    // Outlines with the selected pen and fills with the selected brush.
    BOOL Rectangle(LPCRECT lpRect) { return ::Rectangle(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
    BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState) { return ::DrawFrameControl(m_hDC, lpRect, nType, nState); }
    BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
    {
        return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->m_hDC, xSrc, ySrc, dwRop);
    }
    int SetStretchBltMode(int nMode) { return ::SetStretchBltMode(m_hDC, nMode); }
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop)
    {
        return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->m_hDC, xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
    }

    // A print job on a printer's DC.
    int StartDoc(const DOCINFOA* lpDocInfo) { return ::StartDocA(m_hDC, lpDocInfo); }
    int StartPage() { return ::StartPage(m_hDC); }
    int EndPage() { return ::EndPage(m_hDC); }
    int EndDoc() { return ::EndDoc(m_hDC); }
    int AbortDoc() { return ::AbortDoc(m_hDC); }

protected:
    BOOL m_bPrinting = FALSE;
    bool m_bOwnsDC = false;  // made by CreateCompatibleDC or CreateDC: deleted at the end
};

// Selects a GDI object (owned by a wrapper or borrowed) into a DC for the life of this object.
class CDCSelection {
public:
    CDCSelection(CDC& dc, HGDIOBJ hObject) : m_dc(dc), m_hOld(hObject ? dc.SelectObject(hObject) : nullptr) {}
    CDCSelection(CDC& dc, const CGdiObject& object) : CDCSelection(dc, object.m_hObject) {}
    template <class THandle>
    CDCSelection(CDC& dc, CGdiHandle<THandle> handle) : CDCSelection(dc, static_cast<HGDIOBJ>(handle.m_hObject)) {}
    ~CDCSelection()
    {
        if (m_hOld)
            m_dc.SelectObject(m_hOld);
    }
    CDCSelection(const CDCSelection&) = delete;
    CDCSelection& operator=(const CDCSelection&) = delete;

private:
    CDC& m_dc;
    HGDIOBJ m_hOld;
};

// Saves the whole state of a DC (objects, colours, modes, clipping) and restores it at the end.
class CDCState {
public:
    explicit CDCState(CDC& dc) : m_dc(dc), m_nSaved(dc.SaveDC()) {}
    ~CDCState()
    {
        if (m_nSaved)
            m_dc.RestoreDC(m_nSaved);
    }
    CDCState(const CDCState&) = delete;
    CDCState& operator=(const CDCState&) = delete;

private:
    CDC& m_dc;
    int m_nSaved;
};

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps;

private:
    HWND m_hWnd;
};

// A DC the system lends for a window (or for the whole screen), given back at the end.
class CLentDC : public CDC {
public:
    ~CLentDC() override;

protected:
    CLentDC(HWND hWnd, HDC hDC);

private:
    HWND m_hWnd;
};

// A DC of a window's client area (of the whole screen for no window).
class CClientDC : public CLentDC {
public:
    explicit CClientDC(CWnd* pWnd);
};

// A DC of a whole window, its non-client area included (of the whole screen for no window).
class CWindowDC : public CLentDC {
public:
    explicit CWindowDC(CWnd* pWnd);
};
