// View > Statistics: the pane with the histogram and the entropy strip over files of known
// bytes, read back pixel by pixel at places computed from the counts; the histogram of a
// selection; a click on the strip scrolling the grid to its row; the counts following a new
// file, changed bytes and a reload; a count of a 16 GiB file shown going and stopped by Escape.
#include "FolioHarness.h"
#include "Pixels.h"
#include "StatisticsWnd.h"

#include "FolioTask.h"
#include "core/StatisticsChart.h"
#include "fw/PaneBar.h"

#include <random>

namespace folio_tests {
namespace {

using testing_support::CPixels;
using testing_support::Pump;
using Figures = CStatisticsWnd::Figures;

const COLORREF kBar = RGB(70, 110, 180);

COLORREF ColourOf(double dBits)
{
    const qcore::ChartColour c = qcore::EntropyColour(dBits);
    return RGB(c.r, c.g, c.b);
}

std::vector<BYTE> Repeated(const std::string& strText, size_t nLength)
{
    std::vector<BYTE> bytes(nLength);
    for (size_t i = 0; i < nLength; ++i)
        bytes[i] = static_cast<BYTE>(strText[i % strText.size()]);
    return bytes;
}

class StatisticsTest : public FolioTest {
protected:
    CPaneBar* Pane() const { return static_cast<CPaneBar*>(m_pFrame->GetControlBar(IDC_STATISTICS_PANE)); }
    CStatisticsWnd& Pictures() const { return *static_cast<CStatisticsWnd*>(Pane()->GetContent()); }
    // Opens the pane and waits for its first figures.
    void ShowStatistics()
    {
        Command(ID_VIEW_STATISTICS);
        ASSERT_NE(Pane(), nullptr);
        ASSERT_TRUE(Pane()->IsWindowVisible());
        WaitForCounts();
    }
    // Runs the message loop until fnDone says so (a test that waits longer than half a minute
    // has failed), waking every 50 ms to ask.
    static void WaitUntil(const std::function<bool()>& fnDone)
    {
        Pump();  // the idle step that sees what changed
        const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 50, nullptr);
        const ULONGLONG nGiveUp = ::GetTickCount64() + 30000;
        AfxRunModalLoop(nullptr, [&] { return fnDone() || ::GetTickCount64() > nGiveUp; });
        ::KillTimer(nullptr, nTimer);
    }
    // Until no count is wanted or under way: the file's figures counted, and the selection's
    // when there is one.
    void WaitForCounts()
    {
        WaitUntil([this] {
            LONGLONG nFirst = 0, nLast = 0;
            m_pGrid->GetSelection64(nFirst, nLast);
            const Figures& file = Pictures().GetFileFigures();
            return !CFolioTask::Running() && file.nState == Figures::counted && !file.bOutdated &&
                   (Pictures().GetSelectionFigures().nState == Figures::counted) == (nLast > nFirst);
        });
        ASSERT_EQ(Pictures().GetFileFigures().nState, Figures::counted);
    }
    // Opens a file of these bytes (each under a name of its own: the one shown stays open).
    void Open(const std::vector<BYTE>& bytes)
    {
        CString strName;
        strName.Format("stats%d.bin", m_nFiles++);
        OpenThroughDialog(WriteFile(strName, bytes));
        WaitForCounts();
    }
    int StripWidth() const { return Pictures().GetStripRect().Width(); }
    // Opens the pictures' menu with the right button, notes the states of its items and picks
    // one by its mnemonic.
    struct MenuSeen {
        bool bShown = false;
        UINT nLogState = 0, nLinearState = 0;
    };
    MenuSeen PickFromMenu(char chItem)
    {
        MenuSeen seen;
        testing_support::CModalDriver driver({ [&] {
            HWND hMenuWnd = ::FindWindowA("#32768", nullptr);
            if (!hMenuWnd || !::IsWindowVisible(hMenuWnd))
                return;
            seen.bShown = true;
            auto hMenu = reinterpret_cast<HMENU>(::SendMessageA(hMenuWnd, MN_GETHMENU, 0, 0));
            seen.nLogState = ::GetMenuState(hMenu, ID_STATISTICS_LOG_SCALE, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED);
            seen.nLinearState = ::GetMenuState(hMenu, ID_STATISTICS_LINEAR_SCALE, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED);
            ::PostMessageA(hMenuWnd, WM_CHAR, static_cast<WPARAM>(chItem), 0);
        } });
        CPoint pt = Pictures().GetHistogramRect().CenterPoint();
        Pictures().ClientToScreen(&pt);
        ::PostMessageA(Pictures().m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Pictures().m_hWnd), MAKELPARAM(pt.x, pt.y));
        Pump();
        return seen;
    }
    // The colour of every pixel of the strip's middle row.
    std::vector<COLORREF> StripRow() const
    {
        const CPixels pixels = CPixels::Paint(Pictures().m_hWnd);
        const CRect rc = Pictures().GetStripRect();
        std::vector<COLORREF> row;
        for (int x = rc.left; x < rc.right; ++x)
            row.push_back(pixels.At(x, rc.CenterPoint().y));
        return row;
    }
    // Whether value nValue's bar reaches nHeight pixels up from the histogram's foot (and no
    // higher when bExactly).
    static bool BarReaches(const CPixels& pixels, const CRect& rc, int nValue, int nHeight)
    {
        const int x = rc.left + qcore::ValueLeft(nValue, rc.Width());
        return nHeight == 0 ? pixels.At(x, rc.bottom - 1) != kBar : pixels.At(x, rc.bottom - nHeight) == kBar;
    }

    // Writes over the file shown, as another program may: from its start, cut to the bytes
    // written when bWhole.
    static void Rewrite(LPCTSTR lpszPath, const std::vector<BYTE>& bytes, bool bWhole)
    {
        HANDLE hFile = ::CreateFileA(lpszPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, bWhole ? TRUNCATE_EXISTING : OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
        DWORD nWritten = 0;
        ::WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &nWritten, nullptr);
        ::CloseHandle(hFile);
    }

    int m_nFiles = 0;
};

TEST_F(StatisticsTest, ViewStatisticsShowsAndHidesThePaneDockedBesideTheGrid)
{
    EXPECT_EQ(MenuState(ID_VIEW_STATISTICS), 0u);
    ShowStatistics();
    EXPECT_EQ(MenuState(ID_VIEW_STATISTICS), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(Pane()->GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_RIGHT));
    CString strTitle;
    Pane()->GetWindowText(strTitle);
    EXPECT_STREQ(strTitle, "Statistics");
    // The grid keeps the focus and the view the room the pane leaves.
    EXPECT_EQ(::GetFocus(), m_pGrid->m_hWnd);
    CRect rcPane, rcView;
    Pane()->GetWindowRect(&rcPane);
    m_pView->GetWindowRect(&rcView);
    EXPECT_EQ(rcView.right, rcPane.left);
    // The start values, 0-255 once each, shorter than a slice: one slice of eight bits a
    // byte, the whole strip red.
    EXPECT_STREQ(Pictures().GetInfoText(), "Entropy 8.00 bits a byte");
    for (COLORREF cr : StripRow())
        ASSERT_EQ(cr, ColourOf(8));

    Command(ID_VIEW_STATISTICS);
    EXPECT_FALSE(Pane()->IsWindowVisible());
    EXPECT_EQ(MenuState(ID_VIEW_STATISTICS), 0u);
    m_pView->GetWindowRect(&rcView);
    EXPECT_EQ(rcView.right, rcPane.right);
}

TEST_F(StatisticsTest, FilesOfKnownBytesShowTheirEntropyAlongTheStrip)
{
    ShowStatistics();
    const int nWidth = StripWidth();
    ASSERT_GT(nWidth, 100);
    std::mt19937 random(7);
    std::vector<BYTE> randomBytes(2 << 20);
    for (BYTE& b : randomBytes)
        b = static_cast<BYTE>(random());
    // Files of a kilobyte a column, so that each column is a slice of its own.
    std::vector<BYTE> allValues(static_cast<size_t>(nWidth) * 1024);  // 0-255 four times a slice
    for (size_t i = 0; i < allValues.size(); ++i)
        allValues[i] = static_cast<BYTE>(i);
    struct Case {
        const char* pszName;
        std::vector<BYTE> bytes;
        double dLow, dHigh;  // the whole file's entropy
        std::function<bool(COLORREF)> columnIs;
    };
    const Case cases[] = {
        { "one value", std::vector<BYTE>(allValues.size(), 0x41), 0, 0, [](COLORREF cr) { return cr == RGB(0, 0, 0); } },
        { "every value alike", allValues, 8, 8, [](COLORREF cr) { return cr == ColourOf(8); } },
        { "random", randomBytes, 7.999, 8,
          [](COLORREF cr) { return GetRValue(cr) >= 200 && GetGValue(cr) <= 50 && GetBValue(cr) <= 50; } },
        { "text", Repeated("The quick brown fox jumps over the lazy dog, and the dog sleeps on. ", allValues.size()), 3.5, 4.5,
          [](COLORREF cr) { return GetGValue(cr) > 100 && GetGValue(cr) > GetRValue(cr) && GetGValue(cr) > GetBValue(cr); } },
    };
    for (const Case& c : cases) {
        Open(c.bytes);
        const Figures& file = Pictures().GetFileFigures();
        EXPECT_EQ(file.nLength, c.bytes.size()) << c.pszName;
        ASSERT_EQ(file.stats.entropies.size(), static_cast<size_t>(nWidth)) << c.pszName;  // a slice a column
        const double dBits = qcore::Entropy(file.stats.counts);
        EXPECT_GE(dBits, c.dLow - 1e-9) << c.pszName;
        EXPECT_LE(dBits, c.dHigh + 1e-9) << c.pszName;
        const std::vector<COLORREF> row = StripRow();
        for (size_t x = 0; x < row.size(); ++x)
            ASSERT_TRUE(c.columnIs(row[x])) << c.pszName << " column " << x << " " << std::hex << row[x];
    }
}

TEST_F(StatisticsTest, TheHistogramsBarsStandAsTheirCountsOnBothScales)
{
    ShowStatistics();
    // 'a' 3000 times, 'b' 1000 times and one 'c'.
    std::vector<BYTE> bytes(3000, 'a');
    bytes.insert(bytes.end(), 1000, 'b');
    bytes.push_back('c');
    Open(bytes);
    // The pictures' menu says the scale and takes the other.
    const MenuSeen seen = PickFromMenu('n');
    EXPECT_TRUE(seen.bShown);
    EXPECT_EQ(seen.nLogState, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(seen.nLinearState, 0u);
    EXPECT_FALSE(Pictures().IsLogScale());
    const CRect rc = Pictures().GetHistogramRect();
    const int h = rc.Height();
    ASSERT_GT(h, 60);
    CPixels pixels = CPixels::Paint(Pictures().m_hWnd);
    EXPECT_TRUE(BarReaches(pixels, rc, 'a', h));
    EXPECT_TRUE(BarReaches(pixels, rc, 'b', h / 3 - 1));
    EXPECT_FALSE(BarReaches(pixels, rc, 'b', h / 3 + 2));
    EXPECT_TRUE(BarReaches(pixels, rc, 'c', 1));  // one byte in 4001 still shows
    EXPECT_FALSE(BarReaches(pixels, rc, 'c', 3));
    EXPECT_TRUE(BarReaches(pixels, rc, 'd', 0));
    EXPECT_TRUE(BarReaches(pixels, rc, 0, 0));

    // Logarithmic: the height is log(1 + count) of log(1 + 3000).
    Command(ID_STATISTICS_LOG_SCALE);
    pixels = CPixels::Paint(Pictures().m_hWnd);
    const double dTop = std::log2(3001.0);
    EXPECT_TRUE(BarReaches(pixels, rc, 'a', h));
    EXPECT_TRUE(BarReaches(pixels, rc, 'b', static_cast<int>(h * std::log2(1001.0) / dTop) - 1));
    EXPECT_FALSE(BarReaches(pixels, rc, 'b', static_cast<int>(h * std::log2(1001.0) / dTop) + 2));
    EXPECT_TRUE(BarReaches(pixels, rc, 'c', static_cast<int>(h / dTop) - 1));
    EXPECT_FALSE(BarReaches(pixels, rc, 'c', static_cast<int>(h / dTop) + 2));
    EXPECT_TRUE(BarReaches(pixels, rc, 'd', 0));

    // The value under the pointer, named with its count and share, in its own colour.
    const CPoint ptB(rc.left + qcore::ValueLeft('b', rc.Width()), rc.bottom - 2);
    ::PostMessageA(Pictures().m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(ptB.x, ptB.y));
    Pump();
    EXPECT_STREQ(Pictures().GetInfoText(), "0x62 (98, 'b'): 1,000 bytes, 24.99%");
    pixels = CPixels::Paint(Pictures().m_hWnd);
    EXPECT_EQ(pixels.At(ptB.x, ptB.y), RGB(230, 120, 30));
    EXPECT_EQ(pixels.At(rc.left + qcore::ValueLeft('a', rc.Width()), ptB.y), kBar);
    ::PostMessageA(Pictures().m_hWnd, WM_MOUSELEAVE, 0, 0);
    Pump();
    EXPECT_STREQ(Pictures().GetInfoText(), "Entropy 0.81 bits a byte");
}

TEST_F(StatisticsTest, ASelectionHasAHistogramOfItsOwn)
{
    Command(ID_SELECTING);
    ShowStatistics();
    std::vector<BYTE> bytes(1000, 'x');
    bytes.insert(bytes.end(), 1000, 'y');
    Open(bytes);
    Command(ID_STATISTICS_LINEAR_SCALE);
    const CRect rc = Pictures().GetHistogramRect();
    struct Case {
        LONGLONG nFirst, nLast;
        std::uint64_t nX, nY;
    };
    const Case cases[] = {
        { 100, 299, 200, 0 },      // inside the x's
        { 900, 1099, 100, 100 },   // across the boundary
        { 1500, 1999, 0, 500 },    // to the end
        { 5, 5, 1000, 1000 },      // the caret alone: the whole file
    };
    for (const Case& c : cases) {
        m_pGrid->SetSelection64(c.nFirst, c.nLast, TRUE);
        WaitForCounts();
        const bool bRange = c.nLast > c.nFirst;
        const Figures& shown = bRange ? Pictures().GetSelectionFigures() : Pictures().GetFileFigures();
        EXPECT_EQ(Pictures().GetSelectionFigures().nState, bRange ? Figures::counted : Figures::none) << c.nFirst;
        EXPECT_EQ(shown.stats.counts['x'], c.nX) << c.nFirst;
        EXPECT_EQ(shown.stats.counts['y'], c.nY) << c.nFirst;
        const CPixels pixels = CPixels::Paint(Pictures().m_hWnd);
        const int h = rc.Height();
        EXPECT_TRUE(BarReaches(pixels, rc, 'x', c.nX == 0 ? 0 : h)) << c.nFirst;
        EXPECT_TRUE(BarReaches(pixels, rc, 'y', c.nY == 0 ? 0 : c.nY >= c.nX ? h : h * c.nY / c.nX - 1)) << c.nFirst;
    }
    // The strip stays the whole file's.
    EXPECT_EQ(Pictures().GetFileFigures().nLength, 2000u);
}

TEST_F(StatisticsTest, ALongSelectionIsCountedInTheBackgroundAndANewOneTakesItsPlace)
{
    Command(ID_SELECTING);
    ShowStatistics();
    const LONGLONG nMiB = 1 << 20;
    std::vector<BYTE> bytes(3 << 20, 0x11);
    std::fill(bytes.begin() + 2 * nMiB, bytes.end(), 0x22);
    Open(bytes);
    m_pGrid->SetSelection64(0, 3 * nMiB - 1, TRUE);
    Pump();
    EXPECT_EQ(Pictures().GetSelectionFigures().nState, Figures::counting);
    EXPECT_NE(CFolioTask::Running(), nullptr);
    // Another selection while the first is counted: only the last one's figures are shown.
    m_pGrid->SetSelection64(nMiB / 2, 5 * nMiB / 2 - 1, TRUE);
    WaitForCounts();
    const Figures& selection = Pictures().GetSelectionFigures();
    EXPECT_EQ(selection.nFirst, static_cast<std::uint64_t>(nMiB / 2));
    EXPECT_EQ(selection.nLength, static_cast<std::uint64_t>(2 * nMiB));
    EXPECT_EQ(selection.stats.counts[0x11], static_cast<std::uint64_t>(3 * nMiB / 2));
    EXPECT_EQ(selection.stats.counts[0x22], static_cast<std::uint64_t>(nMiB / 2));
    EXPECT_EQ(Pictures().GetFileFigures().stats.counts[0x22], static_cast<std::uint64_t>(nMiB));
}

TEST_F(StatisticsTest, AFileShorterThanASliceIsOneSliceAlongTheStrip)
{
    ShowStatistics();
    Open({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 });
    const Figures& file = Pictures().GetFileFigures();
    EXPECT_EQ(file.stats.slices.nCount, 1u);
    ASSERT_EQ(file.stats.entropies.size(), 1u);
    EXPECT_STREQ(Pictures().GetInfoText(), "Entropy 3.32 bits a byte");  // ten values once each
    for (COLORREF cr : StripRow())
        ASSERT_EQ(cr, ColourOf(std::log2(10.0)));
}

TEST_F(StatisticsTest, AClickOnTheStripScrollsTheGridToThatRowAndMarksIt)
{
    ShowStatistics();
    const std::uint64_t nSize = 1 << 20;
    Open(std::vector<BYTE>(nSize, 0x55));
    const CRect rcStrip = Pictures().GetStripRect();
    for (int nAt : { rcStrip.Width() / 3, rcStrip.Width() / 2 }) {
        const int x = rcStrip.left + nAt;
        ::PostMessageA(Pictures().m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, rcStrip.CenterPoint().y));
        ::PostMessageA(Pictures().m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x, rcStrip.CenterPoint().y));
        Pump();
        // The byte the column stands for is in the grid's first row.
        const LONGLONG nPosition = static_cast<LONGLONG>(nSize * static_cast<std::uint64_t>(nAt) / rcStrip.Width());
        const LONGLONG nTop = m_pGrid->GetTopIndex64();
        EXPECT_LE(nTop, nPosition) << nAt;
        EXPECT_EQ(m_pGrid->GetPartRect64(nPosition, QCH_HEX).top, m_pGrid->GetPartRect64(nTop, QCH_HEX).top) << nAt;
        // The rows shown are marked above and below the strip at that column, and nowhere far off.
        const CPixels pixels = CPixels::Paint(Pictures().m_hWnd);
        const CRect rcMark = Pictures().GetMarkBandRect();
        const COLORREF crMark = ::GetSysColor(COLOR_HIGHLIGHT);
        EXPECT_EQ(pixels.At(x, rcMark.CenterPoint().y), crMark) << nAt;
        EXPECT_EQ(pixels.At(x, rcStrip.bottom + rcMark.Height() / 2), crMark) << nAt;
        EXPECT_NE(pixels.At(x - 10, rcMark.CenterPoint().y), crMark) << nAt;
        EXPECT_NE(pixels.At(x + 10, rcMark.CenterPoint().y), crMark) << nAt;
    }
    // Scrolled from the grid, the mark follows.
    m_pGrid->SetTopIndex64(0, TRUE);
    Pump();
    const CPixels pixels = CPixels::Paint(Pictures().m_hWnd);
    EXPECT_EQ(pixels.At(rcStrip.left, Pictures().GetMarkBandRect().CenterPoint().y), ::GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(StatisticsTest, ANewFileChangedBytesAndAReloadCountAgain)
{
    ShowStatistics();
    const CString strPath = WriteFile("stats.bin", std::vector<BYTE>(100000, 0));
    OpenThroughDialog(strPath);
    WaitForCounts();
    EXPECT_EQ(StripRow().front(), RGB(0, 0, 0));
    EXPECT_EQ(Pictures().GetFileFigures().stats.counts[0], 100000u);

    // The first half written in place (as an edit stores it): its notice counts again once
    // the edits settle, the old pictures shown meanwhile.
    std::vector<BYTE> bytes(50000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<BYTE>(i);
    Rewrite(strPath, bytes, false);
    m_pView->NotifyBytesChanged();
    EXPECT_TRUE(Pictures().GetFileFigures().bOutdated);
    EXPECT_EQ(Pictures().GetFileFigures().nState, Figures::counted);
    WaitForCounts();
    EXPECT_EQ(Pictures().GetFileFigures().stats.counts[0], 50000u + 50000u / 256 + 1);
    EXPECT_NE(StripRow().front(), RGB(0, 0, 0));
    EXPECT_EQ(StripRow().back(), RGB(0, 0, 0));

    // Read again, and the start values of a new document.
    Rewrite(strPath, std::vector<BYTE>(5000, 7), true);
    static_cast<CFolioDoc*>(m_pView->GetDocument())->ReloadFile();
    WaitForCounts();
    EXPECT_EQ(Pictures().GetFileFigures().stats.counts[7], 5000u);
    Command(ID_FILE_NEW);
    WaitForCounts();
    EXPECT_EQ(Pictures().GetFileFigures().nLength, 256u);
    EXPECT_STREQ(Pictures().GetInfoText(), "Entropy 8.00 bits a byte");
}

TEST_F(StatisticsTest, ACountOf16GiBShowsItsProgressAndEscapeStopsIt)
{
    ShowStatistics();
    const ULONGLONG n16GiB = 16ULL << 30;
    OpenThroughDialog(WriteSparseFile("huge.bin", n16GiB, { { n16GiB - 1, 0xFF } }));
    // The count goes on while the grid answers, its progress in the status bar.
    ASSERT_NE(CFolioTask::Running(), nullptr);
    EXPECT_EQ(Pictures().GetFileFigures().nState, Figures::counting);
    EXPECT_STREQ(m_pFrame->m_wndStatusBar.GetPaneText(0), "Counting the bytes of huge.bin...");
    EXPECT_NE(::FindWindowExA(m_pFrame->m_wndStatusBar.m_hWnd, nullptr, PROGRESS_CLASSA, nullptr), nullptr);
    m_pGrid->SetFocus();
    ::PostMessageA(m_pGrid->m_hWnd, WM_KEYDOWN, VK_DOWN, 1);
    Pump();
    EXPECT_GT(m_pGrid->GetCurrentIndex64(), 0);
    EXPECT_NE(CFolioTask::Running(), nullptr);

    ::PostMessageA(m_pGrid->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
    WaitForCounts();
    const Figures& file = Pictures().GetFileFigures();
    EXPECT_EQ(file.stats.nStatus, qcore::ByteStatistics::cancelled);
    EXPECT_LT(file.stats.nCounted, n16GiB);
    EXPECT_EQ(Pictures().GetInfoText().Find("Counting stopped after "), 0);
    EXPECT_NE(Pictures().GetInfoText().Find(" of 17,179,869,184 bytes"), -1);
    // What was not counted is grey; stopped, it is not counted again until asked.
    EXPECT_EQ(StripRow().back(), ::GetSysColor(COLOR_BTNFACE));
    Pump();
    EXPECT_EQ(CFolioTask::Running(), nullptr);
    Command(ID_STATISTICS_COUNT_AGAIN);
    Pump();
    EXPECT_NE(CFolioTask::Running(), nullptr);
    EXPECT_EQ(Pictures().GetFileFigures().nState, Figures::counting);

    // Put away, the pane counts nothing; shown again, it counts what it has not.
    Command(ID_VIEW_STATISTICS);
    WaitUntil([] { return !CFolioTask::Running(); });
    EXPECT_EQ(CFolioTask::Running(), nullptr);
    Command(ID_VIEW_STATISTICS);
    Pump();
    EXPECT_NE(CFolioTask::Running(), nullptr);
    ::PostMessageA(m_pGrid->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
    WaitForCounts();
    EXPECT_EQ(Pictures().GetFileFigures().stats.nStatus, qcore::ByteStatistics::cancelled);
}

}  // namespace
}  // namespace folio_tests
