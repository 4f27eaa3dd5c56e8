/*
 * Shows the document against a reference file through one CompareSource in the grid, while worker
 * tasks count the differing bytes and look for the next run of them. Count and jump share m_pTask,
 * so one runs at a time; a jump interrupts the count, and the idle handler resumes it from where
 * it stopped. Workers read through sources of their own and leave their findings in a shared
 * result, which the window's side takes up when the task ends or is stopped. The grid works in
 * values and the sources in bytes, so positions are converted in both directions.
 */
#include "CompareFeature.h"

#include "FolioDoc.h"
#include "FolioView.h"
#include "Resource.h"

#include "core/NumberText.h"
#include "fw/FileDialog.h"
#include "fw/MessageLoop.h"
#include "fw/WinApp.h"

#include <algorithm>
#include <vector>

// The update range covers every id from the next to the previous command, so the two ids must stay
// in that order with no unrelated id between them.
BEGIN_MESSAGE_MAP(CCompareFeature, CFolioFeature)
    ON_COMMAND(ID_FILE_COMPARE, &CCompareFeature::OnCompareWith)
    ON_COMMAND(ID_FILE_COMPARE_OFF, &CCompareFeature::OnCompareOff)
    ON_UPDATE_COMMAND_UI(ID_FILE_COMPARE_OFF, &CCompareFeature::OnUpdateComparing)
    ON_COMMAND_EX(ID_EDIT_NEXT_DIFFERENCE, &CCompareFeature::OnFindDifference)
    ON_COMMAND_EX(ID_EDIT_PREV_DIFFERENCE, &CCompareFeature::OnFindDifference)
    ON_UPDATE_COMMAND_UI_RANGE(ID_EDIT_NEXT_DIFFERENCE, ID_EDIT_PREV_DIFFERENCE, &CCompareFeature::OnUpdateComparing)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_COMPARE, &CCompareFeature::OnUpdateIndicator)
END_MESSAGE_MAP()

namespace {
// The grid's reads of the reference: a screen is a page or two.
constexpr std::size_t kPageSize = 64 * 1024;
// 16 pages of 64 KB keep at most 1 MB of the reference in the grid's cache.
constexpr std::size_t kPageCount = 16;
}  // namespace

CCompareFeature::CCompareFeature(CFolioView& view) : CFolioFeature(view)
{
    // The count starts, or goes on, once no task holds the worker.
    m_nIdleCookie = AfxAddIdleHandler([this] { StartCount(); });
}

CCompareFeature::~CCompareFeature()
{
    // The handler's lambda holds this, so it must be gone before the members it uses are
    // destroyed.
    AfxRemoveIdleHandler(m_nIdleCookie);
}

CFolioDoc* CCompareFeature::Document() const
{
    return dynamic_cast<CFolioDoc*>(m_view.GetDocument());
}

int CCompareFeature::ValueBytes() const
{
    // Bytes in one grid value, the factor between the grid's positions and the sources' positions.
    // The grid must exist when this is called.
    return (m_view.GetGrid()->GetGridStyle() & QCS_WORD_DATA) ? 2 : 1;
}

std::shared_ptr<IQuadrilleSource> CCompareFeature::OpenWorkerReference() const
{
    // A cache is one thread's; the file's own reads may come from any thread.
    return std::make_shared<qcore::PageCache>(m_pReferenceFile, kPageSize, 1);
}

void CCompareFeature::OnCompareWith()
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "All Files (*.*)|*.*||");
    dlg.m_ofn.lpstrTitle = "Compare With";
    if (dlg.DoModal() == IDOK)
        CompareWith(dlg.GetPathName());
}

bool CCompareFeature::CompareWith(LPCTSTR lpszPathName)
{
    CFolioDoc* pDoc = Document();
    if (!pDoc || !m_view.GetGrid())
        return false;
    // Opened before anything is stopped, so a file that cannot be opened leaves the present
    // comparison as it was.
    std::shared_ptr<CFileSource> pFile = CFileSource::OpenReported(lpszPathName);
    if (!pFile)
        return false;
    StopTask();
    // The grid lets go of the old pair before it goes.
    auto pCache = std::make_unique<qcore::PageCache>(pFile, kPageSize, kPageCount);
    auto pCompare = std::make_unique<qcore::CompareSource>(pDoc->GetSource(), *pCache);
    // The grid takes the new source first, since the assignments below destroy the old objects.
    // They go in order of dependence: the comparison, then the cache it was built on, then the
    // file under that cache.
    m_view.ShowInGrid(*pCompare, true);
    m_pCompare = std::move(pCompare);
    m_pReferenceCache = std::move(pCache);
    m_pReferenceFile = std::move(pFile);
    // Forgets the last jump, which belonged to the earlier reference.
    m_nJumpFirst = m_nJumpLast = -1;
    Recount();
    return true;
}

void CCompareFeature::OnCompareOff()
{
    CompareOff();
}

void CCompareFeature::CompareOff()
{
    if (!IsComparing())
        return;
    // The task ends and the grid returns to the document's own source before the objects behind
    // the comparison are freed.
    StopTask();
    if (CFolioDoc* pDoc = Document())
        m_view.ShowInGrid(pDoc->GetSource(), true);
    m_pCompare.reset();
    m_pReferenceCache.reset();
    m_pReferenceFile.reset();
}

void CCompareFeature::OnSourceChanged()
{
    // The view shows the document's new bytes alone; the reference goes on with them.
    CFolioDoc* pDoc = Document();
    if (!IsComparing() || !pDoc)
        return;
    // A task under way reads sources opened for the earlier bytes, so its result would no longer
    // fit what is shown.
    StopTask();
    m_pCompare->SetData(pDoc->GetSource());
    m_view.ShowInGrid(*m_pCompare, true);
    Recount();
}

void CCompareFeature::Recount()
{
    // Must come before the reset: stopping a count adds its partial result to m_count, which would
    // otherwise leak into the new count.
    StopTask();
    m_count = Count();
    StartCount();
}

void CCompareFeature::StopTask()
{
    // A task destroyed while it runs is cancelled and waited for; its end is not called.
    const bool bCounting = m_pCountResult != nullptr;
    // The reset waits for the worker, so the result it writes to is read only afterwards. A count
    // that had already reached its end is still taken as done; one cut short goes back to pending.
    m_pTask.reset();
    m_bJumping = false;
    if (bCounting)
        TakeCount(false);
}

void CCompareFeature::StartCount()
{
    CFolioDoc* pDoc = Document();
    // Called at every idle, so it leaves quickly unless a count is waiting. Done, stopped and
    // failed counts are not pending and therefore do not start again by themselves.
    if (!pDoc || !IsComparing() || m_count.nState != Count::pending || CFolioTask::Running())
        return;
    const std::shared_ptr<IQuadrilleSource> pData = pDoc->OpenWorkerSource();
    const std::shared_ptr<IQuadrilleSource> pReference = OpenWorkerReference();
    const std::uint64_t nFrom = m_count.nReached;
    // Preset to cancelled at nFrom with nothing found: if the work never gets to run, taking this
    // result changes neither the total nor the place reached.
    auto pResult = std::make_shared<qcore::DifferenceCount>(qcore::DifferenceCount{ qcore::CompareOutcome::Cancelled, 0, nFrom });
    m_pTask = std::make_unique<CFolioTask>(m_view.GetParentFrame());
    m_pCountResult = pResult;
    m_count.nState = Count::running;
    const bool bStarted = m_pTask->Start(
        "Counting the bytes that differ...",
        [pData, pReference, pResult, nFrom](ITaskProgress& progress) {
            *pResult = qcore::CountDifferences(*pData, *pReference, nFrom, &progress);
        },
        [this](bool) { TakeCount(true); });
    // Back to pending, so that a later idle tries again.
    if (!bStarted) {
        m_pCountResult.reset();
        m_count.nState = Count::pending;
    }
}

// Needs a result in m_pCountResult. Each stretch adds to the total: if the first finds 40
// differing bytes up to position 1,000,000 and the next, starting there, finds 5, the count stands
// at 45.
void CCompareFeature::TakeCount(bool bEnded)
{
    const qcore::DifferenceCount result = *m_pCountResult;
    m_pCountResult.reset();
    m_count.nDiffering += result.nDiffering;
    m_count.nReached = result.nReached;
    switch (result.nOutcome) {
    case qcore::CompareOutcome::Done:
        m_count.nState = Count::done;
        break;
    case qcore::CompareOutcome::ReadFailed:
        m_count.nState = Count::failed;
        break;
    default:
        // Escape stops the count for good; a jump that took the worker lets it go on later.
        m_count.nState = bEnded ? Count::stopped : Count::pending;
        break;
    }
}

// TRUE tells the command routing that the command was handled, also when no jump starts.
BOOL CCompareFeature::OnFindDifference(UINT nID)
{
    // One jump at a time: the one under way ends first, or Escape stops it.
    if (!IsComparing() || m_bJumping)
        return TRUE;
    // The count gives the worker to the jump and goes on after it; another part's task keeps it.
    if (m_pCountResult)
        StopTask();
    if (CFolioTask::Running()) {
        AfxMessageBox("Folio is busy with another task: try again when it is done.", MB_OK | MB_ICONINFORMATION);
        return TRUE;
    }
    StartJump(nID == ID_EDIT_PREV_DIFFERENCE);
    return TRUE;
}

void CCompareFeature::StartJump(bool bBackward)
{
    CFolioDoc* pDoc = Document();
    CQuadrilleCtrl* pGrid = m_view.GetGrid();
    if (!pDoc || !pGrid)
        return;
    // Forward from the caret, or after the run the last jump selected; backward from the
    // selection's start.
    LONGLONG nFirst = 0, nLast = 0;
    pGrid->GetSelection64(nFirst, nLast);
    const bool bAfterJump = nFirst == m_nJumpFirst && nLast == m_nJumpLast;
    const auto nBytes = static_cast<std::uint64_t>(ValueBytes());
    // With two-byte values and a last jump that selected values 8 to 11, the next jump starts at
    // value 12, byte 24, while a backward one starts from value 8, byte 16. If the user has moved
    // the selection since, a forward jump starts at its first value.
    const std::uint64_t nFrom = static_cast<std::uint64_t>(!bBackward && bAfterJump ? nLast + 1 : nFirst) * nBytes;
    // Lanes where there are cores for them, each with sources of its own: reading and
    // comparing go on side by side.
    std::vector<std::shared_ptr<IQuadrilleSource>> sources;
    for (unsigned i = 0; i < qcore::CompareLanes(); ++i) {
        // Pairs lie flat in the vector: the document's source at each even index, the reference's
        // at the odd index after it.
        sources.push_back(pDoc->OpenWorkerSource());
        sources.push_back(OpenWorkerReference());
    }
    // Preset to cancelled, which ShowJump passes over in silence.
    auto pRun = std::make_shared<qcore::DifferenceRun>(qcore::DifferenceRun{ qcore::CompareOutcome::Cancelled, 0, 0 });
    m_pTask = std::make_unique<CFolioTask>(m_view.GetParentFrame());
    m_bJumping = true;
    const bool bStarted = m_pTask->Start(
        bBackward ? "Looking for the previous difference..." : "Looking for the next difference...",
        [sources, pRun, nFrom, bBackward](ITaskProgress& progress) {
            // The pairs hold plain pointers; the captured shared pointers keep the sources alive
            // while the search runs.
            std::vector<qcore::SourcePair> pairs;
            for (std::size_t i = 0; i < sources.size(); i += 2)
                pairs.push_back({ sources[i].get(), sources[i + 1].get() });
            *pRun = qcore::FindDifference(pairs, nFrom, bBackward, &progress);
        },
        [this, pRun, bBackward](bool) {
            // StopTask ends a task without calling this, which is why it clears the flag itself.
            m_bJumping = false;
            ShowJump(*pRun, bBackward);
        });
    if (!bStarted)
        m_bJumping = false;
}

void CCompareFeature::ShowJump(const qcore::DifferenceRun& run, bool bBackward)
{
    CQuadrilleCtrl* pGrid = m_view.GetGrid();
    CString strMessage;
    switch (run.nOutcome) {
    case qcore::CompareOutcome::Found: {
        const LONGLONG nBytes = ValueBytes();
        const LONGLONG nLastValue = pGrid->GetValueCount64() - 1;
        // Rounds the run out to whole values: with two-byte values, a run of 4 bytes at position 5
        // covers bytes 5 to 8 and selects values 2 to 4. A run reaching past the last value shown,
        // as when the reference is longer, is drawn back to that value.
        const LONGLONG nFirst = std::min(static_cast<LONGLONG>(run.nPosition) / nBytes, nLastValue);
        const LONGLONG nLast = std::min(static_cast<LONGLONG>(run.nPosition + run.nLength - 1) / nBytes, nLastValue);
        pGrid->SelectRange64(nFirst, nLast, TRUE);
        // Kept as selected, after the limit above, because StartJump compares them with the grid's
        // selection to tell whether the user has moved.
        m_nJumpFirst = nFirst;
        m_nJumpLast = nLast;
        return;
    }
    case qcore::CompareOutcome::NotFound: {
        // Only a finished count can speak for the whole file; otherwise the message is limited to
        // the direction searched.
        if (m_count.nState == Count::done && m_count.nDiffering == 0) {
            strMessage.Format("No bytes differ: %s holds the same bytes as the file shown.",
                              static_cast<LPCTSTR>(AfxGetFileName(m_pReferenceFile->GetPathName())));
            break;
        }
        strMessage = bBackward ? "There are no differences before the selection."
                               : "There are no more differences after the selection.";
        const std::uint64_t nSize = m_pCompare->GetSize(), nReference = m_pReferenceFile->GetSize();
        // The size test also keeps the unsigned subtraction below from wrapping.
        if (!bBackward && nReference > nSize) {
            CString strTail;
            strTail.Format("\n\n%s goes on for %s bytes past the end of the file shown.",
                           static_cast<LPCTSTR>(AfxGetFileName(m_pReferenceFile->GetPathName())),
                           qcore::GroupedNumber(nReference - nSize).c_str());
            strMessage += strTail;
        }
        break;
    }
    case qcore::CompareOutcome::ReadFailed:
        strMessage.Format("The comparison stopped at 0x%llX: the bytes there could not be read.",
                          static_cast<unsigned long long>(run.nPosition));
        break;
    default:
        return;  // stopped with Escape
    }
    AfxMessageBox(strMessage, MB_OK | MB_ICONINFORMATION);
}

void CCompareFeature::OnUpdateComparing(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsComparing());
}

// Empty when nothing is compared, which clears the pane. A stopped count is only a lower bound,
// hence "At least"; pending and running share one text, so an interrupted count still shows as
// going on.
CString CCompareFeature::CountText() const
{
    if (!IsComparing())
        return CString();
    CString strText;
    switch (m_count.nState) {
    case Count::done:
        if (m_count.nDiffering == 0)
            return "No bytes differ";
        strText.Format(m_count.nDiffering == 1 ? "%s byte differs" : "%s bytes differ",
                       qcore::GroupedNumber(m_count.nDiffering).c_str());
        return strText;
    case Count::stopped:
        strText.Format("At least %s bytes differ", qcore::GroupedNumber(m_count.nDiffering).c_str());
        return strText;
    case Count::failed:
        strText.Format("Unreadable at 0x%llX", static_cast<unsigned long long>(m_count.nReached));
        return strText;
    default:
        return "Counting differences";
    }
}

void CCompareFeature::OnUpdateIndicator(CCmdUI* pCmdUI)
{
    pCmdUI->SetText(CountText());
}
