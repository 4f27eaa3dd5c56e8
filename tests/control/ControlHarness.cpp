/*
 * Backs the control tests with a logging host window, input helpers and a fixture. Input is posted
 * and then pumped, so it passes through the message loop before a helper returns. Notifications
 * this causes reach the host, which records them first and then runs the test's callback. The grid
 * helpers force a paint, because part rectangles and row counts come from the last layout.
 */
#include "ControlHarness.h"

namespace control_tests {

std::vector<Notice> CNotifyHost::Notices() const
{
    std::vector<Notice> notices;
    for (const Entry& e : m_entries)
        notices.push_back(e.notice);
    return notices;
}

std::vector<Notice> CNotifyHost::NoticesOf(UINT nCode) const
{
    std::vector<Notice> notices;
    for (const Entry& e : m_entries)
        if (e.notice.nCode == nCode)
            notices.push_back(e.notice);
    return notices;
}

// Codes from QCN_VALUE_CHANGED64 to QCN_SELECTION_MADE64 go to m_wide alone, so Notices() and
// NoticesOf() do not return them. Both paths log before m_onNotify runs, which keeps the order
// right when the callback re-enters the control and causes further notices.
BOOL CNotifyHost::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader->code >= QCN_VALUE_CHANGED64 && pHeader->code <= QCN_SELECTION_MADE64) {
        if (pHeader->code == QCN_CONTEXT_MENU64) {
            const auto* pMenu = reinterpret_cast<const NMQUADRILLEMENU64*>(lParam);
            m_wide.push_back({ pHeader->code, pMenu->nIndex, pMenu->nPart, 0 });
        } else {
            const auto* pWide = reinterpret_cast<const NMQUADRILLE64*>(lParam);
            m_wide.push_back({ pHeader->code, pWide->nIndex, pWide->nLast, pWide->nValue });
        }
        if (m_onNotify)
            m_onNotify(pHeader);
        return CTestFrame::OnNotify(wParam, lParam, pResult);
    }
    const auto* pRecord = reinterpret_cast<const NMQUADRILLE*>(lParam);
    Entry entry = { { pHeader->code, pRecord->nIndex, pRecord->nValue }, pHeader->hwndFrom, pHeader->idFrom, wParam };
    // A menu notice has its own record type, so the entry is filled again with the part in the
    // place of the value.
    if (pHeader->code == QCN_CONTEXT_MENU) {
        const auto* pMenu = reinterpret_cast<const NMQUADRILLEMENU*>(lParam);
        entry.notice = { pHeader->code, pMenu->nIndex, pMenu->nPart };
    }
    m_entries.push_back(entry);
    if (m_onNotify)
        m_onNotify(pHeader);
    return CTestFrame::OnNotify(wParam, lParam, pResult);
}

void TypeText(HWND hWnd, const char* pszText)
{
    // The cast keeps a byte such as 0xE9 from being sign-extended in wParam.
    for (const char* p = pszText; *p; ++p)
        ::PostMessageA(hWnd, WM_CHAR, static_cast<unsigned char>(*p), 1);
    testing_support::Pump();
}

void PressKey(HWND hWnd, UINT nVirtKey)
{
    ::PostMessageA(hWnd, WM_KEYDOWN, nVirtKey, 1);
    testing_support::Pump();
}

void ControlTest::ShowAndPaint()
{
    m_host.ShowWindow(SW_SHOW);
    // UpdateWindow paints only where something is invalid, hence the Invalidate first.
    m_pCtrl->Invalidate(FALSE);
    m_pCtrl->UpdateWindow();
    testing_support::Pump();
}

BOOL CNotifyHost::OnCommand(WPARAM wParam, LPARAM lParam)
{
    m_entries.push_back({ { WM_COMMAND, LOWORD(wParam), static_cast<int>(lParam) }, nullptr, 0, wParam });
    return CTestFrame::OnCommand(wParam, lParam);
}

void ControlTest::ArrangeGrid(int nValuesPerRow, int nRows)
{
    {
        CClientDC dc(m_pCtrl);
        m_pCtrl->MeasureFont(dc);
    }
    int cx = 50;
    // Finds the narrowest width that gives the wanted count; if none does, cx ends at 4000 and the
    // assertions below fail.
    for (; cx < 4000; ++cx) {
        m_pCtrl->LayoutGrid(CRect(0, 0, cx, 2000));
        if (m_pCtrl->ValuesPerRow() == nValuesPerRow)
            break;
    }
    const int rh = m_pCtrl->RowHeight();
    // The spare quarter row absorbs rounding without adding a whole row: top 20, row height 16 and
    // 3 rows give 20 + 4 + 48 = 72.
    const int cy = m_pCtrl->ValueAreaRect().top + rh / 4 + nRows * rh;
    m_host.MoveWindow(0, 0, cx + 40, cy + 80);
    m_pCtrl->MoveWindow(0, 0, cx, cy);
    ShowAndPaint();
    ASSERT_EQ(m_pCtrl->ValuesPerRow(), nValuesPerRow);
    ASSERT_EQ(m_pCtrl->ValuesPerPage(), nValuesPerRow * nRows);
}

void ControlTest::MouseMove(CPoint pt)
{
    MouseAt(WM_MOUSEMOVE, pt);
}

// Every message but WM_MOUSEMOVE carries MK_LBUTTON, so moves report no button held.
void ControlTest::MouseAt(UINT nMessage, CPoint pt)
{
    // The pointer really goes there too, for the code that asks the system where it is.
    CPoint ptScreen = pt;
    m_pCtrl->ClientToScreen(&ptScreen);
    ::SetCursorPos(ptScreen.x, ptScreen.y);
    testing_support::Pump();  // the system's own move comes first
    ::PostMessageA(m_pCtrl->m_hWnd, nMessage, nMessage == WM_MOUSEMOVE ? 0 : MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    testing_support::Pump();
}

CPoint ControlTest::CenterOf(int nIndex, int nPart) const
{
    const CRect rc = m_pCtrl->GetPartRect(nIndex, nPart);
    return CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

void ControlTest::SetUp()
{
    testing_support::WatchPostedMessages();
    ASSERT_TRUE(m_host.CreateFrame(640, 400));
    m_pCtrl = new CProbeCtrl;
    ASSERT_TRUE(m_pCtrl->Create(CRect(0, 0, 640, 400), &m_host, IDC_GRID));
    m_pCtrl->EnableNotify(TRUE);
    for (int i = 0; i < 256; ++i)
        m_data[i] = static_cast<BYTE>(i);
}

void ControlTest::TearDown()
{
    // Modifiers are released first so that the next test does not inherit them.
    SetModifiers(false, false);
    // The control goes before its parent, whose DestroyWindow would destroy the child window too.
    delete m_pCtrl;
    m_host.DestroyWindow();
    testing_support::Pump();
}

}  // namespace control_tests
