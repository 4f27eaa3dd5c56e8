/*
 * An edit box for one number, kept between two bounds and shown in a chosen base. Setting a value
 * stores base, bounds and text limit, which later typing and parsing depend on. Each edit re-reads
 * the text and updates the validity flag that picks the colours. Keys that mean an action are
 * turned into notifications to the owner window instead of reaching the edit control.
 */
#include "ValueEdit.h"

#include "core/EditRules.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CValueEdit, CEdit)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_CONTROL_REFLECT(EN_UPDATE, &CValueEdit::OnUpdate)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CValueEdit::CValueEdit()
{
    SetDefaultEditColors(FALSE);
}

CValueEdit::~CValueEdit() = default;

BOOL CValueEdit::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style = (cs.style & ~ES_LOWERCASE) | ES_UPPERCASE;
    return CEdit::PreCreateWindow(cs);
}

void CValueEdit::SetEditValue(UINT nValue, int nBase, int nRangeKind, UINT nLow, UINT nHigh)
{
    const qcore::EditBounds current = { static_cast<std::uint32_t>(m_nLow), static_cast<std::uint32_t>(m_nHigh) };
    const qcore::EditBounds bounds = qcore::EditRange(nRangeKind, nLow, nHigh, current);
    m_bWide = false;
    ShowValue(nValue, nBase, bounds.nLow, bounds.nHigh);
}

void CValueEdit::SetEditValue64(ULONGLONG nValue, int nBase, ULONGLONG nLow, ULONGLONG nHigh)
{
    m_bWide = true;
    ShowValue(nValue, nBase, std::min(nLow, nHigh), std::max(nLow, nHigh));
}

void CValueEdit::ShowValue(ULONGLONG nValue, int nBase, ULONGLONG nLow, ULONGLONG nHigh)
{
    m_nBase = nBase;
    m_nLow = nLow;
    m_nHigh = nHigh;
    // A value outside the bounds becomes the low one, not the nearest: with 0 to 255, 300 shows as
    // 0.
    m_nValue = nValue >= m_nLow && nValue <= m_nHigh ? nValue : m_nLow;
    m_nMaxChars = qcore::EditMaxChars(m_nHigh, nBase);
    // Other bases leave the style as it stands.
    if (m_hWnd && nBase == QEB_HEX)
        ModifyStyle(0, ES_UPPERCASE);
    else if (m_hWnd && nBase == QEB_ASCII)
        ModifyStyle(ES_UPPERCASE, 0);
    const std::string strText = m_bWide ? qcore::EditText64(m_nValue, nBase, m_nMaxChars)
                                        : qcore::EditText(static_cast<std::uint32_t>(m_nValue), nBase, m_nMaxChars);
    m_strText = m_strInitial = CString(strText);
    if (m_hWnd)
        SetWindowText(m_strInitial);
}

UINT CValueEdit::GetEditValue()
{
    if (m_hWnd)
        GetWindowText(m_strText);
    return qcore::ParseEditText(m_strText.str(), m_nBase);
}

ULONGLONG CValueEdit::GetEditValue64()
{
    // The window's text is copied into m_strText, which the key handlers read; without a window,
    // the text last set is parsed.
    if (m_hWnd)
        GetWindowText(m_strText);
    return m_bWide ? qcore::ParseEditText64(m_strText.str(), m_nBase) : qcore::ParseEditText(m_strText.str(), m_nBase);
}

BOOL CValueEdit::IsValueInRange()
{
    const ULONGLONG nValue = GetEditValue64();
    return m_nLow <= nValue && nValue <= m_nHigh;
}

void CValueEdit::SetEditColor(int nIndex, COLORREF cr, BOOL bRedraw)
{
    if (nIndex < 0 || nIndex >= QEC_COUNT)
        return;
    m_crEditColors[nIndex] = cr;
    // The two backgrounds also need brushes, which CtlColor hands out, so colour and brush change
    // together.
    if (nIndex == QEC_EDIT_BG) {
        m_brBack.DeleteObject();
        m_brBack.CreateSolidBrush(cr);
    } else if (nIndex == QEC_ERROR_BG) {
        m_brError.DeleteObject();
        m_brError.CreateSolidBrush(cr);
    }
    if (bRedraw && m_hWnd)
        Invalidate(TRUE);
}

void CValueEdit::SetDefaultEditColors(BOOL bRedraw)
{
    SetEditColor(QEC_EDIT_FG, ::GetSysColor(COLOR_WINDOWTEXT), FALSE);
    SetEditColor(QEC_EDIT_BG, ::GetSysColor(COLOR_WINDOW), FALSE);
    SetEditColor(QEC_ERROR_FG, RGB(255, 255, 255), FALSE);
    // Only the last call may redraw, so four changes cost one repaint.
    SetEditColor(QEC_ERROR_BG, RGB(255, 0, 0), bRedraw);
}

LRESULT CValueEdit::NotifyParent(int nAction)
{
    if (nAction < QEA_CANCEL || nAction > QEA_ASCII)
        return 0;
    // Cancel goes out whatever the text holds; any other action is dropped while the value is out
    // of range.
    if (nAction != QEA_CANCEL && !IsValueInRange())
        return 0;
    if (!m_hWnd)
        return 0;
    NMVALUEEDIT nm = {};
    nm.nValue = GetEditValue();
    nm.nAction = nAction;
    // The tests rely on the order of the action values: what lies between commit and QEA_HEX is a
    // move, and the rest switches field.
    const UINT nCode = nAction == QEA_CANCEL   ? QEN_CANCEL
                       : nAction == QEA_COMMIT ? QEN_COMMIT
                       : nAction < QEA_HEX     ? QEN_MOVE
                                               : QEN_SWITCH_FIELD;
    CWnd* pReceiver = GetOwner();
    if (!pReceiver || !::IsWindow(pReceiver->m_hWnd))
        return 0;
    // The receiver may close this box; nothing of it is touched after the call.
    return SendNotifyRecord(pReceiver->m_hWnd, nm.hdr, nCode);
}

BOOL CValueEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        const int nAction = qcore::PreTranslatedKeyAction(static_cast<unsigned>(pMsg->wParam), AfxIsKeyDown(VK_CONTROL),
                                                          AfxIsKeyDown(VK_SHIFT));
        if (nAction != QEA_NONE) {
            NotifyParent(nAction);
            // The key is consumed even if NotifyParent dropped the action. No member is touched
            // here, as the box may be gone.
            return TRUE;
        }
    }
    return CEdit::PreTranslateMessage(pMsg);
}

void CValueEdit::OnChar(UINT nChar, UINT, UINT)
{
    // Control characters such as backspace (8) skip the filter and go straight to the edit
    // control.
    if (nChar >= 32) {
        int nStart = 0, nEnd = 0;
        GetSel(nStart, nEnd);
        if (!qcore::EditAcceptsTyped(m_strText.str(), nStart, nEnd, static_cast<char>(nChar), m_nBase, m_nMaxChars))
            return;
    }
    Default();
}

void CValueEdit::OnKeyDown(UINT nChar, UINT, UINT)
{
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    const int nAction =
        qcore::EditKeyAction(nChar, AfxIsKeyDown(VK_CONTROL), AfxIsKeyDown(VK_SHIFT), nStart, nEnd, m_strText.GetLength());
    if (nAction == QEA_NONE) {
        Default();
        return;
    }
    NotifyParent(nAction);
}

void CValueEdit::OnUpdate()
{
    // EN_UPDATE arrives before the changed text is drawn, so CtlColor already sees the new state.
    // The check also refreshes m_strText for the next key.
    m_bValid = IsValueInRange();
}

HBRUSH CValueEdit::CtlColor(CDC* pDC, UINT)
{
    pDC->SetTextColor(m_crEditColors[m_bValid ? QEC_EDIT_FG : QEC_ERROR_FG]);
    pDC->SetBkColor(m_crEditColors[m_bValid ? QEC_EDIT_BG : QEC_ERROR_BG]);
    return m_bValid ? static_cast<HBRUSH>(m_brBack) : static_cast<HBRUSH>(m_brError);
}
