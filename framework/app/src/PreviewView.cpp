// The print preview: taking the view's place in the frame and giving it back, the pages'
// places at each zoom, drawing them on demand, paging, zooming and scrolling.
#include "fw/Preview.h"

#include "fw/AfxRes.h"
#include "fw/Dpi.h"
#include "fw/Frame.h"
#include "fw/WinApp.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CPreviewView, CView)

namespace {
// The grey round the pages and between them, and a scroll step, in pixels.
constexpr int kMargin = 12;
constexpr int kLineStep = 16;
// Ends a preview whose window must outlive the handler that closed it.
const UINT kEndPreview = ::RegisterWindowMessageA("FwEndPreview");

// Draws on a screen bitmap while answering for the printer the pages are laid out for.
class CPreviewDC : public CDC {
public:
    // Keeps a reference to the printer DC, which must outlive this object.
    CPreviewDC(HDC hDC, const CDC& dcPrinter) : m_dcPrinter(dcPrinter)
    {
        Attach(hDC);
        // Makes drawing code that asks whether it is printing take its printer path.
        m_bPrinting = TRUE;
    }
    // The handle belongs to the memory DC it was borrowed from; without this both would delete it.
    ~CPreviewDC() override { Detach(); }
    // A view that computes its layout from the device's resolution gets the printer's dots, not
    // the screen's.
    int GetDeviceCaps(int nIndex) const override { return m_dcPrinter.GetDeviceCaps(nIndex); }

private:
    const CDC& m_dcPrinter;
};

// The printer's name from the application's settings.
CString PrinterName()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !pApp->m_hDevNames)
        return CString();
    const auto* pNames = static_cast<const DEVNAMES*>(::GlobalLock(pApp->m_hDevNames));
    // The offset counts from the start of the structure. The name is copied before the memory is
    // unlocked, and a failed lock gives an empty name.
    CString strName = pNames ? CString(reinterpret_cast<const char*>(pNames) + pNames->wDeviceOffset) : CString();
    ::GlobalUnlock(pApp->m_hDevNames);
    return strName;
}
}  // namespace

BEGIN_MESSAGE_MAP(CPreviewView, CView)
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, &CPreviewView::OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, &CPreviewView::OnPreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, &CPreviewView::OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnNumPage)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnZoomOut)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, &CPreviewView::OnUpdatePrevPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnUpdateNumPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnUpdateZoomOut)
    ON_WM_KEYDOWN()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(kEndPreview, &CPreviewView::OnEndPreview)
END_MESSAGE_MAP()

CPreviewView::~CPreviewView()
{
    // Never one of the document's views: it only lent the frame its title.
    m_pDocument = nullptr;
    // Borrowed from the print info's m_pPD in Start, so it is not this object's to delete.
    m_dcPrinter.Detach();
}

// Changes nothing in the frame until the print info, the DC and both windows are ready, so each
// FALSE leaves the view in place. The view must be its frame's active one.
BOOL CPreviewView::Start(CView* pView)
{
    CFrameWnd* pFrame = pView ? pView->GetParentFrame() : nullptr;
    if (!pFrame || pFrame->GetActiveView() != pView)
        return FALSE;
    std::unique_ptr<CPreviewView> pPreview(new CPreviewView);
    pPreview->m_pPrintView = pView;
    pPreview->m_pInfo = std::make_unique<CPrintInfo>();
    CPrintInfo* pInfo = pPreview->m_pInfo.get();
    pInfo->m_bPreview = TRUE;
    if (!pView->OnPreparePrinting(pInfo))
        return FALSE;
    if (pInfo->m_pPD->GetPrinterDC()) {
        pPreview->m_dcPrinter.Attach(pInfo->m_pPD->GetPrinterDC());
        pPreview->m_dcPrinter.SetPrinting(TRUE);
        pPreview->m_pAttribDC = &pPreview->m_dcPrinter;
    } else {
        pPreview->m_pStandIn = std::make_unique<CStandInPrinterDC>();
        pPreview->m_pAttribDC = pPreview->m_pStandIn.get();
    }
    // Needed before the window exists, because a WM_SIZE during creation leads to Scale, which
    // reads it.
    pPreview->m_page = AfxGetPrintPage(*pPreview->m_pAttribDC);
    // Scale divides by both page dimensions, so an empty page has to stop here.
    if (!pPreview->m_pAttribDC->m_hDC || pPreview->m_page.sizePage.cx <= 0 || pPreview->m_page.sizePage.cy <= 0)
        return FALSE;

    // From here the preview and its bar belong to their windows, and a failed creation has
    // deleted them. The view begins printing only once both exist, so a failure leaves
    // nothing of the job to end.
    CPreviewView* p = pPreview.release();
    // Created hidden; it is shown at the end, when the frame has been rearranged around it.
    if (!p->Create(nullptr, nullptr, WS_CHILD | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 0, 0), pFrame, 0))
        return FALSE;
    auto* pBar = new CPreviewBar;
    if (!pBar->Create(pFrame)) {
        p->DestroyWindow();
        return FALSE;
    }
    p->m_pBar = pBar;
    // Paired with OnEndPrinting in Close. The view may settle its page count here, so it comes
    // before SetCurrentPage.
    pView->OnBeginPrinting(p->m_pAttribDC, pInfo);

    // The view steps aside before the menu goes, so the frame's new size never reaches it.
    p->m_pFrame = pFrame;
    // Read before the view is hidden and the focus moves to the preview.
    p->m_hFocus = ::GetFocus();
    p->m_pDocument = pView->GetDocument();
    pView->ShowWindow(SW_HIDE);
    // The view gives up the first pane's ID before the preview takes it, so no two children of the
    // frame share it.
    pView->SetDlgCtrlID(AFX_IDW_PANE_SAVE);
    p->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
    pFrame->SetActiveView(p);
    // SetMenu does not destroy the menu it replaces, so the handle is fetched first and kept here
    // until Close.
    p->m_menu.Attach(::GetMenu(pFrame->m_hWnd));
    p->m_hAccel = pFrame->m_hAccelTable;
    // Without the table the frame's shortcuts are not translated, and keys reach OnKeyDown.
    pFrame->m_hAccelTable = nullptr;
    for (CControlBar* pBar : pFrame->GetControlBars()) {
        // Just the bars visible now are noted, so Close does not bring up one the user had hidden.
        if (pBar != p->m_pBar && pBar->GetDlgCtrlID() != AFX_IDW_STATUS_BAR && pFrame->IsControlBarVisible(pBar)) {
            p->m_hiddenBars.push_back(pBar);
            pFrame->ShowControlBar(pBar, FALSE, TRUE);
        }
    }
    ::SetMenu(pFrame->m_hWnd, nullptr);
    // One layout serves all the changes above. It precedes SetCurrentPage, whose scroll bars
    // depend on the client size.
    pFrame->RecalcLayout();
    p->SetCurrentPage(1);
    p->ShowWindow(SW_SHOW);
    p->SetFocus();
    return TRUE;
}

void CPreviewView::Close()
{
    CFrameWnd* pFrame = m_pFrame;
    if (!pFrame)
        return;  // closed already
    // Cleared first, so a second call made during the steps below returns at once.
    m_pFrame = nullptr;
    m_pPrintView->OnEndPrinting(m_pAttribDC, m_pInfo.get());
    if (m_pBar)
        m_pBar->DestroyWindow();
    m_pBar = nullptr;
    // The menu comes back while the preview still holds the view's place.
    ::SetMenu(pFrame->m_hWnd, m_menu.Detach());
    pFrame->m_hAccelTable = m_hAccel;
    ShowWindow(SW_HIDE);
    // The ID is given up before the view takes it back.
    SetDlgCtrlID(0);
    m_pPrintView->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
    pFrame->SetActiveView(m_pPrintView);
    for (CControlBar* pBar : m_hiddenBars)
        pFrame->ShowControlBar(pBar, TRUE, TRUE);
    pFrame->RecalcLayout();
    m_pPrintView->ShowWindow(SW_SHOW);
    // The old focus is used if that window still exists and is the view or inside it; otherwise
    // the view itself gets the focus.
    if (m_hFocus && ::IsWindow(m_hFocus) && (m_hFocus == m_pPrintView->m_hWnd || ::IsChild(m_pPrintView->m_hWnd, m_hFocus)))
        ::SetFocus(m_hFocus);
    else
        m_pPrintView->SetFocus();
    m_pDocument = nullptr;
    // The command that closed the preview may still be running in it.
    PostMessage(kEndPreview);
}

LRESULT CPreviewView::OnEndPreview(WPARAM, LPARAM)
{
    DestroyWindow();
    return 0;
}

void CPreviewView::OnPreviewClose()
{
    Close();
}

void CPreviewView::OnPreviewPrint()
{
    // Kept in a local because Close clears m_pFrame. After Close no member is touched: a print
    // dialog runs its own message loop, which can deliver kEndPreview and destroy the preview.
    CFrameWnd* pFrame = m_pFrame;
    Close();
    if (pFrame)
        pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

UINT CPreviewView::GetPageCount() const
{
    // At least one, so that the last page SetCurrentPage works out cannot fall below 1.
    return std::max<UINT>(m_pInfo->GetMaxPage(), 1);
}

int CPreviewView::GetShownPageCount() const
{
    // m_nPages is what the user chose and survives zooming in. Two pages show just at the
    // whole-page zoom and when the document has two.
    return m_nZoom == 0 && m_nPages == 2 && GetPageCount() >= 2 ? 2 : 1;
}

void CPreviewView::SetCurrentPage(UINT nPage)
{
    // Two pages side by side end with the last two.
    const UINT nLast = GetPageCount() - static_cast<UINT>(GetShownPageCount() - 1);
    m_nCurrentPage = std::min(std::max<UINT>(nPage, 1), nLast);
    UpdateScrollBars();
    UpdateMessage();
    Invalidate(FALSE);
}

void CPreviewView::UpdateMessage()
{
    if (!m_pBar)
        return;
    CString strText;
    if (GetShownPageCount() == 2)
        strText.Format("Pages %u-%u of %u", m_nCurrentPage, m_nCurrentPage + 1, GetPageCount());
    else
        strText.Format("Page %u of %u", m_nCurrentPage, GetPageCount());
    CString strPrinter;
    if (IsStandIn())
        strPrinter.Format("No printer: laid out for %s, %d dpi", m_pStandIn->GetPaperName(),
                          CStandInPrinterDC::kDotsPerInch);
    else
        strPrinter = PrinterName();
    m_pBar->SetMessage(strText + "  -  " + strPrinter);
}

// Screen pixels per printer dot: 96 over 600 is 0.16, which makes a page 5100 dots wide 816
// pixels.
double CPreviewView::RealScale() const
{
    return static_cast<double>(AfxGetDpiForWindow(m_hWnd)) / m_page.sizeDpi.cx;
}

// Runs evenly from the whole page at zoom 0 to the real size at kMaxZoom: with 0.08 and 0.16,
// halfway is 0.12. One margin goes on each side of each page, so n pages take n + 1.
double CPreviewView::Scale() const
{
    CRect rc;
    GetClientRect(&rc);
    const int n = GetShownPageCount();
    const double dFitX = static_cast<double>(rc.Width() - kMargin * (n + 1)) / (n * m_page.sizePage.cx);
    const double dFitY = static_cast<double>(rc.Height() - 2 * kMargin) / m_page.sizePage.cy;
    // The floor covers a window so small that the margins leave nothing, where the fit would be
    // zero or negative.
    const double dFit = std::max(std::min(dFitX, dFitY), 0.01);
    // In a window large enough to show the page beyond its real size, this keeps zooming in from
    // shrinking it.
    const double dReal = std::max(RealScale(), dFit);
    return dFit + (dReal - dFit) * m_nZoom / kMaxZoom;
}

CSize CPreviewView::PageSizeAt(double dScale) const
{
    return CSize(std::max(1, static_cast<int>(std::lround(m_page.sizePage.cx * dScale))),
                 std::max(1, static_cast<int>(std::lround(m_page.sizePage.cy * dScale))));
}

CSize CPreviewView::ContentSize() const
{
    const CSize page = PageSizeAt(Scale());
    const int n = GetShownPageCount();
    return CSize(n * page.cx + (n + 1) * kMargin, page.cy + 2 * kMargin);
}

CRect CPreviewView::GetPageRect(int nIndex) const
{
    const CSize page = PageSizeAt(Scale());
    const int cx = page.cx, cy = page.cy;
    const CSize content = ContentSize();
    CRect rc;
    GetClientRect(&rc);
    // Centred while the pages fit, scrolled when they do not.
    const int x = content.cx <= rc.Width() ? (rc.Width() - content.cx) / 2 : -m_ptScroll.x;
    const int y = content.cy <= rc.Height() ? (rc.Height() - content.cy) / 2 : -m_ptScroll.y;
    // Two pages of 194 need 424 with their margins; in a client 1000 wide x is 288, so they start
    // at 300 and 506.
    const int nLeft = x + kMargin + nIndex * (cx + kMargin);
    return CRect(nLeft, y + kMargin, nLeft + cx, y + kMargin + cy);
}

// The cache goes by page number alone, since the picture is made at the real size whatever the
// zoom. The pointer returned stays good until a later call drops that page; null means no bitmap
// could be made.
const CBitmap* CPreviewView::RenderPage(UINT nPage)
{
    for (const auto& pRendered : m_rendered) {
        if (pRendered->nPage == nPage)
            return &pRendered->bitmap;
    }
    // Only the pages shown are kept.
    const UINT nFirst = m_nCurrentPage, nLast = m_nCurrentPage + static_cast<UINT>(GetShownPageCount() - 1);
    m_rendered.erase(std::remove_if(m_rendered.begin(), m_rendered.end(),
                                    [&](const auto& p) { return p->nPage < nFirst || p->nPage > nLast; }),
                     m_rendered.end());

    // At its real size on this screen; smaller zooms shrink that picture, so that text is
    // never asked of a font at a size it cannot be drawn in.
    const CSize size = PageSizeAt(RealScale());
    const int cx = size.cx, cy = size.cy;
    CClientDC dcScreen(this);
    auto pRendered = std::make_unique<RenderedPage>();
    pRendered->nPage = nPage;
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(&dcScreen) || !pRendered->bitmap.CreateCompatibleBitmap(dcScreen, cx, cy))
        return nullptr;
    {
        // The scope ends the selection before the bitmap is handed out, as OnDraw selects it into
        // another DC and a bitmap can be in just one at a time.
        CDCSelection bitmap(dcMem, pRendered->bitmap);
        dcMem.FillSolidRect(CRect(0, 0, cx, cy), RGB(255, 255, 255));
        CPreviewDC dc(dcMem.m_hDC, *m_pAttribDC);
        CDCState state(dc);
        // Has to come before the extents, which other mapping modes ignore. Page dots then map to
        // bitmap pixels, each axis by its own ratio, as width and height are rounded separately.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(m_page.sizePage.cx, m_page.sizePage.cy);
        dc.SetViewportExt(cx, cy);
        // Puts logical 0, 0 at the first printable dot rather than the paper's corner: an offset
        // of 100 dots at 0.16 starts 16 pixels in.
        dc.SetWindowOrg(-m_page.ptOffset.x, -m_page.ptOffset.y);
        m_pInfo->m_nCurPage = nPage;
        // Set again for each page, as the view may change it while printing. It must be ready
        // before the two calls below, which follow a real job's order.
        m_pInfo->m_rectDraw = CRect(0, 0, m_page.sizePrintable.cx, m_page.sizePrintable.cy);
        m_pPrintView->OnPrepareDC(&dc, m_pInfo.get());
        m_pPrintView->OnPrint(&dc, m_pInfo.get());
    }
    m_rendered.push_back(std::move(pRendered));
    return &m_rendered.back()->bitmap;
}

BOOL CPreviewView::OnEraseBkgnd(CDC*)
{
    // OnDraw covers the whole client area from its back buffer; erasing first would flicker.
    return TRUE;
}

void CPreviewView::OnDraw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    CDC dcBack;
    CBitmap bmBack;
    if (!dcBack.CreateCompatibleDC(pDC) || !bmBack.CreateCompatibleBitmap(*pDC, rc.Width(), rc.Height()))
        return;
    CDCSelection back(dcBack, bmBack);
    dcBack.FillSolidRect(rc, ::GetSysColor(COLOR_APPWORKSPACE));
    for (int i = 0; i < GetShownPageCount(); ++i) {
        const CRect rcPage = GetPageRect(i);
        // A shadow three pixels down and right, drawn first so that the page covers all but its
        // edge.
        dcBack.FillSolidRect(CRect(rcPage.left + 3, rcPage.top + 3, rcPage.right + 3, rcPage.bottom + 3), RGB(0, 0, 0));
        const UINT nPage = m_nCurrentPage + static_cast<UINT>(i);
        const CBitmap* pBitmap = RenderPage(nPage);
        if (!pBitmap) {
            // A page that could not be rendered shows blank, and the others are still drawn.
            dcBack.FillSolidRect(rcPage, RGB(255, 255, 255));
            continue;
        }
        BITMAP bm = {};
        ::GetObjectA(pBitmap->m_hObject, sizeof(bm), &bm);
        CDC dcPage;
        dcPage.CreateCompatibleDC(&dcBack);
        CDCSelection page(dcPage, *pBitmap);
        if (bm.bmWidth == rcPage.Width() && bm.bmHeight == rcPage.Height()) {
            dcBack.BitBlt(rcPage.left, rcPage.top, bm.bmWidth, bm.bmHeight, &dcPage, 0, 0, SRCCOPY);
        } else {
            // Blends pixels when shrinking, which keeps small text readable. Windows asks for the
            // brush origin to be set after choosing this mode.
            dcBack.SetStretchBltMode(HALFTONE);
            ::SetBrushOrgEx(dcBack, 0, 0, nullptr);
            dcBack.StretchBlt(rcPage.left, rcPage.top, rcPage.Width(), rcPage.Height(), &dcPage, 0, 0, bm.bmWidth,
                              bm.bmHeight, SRCCOPY);
        }
    }
    pDC->BitBlt(0, 0, rc.Width(), rc.Height(), &dcBack, 0, 0, SRCCOPY);
}

void CPreviewView::SetZoom(int nZoom)
{
    m_nZoom = std::min(std::max(nZoom, 0), kMaxZoom);
    m_ptScroll = CPoint(0, 0);
    // Goes through the page setter because the zoom can change how many pages show: from page 5 of
    // 5, going back to two pages has to start at 4.
    SetCurrentPage(m_nCurrentPage);
}

void CPreviewView::UpdateScrollBars()
{
    if (m_bScrollUpdate)
        return;  // showing a bar resizes the window, which asks again
    m_bScrollUpdate = true;
    // A second pass, as a bar that came or went in the first changed the client area.
    for (int nPass = 0; nPass < 2; ++nPass) {
        CRect rc;
        GetClientRect(&rc);
        const CSize content = ContentSize();
        // Content of 1000 in a client of 600 scrolls from 0 to 400; content that fits stays at 0.
        m_ptScroll.x = std::max(0, std::min<int>(m_ptScroll.x, content.cx - rc.Width()));
        m_ptScroll.y = std::max(0, std::min<int>(m_ptScroll.y, content.cy - rc.Height()));
        // The greatest position Windows allows is the maximum less the page plus one, here 999 -
        // 600 + 1 = 400, matching the clamp above. A page as large as the range hides the bar.
        SCROLLINFO si = { sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, content.cx - 1, static_cast<UINT>(rc.Width()),
                          m_ptScroll.x, 0 };
        ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
        si.nMax = content.cy - 1;
        si.nPage = static_cast<UINT>(rc.Height());
        si.nPos = m_ptScroll.y;
        ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    }
    m_bScrollUpdate = false;
}

// Serves both directions, as the left and right codes have the same values as up and down. The new
// position may lie outside the range; UpdateScrollBars clamps it.
void CPreviewView::Scroll(int nBar, UINT nSBCode)
{
    SCROLLINFO si = { sizeof(si), SIF_ALL, 0, 0, 0, 0, 0 };
    ::GetScrollInfo(m_hWnd, nBar, &si);
    int nPos = si.nPos;
    switch (nSBCode) {
    case SB_LINEUP: nPos -= kLineStep; break;
    case SB_LINEDOWN: nPos += kLineStep; break;
    case SB_PAGEUP: nPos -= static_cast<int>(si.nPage); break;
    case SB_PAGEDOWN: nPos += static_cast<int>(si.nPage); break;
    case SB_THUMBTRACK:
    // Read from the scroll info because the message itself carries just 16 bits of the position.
    case SB_THUMBPOSITION: nPos = si.nTrackPos; break;
    case SB_TOP: nPos = 0; break;
    case SB_BOTTOM: nPos = si.nMax; break;
    default: return;
    }
    (nBar == SB_HORZ ? m_ptScroll.x : m_ptScroll.y) = nPos;
    UpdateScrollBars();
    Invalidate(FALSE);
}

void CPreviewView::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    Scroll(SB_VERT, nSBCode);
}

void CPreviewView::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    Scroll(SB_HORZ, nSBCode);
}

BOOL CPreviewView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // A page that fits turns over; one zoomed in scrolls.
    CRect rc;
    GetClientRect(&rc);
    if (ContentSize().cy > rc.Height())
        Scroll(SB_VERT, zDelta > 0 ? SB_LINEUP : SB_LINEDOWN);
    else
        SetCurrentPage(zDelta > 0 ? m_nCurrentPage - 1 : m_nCurrentPage + 1);
    return TRUE;
}

void CPreviewView::OnSize(UINT, int, int)
{
    Default();
    UpdateScrollBars();
    Invalidate(FALSE);
}

// Page numbers are passed on unchecked, since SetCurrentPage brings them into range.
void CPreviewView::OnKeyDown(UINT nChar, UINT, UINT)
{
    switch (nChar) {
    case VK_ESCAPE: Close(); break;
    case VK_NEXT: SetCurrentPage(m_nCurrentPage + 1); break;
    case VK_PRIOR: SetCurrentPage(m_nCurrentPage - 1); break;
    case VK_HOME: SetCurrentPage(1); break;
    case VK_END: SetCurrentPage(GetPageCount()); break;
    case VK_UP: Scroll(SB_VERT, SB_LINEUP); break;
    case VK_DOWN: Scroll(SB_VERT, SB_LINEDOWN); break;
    case VK_LEFT: Scroll(SB_HORZ, SB_LINEUP); break;
    case VK_RIGHT: Scroll(SB_HORZ, SB_LINEDOWN); break;
    case VK_ADD:
    case VK_OEM_PLUS: OnZoomIn(); break;
    case VK_SUBTRACT:
    case VK_OEM_MINUS: OnZoomOut(); break;
    default: Default(); break;
    }
}

void CPreviewView::OnNextPage()
{
    SetCurrentPage(m_nCurrentPage + 1);
}

void CPreviewView::OnPrevPage()
{
    SetCurrentPage(m_nCurrentPage - 1);
}

void CPreviewView::OnNumPage()
{
    m_nPages = m_nPages == 1 ? 2 : 1;
    // Two pages are shown at zoom 0 alone, so the switch returns there.
    SetZoom(0);
}

void CPreviewView::OnZoomIn()
{
    // The keyboard gets here without passing through the button's disabled state, so the limit is
    // tested again.
    if (CanZoomIn())
        SetZoom(m_nZoom + 1);
}

void CPreviewView::OnZoomOut()
{
    SetZoom(m_nZoom - 1);
}

bool CPreviewView::CanZoomIn() const
{
    // Zooming ends at the real size, or sooner when the window shows the page that large.
    if (m_nZoom >= kMaxZoom)
        return false;
    return Scale() < RealScale();
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    // With 5 pages and two shown, page 3 still allows a step, as 3 + 2 is 5, and page 4 does not.
    pCmdUI->Enable(m_nCurrentPage + static_cast<UINT>(GetShownPageCount()) <= GetPageCount());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nCurrentPage > 1);
}

void CPreviewView::OnUpdateNumPage(CCmdUI* pCmdUI)
{
    // The caption names what a click will bring, not what is shown now.
    pCmdUI->SetText(m_nPages == 1 ? "&Two Page" : "&One Page");
    pCmdUI->Enable(m_nZoom == 0 && GetPageCount() > 1);
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanZoomIn());
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoom > 0);
}
