// The palette window: creation, layout, tooltips, the pointer and the keys, and the end of a
// choice. Its painting is in ColourDropPaint.cpp.
#include "ColourPicker.h"

#include "fw/ColorDialog.h"
#include "fw/Dpi.h"
#include "fw/Module.h"

#include <windowsx.h>

#include <algorithm>
#include <vector>

namespace {
constexpr char kClassName[] = "QuadrilleColourDrop";
// A colour box's side at 100 percent.
constexpr int kBoxSize = 18;

ccore::Rect CoreRect(const RECT& rc)
{
    return { rc.left, rc.top, rc.right, rc.bottom };
}

CRect WinRect(const ccore::Rect& rc)
{
    return CRect(rc.left, rc.top, rc.right, rc.bottom);
}
}  // namespace

BEGIN_MESSAGE_MAP(CColourDropWnd, CWnd)
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_WM_KILLFOCUS()
    ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

CColourDropWnd::CColourDropWnd(COLORREF colour, CWnd* pPicker, LPCTSTR lpszAutomaticLabel, LPCTSTR lpszMoreLabel,
                               UINT nDpi)
{
    InitMembers(nDpi != 0 ? nDpi : AfxGetDpiForWindow(pPicker ? pPicker->m_hWnd : nullptr));
    m_pPicker = pPicker;
    m_hWndPicker = pPicker ? pPicker->m_hWnd : nullptr;
    m_openColour = m_result = colour;
    m_automaticLabel = lpszAutomaticLabel;
    m_moreLabel = lpszMoreLabel;
}

CColourDropWnd::~CColourDropWnd() = default;  // the font and the palette go with their wrappers

void CColourDropWnd::InitMembers(UINT nDpi)
{
    m_count = ccore::kPaletteCount;
    m_columns = m_rows = 0;
    m_boxSize = AfxScaleForDpi(kBoxSize, nDpi);
    // The margins are the edge's width at 100 percent, scaled like the boxes, which the
    // system may keep the same at every DPI.
    m_margin = AfxScaleForDpi(AfxGetSystemMetricsForDpi(SM_CXEDGE, kBaseDpi), nDpi);
    m_hot = m_marked = DROP_NONE;
    m_pPicker = nullptr;
    m_openColour = m_result = 0;
    m_inColourDialog = FALSE;
    m_boxSize = ccore::BoxSideFor(m_boxSize, m_margin);

    NONCLIENTMETRICSA metrics;
    if (AfxGetNonClientMetricsForDpi(metrics, nDpi))
        m_textFont.CreateFontIndirect(&metrics.lfMessageFont);

    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + (m_count - 1) * sizeof(PALETTEENTRY));
    auto* pLogPalette = reinterpret_cast<LOGPALETTE*>(buffer.data());
    pLogPalette->palVersion = 0x300;
    pLogPalette->palNumEntries = static_cast<WORD>(m_count);
    for (int i = 0; i < m_count; ++i) {
        const COLORREF colour = s_paletteEntries[i].colour;
        pLogPalette->palPalEntry[i] = { GetRValue(colour), GetGValue(colour), GetBValue(colour), 0 };
    }
    m_swatchPalette.CreatePalette(pLogPalette);
}

BOOL CColourDropWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    WNDCLASSA wc = {};
    wc.style = CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW;
    // Each window is bound to its object when it is created.
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    cs.lpszClass = kClassName;
    return AfxRegisterClass(&wc);
}

BOOL CColourDropWnd::CreateDropWindow(CPoint ptTopLeft)
{
    const CRect rect(ptTopLeft.x, ptTopLeft.y, ptTopLeft.x + 100, ptTopLeft.y + 100);
    if (!CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, rect, m_pPicker, 0))
        return FALSE;
    Layout();
    AddTooltips();
    MarkColour(m_openColour);
    SetCapture();
    return TRUE;
}

void CColourDropWnd::PostNcDestroy()
{
    delete this;
}

ccore::DropBoxes CColourDropWnd::Boxes() const
{
    ccore::DropBoxes boxes;
    boxes.nCount = m_count;
    boxes.nColumns = m_columns;
    boxes.nRows = m_rows;
    boxes.nBoxSize = m_boxSize;
    boxes.nMargin = m_margin;
    boxes.bAutomatic = !m_automaticLabel.IsEmpty();
    boxes.bMore = !m_moreLabel.IsEmpty();
    boxes.rcAutomatic = CoreRect(m_automaticRect);
    boxes.rcMore = CoreRect(m_moreRect);
    return boxes;
}

void CColourDropWnd::Layout()
{
    ccore::DropLayoutInput in;
    in.nCount = m_count;
    in.nBoxSize = m_boxSize;
    in.nMargin = m_margin;
    in.bAutomatic = !m_automaticLabel.IsEmpty();
    in.bMore = !m_moreLabel.IsEmpty();
    if (in.bAutomatic || in.bMore) {
        CClientDC dc(this);
        CDCSelection font(dc, m_textFont);
        for (const CString* pLabel : { &m_automaticLabel, &m_moreLabel }) {
            if (pLabel->IsEmpty())
                continue;
            const CSize size = dc.GetTextExtent(*pLabel);
            in.cxText = std::max(in.cxText, static_cast<int>(size.cx));
            in.cyText = std::max(in.cyText, static_cast<int>(size.cy));
        }
    }
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    in.x = rcWindow.left;
    in.y = rcWindow.top;
    in.cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    in.cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    CRect rcButton;
    if (m_hWndPicker && ::GetWindowRect(m_hWndPicker, &rcButton))
        in.cyButton = rcButton.Height();

    const ccore::DropLayout layout = ccore::LayoutDrop(in);
    m_columns = layout.nColumns;
    m_rows = layout.nRows;
    m_automaticRect = WinRect(layout.rcAutomatic);
    m_moreRect = WinRect(layout.rcMore);
    m_screenRect = WinRect(layout.rcScreen);
    MoveWindow(&m_screenRect, TRUE);
}

void CColourDropWnd::AddTooltips()
{
    if (!m_tips.Create(this, 0))
        return;  // the palette works without them
    for (int i = 0; i < m_count; ++i) {
        CRect rect;
        BoxRect(i, &rect);
        m_tips.AddTool(this, s_paletteEntries[i].name, &rect, static_cast<UINT_PTR>(i) + 1);
    }
}

void CColourDropWnd::MarkColour(COLORREF colour)
{
    m_marked = ccore::MarkColour(Boxes(), colour);
}

BOOL CColourDropWnd::BoxRect(int nIndex, RECT* pRect) const
{
    ccore::Rect rect;
    if (!ccore::BoxRect(Boxes(), nIndex, rect))
        return FALSE;
    *pRect = WinRect(rect);
    return TRUE;
}

int CColourDropWnd::IndexAt(int nRow, int nColumn) const
{
    return ccore::IndexAt(Boxes(), nRow, nColumn);
}

int CColourDropWnd::RowOf(int nIndex) const
{
    return ccore::RowOf(Boxes(), nIndex);
}

int CColourDropWnd::ColumnOf(int nIndex) const
{
    return ccore::ColumnOf(Boxes(), nIndex);
}

BOOL CColourDropWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_tips.m_hWnd)
        m_tips.RelayEvent(pMsg);
    if (::GetCapture() != m_hWnd)
        SetCapture();
    return CWnd::PreTranslateMessage(pMsg);
}

void CColourDropWnd::SetHot(int nIndex)
{
    {
        CClientDC dc(this);
        if (m_hot != DROP_NONE) {
            const int nOld = m_hot;
            m_hot = DROP_NONE;
            DrawBox(&dc, nOld);
        }
        m_hot = nIndex;
        DrawBox(&dc, m_hot);
    }
    COLORREF preview = m_openColour;
    if (nIndex == DROP_AUTOMATIC)
        preview = m_result = CLR_DEFAULT;
    else if (nIndex >= 0)
        preview = m_result = s_paletteEntries[nIndex].colour;
    // The last thing done: the button and its parent may do anything in their handlers.
    SendToPicker(WM_PICKER_PREVIEW, preview);
}

void CColourDropWnd::SendToPicker(UINT nMessage, COLORREF colour) const
{
    // The button is reached by its handle, so that a button destroyed while its palette is
    // open is simply no longer told.
    if (m_hWndPicker && ::IsWindow(m_hWndPicker))
        ::SendMessageA(m_hWndPicker, nMessage, colour, 0);
}

void CColourDropWnd::Finish(UINT nMessage)
{
    if (m_bEnded)
        return;  // the choice was reported already
    ::ReleaseCapture();
    if (nMessage == WM_PICKER_ACCEPT && m_hot == DROP_MORE) {
        m_inColourDialog = TRUE;
        CColorDialog dialog(m_openColour, CC_FULLOPEN | CC_ANYCOLOR, this);
        if (dialog.DoModal() == IDOK)
            m_result = dialog.GetColor();
        else
            nMessage = WM_PICKER_CANCEL;
        m_inColourDialog = FALSE;
    }
    if (nMessage == WM_PICKER_CANCEL)
        m_result = m_openColour;
    // A Finish while the colour dialog is open (the application was left) reports a cancel;
    // the Finish that opened the dialog still reports its own result and destroys the window.
    // Any other Finish finds the choice reported already.
    m_bEnded = true;
    const bool bDestroy = !m_inColourDialog;
    HWND hWnd = m_hWnd;
    SendToPicker(nMessage, m_result);
    // The button's host may have destroyed the palette (and with it this object) meanwhile.
    if (bDestroy && ::IsWindow(hWnd))
        ::DestroyWindow(hWnd);
}

void CColourDropWnd::OnMouseMove(UINT, CPoint point)
{
    Default();
    const int nBox = ccore::BoxAt(Boxes(), point.x, point.y);
    if (nBox != DROP_NONE && nBox != m_hot)
        SetHot(nBox);
}

void CColourDropWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
    const DWORD dwPos = ::GetMessagePos();
    const CPoint ptScreen(GET_X_LPARAM(dwPos), GET_Y_LPARAM(dwPos));
    Finish(m_screenRect.PtInRect(ptScreen) ? WM_PICKER_ACCEPT : WM_PICKER_CANCEL);
}

void CColourDropWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    ccore::DropKey key;
    switch (nChar) {
    case VK_DOWN:
        key = ccore::DropKey::Down;
        break;
    case VK_UP:
        key = ccore::DropKey::Up;
        break;
    case VK_RIGHT:
        key = ccore::DropKey::Right;
        break;
    case VK_LEFT:
        key = ccore::DropKey::Left;
        break;
    case VK_RETURN:
    case VK_SPACE:
        Finish(WM_PICKER_ACCEPT);
        return;
    case VK_ESCAPE:
        m_result = m_openColour;
        Finish(WM_PICKER_CANCEL);
        return;
    default:
        Default();
        return;
    }
    Default();
    // The same box again still previews its colour again.
    const int nBox = ccore::KeyTarget(Boxes(), m_hot, key);
    if (nBox != DROP_NONE)
        SetHot(nBox);
}

void CColourDropWnd::OnKillFocus(CWnd*)
{
    Default();
    ::ReleaseCapture();  // the next message through PreTranslateMessage takes it back
}

void CColourDropWnd::OnActivateApp(BOOL bActive, DWORD)
{
    Default();
    if (!bActive)
        Finish(WM_PICKER_CANCEL);
}

BOOL CColourDropWnd::OnQueryNewPalette()
{
    Invalidate(TRUE);
    return static_cast<BOOL>(Default());
}

void CColourDropWnd::OnPaletteChanged(CWnd* pFocusWnd)
{
    Default();
    if (!pFocusWnd || pFocusWnd->m_hWnd != m_hWnd)
        Invalidate(TRUE);
}
