/*
 * Runs searches over the document from a modeless dialog or from the Find Next and Find Previous
 * commands. The dialog turns its controls into a FindQuery, the feature builds a pattern from it
 * and keeps both, and the repeat commands reuse them. Search picks the starting point from the
 * selection and the last match, then runs at once or on a worker according to the file's size.
 * Either way ShowResult selects the match or says why there is none, and remembers the match for
 * the next search.
 */
#include "FindFeature.h"

#include "FeatureTask.h"
#include "FolioDoc.h"
#include "FolioView.h"
#include "GridBytes.h"

#include "fw/Frame.h"
#include "fw/WinApp.h"

#include <memory>
#include <string>
#include <vector>

namespace {
// Files larger than this are searched on a worker thread.
constexpr std::uint64_t kQuickSearchBytes = 4 << 20;

// The text of a dialog item as UTF-8, whatever the system's code page.
std::string ItemTextUtf8(const CWnd& dlg, int nID)
{
    HWND hItem = ::GetDlgItem(dlg.m_hWnd, nID);
    const int nLength = ::GetWindowTextLengthW(hItem);
    std::vector<wchar_t> wide(static_cast<size_t>(nLength) + 1);
    ::GetWindowTextW(hItem, wide.data(), nLength + 1);
    // A source length of -1 makes the count include the terminator, which the resize below drops:
    // a single "é" gives 3 bytes and ends as 2. If the conversion fails, the one-byte string
    // shrinks to an empty one.
    const int nBytes = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, nullptr, 0, nullptr, nullptr);
    std::string strText(static_cast<size_t>(nBytes > 0 ? nBytes : 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, &strText[0], nBytes, nullptr, nullptr);
    strText.resize(strText.size() - 1);
    return strText;
}

void SetItemTextUtf8(CWnd& dlg, int nID, const std::string& strText)
{
    // The wide length includes the terminator. On failure the buffer still holds one null, so the
    // item is set to empty text.
    const int nWide = ::MultiByteToWideChar(CP_UTF8, 0, strText.c_str(), -1, nullptr, 0);
    std::vector<wchar_t> wide(static_cast<size_t>(nWide > 0 ? nWide : 1), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, strText.c_str(), -1, wide.data(), nWide);
    ::SetWindowTextW(::GetDlgItem(dlg.m_hWnd, nID), wide.data());
}

bool IsChecked(const CWnd& dlg, int nID)
{
    return ::IsDlgButtonChecked(dlg.m_hWnd, nID) == BST_CHECKED;
}
}  // namespace

BEGIN_MESSAGE_MAP(CFindDialog, CDialog)
    ON_CONTROL(CBN_SELCHANGE, IDC_FIND_KIND, &CFindDialog::OnKindChanged)
END_MESSAGE_MAP()

void CFindDialog::Open(CWnd* pOwner, const FindQuery& query)
{
    // The window is created once and only hidden by OnCancel, so later calls find it ready and
    // just fill and show it.
    if (!m_hWnd && !Create(IDD_FIND, pOwner))
        return;
    ShowQuery(query);
    ShowWindow(SW_SHOW);
    ::SetActiveWindow(m_hWnd);
    HWND hText = ::GetDlgItem(m_hWnd, IDC_FIND_TEXT);
    ::SetFocus(hText);
    ::SendMessageA(hText, EM_SETSEL, 0, -1);
}

BOOL CFindDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Added in the order of FindKind, so that a row's index is the kind's value. ShowQuery and
    // ReadQuery both convert by that index, which needs a combo box that does not sort.
    for (int i = 0; i < kFindKindCount; ++i)
        ::SendDlgItemMessageA(m_hWnd, IDC_FIND_KIND, CB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(FindKindName(static_cast<FindKind>(i))));
    return TRUE;
}

void CFindDialog::ShowQuery(const FindQuery& query)
{
    SetItemTextUtf8(*this, IDC_FIND_TEXT, query.strText);
    ::SendDlgItemMessageA(m_hWnd, IDC_FIND_KIND, CB_SETCURSEL, static_cast<WPARAM>(query.nKind), 0);
    ::CheckDlgButton(m_hWnd, IDC_FIND_MATCH_CASE, query.bMatchCase ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_FIND_BIG_ENDIAN, query.bBigEndian ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_FIND_WRAP, query.bWrap ? BST_CHECKED : BST_UNCHECKED);
    ::CheckRadioButton(m_hWnd, IDC_FIND_UP, IDC_FIND_DOWN, query.bBackward ? IDC_FIND_UP : IDC_FIND_DOWN);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the options are matched to the kind by hand.
    EnableOptions();
}

FindQuery CFindDialog::ReadQuery() const
{
    FindQuery query;
    query.strText = ItemTextUtf8(*this, IDC_FIND_TEXT);
    const auto nKind = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_FIND_KIND, CB_GETCURSEL, 0, 0));
    // With nothing selected the index is CB_ERR, which is negative, and the kind falls back to
    // Hex.
    query.nKind = nKind >= 0 && nKind < kFindKindCount ? static_cast<FindKind>(nKind) : FindKind::Hex;
    query.bMatchCase = IsChecked(*this, IDC_FIND_MATCH_CASE);
    query.bBigEndian = IsChecked(*this, IDC_FIND_BIG_ENDIAN);
    query.bWrap = IsChecked(*this, IDC_FIND_WRAP);
    query.bBackward = IsChecked(*this, IDC_FIND_UP);
    return query;
}

void CFindDialog::EnableOptions()
{
    const FindKind nKind = ReadQuery().nKind;
    // Case matters for the two text kinds; byte order matters for all kinds but Hex and Text, so
    // Utf16 has both options enabled.
    const bool bText = nKind == FindKind::Text || nKind == FindKind::Utf16;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FIND_MATCH_CASE), bText);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FIND_BIG_ENDIAN), nKind != FindKind::Hex && nKind != FindKind::Text);
}

void CFindDialog::OnKindChanged()
{
    EnableOptions();
}

void CFindDialog::ShowError(const CString& strError)
{
    SetDlgItemText(IDC_FIND_ERROR, strError);
}

void CFindDialog::OnOK()
{
    // The base OnOK is not called, so the dialog stays open for another search. An empty string
    // also wipes the error of an earlier try.
    const CString strError = m_feature.FindFromDialog(ReadQuery());
    ShowError(strError);
    if (!strError.IsEmpty())
        ::SetFocus(::GetDlgItem(m_hWnd, IDC_FIND_TEXT));
}

// While a search runs, the first Escape or Cancel only stops it; the next one hides the dialog.
void CFindDialog::OnCancel()
{
    if (m_feature.IsSearching()) {
        m_feature.StopSearch();
        return;
    }
    ShowWindow(SW_HIDE);
    if (CWnd* pOwner = GetOwner())
        ::SetActiveWindow(pOwner->m_hWnd);
}

BEGIN_MESSAGE_MAP(CFindFeature, CFolioFeature)
    ON_COMMAND(ID_EDIT_FIND, &CFindFeature::OnEditFind)
    ON_COMMAND(ID_FIND_NEXT, &CFindFeature::OnFindNext)
    ON_COMMAND(ID_FIND_PREVIOUS, &CFindFeature::OnFindPrevious)
END_MESSAGE_MAP()

CFindFeature::CFindFeature(CFolioView& view) : CFolioFeature(view) {}

CFindFeature::~CFindFeature()
{
    m_pTask.reset();  // a search under way stops, and its end is not called
    // The dialog calls back through its reference to this feature, so its window must not outlive
    // it.
    if (m_pDialog && m_pDialog->m_hWnd)
        m_pDialog->DestroyWindow();
}

void CFindFeature::OnEditFind()
{
    if (!m_pDialog)
        m_pDialog = std::make_unique<CFindDialog>(*this);
    m_pDialog->Open(m_view.GetParentFrame(), m_query);
}

void CFindFeature::OnFindNext()
{
    // With no pattern built yet there is nothing to repeat, so the dialog opens instead.
    if (m_pattern.GetLength() == 0)
        OnEditFind();
    else
        Search(false);
}

void CFindFeature::OnFindPrevious()
{
    if (m_pattern.GetLength() == 0)
        OnEditFind();
    else
        Search(true);
}

CString CFindFeature::FindFromDialog(const FindQuery& query)
{
    CQuadrilleCtrl* pGrid = m_view.GetGrid();
    if (!pGrid)
        return CString();
    const qcore::PatternBuild build = BuildPattern(query, ShownCharSet(*pGrid));
    // Leaves before anything is stored: after a faulty entry, Find Next still repeats the last
    // good query.
    if (!build.strError.empty())
        return CString(build.strError.c_str());
    m_query = query;
    m_pattern = build.pattern;
    // Forgets the last match, so that a new query may also match right at the caret.
    m_nMatchLength = 0;
    Search(query.bBackward);
    return CString();
}

void CFindFeature::StopSearch()
{
    // Unlike the reset in the destructor, this leaves the task object in place.
    if (m_pTask)
        m_pTask->Cancel();
}

void CFindFeature::Search(bool bBackward)
{
    CQuadrilleCtrl* pGrid = m_view.GetGrid();
    auto* pDoc = dynamic_cast<CFolioDoc*>(m_view.GetDocument());
    if (!pGrid || !pDoc)
        return;
    // From the caret; from a match found last, past it.
    const ByteRange sel = SelectedBytes(*pGrid);
    // The match counts as current while the selection contains its first byte. The selection may
    // begin earlier than the match when the grid shows two-byte values, so the start is taken from
    // the match and not from the selection.
    const bool bOnMatch = m_nMatchLength > 0 && sel.nFirst <= m_nMatch && m_nMatch < sel.nFirst + sel.nCount;
    const std::uint64_t nCaret = bOnMatch ? m_nMatch : sel.nFirst;
    // Going one byte on, rather than past the whole match, lets overlapping matches be found:
    // after a match of 4 bytes at 100, the next forward search starts at 101 and a backward one is
    // given 100.
    const std::uint64_t nFrom = bBackward || !bOnMatch ? nCaret : nCaret + 1;

    qcore::SearchOptions options;
    options.bBackward = bBackward;
    options.bWrap = m_query.bWrap;
    options.bReadAhead = true;  // the worker's source is its own
    std::shared_ptr<IQuadrilleSource> pSource = pDoc->OpenWorkerSource();
    // Preset to cancelled, so a task that ends before its work has run is reported as stopped.
    auto pResult = std::make_shared<qcore::SearchResult>(qcore::SearchResult{ qcore::SearchOutcome::Cancelled, 0, 0, false });
    // A copy for the worker, because FindFromDialog may replace m_pattern while a search is still
    // running.
    const qcore::SearchPattern pattern = m_pattern;
    if (!m_pTask)
        m_pTask = std::make_unique<CFolioTask>(m_view.GetParentFrame());
    // At exactly 4,194,304 bytes the search still runs inline, and ShowResult is then called
    // before this returns. The lambdas share the source and the result, which keeps both alive for
    // the worker.
    const bool bStarted = RunFeatureWork(
        *m_pTask, pSource->GetSize() > kQuickSearchBytes, "Searching...",
        [pSource, pattern, nFrom, options, pResult](ITaskProgress& progress) {
            *pResult = qcore::SearchSource(*pSource, pattern, nFrom, options, &progress);
        },
        [this, pResult, bBackward](bool) { ShowResult(*pResult, bBackward); });
    if (!bStarted)
        AfxMessageBox("Folio is busy with another task: try again when it is done.", MB_OK | MB_ICONINFORMATION);
}

CString CFindFeature::NotFoundText(bool bBackward) const
{
    // A wrapping search has covered the whole file, so its direction no longer matters. The
    // direction comes as a parameter because Find Next and Find Previous may differ from the one
    // stored in m_query.
    const char* pszWhere = m_query.bWrap ? "in the file" : bBackward ? "before the caret" : "after the caret";
    CString strText;
    strText.Format("Cannot find %s \"%s\" %s.", FindKindName(m_query.nKind), m_query.strText.c_str(), pszWhere);
    return strText;
}

void CFindFeature::ShowResult(const qcore::SearchResult& result, bool bBackward)
{
    CQuadrilleCtrl* pGrid = m_view.GetGrid();
    CFrameWnd* pFrame = m_view.GetParentFrame();
    if (!pGrid || !pFrame)
        return;
    CString strText;
    switch (result.nOutcome) {
    case qcore::SearchOutcome::Found:
        // Set only when something is found; after any other outcome the earlier match stays the
        // reference for the next search.
        m_nMatch = result.nPosition;
        m_nMatchLength = result.nLength;
        SelectBytes(*pGrid, result.nPosition, result.nLength);
        strText.Format("Found at 0x%llX%s.", static_cast<unsigned long long>(result.nPosition),
                       result.bWrapped ? (bBackward ? ", on from the end" : ", on from the start") : "");
        pFrame->SetMessageText(strText);
        break;
    case qcore::SearchOutcome::NotFound:
        // Puts the idle text back in the status bar before the message box holds things up.
        pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
        AfxMessageBox(NotFoundText(bBackward), MB_OK | MB_ICONINFORMATION);
        break;
    case qcore::SearchOutcome::Cancelled:
        pFrame->SetMessageText("The search was stopped.");
        break;
    case qcore::SearchOutcome::ReadFailed:
        // For this outcome nPosition is where reading failed, not a match.
        strText.Format("The file could not be read at offset 0x%llX: the search stopped there.",
                       static_cast<unsigned long long>(result.nPosition));
        AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
        break;
    }
}
