// Editing a host's source: the runs of the in-place editor told to the host, and insert mode,
// in which typed values go in before the caret and the caret may stand after the last value.
// The host here keeps its bytes in a vector and stores what the grid reports, as Folio does.
#include "ControlHarness.h"
#include "Pixels.h"

#include <string>

namespace control_tests {
namespace {

using testing_support::CPixels;
using Wide = CNotifyHost::WideNotice;

constexpr COLORREF kCaretBack = RGB(10, 200, 30);

// A host's bytes in memory, grown by the inserts the grid reports.
class CVectorSource : public IQuadrilleSource {
public:
    std::vector<std::uint8_t> m_bytes;
    std::uint64_t GetSize() const override { return m_bytes.size(); }
    std::size_t Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
    {
        if (nPosition >= m_bytes.size())
            return 0;
        nCount = std::min<std::size_t>(nCount, m_bytes.size() - static_cast<std::size_t>(nPosition));
        std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(nPosition), nCount, pBuffer);
        return nCount;
    }
};

class InsertModeTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        m_pCtrl->SetColor(QCC_CARET_BG, kCaretBack, FALSE);
        Show({ 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19 });
        // The host stores what it is told, bytes or words in the grid's byte order.
        m_host.m_onNotify = [this](const NMHDR* p) {
            const auto* pWide = reinterpret_cast<const NMQUADRILLE64*>(p);
            if (p->code != QCN_VALUE_INSERTED64 && p->code != QCN_VALUE_CHANGED64)
                return;
            const bool bWords = (m_pCtrl->GetGridStyle() & QCS_WORD_DATA) != 0;
            const bool bLowFirst = (m_pCtrl->GetGridStyle() & QCS_LOW_TO_HIGH) != 0;
            std::vector<std::uint8_t> value = { static_cast<std::uint8_t>(pWide->nValue) };
            if (bWords)
                value = bLowFirst ? std::vector<std::uint8_t>{ static_cast<std::uint8_t>(pWide->nValue), static_cast<std::uint8_t>(pWide->nValue >> 8) }
                                  : std::vector<std::uint8_t>{ static_cast<std::uint8_t>(pWide->nValue >> 8), static_cast<std::uint8_t>(pWide->nValue) };
            const auto at = m_source.m_bytes.begin() + static_cast<std::ptrdiff_t>(pWide->nIndex * (bWords ? 2 : 1));
            if (p->code == QCN_VALUE_INSERTED64) {
                m_source.m_bytes.insert(at, value.begin(), value.end());
                m_pCtrl->NotifySourceSizeChanged();
            } else {
                std::copy(value.begin(), value.end(), at);
                m_pCtrl->NotifySourceChanged(static_cast<ULONGLONG>(pWide->nIndex), value.size());
            }
        };
    }
    void Show(std::vector<std::uint8_t> bytes, DWORD dwStyle = QCS_DEFAULT_STYLE)
    {
        m_source.m_bytes = std::move(bytes);
        m_pCtrl->SetGridStyle(dwStyle, FALSE);
        m_pCtrl->SetSource(&m_source, FALSE);
        ArrangeGrid(8, 4);
        m_pCtrl->SetFocus();
        m_host.Clear();
    }
    void Key(UINT nVirtKey, bool bCtrl = false)
    {
        testing_support::PressKeyWith(::GetFocus(), nVirtKey, bCtrl);
    }
    LONGLONG Caret() const
    {
        LONGLONG nFirst = 0, nLast = 0;
        m_pCtrl->GetSelection64(nFirst, nLast);
        return nFirst;
    }
    // Opens the editor on the caret with Enter, types the text and presses the key that ends it.
    void TypeValue(const char* pszText, UINT nEndKey = VK_RETURN)
    {
        if (!m_pCtrl->EditorWindow())
            Key(VK_RETURN);
        HWND hEdit = m_pCtrl->EditorWindow();
        ASSERT_NE(hEdit, nullptr);
        TypeText(hEdit, pszText);
        Key(nEndKey);
    }
    // The notices but the top-index ones (scrolling depends on the rows shown).
    std::vector<Wide> EditNotices() const
    {
        std::vector<Wide> notices;
        for (const Wide& w : m_host.m_wide)
            if (w.nCode != QCN_TOP_INDEX_CHANGED64)
                notices.push_back(w);
        return notices;
    }

    CVectorSource m_source;
};

TEST_F(InsertModeTest, ARunIsOneFromOpeningToClosingWhereverTheEditorMoves)
{
    m_pCtrl->SetSelection64(2, -1, TRUE);
    TypeValue("AB", VK_RIGHT);  // committed, and the editor opens again on the next value
    TypeValue("CD", VK_RETURN);
    testing_support::Pump();
    EXPECT_EQ(EditNotices(), (std::vector<Wide>{ { QCN_EDIT_BEGIN64, 2, 2, 0 },
                                                 { QCN_VALUE_CHANGED64, 2, 2, 0xAB },
                                                 { QCN_VALUE_CHANGED64, 3, 3, 0xCD },
                                                 { QCN_EDIT_END64, 3, 3, 0 } }));
    // A switch to a bar item keeps the run; Escape ends it without a value.
    m_host.Clear();
    Key(VK_RETURN);
    Key('D', true);
    EXPECT_EQ(m_pCtrl->m_edit.nPart, QCH_BAR_DEC);
    Key(VK_ESCAPE);
    testing_support::Pump();
    EXPECT_EQ(EditNotices(), (std::vector<Wide>{ { QCN_EDIT_BEGIN64, 3, 3, 0 }, { QCN_EDIT_END64, 3, 3, 0 } }));
    EXPECT_EQ(m_source.m_bytes[2], 0xAB);
    EXPECT_EQ(m_source.m_bytes[3], 0xCD);
}

TEST_F(InsertModeTest, ARunsEndComesAfterTheCallThatEndedItAndBeforeTheNextRun)
{
    Key(VK_RETURN);
    ASSERT_NE(m_pCtrl->EditorWindow(), nullptr);
    m_host.Clear();
    // The host's own call ends the run: it hears of the end once the call is over.
    m_pCtrl->SetSelection64(5, -1, TRUE);
    EXPECT_TRUE(EditNotices().empty());
    // An editor opened before the posted end arrives has the end told first.
    m_pCtrl->BeginEdit64(6, QCH_HEX);
    EXPECT_EQ(EditNotices(), (std::vector<Wide>{ { QCN_EDIT_END64, 0, 0, 0 }, { QCN_EDIT_BEGIN64, 6, 6, 0 } }));
    m_pCtrl->CancelEdit();
    testing_support::Pump();
    EXPECT_EQ(EditNotices().back(), (Wide{ QCN_EDIT_END64, 6, 6, 0 }));
    EXPECT_EQ(EditNotices().size(), 3u);
    // The address editor is no run of values, and a block's host hears of no runs at all.
    m_host.Clear();
    m_pCtrl->BeginEdit64(1, QCH_ADDRESS);
    ASSERT_NE(m_pCtrl->EditorWindow(), nullptr);
    m_pCtrl->CancelEdit();
    m_pCtrl->SetData(256, m_data, nullptr, TRUE);
    m_pCtrl->BeginEdit(1, QCH_HEX);
    ASSERT_NE(m_pCtrl->EditorWindow(), nullptr);
    m_pCtrl->CancelEdit();
    testing_support::Pump();
    EXPECT_TRUE(m_host.m_wide.empty());
    EXPECT_TRUE(m_host.Notices().empty());
}

TEST_F(InsertModeTest, ATypedValueGoesInBeforeTheCaretInEveryNotationAndOrder)
{
    struct Case {
        DWORD dwStyle;
        int nPart;
        const char* pszTyped;
        LONGLONG nAt;  // the caret; the value count is the end place
        std::vector<std::uint8_t> want;
    };
    const DWORD kBytes = QCS_DEFAULT_STYLE | QCS_FIELD_DEC | QCS_FIELD_BIN | QCS_FIELD_OCT;
    const DWORD kHighFirst = kBytes | QCS_WORD_DATA;
    const DWORD kLowFirst = kHighFirst | QCS_LOW_TO_HIGH;
    const Case cases[] = {
        { kBytes, QCH_HEX, "7F", 0, { 0x7F, 1, 2, 3, 4 } },
        { kBytes, QCH_DEC, "0", 3, { 1, 2, 3, 0, 4 } },
        { kBytes, QCH_BIN, "11", 4, { 1, 2, 3, 4, 3 } },
        { kBytes, QCH_OCT, "377", 4, { 1, 2, 3, 4, 0xFF } },
        { kBytes, QCH_ASCII, "z", 2, { 1, 2, 'z', 3, 4 } },
        { kHighFirst, QCH_HEX, "BEEF", 0, { 0xBE, 0xEF, 1, 2, 3, 4 } },
        { kHighFirst, QCH_DEC, "258", 2, { 1, 2, 3, 4, 1, 2 } },
        { kLowFirst, QCH_HEX, "BEEF", 1, { 1, 2, 0xEF, 0xBE, 3, 4 } },
        { kLowFirst, QCH_OCT, "1", 2, { 1, 2, 3, 4, 1, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pszTyped << " at " << c.nAt << " in part 0x" << std::hex << c.nPart);
        Show({ 1, 2, 3, 4 }, c.dwStyle);
        m_pCtrl->SetInsertMode(TRUE);
        m_pCtrl->SetSelection64(c.nAt, -1, TRUE);
        m_pCtrl->BeginEdit64(c.nAt, c.nPart);
        ASSERT_NE(m_pCtrl->EditorWindow(), nullptr);
        EXPECT_STREQ(m_pCtrl->EditorText(), "");  // nothing stands there yet
        TypeValue(c.pszTyped);
        EXPECT_EQ(m_source.m_bytes, c.want);
        EXPECT_EQ(Caret(), c.nAt);  // on the value typed, the rest moved on
        EXPECT_EQ(m_pCtrl->GetValueCount64(), static_cast<LONGLONG>(c.want.size()) / ((c.dwStyle & QCS_WORD_DATA) ? 2 : 1));
    }
}

TEST_F(InsertModeTest, EnterOnTheEmptyEditorInsertsNothingAndValuesFollowInOrder)
{
    m_pCtrl->SetInsertMode(TRUE);
    m_pCtrl->SetSelection64(1, -1, TRUE);
    Key(VK_RETURN);
    Key(VK_RETURN);
    EXPECT_EQ(m_pCtrl->EditorWindow(), nullptr);
    EXPECT_EQ(m_pCtrl->GetValueCount64(), 10);
    // Each value typed and moved on from goes in before the value the caret came from.
    TypeValue("A1", VK_RIGHT);
    TypeValue("A2", VK_RIGHT);
    TypeValue("A3", VK_RETURN);
    EXPECT_EQ(m_source.m_bytes, (std::vector<std::uint8_t>{ 0x10, 0xA1, 0xA2, 0xA3, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19 }));
    EXPECT_EQ(Caret(), 3);
    // "00" is a value to insert, although a changed value typed as its own text is no change.
    TypeValue("00");
    EXPECT_EQ(m_source.m_bytes[3], 0x00);
    EXPECT_EQ(m_source.m_bytes.size(), 14u);
}

TEST_F(InsertModeTest, TheEndPlaceTakesTheCaretAndValuesAtTheEndAndGoesWithInsertMode)
{
    Key(VK_END, true);
    EXPECT_EQ(Caret(), 9);  // overwrite mode: the last value is the last place
    m_pCtrl->SetInsertMode(TRUE);
    EXPECT_TRUE(m_pCtrl->IsInsertMode());
    Key(VK_END, true);
    EXPECT_EQ(Caret(), 10);
    // The place is drawn as an empty cell with the caret's mark.
    CPixels pixels = CPixels::Paint(m_pCtrl->m_hWnd);
    EXPECT_GT(pixels.Count(m_pCtrl->GetPartRect64(10, QCH_HEX), kCaretBack), 0);
    EXPECT_EQ(pixels.Count(m_pCtrl->GetPartRect64(9, QCH_HEX), kCaretBack), 0);
    // Values typed there are added at the end, the editor following the end.
    TypeValue("E1", VK_RIGHT);
    TypeValue("E2", VK_RETURN);
    EXPECT_EQ(m_source.m_bytes.size(), 12u);
    EXPECT_EQ(m_source.m_bytes[10], 0xE1);
    EXPECT_EQ(m_source.m_bytes[11], 0xE2);
    // The pointer reaches the place too.
    Key(VK_HOME, true);
    MouseMove(CenterOf(12, QCH_HEX));
    MouseAt(WM_LBUTTONDOWN, CenterOf(12, QCH_HEX));
    MouseAt(WM_LBUTTONUP, CenterOf(12, QCH_HEX));
    EXPECT_EQ(Caret(), 12);
    // Leaving insert mode takes the place away and the caret back to the last value.
    m_pCtrl->SetInsertMode(FALSE);
    EXPECT_EQ(Caret(), 11);
    Key(VK_END, true);
    EXPECT_EQ(Caret(), 11);
    EXPECT_FALSE(m_pCtrl->IsInsertMode());
    // A block's host has no insert mode: its size is its own.
    m_pCtrl->SetInsertMode(TRUE);
    m_pCtrl->SetData(256, m_data, nullptr, TRUE);
    EXPECT_FALSE(m_pCtrl->IsInsertMode());
}

TEST_F(InsertModeTest, CopyTakesTheBytesOfTheSelectedValuesOnly)
{
    // Insert mode's end place holds no bytes, or the odd byte after the last word: what Delete
    // and Cut remove there.
    struct Case {
        const char* pszWhat;
        DWORD dwStyle;
        LONGLONG nFirst, nLast;
        bool bCopied;
        std::string strBytes;
    };
    const Case cases[] = {
        { "values and the end place", QCS_SELECTING, 8, 10, true, "\x18\x19" },
        { "the end place alone", QCS_SELECTING, 10, 10, false, "" },
        { "words and the end place after an odd byte", QCS_SELECTING | QCS_WORD_DATA, 3, 5, true,
          std::string("\x16\x17\x18\x19\x1A", 5) },
    };
    for (const Case& c : cases) {
        Show({ 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19 }, QCS_DEFAULT_STYLE | c.dwStyle);
        if (c.dwStyle & QCS_WORD_DATA)
            m_source.m_bytes.push_back(0x1A);  // eleven bytes: five words and an odd byte
        m_pCtrl->NotifySourceSizeChanged();
        m_pCtrl->SetInsertMode(TRUE);
        m_pCtrl->SelectRange64(c.nFirst, c.nLast, FALSE);
        testing_support::EmptyClipboard();
        EXPECT_EQ(m_pCtrl->Copy() != FALSE, c.bCopied) << c.pszWhat;
        EXPECT_EQ(testing_support::ClipboardBytes(CQuadrilleCtrl::GetBytesClipboardFormat()), c.strBytes) << c.pszWhat;
    }
}

TEST_F(InsertModeTest, AnEmptySourceInInsertModeHasOnePlaceToTypeInto)
{
    Show({});
    m_pCtrl->SetInsertMode(TRUE);
    EXPECT_EQ(Caret(), 0);
    TypeValue("42");
    EXPECT_EQ(m_source.m_bytes, std::vector<std::uint8_t>{ 0x42 });
    EXPECT_EQ(m_pCtrl->GetValueCount64(), 1);
    // Emptied by the host again, the caret comes back to the end place at 0.
    m_source.m_bytes.clear();
    m_pCtrl->NotifySourceSizeChanged();
    EXPECT_EQ(Caret(), 0);
    CPixels::Paint(m_pCtrl->m_hWnd);  // paints within its places
}

}  // namespace
}  // namespace control_tests
