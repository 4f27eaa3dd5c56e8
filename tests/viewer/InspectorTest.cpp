// The data inspector: Folio's pane following the caret, the byte order and the character set,
// the order kept across runs; and the inspector's window writing typed values back or refusing
// them with the reason.
#include "FolioHarness.h"

#include "InspectorWnd.h"

#include "fw/PaneBar.h"

namespace folio_tests {
namespace {

using testing_support::Pump;

class InspectorTest : public FolioTest {
protected:
    // The pane's window once View > Data Inspector has shown it, values up to date.
    CInspectorWnd* Inspector()
    {
        auto* pPane = dynamic_cast<CPaneBar*>(m_pFrame->GetControlBar(IDC_INSPECTOR_PANE));
        if (!pPane) {
            ADD_FAILURE() << "no inspector pane";
            return nullptr;
        }
        Pump();
        return dynamic_cast<CInspectorWnd*>(pPane->GetContent());
    }
    std::string Value(int nType) { return Inspector()->GetValueText(nType); }
    void ClickOrder(UINT nID)
    {
        ::SendMessageA(::GetDlgItem(Inspector()->m_hWnd, static_cast<int>(nID)), BM_CLICK, 0, 0);
        Pump();
    }
};

TEST_F(InspectorTest, ThePaneShowsTheValuesAtTheCaretInEitherOrder)
{
    OpenThroughDialog(WriteFile("folio-inspect.bin", { 0x00, 0x00, 0x80, 0x3F, 0xFE, 0xFF, 0x01 }));
    EXPECT_EQ(MenuState(ID_VIEW_INSPECTOR), 0u);
    Command(ID_VIEW_INSPECTOR);
    EXPECT_EQ(MenuState(ID_VIEW_INSPECTOR), static_cast<UINT>(MF_CHECKED));
    ASSERT_NE(Inspector(), nullptr);
    EXPECT_TRUE(Inspector()->IsWindowVisible());
    EXPECT_EQ(Value(QIT_UINT32), "1065353216");
    EXPECT_EQ(Value(QIT_FLOAT32), "1");
    EXPECT_EQ(Value(QIT_GUID), "not available");
    ClickOrder(IDC_INSPECT_BIG_ENDIAN);
    EXPECT_TRUE(Inspector()->IsBigEndian());
    EXPECT_EQ(Value(QIT_UINT32), "32831");
    EXPECT_EQ(Value(QIT_INT8), "0");

    // The caret moves: the values follow; near the end the longer types are not available.
    m_pGrid->SetSelection64(4, -1, TRUE);
    EXPECT_EQ(Value(QIT_INT16), "-257");
    EXPECT_EQ(Value(QIT_UINT8), "254");
    EXPECT_EQ(Value(QIT_INT32), "not available");
    ClickOrder(IDC_INSPECT_LITTLE_ENDIAN);
    EXPECT_EQ(Value(QIT_INT16), "-2");
    m_pGrid->SetSelection64(6, -1, TRUE);
    EXPECT_EQ(Value(QIT_BINARY), "00000001");
    EXPECT_EQ(Value(QIT_UINT16), "not available");

    // The character is read in the grid's character set.
    Command(ID_CHARSET_FIRST + QCCS_OEM_437);
    EXPECT_EQ(Value(QIT_CHARACTER), "☺ U+263A");

    // The boxes stay read-only while Folio writes no bytes.
    EXPECT_TRUE(::GetWindowLongA(Inspector()->GetValueBox(QIT_UINT8), GWL_STYLE) & ES_READONLY);

    Command(ID_VIEW_INSPECTOR);
    EXPECT_FALSE(Inspector()->IsWindowVisible());
    EXPECT_EQ(MenuState(ID_VIEW_INSPECTOR), 0u);
}

TEST_F(InspectorTest, TheByteOrderIsKeptAcrossRuns)
{
    Command(ID_VIEW_INSPECTOR);
    ClickOrder(IDC_INSPECT_BIG_ENDIAN);
    StopApp();
    StartApp();
    Command(ID_VIEW_INSPECTOR);
    EXPECT_TRUE(Inspector()->IsBigEndian());
    EXPECT_EQ(::SendMessageA(::GetDlgItem(Inspector()->m_hWnd, IDC_INSPECT_BIG_ENDIAN), BM_GETCHECK, 0, 0), BST_CHECKED);
    // The start values: 00 01 02 03 at the caret.
    EXPECT_EQ(Value(QIT_UINT32), "66051");
}

// The window alone in a frame of the test's, with a writer that records what it is given.
class InspectorWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.CreateFrame(480, 600));
        ASSERT_TRUE(m_wnd.Create(&m_frame, 1));
        m_wnd.MoveWindow(0, 0, 480, 600);
        const std::uint8_t bytes[] = { 0x10, 0x20, 0x30, 0x40 };
        m_wnd.ShowValues(bytes, sizeof(bytes), m_set);
        m_wnd.SetWriter([this](const std::vector<std::uint8_t>& bytes) {
            m_written.push_back(bytes);
            return m_strRefusal;
        });
        m_frame.ShowWindow(SW_SHOW);
        Pump();
    }
    void TearDown() override { m_frame.DestroyWindow(); }

    // Types text into box nType and presses Enter, as the user would.
    void Enter(int nType, const wchar_t* pszText)
    {
        HWND hBox = m_wnd.GetValueBox(nType);
        ::SetFocus(hBox);
        ::SetWindowTextW(hBox, pszText);
        testing_support::PostAndPump(hBox, WM_KEYDOWN, VK_RETURN, 0);
    }

    testing_support::CTestFrame m_frame;
    CInspectorWnd m_wnd;
    qcore::CharSet m_set{ QCCS_WINDOWS_1252 };
    std::vector<std::vector<std::uint8_t>> m_written;
    std::string m_strRefusal;
};

TEST_F(InspectorWndTest, ATypedValueIsWrittenInTheOrderChosen)
{
    EXPECT_FALSE(::GetWindowLongA(m_wnd.GetValueBox(QIT_UINT16), GWL_STYLE) & ES_READONLY);
    Enter(QIT_UINT16, L"0x1234");
    m_wnd.SetBigEndian(true);
    Enter(QIT_UINT16, L"0x1234");
    Enter(QIT_CHARACTER, L"é");
    const std::vector<std::vector<std::uint8_t>> want = { { 0x34, 0x12 }, { 0x12, 0x34 }, { 0xE9 } };
    EXPECT_EQ(m_written, want);
    EXPECT_EQ(m_wnd.GetMessageText(), "");
}

TEST_F(InspectorWndTest, BadInputIsRefusedWithTheReasonAndKept)
{
    Enter(QIT_UINT8, L"300");
    EXPECT_TRUE(m_written.empty());
    EXPECT_EQ(m_wnd.GetMessageText(), "300 is out of range for UInt8: 0 to 255.");
    EXPECT_EQ(m_wnd.GetValueText(QIT_UINT8), "300");  // left to be corrected
    EXPECT_EQ(::GetFocus(), m_wnd.GetValueBox(QIT_UINT8));
    // Escape brings the value shown back.
    testing_support::PostAndPump(m_wnd.GetValueBox(QIT_UINT8), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(m_wnd.GetValueText(QIT_UINT8), "16");
    EXPECT_EQ(m_wnd.GetMessageText(), "");

    // A value the writer cannot take is refused with the writer's reason.
    m_strRefusal = "The file is read-only.";
    Enter(QIT_INT8, L"-1");
    EXPECT_EQ(m_wnd.GetMessageText(), "The file is read-only.");

    // Up and Down move between the boxes.
    testing_support::PostAndPump(m_wnd.GetValueBox(QIT_INT8), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(::GetFocus(), m_wnd.GetValueBox(QIT_UINT8));
    testing_support::PostAndPump(m_wnd.GetValueBox(QIT_UINT8), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(::GetFocus(), m_wnd.GetValueBox(QIT_INT8));
}

}  // namespace
}  // namespace folio_tests
