// A host's source of any size: 64-bit positions and notices, only the shown bytes read, reads
// that fail, a source that shrinks under the grid or is replaced inside a notice, and every
// key and pointer action at the last value of 16 GiB.
#include "ControlHarness.h"
#include "Pixels.h"
#include "SyntheticSource.h"

#include "core/Digits.h"

namespace control_tests {
namespace {

using core_tests::CSyntheticSource;
using testing_support::CPixels;
using Wide = CNotifyHost::WideNotice;

constexpr LONGLONG k16G = LONGLONG(16) << 30;
constexpr COLORREF kErrorBack = RGB(200, 0, 100);

std::uint8_t ByteAt(std::uint64_t n)
{
    return static_cast<std::uint8_t>(n ^ (n >> 8) ^ (n >> 32));
}

class SourceTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        m_pCtrl->SetColor(QCC_ERROR_BG, kErrorBack, FALSE);
        Show(k16G);
    }
    // The grid on a source of nSize bytes, 16 values by 8 whole rows, with the focus.
    void Show(LONGLONG nSize, DWORD dwStyle = QCS_DEFAULT_STYLE)
    {
        m_source = std::make_unique<CSyntheticSource>(nSize, ByteAt);
        m_pCtrl->SetGridStyle(dwStyle, FALSE);
        m_pCtrl->SetSource(m_source.get(), FALSE);
        ArrangeGrid(16, 8);
        m_pCtrl->SetFocus();
        m_host.Clear();
    }
    void Key(UINT nVirtKey, bool bCtrl = false)
    {
        SetModifiers(bCtrl, false);
        PressKey(m_pCtrl->m_hWnd, nVirtKey);
        SetModifiers(false, false);
    }
    LONGLONG Caret() const
    {
        LONGLONG f = 0, l = 0;
        m_pCtrl->GetSelection64(f, l);
        return f;
    }
    // Presses the scroll bar's thumb, drags it down to the bottom arrow and lets go there: the
    // bar's own tracking loop. (Further away the system snaps the thumb back.)
    void DragThumbToTheEnd()
    {
        CRect rcBar;
        m_pCtrl->m_wndScrollBar.GetClientRect(&rcBar);
        HWND hBar = m_pCtrl->m_wndScrollBar.m_hWnd;
        const int x = rcBar.Width() / 2, nArrow = ::GetSystemMetrics(SM_CYVSCROLL);
        ::PostMessageA(hBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, nArrow + 2));
        const int yEnd = rcBar.bottom - nArrow - 1;
        for (int y = nArrow + 10; y < yEnd; y += 10)
            ::PostMessageA(hBar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        ::PostMessageA(hBar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, yEnd));
        ::PostMessageA(hBar, WM_LBUTTONUP, 0, MAKELPARAM(x, yEnd));
        testing_support::Pump();
    }
    // The top index that shows value nIndex on the last whole row.
    static LONGLONG TopShowingLast(LONGLONG nIndex) { return nIndex - nIndex % 16 - 7 * 16; }
    int ErrorPixels(const CPixels& pixels, LONGLONG nIndex) const
    {
        return pixels.Count(m_pCtrl->GetPartRect64(nIndex, QCH_HEX), kErrorBack);
    }

    std::unique_ptr<CSyntheticSource> m_source;
};

TEST_F(SourceTest, SizesFromNothingToSixteenGigabytes)
{
    struct Case {
        LONGLONG nSize;
        bool bWords;
    };
    const Case cases[] = {
        { 0, false }, { 1, false }, { 1, true }, { 0x7FFFFFFF, false }, { 0x80000000LL, false },
        { 0x100000001LL, false }, { 0x100000001LL, true }, { k16G, false }, { k16G + 1, true },
        { LONGLONG(1) << 40, false },  // more rows than the scroll bar counts
    };
    for (const Case& c : cases) {
        Show(c.nSize, QCS_DEFAULT_STYLE | (c.bWords ? QCS_WORD_DATA : 0));
        const LONGLONG N = c.bWords ? c.nSize / 2 : c.nSize;
        SCOPED_TRACE(testing::Message() << c.nSize << (c.bWords ? " bytes as words" : " bytes"));
        ASSERT_EQ(m_pCtrl->GetValueCount64(), N);
        EXPECT_EQ(m_pCtrl->m_look.nFieldDigits[QCF_ADDRESS], qcore::AddressDigits(static_cast<std::uint64_t>(N > 0 ? N - 1 : 0)));
        Key(VK_END, true);
        if (N == 0) {
            EXPECT_EQ(Caret(), 0);
            EXPECT_TRUE(m_host.m_wide.empty());
            continue;
        }
        EXPECT_EQ(Caret(), N - 1);
        const LONGLONG nTop = std::max<LONGLONG>(TopShowingLast(N - 1), 0);
        EXPECT_EQ(m_pCtrl->GetTopIndex64(), nTop);
        if (nTop > 0) {
            EXPECT_EQ(m_host.m_wide, (std::vector<Wide>{ { QCN_TOP_INDEX_CHANGED64, nTop, nTop, 0 } }));
        }
        const int nLastValue = c.bWords ? (ByteAt(2 * (N - 1)) << 8) | ByteAt(2 * (N - 1) + 1) : ByteAt(N - 1);
        EXPECT_EQ(m_pCtrl->GetValue64(N - 1, TRUE), nLastValue);
        // The address cells of the last row, as wide as the largest address needs.
        EXPECT_STREQ(m_pCtrl->GetAddressText(nTop + 7 * 16),
                     CString(qcore::AddressCellText(static_cast<std::uint64_t>(nTop + 7 * 16), m_pCtrl->m_look.nFieldDigits[0]).c_str()));
        // The scroll bar reaches both ends exactly, by its buttons and by its thumb.
        m_pCtrl->SendMessage(WM_VSCROLL, SB_TOP);
        EXPECT_EQ(m_pCtrl->GetTopIndex64(), 0);
        m_pCtrl->SendMessage(WM_VSCROLL, SB_BOTTOM);
        EXPECT_EQ(m_pCtrl->GetTopIndex64(), nTop);
        m_pCtrl->SendMessage(WM_VSCROLL, SB_TOP);
        m_pCtrl->UpdateWindow();
        if (nTop > 0) {
            DragThumbToTheEnd();
            EXPECT_EQ(m_pCtrl->GetTopIndex64(), nTop);
        }
        m_host.Clear();
    }
}

TEST_F(SourceTest, APaintReadsOnlyWhatItShows)
{
    Key(VK_END, true);
    m_source->ResetCounts();
    CPixels::Paint(m_pCtrl->m_hWnd);
    // Nine rows at most (eight whole and a part), the bar's and the tooltip's few bytes.
    EXPECT_LE(m_source->BytesRead(), 9u * 16 + 64);
    EXPECT_GT(m_source->BytesRead(), 0u);
    EXPECT_LE(m_source->ReadCount(), 4);
}

TEST_F(SourceTest, AReadFailingMidScreenShowsItsCellsUnreadable)
{
    const LONGLONG nBad = 3 * 16 + 5;
    m_source->FailFrom(nBad);
    CPixels pixels = CPixels::Paint(m_pCtrl->m_hWnd);
    EXPECT_EQ(ErrorPixels(pixels, nBad - 1), 0);
    EXPECT_GT(ErrorPixels(pixels, nBad), 0);
    EXPECT_GT(ErrorPixels(pixels, nBad + 16), 0);  // the rows after it were tried again and failed too
    EXPECT_FALSE(m_pCtrl->IsValueReadable(nBad));
    EXPECT_TRUE(m_pCtrl->IsValueReadable(nBad - 1));
    // The grid goes on working over the bad bytes: the caret crosses them, nothing is edited.
    m_pCtrl->SetSelection64(nBad - 1, -1, FALSE);
    Key(VK_RIGHT);
    Key(VK_DOWN);
    EXPECT_EQ(Caret(), nBad + 16);
    m_source->FailFrom(~std::uint64_t(0));  // the disk recovers: the next paint shows data
    pixels = CPixels::Paint(m_pCtrl->m_hWnd);
    EXPECT_EQ(ErrorPixels(pixels, nBad), 0);
    EXPECT_TRUE(m_host.m_wide.empty());
}

TEST_F(SourceTest, ASourceThatShrinksUnderTheGridShowsItsMissingTailUntilTold)
{
    Key(VK_END, true);
    m_host.Clear();
    const LONGLONG nNewSize = k16G - 100;
    m_source->Resize(nNewSize);
    CPixels pixels = CPixels::Paint(m_pCtrl->m_hWnd);
    EXPECT_GT(ErrorPixels(pixels, k16G - 1), 0);      // no stale byte where the file ended
    EXPECT_GT(ErrorPixels(pixels, nNewSize), 0);
    EXPECT_EQ(ErrorPixels(pixels, nNewSize - 1), 0);
    m_pCtrl->NotifySourceSizeChanged();
    EXPECT_EQ(m_pCtrl->GetValueCount64(), nNewSize);
    EXPECT_EQ(Caret(), nNewSize - 1);
    EXPECT_LE(m_pCtrl->GetTopIndex64(), nNewSize - 1);
    pixels = CPixels::Paint(m_pCtrl->m_hWnd);
    for (LONGLONG i = m_pCtrl->GetTopIndex64(); i < nNewSize; ++i)
        EXPECT_EQ(ErrorPixels(pixels, i), 0) << i;
    Key(VK_END, true);
    EXPECT_EQ(Caret(), nNewSize - 1);
    // Grown again: the new tail is there once the host says so.
    m_source->Resize(k16G);
    m_pCtrl->NotifySourceSizeChanged();
    Key(VK_END, true);
    EXPECT_EQ(Caret(), k16G - 1);
}

TEST_F(SourceTest, AHostThatReplacesTheSourceInsideANotice)
{
    CSyntheticSource small(100, ByteAt);
    bool bReplaced = false;
    m_host.m_onNotify = [&](const NMHDR* pHeader) {
        if (pHeader->code == QCN_TOP_INDEX_CHANGED64 && !bReplaced) {
            bReplaced = true;
            m_pCtrl->SetSource(&small, TRUE);
        }
    };
    Key(VK_END, true);
    EXPECT_TRUE(bReplaced);
    EXPECT_EQ(m_pCtrl->GetValueCount64(), 100);
    LONGLONG f = 0, l = 0;
    m_pCtrl->GetSelection64(f, l);
    EXPECT_LT(l, 100);
    EXPECT_LT(m_pCtrl->GetTopIndex64(), 100);
    for (UINT nKey : { VK_NEXT, VK_DOWN, VK_END, VK_RIGHT })
        Key(nKey);
    EXPECT_LT(Caret(), 100);
    // Shrunk and told from inside an edit's notice: the edit lands nowhere past the end.
    m_host.m_onNotify = [&](const NMHDR* pHeader) {
        if (pHeader->code == QCN_VALUE_CHANGED64) {
            small.Resize(10);
            m_pCtrl->NotifySourceSizeChanged();
        }
    };
    m_pCtrl->SetSelection64(50, -1, TRUE);
    Key(VK_RETURN);
    TypeText(m_pCtrl->EditorWindow(), "7");
    PressKey(m_pCtrl->EditorWindow(), VK_RIGHT);
    EXPECT_EQ(m_pCtrl->GetValueCount64(), 10);
    EXPECT_LT(Caret(), 10);
    EXPECT_TRUE(!m_pCtrl->m_edit.pEdit || m_pCtrl->m_edit.nIndex < 10);
    m_pCtrl->UpdateWindow();
}

TEST_F(SourceTest, EveryKeyAtTheLastValueOfSixteenGigabytes)
{
    const LONGLONG nLast = k16G - 1;
    struct Case {
        UINT nKey;
        bool bCtrl;
        LONGLONG nFrom, nTo;
    };
    const Case cases[] = {
        { VK_RIGHT, false, nLast, nLast },      { VK_DOWN, false, nLast, nLast },
        { VK_NEXT, false, nLast, nLast },       { VK_END, false, nLast, nLast },
        { VK_END, true, nLast, nLast },         { VK_LEFT, false, nLast, nLast - 1 },
        { VK_UP, false, nLast, nLast - 16 },    { VK_PRIOR, false, nLast, nLast - 128 },
        { VK_HOME, false, nLast, nLast - 15 },  { VK_DOWN, false, nLast - 16, nLast },
        { VK_NEXT, false, nLast - 200, nLast - 72 }, { VK_NEXT, false, nLast - 100, nLast - 100 },
        { VK_HOME, true, nLast, 0 },
    };
    for (const Case& c : cases) {
        m_pCtrl->SetSelection64(c.nFrom, -1, TRUE);
        m_host.Clear();
        Key(c.nKey, c.bCtrl);
        EXPECT_EQ(Caret(), c.nTo) << c.nKey << " from " << c.nFrom;
        EXPECT_GE(m_pCtrl->GetTopIndex64(), 0);
        EXPECT_LE(m_pCtrl->GetTopIndex64(), nLast);
        for (const Wide& w : m_host.m_wide)
            EXPECT_LE(w.nIndex, nLast) << c.nKey;
    }
    // Typed over the last value: the notice says where, in 64 bits.
    m_pCtrl->SetSelection64(nLast, -1, TRUE);
    m_host.Clear();
    Key(VK_RETURN);
    ASSERT_NE(m_pCtrl->EditorWindow(), nullptr);
    TypeText(m_pCtrl->EditorWindow(), "AB");
    PressKey(m_pCtrl->EditorWindow(), VK_RETURN);
    EXPECT_EQ(m_host.m_wide, (std::vector<Wide>{ { QCN_VALUE_CHANGED64, nLast, nLast, 0xAB } }));
    EXPECT_TRUE(m_host.Notices().empty());  // none of the int notices
}

TEST_F(SourceTest, PointerActionsAtTheEnd)
{
    m_pCtrl->ModifyGridStyle(QCS_SELECTING, 0, FALSE);
    Key(VK_END, true);
    m_host.Clear();
    const LONGLONG nLast = k16G - 1;
    // A drag over the last three values reports them; a double-click edits the last one.
    MouseMove(CenterOf(0, QCH_HEX));  // the pointer's first place, as a real pointer has one
    const CRect rcFirst = m_pCtrl->GetPartRect64(nLast - 2, QCH_HEX);
    const CRect rcLast = m_pCtrl->GetPartRect64(nLast, QCH_HEX);
    MouseMove(rcFirst.CenterPoint());
    MouseAt(WM_LBUTTONDOWN, rcFirst.CenterPoint());
    MouseMove(rcLast.CenterPoint());
    MouseAt(WM_LBUTTONUP, rcLast.CenterPoint());
    EXPECT_EQ(m_host.m_wide, (std::vector<Wide>{ { QCN_SELECTION_MADE64, nLast - 2, nLast, static_cast<UINT>(nLast) } }));
    LONGLONG nHover = -1;
    EXPECT_EQ(m_pCtrl->HitTest64(rcLast.CenterPoint(), nHover), QCH_HEX);
    EXPECT_EQ(nHover, nLast);
    EXPECT_EQ(m_pCtrl->m_hover.nIndex, nLast);
    MouseAt(WM_LBUTTONDBLCLK, rcLast.CenterPoint());
    ASSERT_NE(m_pCtrl->EditorWindow(), nullptr);
    EXPECT_EQ(m_pCtrl->m_edit.nIndex, nLast);
    // The tooltip's index code, past 32 bits.
    m_pCtrl->SetTooltipFormat(CString("%R"), TRUE);
    EXPECT_STREQ(m_pCtrl->BuildTooltipText64(nLast), "03FFFFFFFF");
}

TEST_F(SourceTest, TheAddressEditorTakesAddressesPastThirtyTwoBits)
{
    m_pCtrl->SetOffsetAddress64(0x100000000LL, FALSE);
    EXPECT_EQ(m_pCtrl->m_look.nFieldDigits[QCF_ADDRESS], 9);  // 0x4FFFFFFFF at the end
    ShowAndPaint();
    m_pCtrl->BeginEdit64(0, QCH_ADDRESS);
    ASSERT_NE(m_pCtrl->EditorWindow(), nullptr);
    EXPECT_STREQ(m_pCtrl->EditorText(), "100000000");
    ::SetWindowTextA(m_pCtrl->EditorWindow(), "300000010");
    PressKey(m_pCtrl->EditorWindow(), VK_RETURN);
    EXPECT_EQ(Caret(), 0x200000010LL);
    EXPECT_LE(m_pCtrl->GetTopIndex64(), Caret());
    // An address outside the source is refused in the box and changes nothing.
    m_pCtrl->BeginEdit64(Caret(), QCH_ADDRESS);
    ::SetWindowTextA(m_pCtrl->EditorWindow(), "FFFFFFFFF");
    PressKey(m_pCtrl->EditorWindow(), VK_RETURN);
    EXPECT_EQ(Caret(), 0x200000010LL);
}

TEST_F(SourceTest, EnsureVisibleAtTheExtremes)
{
    const LONGLONG nLast = k16G - 1;
    struct Case {
        LONGLONG nIndex;
        BOOL bScrolls;
        LONGLONG nTop;
    };
    const Case cases[] = {
        { nLast, TRUE, TopShowingLast(nLast) }, { nLast, FALSE, TopShowingLast(nLast) },
        { k16G, FALSE, TopShowingLast(nLast) }, { -1, FALSE, TopShowingLast(nLast) },
        { 0, TRUE, 0 },                         { LLONG_MAX, FALSE, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_pCtrl->EnsureVisible64(c.nIndex), c.bScrolls) << c.nIndex;
        EXPECT_EQ(m_pCtrl->GetTopIndex64(), c.nTop) << c.nIndex;
    }
}

TEST_F(SourceTest, TheIntCallsGiveWhatFitsAnInt)
{
    Key(VK_END, true);
    EXPECT_EQ(m_pCtrl->GetValueCount(), INT_MAX);
    EXPECT_EQ(m_pCtrl->GetTopIndex(), INT_MAX);
    int f = 0, l = 0;
    m_pCtrl->GetSelection(f, l);
    EXPECT_EQ(f, INT_MAX);
    // A block given afterwards is back to the int notices and addresses.
    m_pCtrl->SetData(256, m_data, nullptr, TRUE);
    EXPECT_EQ(m_pCtrl->GetSource(), nullptr);
    m_host.Clear();
    Key(VK_END, true);
    EXPECT_TRUE(m_host.m_wide.empty());
    EXPECT_EQ(m_pCtrl->m_look.nFieldDigits[QCF_ADDRESS], 4);
}

}  // namespace
}  // namespace control_tests
