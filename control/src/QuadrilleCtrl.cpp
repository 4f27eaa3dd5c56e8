// The control's window life: construction, the window class, creation and subclassing, the
// start state, and the messages of its own lifecycle (destruction, size, enabling) and of the
// system's display (DPI, colours, themes).
#include "QuadrilleCtrl.h"

#include "GlyphCanvas.h"

#include "fw/Dpi.h"
#include "fw/Exceptions.h"
#include "fw/Module.h"

namespace {
constexpr char kClassName[] = "MFCQuadrilleCtrl";
}

BEGIN_MESSAGE_MAP(CQuadrilleCtrl, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_ENABLE()
    ON_WM_DESTROY()
    ON_WM_DPICHANGED_CHILD(&CQuadrilleCtrl::ScaleToDpi)
    ON_WM_SYSCOLORCHANGE()
    ON_WM_THEMECHANGED()
    ON_MESSAGE(WM_GETOBJECT, &CQuadrilleCtrl::OnGetObject)
    ON_NOTIFY(QEN_COMMIT, kEditorId, &CQuadrilleCtrl::OnEditCommit)
    ON_NOTIFY(QEN_CANCEL, kEditorId, &CQuadrilleCtrl::OnEditCancel)
    ON_NOTIFY(QEN_MOVE, kEditorId, &CQuadrilleCtrl::OnEditMove)
    ON_NOTIFY(QEN_SWITCH_FIELD, kEditorId, &CQuadrilleCtrl::OnEditSwitchField)
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, &CQuadrilleCtrl::OnMouseLeave)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(WM_COPY, &CQuadrilleCtrl::OnCopy)
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CQuadrilleCtrl::CQuadrilleCtrl() : m_pCanvas(std::make_unique<CGlyphCanvas>())
{
    RegisterWindowClass();
}

CQuadrilleCtrl::~CQuadrilleCtrl()
{
    CancelEdit();
}

BOOL CQuadrilleCtrl::RegisterWindowClass()
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    // Each window is bound to its object when it is created or subclassed.
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    if (!AfxRegisterClass(&wc))
        AfxThrowResourceException();
    return TRUE;
}

BOOL CQuadrilleCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    return CWnd::Create(kClassName, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CQuadrilleCtrl::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // The paint leaves the scroll bar and the editor alone, and no drawing of its own goes
    // over them.
    ModifyStyle(0, WS_CLIPCHILDREN);
    InitControl();
}

BOOL CQuadrilleCtrl::InitControl()
{
    // What the control holds goes with its old state.
    CancelEdit();
    SetContextMenu(0, FALSE);
    m_block.Reset(nullptr, nullptr, 0);
    m_data = DataState();
    m_data.pSource = &m_block;
    m_caret = CaretState();
    m_hover = HoverState();
    m_edit = EditState();
    m_look = Appearance();
    m_look.nDpi = AfxGetDpiForWindow(m_hWnd);
    m_reported = ReportedCaret();
    SetCharSet(QCCS_SYSTEM, FALSE);
    m_bookmarks.clear();
    m_hNotifyWnd = nullptr;
    m_geometry = qcore::GridGeometry();
    m_scrollMap = qcore::ScrollMap();
    m_thumb = ThumbState();

    SetDefaultGridStyle(FALSE);
    SetDefaultGridFont(FALSE);
    SetDefaultColors(FALSE);
    return TRUE;
}

void CQuadrilleCtrl::Redraw(BOOL bErase)
{
    if (m_hWnd)
        Invalidate(bErase);
}

void CQuadrilleCtrl::OnDestroy()
{
    // The editor and the tooltip belong to this window's life, not to the object's.
    CancelEdit();
    m_wndToolTip.DestroyWindow();
    m_pCanvas->Release();
    m_pAccessible.reset();
    Default();
}

void CQuadrilleCtrl::OnSize(UINT, int, int)
{
    if (m_hWnd)
        CancelEdit();
    Default();
}

void CQuadrilleCtrl::OnEnable(BOOL)
{
    Default();
    Redraw();
}

void CQuadrilleCtrl::OnSysColorChange()
{
    UpdateDefaultColors(TRUE);
    Default();
}

LRESULT CQuadrilleCtrl::OnThemeChanged()
{
    // A theme, high contrast among them, may come with colours of its own.
    UpdateDefaultColors(TRUE);
    return Default();
}
