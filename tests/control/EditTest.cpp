// The in-place editor: typing, the range check, the colours and how edits end, through real
// messages pumped through the message loop.
#include "ControlHarness.h"
#include "Pixels.h"

#include <random>

namespace control_tests {
namespace {

using testing_support::CPixels;

class EditTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        m_pCtrl->SetData(256, m_data, nullptr, FALSE);
        ShowAndPaint();
    }
    // Opens the editor on a cell and checks it is there with its whole text selected.
    HWND Open(int nIndex, int nPart)
    {
        m_pCtrl->BeginEdit(nIndex, nPart);
        HWND hEdit = m_pCtrl->EditorWindow();
        EXPECT_NE(hEdit, nullptr);
        return hEdit;
    }
};

TEST_F(EditTest, OpensOverTheCellWithTheValueSelected)
{
    HWND hEdit = Open(0x41, QCH_HEX);
    ASSERT_NE(hEdit, nullptr);
    EXPECT_STREQ(m_pCtrl->EditorText(), "41");
    EXPECT_EQ(::GetDlgCtrlID(hEdit), 1);
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrA(hEdit, GWL_STYLE)) & 0xF0000003u, 0x50000001u);
    EXPECT_EQ(::GetFocus(), hEdit);
    DWORD dwStart = 9, dwEnd = 9;
    ::SendMessageA(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    EXPECT_EQ(dwStart, 0u);
    EXPECT_EQ(dwEnd, 2u);
    CRect rcEdit;
    ::GetWindowRect(hEdit, &rcEdit);
    m_pCtrl->ScreenToClient(&rcEdit);
    EXPECT_EQ(rcEdit, m_pCtrl->GetPartRect(0x41, QCH_HEX));
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(::SendMessageA(hEdit, WM_GETFONT, 0, 0)), m_pCtrl->m_font.m_hObject);
    EXPECT_EQ(m_pCtrl->m_edit.nIndex, 0x41);
    EXPECT_EQ(m_pCtrl->m_edit.nPart, QCH_HEX);
}

TEST_F(EditTest, DecimalByteLengthAndRange)
{
    HWND hEdit = Open(255, QCH_DEC);
    EXPECT_STREQ(m_pCtrl->EditorText(), "255");
    ::SendMessageA(hEdit, EM_SETSEL, 3, 3);
    TypeText(hEdit, "1");  // a fourth digit without a selection
    EXPECT_STREQ(m_pCtrl->EditorText(), "255");
    ::SendMessageA(hEdit, EM_SETSEL, 0, -1);
    TypeText(hEdit, "3x00");  // over the selection; the letter is refused
    EXPECT_STREQ(m_pCtrl->EditorText(), "300");
    PressKey(hEdit, VK_RETURN);  // out of range: nothing happens
    EXPECT_EQ(m_pCtrl->EditorWindow(), hEdit);
    EXPECT_TRUE(m_host.NoticesOf(QCN_VALUE_CHANGED).empty());

    // The error colours are on the screen.
    const CPixels px = CPixels::Paint(hEdit);
    EXPECT_GT(px.Count(CRect(0, 0, px.Width(), px.Height()), m_pCtrl->GetColor(QCC_ERROR_BG)), 0);
    EXPECT_EQ(px.Count(CRect(0, 0, px.Width(), px.Height()), m_pCtrl->GetColor(QCC_EDIT_BG)), 0);

    PressKey(hEdit, VK_BACK);
    TypeText(hEdit, "");
    ::SendMessageA(hEdit, EM_SETSEL, 0, -1);
    TypeText(hEdit, "200");
    const CPixels valid = CPixels::Paint(hEdit);
    EXPECT_GT(valid.Count(CRect(0, 0, valid.Width(), valid.Height()), m_pCtrl->GetColor(QCC_EDIT_BG)), 0);
    PressKey(hEdit, VK_RETURN);
    EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr);
    const std::vector<Notice> want = { { QCN_VALUE_CHANGED, 255, 200 } };
    EXPECT_EQ(m_host.NoticesOf(QCN_VALUE_CHANGED), want);
}

TEST_F(EditTest, HexadecimalDigitsOnlyInUpperCase)
{
    HWND hEdit = Open(10, QCH_HEX);
    EXPECT_STREQ(m_pCtrl->EditorText(), "0A");
    TypeText(hEdit, "a");
    EXPECT_STREQ(m_pCtrl->EditorText(), "A");
    TypeText(hEdit, "G");
    EXPECT_STREQ(m_pCtrl->EditorText(), "A");
    TypeText(hEdit, "f");
    EXPECT_STREQ(m_pCtrl->EditorText(), "AF");
    PressKey(hEdit, VK_RETURN);
    const std::vector<Notice> want = { { QCN_VALUE_CHANGED, 10, 0xAF } };
    EXPECT_EQ(m_host.NoticesOf(QCN_VALUE_CHANGED), want);
}

TEST_F(EditTest, WordOctalAndWordCharacter)
{
    m_pCtrl->SetGridStyle(QCS_DEFAULT_STYLE | QCS_WORD_DATA | QCS_FIELD_OCT, FALSE);
    BYTE words[8] = { 0x00, 0x08, 0x01, 0x41, 0x00, 0x1F, 0xFF, 0xFF };
    m_pCtrl->SetData(8, words, nullptr, FALSE);
    ShowAndPaint();
    HWND hEdit = Open(0, QCH_OCT);
    EXPECT_STREQ(m_pCtrl->EditorText(), "10");
    TypeText(hEdit, "1777778");  // six digits at most, and no 8
    EXPECT_STREQ(m_pCtrl->EditorText(), "177777");
    PressKey(hEdit, VK_ESCAPE);
    EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr);

    // A word's character is its low byte; "." while the whole word is 31 or less.
    Open(1, QCH_ASCII);
    EXPECT_STREQ(m_pCtrl->EditorText(), "A");
    m_pCtrl->CancelEdit();
    hEdit = Open(2, QCH_ASCII);
    EXPECT_STREQ(m_pCtrl->EditorText(), ".");
    TypeText(hEdit, "z");
    PressKey(hEdit, VK_RETURN);
    const std::vector<Notice> want = { { QCN_VALUE_CHANGED, 2, 'z' } };
    EXPECT_EQ(m_host.NoticesOf(QCN_VALUE_CHANGED), want);
}

TEST_F(EditTest, AWordsBinaryTextCountsItsDigitsWithoutTheDash)
{
    m_pCtrl->SetGridStyle(QCS_DEFAULT_STYLE | QCS_WORD_DATA | QCS_FIELD_BIN, FALSE);
    BYTE words[4] = { 0x12, 0x34, 0x00, 0x01 };
    m_pCtrl->SetData(4, words, nullptr, FALSE);
    ShowAndPaint();
    HWND hEdit = Open(0, QCH_BIN);
    ASSERT_STREQ(m_pCtrl->EditorText(), "00010010-00110100");
    // A digit just deleted can be typed again: the 16 digits are the limit, not the 17 characters.
    ::SendMessageA(hEdit, EM_SETSEL, 17, 17);
    TypeText(hEdit, "\b");
    EXPECT_STREQ(m_pCtrl->EditorText(), "00010010-0011010");
    TypeText(hEdit, "1");
    EXPECT_STREQ(m_pCtrl->EditorText(), "00010010-00110101");
    TypeText(hEdit, "1");  // a seventeenth digit is refused
    EXPECT_STREQ(m_pCtrl->EditorText(), "00010010-00110101");
    PressKey(hEdit, VK_RETURN);
    const std::vector<Notice> want = { { QCN_VALUE_CHANGED, 0, 0x1235 } };
    EXPECT_EQ(m_host.NoticesOf(QCN_VALUE_CHANGED), want);
}

TEST_F(EditTest, KeysInsideTheEditorWithAHostThatReentersTheControl)
{
    // Each key ends the editor from inside its own key handler; the host answers every notice
    // by opening an editor on another value, as often as it is told something.
    for (UINT nKey : { VK_DOWN, VK_TAB, VK_RETURN, VK_ESCAPE }) {
        SCOPED_TRACE(nKey);
        int nReentries = 0;
        m_host.m_onNotify = [&](const NMHDR*) {
            if (++nReentries <= 3)
                m_pCtrl->BeginEdit(40 + nReentries, QCH_HEX);
        };
        HWND hEdit = Open(5, QCH_HEX);
        TypeText(hEdit, "AB");
        PressKey(hEdit, nKey);
        testing_support::Pump();
        EXPECT_FALSE(::IsWindow(hEdit));
        // At most one editor, and it is the control's.
        int nEditors = 0;
        for (HWND hChild = ::GetWindow(m_pCtrl->m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
            char szClass[16] = {};
            ::GetClassNameA(hChild, szClass, sizeof(szClass));
            nEditors += lstrcmpiA(szClass, "Edit") == 0;
        }
        EXPECT_LE(nEditors, 1);
        EXPECT_EQ(nEditors == 1, m_pCtrl->EditorWindow() != nullptr);
        m_host.m_onNotify = nullptr;
        m_pCtrl->CancelEdit();
        EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr);
        m_host.Clear();
    }
}

TEST_F(EditTest, UnchangedTextSendsNothingEvenWhenTheValueIsTheSame)
{
    HWND hEdit = Open(10, QCH_ASCII);
    EXPECT_STREQ(m_pCtrl->EditorText(), ".");
    PressKey(hEdit, VK_RETURN);
    EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr);
    EXPECT_TRUE(m_host.NoticesOf(QCN_VALUE_CHANGED).empty());

    // 65 typed as 065: another text, the same value, reported.
    hEdit = Open(65, QCH_DEC);
    EXPECT_STREQ(m_pCtrl->EditorText(), "65");
    ::SendMessageA(hEdit, EM_SETSEL, 0, 0);
    TypeText(hEdit, "0");
    EXPECT_STREQ(m_pCtrl->EditorText(), "065");
    // The host hears of it while the editor still exists.
    bool bEditorAlive = false;
    m_host.m_onNotify = [&](const NMHDR* p) {
        if (p->code == QCN_VALUE_CHANGED)
            bEditorAlive = m_pCtrl->EditorWindow() != nullptr;
    };
    PressKey(hEdit, VK_RETURN);
    const std::vector<Notice> want = { { QCN_VALUE_CHANGED, 65, 65 } };
    EXPECT_EQ(m_host.NoticesOf(QCN_VALUE_CHANGED), want);
    EXPECT_TRUE(bEditorAlive);
}

TEST_F(EditTest, AddressEditorMovesTheCaret)
{
    m_pCtrl->SetOffsetAddress(0x1000, FALSE);
    ShowAndPaint();
    HWND hEdit = Open(0x41, QCH_BAR_ADDRESS);
    ASSERT_NE(hEdit, nullptr);
    EXPECT_STREQ(m_pCtrl->EditorText(), "1041");
    CRect rcEdit;
    ::GetWindowRect(hEdit, &rcEdit);
    m_pCtrl->ScreenToClient(&rcEdit);
    EXPECT_EQ(rcEdit, m_pCtrl->GetPartRect(0, QCH_BAR_ADDRESS));

    TypeText(hEdit, "2000");  // past the block
    PressKey(hEdit, VK_RETURN);
    EXPECT_EQ(m_pCtrl->EditorWindow(), hEdit);
    ::SendMessageA(hEdit, EM_SETSEL, 0, -1);
    TypeText(hEdit, "10f0");
    PressKey(hEdit, VK_RETURN);
    EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr);
    int f, l;
    m_pCtrl->GetSelection(f, l);
    EXPECT_EQ(f, 0xF0);
    EXPECT_TRUE(m_host.NoticesOf(QCN_VALUE_CHANGED).empty());
}

TEST_F(EditTest, ReadOnlyAllowsOnlyTheAddress)
{
    m_pCtrl->SetReadOnly(TRUE);
    ShowAndPaint();
    m_pCtrl->BeginEdit(3, QCH_HEX);
    EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr);
    m_pCtrl->BeginEdit(3, QCH_ADDRESS);
    EXPECT_NE(m_pCtrl->EditorWindow(), nullptr);
    // -1 keeps the index and part of the last edit.
    m_pCtrl->BeginEdit(-1, -1);
    EXPECT_NE(m_pCtrl->EditorWindow(), nullptr);
    EXPECT_EQ(m_pCtrl->m_edit.nIndex, 3);
}

TEST_F(EditTest, NothingOpensOutsideTheBlock)
{
    m_pCtrl->SetData(0, m_data, nullptr, FALSE);
    ShowAndPaint();
    m_pCtrl->BeginEdit(0, QCH_HEX);
    EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr);
    m_pCtrl->SetData(256, m_data, nullptr, FALSE);
    m_pCtrl->BeginEdit(256, QCH_HEX);
    EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr);
    m_pCtrl->BeginEdit(0, 0x30);  // not a hit code
    EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr);
}

TEST_F(EditTest, SettersCancelWithoutStoring)
{
    Open(5, QCH_HEX);
    m_pCtrl->SetData(256, m_data, nullptr, FALSE);
    EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr);
    struct Setter {
        const char* pszName;
        std::function<void()> call;
    };
    const Setter setters[] = {
        { "style", [&] { m_pCtrl->ModifyGridStyle(QCS_SEPARATORS, 0, FALSE); } },
        { "offset", [&] { m_pCtrl->SetOffsetAddress(4, FALSE); } },
        { "selection", [&] { m_pCtrl->SetSelection(7, -1, FALSE); } },
        { "font", [&] { m_pCtrl->SetDefaultGridFont(FALSE); } },
        { "size", [&] { m_pCtrl->MoveWindow(0, 0, 500, 300); } },
        { "top", [&] { m_pCtrl->SetTopIndex(0, FALSE); } },
    };
    for (const Setter& s : setters) {
        HWND hEdit = Open(5, QCH_HEX);
        TypeText(hEdit, "7");
        s.call();
        EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr) << s.pszName;
        EXPECT_FALSE(::IsWindow(hEdit)) << s.pszName;
    }
    EXPECT_TRUE(m_host.NoticesOf(QCN_VALUE_CHANGED).empty());
}

TEST_F(EditTest, EditorColoursFollowTheControl)
{
    HWND hEdit = Open(5, QCH_HEX);
    testing_support::Pump();
    m_pCtrl->UpdateWindow();
    ::UpdateWindow(hEdit);
    m_pCtrl->SetColor(QCC_EDIT_BG, RGB(255, 255, 0), TRUE);
    RECT rc;
    EXPECT_FALSE(::GetUpdateRect(m_pCtrl->m_hWnd, &rc, FALSE));  // the grid is not repainted
    EXPECT_TRUE(::GetUpdateRect(hEdit, &rc, FALSE));
    const CPixels px = CPixels::Paint(hEdit);
    EXPECT_GT(px.Count(CRect(0, 0, px.Width(), px.Height()), RGB(255, 255, 0)), 0);
}

TEST_F(EditTest, ArbitraryInputNeverReportsAValueOutsideTheBounds)
{
    std::mt19937 random(7);
    const char* pszAlphabet = "0123456789abcdefABCDEFxyz-+ \x7f\xe9";
    // Every value field on the screen, so that each notation gets its editor.
    m_pCtrl->SetGridStyle(QCS_DEFAULT_STYLE | QCS_FIELD_DEC | QCS_FIELD_BIN | QCS_FIELD_OCT, FALSE);
    m_pCtrl->MoveWindow(0, 0, 1600, 300);
    ShowAndPaint();
    int nReportable = 0;
    for (int nRound = 0; nRound < 40; ++nRound) {
        const int nPart = QCH_HEX + static_cast<int>(random() % 5);
        HWND hEdit = Open(static_cast<int>(random() % 256), nPart);
        ASSERT_NE(hEdit, nullptr);
        // Pasted text is not filtered: it is judged by the range check alone.
        if (random() % 2) {
            std::string strPaste;
            for (int n = static_cast<int>(random() % 40); n > 0; --n)
                strPaste += pszAlphabet[random() % 27];
            ::SendMessageA(hEdit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(strPaste.c_str()));
        }
        std::string strTyped;
        for (int n = static_cast<int>(random() % 6); n > 0; --n)
            strTyped += pszAlphabet[random() % 27];
        TypeText(hEdit, strTyped.c_str());
        // Enter reports exactly the texts that changed and lie within the bounds.
        auto* pEdit = static_cast<CValueEdit*>(CWnd::FromHandlePermanent(hEdit));
        ASSERT_NE(pEdit, nullptr);
        pEdit->GetEditValue();
        if (pEdit->IsValueInRange() && pEdit->IsModified())
            ++nReportable;
        PressKey(hEdit, VK_RETURN);
        m_pCtrl->CancelEdit();
    }
    const std::vector<Notice> notices = m_host.NoticesOf(QCN_VALUE_CHANGED);
    EXPECT_GT(nReportable, 0);
    EXPECT_EQ(static_cast<int>(notices.size()), nReportable);
    for (const Notice& n : notices) {
        EXPECT_GE(n.nValue, 0);
        EXPECT_LE(n.nValue, 255);
    }
}

// A stand-alone box on a modal dialog, as the demo's offset box is.
class COffsetDialog : public CDialog {
public:
    COffsetDialog() : CDialog(IDD_OFFSET_DIALOG) {}
    CValueEdit m_edit;
    std::vector<NMVALUEEDIT> m_notices;
    bool m_bOkPressed = false;
    HWND m_hFocusAtEnd = nullptr;
    HWND m_hEdit = nullptr;

    BOOL OnInitDialog() override
    {
        m_edit.SubclassDlgItem(IDC_OFFSET, this);
        m_hEdit = m_edit.m_hWnd;
        m_edit.SetEditValue(0x1F, QEB_HEX, QER_CUSTOM, 0, 0xFFFF);
        m_edit.SetFocus();
        for (UINT nKey : { VK_RETURN, VK_ESCAPE, VK_TAB })
            ::PostMessageA(m_edit.m_hWnd, WM_KEYDOWN, nKey, 1);
        PostMessage(WM_APP);
        return FALSE;  // the focus is set
    }
    void OnOK() override { m_bOkPressed = true; }

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* p = reinterpret_cast<const NMVALUEEDIT*>(lParam);
        if (p->hdr.idFrom == IDC_OFFSET)
            m_notices.push_back(*p);
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
    LRESULT OnFinish(WPARAM, LPARAM)
    {
        m_hFocusAtEnd = ::GetFocus();
        EndDialog(42);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COffsetDialog, CDialog)
    ON_MESSAGE(WM_APP, &COffsetDialog::OnFinish)
END_MESSAGE_MAP()

TEST(ValueEditStandAlone, DialogKeysBecomeNotifications)
{
    COffsetDialog dlg;
    EXPECT_EQ(dlg.DoModal(), 42);  // neither Enter nor Escape ended the dialog
    EXPECT_FALSE(dlg.m_bOkPressed);
    ASSERT_EQ(dlg.m_notices.size(), 3u);
    EXPECT_EQ(dlg.m_notices[0].hdr.code, QEN_COMMIT);
    EXPECT_EQ(dlg.m_notices[0].nAction, QEA_COMMIT);
    EXPECT_EQ(dlg.m_notices[0].nValue, 0x1Fu);
    EXPECT_EQ(dlg.m_notices[1].hdr.code, QEN_CANCEL);
    EXPECT_EQ(dlg.m_notices[2].hdr.code, QEN_MOVE);
    EXPECT_EQ(dlg.m_notices[2].nAction, QEA_NEXT_FIELD);
    EXPECT_EQ(dlg.m_hFocusAtEnd, dlg.m_hEdit);  // Tab did not move the focus
}

// A window that answers every notification with a mark of its own and keeps their codes.
class CNotifyOwner : public testing_support::CTestFrame {
public:
    static constexpr LRESULT kAnswer = 7;
    std::vector<UINT> m_codes;

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        m_codes.push_back(reinterpret_cast<const NMHDR*>(lParam)->code);
        *pResult = kAnswer;
        return TRUE;
    }
};

TEST(ValueEditStandAlone, BoundsInEitherOrderAndTheOwner)
{
    testing_support::CTestFrame frame;
    CNotifyOwner owner;
    ASSERT_TRUE(frame.CreateFrame(200, 100));
    ASSERT_TRUE(owner.CreateFrame(50, 50));
    CValueEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &frame, 7));
    edit.SetEditValue(5, QEB_HEX, QER_CUSTOM, 0x20, 0x10);
    CString str;
    edit.GetWindowText(str);
    EXPECT_STREQ(str, "10");
    EXPECT_TRUE(edit.IsValueInRange());
    EXPECT_FALSE(edit.IsModified());
    EXPECT_EQ(edit.GetStyle() & ES_UPPERCASE, static_cast<DWORD>(ES_UPPERCASE));

    edit.SetEditValue(0x41, QEB_ASCII, 99);  // an unknown kind keeps the bounds 0x10-0x20
    edit.GetWindowText(str);
    EXPECT_STREQ(str, ".");  // 0x41 is outside: the value became 0x10
    EXPECT_EQ(edit.GetStyle() & ES_UPPERCASE, 0u);

    // Empty text reads as 0; notifications go to the owner once one is set.
    edit.SetEditValue(3, QEB_DEC, QER_BYTE);
    edit.SetWindowText("");
    EXPECT_EQ(edit.GetEditValue(), 0u);
    EXPECT_TRUE(edit.IsModified());
    edit.SetOwner(&owner);
    EXPECT_EQ(edit.GetOwner(), &owner);
    EXPECT_EQ(edit.NotifyParent(QEA_COMMIT), CNotifyOwner::kAnswer);  // the owner's answer comes back
    EXPECT_EQ(edit.NotifyParent(19), 0);  // no such action: nothing is sent
    edit.SetWindowText("999");
    EXPECT_EQ(edit.NotifyParent(QEA_COMMIT), 0);  // out of range: only a cancel goes out
    EXPECT_EQ(edit.NotifyParent(QEA_CANCEL), CNotifyOwner::kAnswer);
    const std::vector<UINT> want = { QEN_COMMIT, QEN_CANCEL };
    EXPECT_EQ(owner.m_codes, want);
}

}  // namespace
}  // namespace control_tests
