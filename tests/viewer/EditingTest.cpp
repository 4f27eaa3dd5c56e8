// Editing in Folio: values typed in every notation and byte order over or before the caret,
// Delete and Backspace, the clipboard, Undo and Redo against a plain model, read-only mode and
// the questions before unsaved changes go.
#include "FolioHarness.h"
#include "Pixels.h"

#include <random>

namespace folio_tests {
namespace {

using testing_support::CModalDriver;
using testing_support::Pump;

// Each byte is 0x10 plus its index, so a byte lost, doubled or moved shows up in a comparison. Six
// bytes also make exactly three words, which the word cases below need.
const std::vector<BYTE> kSmall = { 0x10, 0x11, 0x12, 0x13, 0x14, 0x15 };

// The tests drive the application through menu commands, keys and posted messages, then compare
// what the grid, caption, status bar, clipboard and disk hold. The helpers read m_pFrame, m_pView
// and m_pGrid afresh on each call, so they still work after OpenFile has restarted the
// application.
class EditingTest : public FolioTest {
protected:
    // Restarts the application with the path as its argument, so window handles and pointers a
    // test took earlier must not be used afterwards. The focus goes to the grid because Key sends
    // to whatever window has it. The ASSERT leaves this helper only; the test itself runs on.
    void OpenFile(const CString& strPath)
    {
        StopApp();
        StartApp({ strPath });
        ASSERT_NE(m_pView, nullptr);
        m_pGrid->SetFocus();
    }
    // Sets a "&CQuadrilleCtrl" option on or off.
    void SetOption(UINT nID, bool bOn)
    {
        // The command toggles the option, so it is sent only when the state differs from the one
        // wanted. The comparison with FALSE turns the BOOL into a bool first.
        if ((m_pView->GetOption(FolioOptionIndex(nID)) != FALSE) != bOn)
            Command(nID);
    }
    // The key goes to the focused window, so the same call reaches the grid or, while a value is
    // being edited, the editor on top of it.
    void Key(UINT nVirtKey, bool bCtrl = false, bool bShift = false)
    {
        testing_support::PressKeyWith(::GetFocus(), nVirtKey, bCtrl, bShift);
    }
    // The first end of the selection, as an index of values: in word mode, index 2 is the word
    // made of bytes 4 and 5.
    LONGLONG Caret() const
    {
        LONGLONG nFirst = 0, nLast = 0;
        m_pGrid->GetSelection64(nFirst, nLast);
        return nFirst;
    }
    // The text of the status bar's pane nID (ID_SEPARATOR: the message), wherever it stands.
    CString StatusPane(UINT nID)
    {
        // MFC brings the panes up to date in idle time, so without this pass the text read could
        // be that of the state before the last command.
        AfxIdle();
        CStatusBar& status = m_pFrame->m_wndStatusBar;
        for (int i = 0; i < status.GetCount(); ++i) {
            if (status.GetItemID(i) == nID)
                return status.GetPaneText(i);
        }
        // ADD_FAILURE records the failure without ending the test; the empty text returned then
        // lets the caller's comparison go on.
        ADD_FAILURE() << "no pane " << nID;
        return CString();
    }
    CFolioDoc* Doc() const { return static_cast<CFolioDoc*>(m_pView->GetDocument()); }
    // For CF_TEXT, nCount must include the terminating null: "7" is passed with 2.
    static void PutOnClipboard(UINT nFormat, const void* pData, size_t nCount)
    {
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        // The clipboard wants movable memory. Once SetClipboardData has taken the handle it
        // belongs to the system, so it is not freed here.
        HGLOBAL hMemory = ::GlobalAlloc(GMEM_MOVEABLE, nCount);
        std::memcpy(::GlobalLock(hMemory), pData, nCount);
        ::GlobalUnlock(hMemory);
        ::SetClipboardData(nFormat, hMemory);
        ::CloseClipboard();
    }
    // Gives an empty vector when the clipboard cannot be opened or does not hold the format. The
    // data handle stays the clipboard's, so the bytes are copied out before it is closed and the
    // handle is not freed.
    static std::vector<BYTE> ClipboardBytes(UINT nFormat)
    {
        std::vector<BYTE> bytes;
        if (!::OpenClipboard(nullptr))
            return bytes;
        if (HANDLE hData = ::GetClipboardData(nFormat)) {
            const auto* pData = static_cast<const BYTE*>(::GlobalLock(hData));
            bytes.assign(pData, pData + ::GlobalSize(hData));
            ::GlobalUnlock(hData);
        }
        ::CloseClipboard();
        return bytes;
    }
};

TEST_F(EditingTest, TypedValuesInEveryNotationAndByteOrderAtTheFirstAndLastValue)
{
    OpenFile(WriteFile("folio-typed.bin", kSmall));
    // The decimal, binary and octal fields are switched on because the cases type into those parts
    // of a value.
    SetOption(ID_FIELD_DEC, true);
    SetOption(ID_FIELD_BIN, true);
    SetOption(ID_FIELD_OCT, true);
    enum Order { kBytes, kHighFirst, kLowFirst };
    struct Case {
        Order order;
        bool bInsert;
        int nPart;
        const char* pszTyped;
        LONGLONG nAt;  // a value index; the last value is 5, or 2 as words
        std::vector<BYTE> want;
    };
    // A word typed as decimal 258 is 0x0102: high byte first, at word 2, it puts 01 02 into bytes
    // 4 and 5. BEEF with the low byte first is stored as EF BE. Octal 377 fills a whole word, 00
    // FF. An insert at index 6 of the bytes, or 3 of the words, lies after the last value and
    // appends.
    const Case cases[] = {
        { kBytes, false, QCH_HEX, "AB", 0, { 0xAB, 0x11, 0x12, 0x13, 0x14, 0x15 } },
        { kBytes, false, QCH_DEC, "200", 5, { 0x10, 0x11, 0x12, 0x13, 0x14, 200 } },
        { kBytes, false, QCH_BIN, "101", 0, { 5, 0x11, 0x12, 0x13, 0x14, 0x15 } },
        { kBytes, false, QCH_OCT, "17", 5, { 0x10, 0x11, 0x12, 0x13, 0x14, 15 } },
        { kBytes, false, QCH_ASCII, "Q", 0, { 'Q', 0x11, 0x12, 0x13, 0x14, 0x15 } },
        { kBytes, true, QCH_HEX, "AB", 0, { 0xAB, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15 } },
        { kBytes, true, QCH_ASCII, "Q", 5, { 0x10, 0x11, 0x12, 0x13, 0x14, 'Q', 0x15 } },
        { kBytes, true, QCH_DEC, "0", 6, { 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0 } },
        { kHighFirst, false, QCH_HEX, "BEEF", 0, { 0xBE, 0xEF, 0x12, 0x13, 0x14, 0x15 } },
        { kHighFirst, false, QCH_DEC, "258", 2, { 0x10, 0x11, 0x12, 0x13, 0x01, 0x02 } },
        { kLowFirst, false, QCH_HEX, "BEEF", 2, { 0x10, 0x11, 0x12, 0x13, 0xEF, 0xBE } },
        { kLowFirst, false, QCH_BIN, "1", 0, { 0x01, 0x00, 0x12, 0x13, 0x14, 0x15 } },
        { kHighFirst, true, QCH_OCT, "377", 0, { 0x00, 0xFF, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15 } },
        { kLowFirst, true, QCH_HEX, "BEEF", 2, { 0x10, 0x11, 0x12, 0x13, 0xEF, 0xBE, 0x14, 0x15 } },
        { kLowFirst, true, QCH_ASCII, "z", 3, { 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 'z', 0x00 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pszTyped << " at " << c.nAt << (c.bInsert ? " inserted" : " over"));
        // Options and insert mode carry over from one case to the next, so every case sets all of
        // them, whichever way they stood.
        SetOption(ID_WORD_DATA, c.order != kBytes);
        SetOption(ID_LOW_TO_HIGH, c.order == kLowFirst);
        if (m_pGrid->IsInsertMode() != c.bInsert)
            Command(ID_EDIT_INSERT_MODE);
        TypeAt(c.nAt, c.pszTyped, c.nPart);
        EXPECT_EQ(Shown(), c.want);
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_EQ(Caption().Find("folio-typed.bin* - Folio"), 0);
        // One undo must bring back the file's bytes and clear the modified state with them. It
        // also gives the next case the same six bytes to start from.
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(Shown(), kSmall);
        EXPECT_FALSE(Doc()->IsModified());
    }
}

TEST_F(EditingTest, ChangedValuesShowInTheChangedColourAgainstTheFileOnDisk)
{
    const COLORREF kChanged = RGB(250, 20, 200);
    const CString strPath = WriteFile("folio-colour.bin", kSmall);
    OpenFile(strPath);
    m_pGrid->SetColor(QCC_CHANGED_FG, kChanged, FALSE);
    // Paints the grid and counts the pixels of exactly kChanged within the value's hex part. The
    // tests ask only for none or some, since the number depends on the shapes of the digits.
    auto changedPixels = [&](LONGLONG nIndex) {
        return testing_support::CPixels::Paint(m_pGrid->m_hWnd).Count(m_pGrid->GetPartRect64(nIndex, QCH_HEX), kChanged);
    };
    EXPECT_EQ(changedPixels(2), 0);
    TypeAt(2, "EE");
    EXPECT_GT(changedPixels(2), 0);
    EXPECT_EQ(changedPixels(1), 0);
    // An inserted value is changed; the values it moved on are the file's own.
    Command(ID_EDIT_INSERT_MODE);
    // The values are now 77 10 11 EE 13 14 15. Index 1 holds 0x10 where the file on disk has 0x11,
    // yet it must not count as changed: a value is followed as it moves, not compared with the
    // byte at the same offset.
    TypeAt(0, "77");
    EXPECT_GT(changedPixels(0), 0);
    EXPECT_EQ(changedPixels(1), 0);
    EXPECT_GT(changedPixels(3), 0);  // the typed EE, moved on
    EXPECT_EQ(changedPixels(4), 0);
    // Once saved, nothing differs from the file.
    Command(ID_FILE_SAVE);
    EXPECT_EQ(changedPixels(0), 0);
    EXPECT_EQ(changedPixels(3), 0);
    EXPECT_EQ(Caption().Find("folio-colour.bin - Folio"), 0);
}

TEST_F(EditingTest, InsertAndDeleteAtTheStartTheEndAndInsideALargeFileThenSave)
{
    const ULONGLONG nSize = 24 << 20;
    const CString strPath = WriteSparseFile("folio-large.bin", nSize, { { 0, 0xA0 }, { nSize / 2, 0xB0 }, { nSize - 1, 0xC0 } });
    OpenFile(strPath);
    // A plain vector that gets the same edits as the document, step by step, and is compared with
    // both the grid and the saved file at the end.
    std::vector<BYTE> model(static_cast<size_t>(nSize), 0);
    model[0] = 0xA0;
    model[nSize / 2] = 0xB0;
    model[nSize - 1] = 0xC0;
    Key(VK_INSERT);
    EXPECT_TRUE(m_pGrid->IsInsertMode());
    EXPECT_STREQ(StatusPane(ID_INDICATOR_EDIT_MODE), "INS");
    // Typed in at the start, after the end and in the middle.
    Key(VK_HOME, true);
    TypeAt(Caret(), "01");
    model.insert(model.begin(), 0x01);
    Key(VK_END, true);
    EXPECT_EQ(Caret(), static_cast<LONGLONG>(model.size()));  // the place after the last value
    TypeAt(Caret(), "02");
    model.push_back(0x02);
    // Taken after two inserts and kept for the range deleted below. The size is 25165826, so this
    // is 12582913, just where 0xB0 stands after the insert at the start; the 03 goes in directly
    // before it.
    const LONGLONG nMiddle = static_cast<LONGLONG>(model.size() / 2);
    TypeAt(nMiddle, "03");
    model.insert(model.begin() + nMiddle, 0x03);
    // Delete takes the value at the caret, Backspace the one before it, a range whole.
    Key(VK_INSERT);
    EXPECT_STREQ(StatusPane(ID_INDICATOR_EDIT_MODE), "OVR");
    // An end of -1 sets the caret alone, with no range selected, so Delete takes one value.
    m_pGrid->SetSelection64(0, -1, TRUE);
    Key(VK_DELETE);
    model.erase(model.begin());
    // The caret is on the last value and Backspace takes the one before it, hence end() - 2 in the
    // model. The caret's index drops by one along with the value it stands on.
    m_pGrid->SetSelection64(static_cast<LONGLONG>(model.size()) - 1, -1, TRUE);
    Key(VK_BACK);
    model.erase(model.end() - 2);
    EXPECT_EQ(Caret(), static_cast<LONGLONG>(model.size()) - 1);  // still on the value it was on
    SetOption(ID_SELECTING, true);
    m_pGrid->SetSelection64(nMiddle - 3, nMiddle + 3, TRUE);
    Key(VK_DELETE);
    // The grid's range includes both ends while erase stops before its second iterator, so nMiddle
    // + 3 becomes nMiddle + 4. Seven values go, among them the typed 03 and the 0xB0.
    model.erase(model.begin() + nMiddle - 3, model.begin() + nMiddle + 4);
    EXPECT_EQ(Caret(), nMiddle - 3);
    EXPECT_EQ(m_pGrid->GetValueCount64(), static_cast<LONGLONG>(model.size()));

    Command(ID_FILE_SAVE);
    EXPECT_TRUE(ReadFile(strPath) == model);
    EXPECT_TRUE(Shown() == model);
    EXPECT_TRUE(NewFilesBeside(strPath).empty());
}

TEST_F(EditingTest, DeleteBackspaceAndInsertAreTheEditorsWhileItIsOpen)
{
    OpenFile(WriteFile("folio-keys.bin", kSmall));
    Key(VK_RETURN);
    // The open editor is the grid's child window with the ID 1; with no editor open, this lookup
    // gives null.
    HWND hEdit = ::GetDlgItem(m_pGrid->m_hWnd, 1);
    ASSERT_NE(hEdit, nullptr);
    ::SendMessageA(hEdit, EM_SETSEL, 0, 0);
    Key(VK_DELETE);  // the editor's: "10" loses its first digit
    // Insert must reach the editor as well; if the frame took it, IsInsertMode below would be
    // true.
    Key(VK_INSERT);
    ::SendMessageA(hEdit, EM_SETSEL, 1, 1);
    // An edit control erases on the WM_CHAR, while a keyboard shortcut would act on the
    // WM_KEYDOWN, so both are posted. The text goes from "0" to empty.
    testing_support::PostAndPump(hEdit, WM_KEYDOWN, VK_BACK, 1);
    testing_support::PostAndPump(hEdit, WM_CHAR, VK_BACK, 1);
    char szText[8] = {};
    ::GetWindowTextA(hEdit, szText, sizeof(szText));
    EXPECT_STREQ(szText, "");
    EXPECT_FALSE(m_pGrid->IsInsertMode());
    EXPECT_EQ(Shown(), kSmall);
    // Escape drops the emptied text, so the grid still has all six values when the next keys
    // arrive.
    Key(VK_ESCAPE);
    // On the grid itself they are Folio's; with Shift, Delete is Cut's.
    m_pGrid->SetFocus();
    Key(VK_DELETE);
    EXPECT_EQ(Shown(), std::vector<BYTE>(kSmall.begin() + 1, kSmall.end()));
    // With no range selected, Cut takes the single value at the caret: 0x11, the first one after
    // the Delete above.
    Key(VK_DELETE, false, true);
    EXPECT_EQ(Shown(), std::vector<BYTE>(kSmall.begin() + 2, kSmall.end()));
    EXPECT_EQ(ClipboardBytes(CQuadrilleCtrl::GetBytesClipboardFormat()), std::vector<BYTE>{ 0x11 });
    Key(VK_BACK);  // nothing before the first value
    EXPECT_EQ(Shown().size(), 4u);
}

TEST_F(EditingTest, PasteTakesRawBytesHexTextOrPlainTextAndCutTakesTheSelection)
{
    OpenFile(WriteFile("folio-paste.bin", kSmall));
    const UINT nRaw = CQuadrilleCtrl::GetBytesClipboardFormat();
    struct Case {
        UINT nFormat;
        std::string strData;
        bool bInsert;
        LONGLONG nAt;
        std::vector<BYTE> want;
        LONGLONG nCaret;  // after the bytes put in
    };
    // The strings carry explicit lengths because raw data may hold a zero byte, and the text
    // lengths count the terminating null: "DE AD BE EF" is 11 characters, so 12. Four bytes pasted
    // over at index 4 of six run past the end, and the file grows to eight.
    const Case cases[] = {
        { nRaw, std::string("\x01\x02\x03", 3), false, 1, { 0x10, 1, 2, 3, 0x14, 0x15 }, 4 },
        { nRaw, std::string("\x00\xFF", 2), true, 0, { 0, 0xFF, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15 }, 2 },
        { CF_TEXT, std::string("DE AD BE EF", 12), false, 4, { 0x10, 0x11, 0x12, 0x13, 0xDE, 0xAD, 0xBE, 0xEF }, 8 },
        { CF_TEXT, std::string("0x12, 0x34", 11), true, 6, { 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x12, 0x34 }, 8 },
        { CF_TEXT, std::string("Hi!", 4), true, 2, { 0x10, 0x11, 'H', 'i', '!', 0x12, 0x13, 0x14, 0x15 }, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.strData << " at " << c.nAt);
        PutOnClipboard(c.nFormat, c.strData.data(), c.strData.size());
        if (m_pGrid->IsInsertMode() != c.bInsert)
            Command(ID_EDIT_INSERT_MODE);
        m_pGrid->SetSelection64(c.nAt, -1, TRUE);
        Command(ID_EDIT_PASTE);
        EXPECT_EQ(Shown(), c.want);
        // In insert mode the caret may stand after the last value, otherwise only on it. The third
        // case asks for 8 in a file of 8 bytes and gets 7; the fourth, inserting, keeps 8.
        EXPECT_EQ(Caret(), std::min<LONGLONG>(c.nCaret, static_cast<LONGLONG>(c.want.size()) - !c.bInsert));
        Command(ID_EDIT_UNDO);  // one step, the caret back
        EXPECT_EQ(Shown(), kSmall);
        EXPECT_EQ(Caret(), c.nAt);
    }
    // Cut puts the selection on the clipboard, raw and as text, and takes it away; pasted over a
    // range in insert mode, bytes take the range's place.
    SetOption(ID_SELECTING, true);
    m_pGrid->SetSelection64(1, 3, TRUE);
    Command(ID_EDIT_CUT);
    EXPECT_EQ(Shown(), (std::vector<BYTE>{ 0x10, 0x14, 0x15 }));
    EXPECT_EQ(ClipboardBytes(nRaw), (std::vector<BYTE>{ 0x11, 0x12, 0x13 }));
    const std::vector<BYTE> text = ClipboardBytes(CF_TEXT);
    EXPECT_STREQ(reinterpret_cast<const char*>(text.data()), "11 12 13");
    // Insert mode is still on from the last case. The two selected values, 14 and 15, go and the
    // three cut bytes come in, as one step that a single undo reverses.
    m_pGrid->SetSelection64(1, 2, TRUE);
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Shown(), (std::vector<BYTE>{ 0x10, 0x11, 0x12, 0x13 }));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Shown(), (std::vector<BYTE>{ 0x10, 0x14, 0x15 }));
    // While the editor is open, Paste is the editor's.
    PutOnClipboard(CF_TEXT, "7", 2);
    Key(VK_RETURN);
    HWND hEdit = ::GetDlgItem(m_pGrid->m_hWnd, 1);
    ASSERT_NE(hEdit, nullptr);
    Command(ID_EDIT_PASTE);
    char szText[8] = {};
    ::GetWindowTextA(hEdit, szText, sizeof(szText));
    EXPECT_STREQ(szText, "7");
    // The pasted text is only in the editor so far; the document keeps its three values.
    EXPECT_EQ(Shown().size(), 3u);
}

TEST_F(EditingTest, UndoTakesBackARunOfTheEditorAtOnceAndGivesBackTheCaret)
{
    OpenFile(WriteFile("folio-run.bin", kSmall));
    m_pGrid->SetSelection64(1, -1, TRUE);
    Key(VK_RETURN);
    for (const char* pszValue : { "A1", "A2", "A3" }) {
        // Looked up again for each value, because the move to the next value may open another
        // editor window. The three rounds write to values 1, 2 and 3.
        HWND hEdit = ::GetDlgItem(m_pGrid->m_hWnd, 1);
        ASSERT_NE(hEdit, nullptr);
        ::SetWindowTextA(hEdit, pszValue);
        ::SendMessageA(hEdit, EM_SETSEL, 2, 2);  // Right at the end of the text moves on
        testing_support::PostAndPump(hEdit, WM_KEYDOWN, VK_RIGHT, 1);
    }
    Key(VK_ESCAPE);
    Pump();
    TypeAt(5, "FF");  // a run of its own
    EXPECT_EQ(Shown(), (std::vector<BYTE>{ 0x10, 0xA1, 0xA2, 0xA3, 0x14, 0xFF }));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Shown(), (std::vector<BYTE>{ 0x10, 0xA1, 0xA2, 0xA3, 0x14, 0x15 }));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Shown(), kSmall);
    EXPECT_EQ(Caret(), 1);
    EXPECT_EQ(MenuState(ID_EDIT_UNDO), static_cast<UINT>(MF_GRAYED));
    Command(ID_EDIT_REDO);
    EXPECT_EQ(Shown(), (std::vector<BYTE>{ 0x10, 0xA1, 0xA2, 0xA3, 0x14, 0x15 }));
    // Undo put the caret where the run began, at 1; redo puts it on the last value the run
    // changed, at 3.
    EXPECT_EQ(Caret(), 3);
    // A new edit drops what could be redone.
    TypeAt(0, "00");
    EXPECT_EQ(MenuState(ID_EDIT_REDO), static_cast<UINT>(MF_GRAYED));
}

TEST_F(EditingTest, RandomEditsUndoAndRedoAgreeWithAPlainModel)
{
    // The model: every state the document went through, and where the history stands.
    std::mt19937 random(20270115);
    // Gives 0 to n - 1, so n must not be zero. The generator starts from a fixed seed, so a
    // failing step comes up again at the same number.
    const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    std::vector<BYTE> start(40);
    for (BYTE& b : start)
        b = static_cast<BYTE>(random());
    const CString strPath = WriteFile("folio-random.bin", start);
    OpenFile(strPath);
    SetOption(ID_SELECTING, true);
    // states[nAt] is what the document should show now, the entries after it are what can be
    // redone, and nSaved is the index of the state on disk, or SIZE_MAX when the history no longer
    // holds that state.
    std::vector<std::vector<BYTE>> states = { start };
    size_t nAt = 0, nSaved = 0;
    const int nSteps = testing_support::SoakSteps(150);
    for (int nStep = 0; nStep < nSteps; ++nStep) {
        // A reference into states, which the resize and push_back below can invalidate. The edits
        // therefore go into the copy, and now is not used after that point.
        const std::vector<BYTE>& now = states[nAt];
        std::vector<BYTE> next = now;
        const LONGLONG nSize = static_cast<LONGLONG>(now.size());
        const LONGLONG nFirst = static_cast<LONGLONG>(pick(now.size() + 1));
        std::string strWhat;
        // With four values or fewer, only typing, undo and redo are drawn, so a delete always
        // finds something to take.
        switch (pick(now.size() > 4 ? 7 : 4)) {
        case 0:
        case 1: {  // a value typed over or before the caret
            // At the index after the last value there is nothing to type over, so the value must
            // be inserted. An empty file always ends up here.
            const bool bInsert = nFirst == nSize || pick(2) == 0;
            if (m_pGrid->IsInsertMode() != bInsert)
                Command(ID_EDIT_INSERT_MODE);
            const BYTE nValue = static_cast<BYTE>(random());
            char szHex[3];
            std::snprintf(szHex, sizeof(szHex), "%02X", nValue);
            TypeAt(nFirst, szHex);
            if (bInsert)
                next.insert(next.begin() + nFirst, nValue);
            else
                next[static_cast<size_t>(nFirst)] = nValue;
            strWhat = "typed";
            break;
        }
        case 2:  // undo
            Command(ID_EDIT_UNDO);
            // At the oldest state the index stays put, as the command must then change nothing;
            // redo stops at the newest state in the same way.
            nAt -= nAt > 0;
            strWhat = "undo";
            break;
        case 3:  // redo
            Command(ID_EDIT_REDO);
            nAt += nAt + 1 < states.size();
            strWhat = "redo";
            break;
        case 4:
        case 5: {  // a range deleted
            // nFirst may be the place after the last value, so it is pulled back onto it. The
            // range takes one to five values and is cut off at the end of the file.
            const LONGLONG nStart = std::min(nFirst, nSize - 1);
            const LONGLONG nEnd = std::min<LONGLONG>(nSize - 1, nStart + static_cast<LONGLONG>(pick(5)));
            m_pGrid->SetSelection64(nStart, nEnd, TRUE);
            Command(ID_EDIT_CLEAR);
            next.erase(next.begin() + nStart, next.begin() + nEnd + 1);
            strWhat = "delete";
            break;
        }
        default:  // a save, which keeps the history
            Command(ID_FILE_SAVE);
            nSaved = nAt;
            ASSERT_EQ(ReadFile(strPath), states[nAt]) << "step " << nStep;
            strWhat = "save";
            break;
        }
        if (strWhat == "typed" || strWhat == "delete") {
            // A new edit drops the states that could be redone.
            states.resize(nAt + 1);
            states.push_back(next);
            nAt = states.size() - 1;
            // With the save at state 4 and two undos to 2, a new edit becomes state 3 and the
            // saved state 4 is gone, so no undo or redo can make the document unmodified until the
            // next save. A save at state 2 would still be reachable.
            if (nSaved >= nAt)
                nSaved = SIZE_MAX;  // the saved state went with what could be redone
        }
        ASSERT_EQ(Shown(), states[nAt]) << "step " << nStep << ": " << strWhat;
        // Modified depends on the place in the history, not on the bytes.
        ASSERT_EQ(Doc()->IsModified() != FALSE, nAt != nSaved) << "step " << nStep << ": " << strWhat;
    }
}

TEST_F(EditingTest, ReadOnlyStopsEveryEditAndTheStatusBarSaysWhy)
{
    OpenFile(WriteFile("folio-ro.bin", kSmall));
    // Gives Undo something to take back, so that it is greyed below because of read-only mode and
    // not because of an empty history.
    TypeAt(0, "EE");
    Command(ID_FILE_READ_ONLY);
    EXPECT_EQ(MenuState(ID_FILE_READ_ONLY), static_cast<UINT>(MF_CHECKED));
    EXPECT_STREQ(StatusPane(ID_SEPARATOR), "Read only: File > Read Only is checked.");
    EXPECT_STREQ(StatusPane(ID_INDICATOR_EDIT_MODE), "READ");
    // The grid's own option follows, and waits.
    EXPECT_EQ(MenuState(ID_READ_ONLY), static_cast<UINT>(MF_CHECKED | MF_GRAYED));
    EXPECT_TRUE(m_pGrid->IsReadOnly());
    m_pGrid->SetFocus();
    Key(VK_RETURN);
    EXPECT_EQ(::GetDlgItem(m_pGrid->m_hWnd, 1), nullptr);  // no editor opens
    Key(VK_DELETE);
    Key(VK_BACK);
    // The clipboard holds text that Paste would otherwise accept, so an unchanged document shows
    // that the command was refused.
    PutOnClipboard(CF_TEXT, "AA", 3);
    Command(ID_EDIT_PASTE);
    Command(ID_EDIT_CUT);
    Command(ID_EDIT_UNDO);
    std::vector<BYTE> edited = kSmall;
    edited[0] = 0xEE;
    EXPECT_EQ(Shown(), edited);
    for (UINT nID : { ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_CLEAR })
        EXPECT_EQ(MenuState(nID), static_cast<UINT>(MF_GRAYED)) << nID;
    // Unchecked, edits are taken again, and the grid's option is its own.
    Command(ID_FILE_READ_ONLY);
    EXPECT_STREQ(StatusPane(ID_SEPARATOR), "Ready");
    EXPECT_STREQ(StatusPane(ID_INDICATOR_EDIT_MODE), "OVR");
    EXPECT_FALSE(m_pGrid->IsReadOnly());
    EXPECT_EQ(MenuState(ID_READ_ONLY), 0u);
    // The edit made before read-only mode was switched on is still in the history.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Shown(), kSmall);

    // A file that cannot be written opens read-only and says why.
    const CString strLocked = WriteFile("folio-ro-locked.bin", kSmall);
    ::SetFileAttributesA(strLocked, FILE_ATTRIBUTE_READONLY);
    // The file attribute is set before the restart, so the document meets it while opening.
    OpenFile(strLocked);
    EXPECT_TRUE(Doc()->IsReadOnly());
    EXPECT_STREQ(StatusPane(ID_SEPARATOR), "Read only: folio-ro-locked.bin cannot be written. File > Read Only allows edits.");
    ::SetFileAttributesA(strLocked, FILE_ATTRIBUTE_NORMAL);
}

TEST_F(EditingTest, UnsavedChangesAskBeforeNewOpenRecentFileAndExitAndCancelKeepsThem)
{
    const CString strOther = WriteFile("folio-other.bin", { 1, 2, 3 });
    const CString strPath = WriteFile("folio-unsaved.bin", kSmall);
    OpenFile(strOther);
    OpenFile(strPath);  // the other one is the second recent file now
    std::vector<BYTE> edited = kSmall;
    edited[0] = 0xEE;
    // The first recent entry is the open file itself, so the second one is used to lead to another
    // document.
    const UINT ways[] = { ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_MRU_FILE1 + 1, ID_APP_EXIT };
    // Typed once for all four ways: Cancel must leave the edit in place, or the next way would
    // have nothing to ask about.
    TypeAt(0, "EE");
    for (UINT nWay : ways) {
        SCOPED_TRACE(nWay);
        // Open asks once the file is chosen.
        CString strText;
        std::vector<std::function<void()>> steps;
        if (nWay == ID_FILE_OPEN)
            steps.push_back([&] { AnswerFileDialog(strOther); });
        steps.push_back([&] { strText = AnswerBox(IDCANCEL); });
        {
            // The driver must exist before the command is sent, since the command does not return
            // until its dialogs are answered. For Open it answers the file dialog first and the
            // question second.
            CModalDriver driver(std::move(steps), 100);
            Command(nWay);
            Pump();
        }
        EXPECT_NE(strText.Find("Save changes to"), -1) << strText;
        // Exit is one of the ways, so the frame must be shown to have survived before the grid is
        // read.
        ASSERT_TRUE(::IsWindow(m_pFrame->m_hWnd));
        EXPECT_EQ(Shown(), edited);
        EXPECT_STREQ(Caption(), "folio-unsaved.bin* - Folio");
    }
    // No drops the changes; Yes saves them first.
    Answering({ IDNO }, [&] { Command(ID_FILE_NEW); });
    // After No the start values are shown and the disk still has the old bytes; after Yes, further
    // down, the start values are shown and the disk has the edit.
    EXPECT_EQ(Shown(), StartValues());
    EXPECT_EQ(ReadFile(strPath), kSmall);
    OpenFile(strPath);
    TypeAt(0, "EE");
    Answering({ IDYES }, [&] { Command(ID_FILE_NEW); });
    EXPECT_EQ(ReadFile(strPath), edited);
    EXPECT_EQ(Shown(), StartValues());
}

}  // namespace
}  // namespace folio_tests
