// The picker button: owner-drawn swatch and arrow, the click that drops the palette, and the
// relays of the palette's messages to the button's parent.
#include "ColourPicker.h"

#include "fw/DataExchange.h"
#include "fw/Dpi.h"
#include "fw/Exceptions.h"
#include "fw/Theme.h"

#include <vssym32.h>

#include <algorithm>

// The runtime class made here is what DDX_PickerColour tests with IsKindOf; without it an attached
// control could not be recognised as a picker.
IMPLEMENT_DYNCREATE(CColourPicker, CButton)

BEGIN_MESSAGE_MAP(CColourPicker, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CColourPicker::OnClicked)
    ON_WM_CREATE()
    ON_MESSAGE(WM_PICKER_ACCEPT, &CColourPicker::OnPickerAccept)
    ON_MESSAGE(WM_PICKER_CANCEL, &CColourPicker::OnPickerCancel)
    ON_MESSAGE(WM_PICKER_PREVIEW, &CColourPicker::OnPickerPreview)
    ON_WM_DPICHANGED_CHILD(&CColourPicker::ScaleToDpi)
    ON_WM_THEMECHANGED()
END_MESSAGE_MAP()

CColourPicker::CColourPicker()
    : m_dropped(FALSE), m_trackHover(FALSE), m_fillColour(0), m_captionColour(0), m_target(PICK_FILL),
      m_automaticLabel("Automatic"), m_moreLabel("More Colours...")
{
    SetFillColour(::GetSysColor(COLOR_BTNFACE));
    SetCaptionColour(::GetSysColor(COLOR_BTNTEXT));
}

COLORREF CColourPicker::GetPickerColour() const
{
    // PICK_TEXT selects the caption's colour and any other value of m_target the swatch's;
    // SetPickerColour makes the same choice when it writes.
    return m_target == PICK_TEXT ? m_captionColour : m_fillColour;
}

void CColourPicker::SetPickerColour(COLORREF colour)
{
    if (m_target == PICK_TEXT)
        SetCaptionColour(colour);
    else
        SetFillColour(colour);
}

void CColourPicker::SetFillColour(COLORREF colour)
{
    m_fillColour = colour;
    // Colours may be set before the button has a window, as the constructor does; they are then
    // only stored, and show when the button is first drawn.
    if (IsWindow())
        RedrawWindow();
}

void CColourPicker::SetCaptionColour(COLORREF colour)
{
    m_captionColour = colour;
    if (IsWindow())
        RedrawWindow();
}

void CColourPicker::SetAutomaticLabel(LPCTSTR lpszLabel)
{
    m_automaticLabel = lpszLabel;  // a null text is an empty label: no automatic box
}

void CColourPicker::SetMoreLabel(LPCTSTR lpszLabel)
{
    m_moreLabel = lpszLabel;
}

void CColourPicker::PreSubclassWindow()
{
    // BS_OWNERDRAW makes the system send WM_DRAWITEM, which ends in DrawItem. The bits are only
    // added to the style, which suits a push button: BS_DEFPUSHBUTTON is 1, and 1 | 0xB is still
    // 0xB.
    ModifyStyle(0, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
    m_nDpi = AfxGetDpiForWindow(m_hWnd);
    FitSize();
}

int CColourPicker::OnCreate(LPCREATESTRUCT)
{
    // The button's own creation handling runs first; a -1 from it is passed on, which makes the
    // creation fail before any sizing.
    if (Default() == -1)
        return -1;
    m_nDpi = AfxGetDpiForWindow(m_hWnd);
    FitSize();
    return 0;
}

UINT CColourPicker::GetPickerDpi() const
{
    return m_nDpi != 0 ? m_nDpi : AfxGetDpiForWindow(m_hWnd);
}

void CColourPicker::ScaleToDpi(UINT nDpi)
{
    // Read before m_nDpi changes, because the width is scaled by new over old: 100 pixels at 96
    // DPI become 150 at 144. A zero or repeated DPI skips the scaling, so the width does not grow
    // twice.
    const UINT nOldDpi = GetPickerDpi();
    if (nDpi != 0 && nDpi != nOldDpi) {
        m_nDpi = nDpi;
        // As wide as before at the new scale.
        CRect rect;
        GetWindowRect(&rect);
        SetWindowPos(nullptr, 0, 0, ::MulDiv(rect.Width(), static_cast<int>(nDpi), static_cast<int>(nOldDpi)),
                     rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // As tall as the arrow at the DPI, also after the dialog laid its controls out anew.
    FitSize();
}

LRESULT CColourPicker::OnThemeChanged()
{
    const LRESULT lResult = Default();
    Invalidate();
    return lResult;
}

void CColourPicker::FitSize()
{
    const UINT nDpi = GetPickerDpi();
    const int cxEdge = AfxGetSystemMetricsForDpi(SM_CXEDGE, nDpi);
    const int cyEdge = AfxGetSystemMetricsForDpi(SM_CYEDGE, nDpi);
    const int cxArrow = std::max(AfxGetSystemMetricsForDpi(SM_CXHTHUMB, nDpi), 5 * cxEdge);
    const int cyArrow = std::max(AfxGetSystemMetricsForDpi(SM_CYVTHUMB, nDpi), 5 * cyEdge);
    // The arrow box is a square on the larger side. With edges of 2 and thumbs of 17 pixels S is
    // 17, and the button becomes 21 high and at least 38 wide.
    const int S = std::max(cxArrow, cyArrow);

    CRect rect;
    GetWindowRect(&rect);
    // MoveWindow takes a child's position in its parent's client coordinates. GetParent can also
    // return the owner of a popup window, hence the WS_CHILD test; such a window keeps its screen
    // coordinates.
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent && (GetStyle() & WS_CHILD))
        CWnd::FromHandle(hParent)->ScreenToClient(&rect);
    MoveWindow(rect.left, rect.top, std::max(static_cast<int>(rect.Width()), 2 * (S + cxEdge)), S + 2 * cyEdge, TRUE);

    CRect rcClient;
    GetClientRect(&rcClient);
    // Measured after the move, so the box follows the new size: with the edges and S above, a
    // client area of 100 by 21 puts it from 81 to 98 across and 2 to 19 down.
    m_arrowBox.SetRect(rcClient.Width() - S - cxEdge, cyEdge, rcClient.Width() - cxEdge, rcClient.Height() - cyEdge);
}

void CColourPicker::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC& dc = *CDC::FromHandle(lpDrawItemStruct->hDC);
    CDCState state(dc);  // the system's DC gets its colours and modes back
    CRect rect = lpDrawItemStruct->rcItem;
    UINT nState = lpDrawItemStruct->itemState;
    // The system does not count the button as pressed while the palette is down, so the state is
    // added here to keep the arrow pushed.
    if (m_dropped)
        nState |= ODS_SELECTED;
    const bool bDisabled = (nState & ODS_DISABLED) != 0;
    if (!DrawThemedFrame(dc, rect, nState, bDisabled))
        DrawClassicFrame(dc, rect, nState, bDisabled);

    // The swatch; the caption and the focus rectangle share it.
    const UINT nDpi = GetPickerDpi();
    // The swatch is what the edges and the arrow leave over: in the same 100 by 21 button it runs
    // from 2 to 81 across, ending where m_arrowBox begins.
    rect.DeflateRect(AfxGetSystemMetricsForDpi(SM_CXEDGE, nDpi), AfxGetSystemMetricsForDpi(SM_CYEDGE, nDpi));
    rect.right -= m_arrowBox.Width();
    // CLR_DEFAULT is a marker and not a paintable colour, so it shows as the button face, as a
    // disabled button does.
    const COLORREF swatch = bDisabled || m_fillColour == CLR_DEFAULT ? ::GetSysColor(COLOR_BTNFACE) : m_fillColour;
    {
        CBrush brush(swatch);
        // Both selections are declared after the brush and so end before it: a brush must be out
        // of the DC when it is deleted.
        CDCSelection selectBrush(dc, brush);
        CDCSelection selectPen(dc, ::GetStockObject(NULL_PEN));
        dc.Rectangle(&rect);
    }

    CString strCaption;
    GetWindowText(strCaption);
    if (!strCaption.IsEmpty()) {
        const UINT nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        dc.SetBkMode(TRANSPARENT);
        if (bDisabled) {
            // Disabled text is embossed: a highlight copy one pixel down and right, then the
            // shadow-coloured text over it from the call both branches share.
            CRect rcEmboss = rect;
            rcEmboss.OffsetRect(1, 1);
            dc.SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
            dc.DrawText(strCaption, &rcEmboss, nFormat);
            dc.SetTextColor(::GetSysColor(COLOR_BTNSHADOW));
        } else {
            dc.SetTextColor(m_captionColour == CLR_DEFAULT ? RGB(0, 0, 0) : m_captionColour);
        }
        dc.DrawText(strCaption, &rect, nFormat);
    }

    if (nState & ODS_FOCUS) {
        rect.DeflateRect(1, 1);
        dc.DrawFocusRect(&rect);
    }
}

void CColourPicker::DrawClassicFrame(CDC& dc, const CRect& rect, UINT nState, bool bDisabled) const
{
    CRect rcArrow = m_arrowBox;
    dc.DrawFrameControl(&rcArrow, DFC_SCROLL,
                        DFCS_SCROLLDOWN | ((nState & ODS_SELECTED) ? DFCS_PUSHED : 0) | (bDisabled ? DFCS_INACTIVE : 0));
    CRect rcEdge = rect;
    dc.DrawEdge(&rcEdge, EDGE_SUNKEN, BF_RECT);
}

bool CColourPicker::DrawThemedFrame(CDC& dc, const CRect& rect, UINT nState, bool bDisabled) const
{
    // A drop-down field: the style's edit field with its drop-down button at the right.
    const CThemeData field(m_hWnd, L"EDIT");
    const CThemeData combo(m_hWnd, L"COMBOBOX");
    if (!field || !combo)
        return false;
    const int nField = bDisabled ? ETS_DISABLED : (nState & ODS_FOCUS) ? ETS_FOCUSED : ETS_NORMAL;
    const int nArrow = bDisabled ? CBXS_DISABLED : (nState & ODS_SELECTED) ? CBXS_PRESSED : CBXS_NORMAL;
    // The arrow is drawn only if the field was. A false from either sends DrawItem to the classic
    // frame, which draws over what was painted here.
    return field.DrawBackground(dc.m_hDC, EP_EDITTEXT, nField, rect) &&
           combo.DrawBackground(dc.m_hDC, CP_DROPDOWNBUTTON, nArrow, m_arrowBox);
}

BOOL CColourPicker::OnClicked()
{
    // Set before the palette is created, so that a redraw during its creation already shows the
    // arrow pushed.
    m_dropped = TRUE;
    CRect rect;
    GetWindowRect(&rect);
    // The palette deletes itself when its window goes, or when it cannot be made; the button
    // keeps no pointer to it.
    auto* pDrop = new CColourDropWnd(GetPickerColour(), this, m_automaticLabel, m_moreLabel, GetPickerDpi());
    if (!pDrop->CreateDropWindow(CPoint(rect.left, rect.bottom))) {
        // No palette: no arrow left pushed, and nothing to tell the parent.
        m_dropped = FALSE;
        Invalidate();
        return TRUE;
    }
    NotifyParent(WM_PICKER_OPENED, GetPickerColour());
    return TRUE;  // the parent does not see the click itself
}

LRESULT CColourPicker::OnPickerPreview(WPARAM wParam, LPARAM)
{
    const auto colour = static_cast<COLORREF>(wParam);
    if (m_trackHover)
        SetPickerColour(colour);
    NotifyParent(WM_PICKER_PREVIEW, colour);
    return TRUE;
}

LRESULT CColourPicker::OnPickerAccept(WPARAM wParam, LPARAM)
{
    Closed(WM_PICKER_ACCEPT, static_cast<COLORREF>(wParam));
    return TRUE;
}

LRESULT CColourPicker::OnPickerCancel(WPARAM wParam, LPARAM)
{
    Closed(WM_PICKER_CANCEL, static_cast<COLORREF>(wParam));  // also undoes any hover tracking
    return TRUE;
}

void CColourPicker::Closed(UINT nMessage, COLORREF colour)
{
    // The order matters: m_dropped is cleared before the redraw in SetPickerColour, so the arrow
    // is drawn released, and the colour is stored before the parent is told, so a handler that
    // asks the button gets the final one.
    m_dropped = FALSE;
    SetPickerColour(colour);
    NotifyParent(WM_PICKER_CLOSED, colour);
    NotifyParent(nMessage, colour);
}

void CColourPicker::NotifyParent(UINT nMessage, COLORREF colour)
{
    HWND hParent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (hParent)
        ::SendMessageA(hParent, nMessage, colour, static_cast<LPARAM>(GetDlgCtrlID()));
}

void DDX_PickerColour(CDataExchange* pDX, int nIDC, COLORREF& colour)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // FromHandlePermanent finds only windows attached to an object and makes no temporary wrapper,
    // so null here means that DDX_Control, or another attachment, has not run yet.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWndCtrl);
    if (!pWnd || !pWnd->IsKindOf(RUNTIME_CLASS(CColourPicker)))
        AfxThrowResourceException();  // the control was never attached to a picker
    auto* pPicker = static_cast<CColourPicker*>(pWnd);
    if (pDX->m_bSaveAndValidate)
        colour = pPicker->GetPickerColour();
    else
        pPicker->SetPickerColour(colour);
}
