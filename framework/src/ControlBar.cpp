#include "fw/ControlBars.h"

#include "fw/Frame.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

CControlBar::~CControlBar()
{
    if (m_pFrame)
        m_pFrame->RemoveControlBar(this);
}

DWORD CControlBar::SplitBarStyle(DWORD dwStyle)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    // The bar places itself where the frame puts it; comctl32 must not move or size it.
    return (dwStyle & ~CBRS_ALL) | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NORESIZE | CCS_NODIVIDER;
}

void CControlBar::RegisterWithFrame()
{
    CWnd* pParent = FromHandlePermanent(::GetParent(m_hWnd));
    if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        m_pFrame = static_cast<CFrameWnd*>(pParent);
        m_pFrame->AddControlBar(this);
    }
}
