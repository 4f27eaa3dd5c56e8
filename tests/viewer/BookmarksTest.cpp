// Bookmarks: set and removed at the caret, visited in turn round the ends, named, deleted and
// gone to in their dialog, marked in the grid, and kept per file across runs.
#include "FolioHarness.h"

namespace folio_tests {
namespace {

using testing_support::CModalDriver;
using testing_support::PressKeyWith;
using testing_support::Pump;

class BookmarksTest : public FolioTest {
protected:
    void SetCaret(LONGLONG nIndex) { m_pGrid->SetSelection64(nIndex, -1, TRUE); }
    LONGLONG Caret() const
    {
        LONGLONG nFirst = 0, nLast = 0;
        m_pGrid->GetSelection64(nFirst, nLast);
        return nFirst;
    }
    void Toggle(LONGLONG nIndex)
    {
        SetCaret(nIndex);
        PressKeyWith(m_pGrid->m_hWnd, VK_F2, true);
    }
    LONGLONG Next(bool bBackward)
    {
        PressKeyWith(m_pGrid->m_hWnd, VK_F2, false, bBackward);
        return Caret();
    }
    std::vector<LONGLONG> Marked() const { return m_pGrid->GetBookmarks(); }
    // The Bookmarks dialog, driven by the steps given after it has opened.
    void RunDialog(std::vector<std::function<void(HWND)>> steps)
    {
        std::vector<std::function<void()>> driven;
        for (auto& step : steps)
            driven.push_back([step] { step(testing_support::FindThreadDialog()); });
        CModalDriver driver(std::move(driven), 60);
        Command(ID_EDIT_BOOKMARKS);
        Pump();
    }
    static std::vector<CString> ListItems(HWND hDialog)
    {
        std::vector<CString> items;
        HWND hList = ::GetDlgItem(hDialog, IDC_BOOKMARK_LIST);
        const int nCount = static_cast<int>(::SendMessageA(hList, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < nCount; ++i) {
            char szItem[256] = {};
            ::SendMessageA(hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(szItem));
            items.push_back(szItem);
        }
        return items;
    }
    static void Click(HWND hDialog, int nID)
    {
        ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, nID)));
    }
};

TEST_F(BookmarksTest, SetVisitedInTurnAndRemovedAtTheCaret)
{
    OpenThroughDialog(WriteFile("folio-marks.bin", std::vector<BYTE>(100, 7)));
    Toggle(20);
    Toggle(5);
    Toggle(70);
    EXPECT_EQ(Marked(), (std::vector<LONGLONG>{ 5, 20, 70 }));
    SetCaret(0);
    EXPECT_EQ(Next(false), 5);
    EXPECT_EQ(Next(false), 20);
    EXPECT_EQ(Next(false), 70);
    EXPECT_EQ(Next(false), 5);  // round past the end
    EXPECT_EQ(Next(true), 70);  // and back past the start
    EXPECT_EQ(Next(true), 20);
    Toggle(20);
    EXPECT_EQ(Marked(), (std::vector<LONGLONG>{ 5, 70 }));

    // Words: the marks stand on the words holding the bookmarked bytes.
    Command(ID_WORD_DATA);
    Pump();
    EXPECT_EQ(Marked(), (std::vector<LONGLONG>{ 2, 35 }));
    SetCaret(0);
    EXPECT_EQ(Next(false), 2);
}

TEST_F(BookmarksTest, TheyAreKeptPerFileAcrossRuns)
{
    const CString strFirst = WriteFile("folio-marks-1.bin", std::vector<BYTE>(64, 1));
    const CString strSecond = WriteFile("folio-marks-2.bin", std::vector<BYTE>(64, 2));
    OpenThroughDialog(strFirst);
    Toggle(3);
    Toggle(40);
    OpenThroughDialog(strSecond);
    EXPECT_TRUE(Marked().empty());
    Toggle(9);
    StopApp();

    StartApp();
    OpenThroughDialog(strFirst);
    EXPECT_EQ(Marked(), (std::vector<LONGLONG>{ 3, 40 }));
    OpenThroughDialog(strSecond);
    EXPECT_EQ(Marked(), (std::vector<LONGLONG>{ 9 }));
    // The last one removed takes the file's entry with it.
    Toggle(9);
    char szValue[64] = {};
    DWORD cbValue = sizeof(szValue);
    EXPECT_NE(::RegGetValueA(HKEY_CURRENT_USER, "Software\\Local AppWizard-Generated Applications\\Folio\\Bookmarks",
                             strSecond, RRF_RT_REG_SZ, nullptr, szValue, &cbValue),
              ERROR_SUCCESS);

    // A file cut short since loses the bookmarks past its end.
    StopApp();
    WriteFile("folio-marks-1.bin", std::vector<BYTE>(20, 1));
    StartApp();
    OpenThroughDialog(strFirst);
    EXPECT_EQ(Marked(), (std::vector<LONGLONG>{ 3 }));
}

TEST_F(BookmarksTest, TheDialogNamesDeletesAndGoesTo)
{
    OpenThroughDialog(WriteFile("folio-marks-dlg.bin", std::vector<BYTE>(300, 0)));
    Toggle(0x10);
    Toggle(0x120);
    Toggle(0x30);
    std::vector<CString> items;
    RunDialog({
        [&](HWND hDlg) { items = ListItems(hDlg); },
        [&](HWND hDlg) {
            // The one at the caret is chosen; a new name with Enter in the name box.
            ::SetDlgItemTextA(hDlg, IDC_BOOKMARK_NAME, "header");
            ::SetFocus(::GetDlgItem(hDlg, IDC_BOOKMARK_NAME));
            ::SendMessageA(hDlg, WM_COMMAND, IDOK, 0);
        },
        [&](HWND hDlg) {
            ::SendMessageA(::GetDlgItem(hDlg, IDC_BOOKMARK_LIST), LB_SETCURSEL, 0, 0);
            Click(hDlg, IDC_BOOKMARK_DELETE);
        },
        [&](HWND hDlg) {
            items.push_back("--");
            for (const CString& str : ListItems(hDlg))
                items.push_back(str);
            ::SendMessageA(::GetDlgItem(hDlg, IDC_BOOKMARK_LIST), LB_SETCURSEL, 1, 0);
            ::SetFocus(::GetDlgItem(hDlg, IDC_BOOKMARK_LIST));
            Click(hDlg, IDOK);
        },
    });
    const std::vector<CString> want = {
        "0x00000010  Bookmark 1", "0x00000030  Bookmark 3", "0x00000120  Bookmark 2", "--",
        "0x00000030  header",     "0x00000120  Bookmark 2",
    };
    EXPECT_EQ(items, want);
    EXPECT_EQ(Caret(), 0x120);
    EXPECT_EQ(Marked(), (std::vector<LONGLONG>{ 0x30, 0x120 }));
    // The name is kept with the bookmark.
    StopApp();
    StartApp();
    OpenThroughDialog(m_files.front());
    RunDialog({ [&](HWND hDlg) {
        items = ListItems(hDlg);
        Click(hDlg, IDCANCEL);
    } });
    EXPECT_EQ(items, (std::vector<CString>{ "0x00000030  header", "0x00000120  Bookmark 2" }));
}

TEST_F(BookmarksTest, WithoutBookmarksF2SaysHowToSetOne)
{
    OpenThroughDialog(WriteFile("folio-marks-none.bin", std::vector<BYTE>(10, 0)));
    SetCaret(4);
    EXPECT_EQ(Next(false), 4);
    EXPECT_STREQ(m_pFrame->m_wndStatusBar.GetPaneText(0), "This file has no bookmarks: Ctrl+F2 sets one at the caret.");
}

}  // namespace
}  // namespace folio_tests
