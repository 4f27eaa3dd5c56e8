// The tooltip: one tool over the client area, its text the expanded format for the value under
// the mouse, rebuilt only when the pointer reaches another value.
#include "QuadrilleCtrl.h"

#include "core/TooltipFormat.h"

namespace {
constexpr UINT_PTR kToolId = 1;
constexpr int kTipWidth = 400;
}  // namespace

void CQuadrilleCtrl::EnsureTooltip()
{
    if (m_wndToolTip.m_hWnd || !m_hWnd)
        return;
    if (!m_wndToolTip.Create(this))
        return;
    // A pop-up's owner is made the top-level window; the tooltip's notifications (custom draw)
    // belong to this control, so it is made the owner again.
    ::SetWindowLongPtrA(m_wndToolTip.m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(m_hWnd));
    m_wndToolTip.Activate(TRUE);
    m_wndToolTip.SetMaxTipWidth(kTipWidth);
}

void CQuadrilleCtrl::SetTooltipFormat(const CString& strFormat, BOOL bActivate)
{
    EnsureTooltip();
    m_strTooltipFormat = strFormat;
    if (!m_wndToolTip.m_hWnd)
        return;
    if (m_wndToolTip.GetToolCount() == 0) {
        CRect rcClient;
        GetClientRect(&rcClient);
        m_wndToolTip.AddTool(this, "", &rcClient, kToolId);
    }
    m_wndToolTip.Activate(!strFormat.IsEmpty() && bActivate);
}

void CQuadrilleCtrl::SetTooltipFormat(UINT nStringId, BOOL bActivate)
{
    char szFormat[1024] = {};
    ::LoadStringA(AfxGetResourceHandle(), nStringId, szFormat, sizeof(szFormat));
    SetTooltipFormat(CString(szFormat), bActivate);
}

void CQuadrilleCtrl::ActivateTooltip(BOOL bActivate)
{
    if (m_wndToolTip.m_hWnd && m_wndToolTip.GetToolCount() > 0)
        m_wndToolTip.Activate(bActivate);
}

CToolTipCtrl* CQuadrilleCtrl::GetTooltipCtrl()
{
    EnsureTooltip();
    return &m_wndToolTip;
}

CString CQuadrilleCtrl::BuildTooltipText(int nIndex) const
{
    const qcore::TooltipSource source = { m_pData, m_nByteCount, m_dwGridStyle, m_chSpecial,
                                          m_nFieldDigits[QCF_ADDRESS] };
    return CString(qcore::ExpandTooltip(m_strTooltipFormat.str(), nIndex, source));
}

void CQuadrilleCtrl::UpdateTooltip()
{
    if (!m_wndToolTip.m_hWnd) {
        m_nTipIndex = -1;
        return;
    }
    if (m_nHoverIndex >= 0 && IsValueCellPart(m_nHoverPart)) {
        if (m_nHoverIndex == m_nTipIndex) {
            m_wndToolTip.Activate(TRUE);
            return;
        }
        m_wndToolTip.Activate(FALSE);
        m_wndToolTip.UpdateTipText(BuildTooltipText(m_nHoverIndex), this, kToolId);
        m_nTipIndex = m_nHoverIndex;
        return;
    }
    m_wndToolTip.UpdateTipText("", this, kToolId);
    m_wndToolTip.Activate(FALSE);
    m_nTipIndex = -1;
}
