/*
 * Ties each HWND to one CWnd through the handle map and gives that object the window's messages. A
 * message enters at WindowProc, which offers it to OnWndMsg; what no handler takes goes to
 * DefWindowProc, and from there to the procedure saved in m_pfnSuper or to the system's. Binding
 * and hooking are separate steps: the object is attached first and the procedure replaced second,
 * and unsubclassing undoes them in reverse. The rest wraps window calls that rely on m_hWnd being
 * the bound handle.
 */
#include "fw/Wnd.h"

#include "HandleMap.h"
#include "fw/Gdi.h"
#include "fw/Module.h"

#include <algorithm>

namespace {
// The class of plain CWnd windows created without a class name.
constexpr char kDefaultClass[] = "FwWnd";

LPCTSTR DefaultWindowClass()
{
    return AfxRegisterWndClass(kDefaultClass, CS_DBLCLKS, COLOR_WINDOW);
}
}  // namespace

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

CWnd::~CWnd()
{
    // An object that the map does not hold under this handle leaves the window alive when it goes.
    if (m_hWnd && handle_map::Lookup(m_hWnd) == this)
        DestroyWindow();
    // Drops a pending end of this object; otherwise the CDispatchScope closing later would call
    // PostNcDestroy on an object that no longer exists.
    AfxForgetWindowObject(this);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return hWnd ? handle_map::Lookup(hWnd) : nullptr;
}

// Prefers the bound object, so overrides and state are kept, and falls back to a temporary
// wrapper; null comes back just for a null handle.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    CWnd* pWnd = handle_map::Lookup(hWnd);
    return pWnd ? pWnd : handle_map::Temporary(hWnd);
}

BOOL CWnd::Attach(HWND hWnd)
{
    // Keeps the pairing one to one: an object that already has a window and a window that already
    // has an object are both refused, and nothing changes.
    if (!hWnd || m_hWnd || handle_map::Lookup(hWnd))
        return FALSE;
    m_hWnd = hWnd;
    handle_map::Add(hWnd, this);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    // The map entry goes only if it names this object, so another object's binding to the same
    // handle survives.
    if (hWnd && handle_map::Lookup(hWnd) == this)
        handle_map::Remove(hWnd);
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, void* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Fills in a class just where the caller gave none. When this returns FALSE, CreateEx calls
    // PostNcDestroy and creates no window.
    if (!cs.lpszClass)
        cs.lpszClass = DefaultWindowClass();
    return cs.lpszClass != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    HWND hWnd = m_hWnd;
    const BOOL bDone = ::DestroyWindow(hWnd);
    // A window of another thread or one that was never bound leaves nothing to clean up here.
    if (m_hWnd == hWnd && !::IsWindow(hWnd))
        Detach();
    return bDone;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // The object must be in the map before the procedure changes: AfxWndProc sends messages of an
    // unmapped window to DefWindowProcA, past the control's own procedure.
    if (!Attach(hWnd))
        return FALSE;
    HookProcedure(hWnd);
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWnd = pParent ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : nullptr;
    return hWnd && SubclassWindow(hWnd);
}

HWND CWnd::UnsubclassWindow()
{
    if (!m_hWnd)
        return nullptr;
    // The old procedure goes back before Detach for the same reason: once unmapped, a window still
    // running AfxWndProc would lose its control behaviour.
    if (m_pfnSuper)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

void CWnd::HookProcedure(HWND hWnd)
{
    const auto pfnOld = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // A window that already runs AfxWndProc has no older procedure to save; storing AfxWndProc
    // here would make DefWindowProc call it again without end.
    if (pfnOld != &AfxWndProc)
        m_pfnSuper = pfnOld;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

namespace {
// Asks bound objects alone. The scope postpones PostNcDestroy until the override has returned, in
// case it destroys its own window.
BOOL PreTranslateIn(HWND hWnd, MSG* pMsg)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd)
        return FALSE;
    CDispatchScope scope(hWnd);
    return pWnd->PreTranslateMessage(pMsg);
}
}  // namespace

BOOL CWnd::WalkPreTranslateTree(MSG* pMsg)
{
    // A window that holds the mouse capture is in a mode (a drag, say) that keys may end: it
    // sees them first, wherever the focus is, unless they come its way anyway.
    HWND hCapture = ::GetCapture();
    if (hCapture && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && hCapture != pMsg->hwnd &&
        !::IsChild(hCapture, pMsg->hwnd) && PreTranslateIn(hCapture, pMsg))
        return TRUE;
    HWND hRoot = ::GetAncestor(pMsg->hwnd, GA_ROOT);
    // Goes from the target up to its top-level window and includes both. The stop at the root
    // matters because GetParent returns the owner of an owned popup, which would carry the walk
    // into another window.
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        if (PreTranslateIn(hWnd, pMsg))
            return TRUE;
        if (hWnd == hRoot)
            break;
    }
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_COMMAND:
        // Commands end here either way: a refused one goes to default processing without the
        // message map lookup below.
        if (OnCommand(wParam, lParam)) {
            *pResult = 0;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY:
        return OnNotify(wParam, lParam, pResult);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // lParam is the control's handle, so the control may choose its own colours first; if it
        // declines, this window's map entry gets its turn.
        if (ReflectChildNotify(reinterpret_cast<HWND>(lParam), message, wParam, lParam, pResult))
            return TRUE;
        break;
    case WM_DRAWITEM: {
        const auto* pDraw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // For a menu, hwndItem holds a menu handle and not a window, so there is no child to
        // reflect to.
        if (pDraw->CtlType != ODT_MENU && ReflectChildNotify(pDraw->hwndItem, message, wParam, lParam, pResult))
            return TRUE;
        break;
    }
    case WM_SYSCOLORCHANGE:
    case WM_DPICHANGED:
        // The system tells top-level windows only; their children draw in the same colours
        // and at the same DPI, and hear it first, so that the window lays out what they measure.
        if (!(GetStyle() & WS_CHILD))
            SendMessageToDescendants(message, wParam, lParam, TRUE);
        break;
    default:
        break;
    }
    // A handler that returns FALSE counts as not having handled the message, and WindowProc then
    // runs the default processing.
    const MessageEntry* pEntry = FindMessageEntry(message, 0, 0);
    return pEntry && pEntry->pfnHandler(this, wParam, lParam, pResult);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const CurrentMessage* pCurrent = AfxCurrentMessage();
    // Repeats the message being dispatched with its original parameters. Outside a dispatch, or
    // while another window's message is current, there is nothing to repeat and the result is 0.
    if (!pCurrent || pCurrent->hWnd != m_hWnd)
        return 0;
    return DefWindowProc(pCurrent->message, pCurrent->wParam, pCurrent->lParam);
}

namespace {
void SendToDescendants(HWND hParent, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    for (HWND hChild = ::GetWindow(hParent, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        ::SendMessageA(hChild, message, wParam, lParam);
        // A child hears the message before its own children. This recursion covers every level,
        // which is why OnWndMsg does not forward from child windows: they would deliver it twice.
        if (bDeep)
            SendToDescendants(hChild, message, wParam, lParam, TRUE);
    }
}
}  // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) const
{
    SendToDescendants(m_hWnd, message, wParam, lParam, bDeep);
}

CWnd* CWnd::GetOwner() const
{
    return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent();
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD dwStyle = GetStyle();
    // A bit named in both masks ends up set: style 7 with 3 removed and 1 added gives 5. FALSE
    // below means that nothing changed.
    const DWORD dwNew = (dwStyle & ~dwRemove) | dwAdd;
    if (dwNew == dwStyle)
        return FALSE;
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(dwNew));
    if (nFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::GetWindowText(CString& rString) const
{
    const int nLength = ::GetWindowTextLengthA(m_hWnd);
    std::string buffer(static_cast<size_t>(nLength) + 1, '\0');
    // The length asked for earlier may be larger than the text, so the copied count decides how
    // long the string is.
    const int nCopied = ::GetWindowTextA(m_hWnd, buffer.data(), nLength + 1);
    rString = CString(buffer.data(), nCopied);
}

LRESULT CWnd::SendNotifyRecord(HWND hWndTarget, NMHDR& hdr, UINT nCode) const
{
    hdr.hwndFrom = m_hWnd;
    hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    hdr.code = nCode;
    return ::SendMessageA(hWndTarget, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

CString CWnd::GetDlgItemText(int nID) const
{
    CString strText;
    if (HWND hWndItem = ::GetDlgItem(m_hWnd, nID))
        FromHandle(hWndItem)->GetWindowText(strText);
    return strText;
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

void CWnd::CenterWindow()
{
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rcArea;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcArea, 0);
    CRect rcCenter = rcArea;
    HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
    // A minimised owner's rectangle lies away from where the user sees it, so the work area serves
    // as the centre instead.
    if (hOwner && ::IsWindowVisible(hOwner) && !::IsIconic(hOwner))
        ::GetWindowRect(hOwner, &rcCenter);
    // An owner from 100 to 500 and a window 200 wide give (100 + 500 - 200) / 2 = 200.
    int x = (rcCenter.left + rcCenter.right - rcWindow.Width()) / 2;
    int y = (rcCenter.top + rcCenter.bottom - rcWindow.Height()) / 2;
    // The left and top limits are applied last and win when the window is too large: 2000 wide in
    // an area from 0 to 1920, the inner limit gives at most -80 and the outer one 0.
    x = std::max(static_cast<int>(rcArea.left), std::min(x, static_cast<int>(rcArea.right) - rcWindow.Width()));
    y = std::max(static_cast<int>(rcArea.top), std::min(y, static_cast<int>(rcArea.bottom) - rcWindow.Height()));
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
