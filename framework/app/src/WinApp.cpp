/*
 * Holds the application object and takes the program from start to exit. Constructing a CWinApp
 * registers it as the one AfxGetApp returns, so it must exist before AfxWinMain, which runs
 * InitInstance, the message loop and ExitInstance in turn. Around that, the object reads and
 * writes settings in the registry, turns the command line into files to open, and serves menu
 * commands such as New, Open and Exit. Document requests go to the first template added, and the
 * recent-file list is read by LoadStdProfileSettings and written by ExitInstance.
 */
#include "fw/WinApp.h"

#include "fw/AfxRes.h"
#include "fw/FileDialog.h"
#include "fw/MessageLoop.h"
#include "fw/Module.h"

#include <objbase.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CWinApp::OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

namespace {
CWinApp* g_pApp;

// The window layer asks the application object for its main window and hands it the
// commands its dialogs leave.
const AFX_APPLINK kAppLink = {
    [] { return g_pApp ? g_pApp->m_pMainWnd : nullptr; },
    []() -> CCmdTarget* { return g_pApp; },
    []() -> LPCTSTR { return g_pApp ? static_cast<LPCTSTR>(g_pApp->GetAppName()) : ""; },
};
}  // namespace

CWinApp* AfxGetApp()
{
    return g_pApp;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType)
{
    return ::MessageBoxA(AfxGetDialogOwner(), lpszText, AfxGetAppTitle(), nType);
}

namespace {
// The user interface thread's COM apartment, for the program's life: accessibility clients in
// other processes reach the windows' accessible objects through it.
class CApartment {
public:
    // S_FALSE, for a thread already in such an apartment, counts as success and needs its own
    // CoUninitialize; a failed call must not have one.
    CApartment() : m_bJoined(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    CApartment(const CApartment&) = delete;
    CApartment& operator=(const CApartment&) = delete;
    ~CApartment()
    {
        if (m_bJoined)
            ::CoUninitialize();
    }

private:
    bool m_bJoined;
};
}  // namespace

int AfxWinMain(HINSTANCE hInstance, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return -1;
    // Made before InitInstance and left on return, after ExitInstance on either path.
    const CApartment apartment;
    pApp->m_hInstance = hInstance;
    pApp->m_nCmdShow = nCmdShow;
    pApp->m_argc = __argc;
    pApp->m_argv = __argv;
    if (!AfxCallGuarded(FALSE, [pApp] { return pApp->InitInstance(); })) {
        // Run is not reached here, so the window is destroyed and ExitInstance called directly.
        if (pApp->m_pMainWnd && pApp->m_pMainWnd->IsWindow())
            pApp->m_pMainWnd->DestroyWindow();
        // A start that failed is a failure to whatever started the program.
        const int nExitCode = pApp->ExitInstance();
        return nExitCode ? nExitCode : 1;
    }
    return pApp->Run();
}

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_strAppName(lpszAppName)
{
    m_hInstance = AfxGetInstanceHandle();
    g_pApp = this;
    AfxSetAppLink(&kAppLink);
}

CWinApp::~CWinApp()
{
    // Documents close first, while AfxGetApp can still return this object.
    for (auto& pTemplate : m_templates)
        pTemplate->CloseAllDocuments();
    // A later application object may have taken the place, and then keeps it.
    if (g_pApp == this) {
        g_pApp = nullptr;
        AfxSetAppLink(nullptr);
    }
    if (m_hDevMode)
        ::GlobalFree(m_hDevMode);
    if (m_hDevNames)
        ::GlobalFree(m_hDevNames);
}

int CWinApp::Run()
{
    const int nExitCode = AfxRunMessageLoop();
    const int nExitInstance = ExitInstance();
    // The loop's code comes first: 3 and 5 give 3, 0 and 5 give 5.
    return nExitCode ? nExitCode : nExitInstance;
}

int CWinApp::ExitInstance()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    return 0;
}

const CString& CWinApp::GetAppName() const
{
    // Looked up on first need and then kept. RegistryPath uses the name too, so a changed name
    // moves the settings.
    if (m_strAppName.IsEmpty())
        m_strAppName = AfxGetModuleTitle();
    return m_strAppName;
}

CString CWinApp::RegistryPath(LPCTSTR lpszSection) const
{
    return "Software\\" + m_strRegistryKey + "\\" + GetAppName() + "\\" + lpszSection;
}

bool CWinApp::QueryProfileValue(LPCTSTR lpszSection, LPCTSTR lpszEntry, DWORD& dwType, std::string& data) const
{
    // Without a registry key the profile is off: reads give their defaults and writes return
    // FALSE.
    if (m_strRegistryKey.IsEmpty())
        return false;
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, RegistryPath(lpszSection), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    // A value of any length: its size first, then again while it grows in between.
    LONG lResult = ERROR_MORE_DATA;
    DWORD cbData = 0;
    for (int nTry = 0; nTry < 4 && lResult == ERROR_MORE_DATA; ++nTry) {
        lResult = ::RegQueryValueExA(hKey, lpszEntry, nullptr, &dwType, nullptr, &cbData);
        if (lResult != ERROR_SUCCESS)
            break;
        data.assign(cbData, '\0');
        // A value that grew since its size was asked returns ERROR_MORE_DATA and is tried again,
        // four tries at most; one that shrank is cut to its length below.
        lResult = ::RegQueryValueExA(hKey, lpszEntry, nullptr, &dwType, reinterpret_cast<BYTE*>(&data[0]), &cbData);
    }
    ::RegCloseKey(hKey);
    if (lResult != ERROR_SUCCESS)
        return false;
    data.resize(cbData);
    return true;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) const
{
    DWORD dwType = 0;
    std::string data;
    // A value of another type gives the default, but an empty string that is stored is returned as
    // empty.
    if (!QueryProfileValue(lpszSection, lpszEntry, dwType, data) || dwType != REG_SZ)
        return lpszDefault;
    // Up to its terminator, which a value written by hand may lack.
    return CString(data.substr(0, data.find('\0')));
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) const
{
    if (m_strRegistryKey.IsEmpty())
        return FALSE;
    HKEY hKey = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, RegistryPath(lpszSection), 0, nullptr, 0, KEY_WRITE, nullptr, &hKey,
                          nullptr) != ERROR_SUCCESS)
        return FALSE;
    LONG lResult = ERROR_SUCCESS;
    // Null deletes the value, and since that result is not looked at, deleting one that is not
    // there still returns TRUE.
    if (lpszValue) {
        // REG_SZ data includes the terminator, so "abc" is stored as 4 bytes.
        lResult = ::RegSetValueExA(hKey, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                                   static_cast<DWORD>(lstrlenA(lpszValue) + 1));
    } else {
        ::RegDeleteValueA(hKey, lpszEntry);
    }
    ::RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) const
{
    DWORD dwType = 0;
    std::string data;
    if (!QueryProfileValue(lpszSection, lpszEntry, dwType, data))
        return static_cast<UINT>(nDefault);
    // The size is checked because the registry does not tie a type to a length.
    if (dwType == REG_DWORD && data.size() == sizeof(DWORD)) {
        DWORD dwValue = 0;
        std::memcpy(&dwValue, data.data(), sizeof(dwValue));
        return dwValue;
    }
    if (dwType != REG_SZ)
        return static_cast<UINT>(nDefault);
    // A whole decimal number in the range of an int, as WriteProfileInt writes it.
    const std::string strValue = data.substr(0, data.find('\0'));
    const char* pszValue = strValue.c_str();
    char* pszEnd = nullptr;
    // strtol sets errno on overflow but does not clear it on success.
    errno = 0;
    const long nValue = std::strtol(pszValue, &pszEnd, 10);
    // strtol skips leading blanks and stops at the first character it cannot use, so both are
    // checked here: " 5" and "12x" give the default. "-5" is accepted and comes back as
    // 4294967291, which is -5 again as an int.
    if (strValue.empty() || std::isspace(static_cast<unsigned char>(strValue[0])) || *pszEnd != '\0' ||
        errno == ERANGE || nValue < INT_MIN || nValue > INT_MAX)
        return static_cast<UINT>(nDefault);
    return static_cast<UINT>(static_cast<int>(nValue));
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) const
{
    CString strValue;
    strValue.Format("%d", nValue);
    return WriteProfileString(lpszSection, lpszEntry, strValue);
}

// The registry key must be set before this call, or ReadList finds nothing. The limit of 16
// matches the menu IDs from ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE16.
void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    m_pRecentFileList.reset();
    if (nMaxMRU == 0)
        return;
    m_pRecentFileList = std::make_unique<CRecentFileList>("Recent File List", "File%d",
                                                          static_cast<int>(nMaxMRU > 16 ? 16 : nMaxMRU));
    m_pRecentFileList->ReadList();
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    m_templates.emplace_back(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return m_templates.empty() ? nullptr : m_templates.front()->OpenDocumentFile(lpszFileName);
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

void CCommandLineInfo::ParseParam(LPCTSTR lpszParam, BOOL bFlag, BOOL)
{
    // Flags are ignored here. The first name is the one ProcessShellCommand opens, and later names
    // are only collected.
    if (bFlag)
        return;
    if (m_strFileName.IsEmpty()) {
        m_strFileName = lpszParam;
        m_nShellCommand = FileOpen;
    } else {
        m_otherFileNames.push_back(lpszParam);
    }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    for (int i = 1; i < m_argc; ++i) {
        LPCTSTR lpszParam = m_argv[i];
        if (!*lpszParam)
            continue;  // an empty argument names nothing
        // "/data/dump.bin" or "-old.bin" may well be a file's name.
        const DWORD dwAttributes = ::GetFileAttributesA(lpszParam);
        const bool bFile = dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
        // A leading / or - means a flag only when no file has that name; the flag is passed on
        // without the character.
        const BOOL bFlag = !bFile && (lpszParam[0] == '/' || lpszParam[0] == '-');
        rCmdInfo.ParseParam(bFlag ? lpszParam + 1 : lpszParam, bFlag, i + 1 == m_argc);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        // OnFileNew returns nothing, so a main window is taken as the sign that it worked.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    default:
        return TRUE;
    }
}

void CWinApp::OnHelp()
{
    AfxMessageBox("No help is available for " + GetAppName() + ".", MB_OK | MB_ICONINFORMATION);
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "All Files (*.*)|*.*||");
    if (dlg.DoModal() == IDOK)
        OpenDocumentFile(dlg.GetPathName());
}

void CWinApp::OnAppExit()
{
    // WM_CLOSE gives the window the chance to refuse, which destroying it would not.
    if (m_pMainWnd && m_pMainWnd->IsWindow())
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    const int nIndex = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (!m_pRecentFileList || nIndex >= m_pRecentFileList->GetSize())
        return FALSE;
    // A copy, because opening a file can reorder or shorten the list.
    const CString strPath = (*m_pRecentFileList)[nIndex];
    // After a failed opening, the entry is removed below only if it still stands at this index, so
    // that no other file's entry goes.
    if (OpenDocumentFile(strPath) || nIndex >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[nIndex] != strPath)
        return TRUE;
    // An entry whose name finds no file any more leaves the list; one that failed for a
    // passing reason (a file in use, a drive not there now) stays for another time.
    const DWORD dwAttributes = ::GetFileAttributesA(strPath);
    // Read at once, before another call can replace it; it counts only when the attributes are
    // invalid. A name that now belongs to a directory leaves the list as well.
    const DWORD dwError = ::GetLastError();
    if (dwAttributes == INVALID_FILE_ATTRIBUTES ? dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND
                                                : (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        m_pRecentFileList->Remove(nIndex);
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList)
        m_pRecentFileList->UpdateMenu(pCmdUI);
    else
        pCmdUI->Enable(FALSE);
}
