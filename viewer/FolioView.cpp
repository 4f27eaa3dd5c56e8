/*
 * Hosts the grid control and stands between it, the document and the features, passing on
 * commands, notices, new bytes, size and focus. The grid is created at the first OnInitialUpdate;
 * the setters therefore store a value in the view first and hand it to the grid only if there is
 * one. New bytes go from the document to the grid in ShowSource, and the features are told
 * afterwards. Printing lays its pages out in OnBeginPrinting, draws each from that layout and
 * drops it in OnEndPrinting.
 */
#include "FolioView.h"

#include "BookmarkFeature.h"
#include "CompareFeature.h"
#include "FindFeature.h"
#include "FolioDoc.h"
#include "GoToFeature.h"
#include "InspectorFeature.h"
#include "OptionDialogs.h"
#include "ReadingFeature.h"
#include "SelectionFeature.h"
#include "Resource.h"
#include "StatisticsFeature.h"

#include "fw/CmdUI.h"
#include "fw/FileDialog.h"
#include "fw/Print.h"
#include "fw/WinApp.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

IMPLEMENT_DYNCREATE(CFolioView, CView)

BEGIN_MESSAGE_MAP(CFolioView, CView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_COMMAND(ID_FILE_OPEN, &CFolioView::OnFileOpen)
    ON_COMMAND_EX_RANGE(ID_BAR_ADDRESS, ID_TRACK_MOUSE, &CFolioView::OnToggleOption)
    ON_UPDATE_COMMAND_UI_RANGE(ID_BAR_ADDRESS, ID_TRACK_MOUSE, &CFolioView::OnUpdateOption)
    ON_COMMAND(ID_ENABLES, &CFolioView::OnEnables)
    ON_COMMAND(ID_OFFSET_ADDRESS, &CFolioView::OnOffsetAddress)
    ON_COMMAND(ID_SPECIAL_CHARS, &CFolioView::OnSpecialChars)
    ON_COMMAND(ID_FORMAT_TOOLTIP, &CFolioView::OnFormatTooltip)
    ON_COMMAND_EX(ID_FILE_PRINT, &CFolioView::OnFilePrint)
    ON_COMMAND_EX(ID_FILE_PRINT_DIRECT, &CFolioView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CFolioView::OnFilePrintPreview)
END_MESSAGE_MAP()

const FolioOption kFolioOptions[CFolioView::kOptionCount] = {
    { ID_BAR_ADDRESS, QCS_BAR_ADDRESS, TRUE },
    { ID_BAR_HEX, QCS_BAR_HEX, TRUE },
    { ID_BAR_DEC, QCS_BAR_DEC, TRUE },
    { ID_BAR_BIN, QCS_BAR_BIN, TRUE },
    { ID_BAR_OCT, QCS_BAR_OCT, FALSE },
    { ID_BAR_ASCII, QCS_BAR_ASCII, TRUE },
    { ID_FIELD_ADDRESS, QCS_FIELD_ADDRESS, TRUE },
    { ID_FIELD_HEX, QCS_FIELD_HEX, TRUE },
    { ID_FIELD_DEC, QCS_FIELD_DEC, FALSE },
    { ID_FIELD_BIN, QCS_FIELD_BIN, FALSE },
    { ID_FIELD_OCT, QCS_FIELD_OCT, FALSE },
    { ID_FIELD_ASCII, QCS_FIELD_ASCII, TRUE },
    { ID_FIELD_NAMES, QCS_FIELD_NAMES, TRUE },
    { ID_WORD_DATA, QCS_WORD_DATA, FALSE },
    { ID_SEPARATORS, QCS_SEPARATORS, TRUE },
    { ID_READ_ONLY, QCS_READ_ONLY, FALSE },
    { ID_SELECTING, QCS_SELECTING, FALSE },
    { ID_LOW_TO_HIGH, QCS_LOW_TO_HIGH, FALSE },
    { ID_TRACK_MOUSE, QCS_TRACK_MOUSE, TRUE },
};

// Gives -1 for a command with no row in the table. The callers need that, because the message map
// passes them a whole range of identifiers.
int FolioOptionIndex(UINT nCommand)
{
    for (int i = 0; i < CFolioView::kOptionCount; ++i) {
        if (kFolioOptions[i].nCommand == nCommand)
            return i;
    }
    return -1;
}

CFolioView::CFolioView()
{
    for (int i = 0; i < kOptionCount; ++i)
        m_bOptions[i] = kFolioOptions[i].bOnAtStart;
    // The order here is the order of asking: OnCmdMsg and OnNotify stop at the first feature that
    // takes a command or notice.
    m_features.push_back(std::make_unique<CStatisticsFeature>(*this));
    m_features.push_back(std::make_unique<CSelectionFeature>(*this));
    m_features.push_back(std::make_unique<CFindFeature>(*this));
    m_features.push_back(std::make_unique<CGoToFeature>(*this));
    m_features.push_back(std::make_unique<CCompareFeature>(*this));
    m_features.push_back(std::make_unique<CReadingFeature>(*this));
    m_features.push_back(std::make_unique<CInspectorFeature>(*this));
    m_features.push_back(std::make_unique<CBookmarkFeature>(*this));
}

CFolioView::~CFolioView() = default;

BOOL CFolioView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // CWnd's step is called directly because CView's goes on to the document, which here must come
    // after the features.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    for (const auto& pFeature : m_features) {
        if (pFeature->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return GetDocument() && GetDocument()->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Every feature is told; unlike a command or a grid notice, this cannot be claimed by one of them.
void CFolioView::NotifyBytesChanged()
{
    for (const auto& pFeature : m_features)
        pFeature->OnBytesChanged();
}

BOOL CFolioView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (m_pGrid && pHeader->hwndFrom == m_pGrid->m_hWnd) {
        *pResult = 0;
        for (const auto& pFeature : m_features) {
            if (pFeature->OnGridNotify(*pHeader))
                break;
        }
        // The grid's notices end here even when no feature took them; only those from other
        // windows reach the base class.
        return TRUE;
    }
    return CView::OnNotify(wParam, lParam, pResult);
}

void CFolioView::OnDraw(CDC*)
{
    // The control covers the whole view.
}

namespace {
// The print job counts its pages in a UINT; at least one page, as a job has.
UINT PageCountForDialog(const CQuadrillePages& pages)
{
    // Zero pages become 1, and 5,000,000,000 become 4,294,967,295, where a bare cast would wrap
    // round to 705,032,704.
    return static_cast<UINT>(std::clamp<LONGLONG>(pages.GetPageCount(), 1, UINT_MAX));
}
}  // namespace

CString CFolioView::PrintTitle() const
{
    return GetDocument() ? GetDocument()->GetTitle() : CString();
}

BOOL CFolioView::OnPreparePrinting(CPrintInfo* pInfo)
{
    if (!m_pGrid)
        return FALSE;
    // A range of values selected in the grid can be printed alone.
    LONGLONG nFirst = 0, nLast = 0;
    m_pGrid->GetSelection64(nFirst, nLast);
    // The dialog's Selection choice is enabled only for a range of at least two values; with equal
    // ends the flag stays set.
    if (nLast > nFirst)
        pInfo->m_pPD->m_pd.Flags &= ~PD_NOSELECTION;
    // The dialog's page range is bounded by the pages of the printer it starts on.
    CWinApp* pApp = AfxGetApp();
    CDC dc;
    // This layout only supplies a page count for the dialog and is then thrown away. With no
    // printer to measure on, the dialog opens without that bound.
    if (!pInfo->m_bPreview && pApp && pApp->GetPrinterDeviceDefaults(&pInfo->m_pPD->m_pd) && pApp->CreatePrinterDC(dc)) {
        CQuadrillePages pages;
        pages.Layout(*m_pGrid, dc, PrintTitle(), 0, m_pGrid->GetValueCount64() - 1);
        pInfo->SetMaxPage(PageCountForDialog(pages));
    }
    return DoPreparePrinting(pInfo);
}

void CFolioView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    // Both ends are inclusive, so 256 values run from 0 to 255. A preview covers them all,
    // whatever is selected.
    LONGLONG nFirst = 0, nLast = m_pGrid->GetValueCount64() - 1;
    if (!pInfo->m_bPreview && pInfo->m_pPD->PrintSelection())
        m_pGrid->GetSelection64(nFirst, nLast);
    // Laid out afresh on the job's own device, since the user may have picked another printer or
    // only the selection in the dialog. The page limit set earlier is replaced to match.
    m_pages.Layout(*m_pGrid, *pDC, PrintTitle(), nFirst, nLast);
    pInfo->SetMaxPage(PageCountForDialog(m_pages));
}

void CFolioView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    m_pages.DrawPage(*pDC, static_cast<int>(pInfo->m_nCurPage));
}

void CFolioView::OnEndPrinting(CDC*, CPrintInfo*)
{
    // Assigning an empty layout lets go of the one measured for this job's device.
    m_pages = CQuadrillePages();
}

BOOL CFolioView::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows the background is done. Erasing it would only flicker, as the grid paints
    // over the whole area.
    return TRUE;
}

void CFolioView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // This runs again whenever the frame reuses the view for another document, so the grid is
    // created only once.
    if (!m_pGrid) {
        m_pGrid = std::make_unique<CQuadrilleCtrl>();
        CRect rc;
        GetClientRect(&rc);
        m_pGrid->Create(rc, this, IDC_GRID, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
        m_pGrid->EnableNotify(TRUE);
    }
    CDocument* pDoc = GetDocument();
    if (pDoc)
        pDoc->SetTitle(pDoc->GetPathName().IsEmpty() ? "Unknown Document"
                                                     : static_cast<LPCTSTR>(AfxGetFileName(pDoc->GetPathName())));
    // A newly opened document does not inherit the scroll position and selection of the one
    // before.
    ShowSource(false);
    ApplyGridStyle();
}

void CFolioView::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    // This hint comes with new bytes for the document already shown, so the place is kept. Other
    // hints do nothing here, not even repaint.
    if (lHint == CFolioDoc::kHintNewSource)
        ShowSource(true);
}

void CFolioView::ShowSource(bool bKeepPlace)
{
    auto* pDoc = dynamic_cast<CFolioDoc*>(GetDocument());
    if (!m_pGrid || !pDoc)
        return;
    // The grid gets its source before the features hear of it, so one that looks at the grid in
    // OnSourceChanged finds the new bytes.
    ShowInGrid(pDoc->GetSource(), bKeepPlace);
    for (const auto& pFeature : m_features)
        pFeature->OnSourceChanged();
}

void CFolioView::ShowInGrid(IQuadrilleSource& source, bool bKeepPlace)
{
    LONGLONG nFirst = 0, nLast = 0;
    // The selection and top index are read before SetSource replaces the source they belong to.
    m_pGrid->GetSelection64(nFirst, nLast);
    const LONGLONG nTop = m_pGrid->GetTopIndex64();
    m_pGrid->SetSource(&source, TRUE);
    if (bKeepPlace) {
        // The position and selection are set with FALSE, and one Invalidate then repaints for
        // both.
        m_pGrid->SetTopIndex64(nTop, FALSE);
        m_pGrid->SetSelection64(nFirst, nLast, FALSE);
        m_pGrid->Invalidate(FALSE);
    }
}

// Only bits from the table may appear in the result: SaveOptions stores it, and RestoreOptions
// rejects a style holding any other bit.
DWORD CFolioView::OptionsStyle() const
{
    DWORD dwStyle = 0;
    for (int i = 0; i < kOptionCount; ++i) {
        if (m_bOptions[i])
            dwStyle |= kFolioOptions[i].dwStyleBit;
    }
    return dwStyle;
}

void CFolioView::ApplyGridStyle()
{
    if (m_pGrid)
        m_pGrid->SetGridStyle(OptionsStyle(), TRUE);
}

// nIndex must be from 0 to kOptionCount - 1; it is not checked here. The whole style is handed
// over again for each change.
void CFolioView::SetOption(int nIndex, BOOL bOn)
{
    m_bOptions[nIndex] = bOn ? TRUE : FALSE;
    ApplyGridStyle();
}

BOOL CFolioView::OnToggleOption(UINT nID)
{
    const int nIndex = FolioOptionIndex(nID);
    // FALSE lets the command travel on to the features and the document.
    if (nIndex < 0)
        return FALSE;
    SetOption(nIndex, !m_bOptions[nIndex]);
    return TRUE;
}

void CFolioView::OnUpdateOption(CCmdUI* pCmdUI)
{
    const int nIndex = FolioOptionIndex(pCmdUI->m_nID);
    if (nIndex >= 0)
        pCmdUI->SetCheck(m_bOptions[nIndex]);
}

void CFolioView::OnEnables()
{
    m_bEnable = m_bEnable == 0 ? TRUE : FALSE;
    if (m_pGrid && m_pGrid->m_hWnd)
        m_pGrid->EnableWindow(m_bEnable);
}

void CFolioView::OnSize(UINT, int, int)
{
    Default();
    // Size messages can arrive while the view is being created, before there is a grid to move.
    if (m_pGrid && m_pGrid->m_hWnd) {
        CRect rc;
        GetClientRect(&rc);
        m_pGrid->MoveWindow(rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
    }
}

void CFolioView::OnSetFocus(CWnd*)
{
    // The focus the frame gives its view after a dialog or a preview belongs to the grid,
    // which takes the keys.
    if (m_pGrid && m_pGrid->m_hWnd)
        m_pGrid->SetFocus();
    else
        Default();
}

void CFolioView::OnFileOpen()
{
    CFileDialog dlg(TRUE, ".*", "*.*", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "All Files (*.*)|*.*||");
    if (dlg.DoModal() == IDOK)
        OpenChosenFile(dlg.GetPathName());
}

void CFolioView::OpenChosenFile(LPCTSTR lpszPathName)
{
    // An empty file chosen has nothing to show and is passed over without a word.
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    // The size comes in two halves and both must be zero: a file of exactly 4 GB has a low half of
    // 0 and a high half of 1. If the attributes cannot be read, the test fails and the document
    // gets to report why.
    if (::GetFileAttributesExA(lpszPathName, GetFileExInfoStandard, &data) && data.nFileSizeLow == 0 &&
        data.nFileSizeHigh == 0 && !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return;
    // The document opens it, reporting what stops it; nothing has changed then.
    AfxGetApp()->OpenDocumentFile(lpszPathName);
}

namespace {
// The grid's symbol is a byte of the system's code page; the dialog's text is the program's
// UTF-8. A character that code page lacks becomes "?".
char SymbolByte(const CString& strSymbol)
{
    wchar_t wch = 0;
    // There is room for one UTF-16 unit, so longer text makes the call fail and gives "?". Empty
    // text gives the null character, which SaveOptions takes as no symbol.
    if (strSymbol.IsEmpty() || ::MultiByteToWideChar(CP_ACP, 0, strSymbol, strSymbol.GetLength(), &wch, 1) != 1)
        return strSymbol.IsEmpty() ? '\0' : '?';
    // CP_ACP means UTF-8 in this program, so the system's own code page is asked of the user's
    // locale, which returns it as digits such as "1252".
    char szCodePage[8] = {};
    ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, szCodePage, sizeof(szCodePage));
    char ch = '\0';
    BOOL bLacking = FALSE;
    // Best-fit matching is off so that a missing letter is not swapped for a look-alike. On code
    // page 1252 "é" arrives as two UTF-8 bytes, becomes U+00E9 and leaves as the byte 0xE9. A
    // character needing two bytes there does not fit and gives "?".
    if (::WideCharToMultiByte(static_cast<UINT>(std::atoi(szCodePage)), WC_NO_BEST_FIT_CHARS, &wch, 1, &ch, 1, nullptr,
                              &bLacking) != 1 || bLacking)
        return '?';
    return ch;
}
}  // namespace

void CFolioView::SetSpecial(const CString& strSymbol)
{
    // The text is kept as typed, for the dialog and the settings; the byte made from it may be
    // only a "?".
    m_strSpecial = strSymbol;
    if (m_pGrid)
        m_pGrid->SetSpecialChar(SymbolByte(m_strSpecial), TRUE);
}

void CFolioView::SetTipFormat(const CString& strFormat)
{
    m_strTipFormat = strFormat;
    if (m_pGrid)
        m_pGrid->SetTooltipFormat(CString(m_strTipFormat), TRUE);
}

void CFolioView::SetOffset(int nOffset)
{
    m_nOffset = nOffset;
    if (m_pGrid)
        m_pGrid->SetOffsetAddress(m_nOffset, TRUE);
}

void CFolioView::OnSpecialChars()
{
    CSpecialCharDlg dlg;
    // The dialog starts from the view's copy, and only OK writes back, so Cancel leaves both view
    // and grid alone. The tooltip and offset dialogs work the same way.
    dlg.m_strSymbol = m_strSpecial;
    if (dlg.DoModal() == IDOK)
        SetSpecial(dlg.m_strSymbol);
}

void CFolioView::OnFormatTooltip()
{
    CTooltipFormatDlg dlg;
    dlg.m_strFormat = m_strTipFormat;
    if (dlg.DoModal() == IDOK)
        SetTipFormat(dlg.m_strFormat);
}

void CFolioView::OnOffsetAddress()
{
    COffsetAddressDlg dlg;
    dlg.m_nOffset = m_nOffset;
    if (dlg.DoModal() == IDOK)
        SetOffset(dlg.m_nOffset);
}
