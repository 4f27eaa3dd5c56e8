/*
 * Gives system sizes and fonts for a chosen DPI. The window DPI and single metrics come from
 * user32's own per-DPI functions where the system has them; otherwise the screen's DPI stands in,
 * and sizes are scaled from it. Each of those functions is looked up on first use and the answer
 * kept, a null one included.
 */
#include "fw/Dpi.h"

#include "fw/DC.h"

#include <cstddef>
#include <initializer_list>

namespace {
// The classic record, without the padded border, which every version accepts.
constexpr UINT kNonClientMetricsSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);

// A function of user32 that older systems lack, found once.
template <class TFunction>
TFunction UserFunction(const char* pszName)
{
    // Null when user32 has no such function, so callers test the pointer before using it.
    return reinterpret_cast<TFunction>(reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("user32.dll"), pszName)));
}

UINT ScreenDpi()
{
    return static_cast<UINT>(AfxGetScreenDpi(LOGPIXELSY));
}

int ScaleFromScreen(int n, UINT nDpi)
{
    // MulDiv rounds to the nearest whole number: 17 at 96 DPI becomes 26 at 144, from 25.5.
    return ::MulDiv(n, static_cast<int>(nDpi), static_cast<int>(ScreenDpi()));
}

void ScaleFont(LOGFONTA& lf, UINT nFromDpi, UINT nToDpi)
{
    // The sign of the height survives, so a character height of -12 at 96 DPI becomes -18 at 144.
    // A width of 0, which leaves the choice to the font mapper, stays 0.
    lf.lfHeight = ::MulDiv(lf.lfHeight, static_cast<int>(nToDpi), static_cast<int>(nFromDpi));
    lf.lfWidth = ::MulDiv(lf.lfWidth, static_cast<int>(nToDpi), static_cast<int>(nFromDpi));
}
}  // namespace

UINT AfxGetDpiForWindow(HWND hWnd)
{
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto pfnGetDpiForWindow = UserFunction<GetDpiForWindowFn>("GetDpiForWindow");
    // Zero covers a null window, a missing function and a handle the system rejects; all three end
    // with the screen's DPI.
    const UINT nDpi = hWnd && pfnGetDpiForWindow ? pfnGetDpiForWindow(hWnd) : 0;
    return nDpi != 0 ? nDpi : ScreenDpi();
}

int AfxGetSystemMetricsForDpi(int nIndex, UINT nDpi)
{
    using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
    static const auto pfnGetSystemMetricsForDpi = UserFunction<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
    if (pfnGetSystemMetricsForDpi)
        return pfnGetSystemMetricsForDpi(nIndex, nDpi);
    return ScaleFromScreen(::GetSystemMetrics(nIndex), nDpi);
}

BOOL AfxGetNonClientMetricsForDpi(NONCLIENTMETRICSA& metrics, UINT nDpi)
{
    // The system gives them at the screen's DPI; each size is scaled from there.
    metrics = {};
    // The record must state the same size as the call passes, or the system refuses it.
    metrics.cbSize = kNonClientMetricsSize;
    if (!::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, &metrics, 0))
        return FALSE;
    const UINT nScreenDpi = ScreenDpi();
    if (nDpi == nScreenDpi)
        return TRUE;
    for (int* pSize : { &metrics.iBorderWidth, &metrics.iScrollWidth, &metrics.iScrollHeight, &metrics.iCaptionWidth,
                        &metrics.iCaptionHeight, &metrics.iSmCaptionWidth, &metrics.iSmCaptionHeight,
                        &metrics.iMenuWidth, &metrics.iMenuHeight })
        *pSize = ScaleFromScreen(*pSize, nDpi);
    for (LOGFONTA* pFont : { &metrics.lfCaptionFont, &metrics.lfSmCaptionFont, &metrics.lfMenuFont,
                             &metrics.lfStatusFont, &metrics.lfMessageFont })
        ScaleFont(*pFont, nScreenDpi, nDpi);
    return TRUE;
}

LOGFONTA AfxScaleLogFont(const LOGFONTA& lf, UINT nFromDpi, UINT nToDpi)
{
    LOGFONTA scaled = lf;
    // MulDiv answers -1 for a zero divisor, so a font of unknown DPI is returned unchanged.
    if (nFromDpi != 0 && nFromDpi != nToDpi)
        ScaleFont(scaled, nFromDpi, nToDpi);
    return scaled;
}
