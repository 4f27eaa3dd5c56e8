/*
 * Builds a tool bar from a toolbar resource and keeps its pictures, button sizes and separators in
 * step with the display scale, the system colours and the direction the bar lies in. LoadToolBar
 * records the picture sets, and LoadImages then picks and colours one; it runs again from
 * OnDpiScaled and OnSysColorChange with what was recorded. A command ID of 0 marks a separator
 * throughout. OnUpdateCmdUI walks the buttons and lets the command handlers enable and check them
 * through CToolCmdUI.
 */
#include "fw/ControlBars.h"

#include "fw/AfxRes.h"
#include "fw/Frame.h"
#include "fw/Module.h"

#include <iterator>
#include <vector>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

namespace {
// A button shows enabled and checked states through the tool bar's own messages.
class CToolCmdUI : public CCmdUI {
public:
    // Only the enabled bit changes, so a checked button stays checked, and the control gets a new
    // state only when it differs, which spares it needless repainting.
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

// The room a separator takes in the row or column of buttons, at 100 percent.
constexpr int kSeparator = 8;

// The tool-bar resource: version 1, image width and height, the count, then one command per
// button (0 for a separator).
struct ToolBarData {
    WORD wVersion;
    WORD wWidth;
    WORD wHeight;
    WORD wItemCount;
    // The commands follow the 8-byte header directly, item i at byte 8 + 2 * i.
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
    // The control must know the structure's size before any button is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    RegisterWithFrame();
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource, std::initializer_list<ImageScale> scales)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceA(hInst, MAKEINTRESOURCEA(nIDResource), MAKEINTRESOURCEA(RT_TOOLBAR));
    HGLOBAL hGlobal = hResource ? ::LoadResource(hInst, hResource) : nullptr;
    const auto* pData = hGlobal ? static_cast<const ToolBarData*>(::LockResource(hGlobal)) : nullptr;
    // The size check keeps Items() within the resource: five items need 8 + 10 = 18 bytes.
    if (!pData || pData->wVersion != 1 || ::SizeofResource(hInst, hResource) < sizeof(ToolBarData) + pData->wItemCount * sizeof(WORD))
        return FALSE;
    std::vector<TBBUTTON> buttons;
    int nImage = 0;
    for (WORD i = 0; i < pData->wItemCount; ++i) {
        TBBUTTON button = {};
        button.idCommand = pData->Items()[i];
        if (button.idCommand == 0) {
            button.fsStyle = TBSTYLE_SEP;
            button.iBitmap = AfxScaleForDpi(kSeparator, m_nDpi);  // a separator's width
        } else {
            // Separators use up no picture: commands 10, 11, 0, 12 get pictures 0, 1, none and 2.
            button.iBitmap = nImage++;
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = TBSTYLE_BUTTON;
        }
        buttons.push_back(button);
    }
    m_nIDResource = nIDResource;
    m_nImages = nImage;
    // The resource's own ID names its 100 percent bitmap, which stays at the front as the choice
    // when no other set fits. LoadImages reads these members, so they are set before it runs.
    m_scales.assign(1, ImageScale{ 100, nIDResource });
    m_scales.insert(m_scales.end(), scales.begin(), scales.end());
    if (!LoadImages())
        return FALSE;
    return static_cast<BOOL>(SendMessage(TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())));
}

BOOL CToolBar::LoadImages()
{
    // The largest images drawn for the bar's scale or a smaller one.
    const int nPercent = ::MulDiv(100, static_cast<int>(m_nDpi), static_cast<int>(kBaseDpi));
    // At 175 percent, sets of 100, 150 and 200 give 150; below 100 percent the first set is kept.
    const ImageScale* pScale = &m_scales.front();
    for (const ImageScale& scale : m_scales) {
        if (scale.nPercent <= nPercent && scale.nPercent > pScale->nPercent)
            pScale = &scale;
    }
    // The bitmap's black, greys and white become the system's button colours as they are now,
    // and its face a colour no picture has, which the list leaves transparent.
    constexpr COLORREF kTransparent = RGB(1, 254, 3);
    // The colours become part of the picture, so a change of system colours needs the bitmap
    // mapped afresh.
    COLORMAP colours[] = {
        { RGB(0, 0, 0), ::GetSysColor(COLOR_BTNTEXT) },
        { RGB(128, 128, 128), ::GetSysColor(COLOR_BTNSHADOW) },
        { RGB(192, 192, 192), kTransparent },
        { RGB(255, 255, 255), ::GetSysColor(COLOR_BTNHIGHLIGHT) },
    };
    CBitmap bitmap;
    if (m_nImages <= 0 || !bitmap.Attach(::CreateMappedBitmap(AfxGetResourceHandle(), static_cast<INT_PTR>(pScale->nIDBitmap), 0,
                                                              colours, static_cast<int>(std::size(colours)))))
        return FALSE;
    BITMAP info = {};
    ::GetObjectA(bitmap.m_hObject, sizeof(info), &info);
    // The bitmap is one row of equal pictures: 80 pixels wide with 5 pictures makes each 16 wide.
    const CSize sizeImage(info.bmWidth / m_nImages, info.bmHeight);
    CImageList images;
    // A failure up to here leaves the control with the list it had.
    if (sizeImage.cx <= 0 || !images.Create(sizeImage.cx, sizeImage.cy, ILC_COLOR24 | ILC_MASK, m_nImages, 0) ||
        images.Add(static_cast<HBITMAP>(bitmap.m_hObject), kTransparent) < 0)
        return FALSE;
    // The bar shows the new list before the old one goes.
    SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images.m_hImageList));
    std::swap(m_images.m_hImageList, images.m_hImageList);
    m_sizeImage = sizeImage;
    const int nMargin = AfxScaleForDpi(7, m_nDpi);
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(m_sizeImage.cx + nMargin, m_sizeImage.cy + nMargin));
    // Separators hold their width in the image field and share command 0, so they are rescaled by
    // index. On a first load there are no buttons yet and the loop does nothing.
    for (int i = 0; i < GetCount(); ++i) {
        if (GetItemID(i) != 0)
            continue;
        TBBUTTONINFOA separator = {};
        separator.cbSize = sizeof(separator);
        separator.dwMask = TBIF_BYINDEX | TBIF_IMAGE;
        separator.iImage = AfxScaleForDpi(kSeparator, m_nDpi);
        SendMessage(TB_SETBUTTONINFOA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&separator));
    }
    return TRUE;
}

void CToolBar::OnDpiScaled(UINT)
{
    LoadImages();
}

void CToolBar::OnSysColorChange()
{
    // The images are mapped to the button colours there are now.
    LoadImages();
    Default();
}

UINT CToolBar::GetItemID(int nIndex) const
{
    // Zeroed, so an index the control rejects reads as 0, like a separator.
    TBBUTTON button = {};
    SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&button));
    return static_cast<UINT>(button.idCommand);
}


CSize CToolBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    // One row (or column) of buttons with the flat bar's margins round it, and the gripper
    // before them when the bar is docked.
    const DWORD dwSize = static_cast<DWORD>(SendMessage(TB_GETBUTTONSIZE));
    const int nEdges = 2 * AfxGetSystemMetricsForDpi(SM_CYEDGE, m_nDpi);
    const int cxButton = LOWORD(dwSize), cyButton = HIWORD(dwSize);
    const int nSeparator = AfxScaleForDpi(kSeparator, m_nDpi);
    // At 100 percent, with 23 by 22 buttons, edges of 4 in all and no gripper, three buttons and a
    // separator lie 3 * 23 + 8 + 4 = 81 long and 26 high; standing, they are 3 * 22 + 8 + 4 = 78
    // long and 27 wide.
    int nLength = nEdges + ((m_dwStyle & CBRS_GRIPPER) && !IsFloating() ? GripperSize() : 0);
    for (int i = 0; i < GetCount(); ++i)
        nLength += GetItemID(i) == 0 ? nSeparator : (bHorz ? cxButton : cyButton);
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
        // The wrap bit ends a row after its button, so setting it on all of them makes a column.
        // The other state bits are read first and written back, which keeps buttons enabled or
        // checked.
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
