// File names and file errors in the window layer: the process runs in the UTF-8 code page, so
// every name reaches the system as it was given, however its characters look to an older code
// page; long names go as far as the system lets them; each failure is told in words of its own.
#include "ScratchFolder.h"

#include "fw/AppLink.h"
#include "fw/File.h"
#include "TestWindows.h"

#include <gtest/gtest.h>

namespace {

using testing_support::CScratchFolder;

TEST(FileNames, TheProgramDeclaresTheUtf8CodePage)
{
    EXPECT_NE(::FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24)), nullptr);  // the manifest
    EXPECT_EQ(::GetACP(), static_cast<UINT>(CP_UTF8));
}

TEST(FileNames, EveryNameReachesTheSystemExactly)
{
    for (const testing_support::HardName& name : testing_support::kHardNames) {
        CScratchFolder folder;
        const CString strPath = folder.Path(name.pszName);
        SCOPED_TRACE(strPath);
        const std::vector<BYTE> decoy = { 'd', 'e', 'c', 'o', 'y' };
        folder.WriteLookAlike(name, decoy);
        {
            CFile file(strPath, CFile::modeWrite | CFile::modeCreate);
            file.Write("mine", 4);
        }
        EXPECT_EQ(folder.Read(name.pszName), (std::vector<BYTE>{ 'm', 'i', 'n', 'e' }));
        if (name.pszLookAlike) {
            EXPECT_EQ(folder.Read(name.pszLookAlike), decoy);
        }
        CFile file(strPath, CFile::modeRead);
        char szRead[8] = {};
        EXPECT_EQ(file.Read(szRead, sizeof(szRead)), 4u);
        EXPECT_STREQ(szRead, "mine");
        EXPECT_STREQ(AfxGetFullPathName(strPath), strPath);
        EXPECT_STREQ(AfxGetFileName(strPath), testing_support::Utf8(name.pszName));
    }
}

TEST(FileNames, TheFileBesideATargetIsMadeInTheTargetsOwnFolder)
{
    CScratchFolder folder;
    folder.MakeFolder(L"\u6587\u4EF6");
    const CString strTemp = AfxCreateFileBeside(folder.Path(L"\u6587\u4EF6\\target.bin"));
    EXPECT_STREQ(strTemp.Left(folder.Path(L"\u6587\u4EF6\\").GetLength()), folder.Path(L"\u6587\u4EF6\\"));
    EXPECT_STREQ(AfxGetFileName(strTemp).Left(3), "sav");
    const DWORD dwAttributes = ::GetFileAttributesA(strTemp);
    EXPECT_TRUE(dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_TRUE(::DeleteFileA(strTemp));
    // Beside a target in a folder that does not exist there is no file to make.
    try {
        AfxCreateFileBeside(folder.Path(L"missing\\target.bin"));
        ADD_FAILURE() << "made a file in a missing folder";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::badPath);
        EXPECT_STREQ(e->m_strFileName, folder.Path(L"missing\\target.bin"));
        e->Delete();
    }
}

// What opening a name for reading says when it fails: the name, and why.
CString OpenFailure(const CString& strPath)
{
    CFileException error;
    CFile file;
    if (file.Open(strPath, CFile::modeRead, &error))
        return "opened";
    return error.GetErrorMessage();
}

TEST(FileErrors, EachFailureIsToldInWordsOfItsOwn)
{
    CScratchFolder folder;
    folder.MakeFolder(L"\u0444\u0430\u0439\u043B");
    const CString strMissing = folder.Path(L"missing.bin");
    const CString strNoFolder = folder.Path(L"nowhere\\missing.bin");
    const CString strFolder = folder.Path(L"\u0444\u0430\u0439\u043B");
    const CString strBadName = folder.Path(L"a?b.bin");
    EXPECT_STREQ(OpenFailure(strMissing), strMissing + ": the file was not found.");
    EXPECT_STREQ(OpenFailure(strNoFolder), strNoFolder + ": the folder it names does not exist.");
    EXPECT_STREQ(OpenFailure(strFolder), strFolder + " is a folder, not a file.");
    EXPECT_STREQ(OpenFailure(strFolder + "\\"), strFolder + "\\ is a folder, not a file.");
    EXPECT_STREQ(OpenFailure(strBadName), strBadName + ": the name is not one a file can have.");

    // Failures a test cannot bring about, as the system reports them.
    struct Case {
        LONG lOsError;
        const char* pszMessage;
    };
    const Case cases[] = {
        { ERROR_DISK_FULL, "C:\\x.bin: the disk is full." },
        { ERROR_HANDLE_DISK_FULL, "C:\\x.bin: the disk is full." },
        { ERROR_FILENAME_EXCED_RANGE, "C:\\x.bin: the name is longer than the system allows." },
        { ERROR_SHARING_VIOLATION, "C:\\x.bin: the file is in use by another program." },
    };
    for (const Case& c : cases) {
        const CFileException error(CFileException::CauseOf(c.lOsError, "C:\\x.bin"), c.lOsError, "C:\\x.bin");
        EXPECT_STREQ(error.GetErrorMessage(), c.pszMessage) << c.lOsError;
    }
    // One the layer has no words for is told in the system's, with its number.
    const CFileException other(CFileException::CauseOf(ERROR_NOT_ENOUGH_QUOTA, "C:\\x.bin"), ERROR_NOT_ENOUGH_QUOTA, "C:\\x.bin");
    EXPECT_EQ(other.GetErrorMessage().Find("unexpected"), -1);
    EXPECT_NE(other.GetErrorMessage().Find("error 1816"), -1) << other.GetErrorMessage();
}

TEST(FileErrors, ALongNameOpensWhereTheSystemTakesItAndIsToldWhereItDoesNot)
{
    CScratchFolder folder;
    const std::wstring strPart(120, L'\u00E9');  // 240 bytes a part: Linux, under Wine, takes 255 at most
    folder.MakeFolder(strPart.c_str());
    const std::wstring strName = strPart + L"\\" + strPart + L".bin";
    folder.Write(strName.c_str(), { 'l', 'o', 'n', 'g' });
    const CString strPath = folder.Path(strName.c_str());
    ASSERT_GT(folder.Wide(strName.c_str()).size(), static_cast<size_t>(MAX_PATH));
    // Whether the system's 8-bit calls take names past MAX_PATH (Windows with long paths
    // enabled) or not (Wine, older Windows).
    const bool bLongNames = ::GetFileAttributesA(strPath) != INVALID_FILE_ATTRIBUTES;
    if (bLongNames) {
        CFile file(strPath, CFile::modeRead);
        char szRead[8] = {};
        EXPECT_EQ(file.Read(szRead, sizeof(szRead)), 4u);
        EXPECT_STREQ(szRead, "long");
        EXPECT_STREQ(AfxGetFullPathName(strPath), strPath);
    } else {
        EXPECT_STREQ(OpenFailure(strPath), strPath + ": the name is longer than the system allows.");
    }
}

TEST(FileErrors, ReportsAreTitledWithTheProgramsName)
{
    testing_support::CDialogCloser closer;
    CFileException(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "C:\\x.bin").ReportError();
    EXPECT_EQ(closer.Closed(), 1);
    EXPECT_STREQ(closer.LastText(), "C:\\x.bin: the file was not found.");
    EXPECT_STREQ(closer.LastTitle(), AfxGetAppTitle());
    EXPECT_STREQ(AfxGetAppTitle(), "framework_window_tests");  // no application: the program's file
}

}  // namespace
