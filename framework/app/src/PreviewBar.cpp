// The print preview's bar: its buttons in a row and the text about the pages beside them.
#include "fw/Preview.h"

#include "fw/AfxRes.h"
#include "fw/Frame.h"
#include "fw/Module.h"

// Shows a row of push buttons and a message about the pages, and passes the buttons' commands to
// the frame. The height given by CalcFixedLayout and the placing in Arrange both rest on
// HasTwoRows, which decides whether the message fits beside the buttons. Create has to finish the
// buttons before registering with the frame, since their height and widths feed that layout. The
// bar deletes itself with its window, so it must be made with new.
IMPLEMENT_DYNAMIC(CPreviewBar, CControlBar)

BEGIN_MESSAGE_MAP(CPreviewBar, CControlBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
constexpr char kBarClass[] = "FwPreviewBar";
constexpr int kGap = 4;

struct PreviewButton {
    UINT nID;
    const char* pszText;
};
// The order here is the order on the bar and in m_buttons.
const PreviewButton kButtons[] = {
    { AFX_ID_PREVIEW_PRINT, "&Print..." }, { AFX_ID_PREVIEW_NEXT, "&Next Page" },
    { AFX_ID_PREVIEW_PREV, "Pre&v Page" }, { AFX_ID_PREVIEW_NUMPAGE, "&Two Page" },
    { AFX_ID_PREVIEW_ZOOMIN, "Zoom &In" }, { AFX_ID_PREVIEW_ZOOMOUT, "Zoom &Out" },
    { AFX_ID_PREVIEW_CLOSE, "&Close" },
};
}  // namespace

// Create passes no class name, so it is supplied here; a failed registration stops the creation.
BOOL CPreviewBar::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.lpszClass = AfxRegisterWndClass(kBarClass, 0, COLOR_BTNFACE);
    return cs.lpszClass != nullptr;
}

BOOL CPreviewBar::Create(CFrameWnd* pFrame)
{
    if (!CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pFrame,
                  AFX_IDW_PREVIEW_BAR))
        return FALSE;
    SetBarStyle(CBRS_TOP);
    // A bar without all its buttons goes again, as a failed creation does.
    if (!CreateButtons()) {
        // Leads to PostNcDestroy, which deletes the bar, so no member may be used after it.
        DestroyWindow();
        return FALSE;
    }
    RegisterWithFrame();
    Arrange();
    return TRUE;
}

bool CPreviewBar::CreateButtons()
{
    CClientDC dc(this);
    CDCSelection font(dc, m_font);
    TEXTMETRICA tm = {};
    dc.GetTextMetrics(&tm);
    // Text 16 high gives buttons of 26, and the message line shares that height.
    m_nButtonHeight = tm.tmHeight + 10;
    for (const PreviewButton& button : kButtons) {
        auto pButton = std::make_unique<CButton>();
        // The page button is wide enough for either of its captions.
        const char* pszWidest = button.nID == AFX_ID_PREVIEW_NUMPAGE ? "One Page" : button.pszText;
        const int cx = static_cast<int>(std::max(dc.GetTextExtent(pszWidest).cx, dc.GetTextExtent(button.pszText).cx)) + 16;
        if (!pButton->Create(button.pszText, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, cx, m_nButtonHeight),
                             this, button.nID))
            return false;
        pButton->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(m_font)));
        // Added once its window exists, so the later loops can rely on each entry having one.
        m_buttons.push_back(std::move(pButton));
    }
    if (!m_wndMessage.Create("STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE | SS_ENDELLIPSIS,
                             CRect(0, 0, 0, 0), this, 0xFFFF))
        return false;
    m_wndMessage.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(m_font)));
    return true;
}

void CPreviewBar::SetMessage(LPCTSTR lpszText)
{
    // Taken before the text changes. The frame lays itself out again just when the row count
    // flips, not at each page turn.
    const bool bWasTwoRows = HasTwoRows(BarWidth());
    m_wndMessage.SetWindowText(lpszText);
    if (HasTwoRows(BarWidth()) != bWasTwoRows) {
        if (auto* pFrame = static_cast<CFrameWnd*>(GetParent()))
            pFrame->RecalcLayout();
    }
    Arrange();
}

// The bar's own width will not do, as the layout asks for a height before the bar has been sized.
int CPreviewBar::BarWidth() const
{
    // The frame gives the bar its whole width.
    CRect rc;
    if (CWnd* pParent = GetParent())
        pParent->GetClientRect(&rc);
    return rc.Width();
}

// Reads each width back from the button's window and returns the x after the last gap; with bMove
// false it just measures. Widths of 60 and, for the close button, 50 give 4 + 60 + 4, then 8 more,
// then 50 + 4, so 130.
int CPreviewBar::PlaceButtons(bool bMove) const
{
    int x = kGap;
    for (const auto& pButton : m_buttons) {
        CRect rcButton;
        pButton->GetWindowRect(&rcButton);
        // The close button stands a little apart from the others.
        if (pButton->GetDlgCtrlID() == AFX_ID_PREVIEW_CLOSE)
            x += 2 * kGap;
        if (bMove)
            pButton->MoveWindow(x, kGap, rcButton.Width(), m_nButtonHeight, TRUE);
        x += rcButton.Width() + kGap;
    }
    return x;
}

bool CPreviewBar::HasTwoRows(int cx) const
{
    // The text goes under the buttons when it does not fit beside them.
    CClientDC dc(const_cast<CPreviewBar*>(this));
    CDCSelection font(dc, m_font);
    // Three gaps before the text and one after it: buttons ending at 500 and a text of 200 need
    // 716, so 716 is one row and 715 two.
    return PlaceButtons(false) + 3 * kGap + dc.GetTextExtent(GetMessage()).cx + kGap > cx;
}

CString CPreviewBar::GetMessage() const
{
    CString strText;
    m_wndMessage.GetWindowText(strText);
    return strText;
}

CSize CPreviewBar::CalcFixedLayout(BOOL, BOOL)
{
    const int nRows = HasTwoRows(BarWidth()) ? 2 : 1;
    // With buttons 26 high, one row makes 34 and two make 64.
    return CSize(0, nRows * (m_nButtonHeight + kGap) + kGap);
}

void CPreviewBar::Arrange()
{
    CRect rc;
    GetClientRect(&rc);
    // Moves the buttons and gives the x at which a message on the same row can begin, three gaps
    // further on.
    const int x = PlaceButtons(true);
    if (HasTwoRows(rc.Width()))
        m_wndMessage.MoveWindow(kGap, 2 * kGap + m_nButtonHeight, std::max(0, rc.Width() - 2 * kGap), m_nButtonHeight, TRUE);
    else
        m_wndMessage.MoveWindow(x + 3 * kGap, kGap, std::max(0, rc.Width() - x - 4 * kGap), m_nButtonHeight, TRUE);
}

void CPreviewBar::OnSize(UINT, int, int)
{
    Default();
    Arrange();
}

BOOL CPreviewBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A clicked button would keep the focus, and with it the keys meant for the pages.
    CWnd* pFrame = GetParent();
    if (!pFrame)
        return FALSE;
    pFrame->SendMessage(WM_COMMAND, wParam, lParam);
    if (CWnd* pFocus = CWnd::GetFocus(); pFocus && pFocus->m_hWnd && ::GetParent(pFocus->m_hWnd) == m_hWnd) {
        if (auto* pView = static_cast<CFrameWnd*>(pFrame)->GetActiveView())
            pView->SetFocus();
    }
    return TRUE;
}

void CPreviewBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler)
{
    CCmdUI state;
    state.m_nIndexMax = static_cast<UINT>(m_buttons.size());
    // The state's own index is the loop counter, so a handler sees the button's position, while
    // m_pOther carries the button to be changed.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        CButton* pButton = m_buttons[state.m_nIndex].get();
        state.m_pOther = pButton;
        state.m_nID = static_cast<UINT>(pButton->GetDlgCtrlID());
        state.DoUpdate(pTarget, bDisableIfNoHandler);
    }
}

void CPreviewBar::PostNcDestroy()
{
    delete this;
}
