/*
 * Keeps the inspector in step with the caret by polling: an idle handler, registered for the
 * feature's whole life, takes a snapshot of position, bytes and character set and passes it to the
 * window only when it differs from the last one shown. The menu command makes the pane on first
 * use and afterwards shows or hides it. The byte order is loaded when the pane is made and saved
 * when an idle pass finds the switch changed.
 */
#include "InspectorFeature.h"

#include "FolioView.h"
#include "ReadingSettings.h"
#include "Resource.h"

#include "fw/Frame.h"
#include "fw/MessageLoop.h"

#include <algorithm>
#include <cstring>

BEGIN_MESSAGE_MAP(CInspectorFeature, CFolioFeature)
    ON_COMMAND(ID_VIEW_INSPECTOR, &CInspectorFeature::OnViewInspector)
    ON_UPDATE_COMMAND_UI(ID_VIEW_INSPECTOR, &CInspectorFeature::OnUpdateViewInspector)
END_MESSAGE_MAP()

namespace {
constexpr UINT kPaneId = IDC_INSPECTOR_PANE;
constexpr UINT kWindowId = 1;
}  // namespace

// The byte order is not compared, as the window rewrites its boxes itself when the order switches.
// Comparing the whole array relies on each snapshot starting zeroed.
bool CInspectorFeature::Shown::operator==(const Shown& o) const
{
    return nPosition == o.nPosition && nAvailable == o.nAvailable && nCharSet == o.nCharSet &&
           std::memcmp(bytes, o.bytes, sizeof(bytes)) == 0;
}

CInspectorFeature::CInspectorFeature(CFolioView& view) : CFolioFeature(view)
{
    m_nIdleCookie = AfxAddIdleHandler([this] { Refresh(); });
}

CInspectorFeature::~CInspectorFeature()
{
    // The handler captures this, so it must go before the members it reads.
    AfxRemoveIdleHandler(m_nIdleCookie);
}

bool CInspectorFeature::CreatePane()
{
    if (m_pane.m_hWnd)
        return true;
    CFrameWnd* pFrame = m_view.GetParentFrame();
    if (!pFrame || !m_pane.Create(pFrame, "Data Inspector", kPaneId, CSize(360, 480), AFX_IDW_DOCKBAR_RIGHT))
        return false;
    if (!m_wndInspector.Create(&m_pane, kWindowId)) {
        // A pane without its content must not stay, or the test at the top would take it for
        // finished.
        m_pane.DestroyWindow();
        return false;
    }
    m_pane.SetContent(&m_wndInspector);
    // Wide enough for every value beside its name; on a side the height is the frame's.
    const CSize sizeIdeal = m_wndInspector.GetIdealSize();
    m_pane.SetPaneSize(CSize(sizeIdeal.cx + 2 * ::GetSystemMetrics(SM_CXEDGE) + 4, sizeIdeal.cy));
    m_wndInspector.SetBigEndian(CReadingSettings::LoadBigEndian());
    // Matches the loaded order, so Refresh does not take it for a change and save it again.
    m_bBigEndian = m_wndInspector.IsBigEndian();
    m_shown = Shown();
    return true;
}

void CInspectorFeature::OnViewInspector()
{
    if (!CreatePane())
        return;
    CFrameWnd* pFrame = m_view.GetParentFrame();
    const bool bShow = !IsShown();
    pFrame->ShowControlBar(&m_pane, bShow, FALSE);
    // Refresh does nothing while the pane is hidden, so it has to catch up here.
    if (bShow)
        Refresh();
}

void CInspectorFeature::OnUpdateViewInspector(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(IsShown());
}

void CInspectorFeature::Refresh()
{
    CQuadrilleCtrl* pGrid = m_view.GetGrid();
    if (!IsShown() || !pGrid || !pGrid->m_hWnd)
        return;
    // This comes before the comparison below, because a switch of order alone leaves the snapshot
    // equal and would return there.
    if (m_wndInspector.IsBigEndian() != m_bBigEndian) {
        m_bBigEndian = m_wndInspector.IsBigEndian();
        CReadingSettings::SaveBigEndian(m_bBigEndian);
    }
    // The caret is the selection's first value; a word's bytes begin at twice its index.
    LONGLONG nFirst = 0, nLast = 0;
    pGrid->GetSelection64(nFirst, nLast);
    const std::uint64_t nValueBytes = (pGrid->GetGridStyle() & QCS_WORD_DATA) ? 2 : 1;
    Shown now;
    now.nPosition = static_cast<std::uint64_t>(std::max<LONGLONG>(nFirst, 0)) * nValueBytes;
    now.nCharSet = pGrid->GetCharSet();
    if (IQuadrilleSource* pSource = pGrid->GetSource()) {
        const std::uint64_t nSize = pSource->GetSize();
        // With 100 bytes and the caret at 98, nWanted is 2; at or past the end it is 0. Far from
        // the end the read stops at the buffer's size, while nAvailable keeps the full remainder.
        const std::uint64_t nWanted = nSize > now.nPosition ? nSize - now.nPosition : 0;
        const auto nRead = pSource->Read(now.nPosition, now.bytes, static_cast<std::size_t>(std::min<std::uint64_t>(nWanted, sizeof(now.bytes))));
        // Bytes that could not be read are not there to be read as a value.
        now.nAvailable = nRead < std::min<std::uint64_t>(nWanted, sizeof(now.bytes)) ? nRead : nWanted;
    }
    if (now == m_shown)
        return;
    m_shown = now;
    m_wndInspector.ShowValues(now.bytes, now.nAvailable, pGrid->GetCharSetTable());
}
