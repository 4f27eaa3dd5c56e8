#include "fw/ControlBars.h"

#include "fw/AfxRes.h"
#include "fw/DC.h"
#include "fw/Frame.h"
#include "fw/Module.h"

#include <utility>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
// An indicator pane shows its text while its command is enabled, nothing otherwise.
class CStatusCmdUI : public CCmdUI {
public:
    CStatusBar* m_pBar = nullptr;
    CString m_strIndicator;
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        SetText(bOn ? static_cast<LPCTSTR>(m_strIndicator) : "");
    }
    void SetCheck(int) override {}
    void SetText(LPCTSTR lpszText) override
    {
        if (m_pBar->GetPaneText(static_cast<int>(m_nIndex)) != lpszText)
            m_pBar->SetPaneText(static_cast<int>(m_nIndex), lpszText);
    }
};

constexpr int kPaneMargin = 12;  // room for the pane's borders around its text, at 100 percent

// The font a status bar draws in: its own, or the one comctl32 takes without one.
HGDIOBJ BarFont(const CWnd& bar)
{
    HGDIOBJ hFont = reinterpret_cast<HGDIOBJ>(bar.SendMessage(WM_GETFONT));
    return hFont ? hFont : ::GetStockObject(DEFAULT_GUI_FONT);
}
}  // namespace

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    const DWORD dwWindowStyle = SplitBarStyle(dwStyle) | SBARS_SIZEGRIP;
    if (!CWnd::CreateEx(0, STATUSCLASSNAMEA, nullptr, dwWindowStyle | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    RegisterWithFrame();
    if (::GetObjectA(BarFont(*this), sizeof(m_lfGiven), &m_lfGiven))
        m_nFontDpi = m_nDpi;
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    m_panes.clear();
    BOOL bAll = TRUE;
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane = { lpIDArray[i], CString(), 0 };
        if (pane.nID != ID_SEPARATOR) {
            pane.strIndicator = AfxLoadString(pane.nID);
            if (pane.strIndicator.IsEmpty())
                bAll = FALSE;
        }
        m_panes.push_back(pane);
    }
    MeasurePanes();
    UpdateParts();
    if (!m_panes.empty() && m_panes.front().nID == ID_SEPARATOR)
        SetPaneText(0, AfxLoadString(AFX_IDS_IDLEMESSAGE));
    return bAll;
}

void CStatusBar::MeasurePanes()
{
    CClientDC dc(this);
    CDCSelection font(dc, BarFont(*this));
    for (Pane& pane : m_panes) {
        if (pane.nID != ID_SEPARATOR)
            pane.cxWidth = dc.GetTextExtent(pane.strIndicator).cx + AfxScaleForDpi(kPaneMargin, m_nDpi);
    }
}

void CStatusBar::OnDpiScaled(UINT)
{
    // The font the bar was made with is made again at the new DPI's size, every time from
    // the first description.
    if (m_nFontDpi == 0)
        return;
    const LOGFONTA lf = AfxScaleLogFont(m_lfGiven, m_nFontDpi, m_nDpi);
    CFont font;
    if (!font.CreateFontIndirect(&lf))
        return;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.m_hObject), FALSE);
    std::swap(m_font.m_hObject, font.m_hObject);  // the bar shows the new font before the old one goes
    MeasurePanes();
    UpdateParts();
    Invalidate();
}

void CStatusBar::UpdateParts()
{
    if (m_panes.empty())
        return;
    CRect rc;
    GetClientRect(&rc);
    // Right edges: the fixed panes from the right (leaving the grip's room), the first takes the rest.
    std::vector<int> edges(m_panes.size());
    int nRight = rc.right - AfxGetSystemMetricsForDpi(SM_CXVSCROLL, m_nDpi);
    for (size_t i = m_panes.size(); i-- > 1;) {
        edges[i] = nRight;
        nRight -= m_panes[i].cxWidth;
    }
    edges[0] = nRight > 0 ? nRight : 0;
    if (m_panes.size() > 1)
        edges.back() = -1;  // to the end
    SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void CStatusBar::OnSize(UINT, int, int)
{
    Default();
    UpdateParts();
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText)
{
    return static_cast<BOOL>(SendMessage(SB_SETTEXTA, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszNewText ? lpszNewText : "")));
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    const int nLength = LOWORD(SendMessage(SB_GETTEXTLENGTHA, static_cast<WPARAM>(nIndex)));
    std::string text(static_cast<size_t>(nLength) + 1, '\0');
    SendMessage(SB_GETTEXTA, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(text.data()));
    return CString(text.c_str());
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL)
{
    // The status bar's own height for its font.
    CClientDC dc(this);
    CDCSelection font(dc, BarFont(*this));
    TEXTMETRICA tm = {};
    dc.GetTextMetrics(&tm);
    return CSize(0, tm.tmHeight + 4 * AfxGetSystemMetricsForDpi(SM_CYEDGE, m_nDpi) + AfxScaleForDpi(2, m_nDpi));
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    CStatusCmdUI state;
    state.m_pBar = this;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_panes.size());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        const Pane& pane = m_panes[state.m_nIndex];
        if (pane.nID == ID_SEPARATOR)
            continue;
        state.m_nID = pane.nID;
        state.m_strIndicator = pane.strIndicator;
        state.DoUpdate(pTarget, FALSE);
    }
}
