// Find, Go To, Select All, Copy and Copy As, the status bar's caret, selection and size, and
// the grid's context menu, driven as the user drives them.
#include "FolioHarness.h"

#include "FindQuery.h"
#include "FolioTask.h"
#include "QuadrilleClipboard.h"

#include <string>

namespace folio_tests {
namespace {

using testing_support::CDialogCloser;
using testing_support::CModalDriver;
using testing_support::FindThreadDialog;
using testing_support::Pump;

constexpr ULONGLONG k16GiB = ULONGLONG(16) << 30;

struct Query {
    const char* pszText;
    FindKind nKind;
    bool bMatchCase;
    bool bBigEndian;
    bool bBackward;
    bool bWrap;
};

class FindTest : public FolioTest {
protected:
    // The Find dialog, opened with Ctrl+F's command.
    HWND OpenFind()
    {
        Command(ID_EDIT_FIND);
        HWND hDialog = FindThreadDialog();
        EXPECT_NE(hDialog, nullptr);
        return hDialog;
    }
    // Fills the dialog in and presses Find Next; waits for a search in the background.
    void FindNext(HWND hDialog, const Query& q)
    {
        ::SetDlgItemTextA(hDialog, IDC_FIND_TEXT, q.pszText);
        ::SendDlgItemMessageA(hDialog, IDC_FIND_KIND, CB_SETCURSEL, static_cast<WPARAM>(q.nKind), 0);
        ::CheckDlgButton(hDialog, IDC_FIND_MATCH_CASE, q.bMatchCase ? BST_CHECKED : BST_UNCHECKED);
        ::CheckDlgButton(hDialog, IDC_FIND_BIG_ENDIAN, q.bBigEndian ? BST_CHECKED : BST_UNCHECKED);
        ::CheckDlgButton(hDialog, IDC_FIND_WRAP, q.bWrap ? BST_CHECKED : BST_UNCHECKED);
        ::CheckRadioButton(hDialog, IDC_FIND_UP, IDC_FIND_DOWN, q.bBackward ? IDC_FIND_UP : IDC_FIND_DOWN);
        ::SendMessageA(hDialog, WM_COMMAND, IDOK, 0);
        WaitForTask();
    }
    static CString DialogError(HWND hDialog, int nID)
    {
        char szText[256] = {};
        ::GetDlgItemTextA(hDialog, nID, szText, sizeof(szText));
        return CString(szText);
    }
    static void WaitForTask()
    {
        while (CFolioTask::Running()) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            Pump();
        }
        Pump();
    }
    // The selection in values (bytes, with Word Data off).
    std::pair<LONGLONG, LONGLONG> Selection() const
    {
        LONGLONG nFirst = -1, nLast = -1;
        m_pGrid->GetSelection64(nFirst, nLast);
        return { nFirst, nLast };
    }
    void Caret(LONGLONG nIndex) { m_pGrid->SetSelection64(nIndex, -1, FALSE); }
    // Whether value nIndex is on a row the grid shows.
    bool Shows(LONGLONG nIndex) const
    {
        const LONGLONG nTop = m_pGrid->GetTopIndex64();
        return nTop <= nIndex && nIndex < nTop + m_pGrid->GetValuesPerPage();
    }
    // Runs Go To with the text typed and the notation chosen: the error shown, or empty when
    // the dialog closed with OK.
    CString GoTo(const char* pszText, bool bHex)
    {
        CString strError;
        CModalDriver driver({
            [&] {
                HWND hDialog = FindThreadDialog();
                ::SetDlgItemTextA(hDialog, IDC_GO_TO_TEXT, pszText);
                ::CheckRadioButton(hDialog, IDC_GO_TO_HEX, IDC_GO_TO_DEC, bHex ? IDC_GO_TO_HEX : IDC_GO_TO_DEC);
                ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
            },
            // Still open: refused, with its reason.
            [&] {
                HWND hDialog = FindThreadDialog();
                strError = DialogError(hDialog, IDC_GO_TO_ERROR);
                ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
            },
        });
        Command(ID_GO_TO);
        return strError;
    }
};

using testing_support::ClipboardBytes;

// A file of 2 MiB and a little more, so that patterns cross the page cache's 64 KiB pages and
// the search's 1 MiB chunks, with its patterns at their places.
constexpr ULONGLONG kTableSize = (2 << 20) + 100;
std::vector<BYTE> TableFile()
{
    std::vector<BYTE> bytes(kTableSize, 0);
    const auto Put = [&](size_t nAt, const std::string& str) { std::copy(str.begin(), str.end(), bytes.begin() + static_cast<std::ptrdiff_t>(nAt)); };
    Put(0, "\xDE\xAD\xBE\xEF");
    Put(0x10000 - 2, "Hello");                       // across a page
    Put(0x100000 - 3, std::string("W\0o\0", 4));     // UTF-16 across a chunk
    Put(0x20000, "aaaa");                            // overlapping matches of "aaa"
    Put(0x30000, "\x78\x56\x34\x12");                // 0x12345678, little-endian
    Put(0x30010, "\x12\x34\x56\x78");                // and big-endian
    Put(0x40000, "hello");
    Put(0x200000 - 1, "\xFE\xFF");                   // across the second chunk
    Put(kTableSize - 2, "\xCA\xFE");                 // the last bytes
    return bytes;
}

TEST_F(FindTest, TheSearchTable)
{
    OpenThroughDialog(WriteFile("folio-find.bin", TableFile()));
    HWND hDialog = OpenFind();
    ASSERT_NE(hDialog, nullptr);
    struct Case {
        LONGLONG nFrom;
        Query q;
        LONGLONG nFirst, nLength;
    };
    const LONGLONG nEnd = static_cast<LONGLONG>(kTableSize);
    const Case cases[] = {
        { 0, { "DE AD BE EF", FindKind::Hex, false, false, false, true }, 0, 4 },           // the first byte
        { 0, { "de ?? be", FindKind::Hex, false, false, false, true }, 0, 3 },              // a wildcard
        { 0, { "CA FE", FindKind::Hex, false, false, false, true }, nEnd - 2, 2 },          // the last byte
        { 0, { "FE FF", FindKind::Hex, false, false, false, true }, 0x1FFFFF, 2 },
        { 0, { "Hello", FindKind::Text, true, false, false, true }, 0xFFFE, 5 },           // across a page
        { 0x10000, { "HELLO", FindKind::Text, false, false, false, true }, 0x40000, 5 },   // either case
        { 0x10000, { "Hello", FindKind::Text, true, false, false, true }, 0xFFFE, 5 },     // wrapped round
        { 0x10000, { "hello", FindKind::Text, true, false, false, true }, 0x40000, 5 },
        { 0, { "Wo", FindKind::Utf16, false, false, false, true }, 0xFFFFD, 4 },            // across a chunk
        { 0, { "0x12345678", FindKind::Int32, false, false, false, true }, 0x30000, 4 },
        { 0, { "305419896", FindKind::Int32, false, true, false, true }, 0x30010, 4 },      // big-endian
        { 0, { "0x5678", FindKind::Int16, false, true, false, true }, 0x30012, 2 },
        { 0, { "-2", FindKind::Int8, false, false, false, true }, 0x1FFFFF, 1 },            // 0xFE
        { 0x50000, { "DE AD", FindKind::Hex, false, false, true, true }, 0, 2 },            // backward
        { 0x40000, { "hello", FindKind::Text, false, false, true, true }, 0xFFFE, 5 },     // before the caret, not at it
        { 0, { "CA FE", FindKind::Hex, false, false, true, true }, nEnd - 2, 2 },           // backward from the start wraps
        { 0x20000, { "aaa", FindKind::Text, true, false, false, true }, 0x20000, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.q.pszText << " from " << c.nFrom << (c.q.bBackward ? " backward" : ""));
        Caret(c.nFrom);
        FindNext(hDialog, c.q);
        EXPECT_STREQ(DialogError(hDialog, IDC_FIND_ERROR), "");
        EXPECT_EQ(Selection(), std::make_pair(c.nFirst, c.nFirst + c.nLength - 1));
        EXPECT_TRUE(Shows(c.nFirst));
    }

    // Find Next goes past a match to the one overlapping it, then round to the first.
    Command(ID_FIND_NEXT);
    EXPECT_EQ(Selection(), std::make_pair(0x20001LL, 0x20003LL));
    Command(ID_FIND_NEXT);
    EXPECT_EQ(Selection(), std::make_pair(0x20000LL, 0x20002LL));
    EXPECT_STREQ(m_pFrame->m_wndStatusBar.GetPaneText(0), "Found at 0x20000, on from the start.");
    Command(ID_FIND_PREVIOUS);
    EXPECT_EQ(Selection(), std::make_pair(0x20001LL, 0x20003LL));  // the last one before it, round from the end
}

TEST_F(FindTest, NoMatchAndBadInputAreSaidClearly)
{
    OpenThroughDialog(WriteFile("folio-find-none.bin", TableFile()));
    HWND hDialog = OpenFind();
    ASSERT_NE(hDialog, nullptr);
    ::ShowWindow(hDialog, SW_HIDE);  // the closer below presses the button of every dialog shown
    struct Case {
        Query q;
        const char* pszMessage;  // the message box's, or the dialog's reason
    };
    const Case notFound[] = {
        { { "00 11 22", FindKind::Hex, false, false, false, true }, "Cannot find Hex bytes \"00 11 22\" in the file." },
        { { "DE AD", FindKind::Hex, false, false, false, false }, "Cannot find Hex bytes \"DE AD\" after the caret." },
        { { "CA FE", FindKind::Hex, false, false, true, false }, "Cannot find Hex bytes \"CA FE\" before the caret." },
        { { "HELLO", FindKind::Text, true, false, false, true }, "Cannot find Text \"HELLO\" in the file." },
    };
    for (const Case& c : notFound) {
        Caret(0x100);
        CDialogCloser closer;
        FindNext(hDialog, c.q);
        EXPECT_EQ(closer.Closed(), 1) << c.q.pszText;
        EXPECT_STREQ(closer.LastText(), c.pszMessage);
        EXPECT_EQ(Selection(), std::make_pair(0x100LL, 0x100LL));
    }
    const Case refused[] = {
        { { "DE A", FindKind::Hex, false, false, false, true }, nullptr },   // an odd digit
        { { "300", FindKind::Int8, false, false, false, true }, nullptr },   // out of range
        { { "", FindKind::Text, false, false, false, true }, nullptr },      // nothing to find
        { { "  ", FindKind::Hex, false, false, false, true }, nullptr },
        { { "12x", FindKind::Int32, false, false, false, true }, nullptr },
    };
    for (const Case& c : refused) {
        Caret(0x100);
        CDialogCloser closer;
        FindNext(hDialog, c.q);
        EXPECT_EQ(closer.Closed(), 0) << c.q.pszText;
        EXPECT_STRNE(DialogError(hDialog, IDC_FIND_ERROR), "") << c.q.pszText;
        EXPECT_EQ(Selection(), std::make_pair(0x100LL, 0x100LL));
    }
    // The reason goes once the input is good, and Escape hides the dialog.
    FindNext(hDialog, { "DE AD", FindKind::Hex, false, false, false, true });
    EXPECT_STREQ(DialogError(hDialog, IDC_FIND_ERROR), "");
    EXPECT_EQ(OpenFind(), hDialog);
    ::SendMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(::IsWindowVisible(hDialog));
}

TEST_F(FindTest, ASixteenGibibyteFileIsSearchedFromItsEndInTheBackground)
{
    const ULONGLONG nAt = k16GiB - 0x100;
    OpenThroughDialog(WriteSparseFile("folio-find-16g.bin", k16GiB, { { nAt, 'Q' }, { nAt + 1, 'u' }, { nAt + 2, 'a' }, { nAt + 3, 'd' } }));
    testing_support::PressKeyWith(m_pGrid->m_hWnd, VK_END, true);
    testing_support::SetModifiers(false, false);
    ASSERT_EQ(Selection().first, static_cast<LONGLONG>(k16GiB - 1));
    HWND hDialog = OpenFind();
    ASSERT_NE(hDialog, nullptr);
    FindNext(hDialog, { "Quad", FindKind::Text, true, false, true, false });
    const auto nFirst = static_cast<LONGLONG>(nAt);
    EXPECT_EQ(Selection(), std::make_pair(nFirst, nFirst + 3));
    EXPECT_TRUE(Shows(nFirst));

    // Forward from a place Go To gives, near the end.
    ::SendMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_STREQ(GoTo("end-1000", true), "");
    EXPECT_EQ(Selection().first, static_cast<LONGLONG>(k16GiB - 1 - 0x1000));
    Command(ID_FIND_NEXT);
    WaitForTask();
    EXPECT_EQ(Selection(), std::make_pair(nFirst, nFirst + 3));
}

TEST_F(FindTest, EscapeStopsASearchAndTheWindowAnswersMeanwhile)
{
    OpenThroughDialog(WriteSparseFile("folio-find-stop.bin", k16GiB, { { 1, 1 } }));
    HWND hDialog = OpenFind();
    ASSERT_NE(hDialog, nullptr);
    ::SetDlgItemTextA(hDialog, IDC_FIND_TEXT, "01 02 03 04 05 06 07 08");
    ::CheckDlgButton(hDialog, IDC_FIND_WRAP, BST_UNCHECKED);
    ::SendMessageA(hDialog, WM_COMMAND, IDOK, 0);
    ASSERT_NE(CFolioTask::Running(), nullptr);
    // The grid still takes keys while the search goes on.
    testing_support::PressKeyWith(m_pGrid->m_hWnd, VK_RIGHT, false);
    EXPECT_EQ(Selection(), std::make_pair(1LL, 1LL));
    EXPECT_NE(CFolioTask::Running(), nullptr);
    testing_support::PostAndPump(m_pGrid->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
    WaitForTask();
    EXPECT_STREQ(m_pFrame->m_wndStatusBar.GetPaneText(0), "The search was stopped.");
    EXPECT_EQ(Selection(), std::make_pair(1LL, 1LL));
    // Escape in the dialog stops one too, and leaves the dialog open.
    ::SendMessageA(hDialog, WM_COMMAND, IDOK, 0);
    ASSERT_NE(CFolioTask::Running(), nullptr);
    ::SendMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
    WaitForTask();
    EXPECT_STREQ(m_pFrame->m_wndStatusBar.GetPaneText(0), "The search was stopped.");
    EXPECT_TRUE(::IsWindowVisible(hDialog));
}

TEST_F(FindTest, GoToTakesOffsetsInEitherNotationAndRefusesTheRest)
{
    std::vector<BYTE> bytes(0x100, 0);
    OpenThroughDialog(WriteFile("folio-goto.bin", bytes));
    struct Case {
        const char* pszText;
        bool bHex;
        LONGLONG nTarget;  // -1: refused, the caret stays
    };
    const Case cases[] = {
        { "80", true, 0x80 },     { "0x80", false, 0x80 }, { "100", false, 100 },  { "0n16", true, 16 },
        { "+10", true, 0x20 },    { "-10", true, 0 },      { "end", true, 0xFF },   { "end-0F", true, 0xF0 },
        { " FF ", true, 0xFF },   { "100", true, -1 },     { "-11", true, -1 },     { "end+1", true, -1 },
        { "xyz", true, -1 },      { "", true, -1 },        { "1A", false, -1 },
    };
    for (const Case& c : cases) {
        Caret(0x10);
        const CString strError = GoTo(c.pszText, c.bHex);
        EXPECT_EQ(Selection().first, c.nTarget < 0 ? 0x10 : c.nTarget) << c.pszText;
        EXPECT_EQ(strError.IsEmpty(), c.nTarget >= 0) << c.pszText << ": " << static_cast<LPCTSTR>(strError);
    }
}

TEST_F(FindTest, CopyAndCopyAsPutEachFormOnTheClipboard)
{
    OpenThroughDialog(WriteFile("folio-copy.bin", { 'H', 'i', 0x00, 0xFF, '!' }));
    m_pGrid->SelectRange64(0, 3, FALSE);
    struct Case {
        UINT nCommand;
        UINT nFormat;
        std::string strText;
    };
    const std::u16string strPlain = u"Hi\uFFFD\u00FF";
    const Case cases[] = {
        { ID_EDIT_COPY, CF_TEXT, "48 69 00 FF" },
        { ID_COPY_AS_HEX, CF_TEXT, "48 69 00 FF" },
        { ID_COPY_AS_TEXT, CF_UNICODETEXT, std::string(reinterpret_cast<const char*>(strPlain.data()), strPlain.size() * 2) },
        { ID_COPY_AS_C_ARRAY, CF_TEXT, "unsigned char data[4] = {\r\n    0x48, 0x69, 0x00, 0xFF\r\n};" },
        { ID_COPY_AS_BASE64, CF_TEXT, "SGkA/w==" },
    };
    for (const Case& c : cases) {
        testing_support::EmptyClipboard();
        Command(c.nCommand);
        EXPECT_EQ(ClipboardBytes(c.nFormat), c.strText) << c.nCommand;
        EXPECT_EQ(ClipboardBytes(CQuadrilleCtrl::GetBytesClipboardFormat()), std::string("Hi\0\xFF", 4)) << c.nCommand;
    }
    // The rows are the grid's: 16 bytes a line.
    std::vector<BYTE> row(17);
    for (size_t i = 0; i < row.size(); ++i)
        row[i] = static_cast<BYTE>(i);
    OpenThroughDialog(WriteFile("folio-copy-row.bin", row));
    Command(ID_EDIT_SELECT_ALL);
    Command(ID_EDIT_COPY);
    EXPECT_EQ(ClipboardBytes(CF_TEXT), "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\r\n10");
}

TEST_F(FindTest, ALargeSelectionIsCopiedInTheBackgroundAndATooLargeOneIsRefused)
{
    std::vector<BYTE> bytes(3 << 20, 0xA5);
    bytes.back() = 0x5A;
    OpenThroughDialog(WriteFile("folio-copy-large.bin", bytes));
    Command(ID_EDIT_SELECT_ALL);
    Command(ID_COPY_AS_BASE64);
    EXPECT_NE(CFolioTask::Running(), nullptr);  // the window goes on meanwhile
    WaitForTask();
    const std::string strText = ClipboardBytes(CF_TEXT);
    EXPECT_EQ(strText.size(), size_t(4 << 20));
    EXPECT_EQ(strText.substr(0, 8), "paWlpaWl");
    EXPECT_EQ(strText.substr(strText.size() - 4), "paVa");

    OpenThroughDialog(WriteSparseFile("folio-copy-16g.bin", k16GiB, {}));
    testing_support::EmptyClipboard();
    Command(ID_EDIT_SELECT_ALL);
    CDialogCloser closer;
    Command(ID_EDIT_COPY);
    EXPECT_EQ(closer.Closed(), 1);
    EXPECT_NE(closer.LastText().Find("too large for the clipboard"), -1) << static_cast<LPCTSTR>(closer.LastText());
    EXPECT_EQ(ClipboardBytes(CF_TEXT), "");
}

TEST_F(FindTest, CtrlAAndTheFieldShortcutsWithAndWithoutAnOpenEditor)
{
    OpenThroughDialog(WriteFile("folio-keys.bin", std::vector<BYTE>(40, 7)));
    const auto Press = [&](HWND hWnd, UINT nKey, bool bCtrl) {
        testing_support::PressKeyWith(hWnd, nKey, bCtrl);
        testing_support::SetModifiers(false, false);
    };
    const auto Editor = [&] { return ::FindWindowExA(m_pGrid->m_hWnd, nullptr, "Edit", nullptr); };
    // No editor: Ctrl+A selects all, through Folio's Select All while the grid selects no ranges itself.
    Caret(5);
    Press(m_pGrid->m_hWnd, 'A', true);
    EXPECT_EQ(Selection(), std::make_pair(0LL, 39LL));
    EXPECT_EQ(Editor(), nullptr);
    Command(ID_SELECTING);
    Caret(5);
    Press(m_pGrid->m_hWnd, 'A', true);
    EXPECT_EQ(Selection(), std::make_pair(0LL, 39LL));
    // With an editor open, Ctrl+A is the character item's, as the other shortcuts are their items'.
    Caret(5);
    Press(m_pGrid->m_hWnd, 'H', true);
    HWND hEdit = Editor();
    ASSERT_NE(hEdit, nullptr);
    const CRect rcHex = m_pGrid->GetPartRect64(5, QCH_BAR_HEX);
    Press(hEdit, 'A', true);
    hEdit = Editor();
    ASSERT_NE(hEdit, nullptr);
    CRect rcEdit;
    ::GetWindowRect(hEdit, &rcEdit);
    m_pGrid->ScreenToClient(&rcEdit);
    const CRect rcAscii = m_pGrid->GetPartRect64(5, QCH_BAR_ASCII);
    EXPECT_TRUE(rcAscii.PtInRect(rcEdit.CenterPoint()));
    EXPECT_FALSE(rcHex.PtInRect(rcEdit.CenterPoint()));
    EXPECT_EQ(Selection(), std::make_pair(5LL, 5LL));
}

TEST_F(FindTest, TheStatusBarShowsTheCaretTheSelectionAndTheSize)
{
    OpenThroughDialog(WriteFile("folio-status.bin", std::vector<BYTE>(0x100, 0)));
    CStatusBar& status = m_pFrame->m_wndStatusBar;
    ASSERT_EQ(status.GetCount(), 8);
    m_pGrid->SelectRange64(0x10, 0x13, FALSE);
    AfxIdle();
    EXPECT_STREQ(status.GetPaneText(1), "Offset 10");
    EXPECT_STREQ(status.GetPaneText(2), "10-13 (4)");
    EXPECT_STREQ(status.GetPaneText(3), "256 bytes");
    Command(ID_WORD_DATA);  // words: offsets stay in bytes
    m_pGrid->SelectRange64(2, 3, FALSE);
    AfxIdle();
    EXPECT_STREQ(status.GetPaneText(1), "Offset 4");
    EXPECT_STREQ(status.GetPaneText(2), "4-7 (4)");
}

TEST_F(FindTest, TheGridsContextMenuOffersCopySelectAllFindAndGoTo)
{
    OpenThroughDialog(WriteFile("folio-menu.bin", std::vector<BYTE>(64, 1)));
    m_pGrid->UpdateWindow();
    std::vector<UINT> items;
    CModalDriver driver({ [&] {
        HWND hMenuWnd = ::FindWindowA("#32768", nullptr);
        if (!hMenuWnd || !::IsWindowVisible(hMenuWnd))
            return;
        auto hMenu = reinterpret_cast<HMENU>(::SendMessageA(hMenuWnd, MN_GETHMENU, 0, 0));
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
            items.push_back(::GetMenuItemID(hMenu, i));
        ::PostMessageA(hMenuWnd, WM_CHAR, 'l', 0);  // Select A&ll
    } });
    const CPoint pt = m_pGrid->GetPartRect64(3, QCH_HEX).CenterPoint();
    testing_support::PostAndPump(m_pGrid->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    testing_support::PostAndPump(m_pGrid->m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    Pump();
    const std::vector<UINT> want = { ID_EDIT_COPY, static_cast<UINT>(-1), ID_EDIT_SELECT_ALL, 0, ID_EDIT_FIND, ID_GO_TO };
    EXPECT_EQ(items, want);  // Copy As is a popup (-1), then a separator (0)
    EXPECT_EQ(Selection(), std::make_pair(0LL, 63LL));
}

}  // namespace
}  // namespace folio_tests
