#include "StatisticsFeature.h"

#include "FolioDoc.h"
#include "FolioView.h"
#include "Resource.h"

#include "fw/DC.h"
#include "fw/MessageLoop.h"

#include <algorithm>
#include <utility>

BEGIN_MESSAGE_MAP(CStatisticsFeature, CFolioFeature)
    ON_COMMAND(ID_VIEW_STATISTICS, &CStatisticsFeature::OnViewStatistics)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATISTICS, &CStatisticsFeature::OnUpdateViewStatistics)
    ON_COMMAND(ID_STATISTICS_LOG_SCALE, &CStatisticsFeature::OnLogScale)
    ON_COMMAND(ID_STATISTICS_LINEAR_SCALE, &CStatisticsFeature::OnLinearScale)
    ON_UPDATE_COMMAND_UI_RANGE(ID_STATISTICS_LOG_SCALE, ID_STATISTICS_LINEAR_SCALE, &CStatisticsFeature::OnUpdateScale)
    ON_COMMAND(ID_STATISTICS_COUNT_AGAIN, &CStatisticsFeature::OnCountAgain)
    ON_UPDATE_COMMAND_UI(ID_STATISTICS_COUNT_AGAIN, &CStatisticsFeature::OnUpdatePaneCommand)
END_MESSAGE_MAP()

namespace {
// A selection this short is counted at once, in less time than a frame takes to draw.
constexpr std::uint64_t kAtOnceBytes = std::uint64_t(1) << 20;
// The shortest slice of the strip: fewer bytes than the 256 values say little of how varied
// they are (a single byte has no entropy), so a short file has fewer slices than pixels, and
// one shorter than a slice is one slice.
constexpr std::uint64_t kLeastSliceBytes = 1024;

// The slices a strip of nWidth pixels along nLength bytes wants: one a pixel, if they are long
// enough.
std::uint32_t SlicesWanted(int nWidth, std::uint64_t nLength)
{
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(std::max(nWidth, 1), std::max<std::uint64_t>(nLength / kLeastSliceBytes, 1)));
}
}  // namespace

CStatisticsFeature::CStatisticsFeature(CFolioView& view) : CFolioFeature(view) {}

CStatisticsFeature::~CStatisticsFeature()
{
    if (m_nIdleCookie)
        AfxRemoveIdleHandler(m_nIdleCookie);
}

CFrameWnd* CStatisticsFeature::Frame() const
{
    return m_view.m_hWnd ? m_view.GetParentFrame() : nullptr;
}

bool CStatisticsFeature::IsShown() const
{
    CFrameWnd* pFrame = Frame();
    return m_pPane && m_pPane->m_hWnd && pFrame && pFrame->IsControlBarVisible(m_pPane.get());
}

bool CStatisticsFeature::MakePane()
{
    CFrameWnd* pFrame = Frame();
    if (!pFrame)
        return false;
    auto pPane = std::make_unique<CPaneBar>();
    const CSize size(::MulDiv(300, AfxGetScreenDpi(LOGPIXELSX), 96), ::MulDiv(260, AfxGetScreenDpi(LOGPIXELSY), 96));
    if (!pPane->Create(pFrame, "Statistics", IDC_STATISTICS_PANE, size, AFX_IDW_DOCKBAR_RIGHT))
        return false;
    auto pPictures = std::make_unique<CStatisticsWnd>(static_cast<CStatisticsWnd::IOwner&>(*this));
    if (!pPictures->Create(pPane.get(), IDC_STATISTICS_PICTURES))
        return false;
    pPane->SetContent(pPictures.get());
    m_pTask = std::make_unique<CFolioTask>(pFrame);
    m_pPane = std::move(pPane);
    m_pPictures = std::move(pPictures);
    m_nIdleCookie = AfxAddIdleHandler([this] { OnIdle(); });
    return true;
}

void CStatisticsFeature::OnViewStatistics()
{
    if (!m_pPane && !MakePane())
        return;
    Frame()->ShowControlBar(m_pPane.get(), !IsShown(), FALSE);
}

void CStatisticsFeature::OnUpdateViewStatistics(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(IsShown());
}

void CStatisticsFeature::OnLogScale()
{
    m_pPictures->SetLogScale(true);
}

void CStatisticsFeature::OnLinearScale()
{
    m_pPictures->SetLogScale(false);
}

void CStatisticsFeature::OnUpdateScale(CCmdUI* pCmdUI)
{
    OnUpdatePaneCommand(pCmdUI);
    if (m_pPictures)
        pCmdUI->SetCheck(m_pPictures->IsLogScale() == (pCmdUI->m_nID == ID_STATISTICS_LOG_SCALE));
}

void CStatisticsFeature::OnCountAgain()
{
    WantAll();
}

void CStatisticsFeature::OnUpdatePaneCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsShown());
}

void CStatisticsFeature::OnContextMenu(CPoint ptScreen)
{
    CMenu menu;
    if (menu.LoadMenu(IDR_STATISTICS))
        menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, Frame());
}

std::uint64_t CStatisticsFeature::BytesPerValue() const
{
    const CQuadrilleCtrl* pGrid = m_view.GetGrid();
    return pGrid && (pGrid->GetGridStyle() & QCS_WORD_DATA) ? 2 : 1;
}

void CStatisticsFeature::OnStripClicked(std::uint64_t nPosition)
{
    // The row holding the byte clicked goes to the top.
    if (CQuadrilleCtrl* pGrid = m_view.GetGrid())
        pGrid->SetTopIndex64(static_cast<LONGLONG>(nPosition / BytesPerValue()), TRUE);
}

void CStatisticsFeature::WantAll()
{
    if (m_nCounting != Count::none)
        DropCount();
    m_bFileWanted = true;
    m_nSelFirst = m_nSelLength = 0;  // the next idle finds the selection again
    m_bSelWanted = false;
}

void CStatisticsFeature::OnSourceChanged()
{
    WantAll();
    if (m_pPictures) {
        m_pPictures->SetFileFigures(CStatisticsWnd::Figures());
        m_pPictures->SetSelectionFigures(CStatisticsWnd::Figures());
    }
}

void CStatisticsFeature::OnBytesChanged()
{
    // Edits come in bursts: the count waits until they settle.
    WantAll();
    if (m_pPictures) {
        m_bWaiting = true;
        m_pPictures->MarkOutdated();
        m_pPictures->DelayRecount();
    }
}

void CStatisticsFeature::OnRecountDue()
{
    m_bWaiting = false;
    // A strip of another width wants as many slices: one a pixel.
    const CStatisticsWnd::Figures& file = m_pPictures->GetFileFigures();
    if (file.nState == CStatisticsWnd::Figures::none || m_nFileSlices == SlicesWanted(m_pPictures->GetStripRect().Width(), file.nLength))
        return;
    if (m_nCounting == Count::file)
        DropCount();
    else
        m_bFileWanted = true;
}

void CStatisticsFeature::DropCount()
{
    m_bDropping = true;
    if (m_nCounting == Count::file)
        m_bFileWanted = true;
    else
        m_bSelWanted = true;
    m_pTask->Cancel();
}

void CStatisticsFeature::OnIdle()
{
    CQuadrilleCtrl* pGrid = m_view.GetGrid();
    auto* pDoc = dynamic_cast<CFolioDoc*>(m_view.GetDocument());
    if (!pGrid || !pDoc || !m_pPictures->m_hWnd)
        return;
    const std::uint64_t nBytes = BytesPerValue(), nSize = pDoc->GetSource().GetSize();
    const std::uint64_t nTop = static_cast<std::uint64_t>(pGrid->GetTopIndex64()) * nBytes;
    m_pPictures->SetShownBytes(nTop, std::min(nSize, nTop + static_cast<std::uint64_t>(pGrid->GetValuesPerPage()) * nBytes));
    if (!IsShown()) {
        // Closed or put aside (a preview): what was being counted is counted when it is back.
        if (m_nCounting != Count::none && !m_bDropping)
            DropCount();
        return;
    }

    LONGLONG nFirst = 0, nLast = 0;
    pGrid->GetSelection64(nFirst, nLast);
    const std::uint64_t nSelFirst = std::min(static_cast<std::uint64_t>(nFirst) * nBytes, nSize);
    const std::uint64_t nSelEnd = std::min(static_cast<std::uint64_t>(nLast + 1) * nBytes, nSize);
    const std::uint64_t nSelLength = nLast > nFirst ? nSelEnd - nSelFirst : 0;
    if (nSelFirst != m_nSelFirst || nSelLength != m_nSelLength) {
        if (m_nCounting == Count::selection && !m_bDropping)
            DropCount();
        m_nSelFirst = nSelFirst;
        m_nSelLength = nSelLength;
        m_bSelWanted = nSelLength > 0;
        if (!m_bSelWanted)
            m_pPictures->SetSelectionFigures(CStatisticsWnd::Figures());
    }

    // A short selection now, beside any count; the rest one at a time.
    if (m_bSelWanted && m_nSelLength <= kAtOnceBytes)
        StartCount(Count::selection, m_nSelFirst, m_nSelLength);
    if (m_nCounting != Count::none || m_bWaiting)
        return;
    if (m_bFileWanted)
        StartCount(Count::file, 0, nSize);
    else if (m_bSelWanted)
        StartCount(Count::selection, m_nSelFirst, m_nSelLength);
}

void CStatisticsFeature::StartCount(Count nCount, std::uint64_t nFirst, std::uint64_t nLength)
{
    const CFolioDoc& doc = static_cast<const CFolioDoc&>(*m_view.GetDocument());
    const bool bFile = nCount == Count::file;
    const std::uint32_t nSlices = bFile ? SlicesWanted(m_pPictures->GetStripRect().Width(), nLength) : 0;
    auto pPass = std::make_shared<CStatisticsPass>(doc, nFirst, nLength, nSlices);
    if (!bFile && nLength <= kAtOnceBytes) {
        m_bSelWanted = false;
        pPass->Run(nullptr);
        ShowFigures(nCount, *pPass, true);
        return;
    }
    CString strWhat;
    strWhat.Format(bFile ? "Counting the bytes of %s..." : "Counting the selected bytes of %s...",
                   static_cast<LPCTSTR>(doc.GetTitle()));
    auto work = [pPass](ITaskProgress& progress) { pPass->Run(&progress); };
    // The end only takes the figures; the next count starts at idle, so that a save which
    // stopped this one starts nothing else while it runs.
    auto done = [this, nCount, pPass](bool bCompleted) {
        m_nCounting = Count::none;
        if (!std::exchange(m_bDropping, false))
            ShowFigures(nCount, *pPass, bCompleted);
    };
    if (!m_pTask->Start(strWhat, work, done))
        return;  // another task runs: a later idle tries again
    m_nCounting = nCount;
    (bFile ? m_bFileWanted : m_bSelWanted) = false;
    CStatisticsWnd::Figures figures;
    figures.nState = CStatisticsWnd::Figures::counting;
    figures.nFirst = nFirst;
    figures.nLength = nLength;
    if (bFile) {
        m_nFileSlices = nSlices;
        m_pPictures->SetFileFigures(figures);
    } else {
        m_pPictures->SetSelectionFigures(figures);
    }
}

void CStatisticsFeature::ShowFigures(Count nCount, const CStatisticsPass& pass, bool bCompleted)
{
    CStatisticsWnd::Figures figures;
    figures.nState = CStatisticsWnd::Figures::counted;
    figures.stats = pass.GetResult();
    figures.nFirst = pass.GetFirst();
    figures.nLength = figures.stats.slices.nLength;
    // A failure has been reported: what it left is shown as stopped.
    if (!bCompleted && figures.stats.nStatus == qcore::ByteStatistics::done)
        figures.stats.nStatus = qcore::ByteStatistics::cancelled;
    if (nCount == Count::file)
        m_pPictures->SetFileFigures(figures);
    else
        m_pPictures->SetSelectionFigures(figures);
}
