// Files by any name, however long, through every way in: File > Open, Save As, the command line,
// the recent-file list and a drop on the window. Each reaches the file named, byte for byte, and
// leaves the file an older code page would have taken it for as it was.
#include "FolioHarness.h"
#include "FolioTask.h"
#include "ScratchFolder.h"

#include "fw/Module.h"

#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace folio_tests {
namespace {

using testing_support::CDialogCloser;
using testing_support::CModalDriver;
using testing_support::CScratchFolder;
using testing_support::HardName;
using testing_support::kHardNames;
using testing_support::Pump;
using testing_support::Utf8;

// The two contents differ in length and bytes, so reading either file back tells which one was
// reached. kMine ends in 0 and 0xFF to show that content is carried as bytes and not as text.
const std::vector<BYTE> kDecoy = { 'd', 'e', 'c', 'o', 'y' };
const std::vector<BYTE> kMine = { 'm', 'i', 'n', 'e', 0, 0xFF };

// Adds a scratch folder, a caption read in UTF-16, which can be compared with a HardName directly,
// and a drop made by message. Files written through m_folder are not listed in m_files, so
// TearDown leaves them to the folder object.
class NamesTest : public FolioTest {
protected:
    // The frame's caption as the system holds it.
    std::wstring WideCaption() const
    {
        wchar_t szCaption[512] = {};
        ::GetWindowTextW(m_pFrame->m_hWnd, szCaption, 512);
        return szCaption;
    }
    // A drop of these files on the frame, as the shell sends it.
    void Drop(const std::vector<std::wstring>& names)
    {
        // Starts at 1 for the empty name that ends the list; each name then adds its length and a
        // terminator. For "a" and "bc" that is 1 + 2 + 3 = 6 characters: a, 0, b, c, 0, 0.
        size_t nChars = 1;
        for (const std::wstring& strName : names)
            nChars += strName.size() + 1;
        // GHND fills the block with zeros. The loop below relies on this: it copies only the
        // characters and steps over the terminators without writing them.
        HGLOBAL hDrop = ::GlobalAlloc(GHND, sizeof(DROPFILES) + nChars * sizeof(wchar_t));
        ASSERT_NE(hDrop, nullptr);
        auto* pDrop = static_cast<DROPFILES*>(::GlobalLock(hDrop));
        // pFiles is the distance in bytes from the start of the structure to the first name, the
        // same place that pDrop + 1 points to below. fWide says that the names are UTF-16.
        pDrop->pFiles = sizeof(DROPFILES);
        pDrop->fWide = TRUE;
        auto* pNames = reinterpret_cast<wchar_t*>(pDrop + 1);
        for (const std::wstring& strName : names) {
            std::copy(strName.begin(), strName.end(), pNames);
            pNames += strName.size() + 1;
        }
        ::GlobalUnlock(hDrop);
        m_pFrame->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(hDrop));  // Folio finishes it
        Pump();
    }

    // The name's file with bytes of its own, and the file of its look-alike with others; its path.
    CString WriteHardName(const HardName& name)
    {
        m_folder.WriteLookAlike(name, kDecoy);
        m_folder.Write(name.pszName, kMine);
        return m_folder.Path(name.pszName);
    }

    // Outlives the program, which holds the file it shows open until it stops.
    CScratchFolder m_folder;
};

// Both files of a pair exist when the dialog is answered, so a name changed on its way to the file
// system would show kDecoy or fail to open. The title, the document's path and the newest recent
// entry are checked apart from the content, as each could spoil the name by itself.
TEST_F(NamesTest, OpenShowsTheFileChosenNotItsLookAlike)
{
    for (const HardName& name : kHardNames) {
        const CString strPath = WriteHardName(name);
        SCOPED_TRACE(strPath);
        OpenThroughDialog(strPath);
        EXPECT_EQ(Shown(), kMine);
        EXPECT_EQ(WideCaption(), std::wstring(name.pszName) + L" - Folio");
        EXPECT_STREQ(m_pView->GetDocument()->GetPathName(), strPath);
        EXPECT_STREQ((*m_pApp->GetRecentFileList())[0], strPath);
    }
}

TEST_F(NamesTest, SaveAsWritesTheNameTypedAndLeavesItsLookAlikeAlone)
{
    // Opened only once. Each save gives the document its new name, as the caption check shows, so
    // the next round saves from the file written in the round before.
    m_folder.Write(L"source.bin", kMine);
    OpenThroughDialog(m_folder.Path(L"source.bin"));
    for (const HardName& name : kHardNames) {
        const CString strPath = m_folder.Path(name.pszName);
        SCOPED_TRACE(strPath);
        // Written before the save, so that a save that reached the look-alike would overwrite the
        // decoy and be seen below.
        m_folder.WriteLookAlike(name, kDecoy);
        // Nothing has that name yet: there is nothing to ask about replacing.
        EXPECT_STREQ(AnswerFileCommand(ID_FILE_SAVE_AS, strPath, IDNO), "");
        EXPECT_EQ(m_folder.Read(name.pszName), kMine);
        // Some names have no look-alike, and then there is no second file to compare.
        if (name.pszLookAlike) {
            EXPECT_EQ(m_folder.Read(name.pszLookAlike), kDecoy);
        }
        EXPECT_EQ(WideCaption(), std::wstring(name.pszName) + L" - Folio");
    }
}

TEST_F(NamesTest, TheCommandLineOpensTheFileNamed)
{
    for (const HardName& name : kHardNames) {
        const CString strPath = WriteHardName(name);
        SCOPED_TRACE(strPath);
        // SetUp or the round before has left a program running, and arguments are only taken at a
        // start.
        StopApp();
        StartApp({ strPath });
        // StartApp leaves m_pView null when the program does not start, and Shown would then go
        // through a null pointer.
        ASSERT_NE(m_pView, nullptr);
        EXPECT_EQ(Shown(), kMine);
        EXPECT_EQ(WideCaption(), std::wstring(name.pszName) + L" - Folio");
    }
}

// The shown window of a process that no other window owns.
struct FoundWindow {
    DWORD dwProcess;
    HWND hWnd;
};

// Callback for EnumWindows: FALSE ends the search, so the first match is kept. hWnd must be null
// at the start, or the search would stop at once with the old value.
BOOL CALLBACK FindMainWindow(HWND hWnd, LPARAM lParam)
{
    auto* pFound = reinterpret_cast<FoundWindow*>(lParam);
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcess);
    // Leaves out hidden windows, and dialogs and other popups that belong to another window of the
    // same process.
    if (dwProcess == pFound->dwProcess && ::IsWindowVisible(hWnd) && !::GetWindow(hWnd, GW_OWNER))
        pFound->hWnd = hWnd;
    return pFound->hWnd ? FALSE : TRUE;
}

TEST_F(NamesTest, TheProgramTakesANameFromItsOwnCommandLineExactly)
{
    // The real program, started as a shell starts it, with the name in UTF-16 on its command line.
    WriteHardName(kHardNames[0]);
    const CString strTests = AfxGetFileName(AfxGetModuleFileName());
    const CString strFolio = AfxGetModuleFileName().Left(AfxGetModuleFileName().GetLength() - strTests.GetLength()) +
                             "..\\..\\viewer\\Folio.exe";
    // The program path is passed separately, so the command line must bring its own first word.
    // The quotes keep a name with spaces in one argument, and the string is not const because
    // CreateProcessW may write into it.
    std::wstring strCommand = L"Folio.exe \"" + m_folder.Wide(kHardNames[0].pszName) + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(::CreateProcessW(testing_support::Utf16(strFolio).c_str(), &strCommand[0], nullptr, nullptr, FALSE, 0,
                                 nullptr, nullptr, &si, &pi))
        << strFolio;
    ::WaitForInputIdle(pi.hProcess, 30000);
    // The window is looked up by process id, since the program runs outside this process and
    // m_pFrame belongs to the harness's own copy.
    FoundWindow found = { pi.dwProcessId, nullptr };
    ::EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&found));
    ASSERT_NE(found.hWnd, nullptr);
    wchar_t szCaption[256] = {};
    ::GetWindowTextW(found.hWnd, szCaption, 256);
    EXPECT_EQ(std::wstring(szCaption), std::wstring(kHardNames[0].pszName) + L" - Folio");
    ::PostMessageW(found.hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(::WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
    // Starts at 1, so that a failed query is not taken for a normal exit.
    DWORD dwExit = 1;
    ::GetExitCodeProcess(pi.hProcess, &dwExit);
    EXPECT_EQ(dwExit, 0u);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
}

// Builds the list in three stages: three files opened and saved on exit, a fourth entry put into
// the registry while the program is stopped, and the whole read back at the next start. Writing
// the entry while the program ran would risk its being replaced by the save on exit.
TEST_F(NamesTest, RecentEntriesKeepAnyNameAnyLengthAndShowTheirAmpersands)
{
    const HardName ampersand = { L"R&D \u0444\u0430\u0439\u043B.bin", nullptr };
    for (const HardName& name : { kHardNames[0], kHardNames[6], ampersand })
        OpenThroughDialog(WriteHardName(name));
    StopApp();
    // A name longer than any buffer of MAX_PATH, written by another run.
    const CString strLong = "C:\\" + CString(std::string(300, 'x')) + "\\\xD0\xB4\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B.bin";
    // The size counts the terminating zero, as REG_SZ data should. The path is 3 + 300 + 1 + 10 +
    // 4 = 318 bytes, well over the 260 of MAX_PATH.
    ASSERT_EQ(::RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\Local AppWizard-Generated Applications\\Folio\\Recent File List",
                                "File4", REG_SZ, static_cast<LPCTSTR>(strLong), static_cast<DWORD>(strLong.GetLength() + 1)),
              ERROR_SUCCESS);
    StartApp();
    const CRecentFileList& list = *m_pApp->GetRecentFileList();
    ASSERT_EQ(list.GetSize(), 4);
    // The newest comes first, so the three files stand in the reverse of the order in which they
    // were opened.
    EXPECT_STREQ(list[0], m_folder.Path(ampersand.pszName));
    EXPECT_STREQ(list[1], m_folder.Path(kHardNames[6].pszName));
    EXPECT_STREQ(list[2], m_folder.Path(kHardNames[0].pszName));
    EXPECT_STREQ(list[3], strLong);
    // On the menu, the & is itself and not a shortcut's mark.
    EXPECT_EQ(MenuState(ID_FILE_MRU_FILE1), 0u);
    // MenuState has just run the update pass of this popup, so the text read here is up to date.
    wchar_t szItem[256] = {};
    ::GetMenuStringW(m_pFrame->GetMenu()->GetSubMenu(0)->m_hMenu, ID_FILE_MRU_FILE1, szItem, 256, MF_BYCOMMAND);
    const std::wstring strItem = szItem;
    EXPECT_EQ(strItem.substr(0, 3), L"&1 ");
    // Only the start and the end of the item are compared, which leaves open how the folder
    // between them is shown. The & of the name is doubled because a single one would mark the next
    // letter as a shortcut.
    EXPECT_EQ(strItem.substr(strItem.size() - wcslen(L"R&&D \u0444\u0430\u0439\u043B.bin")), L"R&&D \u0444\u0430\u0439\u043B.bin");
    // Each opens its own file, not its look-alike.
    for (const HardName& name : { kHardNames[0], kHardNames[6] }) {  // each the third, in turn
        // The list is R&D, name 6, name 0, long. Opening the third moves name 0 to the front and
        // gives name 0, R&D, name 6, long, so the same command opens name 6 in the second round.
        Command(ID_FILE_MRU_FILE1 + 2);
        EXPECT_EQ(WideCaption(), std::wstring(name.pszName) + L" - Folio");
        EXPECT_EQ(Shown(), kMine);
    }
    EXPECT_EQ(m_folder.Read(kHardNames[0].pszLookAlike), kDecoy);
}

TEST_F(NamesTest, ARecentEntryInUseStaysAndOneWhoseFileIsGoneLeaves)
{
    m_folder.Write(L"first.bin", { 1 });
    m_folder.Write(L"\u6587\u4EF6.bin", { 2, 2 });
    OpenThroughDialog(m_folder.Path(L"first.bin"));
    OpenThroughDialog(m_folder.Path(L"\u6587\u4EF6.bin"));
    // Share mode 0 refuses other opens of the file until the handle is closed, which stands in for
    // another program using it.
    HANDLE hLock = ::CreateFileW(m_folder.Wide(L"first.bin").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hLock, INVALID_HANDLE_VALUE);
    {
        // Kept in a block of its own, so that this closer is gone before the one below starts to
        // count.
        CDialogCloser closer;
        Command(ID_FILE_MRU_FILE1 + 1);
        EXPECT_STREQ(closer.LastText(), m_folder.Path(L"first.bin") + ": the file is in use by another program.");
        EXPECT_STREQ(closer.LastTitle(), "Folio");
    }
    ::CloseHandle(hLock);
    ASSERT_EQ(m_pApp->GetRecentFileList()->GetSize(), 2);
    EXPECT_STREQ((*m_pApp->GetRecentFileList())[1], m_folder.Path(L"first.bin"));
    // Opening moves first.bin to the front, so the other file is now the second entry and no
    // longer the one shown. It can then be deleted, and the same command below reaches it.
    Command(ID_FILE_MRU_FILE1 + 1);  // free again: it opens
    EXPECT_EQ(Shown(), std::vector<BYTE>{ 1 });

    ::DeleteFileW(m_folder.Wide(L"\u6587\u4EF6.bin").c_str());
    CDialogCloser closer;
    Command(ID_FILE_MRU_FILE1 + 1);
    // One report, and the entry leaves the list, unlike the locked file above, whose entry stayed
    // in its place.
    EXPECT_EQ(closer.Closed(), 1);
    ASSERT_EQ(m_pApp->GetRecentFileList()->GetSize(), 1);
    EXPECT_STREQ((*m_pApp->GetRecentFileList())[0], m_folder.Path(L"first.bin"));
}

TEST_F(NamesTest, ALongPathOpensAndSavesWhereTheSystemAllowsAndIsToldWhereItDoesNot)
{
    const std::wstring strPart(120, L'\u044F');  // 240 bytes a part: Linux, under Wine, takes 255 at most
    m_folder.MakeFolder(strPart.c_str());
    const std::wstring strName = strPart + L"\\" + strPart + L".bin";
    // The longer ending still fits: 240 bytes and the 10 of "-saved.bin" make 250, within the 255
    // for one part.
    const std::wstring strSaved = strPart + L"\\" + strPart + L"-saved.bin";
    m_folder.Write(strName.c_str(), kMine);
    const CString strPath = m_folder.Path(strName.c_str());
    // The system is asked instead of assumed: whether the file just written can be reached by its
    // plain path decides which set of results is expected below.
    const bool bLongNames = ::GetFileAttributesA(strPath) != INVALID_FILE_ATTRIBUTES;
    StopApp();
    {
        // Must exist before StartApp, because a report about the argument comes up while the
        // program starts.
        CDialogCloser closer;
        StartApp({ strPath });
        ASSERT_NE(m_pView, nullptr);
        if (bLongNames) {
            EXPECT_EQ(Shown(), kMine);
        } else {
            EXPECT_STREQ(closer.LastText(), strPath + ": the name is longer than the system allows.");
            // A file that cannot be opened does not stop the program: it shows its start values,
            // as with no argument.
            EXPECT_EQ(Shown(), StartValues());
        }
    }
    // A new closer, so that the text checked below can only come from the save.
    CDialogCloser closer;
    const BOOL bSaved = m_pView->GetDocument()->DoSave(m_folder.Path(strSaved.c_str()));
    EXPECT_EQ(bSaved, bLongNames);
    if (bLongNames) {
        EXPECT_EQ(m_folder.Read(strSaved.c_str()), kMine);
    } else {
        EXPECT_STREQ(closer.LastText(), m_folder.Path(strSaved.c_str()) + ": the name is longer than the system allows.");
        EXPECT_FALSE(m_folder.Exists(strSaved.c_str()));
    }
}

TEST_F(NamesTest, AFailedSaveSaysWhatIsWrongWithTheName)
{
    m_folder.MakeFolder(L"\u0444\u0430\u0439\u043B");
    // Lives in the temporary folder and not in m_folder, so that the check of Names at the end
    // sees just the folder made above and whatever a failed save left there.
    OpenThroughDialog(WriteFile("folio-names-save.bin", kMine));
    struct Case {
        CString strTarget;
        CString strMessage;
    };
    // Three ways for a target to fail: it is a folder, its parent does not exist, or it holds a
    // character (?) that Windows does not allow in a name. Each has a message of its own.
    const Case cases[] = {
        { m_folder.Path(L"\u0444\u0430\u0439\u043B"), m_folder.Path(L"\u0444\u0430\u0439\u043B") + " is a folder, not a file." },
        { m_folder.Path(L"missing\\x.bin"), m_folder.Path(L"missing\\x.bin") + ": the folder it names does not exist." },
        { m_folder.Path(L"a?b.bin"), m_folder.Path(L"a?b.bin") + ": the name is not one a file can have." },
    };
    for (const Case& c : cases) {
        // A closer for each case, so the count starts from zero and one box is expected every
        // time.
        CDialogCloser closer;
        EXPECT_FALSE(m_pView->GetDocument()->DoSave(c.strTarget));
        EXPECT_EQ(closer.Closed(), 1);
        EXPECT_STREQ(closer.LastText(), c.strMessage);
        EXPECT_STREQ(closer.LastTitle(), "Folio");
    }
    EXPECT_EQ(m_folder.Names(), std::vector<std::wstring>{ L"\u0444\u0430\u0439\u043B" });  // nothing left behind
    // After three failed saves the document still reads the file it was opened from.
    EXPECT_EQ(Shown(), kMine);
}

TEST_F(NamesTest, ADroppedFileOpensAsOpenWould)
{
    WriteHardName(kHardNames[2]);
    m_folder.Write(L"empty.bin", {});
    // Covers both drops, so the zero at the end says that neither the opened file nor the empty
    // one brought up a box.
    CDialogCloser closer;
    Drop({ m_folder.Wide(kHardNames[2].pszName) });
    EXPECT_EQ(Shown(), kMine);
    EXPECT_EQ(WideCaption(), std::wstring(kHardNames[2].pszName) + L" - Folio");
    EXPECT_STREQ((*m_pApp->GetRecentFileList())[0], m_folder.Path(kHardNames[2].pszName));
    // An empty file is passed over without a word, as Open passes it over.
    Drop({ m_folder.Wide(L"empty.bin") });
    EXPECT_EQ(Shown(), kMine);
    EXPECT_EQ(closer.Closed(), 0);
}

TEST_F(NamesTest, OfTwoFilesDroppedTheFirstOpensAndTheOtherIsReported)
{
    m_folder.Write(L"first.bin", kMine);
    m_folder.Write(L"\u6587\u4EF6.bin", kDecoy);
    CDialogCloser closer;
    // The order in the drop decides: the first name is opened, and the rest are only listed in the
    // message.
    Drop({ m_folder.Wide(L"first.bin"), m_folder.Wide(L"\u6587\u4EF6.bin") });
    EXPECT_EQ(Shown(), kMine);
    EXPECT_EQ(closer.Closed(), 1);
    EXPECT_STREQ(closer.LastText(), "Folio shows one file at a time. This one was not opened:\n\n" +
                                        m_folder.Path(L"\u6587\u4EF6.bin"));
    EXPECT_STREQ(closer.LastTitle(), "Folio");
}

TEST_F(NamesTest, ADropWhileASaveWaitsIsRefusedAsOtherInputIs)
{
    m_folder.Write(L"dropped.bin", kMine);
    // Set by the driver's step and read by the task's body, which need not run on the same thread.
    std::atomic<bool> bDropped{ false };
    CFolioTask task(m_pFrame);
    CModalDriver driver({ [&] {
        Drop({ m_folder.Wide(L"dropped.bin") });
        // Set only after Drop has returned. The frame has then handled the message, so the task
        // was still running the whole time.
        bDropped = true;
    } }, 30);
    // A task that waits until the drop has been handled, as a long save would still be running.
    EXPECT_TRUE(task.Run("Saving...", [&](ITaskProgress& progress) {
        // Reports no progress again and again to keep the task alive; it also ends if Continue
        // returns false, so a cancelled task does not hang the test.
        while (!bDropped && progress.Continue(0, 1))
            std::this_thread::yield();
    }));
    // A drop that had been taken would have changed the content shown and added a recent entry;
    // neither has happened.
    EXPECT_EQ(Shown(), StartValues());
    EXPECT_EQ(m_pApp->GetRecentFileList()->GetSize(), 0);
}

TEST_F(NamesTest, OfSeveralFilesNamedTheFirstOpensAndTheOthersAreReported)
{
    m_folder.Write(L"one.bin", kMine);
    m_folder.Write(L"two.bin", kDecoy);
    StopApp();
    CDialogCloser closer;
    // The third name has no file behind it and is still listed in the message, so being reported
    // does not depend on the file's being there.
    StartApp({ m_folder.Path(L"one.bin"), m_folder.Path(L"two.bin"), m_folder.Path(L"\u6587\u4EF6.bin") });
    ASSERT_NE(m_pView, nullptr);
    EXPECT_EQ(Shown(), kMine);
    EXPECT_EQ(closer.Closed(), 1);
    EXPECT_STREQ(closer.LastText(), "Folio shows one file at a time. These were not opened:\n\n" +
                                        m_folder.Path(L"two.bin") + "\n" + m_folder.Path(L"\u6587\u4EF6.bin"));
}

TEST_F(NamesTest, AnArgumentStartingWithASlashOrADashIsAFileWhenOneHasThatName)
{
    // Beside the test program, named from the root with forward slashes: from the current drive's
    // root on Windows, and under Wine the Unix path that drive Z: maps ("/work/.../slash.bin").
    const CString strProgram = AfxGetModuleFileName();
    const CString strFolder = strProgram.Left(strProgram.GetLength() - AfxGetFileName(strProgram).GetLength());
    const CString strSlashFile = strFolder + "folio-slash.bin";
    // Listed by hand because WriteFile, which does this for its own files, writes only to the
    // temporary folder.
    m_files.push_back(strSlashFile);
    testing_support::WriteFileBytes(testing_support::Utf16(strSlashFile), kDecoy);
    // Drops the drive and turns the slashes: C:\b\t\folio-slash.bin becomes /b/t/folio-slash.bin.
    // Such a path counts from the root of the current drive, which is why its case runs in
    // strFolder.
    std::string strSlash = strSlashFile.Mid(2).str();
    std::replace(strSlash.begin(), strSlash.end(), '\\', '/');
    m_folder.Write(L"-dash.bin", kMine);

    // The current folder belongs to the whole process. It is put back at the end for the tests
    // that follow, and because Windows does not let a folder be removed while a process has it as
    // its current one.
    wchar_t szCurrent[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, szCurrent);
    struct Case {
        CString strFolder;  // the current folder
        CString strArgument;
        std::vector<BYTE> shown;
    };
    // The first two arguments look like flags but name existing files, and these open. The last
    // two name none, and the program starts as if they had not been given, without a message.
    const Case cases[] = {
        { m_folder.Path(L""), "-dash.bin", kMine },
        { strFolder, CString(strSlash), kDecoy },
        { m_folder.Path(L""), "-nothing.bin", StartValues() },  // no such file: a flag, which Folio has none of
        { m_folder.Path(L""), "/p", StartValues() },
    };
    for (const Case& c : cases) {
        // Set before StartApp, since a relative name such as "-dash.bin" is looked up from the
        // folder that is current at the start.
        ASSERT_TRUE(::SetCurrentDirectoryA(c.strFolder));
        StopApp();
        CDialogCloser closer;
        StartApp({ c.strArgument });
        ASSERT_NE(m_pView, nullptr) << c.strArgument;
        EXPECT_EQ(Shown(), c.shown) << c.strArgument;
        EXPECT_EQ(closer.Closed(), 0) << c.strArgument;
    }
    ::SetCurrentDirectoryW(szCurrent);
}

}  // namespace
}  // namespace folio_tests
