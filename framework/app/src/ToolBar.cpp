#include "fw/ControlBars.h"

#include "fw/AfxRes.h"
#include "fw/Frame.h"
#include "fw/Module.h"

#include <vector>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {
// A button shows enabled and checked states through the tool bar's own messages.
class CToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        const UINT nState = static_cast<UINT>(m_pOther->SendMessage(TB_GETSTATE, m_nID));
        const UINT nNew = bOn ? (nState | TBSTATE_ENABLED) : (nState & ~TBSTATE_ENABLED);
        if (nNew != nState)
            m_pOther->SendMessage(TB_SETSTATE, m_nID, MAKELPARAM(nNew, 0));
    }
    void SetCheck(int nCheck) override
    {
        const UINT nState = static_cast<UINT>(m_pOther->SendMessage(TB_GETSTATE, m_nID));
        const UINT nNew = nCheck ? (nState | TBSTATE_CHECKED) : (nState & ~TBSTATE_CHECKED);
        if (nNew != nState)
            m_pOther->SendMessage(TB_SETSTATE, m_nID, MAKELPARAM(nNew, 0));
    }
    void SetText(LPCTSTR) override {}  // buttons show pictures only
};

// The tool-bar resource: version 1, image width and height, the count, then one command per
// button (0 for a separator).
struct ToolBarData {
    WORD wVersion;
    WORD wWidth;
    WORD wHeight;
    WORD wItemCount;
    const WORD* Items() const { return reinterpret_cast<const WORD*>(this + 1); }
};
}  // namespace

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect, UINT nID)
{
    DWORD dwWindowStyle = SplitBarStyle(dwStyle) | dwCtrlStyle;
    if (m_dwStyle & CBRS_TOOLTIPS)
        dwWindowStyle |= TBSTYLE_TOOLTIPS;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, nullptr, dwWindowStyle | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    RegisterWithFrame();
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceA(hInst, MAKEINTRESOURCEA(nIDResource), MAKEINTRESOURCEA(RT_TOOLBAR));
    HGLOBAL hGlobal = hResource ? ::LoadResource(hInst, hResource) : nullptr;
    const auto* pData = hGlobal ? static_cast<const ToolBarData*>(::LockResource(hGlobal)) : nullptr;
    if (!pData || pData->wVersion != 1 || ::SizeofResource(hInst, hResource) < sizeof(ToolBarData) + pData->wItemCount * sizeof(WORD))
        return FALSE;
    // The bitmap's greys, black and white become the system's button colours.
    HBITMAP hBitmap = ::CreateMappedBitmap(hInst, static_cast<INT_PTR>(nIDResource), 0, nullptr, 0);
    if (!hBitmap)
        return FALSE;
    m_bitmap.DeleteObject();
    m_bitmap.Attach(hBitmap);
    m_sizeImage = CSize(pData->wWidth, pData->wHeight);

    std::vector<TBBUTTON> buttons;
    int nImage = 0;
    for (WORD i = 0; i < pData->wItemCount; ++i) {
        TBBUTTON button = {};
        button.idCommand = pData->Items()[i];
        if (button.idCommand == 0) {
            button.fsStyle = TBSTYLE_SEP;
        } else {
            button.iBitmap = nImage++;
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = TBSTYLE_BUTTON;
        }
        buttons.push_back(button);
    }
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(m_sizeImage.cx, m_sizeImage.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(m_sizeImage.cx + 7, m_sizeImage.cy + 7));
    TBADDBITMAP bitmap = { nullptr, reinterpret_cast<UINT_PTR>(hBitmap) };
    if (SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(nImage), reinterpret_cast<LPARAM>(&bitmap)) == -1)
        return FALSE;
    return static_cast<BOOL>(SendMessage(TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())));
}

UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON button = {};
    SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&button));
    return static_cast<UINT>(button.idCommand);
}

namespace {
// The room a separator takes in the row or column of buttons.
constexpr int kSeparator = 8;
}  // namespace

CSize CToolBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    // One row (or column) of buttons with the flat bar's margins round it, and the gripper
    // before them when the bar is docked.
    const DWORD dwSize = static_cast<DWORD>(SendMessage(TB_GETBUTTONSIZE));
    const int nEdges = 2 * ::GetSystemMetrics(SM_CYEDGE);
    const int cxButton = LOWORD(dwSize), cyButton = HIWORD(dwSize);
    int nLength = nEdges + ((m_dwStyle & CBRS_GRIPPER) && !IsFloating() ? kGripper : 0);
    for (int i = 0; i < GetCount(); ++i)
        nLength += GetItemID(i) == 0 ? kSeparator : (bHorz ? cxButton : cyButton);
    return bHorz ? CSize(nLength, cyButton + nEdges) : CSize(cxButton + nEdges, nLength);
}

void CToolBar::OnOrientationChanged(BOOL bHorz)
{
    // A standing bar draws its separators across.
    ModifyStyle(bHorz ? CCS_VERT : 0, bHorz ? 0 : CCS_VERT);
    for (int i = 0; i < GetCount(); ++i) {
        TBBUTTONINFOA info = {};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_BYINDEX | TBIF_STATE;
        SendMessage(TB_GETBUTTONINFOA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
        const BYTE fsNew = bHorz ? static_cast<BYTE>(info.fsState & ~TBSTATE_WRAP) : static_cast<BYTE>(info.fsState | TBSTATE_WRAP);
        if (fsNew != info.fsState) {
            info.fsState = fsNew;
            SendMessage(TB_SETBUTTONINFOA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
        }
    }
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = GetItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID != 0)
            state.DoUpdate(pTarget, bDisableIfNoHandler);
    }
}
