#pragma once
// Folio started in-process from its real resources: the application object, its frame,
// document, view and control, with files of the test's own in the temporary folder, and the
// modal dialogs (file dialogs, option dialogs, message boxes) driven from timers.
#include "FolioApp.h"
#include "FolioDoc.h"
#include "FolioView.h"
#include "MainFrm.h"
#include "ModalDriver.h"
#include "Resource.h"
#include "TestWindows.h"

#include "fw/MessageLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace folio_tests {

class FolioTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program with these command-line arguments (the program's name comes first).
    void StartApp(const std::vector<CString>& args = {});
    // Ends it as Exit does: windows gone, settings saved, application object deleted.
    void StopApp();

    // A file in the temporary folder with these bytes; removed at the end of the test.
    CString WriteFile(LPCTSTR lpszName, const std::vector<BYTE>& bytes);
    // A sparse file of nSize bytes, zeros but for the bytes given at their places: it takes no
    // room on the disk, whatever its size.
    CString WriteSparseFile(LPCTSTR lpszName, ULONGLONG nSize, const std::vector<std::pair<ULONGLONG, BYTE>>& bytes);
    static std::vector<BYTE> ReadFile(LPCTSTR lpszPath);
    // The new files saves of lpszPath made beside it that are still there.
    static std::vector<CString> NewFilesBeside(LPCTSTR lpszPath);
    // Under Wine, the Linux side of a file: its path there (empty on Windows), a shell command
    // run there (true once it has run), and the file's permission bits in octal ("644").
    static CString UnixPathOf(LPCTSTR lpszPath);
    // Runs a Windows program and waits for it: its exit code, or kNotStarted.
    static constexpr DWORD kNotStarted = 0xFFFFFFFF;
    static DWORD RunProcess(const CString& strCommandLine);
    static bool RunUnix(const CString& strCommand);
    static CString UnixModeOf(LPCTSTR lpszPath);

    void Command(UINT nID) { m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0); }
    // Runs action, answering each message box or dialog it shows with the next button given;
    // the boxes' texts, in order.
    std::vector<CString> Answering(const std::vector<UINT>& buttons, const std::function<void()>& action);
    // Types lpszText into the grid's editor opened on value nIndex in part nPart, and Enter.
    void TypeAt(LONGLONG nIndex, LPCTSTR lpszText, int nPart = QCH_HEX);
    // File > Open with the file dialog answered by typing lpszPath.
    void OpenThroughDialog(LPCTSTR lpszPath);
    // The same, for a file that is reported: the message box's text (closed with OK), or
    // empty when no message came.
    CString OpenReported(LPCTSTR lpszPath) { return AnswerFileCommand(ID_FILE_OPEN, lpszPath, IDOK); }
    // Command nID with its file dialog answered by typing lpszPath; a message box that follows
    // (a report, a question) is closed with nBoxButton and its text returned, or empty.
    CString AnswerFileCommand(UINT nID, LPCTSTR lpszPath, UINT nBoxButton);
    // The menu item's state after the update pass of its popup (MF_GRAYED, MF_CHECKED).
    UINT MenuState(UINT nID);
    CString Caption() const;
    // Every byte the view shows (of a small file).
    std::vector<BYTE> Shown() const;
    CString DocumentTitle() const { return m_pView->GetDocument()->GetTitle(); }

    std::unique_ptr<CFolioApp> m_pApp;
    CMainFrame* m_pFrame = nullptr;
    CFolioView* m_pView = nullptr;
    CQuadrilleCtrl* m_pGrid = nullptr;
    std::vector<CString> m_files;

private:
    std::vector<std::string> m_argStore;
    std::vector<char*> m_argv;
};

// The message box (or dialog) on screen now closed with nButton: its text, or empty when none
// is there.
CString AnswerBox(UINT nButton);
// Types lpszPath into the file dialog on screen now and presses its OK (or Save) button.
void AnswerFileDialog(LPCTSTR lpszPath);
// The first 256 values, as the view shows them at its first update.
std::vector<BYTE> StartValues();
// The registry key that holds Folio's settings, removed so that each test starts afresh.
void ClearSettings();

}  // namespace folio_tests
