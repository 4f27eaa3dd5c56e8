// Saving safely: every fault leaves the old file whole and no new file beside it; a save keeps
// what the file was (its attributes, protection, permissions, identity and links), tells
// before it overwrites another program's changes, and keeps the undo history.
#include "FolioHarness.h"
#include "SaveFile.h"

namespace folio_tests {
namespace {

using testing_support::CModalDriver;
using testing_support::Pump;

const std::vector<BYTE> kOld = { 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17 };

class SaveTest : public FolioTest {
protected:
    // The file on the command line, its first value typed over with EE.
    void OpenAndEdit(const CString& strPath)
    {
        StopApp();
        StartApp({ strPath });
        ASSERT_NE(m_pView, nullptr);
        TypeAt(0, "EE");
        ASSERT_EQ(Shown()[0], 0xEE);
    }
    static std::vector<BYTE> Edited(std::vector<BYTE> bytes)
    {
        bytes[0] = 0xEE;
        return bytes;
    }
    // The file's identity and link count, as the system gives them.
    static BY_HANDLE_FILE_INFORMATION IdentityOf(LPCTSTR lpszPath)
    {
        BY_HANDLE_FILE_INFORMATION info = {};
        HANDLE hFile = ::CreateFileA(lpszPath, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
        ::GetFileInformationByHandle(hFile, &info);
        ::CloseHandle(hFile);
        return info;
    }
    static std::vector<BYTE> AccessListOf(LPCTSTR lpszPath)
    {
        DWORD nNeeded = 0;
        ::GetFileSecurityA(lpszPath, DACL_SECURITY_INFORMATION, nullptr, 0, &nNeeded);
        std::vector<BYTE> sd(nNeeded);
        if (!nNeeded || !::GetFileSecurityA(lpszPath, DACL_SECURITY_INFORMATION, sd.data(), nNeeded, &nNeeded))
            sd.clear();
        return sd;
    }
    // Runs the program that starts a save of lpszPath and ends itself half-way; its exit code.
    static DWORD RunKilledSave(LPCTSTR lpszPath, LPCTSTR lpszWhere)
    {
        char szSelf[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, szSelf, MAX_PATH);
        CString strLine;
        strLine.Format("\"%sfolio_killed_save.exe\" \"%s\" %s",
                       static_cast<LPCTSTR>(CString(szSelf).Left(CString(szSelf).GetLength() - AfxGetFileName(szSelf).GetLength())),
                       lpszPath, lpszWhere);
        return RunProcess(strLine);
    }
    void ExpectWholeAndAlone(LPCTSTR lpszPath, const std::vector<BYTE>& want)
    {
        EXPECT_EQ(ReadFile(lpszPath), want);
        EXPECT_TRUE(NewFilesBeside(lpszPath).empty());
    }
};

TEST_F(SaveTest, AReadOnlyTargetIsNotReplacedAndSaveAsIsOffered)
{
    const CString strPath = WriteFile("folio-readonly.bin", kOld);
    ASSERT_TRUE(::SetFileAttributesA(strPath, FILE_ATTRIBUTE_READONLY));
    StopApp();
    StartApp({ strPath });
    ASSERT_NE(m_pView, nullptr);
    // Opened read-only at once, as it cannot be written; the user may still choose to edit.
    EXPECT_TRUE(static_cast<CFolioDoc*>(m_pView->GetDocument())->IsReadOnly());
    Command(ID_FILE_READ_ONLY);
    TypeAt(0, "EE");
    const std::vector<CString> texts = Answering({ IDNO }, [&] { Command(ID_FILE_SAVE); });
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].Find("folio-readonly.bin is marked read-only"), -1) << texts[0];
    EXPECT_NE(texts[0].Find("another name"), -1) << texts[0];
    EXPECT_EQ(::GetFileAttributesA(strPath) & FILE_ATTRIBUTE_READONLY, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    ExpectWholeAndAlone(strPath, kOld);
    EXPECT_TRUE(m_pView->GetDocument()->IsModified());

    // Yes offers Save As: the bytes go to the other name, and the read-only file stays as it was.
    const CString strOther = WriteFile("folio-readonly-other.bin", {});
    ::DeleteFileA(strOther);
    {
        CModalDriver driver({ [] { ::PostMessageA(testing_support::FindThreadDialog(), WM_COMMAND, IDYES, 0); },
                              [&] { AnswerFileDialog(strOther); } }, 100);
        Command(ID_FILE_SAVE);
        Pump();
    }
    EXPECT_EQ(ReadFile(strOther), Edited(kOld));
    EXPECT_STREQ(m_pView->GetDocument()->GetPathName(), strOther);
    ExpectWholeAndAlone(strPath, kOld);
    ::SetFileAttributesA(strPath, FILE_ATTRIBUTE_NORMAL);
}

TEST_F(SaveTest, TheFileKeepsItsIdentityAttributesProtectionAndPermissions)
{
    const CString strPath = WriteFile("folio-private.bin", kOld);
    // Private to its owner, and hidden.
    SECURITY_DESCRIPTOR sd = {};
    ::InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
    BYTE aclBuffer[256] = {};
    auto* pAcl = reinterpret_cast<PACL>(aclBuffer);
    ::InitializeAcl(pAcl, sizeof(aclBuffer), ACL_REVISION);
    HANDLE hToken = nullptr;
    ::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &hToken);
    BYTE userBuffer[256] = {};
    DWORD nUser = sizeof(userBuffer);
    ::GetTokenInformation(hToken, TokenUser, userBuffer, nUser, &nUser);
    ::CloseHandle(hToken);
    ::AddAccessAllowedAce(pAcl, ACL_REVISION, FILE_GENERIC_READ | FILE_GENERIC_WRITE, reinterpret_cast<TOKEN_USER*>(userBuffer)->User.Sid);
    ::SetSecurityDescriptorDacl(&sd, TRUE, pAcl, FALSE);
    ASSERT_TRUE(::SetFileSecurityA(strPath, DACL_SECURITY_INFORMATION, &sd));
    ASSERT_TRUE(::SetFileAttributesA(strPath, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    const bool bWine = !UnixPathOf(strPath).IsEmpty();
    if (bWine) {
        ASSERT_TRUE(RunUnix("chmod 600 '" + UnixPathOf(strPath) + "'"));
    }
    const std::vector<BYTE> protection = AccessListOf(strPath);
    const BY_HANDLE_FILE_INFORMATION before = IdentityOf(strPath);

    OpenAndEdit(strPath);
    Command(ID_FILE_SAVE);
    ExpectWholeAndAlone(strPath, Edited(kOld));
    const BY_HANDLE_FILE_INFORMATION after = IdentityOf(strPath);
    EXPECT_EQ(after.nFileIndexLow, before.nFileIndexLow);  // the same file, not another in its place
    EXPECT_EQ(after.nFileIndexHigh, before.nFileIndexHigh);
    EXPECT_EQ(::GetFileAttributesA(strPath), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(AccessListOf(strPath), protection);
    if (!bWine)
        return;
    EXPECT_STREQ(UnixModeOf(strPath), "600");  // still readable by its owner alone
    // An executable keeps its bit, which Windows' own calls do not even show.
    ASSERT_TRUE(RunUnix("chmod 750 '" + UnixPathOf(strPath) + "'"));
    TypeAt(1, "EE");
    Command(ID_FILE_SAVE);
    EXPECT_STREQ(UnixModeOf(strPath), "750");
}

TEST_F(SaveTest, ASymbolicLinkStaysALinkAndItsTargetGetsTheBytes)
{
    // The name first: were it still a link from a run cut short, the target is written after it.
    const CString strLink = WriteFile("folio-link.bin", {});
    const CString strTarget = WriteFile("folio-link-target.bin", kOld);
    const CString strUnixLink = UnixPathOf(strLink);
    if (strUnixLink.IsEmpty())
        GTEST_SKIP() << "the link is made on Wine's Linux side";
    ASSERT_TRUE(RunUnix("ln -sf '" + UnixPathOf(strTarget) + "' '" + strUnixLink + "'"));
    OpenAndEdit(strLink);
    Command(ID_FILE_SAVE);
    ExpectWholeAndAlone(strTarget, Edited(kOld));
    EXPECT_TRUE(NewFilesBeside(strLink).empty());
    // Still a link: the shell says so, and it leads to the target.
    const CString strMark = strLink + ".islink";
    ASSERT_TRUE(RunUnix("[ -L '" + strUnixLink + "' ] && touch '" + UnixPathOf(strMark) + "'"));
    EXPECT_NE(::GetFileAttributesA(strMark), INVALID_FILE_ATTRIBUTES);
    ::DeleteFileA(strMark);
    EXPECT_EQ(ReadFile(strLink), Edited(kOld));
}

TEST_F(SaveTest, AFileWithSeveralHardLinksStaysLinked)
{
    const CString strPath = WriteFile("folio-hard.bin", kOld);
    const CString strOther = WriteFile("folio-hard-other.bin", {});
    ::DeleteFileA(strOther);
    ASSERT_TRUE(::CreateHardLinkA(strOther, strPath, nullptr));
    OpenAndEdit(strPath);
    Command(ID_FILE_SAVE);
    ExpectWholeAndAlone(strPath, Edited(kOld));
    EXPECT_EQ(ReadFile(strOther), Edited(kOld));  // the other name reads the same bytes
    EXPECT_EQ(IdentityOf(strPath).nNumberOfLinks, 2u);
}

TEST_F(SaveTest, AFileChangedSinceItWasReadIsNotOverwrittenSilently)
{
    const CString strPath = WriteFile("folio-changed.bin", kOld);
    OpenAndEdit(strPath);
    // Another program appends to the file.
    std::vector<BYTE> changed = kOld;
    changed.push_back(0x99);
    HANDLE hOther = ::CreateFileA(strPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hOther, INVALID_HANDLE_VALUE);
    DWORD nWritten = 0;
    ::WriteFile(hOther, &changed.back(), 1, &nWritten, nullptr);
    ::CloseHandle(hOther);

    std::vector<CString> texts = Answering({ IDNO }, [&] { Command(ID_FILE_SAVE); });
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].Find("changed by another program"), -1) << texts[0];
    ExpectWholeAndAlone(strPath, changed);
    EXPECT_TRUE(m_pView->GetDocument()->IsModified());
    // Saved over it when the user says so.
    texts = Answering({ IDYES }, [&] { Command(ID_FILE_SAVE); });
    EXPECT_EQ(texts.size(), 1u);
    ExpectWholeAndAlone(strPath, Edited(kOld));
    EXPECT_FALSE(m_pView->GetDocument()->IsModified());
}

TEST_F(SaveTest, ASaveKilledWhileItWritesLeavesTheOldFileWholeAndNothingBeside)
{
    const CString strPath = WriteFile("folio-killed.bin", kOld);
    ASSERT_EQ(RunKilledSave(strPath, "write"), 3u);
    ExpectWholeAndAlone(strPath, kOld);
}

TEST_F(SaveTest, TheNewFileOfASaveKilledWhileTheTargetTookTheBytesGoesWithTheNextSave)
{
    const CString strPath = WriteFile("folio-killed-commit.bin", kOld);
    ASSERT_EQ(RunKilledSave(strPath, "commit"), 3u);
    // The target was being written: the new file beside it holds the bytes whole.
    ASSERT_EQ(NewFilesBeside(strPath).size(), 1u);
    EXPECT_EQ(ReadFile(NewFilesBeside(strPath)[0]).size(), std::size_t(16) << 20);
    OpenAndEdit(strPath);
    const std::vector<BYTE> saved = Shown();
    Command(ID_FILE_SAVE);
    ExpectWholeAndAlone(strPath, saved);
}

TEST_F(SaveTest, AWriteThatFailsLeavesTheOldFileWholeAndNothingBeside)
{
    // What a full disk does to a save: a write of the new file fails part way. Here the bytes
    // to write stop coming, the same path out.
    class CFailingSource : public IQuadrilleSource {
    public:
        std::uint64_t GetSize() const override { return std::uint64_t(12) << 20; }
        std::size_t Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
        {
            std::fill_n(pBuffer, nCount, static_cast<std::uint8_t>(0x5A));
            return nPosition == 0 ? nCount : nCount / 2;
        }
    } failing;
    class CGoOn : public ITaskProgress {
    public:
        bool Continue(std::uint64_t, std::uint64_t) override { return true; }
    } goOn;
    const CString strPath = WriteFile("folio-failing.bin", kOld);
    try {
        CPendingSave save(strPath);
        save.Write(failing, goOn);
        ADD_FAILURE() << "the write went through";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::hardIO);
        EXPECT_STREQ(e->m_strFileName, strPath);  // the user knows the target, not the new file
        e->Delete();
    }
    ExpectWholeAndAlone(strPath, kOld);

    // In Folio: the file shown is cut short by another program, so its bytes cannot be read.
    const std::vector<BYTE> big(256 * 1024, 0x33);
    const CString strShown = WriteFile("folio-cut.bin", big);
    OpenAndEdit(strShown);
    HANDLE hOther = ::CreateFileA(strShown, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
    LARGE_INTEGER at = {};
    at.QuadPart = 1000;
    ::SetFilePointerEx(hOther, at, nullptr, FILE_BEGIN);
    ::SetEndOfFile(hOther);
    ::CloseHandle(hOther);
    const std::vector<BYTE> cut(big.begin(), big.begin() + 1000);
    const std::vector<CString> texts = Answering({ IDYES, IDOK }, [&] { Command(ID_FILE_SAVE); });
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[1].Find("input/output error"), -1) << texts[1];
    ExpectWholeAndAlone(strShown, cut);
}

TEST_F(SaveTest, AFolderThatCannotBeWrittenIsReportedAndGetsNothing)
{
    const CString strTarget = "Z:\\proc\\folio-nowhere.bin";
    if (::GetFileAttributesA("Z:\\proc") == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "a place no one may write to, on Wine's Linux side";
    TypeAt(3, "EE");
    // As Save As does once its dialog has the name.
    const std::vector<CString> texts = Answering({ IDOK }, [&] { m_pView->GetDocument()->DoSave(strTarget); });
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].Find("folio-nowhere.bin"), -1) << texts[0];
    EXPECT_EQ(::GetFileAttributesA(strTarget), INVALID_FILE_ATTRIBUTES);
    EXPECT_STREQ(Caption(), "Unknown Document* - Folio");
}

TEST_F(SaveTest, ATargetHeldAgainstWritingIsReportedStaysWholeAndSavesOnceLetGo)
{
    const CString strPath = WriteFile("folio-held.bin", kOld);
    OpenAndEdit(strPath);
    // Another program reads the file and lets no one write to it meanwhile (a share mode holds
    // against every other open, whichever process made it).
    HANDLE hHolder = ::CreateFileA(strPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hHolder, INVALID_HANDLE_VALUE);
    const std::vector<CString> texts = Answering({ IDOK }, [&] { Command(ID_FILE_SAVE); });
    ::CloseHandle(hHolder);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].Find("folio-held.bin"), -1) << texts[0];
    ExpectWholeAndAlone(strPath, kOld);
    EXPECT_TRUE(m_pView->GetDocument()->IsModified());
    EXPECT_EQ(Shown(), Edited(kOld));

    Command(ID_FILE_SAVE);
    ExpectWholeAndAlone(strPath, Edited(kOld));
    EXPECT_FALSE(m_pView->GetDocument()->IsModified());
}

TEST_F(SaveTest, ACancelledSaveLeavesTheOldFileWhole)
{
    const CString strPath = WriteSparseFile("folio-cancel.bin", 64 << 20, { { 5, 0x55 } });
    OpenAndEdit(strPath);
    // Escape is waiting when the save begins: the first piece has not gone when it is read.
    ::PostMessageA(m_pGrid->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
    Command(ID_FILE_SAVE);
    EXPECT_TRUE(m_pView->GetDocument()->IsModified());
    EXPECT_TRUE(NewFilesBeside(strPath).empty());
    const std::vector<BYTE> head = ReadFile(strPath);
    ASSERT_EQ(head.size(), std::size_t(64) << 20);
    EXPECT_EQ(head[0], 0);
    EXPECT_EQ(head[5], 0x55);
}

TEST_F(SaveTest, ASaveKeepsTheUndoHistory)
{
    const CString strPath = WriteFile("folio-history.bin", kOld);
    OpenAndEdit(strPath);
    TypeAt(7, "77");
    Command(ID_FILE_SAVE);
    EXPECT_STREQ(Caption(), "folio-history.bin - Folio");
    std::vector<BYTE> saved = Edited(kOld);
    saved[7] = 0x77;
    EXPECT_EQ(ReadFile(strPath), saved);
    // Undone after the save: the document differs from the file again, and the caret is back.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Shown()[7], 0x17);
    EXPECT_STREQ(Caption(), "folio-history.bin* - Folio");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Shown(), kOld);
    LONGLONG nFirst = -1, nLast = -1;
    m_pGrid->GetSelection64(nFirst, nLast);
    EXPECT_EQ(nFirst, 0);
    Command(ID_EDIT_REDO);
    Command(ID_EDIT_REDO);
    EXPECT_EQ(Shown(), saved);
    EXPECT_FALSE(m_pView->GetDocument()->IsModified());
}

TEST_F(SaveTest, ADocumentWithoutAViewSavesItsOwnBytes)
{
    const CString strPath = WriteFile("folio-viewless.bin", kOld);
    CFolioDoc doc;
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc.OnSaveDocument(strPath));
    EXPECT_EQ(ReadFile(strPath), StartValues());
    EXPECT_TRUE(NewFilesBeside(strPath).empty());
}

}  // namespace
}  // namespace folio_tests
