#include "SystemLook.h"

#include <cstring>
#include <map>

namespace testing_support {

namespace {
bool g_bHighContrast;
std::map<int, COLORREF> g_colors;

using GetSysColorFn = DWORD(WINAPI*)(int);
using SystemParametersInfoFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT);
GetSysColorFn g_pfnGetSysColor;
SystemParametersInfoFn g_pfnSystemParametersInfoA;

DWORD WINAPI FakeGetSysColor(int nIndex)
{
    const auto it = g_colors.find(nIndex);
    return it != g_colors.end() ? it->second : g_pfnGetSysColor(nIndex);
}

BOOL WINAPI FakeSystemParametersInfoA(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni)
{
    if (uiAction != SPI_GETHIGHCONTRAST || !pvParam)
        return g_pfnSystemParametersInfoA(uiAction, uiParam, pvParam, fWinIni);
    auto* pInfo = static_cast<HIGHCONTRASTA*>(pvParam);
    // The flags are 3 with the theme on and 2 with it off, so the feature shows as available in
    // both cases.
    pInfo->dwFlags = HCF_AVAILABLE | (g_bHighContrast ? HCF_HIGHCONTRASTON : 0);
    pInfo->lpszDefaultScheme = nullptr;
    return TRUE;
}

// The program's import of pszName from user32, or null.
void** FindImport(const char* pszName)
{
    auto* pBase = reinterpret_cast<BYTE*>(::GetModuleHandleA(nullptr));
    const auto* pDos = reinterpret_cast<const IMAGE_DOS_HEADER*>(pBase);
    const auto* pNt = reinterpret_cast<const IMAGE_NT_HEADERS*>(pBase + pDos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* pImport = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(pBase + imports.VirtualAddress);
         pImport->Name != 0; ++pImport) {
        if (::lstrcmpiA(reinterpret_cast<const char*>(pBase + pImport->Name), "user32.dll") != 0)
            continue;
        // The loader overwrites the FirstThunk entries with addresses, so names are read from
        // OriginalFirstThunk. The two arrays run in step: entry i of one names the function in
        // entry i of the other.
        auto* pName = reinterpret_cast<const IMAGE_THUNK_DATA*>(pBase + pImport->OriginalFirstThunk);
        auto* pAddress = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pImport->FirstThunk);
        for (; pName->u1.AddressOfData != 0; ++pName, ++pAddress) {
            if (IMAGE_SNAP_BY_ORDINAL(pName->u1.Ordinal))
                continue;
            const auto* pByName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(pBase + pName->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(pByName->Name), pszName) == 0)
                return reinterpret_cast<void**>(&pAddress->u1.Function);
        }
    }
    return nullptr;
}

// Points the import at pfnNew; returns what it pointed at.
void* Redirect(void** ppImport, void* pfnNew)
{
    // The import table may be read-only, so its page is made writable for the write and then given
    // its old protection.
    DWORD dwOld = 0;
    ::VirtualProtect(ppImport, sizeof(void*), PAGE_READWRITE, &dwOld);
    void* pfnOld = *ppImport;
    *ppImport = pfnNew;
    ::VirtualProtect(ppImport, sizeof(void*), dwOld, &dwOld);
    return pfnOld;
}

template <class TFunction>
void* AsPointer(TFunction pfn)
{
    return reinterpret_cast<void*>(pfn);
}
}  // namespace

CSystemLook::CSystemLook()
{
    void** ppGetSysColor = FindImport("GetSysColor");
    void** ppParameters = FindImport("SystemParametersInfoA");
    // Both or neither: with one import missing nothing is redirected, and the destructor has
    // nothing to undo.
    m_bActive = ppGetSysColor && ppParameters;
    if (!m_bActive)
        return;
    g_bHighContrast = false;
    g_colors.clear();
    g_pfnGetSysColor = reinterpret_cast<GetSysColorFn>(Redirect(ppGetSysColor, AsPointer(&FakeGetSysColor)));
    g_pfnSystemParametersInfoA =
        reinterpret_cast<SystemParametersInfoFn>(Redirect(ppParameters, AsPointer(&FakeSystemParametersInfoA)));
}

CSystemLook::~CSystemLook()
{
    if (!m_bActive)
        return;
    Redirect(FindImport("GetSysColor"), AsPointer(g_pfnGetSysColor));
    Redirect(FindImport("SystemParametersInfoA"), AsPointer(g_pfnSystemParametersInfoA));
    g_colors.clear();
}

void CSystemLook::SetHighContrast(bool bOn)
{
    g_bHighContrast = bOn;
}

void CSystemLook::SetSysColor(int nIndex, COLORREF cr)
{
    // No WM_SYSCOLORCHANGE is sent; code that has cached a colour keeps it until told.
    g_colors[nIndex] = cr;
}

}  // namespace testing_support
