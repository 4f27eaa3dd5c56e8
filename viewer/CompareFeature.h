#pragma once
// Comparing the file shown with a second file of any size. File > Compare With... makes the
// second file the grid's reference, so that every value that differs from it shows in the
// changed colour; the bytes that differ are counted on a worker thread and the status bar
// says how many. Edit > Next and Previous Difference (F6, Shift+F6) select the next run of
// differing bytes, looked for on a worker thread with progress and Escape. Compare Off shows
// the file alone again. The comparison reads the document's bytes as they are now, so an
// edited byte that equals the reference again is no longer changed.
#include "FileSource.h"
#include "FolioFeature.h"
#include "FolioTask.h"

#include "core/Compare.h"
#include "core/PageCache.h"
#include "fw/CmdUI.h"

#include <memory>

class CFolioDoc;

class CCompareFeature : public CFolioFeature {
public:
    explicit CCompareFeature(CFolioView& view);
    ~CCompareFeature() override;

    void OnSourceChanged() override;

    // Compares the file shown with lpszPathName; false, reported, when that cannot be read.
    bool CompareWith(LPCTSTR lpszPathName);
    void CompareOff();
    bool IsComparing() const { return m_pCompare != nullptr; }
    // The status bar's pane: how many bytes differ, as far as the count has gone.
    CString CountText() const;

protected:
    afx_msg void OnCompareWith();
    afx_msg void OnCompareOff();
    afx_msg void OnUpdateComparing(CCmdUI* pCmdUI);
    afx_msg BOOL OnFindDifference(UINT nID);
    afx_msg void OnUpdateIndicator(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // The count as far as it went: it goes on from nReached when a jump took the worker.
    struct Count {
        enum State { pending, running, stopped, done, failed };
        State nState = pending;
        std::uint64_t nDiffering = 0;
        std::uint64_t nReached = 0;
    };

    CFolioDoc* Document() const;
    int ValueBytes() const;
    // A worker's own reads of the reference.
    std::shared_ptr<IQuadrilleSource> OpenWorkerReference() const;
    // Starts the count, or goes on with it, when it waits and no task holds the worker.
    void StartCount();
    void StartJump(bool bBackward);
    void ShowJump(const qcore::DifferenceRun& run, bool bBackward);
    // Stops the task under way and waits for it; a count's result so far is kept.
    void StopTask();
    // Adds what the count task found; bEnded when the task ended on its own or by Escape.
    void TakeCount(bool bEnded);
    // The count begins again: the bytes or the reference changed.
    void Recount();

    std::shared_ptr<CFileSource> m_pReferenceFile;
    std::unique_ptr<qcore::PageCache> m_pReferenceCache;  // the grid's reads of it
    std::unique_ptr<qcore::CompareSource> m_pCompare;
    std::unique_ptr<CFolioTask> m_pTask;
    std::shared_ptr<qcore::DifferenceCount> m_pCountResult;  // while a count task exists
    Count m_count;
    bool m_bJumping = false;
    // The values the last jump selected: the next one starts after them.
    LONGLONG m_nJumpFirst = -1;
    LONGLONG m_nJumpLast = -1;
    UINT_PTR m_nIdleCookie = 0;
};
