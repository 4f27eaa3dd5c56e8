// Prints what each dialog box showing on a Wine desktop says, for the screenshot script to tell
// a message box from the window it expected: one line with the caption, then one with each
// text of its static controls, in UTF-8. A program's own window, unowned and captioned
// CAPTION, is left out, so that a dialog program's main window is no message.
//   quadrille_dialog_text DESKTOP [CAPTION]
// Exits 0 when a dialog box is showing, 1 when none is, 2 when the desktop cannot be opened.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

std::wstring WindowText(HWND hWnd)
{
    wchar_t szText[2048] = {};
    ::GetWindowTextW(hWnd, szText, static_cast<int>(sizeof(szText) / sizeof(szText[0])));
    return szText;
}

void PrintLine(const std::wstring& strText)
{
    char szUtf8[3 * 2048] = {};
    ::WideCharToMultiByte(CP_UTF8, 0, strText.c_str(), -1, szUtf8, sizeof(szUtf8), nullptr, nullptr);
    std::printf("%s\n", szUtf8);
}

bool IsClass(HWND hWnd, const wchar_t* pszClass)
{
    wchar_t szClass[64] = {};
    ::GetClassNameW(hWnd, szClass, static_cast<int>(sizeof(szClass) / sizeof(szClass[0])));
    return lstrcmpiW(szClass, pszClass) == 0;
}

struct Search {
    const wchar_t* pszOwnCaption;
    int nDialogs;
};

BOOL CALLBACK PrintDialog(HWND hWnd, LPARAM lParam)
{
    auto& search = *reinterpret_cast<Search*>(lParam);
    if (!::IsWindowVisible(hWnd) || !IsClass(hWnd, L"#32770"))
        return TRUE;
    const std::wstring strCaption = WindowText(hWnd);
    if (search.pszOwnCaption && strCaption == search.pszOwnCaption && !::GetWindow(hWnd, GW_OWNER))
        return TRUE;
    ++search.nDialogs;
    PrintLine(strCaption);
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        const std::wstring strText = WindowText(hChild);
        if (IsClass(hChild, L"Static") && !strText.empty())
            PrintLine(strText);
    }
    return TRUE;
}

}  // namespace

int main()
{
    // The caption comes as the script has it, in any characters.
    int nArgs = 0;
    wchar_t** ppszArgs = ::CommandLineToArgvW(::GetCommandLineW(), &nArgs);
    if (!ppszArgs || nArgs < 2 || nArgs > 3) {
        std::fprintf(stderr, "usage: quadrille_dialog_text DESKTOP [CAPTION]\n");
        return 2;
    }
    // Visibility is judged up to the desktop window: the thread joins the desktop it looks at.
    HDESK hDesktop = ::OpenDesktopW(ppszArgs[1], 0, FALSE, DESKTOP_READOBJECTS | DESKTOP_ENUMERATE);
    if (!hDesktop || !::SetThreadDesktop(hDesktop)) {
        std::fprintf(stderr, "quadrille_dialog_text: cannot open that desktop\n");
        return 2;
    }
    Search search = { nArgs > 2 ? ppszArgs[2] : nullptr, 0 };
    ::EnumWindows(&PrintDialog, reinterpret_cast<LPARAM>(&search));
    return search.nDialogs > 0 ? 0 : 1;
}
