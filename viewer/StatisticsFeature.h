#pragma once
// CStatisticsFeature: View > Statistics, a pane beside the grid with the pictures of the bytes
// (CStatisticsWnd): the histogram of the selection or of the whole file, and the entropy strip
// along the file. While the pane is shown its figures are counted in the background on the
// document's worker sources, a thread a core, with progress in the status bar and Escape to
// stop; a new source, bytes changed in place, a new selection or a strip of another width
// count them again. A selection of up to a megabyte is counted at once.
#include "FolioFeature.h"
#include "FolioTask.h"
#include "StatisticsPass.h"
#include "StatisticsWnd.h"

#include "fw/PaneBar.h"

#include <memory>

class CStatisticsFeature : public CFolioFeature, private CStatisticsWnd::IOwner {
public:
    explicit CStatisticsFeature(CFolioView& view);
    ~CStatisticsFeature() override;

    void OnSourceChanged() override;
    void OnBytesChanged() override;

protected:
    afx_msg void OnViewStatistics();
    afx_msg void OnUpdateViewStatistics(CCmdUI* pCmdUI);
    afx_msg void OnLogScale();
    afx_msg void OnLinearScale();
    afx_msg void OnUpdateScale(CCmdUI* pCmdUI);
    afx_msg void OnCountAgain();
    afx_msg void OnUpdatePaneCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // What a count is of.
    enum class Count { none, file, selection };

    void OnStripClicked(std::uint64_t nPosition) override;
    void OnRecountDue() override;
    void OnContextMenu(CPoint ptScreen) override;

    CFrameWnd* Frame() const;
    bool IsShown() const;
    bool MakePane();
    // At idle: the shown rows and the selection as the grid has them now, then the next count.
    void OnIdle();
    void StartCount(Count nCount, std::uint64_t nFirst, std::uint64_t nLength);
    void ShowFigures(Count nCount, const CStatisticsPass& pass, bool bCompleted);
    // Stops the count under way: its figures are dropped, and it is counted again.
    void DropCount();
    // The whole file and the selection are to be counted again.
    void WantAll();
    // The bytes a value of the grid takes: 2 for words.
    std::uint64_t BytesPerValue() const;

    std::unique_ptr<CPaneBar> m_pPane;
    std::unique_ptr<CStatisticsWnd> m_pPictures;
    std::unique_ptr<CFolioTask> m_pTask;
    UINT_PTR m_nIdleCookie = 0;
    Count m_nCounting = Count::none;
    bool m_bDropping = false;    // the count under way was stopped here, not by the user
    bool m_bWaiting = false;     // no count until the pictures say it is due
    bool m_bFileWanted = true;   // the file is to be counted
    bool m_bSelWanted = false;   // the selection is to be counted
    std::uint32_t m_nFileSlices = 0;  // of the file's count under way or shown
    // The selection the pictures are for, in bytes (none with a length of 0).
    std::uint64_t m_nSelFirst = 0;
    std::uint64_t m_nSelLength = 0;
};
