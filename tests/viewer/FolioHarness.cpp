/*
 * Runs the program inside the test process and drives it through its own windows. SetUp clears the
 * stored settings and calls StartApp, which fills in the application object by hand, runs
 * InitInstance and keeps pointers to the frame, view and grid; StopApp takes all this down again,
 * so a test may stop and restart the program halfway. A command that opens a modal dialog does not
 * return until the dialog closes, so the steps that answer it are handed to a CModalDriver before
 * the command is sent. Paths listed in m_files are deleted in TearDown.
 */
#include "FolioHarness.h"

#include "ScratchFolder.h"

namespace folio_tests {

namespace {
// Relative to HKEY_CURRENT_USER. ClearSettings removes the whole tree, so the "Recent File List"
// key below it goes too.
constexpr char kSettingsKey[] = "Software\\Local AppWizard-Generated Applications\\Folio";

// Searches depth first and returns the popup that holds nID directly, not the menu the search
// began with, because MenuState has to name that very popup in WM_INITMENUPOPUP. Gives nullptr
// when no level has the command.
CMenu* FindPopupOf(CMenu* pMenu, UINT nID)
{
    for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
        // An item that opens a submenu reports the id -1 here, so it does not match an ordinary
        // command and is searched through GetSubMenu instead.
        if (pMenu->GetMenuItemID(i) == nID)
            return pMenu;
        if (CMenu* pSub = pMenu->GetSubMenu(i)) {
            if (CMenu* pFound = FindPopupOf(pSub, nID))
                return pFound;
        }
    }
    return nullptr;
}
}  // namespace

void ClearSettings()
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsKey);
}

std::vector<BYTE> StartValues()
{
    std::vector<BYTE> values(256);
    // The counter is an int because a BYTE would wrap from 255 to 0 and the loop would not end.
    for (int i = 0; i < 256; ++i)
        values[static_cast<size_t>(i)] = static_cast<BYTE>(i);
    return values;
}

void FolioTest::SetUp()
{
    ClearSettings();
    StartApp();
}

void FolioTest::TearDown()
{
    // The order matters: the program can hold the file it shows open, so it stops before the files
    // are deleted, and it saves settings as it ends, so they are cleared last.
    StopApp();
    for (const CString& strPath : m_files)
        ::DeleteFileA(strPath);
    ClearSettings();
}

void FolioTest::StartApp(const std::vector<CString>& args)
{
    // m_argStore owns the text and m_argv points into it. Both are members so that the pointers
    // given to the application stay valid after this method returns.
    m_argStore = { "Folio.exe" };
    for (const CString& arg : args)
        m_argStore.push_back(arg.str());
    m_argv.clear();
    // Pointers are taken only once the store is complete: a later push_back could move the strings
    // and leave the earlier pointers dangling.
    for (std::string& arg : m_argStore)
        m_argv.push_back(arg.data());
    m_pApp = std::make_unique<CFolioApp>();
    m_pApp->m_argc = static_cast<int>(m_argv.size());
    m_pApp->m_argv = m_argv.data();
    m_pApp->m_nCmdShow = SW_SHOWNORMAL;
    // Cleared before InitInstance, so that after a failed start a test finds m_pView null and can
    // stop there. m_pApp stays set, and StopApp still cleans up.
    m_pFrame = nullptr;
    m_pView = nullptr;
    m_pGrid = nullptr;
    if (!m_pApp->InitInstance())
        return;
    m_pFrame = static_cast<CMainFrame*>(m_pApp->m_pMainWnd);
    m_pView = static_cast<CFolioView*>(m_pFrame->GetActiveView());
    m_pGrid = m_pView->GetGrid();
    testing_support::Pump();
}

void FolioTest::StopApp()
{
    // Lets TearDown call this again after a test has stopped the program itself.
    if (!m_pApp)
        return;
    if (m_pApp->m_pMainWnd)
        m_pApp->m_pMainWnd->DestroyWindow();
    testing_support::Pump();
    m_pApp->ExitInstance();
    MSG msg;
    // A WM_QUIT left over from closing the main window would end the next message loop on this
    // thread, such as the one of a program started again in the same test.
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    m_pApp.reset();
    m_pFrame = nullptr;
    m_pView = nullptr;
    m_pGrid = nullptr;
}

// GetTempPath ends its result with a backslash, so the name is simply appended. The path is
// remembered for TearDown, which makes this unfit for a file that must outlast the test.
CString FolioTest::WriteFile(LPCTSTR lpszName, const std::vector<BYTE>& bytes)
{
    char szFolder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, szFolder);
    const CString strPath = CString(szFolder) + lpszName;
    testing_support::WriteFileBytes(testing_support::Utf16(strPath), bytes);
    m_files.push_back(strPath);
    return strPath;
}

CString FolioTest::WriteSparseFile(LPCTSTR lpszName, ULONGLONG nSize, const std::vector<std::pair<ULONGLONG, BYTE>>& bytes)
{
    const CString strPath = WriteFile(lpszName, {});
    HANDLE hFile = ::CreateFileA(strPath, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(hFile, INVALID_HANDLE_VALUE);
    for (const auto& placed : bytes) {
        // The offset travels in two halves: 0x100000005 gives Offset 5 and OffsetHigh 1. The
        // handle is not opened for overlapped work, so WriteFile still finishes before it returns.
        OVERLAPPED at = {};
        at.Offset = static_cast<DWORD>(placed.first);
        at.OffsetHigh = static_cast<DWORD>(placed.first >> 32);
        DWORD nWritten = 0;
        EXPECT_TRUE(::WriteFile(hFile, &placed.second, 1, &nWritten, &at));
    }
    LARGE_INTEGER size;
    size.QuadPart = static_cast<LONGLONG>(nSize);
    // SetEndOfFile cuts or extends the file at the current pointer, which the writes above have
    // moved. A byte placed at or beyond nSize is lost here.
    EXPECT_TRUE(::SetFilePointerEx(hFile, size, nullptr, FILE_BEGIN));
    EXPECT_TRUE(::SetEndOfFile(hFile));
    ::CloseHandle(hFile);
    return strPath;
}

std::vector<BYTE> FolioTest::ReadFile(LPCTSTR lpszPath)
{
    return testing_support::ReadFileBytes(testing_support::Utf16(lpszPath));
}

std::vector<CString> FolioTest::NewFilesBeside(LPCTSTR lpszPath)
{
    const CString strPath = lpszPath;
    const CString strFolder = strPath.Left(strPath.GetLength() - AfxGetFileName(strPath).GetLength());
    std::vector<CString> found;
    WIN32_FIND_DATAA data = {};
    HANDLE hFind = ::FindFirstFileA(strPath + ".~folio-*", &data);
    // With no match the handle is invalid, the loop is skipped and the result is empty. The search
    // yields bare names, so the folder is put back in front of each.
    for (BOOL bMore = hFind != INVALID_HANDLE_VALUE; bMore; bMore = ::FindNextFileA(hFind, &data))
        found.push_back(strFolder + data.cFileName);
    if (hFind != INVALID_HANDLE_VALUE)
        ::FindClose(hFind);
    return found;
}

CString FolioTest::UnixPathOf(LPCTSTR lpszPath)
{
    using UnixName = char*(CDECL*)(LPCWSTR);
    // Looked up at run time because only Wine's kernel32 has this function; on Windows the pointer
    // is null and the result is empty.
    const auto pUnixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    WCHAR szPath[MAX_PATH] = {};
    if (!pUnixName || !::MultiByteToWideChar(CP_ACP, 0, lpszPath, -1, szPath, MAX_PATH))
        return CString();
    char* pszUnix = pUnixName(szPath);
    // Copied before the buffer, which Wine allocates on the process heap for the caller to free,
    // is released.
    const CString strUnix = pszUnix ? pszUnix : "";
    ::HeapFree(::GetProcessHeap(), 0, pszUnix);
    return strUnix;
}

// Gives 0xFFFFFFFF when the program could not be started and 0xFFFFFFFE when it started but its
// exit code cannot be read. The wait ends after a minute; a program still running then yields 259
// (STILL_ACTIVE) and is left running.
DWORD FolioTest::RunProcess(const CString& strCommandLine)
{
    std::string strLine = strCommandLine.str();
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(nullptr, strLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return kNotStarted;
    ::WaitForSingleObject(pi.hProcess, 60000);
    DWORD dwCode = kNotStarted - 1;  // started, with no exit code to tell (a Linux program)
    ::GetExitCodeProcess(pi.hProcess, &dwCode);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return dwCode;
}

// The mark is made after a semicolon, so it appears even when strCommand fails: true means the
// command ended, not that it succeeded. The command sits inside double quotes and so must not
// contain any itself.
bool FolioTest::RunUnix(const CString& strCommand)
{
    // Wine starts a Linux program as it would a Windows one, but gives no handle to wait on:
    // the command leaves a mark when it is done, and the test waits for the mark.
    char szFolder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, szFolder);
    CString strMark;
    strMark.Format("%sfolio-unix-%lu.done", szFolder, static_cast<unsigned long>(::GetTickCount()));
    const CString strUnixMark = UnixPathOf(strMark);
    if (strUnixMark.IsEmpty() || RunProcess("/bin/sh -c \"" + strCommand + "; touch '" + strUnixMark + "'\"") == kNotStarted)
        return false;
    for (DWORD dwStart = ::GetTickCount(); ::GetFileAttributesA(strMark) == INVALID_FILE_ATTRIBUTES;) {
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 0x20, or 32 ms.
        if (::GetTickCount() - dwStart > 10000)
            return false;
        ::Sleep(1);
    }
    ::DeleteFileA(strMark);
    return true;
}

CString FolioTest::UnixModeOf(LPCTSTR lpszPath)
{
    // RunUnix hands back no output, so stat writes to a file beside the target, which is read and
    // then deleted. Trim takes off the newline: "644\n" becomes "644".
    const CString strOut = CString(lpszPath) + ".mode";
    if (!RunUnix("stat -c %a '" + UnixPathOf(lpszPath) + "' > '" + UnixPathOf(strOut) + "'"))
        return CString();
    const std::vector<BYTE> text = ReadFile(strOut);
    ::DeleteFileA(strOut);
    CString strMode(std::string(text.begin(), text.end()).c_str());
    return strMode.Trim();
}

void AnswerFileDialog(LPCTSTR lpszPath)
{
    // Wine's file dialog takes a full path typed into its file-name box (the explorer-style
    // combo box cmb13, or edt1 of the older style), then IDOK.
    HWND hDialog = testing_support::FindThreadDialog();
    ASSERT_NE(hDialog, nullptr);
    HWND hName = ::GetDlgItem(hDialog, 0x47C);
    if (!hName)
        hName = ::GetDlgItem(hDialog, 0x480);
    ASSERT_NE(hName, nullptr);
    ::SetWindowTextA(hName, lpszPath);
    ::PostMessageA(hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, IDOK)));
}

void FolioTest::OpenThroughDialog(LPCTSTR lpszPath)
{
    const CString strPath = lpszPath;
    // The driver must exist before Command, which does not return while the dialog is open.
    testing_support::CModalDriver driver({ [strPath] { AnswerFileDialog(strPath); } }, 100);
    Command(ID_FILE_OPEN);
    testing_support::Pump();
}

// Reads the text first and only then posts the button, since closing destroys the box. An empty
// result can mean no box or a box without text.
CString AnswerBox(UINT nButton)
{
    HWND hBox = testing_support::FindThreadDialog();
    if (!hBox)
        return CString();
    // A message box keeps its text in a static child with id 0xFFFF.
    char szText[4096] = {};
    ::GetDlgItemTextA(hBox, 0xFFFF, szText, sizeof(szText));
    ::PostMessageA(hBox, WM_COMMAND, nButton, 0);
    return szText;
}

CString FolioTest::AnswerFileCommand(UINT nID, LPCTSTR lpszPath, UINT nBoxButton)
{
    const CString strPath = lpszPath;
    // Declared before the driver, so it is destroyed after it and the step that writes through the
    // reference finds it alive.
    CString strMessage;
    testing_support::CModalDriver driver({
        [strPath] { AnswerFileDialog(strPath); },
        [&strMessage, nBoxButton] { strMessage = AnswerBox(nBoxButton); },
    }, 100);
    Command(nID);
    testing_support::Pump();
    return strMessage;
}

std::vector<CString> FolioTest::Answering(const std::vector<UINT>& buttons, const std::function<void()>& action)
{
    std::vector<CString> texts;
    std::vector<std::function<void()>> steps;
    for (UINT nButton : buttons) {
        // The button is captured by value because the loop variable is gone by the time the step
        // runs. A step that finds no box still adds an empty text.
        steps.push_back([&texts, nButton] { texts.push_back(AnswerBox(nButton)); });
    }
    testing_support::CModalDriver driver(std::move(steps), 100);
    action();
    testing_support::Pump();
    return texts;
}

void FolioTest::TypeAt(LONGLONG nIndex, LPCTSTR lpszText, int nPart)
{
    m_pGrid->SetSelection64(nIndex, -1, TRUE);
    m_pGrid->BeginEdit64(nIndex, nPart);
    // The grid's editor is its child window with id 1. Setting its text replaces what the editor
    // held, and Enter then ends the edit.
    HWND hEdit = ::GetDlgItem(m_pGrid->m_hWnd, 1);
    ASSERT_NE(hEdit, nullptr);
    ::SetWindowTextA(hEdit, lpszText);
    testing_support::PostAndPump(hEdit, WM_KEYDOWN, VK_RETURN, 1);
}

UINT FolioTest::MenuState(UINT nID)
{
    CMenu* pPopup = FindPopupOf(m_pFrame->GetMenu(), nID);
    if (!pPopup)
        return static_cast<UINT>(-1);
    // No menu is really opened, so the message that makes the frame update the popup's items is
    // sent by hand; without it the state could be that of an earlier update.
    m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pPopup->m_hMenu), 0);
    return pPopup->GetMenuState(nID, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED);
}

CString FolioTest::Caption() const
{
    CString strCaption;
    m_pFrame->GetWindowText(strCaption);
    return strCaption;
}

std::vector<BYTE> FolioTest::Shown() const
{
    IQuadrilleSource& source = static_cast<CFolioDoc*>(m_pView->GetDocument())->GetSource();
    std::vector<BYTE> bytes(static_cast<size_t>(source.GetSize()));
    // Cut to the count really read, so that a short read shows as a shorter result and not as
    // trailing zeros.
    bytes.resize(source.Read(0, bytes.data(), bytes.size()));
    return bytes;
}

}  // namespace folio_tests
