/*
 * The frame window: it loads its title, icon, menu and accelerators from one resource ID, creates
 * the view, arranges control bars around it and routes commands. Creation runs from LoadFrame
 * through OnCreate to OnCreateClient, and InitialUpdateFrame then lays out, updates and shows the
 * result. The list of bars drives layout, idle updates and lookup by control ID, but the frame
 * does not own the bars. Prompts for menus and buttons come from string resources and go to the
 * status bar. OnDestroy undoes what OnCreate registered and, for the main window, ends the message
 * loop.
 */
#include "fw/Frame.h"

#include "fw/AfxRes.h"
#include "fw/MessageLoop.h"
#include "fw/Module.h"
#include "fw/Preview.h"
#include "fw/WinApp.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_DPICHANGED, &CFrameWnd::OnDpiChanged)
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_MESSAGE(WM_EXITMENULOOP, &CFrameWnd::OnExitMenuLoop)
    ON_NOTIFY_RANGE(TTN_GETDISPINFOA, 0, 0xFFFF, &CFrameWnd::OnToolTipText)
    ON_NOTIFY_RANGE(TTN_GETDISPINFOW, 0, 0xFFFF, &CFrameWnd::OnToolTipText)
    ON_NOTIFY_RANGE(TBN_HOTITEMCHANGE, 0, 0xFFFF, &CFrameWnd::OnHotItemChange)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, &CFrameWnd::OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, &CFrameWnd::OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, &CFrameWnd::OnUpdateKeyIndicator)
END_MESSAGE_MAP()

namespace {
constexpr char kFrameClass[] = "FwFrame";

LPCTSTR FrameClass(UINT nIDIcon)
{
    // One class per icon, so that each frame kind shows its own.
    static CString s_strName;
    // Icon 128, for example, gives the class name "FwFrame:128".
    s_strName.Format("%s:%u", kFrameClass, nIDIcon);
    return AfxRegisterWndClass(s_strName, CS_DBLCLKS, COLOR_BTNFACE,
                               ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDIcon)));
}

// The text of a string resource up to (nPart 0) or after (nPart 1) its first newline.
CString StringPart(UINT nID, int nPart)
{
    // For "Open a file\nOpen" the newline is at 11: part 0 is "Open a file", the prompt, and part
    // 1 is "Open", the tip. Text without a newline is all prompt and has no tip.
    const CString strText = AfxLoadString(nID);
    const int nNewline = strText.Find('\n');
    if (nNewline < 0)
        return nPart == 0 ? strText : CString();
    return nPart == 0 ? strText.Left(nNewline) : strText.Mid(nNewline + 1);
}
}  // namespace

// When this returns FALSE the frame object is already gone, so the caller must drop its pointer
// and not delete it.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_strTitle = StringPart(nIDResource, 0);
    LPCTSTR lpszClass = FrameClass(nIDResource);
    if (!lpszClass) {
        PostNcDestroy();  // as a failed creation ends
        return FALSE;
    }
    // The menu is the window's once the window exists; until then it is this owner's.
    CMenu menu;
    menu.LoadMenu(nIDResource);
    const HMENU hMenu = menu.GetSafeHmenu();
    // 640 by 480 pixels at 100 percent, at the screen's DPI.
    const UINT nDpi = AfxGetDpiForWindow(nullptr);
    // Right and bottom are the default position plus the size, so that the rectangle's width and
    // height come out as the scaled 640 and 480: 960 by 720 at 150 percent.
    const CRect rcDefault(CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT + AfxScaleForDpi(640, nDpi),
                          CW_USEDEFAULT + AfxScaleForDpi(480, nDpi));
    // After a failure only locals may be touched. IsMenu tells the two cases apart: a handle that
    // is no longer a menu went with the window and is detached, lest it be destroyed twice; a live
    // one is left for the CMenu to free.
    if (!CreateEx(0, lpszClass, m_strTitle, dwDefaultStyle, rcDefault, pParentWnd, reinterpret_cast<UINT_PTR>(hMenu),
                  pContext)) {
        // The frame has deleted itself. A window that was made destroyed the menu as it went.
        if (hMenu && !::IsMenu(hMenu))
            menu.Detach();
        return FALSE;
    }
    // The window owns the menu now; without this the CMenu would destroy it on return.
    menu.Detach();
    // The result is not checked: a frame may do without accelerators, and PreTranslateMessage
    // tests for a missing table.
    LoadAccelTable(nIDResource);
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(UINT nIDResource)
{
    m_hAccelTable = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
    return m_hAccelTable != nullptr;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || !m_hAccelTable)
        return FALSE;
    // Only keys of this frame's own windows.
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    // The command goes to the frame even when a child window had the key. TRUE means the key was
    // used up and must not be dispatched again.
    return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg);
}

// The first target to return TRUE ends the search, so a view or document can override a command
// the frame or the application also handles.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view first (it passes on to its document), then the frame, then the application.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Only records the view: the focus does not move and the frame does not own it.
void CFrameWnd::SetActiveView(CView* pViewNew)
{
    m_pViewActive = pViewNew;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (Default() == -1)
        return -1;
    // The create parameter is the context LoadFrame was given. Returning -1 makes the window's
    // creation fail.
    if (!OnCreateClient(lpcs, static_cast<CCreateContext*>(lpcs->lpCreateParams)))
        return -1;
    // Registered last, so that a failed creation leaves no handler behind. The lambda holds this,
    // so OnDestroy has to remove it.
    m_nIdleCookie = AfxAddIdleHandler([this] { OnIdleUpdateCmdUI(); });
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // A frame without a context or view class is valid and simply has no view yet.
    if (!pContext || !pContext->m_pNewViewClass)
        return TRUE;
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    if (!pObject || !pObject->IsKindOf(RUNTIME_CLASS(CView))) {
        delete pObject;
        return FALSE;
    }
    // Created with an empty rectangle: RecalcLayout finds it by AFX_IDW_PANE_FIRST and gives it
    // its place.
    auto* pView = static_cast<CView*>(pObject);
    // A view that fails to be created deletes itself in its PostNcDestroy.
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST, pContext))
        return FALSE;
    SetActiveView(pView);
    return TRUE;
}

void CFrameWnd::OnDestroy()
{
    if (m_nIdleCookie)
        AfxRemoveIdleHandler(m_nIdleCookie);
    m_nIdleCookie = 0;
    // WM_DESTROY reaches the frame before its children, so the pointer is cleared while the view
    // is still about to go.
    m_pViewActive = nullptr;
    // A bar may outlive the frame (a pane its owner keeps): none is left pointing at it.
    for (CControlBar* pBar : m_bars)
        pBar->m_pFrame = nullptr;
    m_bars.clear();
    CWinApp* pApp = AfxGetApp();
    // Only the main window ends the message loop; other frames close without ending the program.
    if (pApp && pApp->m_pMainWnd == this) {
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    Default();
}

void CFrameWnd::OnClose()
{
    // A preview first gives the view its place back.
    if (m_pViewActive && m_pViewActive->IsKindOf(RUNTIME_CLASS(CPreviewView)))
        static_cast<CPreviewView*>(m_pViewActive)->Close();
    // Asked only after the preview has closed, since that may change the active view. A refused
    // save leaves the frame open.
    CDocument* pDoc = GetActiveDocument();
    if (pDoc && !pDoc->SaveModified())
        return;
    if (pDoc)
        pDoc->OnCloseDocument();  // destroys this frame
    else
        DestroyWindow();
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    if (!m_pViewActive && pDoc && !pDoc->GetViews().empty())
        SetActiveView(pDoc->GetViews().front());
    // Laid out before the views get OnInitialUpdate, so that they already have their real size
    // there.
    RecalcLayout();
    if (pDoc) {
        // A copy again, as OnInitialUpdate may change the list. Views of the same document in
        // other frames are skipped.
        for (CView* pView : std::vector<CView*>(pDoc->GetViews())) {
            if (pView->GetParentFrame() == this)
                pView->OnInitialUpdate();
        }
    }
    OnUpdateFrameTitle(TRUE);
    // Shown last, with layout and caption in place. The main window follows the show command the
    // program was started with.
    if (bMakeVisible && !IsWindowVisible()) {
        CWinApp* pApp = AfxGetApp();
        ShowWindow(pApp && pApp->m_pMainWnd == this ? pApp->m_nCmdShow : SW_SHOW);
    }
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!m_hWnd)
        return;
    CDocument* pDoc = GetActiveDocument();
    CString strCaption = m_strTitle;
    // A document titled "notes.txt" in a frame titled "Editor" gives "notes.txt - Editor". Without
    // the style or a document the caption is just "Editor".
    if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) && pDoc)
        strCaption = pDoc->GetTitle() + " - " + m_strTitle;
    CString strOld;
    GetWindowText(strOld);
    // Setting the same text again would only redraw the caption.
    if (strOld != strCaption)
        SetWindowText(strCaption);
}

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    if (std::find(m_bars.begin(), m_bars.end(), pBar) == m_bars.end())
        m_bars.push_back(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), pBar), m_bars.end());
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const
{
    // Bars whose window is not made yet, or already gone, have no control ID to compare and are
    // passed over.
    for (CControlBar* pBar : m_bars) {
        if (pBar->m_hWnd && static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
            return pBar;
    }
    return nullptr;
}

BOOL CFrameWnd::IsControlBarVisible(const CControlBar* pBar) const
{
    // Reads the bar's own style bit, not IsWindowVisible, which would say no for every bar while
    // the frame itself is still hidden.
    return pBar->m_hWnd && (pBar->GetStyle() & WS_VISIBLE) != 0;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    // A floating bar sits in a tool window, which must appear and vanish with it.
    if (CMiniDockFrameWnd* pDockFrame = pBar->GetDockingFrame())
        pDockFrame->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    // With bDelay the caller has to call RecalcLayout itself, once, after changing several bars.
    if (!bDelay)
        RecalcLayout();
}

// Each bar cuts its strip off rc and the view gets what remains. In an 800 by 600 client area a
// status bar 20 high takes 580 to 600, a top toolbar 30 high takes 0 to 30, and the view is left
// with 800 by 550 at y 30.
void CFrameWnd::RecalcLayout()
{
    if (!m_hWnd)
        return;
    CRect rc;
    GetClientRect(&rc);
    // Bars that do not dock (the status bar) take the outer edges; docked bars come inside
    // them, in the order they were made; floating bars are in windows of their own.
    std::vector<CControlBar*> bars;
    for (CControlBar* pBar : m_bars) {
        if (pBar->m_hWnd && (pBar->GetStyle() & WS_VISIBLE) && !pBar->IsFloating())
            bars.push_back(pBar);
    }
    // The partition must be stable, or docked bars would change places from one layout to the
    // next.
    std::stable_partition(bars.begin(), bars.end(), [](const CControlBar* pBar) { return pBar->GetDockStyle() == 0; });
    for (CControlBar* pBar : bars) {
        const DWORD dwAlign = pBar->GetBarStyle() & CBRS_ALIGN_ANY;
        const CSize size = pBar->CalcFixedLayout(TRUE, pBar->IsHorz());
        if (dwAlign & CBRS_ALIGN_BOTTOM) {
            pBar->MoveWindow(rc.left, rc.bottom - size.cy, rc.Width(), size.cy);
            rc.bottom -= size.cy;
        } else if (dwAlign & CBRS_ALIGN_LEFT) {
            pBar->MoveWindow(rc.left, rc.top, size.cx, rc.Height());
            rc.left += size.cx;
        } else if (dwAlign & CBRS_ALIGN_RIGHT) {
            pBar->MoveWindow(rc.right - size.cx, rc.top, size.cx, rc.Height());
            rc.right -= size.cx;
        } else {
            pBar->MoveWindow(rc.left, rc.top, rc.Width(), size.cy);
            rc.top += size.cy;
        }
    }
    // Bars can need more room than a small frame has. At 40 high the same two bars leave bottom 20
    // and top 30; the view then gets height 0, not a negative one.
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (HWND hView = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        ::MoveWindow(hView, rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    Default();
    // A minimized frame has no room to lay out; restoring it sends another size message.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

LRESULT CFrameWnd::OnDpiChanged(WPARAM, LPARAM lParam)
{
    // The bars and the view have measured themselves at the new DPI (the layer told them
    // first); the frame takes the place the system suggests and lays them out there.
    const auto* pSuggested = reinterpret_cast<const RECT*>(lParam);
    if (pSuggested)
        SetWindowPos(nullptr, pSuggested->left, pSuggested->top, pSuggested->right - pSuggested->left,
                     pSuggested->bottom - pSuggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Needed even after SetWindowPos: if the size did not change, no WM_SIZE came, yet the bars
    // may have new thicknesses.
    RecalcLayout();
    return 0;
}

void CFrameWnd::OnSetFocus(CWnd*)
{
    // Passes the focus on, so that keys reach the view when the frame is activated.
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
    else
        Default();
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    // Walks a copy, since an update handler may add or remove bars. Hidden bars are not updated.
    for (CControlBar* pBar : std::vector<CControlBar*>(m_bars)) {
        if (pBar->m_hWnd && (pBar->GetStyle() & WS_VISIBLE))
            pBar->OnUpdateCmdUI(this, TRUE);
    }
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    Default();
    // The system menu's items are not the program's commands, so they are left to Windows.
    if (!bSysMenu)
        AfxUpdateMenuPopup(pPopupMenu, this, TRUE);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    rMessage = StringPart(nID, 0);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    // The cast is unchecked: whatever bar has this ID must be a CStatusBar. Without such a bar the
    // text is dropped.
    if (auto* pStatus = static_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR)))
        pStatus->SetPaneText(0, lpszText);
}

void CFrameWnd::SetMessageText(UINT nID)
{
    CString strMessage;
    GetMessageString(nID, strMessage);
    SetMessageText(strMessage);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    // Must be tested first, because 0xFFFF also contains the separator and popup bits. For a popup
    // the item is a position and not a command ID, so it has no prompt to look up.
    if (nFlags == 0xFFFF && !hSysMenu)
        SetMessageText(AFX_IDS_IDLEMESSAGE);  // the menu closed
    else if (nFlags & (MF_SEPARATOR | MF_POPUP))
        SetMessageText("");
    else
        SetMessageText(nItemID);
}

LRESULT CFrameWnd::OnExitMenuLoop(WPARAM, LPARAM)
{
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    return 0;
}

void CFrameWnd::OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The tip is the part of the command's string after the newline.
    const UINT nID = static_cast<UINT>(pNMHDR->idFrom);
    const CString strTip = StringPart(nID, 1);
    // The tooltip control asks in ANSI or in Unicode, and the two structures differ. The text goes
    // into the structure's own buffer, as strTip is gone when the handler returns.
    if (pNMHDR->code == TTN_GETDISPINFOA) {
        auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        lstrcpynA(pInfo->szText, strTip, sizeof(pInfo->szText));
        pInfo->lpszText = pInfo->szText;
    } else {
        auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
        ::MultiByteToWideChar(CP_ACP, 0, strTip, -1, pInfo->szText, sizeof(pInfo->szText) / sizeof(WCHAR));
        pInfo->lpszText = pInfo->szText;
    }
    *pResult = 0;
}

void CFrameWnd::OnHotItemChange(NMHDR* pNMHDR, LRESULT* pResult)
{
    // A button under the pointer shows its prompt, as a menu item does.
    const auto* pHot = reinterpret_cast<const NMTBHOTITEM*>(pNMHDR);
    const CControlBar* pBar = GetControlBar(static_cast<UINT>(pNMHDR->idFrom));
    // Only bars with the fly-by style show prompts. When the pointer leaves the bar there is no
    // new button, so the idle text comes back.
    if (pBar && (pBar->GetBarStyle() & CBRS_FLYBY)) {
        if (pHot->dwFlags & HICF_LEAVING)
            SetMessageText(AFX_IDS_IDLEMESSAGE);
        else
            SetMessageText(static_cast<UINT>(pHot->idNew));
    }
    *pResult = 0;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    // The command ID doubles as the bar's control ID, so one handler serves each bar. The item is
    // greyed when the frame has no such bar.
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    pCmdUI->Enable(pBar != nullptr);
    pCmdUI->SetCheck(pBar && IsControlBarVisible(pBar));
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    // FALSE for an unknown bar lets the command go on to other handlers.
    CControlBar* pBar = GetControlBar(nID);
    if (!pBar)
        return FALSE;
    ShowControlBar(pBar, !IsControlBarVisible(pBar), FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    const int nKey = pCmdUI->m_nID == ID_INDICATOR_CAPS ? VK_CAPITAL
                   : pCmdUI->m_nID == ID_INDICATOR_NUM  ? VK_NUMLOCK
                                                        : VK_SCROLL;
    // The low bit of GetKeyState is the toggle state, which is what the indicator shows; whether
    // the key is held down is in the high bit.
    pCmdUI->Enable((::GetKeyState(nKey) & 1) != 0);
}
