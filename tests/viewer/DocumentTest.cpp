// The document paths: New after a file, the recent-file list across runs, Save and Save As.
#include "FolioHarness.h"

namespace folio_tests {
namespace {

using testing_support::CDialogCloser;
using testing_support::CModalDriver;
using testing_support::Pump;

TEST_F(FolioTest, NewBringsTheStartValuesBackAndKeepsTheOptions)
{
    OpenThroughDialog(WriteFile("folio-new.bin", { 4, 5, 6 }));
    Command(ID_FIELD_DEC);
    Command(ID_ENABLES);
    Command(ID_FILE_NEW);
    EXPECT_EQ(Shown(), StartValues());
    EXPECT_STREQ(Caption(), "Unknown Document - Folio");
    EXPECT_EQ(m_pGrid->GetGridStyle(), 0x452F23u | QCS_FIELD_DEC);
    EXPECT_FALSE(m_pView->IsGridEnabled());
    EXPECT_EQ(m_pView->GetGrid(), m_pGrid);  // the same control object
}

TEST_F(FolioTest, RecentFilesSurviveARestartInTheRegistry)
{
    std::vector<CString> paths;
    for (int i = 0; i < 5; ++i) {
        CString strName;
        strName.Format("folio-recent-%d.bin", i);
        paths.push_back(WriteFile(strName, { static_cast<BYTE>(i) }));
        OpenThroughDialog(paths.back());
    }
    StopApp();
    char szValue[MAX_PATH] = {};
    DWORD cbValue = sizeof(szValue);
    ASSERT_EQ(::RegGetValueA(HKEY_CURRENT_USER,
                             "Software\\Local AppWizard-Generated Applications\\Folio\\Recent File List", "File1",
                             RRF_RT_REG_SZ, nullptr, szValue, &cbValue),
              ERROR_SUCCESS);
    EXPECT_EQ(paths[4].CompareNoCase(szValue), 0);

    StartApp();
    CRecentFileList* pList = m_pApp->GetRecentFileList();
    ASSERT_EQ(pList->GetSize(), 4);  // four entries, the newest first
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((*pList)[i].CompareNoCase(paths[static_cast<size_t>(4 - i)]), 0) << i;
    EXPECT_EQ(MenuState(ID_FILE_MRU_FILE1), 0u);
    CMenu* pFile = m_pFrame->GetMenu()->GetSubMenu(0);
    EXPECT_STREQ(pFile->GetMenuString(ID_FILE_MRU_FILE1, MF_BYCOMMAND).Left(3), "&1 ");
    EXPECT_NE(pFile->GetMenuState(ID_FILE_MRU_FILE1 + 3, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(pFile->GetMenuState(ID_FILE_MRU_FILE1 + 4, MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST_F(FolioTest, SaveAsWritesTheBytesShownAndSaveWritesThemAgain)
{
    const std::vector<BYTE> bytes = { 0xDE, 0xAD, 0xBE, 0xEF };
    OpenThroughDialog(WriteFile("folio-source.bin", bytes));
    const CString strTarget = WriteFile("folio-saved.bin", { 0 });
    {
        CModalDriver driver({
            [&] { AnswerFileDialog(strTarget); },
            [&] { // "already exists, replace?"
                  if (HWND hBox = testing_support::FindThreadDialog())
                      ::PostMessageA(hBox, WM_COMMAND, IDYES, 0); },
        }, 100);
        Command(ID_FILE_SAVE_AS);
        Pump();
    }
    EXPECT_EQ(ReadFile(strTarget), bytes);
    EXPECT_STREQ(Caption(), "folio-saved.bin - Folio");

    // Save goes to the document's file without asking.
    const CString strPath = m_pView->GetDocument()->GetPathName();
    ::DeleteFileA(strPath);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(ReadFile(strPath), bytes);
}

// Save As of a file of many pieces writes it whole under the new name: every byte where it
// was, at the pieces' edges and in the short last piece too.
TEST_F(FolioTest, ALargeSparseFileSavedAsAnotherIsTheSameByteForByte)
{
    const ULONGLONG nSize = (ULONGLONG(64) << 20) + 3;
    std::vector<std::pair<ULONGLONG, BYTE>> placed = { { 0, 0x01 }, { nSize - 1, 0xFF } };
    for (ULONGLONG nEdge : { ULONGLONG(1) << 16, ULONGLONG(1) << 20, ULONGLONG(4) << 20, ULONGLONG(16) << 20, ULONGLONG(64) << 20 })
        placed.insert(placed.end(), { { nEdge - 1, 0xA5 }, { nEdge, 0x5A } });
    const CString strSource = WriteSparseFile("folio-large-source.bin", nSize, placed);
    OpenThroughDialog(strSource);
    const CString strTarget = WriteFile("folio-large-saved.bin", {});
    ::DeleteFileA(strTarget);  // a new name: nothing to replace
    EXPECT_STREQ(AnswerFileCommand(ID_FILE_SAVE_AS, strTarget, IDOK), "");
    EXPECT_TRUE(ReadFile(strTarget) == ReadFile(strSource));
    EXPECT_STREQ(Caption(), "folio-large-saved.bin - Folio");
}

TEST_F(FolioTest, AFailedSaveLeavesTheOldFileAsItWasAndSaysWhy)
{
    const std::vector<BYTE> old = { 1, 2, 3, 4, 5 };
    const CString strPath = WriteFile("folio-keep.bin", old);
    StopApp();
    StartApp({ strPath });
    ASSERT_NE(m_pView, nullptr);
    Command(ID_FIELD_HEX);  // the view's state changes, the file must not
    // Another program holds the file and will not let it be written: it cannot take the bytes.
    HANDLE hLock = ::CreateFileA(strPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hLock, INVALID_HANDLE_VALUE);
    CDialogCloser closer;
    Command(ID_FILE_SAVE);
    ::CloseHandle(hLock);
    EXPECT_EQ(closer.Closed(), 1);
    EXPECT_NE(closer.LastText().Find("folio-keep.bin"), -1);
    EXPECT_EQ(ReadFile(strPath), old);
    EXPECT_EQ(Shown(), old);  // and the file is still the one shown
    EXPECT_TRUE(NewFilesBeside(strPath).empty());  // and no new file is left beside it
}

}  // namespace
}  // namespace folio_tests
