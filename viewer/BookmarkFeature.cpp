/*
 * Keeps the bookmarks as byte positions and converts them to and from the grid's value numbers,
 * which step by two bytes when the style has QCS_WORD_DATA. A change of source loads the list of a
 * new path, or keeps the one in memory for the same path, and cuts it to the file's size. Edits of
 * the list end in Changed, which stores it and then has ShowMarks pass it to the grid. An idle
 * handler marks again when the value size is no longer the one last marked.
 */
#include "BookmarkFeature.h"

#include "BookmarksDlg.h"
#include "FolioView.h"
#include "ReadingSettings.h"
#include "Resource.h"

#include "fw/Frame.h"
#include "fw/MessageLoop.h"

#include <vector>

BEGIN_MESSAGE_MAP(CBookmarkFeature, CFolioFeature)
    ON_COMMAND(ID_EDIT_TOGGLE_BOOKMARK, &CBookmarkFeature::OnToggleBookmark)
    ON_COMMAND_EX(ID_EDIT_NEXT_BOOKMARK, &CBookmarkFeature::OnGoToBookmark)
    ON_COMMAND_EX(ID_EDIT_PREV_BOOKMARK, &CBookmarkFeature::OnGoToBookmark)
    ON_COMMAND(ID_EDIT_BOOKMARKS, &CBookmarkFeature::OnBookmarks)
END_MESSAGE_MAP()

CBookmarkFeature::CBookmarkFeature(CFolioView& view) : CFolioFeature(view)
{
    // Words and bytes number the values differently: the marks follow a switch of the two.
    m_nIdleCookie = AfxAddIdleHandler([this] {
        // ValueBytes reads the grid's style through the pointer, so the grid is tested first.
        if (m_view.GetGrid() && ValueBytes() != m_nMarkedValueBytes)
            ShowMarks();
    });
}

CBookmarkFeature::~CBookmarkFeature()
{
    // The handler holds this object's pointer and must not outlive it.
    AfxRemoveIdleHandler(m_nIdleCookie);
}

std::uint64_t CBookmarkFeature::ValueBytes() const
{
    return (m_view.GetGrid()->GetGridStyle() & QCS_WORD_DATA) ? 2 : 1;
}

// The start of the selection as a byte position, a negative start counting as 0: value 5 is byte
// 10 in words, byte 5 in bytes.
std::uint64_t CBookmarkFeature::CaretPosition() const
{
    LONGLONG nFirst = 0, nLast = 0;
    m_view.GetGrid()->GetSelection64(nFirst, nLast);
    return static_cast<std::uint64_t>(nFirst > 0 ? nFirst : 0) * ValueBytes();
}

void CBookmarkFeature::OnSourceChanged()
{
    CDocument* pDoc = m_view.GetDocument();
    CQuadrilleCtrl* pGrid = m_view.GetGrid();
    if (!pDoc || !pGrid || !pGrid->GetSource())
        return;
    const CString strPath = pDoc->GetPathName();
    // Two unnamed documents have equal, empty paths, so an empty path starts a new list each time.
    if (strPath != m_strPath || strPath.IsEmpty()) {
        m_strPath = strPath;
        m_bookmarks = strPath.IsEmpty() ? qcore::BookmarkList() : CReadingSettings::LoadBookmarks(strPath);
    }
    // A file that is shorter now has lost the bytes of the bookmarks past its end.
    if (m_bookmarks.Truncate(pGrid->GetSource()->GetSize()))
        Changed();
    else
        ShowMarks();
}

// Noting the value size here keeps the idle handler from marking again at each pass. The division
// rounds down: in words, bytes 6 and 7 both mark value 3.
void CBookmarkFeature::ShowMarks()
{
    CQuadrilleCtrl* pGrid = m_view.GetGrid();
    m_nMarkedValueBytes = ValueBytes();
    std::vector<LONGLONG> values;
    for (const qcore::Bookmark& b : m_bookmarks.Items())
        values.push_back(static_cast<LONGLONG>(b.nPosition / m_nMarkedValueBytes));
    pGrid->SetBookmarks(values, TRUE);
}

void CBookmarkFeature::Changed()
{
    if (!m_strPath.IsEmpty())
        CReadingSettings::SaveBookmarks(m_strPath, m_bookmarks);
    ShowMarks();
}

void CBookmarkFeature::OnToggleBookmark()
{
    m_bookmarks.Toggle(CaretPosition());
    Changed();
}

// The index must lie within the list; both callers check that first.
void CBookmarkFeature::GoTo(std::size_t nIndex)
{
    const LONGLONG nValue = static_cast<LONGLONG>(m_bookmarks.Items()[nIndex].nPosition / ValueBytes());
    m_view.GetGrid()->SetSelection64(nValue, -1, TRUE);
}

BOOL CBookmarkFeature::OnGoToBookmark(UINT nID)
{
    CFrameWnd* pFrame = m_view.GetParentFrame();
    bool bWrapped = false;
    const std::size_t nIndex = m_bookmarks.Next(CaretPosition(), nID == ID_EDIT_PREV_BOOKMARK, bWrapped);
    if (nIndex == qcore::BookmarkList::npos) {
        ::MessageBeep(MB_ICONINFORMATION);
        pFrame->SetMessageText("This file has no bookmarks: Ctrl+F2 sets one at the caret.");
        return TRUE;
    }
    GoTo(nIndex);
    if (bWrapped)
        pFrame->SetMessageText(nID == ID_EDIT_PREV_BOOKMARK ? "Passed the first bookmark: at the last one again."
                                                           : "Passed the last bookmark: at the first one again.");
    return TRUE;
}

void CBookmarkFeature::OnBookmarks()
{
    bool bWrapped = false;
    const std::uint64_t nCaret = CaretPosition();
    // The dialog starts on the bookmark at the caret, else on the next one, else at 0 when there
    // is none.
    std::size_t nSelected = m_bookmarks.Find(nCaret);
    if (nSelected == qcore::BookmarkList::npos)
        nSelected = m_bookmarks.Next(nCaret, false, bWrapped);
    CBookmarksDlg dlg(m_bookmarks, nSelected == qcore::BookmarkList::npos ? 0 : nSelected);
    const bool bGoTo = dlg.DoModal() == IDOK;
    Changed();
    if (bGoTo && dlg.m_nGoTo < m_bookmarks.Items().size())
        GoTo(dlg.m_nGoTo);
}
