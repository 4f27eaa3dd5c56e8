/*
 * Wraps device contexts and gives each back in the way it was obtained. Contexts made by
 * CreateCompatibleDC or CreateDC are marked as owned and deleted by the base destructor. Window
 * and paint contexts are never marked: their classes detach the handle in their own destructors
 * and release it or end the painting, so the base finds nothing left to do.
 */
#include "fw/DC.h"

#include "HandleMap.h"
#include "TempMap.h"

#include "fw/Wnd.h"

namespace {
// Each thread has its own wrappers, and AfxDeleteTempDCs frees only those of the calling thread.
thread_local TempMap<HDC, CDC> t_temporaryDCs;
}

int AfxGetScreenDpi(int nIndex)
{
    // A null window gives the context of the whole screen, released when this function returns.
    CWindowDC dcScreen(nullptr);
    const int nDpi = dcScreen.GetDeviceCaps(nIndex);
    return nDpi > 0 ? nDpi : 96;
}

void AfxDeleteTempDCs()
{
    t_temporaryDCs.Clear();
}

CDC::~CDC()
{
    if (m_bOwnsDC)
        DeleteDC();
}

CDC* CDC::FromHandle(HDC hDC)
{
    return t_temporaryDCs.Get(hDC);
}

BOOL CDC::Attach(HDC hDC)
{
    // Refusing a null handle is what lets the create functions pass the system's result straight
    // in and report its failure.
    if (!hDC || m_hDC)
        return FALSE;
    m_hDC = m_hAttribDC = hDC;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    // The caller takes over the handle, and with it the duty to delete or release it.
    m_bOwnsDC = false;
    return hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    if (!Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr)))
        return FALSE;
    m_bOwnsDC = true;
    return TRUE;
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, const DEVMODEA* lpInitData)
{
    if (!Attach(::CreateDCA(lpszDriverName, lpszDeviceName, nullptr, lpInitData)))
        return FALSE;
    m_bOwnsDC = true;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    const BOOL bDeleted = ::DeleteDC(m_hDC);
    m_hDC = m_hAttribDC = nullptr;
    m_bOwnsDC = false;
    return bDeleted;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT pt = {};
    ::SetWindowOrgEx(m_hDC, x, y, &pt);
    return CPoint(pt);
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    SIZE size = {};
    ::SetWindowExtEx(m_hDC, cx, cy, &size);
    return CSize(size);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT pt = {};
    ::SetViewportOrgEx(m_hDC, x, y, &pt);
    return CPoint(pt);
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    SIZE size = {};
    ::SetViewportExtEx(m_hDC, cx, cy, &size);
    return CSize(size);
}

CSize CDC::GetTextExtent(const CString& str) const
{
    SIZE size = {};
    ::GetTextExtentPoint32A(m_hAttribDC, str, str.GetLength(), &size);
    return CSize(size);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT pt = {};
    ::MoveToEx(m_hDC, x, y, &pt);
    return CPoint(pt);
}

// Draws an empty text with an opaque background, which needs no brush. The context's background
// colour is cr afterwards.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF cr)
{
    ::SetBkColor(m_hDC, cr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF cr)
{
    const RECT rc = { x, y, x + cx, y + cy };
    FillSolidRect(&rc, cr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF crTopLeft, COLORREF crBottomRight)
{
    const int x = lpRect->left, y = lpRect->top;
    const int cx = lpRect->right - x, cy = lpRect->bottom - y;
    // The lower right colour takes the two shared corners. For a rectangle from 0,0 to 10,5 the
    // top line covers x 0 to 8 and the left one y 0 to 3, while the right line covers all of
    // column 9 and the bottom one all of row 4.
    FillSolidRect(x, y, cx - 1, 1, crTopLeft);
    FillSolidRect(x, y, 1, cy - 1, crTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, crBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, crBottomRight);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps(), m_hWnd(pWnd->m_hWnd)
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    // The handle belongs to BeginPaint and goes back through m_ps, so the base must not keep it.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CLentDC::CLentDC(HWND hWnd, HDC hDC) : m_hWnd(hWnd)
{
    Attach(hDC);
}

CLentDC::~CLentDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

namespace {
HWND WindowOf(const CWnd* pWnd)
{
    return pWnd ? pWnd->m_hWnd : nullptr;
}
}  // namespace

// Both uses of WindowOf must agree, because the handle is released against the same window it was
// taken from.
CClientDC::CClientDC(CWnd* pWnd) : CLentDC(WindowOf(pWnd), ::GetDC(WindowOf(pWnd))) {}

CWindowDC::CWindowDC(CWnd* pWnd) : CLentDC(WindowOf(pWnd), ::GetWindowDC(WindowOf(pWnd))) {}
