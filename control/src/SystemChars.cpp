/*
 * Fills a 256-entry table on the first call and returns that same table from then on.
 */
#include "SystemChars.h"

#include <windows.h>

#include <cstdlib>

const char32_t* SystemCodePageChars()
{
    static const struct Table {
        char32_t chars[256];
        Table()
        {
            char szCodePage[8] = {};
            ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, szCodePage, sizeof(szCodePage));
            UINT nCodePage = static_cast<UINT>(std::atoi(szCodePage));
            CPINFO info = {};
            // A failed locale query leaves 0 here; that, an unknown page or a multi-byte one falls
            // back to 1252, so each byte converts alone.
            if (nCodePage == 0 || !::GetCPInfo(nCodePage, &info) || info.MaxCharSize != 1)
                nCodePage = 1252;
            for (int b = 0; b < 256; ++b) {
                const char ch = static_cast<char>(b);
                wchar_t wch = 0;
                chars[b] = ::MultiByteToWideChar(nCodePage, MB_ERR_INVALID_CHARS, &ch, 1, &wch, 1) == 1 ? wch : 0xFFFFFFFF;
            }
        }
    } table;
    return table.chars;
}
