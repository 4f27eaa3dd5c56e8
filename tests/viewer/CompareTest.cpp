// Compare With: the second file as the grid's reference, the count of the bytes that differ in
// the status bar, the jumps to the runs of differing bytes, and Compare Off.
#include "FolioHarness.h"

#include "FolioTask.h"

namespace folio_tests {
namespace {

using testing_support::CDialogCloser;
using testing_support::PressKeyWith;

class CompareTest : public FolioTest {
protected:
    void CompareThroughDialog(LPCTSTR lpszPath)
    {
        const CString strPath = lpszPath;
        testing_support::CModalDriver driver({ [strPath] { AnswerFileDialog(strPath); } }, 100);
        Command(ID_FILE_COMPARE);
        testing_support::Pump();
    }
    // The status bar's pane of the count, once the background work has ended.
    CString CountText()
    {
        WaitForTasks();
        CStatusBar& bar = m_pFrame->m_wndStatusBar;
        for (int i = 0; i < bar.GetCount(); ++i) {
            if (bar.GetItemID(i) == ID_INDICATOR_COMPARE)
                return bar.GetPaneText(i);
        }
        ADD_FAILURE() << "no pane for the count";
        return CString();
    }
    // Runs the loop until no task runs and the idle step has had its turn (which may start
    // the next one), for 20 s at most.
    static void WaitForTasks()
    {
        const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 10, nullptr);
        const ULONGLONG nDeadline = ::GetTickCount64() + 20000;
        int nQuiet = 0;
        AfxRunModalLoop(nullptr, [&] {
            nQuiet = CFolioTask::Running() ? 0 : nQuiet + 1;
            return nQuiet > 3 || ::GetTickCount64() > nDeadline;
        });
        ::KillTimer(nullptr, nTimer);
        EXPECT_EQ(CFolioTask::Running(), nullptr) << "a task still runs";
    }
    // F6 or Shift+F6 in the grid, and the selection once the jump has ended.
    std::pair<LONGLONG, LONGLONG> Jump(bool bBackward)
    {
        PressKeyWith(m_pGrid->m_hWnd, VK_F6, false, bBackward);
        WaitForTasks();
        LONGLONG nFirst = -1, nLast = -1;
        m_pGrid->GetSelection64(nFirst, nLast);
        return { nFirst, nLast };
    }
    // Whether the grid shows value nIndex as changed.
    bool ShownChanged(LONGLONG nIndex) const
    {
        qcore::ByteWindow window;
        m_pGrid->ReadValues(window, nIndex, 1);
        return window.IsChanged(nIndex, 1);
    }
};

using Range = std::pair<LONGLONG, LONGLONG>;

// Another program writes a byte of the file shown, as its sharing allows.
void WriteByteAt(LPCTSTR lpszPath, DWORD nPosition, BYTE value)
{
    HANDLE hFile = ::CreateFileA(lpszPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    OVERLAPPED at = {};
    at.Offset = nPosition;
    DWORD nWritten = 0;
    EXPECT_TRUE(::WriteFile(hFile, &value, 1, &nWritten, &at));
    ::CloseHandle(hFile);
}

std::vector<BYTE> Pattern(size_t nSize)
{
    std::vector<BYTE> bytes(nSize);
    for (size_t i = 0; i < nSize; ++i)
        bytes[i] = static_cast<BYTE>(i * 3 + 1);
    return bytes;
}

TEST_F(CompareTest, DifferencesAreColouredCountedAndVisitedInTurn)
{
    // The reference differs at the first byte and at 100-102, and is two bytes shorter.
    const std::vector<BYTE> bytes = Pattern(200);
    std::vector<BYTE> other(bytes.begin(), bytes.end() - 2);
    other[0] ^= 0xFF;
    for (size_t i = 100; i <= 102; ++i)
        other[i] = 0;
    OpenThroughDialog(WriteFile("folio-compare-a.bin", bytes));
    CompareThroughDialog(WriteFile("folio-compare-b.bin", other));
    EXPECT_STREQ(CountText(), "6 bytes differ");
    for (LONGLONG n : { 0, 100, 102, 198, 199 })
        EXPECT_TRUE(ShownChanged(n)) << n;
    for (LONGLONG n : { 1, 99, 103, 197 })
        EXPECT_FALSE(ShownChanged(n)) << n;
    EXPECT_EQ(MenuState(ID_FILE_COMPARE_OFF), 0u);

    // From the caret at the start: the run there, then the next ones, each selected whole
    // (the grid's own option of selecting ranges is off); at the end, a message.
    EXPECT_EQ(Jump(false), Range(0, 0));
    EXPECT_EQ(Jump(false), Range(100, 102));
    EXPECT_EQ(Jump(false), Range(198, 199));
    {
        CDialogCloser closer;
        EXPECT_EQ(Jump(false), Range(198, 199));
        EXPECT_EQ(closer.Closed(), 1);
        EXPECT_STREQ(closer.LastText(), "There are no more differences after the selection.");
    }
    EXPECT_EQ(Jump(true), Range(100, 102));
    // The caret inside a run: forward passes over the rest of it, backward takes it whole.
    m_pGrid->SetSelection64(101, -1, TRUE);
    EXPECT_EQ(Jump(false), Range(198, 199));
    m_pGrid->SetSelection64(101, -1, TRUE);
    EXPECT_EQ(Jump(true), Range(100, 102));
    EXPECT_EQ(Jump(true), Range(0, 0));
    {
        CDialogCloser closer;
        Jump(true);
        EXPECT_STREQ(closer.LastText(), "There are no differences before the selection.");
    }

    Command(ID_FILE_COMPARE_OFF);
    EXPECT_STREQ(CountText(), "");
    EXPECT_FALSE(ShownChanged(0));
    EXPECT_EQ(MenuState(ID_FILE_COMPARE_OFF), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(MenuState(ID_EDIT_NEXT_DIFFERENCE), static_cast<UINT>(MF_GRAYED));
}

TEST_F(CompareTest, IdenticalFilesAndALongerReferenceSaySo)
{
    const std::vector<BYTE> bytes = Pattern(64);
    OpenThroughDialog(WriteFile("folio-same-a.bin", bytes));
    CompareThroughDialog(WriteFile("folio-same-b.bin", bytes));
    EXPECT_STREQ(CountText(), "No bytes differ");
    {
        CDialogCloser closer;
        Jump(false);
        EXPECT_STREQ(closer.LastText(), "No bytes differ: folio-same-b.bin holds the same bytes as the file shown.");
    }

    std::vector<BYTE> longer = bytes;
    longer.resize(64 + 1500, 0);
    CompareThroughDialog(WriteFile("folio-longer.bin", longer));
    EXPECT_STREQ(CountText(), "1,500 bytes differ");
    CDialogCloser closer;
    Jump(false);
    EXPECT_STREQ(closer.LastText(), "There are no more differences after the selection.\n\n"
                                    "folio-longer.bin goes on for 1,500 bytes past the end of the file shown.");
}

TEST_F(CompareTest, TheComparisonFollowsTheBytesShown)
{
    // Read again after another program changed it: the count and the colours follow.
    const std::vector<BYTE> bytes = Pattern(100);
    const CString strPath = WriteFile("folio-follow.bin", bytes);
    OpenThroughDialog(strPath);
    std::vector<BYTE> other = bytes;
    other[10] = 0;
    CompareThroughDialog(WriteFile("folio-follow-ref.bin", other));
    EXPECT_STREQ(CountText(), "1 byte differs");
    WriteByteAt(strPath, 10, 0);
    WriteByteAt(strPath, 50, 0);
    static_cast<CFolioDoc*>(m_pView->GetDocument())->ReloadFile();
    EXPECT_STREQ(CountText(), "1 byte differs");
    EXPECT_FALSE(ShownChanged(10));
    EXPECT_TRUE(ShownChanged(50));
    EXPECT_EQ(Jump(false), Range(50, 50));
}

TEST_F(CompareTest, JumpsOverSixteenGibibytes)
{
    // The only difference near the end, found from a caret near it; a jump from the start is
    // stopped with Escape and leaves the selection where it was.
    const ULONGLONG nSize = 16ULL << 30;
    const CString strA = WriteSparseFile("folio-16g-a.bin", nSize, { { nSize - 10, 0x42 } });
    const CString strB = WriteSparseFile("folio-16g-b.bin", nSize, {});
    OpenThroughDialog(strA);
    CompareThroughDialog(strB);
    // The count of 32 GiB of reads is stopped with Escape: the jumps have the worker alone.
    PressKeyWith(m_pGrid->m_hWnd, VK_ESCAPE, false);
    EXPECT_STREQ(CountText().Left(9), "At least ");
    m_pGrid->SetSelection64(static_cast<LONGLONG>(nSize) - (3 << 20), -1, TRUE);
    EXPECT_EQ(Jump(false), Range(static_cast<LONGLONG>(nSize) - 10, static_cast<LONGLONG>(nSize) - 10));

    m_pGrid->SetSelection64(5, -1, TRUE);
    PressKeyWith(m_pGrid->m_hWnd, VK_F6, false);
    ASSERT_NE(CFolioTask::Running(), nullptr);
    PressKeyWith(m_pGrid->m_hWnd, VK_ESCAPE, false);
    CDialogCloser closer;
    WaitForTasks();
    LONGLONG nFirst = -1, nLast = -1;
    m_pGrid->GetSelection64(nFirst, nLast);
    EXPECT_EQ(Range(nFirst, nLast), Range(5, 5));
    EXPECT_EQ(closer.Closed(), 0);
}

TEST_F(CompareTest, AReferenceThatCannotBeOpenedIsReportedAndNothingChanges)
{
    OpenThroughDialog(WriteFile("folio-alone.bin", Pattern(16)));
    const CString strPath = WriteFile("folio-locked-ref.bin", Pattern(16));
    HANDLE hLock = ::CreateFileA(strPath, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hLock, INVALID_HANDLE_VALUE);
    {
        CDialogCloser closer;
        CompareThroughDialog(strPath);
        EXPECT_STREQ(closer.LastText(), strPath + ": the file is in use by another program.");
    }
    ::CloseHandle(hLock);
    EXPECT_STREQ(CountText(), "");
    EXPECT_EQ(MenuState(ID_FILE_COMPARE_OFF), static_cast<UINT>(MF_GRAYED));
    EXPECT_FALSE(ShownChanged(0));
}

}  // namespace
}  // namespace folio_tests
