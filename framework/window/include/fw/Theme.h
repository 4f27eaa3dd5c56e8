#pragma once
// The visual style's drawing of a class of controls (uxtheme), for windows that draw controls
// of their own: open while the wrapper lives. Empty where no style is in use (a program without
// the version-6 common controls, the classic look, high contrast), and the window draws the
// classic way then.
#include <windows.h>
#include <uxtheme.h>

class CThemeData {
public:
    // The style's data for the classes (a semicolon-separated list, such as L"COMBOBOX") as
    // hWnd would draw them.
    CThemeData(HWND hWnd, LPCWSTR pszClassList) : m_hTheme(::IsAppThemed() ? ::OpenThemeData(hWnd, pszClassList) : nullptr) {}
    CThemeData(const CThemeData&) = delete;
    CThemeData& operator=(const CThemeData&) = delete;
    ~CThemeData()
    {
        if (m_hTheme)
            ::CloseThemeData(m_hTheme);
    }

    explicit operator bool() const { return m_hTheme != nullptr; }
    // Draws a part in a state (the vssym32.h codes) over rc.
    BOOL DrawBackground(HDC hDC, int nPart, int nState, const RECT& rc) const
    {
        return m_hTheme && SUCCEEDED(::DrawThemeBackground(m_hTheme, hDC, nPart, nState, &rc, nullptr));
    }

private:
    HTHEME m_hTheme;
};
