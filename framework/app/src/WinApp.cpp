#include "fw/WinApp.h"

#include "fw/AfxRes.h"
#include "fw/FileDialog.h"
#include "fw/MessageLoop.h"
#include "fw/Module.h"

#include <objbase.h>

#include <cstdlib>
#include <string>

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
};
}  // namespace

CWinApp* AfxGetApp()
{
    return g_pApp;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType)
{
    HWND hOwner = AfxGetDialogOwner();
    const CString strTitle = g_pApp ? g_pApp->GetAppName() : CString();
    return ::MessageBoxA(hOwner, lpszText, strTitle.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strTitle), nType);
}

namespace {
// The user interface thread's COM apartment, for the program's life: accessibility clients in
// other processes reach the windows' accessible objects through it.
class CApartment {
public:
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
    const CApartment apartment;
    pApp->m_hInstance = hInstance;
    pApp->m_nCmdShow = nCmdShow;
    pApp->m_argc = __argc;
    pApp->m_argv = __argv;
    if (!AfxCallGuarded(FALSE, [pApp] { return pApp->InitInstance(); })) {
        if (pApp->m_pMainWnd && pApp->m_pMainWnd->IsWindow())
            pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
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
    for (auto& pTemplate : m_templates)
        pTemplate->CloseAllDocuments();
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
    // The application title resource, else the program's file name without its extension.
    if (m_strAppName.IsEmpty()) {
        m_strAppName = AfxLoadString(AFX_IDS_APP_TITLE);
        if (m_strAppName.IsEmpty()) {
            char szPath[MAX_PATH] = {};
            ::GetModuleFileNameA(nullptr, szPath, MAX_PATH);
            CString strName = AfxGetFileName(szPath);
            const int nDot = strName.Find('.');
            m_strAppName = nDot > 0 ? strName.Left(nDot) : strName;
        }
    }
    return m_strAppName;
}

CString CWinApp::RegistryPath(LPCTSTR lpszSection) const
{
    return "Software\\" + m_strRegistryKey + "\\" + GetAppName() + "\\" + lpszSection;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) const
{
    const CString strDefault = lpszDefault;
    if (m_strRegistryKey.IsEmpty())
        return strDefault;
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, RegistryPath(lpszSection), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return strDefault;
    // A value of any length: its size first, then the value with room for a missing end.
    DWORD dwType = 0;
    DWORD cbValue = 0;
    LONG lResult = ::RegQueryValueExA(hKey, lpszEntry, nullptr, &dwType, nullptr, &cbValue);
    std::string value(cbValue + 1, '\0');
    if (lResult == ERROR_SUCCESS && dwType == REG_SZ)
        lResult = ::RegQueryValueExA(hKey, lpszEntry, nullptr, &dwType, reinterpret_cast<BYTE*>(value.data()), &cbValue);
    ::RegCloseKey(hKey);
    if (lResult != ERROR_SUCCESS || dwType != REG_SZ)
        return strDefault;
    return CString(value.c_str());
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
    if (lpszValue) {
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
    const CString strValue = GetProfileString(lpszSection, lpszEntry, nullptr);
    return strValue.IsEmpty() ? static_cast<UINT>(nDefault) : static_cast<UINT>(std::strtol(strValue, nullptr, 10));
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) const
{
    CString strValue;
    strValue.Format("%d", nValue);
    return WriteProfileString(lpszSection, lpszEntry, strValue);
}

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
    if (!bFlag && m_strFileName.IsEmpty()) {
        m_strFileName = lpszParam;
        m_nShellCommand = FileOpen;
    }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    for (int i = 1; i < m_argc; ++i) {
        LPCTSTR lpszParam = m_argv[i];
        const BOOL bFlag = lpszParam[0] == '/' || lpszParam[0] == '-';
        rCmdInfo.ParseParam(bFlag ? lpszParam + 1 : lpszParam, bFlag, i + 1 == m_argc);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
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
    if (m_pMainWnd && m_pMainWnd->IsWindow())
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    const int nIndex = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (!m_pRecentFileList || nIndex >= m_pRecentFileList->GetSize())
        return FALSE;
    const CString strPath = (*m_pRecentFileList)[nIndex];
    // An entry that cannot be opened any more leaves the list.
    if (!OpenDocumentFile(strPath) && nIndex < m_pRecentFileList->GetSize() && (*m_pRecentFileList)[nIndex] == strPath)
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
