// The three option dialogs as the view runs them: the symbol, the tooltip format, the offset.
#include "FolioHarness.h"
#include "ScratchFolder.h"

namespace folio_tests {
namespace {

using testing_support::CModalDriver;
using testing_support::FindThreadDialog;
using testing_support::Pump;

// Looks the edit box up anew on each call, because every dialog opened is a new window. The three
// dialogs share the one control ID, so the same helpers serve them all.
HWND Box()
{
    return ::GetDlgItem(FindThreadDialog(), IDC_VALUE_EDIT);
}

CString BoxText()
{
    char szText[256] = {};
    ::GetWindowTextA(Box(), szText, sizeof(szText));
    return szText;
}

// The keys are posted, not sent, so they pass through the dialog's message loop, where Enter and
// Escape get their dialog meaning. A sent message would go straight to the control's window
// procedure.
void Press(HWND hWnd, UINT nKey)
{
    ::PostMessageA(hWnd, WM_KEYDOWN, nKey, 1);
    ::PostMessageA(hWnd, WM_KEYUP, nKey, 0xC0000001);
}

// Posted characters reach the box only after the running driver step has returned, so their effect
// has to be read in a later step. The cast keeps a character above 127 from being sign-extended.
void Type(HWND hWnd, const char* pszText)
{
    for (const char* p = pszText; *p; ++p)
        ::PostMessageA(hWnd, WM_CHAR, static_cast<unsigned char>(*p), 1);
}

// Posted so that the driver step can return before the dialog handles the click and closes.
void ClickButton(int nID)
{
    HWND hDialog = FindThreadDialog();
    ::PostMessageA(hDialog, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, nID)));
}

// The address the control gives value 0: the text its address editor opens with (as many
// digits as the last address of the block needs).
CString FirstAddress(CQuadrilleCtrl* pGrid)
{
    pGrid->UpdateWindow();
    pGrid->BeginEdit(0, QCH_ADDRESS);
    char szText[16] = {};
    ::GetWindowTextA(::GetDlgItem(pGrid->m_hWnd, 1), szText, sizeof(szText));
    // Cancelling leaves the address as it was, so reading it changes nothing for the checks that
    // follow.
    pGrid->CancelEdit();
    return szText;
}

TEST_F(FolioTest, EachDialogOpensWithTheFocusOnOkAndEnterConfirmsItUnchanged)
{
    struct Case {
        UINT nCommand;
        const char* pszCaption;
    };
    const Case cases[] = {
        { ID_SPECIAL_CHARS, "Set Symbol for Special Chars (0 - 31)" },
        { ID_FORMAT_TOOLTIP, "Set Formatting String for the Tooltip" },
        { ID_OFFSET_ADDRESS, "Set the Offset Address" },
    };
    for (const Case& c : cases) {
        CString strCaption;
        int nFocus = 0;
        CModalDriver driver({ [&] {
            HWND hDialog = FindThreadDialog();
            char szText[64] = {};
            ::GetWindowTextA(hDialog, szText, sizeof(szText));
            strCaption = szText;
            // Caption and focus are noted while the dialog is up; by the time Command returns it
            // has closed.
            nFocus = ::GetDlgCtrlID(::GetFocus());
            Press(::GetFocus(), VK_RETURN);
        } });
        Command(c.nCommand);
        EXPECT_STREQ(strCaption, c.pszCaption);
        EXPECT_EQ(nFocus, IDOK) << c.pszCaption;
    }
    // Each confirmed value went to the control: the symbol ".", the default format, offset 0.
    EXPECT_STREQ(m_pGrid->GetCellText(QCF_ASCII, 1), " . ");
    // Position 0 means the text begins so. It is empty until a format is confirmed, as
    // CancelChangesNothing checks, so this shows that Enter passed the format on.
    EXPECT_EQ(m_pGrid->BuildTooltipText(0).Find("Address: 0000"), 0);
}

TEST_F(FolioTest, SymbolDialogTakesOneCharacterAndAnEmptyBoxSwitchesTheSymbolOff)
{
    LRESULT nLimit = 0;
    CString strAfterTyping;
    // The old symbol is selected first, since a box limited to one character would otherwise be
    // full and refuse the "*". With it replaced, the "#" finds no room. The second step reads the
    // box once the posted characters have arrived.
    CModalDriver driver({
        [&] { nLimit = ::SendMessageA(Box(), EM_GETLIMITTEXT, 0, 0);
              ::SendMessageA(Box(), EM_SETSEL, 0, -1);
              Type(Box(), "*#"); },
        [&] { strAfterTyping = BoxText(); ClickButton(IDOK); },
    });
    Command(ID_SPECIAL_CHARS);
    EXPECT_EQ(nLimit, 1);
    EXPECT_STREQ(strAfterTyping, "*");
    EXPECT_STREQ(m_pView->GetSpecial(), "*");
    EXPECT_STREQ(m_pGrid->GetCellText(QCF_ASCII, 1), " * ");

    CModalDriver emptying({ [&] { ::SetWindowTextA(Box(), ""); ClickButton(IDOK); } });
    Command(ID_SPECIAL_CHARS);
    EXPECT_STREQ(m_pView->GetSpecial(), "");
    EXPECT_STRNE(m_pGrid->GetCellText(QCF_ASCII, 1), " * ");
}

TEST_F(FolioTest, ASymbolPastAsciiIsOneCharacterAndTheGridShowsThatCharacter)
{
    // With this format alone the tooltip is just the character shown for the value, so it can be
    // compared whole.
    m_pView->SetTipFormat("%A");
    struct Case {
        const wchar_t* pszTyped;
        const char* pszShown;  // UTF-8, as the tooltip tells it
    };
    const Case cases[] = {
        { L"\u00B7", "\xC2\xB7" },  // in the system's code page, 1252 here: the character itself
        { L"\u0416", "?" },         // not in it
    };
    for (const Case& c : cases) {
        CModalDriver driver({ [&] { ::SetWindowTextW(Box(), c.pszTyped); ClickButton(IDOK); } });
        Command(ID_SPECIAL_CHARS);
        // The view keeps what was typed even where the grid cannot show it: for U+0416 it returns
        // that character while the tooltip gives "?".
        EXPECT_STREQ(m_pView->GetSpecial(), testing_support::Utf8(c.pszTyped));
        EXPECT_STREQ(m_pGrid->BuildTooltipText(1), c.pszShown);
    }
}

TEST_F(FolioTest, CancelChangesNothing)
{
    const UINT commands[] = { ID_SPECIAL_CHARS, ID_FORMAT_TOOLTIP, ID_OFFSET_ADDRESS };
    for (UINT nCommand : commands) {
        // "1" would be a valid entry in each of the three boxes, so a value taken in spite of
        // Cancel would show below.
        CModalDriver driver({ [&] { ::SetWindowTextA(Box(), "1"); ClickButton(IDCANCEL); } });
        Command(nCommand);
    }
    EXPECT_STREQ(m_pView->GetSpecial(), ".");
    EXPECT_EQ(m_pView->GetOffset(), 0);
    EXPECT_EQ(m_pView->GetTipFormat().Find("Address: %R"), 0);
    // The view holds its default format, but the control has not been given it, so there is no
    // tooltip yet.
    EXPECT_TRUE(m_pGrid->BuildTooltipText(0).IsEmpty());
}

TEST_F(FolioTest, AnEmptyFormatGivesNoTooltip)
{
    CModalDriver driver({ [&] { ::SetWindowTextA(Box(), ""); ClickButton(IDOK); } });
    Command(ID_FORMAT_TOOLTIP);
    EXPECT_TRUE(m_pView->GetTipFormat().IsEmpty());
    EXPECT_TRUE(m_pGrid->BuildTooltipText(0).IsEmpty());
}

TEST_F(FolioTest, OffsetBoxTakesEightHexDigitsAndKeepsItsKeys)
{
    CString strShown, strAfterG, strAfterNinth;
    bool bOpenAfterEnter = false, bOpenAfterEscape = false;
    // Each step reads what the one before it posted. "1g" leaves "1", "2345678" fills the box to
    // eight digits, and a "9" at the end is refused. Enter and Escape are pressed in the box, and
    // the step after each finds the dialog still open.
    CModalDriver driver({
        [&] { strShown = BoxText(); ::SetWindowTextA(Box(), ""); ::SetFocus(Box()); Type(Box(), "1g"); },
        [&] { strAfterG = BoxText(); Type(Box(), "2345678"); },
        [&] { ::SendMessageA(Box(), EM_SETSEL, 8, 8); Type(Box(), "9"); },
        [&] { strAfterNinth = BoxText(); Press(Box(), VK_RETURN); },
        [&] { bOpenAfterEnter = FindThreadDialog() != nullptr; Press(Box(), VK_ESCAPE); },
        [&] { bOpenAfterEscape = FindThreadDialog() != nullptr; ::SetWindowTextA(Box(), "100"); ClickButton(IDOK); },
    });
    Command(ID_OFFSET_ADDRESS);
    EXPECT_STREQ(strShown, "00000000");
    EXPECT_STREQ(strAfterG, "1");
    EXPECT_STREQ(strAfterNinth, "12345678");
    EXPECT_TRUE(bOpenAfterEnter);
    EXPECT_TRUE(bOpenAfterEscape);
    EXPECT_EQ(m_pView->GetOffset(), 0x100);
    // Offset 0x100 makes the addresses three digits long; without it, two are enough, as the "00"
    // below shows.
    EXPECT_STREQ(FirstAddress(m_pGrid), "100");

    CModalDriver again({ [&] { strShown = BoxText(); ::SetWindowTextA(Box(), ""); ClickButton(IDOK); } });
    Command(ID_OFFSET_ADDRESS);
    EXPECT_STREQ(strShown, "00000100");
    EXPECT_EQ(m_pView->GetOffset(), 0);  // an emptied box gives 0
    EXPECT_STREQ(FirstAddress(m_pGrid), "00");
}

TEST_F(FolioTest, AnOffsetOfHalfTheRangeIsKeptByTheViewAndShownAgain)
{
    CString strShown;
    CModalDriver driver({ [&] { ::SetWindowTextA(Box(), "80000000"); ClickButton(IDOK); } });
    Command(ID_OFFSET_ADDRESS);
    // Compared as unsigned, because 0x80000000 is one more than the largest signed 32-bit value.
    EXPECT_EQ(static_cast<unsigned>(m_pView->GetOffset()), 0x80000000u);
    EXPECT_STREQ(FirstAddress(m_pGrid), "00");  // the control takes it as 0
    // Opened again, the dialog shows the view's offset and not the 0 that the control took.
    CModalDriver again({ [&] { strShown = BoxText(); ClickButton(IDCANCEL); } });
    Command(ID_OFFSET_ADDRESS);
    EXPECT_STREQ(strShown, "80000000");
}

}  // namespace
}  // namespace folio_tests
