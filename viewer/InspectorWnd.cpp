/*
 * Builds a column of labelled edit boxes, one for each inspector type, and moves values between
 * them and the bytes held. ShowValues copies the bytes, and later rewrites, for a new order or
 * after Escape, format that copy again with qcore::Inspect. With a writer set, Enter goes the
 * other way: PreTranslateMessage catches the key, and Commit parses the text and hands the bytes
 * to the writer. Window texts are UTF-16 and the core's are UTF-8, so two helpers convert between
 * them.
 */
#include "InspectorWnd.h"

#include "Resource.h"

#include "fw/DC.h"
#include "fw/Module.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CInspectorWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_INSPECT_LITTLE_ENDIAN, &CInspectorWnd::OnOrderClicked)
    ON_BN_CLICKED(IDC_INSPECT_BIG_ENDIAN, &CInspectorWnd::OnOrderClicked)
END_MESSAGE_MAP()

namespace {
constexpr int kMargin = 6;
constexpr int kMessageLines = 3;

// The first call only measures, the second converts. The length is passed, so no terminator is
// counted; an empty text makes both calls return 0 and gives an empty string.
std::wstring Widened(const std::string& strUtf8)
{
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, strUtf8.data(), static_cast<int>(strUtf8.size()), nullptr, 0);
    std::wstring str(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, strUtf8.data(), static_cast<int>(strUtf8.size()), str.data(), n);
    return str;
}

std::string WindowTextUtf8(HWND hWnd)
{
    // The extra character is room for the terminator that GetWindowTextW writes; the resize drops
    // it again, since the returned count leaves it out.
    std::wstring str(static_cast<size_t>(::GetWindowTextLengthW(hWnd)) + 1, L'\0');
    str.resize(static_cast<size_t>(::GetWindowTextW(hWnd, str.data(), static_cast<int>(str.size()))));
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, str.data(), static_cast<int>(str.size()), nullptr, 0, nullptr, nullptr);
    std::string strUtf8(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, str.data(), static_cast<int>(str.size()), strUtf8.data(), n, nullptr, nullptr);
    return strUtf8;
}
}  // namespace

BOOL CInspectorWnd::Create(CWnd* pParentWnd, UINT nID)
{
    LPCTSTR lpszClass = AfxRegisterWndClass("QuadrilleInspector", 0, COLOR_BTNFACE);
    return CWnd::Create(lpszClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParentWnd, nID);
}

int CInspectorWnd::OnCreate(LPCREATESTRUCT)
{
    m_font = CFontHandle::Stock(DEFAULT_GUI_FONT);
    const HINSTANCE hInstance = AfxGetInstanceHandle();
    auto make = [&](LPCWSTR lpszClass, DWORD dwStyle, DWORD dwExStyle, UINT nID) {
        HWND hWnd = ::CreateWindowExW(dwExStyle, lpszClass, L"", WS_CHILD | WS_VISIBLE | dwStyle, 0, 0, 0, 0, m_hWnd,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), hInstance, nullptr);
        ::SendMessageW(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(m_font)), FALSE);
        return hWnd;
    };
    CClientDC dc(this);
    // Row height, label width and value width are all measured in this font, so it must be
    // selected first.
    CDCSelection font(dc, m_font);
    TEXTMETRICA tm = {};
    dc.GetTextMetrics(&tm);
    m_cyRow = tm.tmHeight + 8;
    // A box's index in m_hBoxes is its type code, which TypeOfBox relies on to get from a window
    // back to its type.
    for (int nType = 0; nType < QIT_COUNT; ++nType) {
        m_hLabels[nType] = make(L"STATIC", SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, 0, static_cast<UINT>(IDC_STATIC));
        ::SetWindowTextA(m_hLabels[nType], qcore::InspectorTypeName(nType));
        m_cxLabel = std::max(m_cxLabel, static_cast<int>(dc.GetTextExtent(qcore::InspectorTypeName(nType)).cx));
        m_hBoxes[nType] = make(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY, WS_EX_CLIENTEDGE, IDC_INSPECT_FIRST + nType);
    }
    m_cxLabel += kMargin;
    // Room for a GUID, the longest value.
    m_cxValue = dc.GetTextExtent("{00000000-0000-0000-0000-000000000000}").cx + 2 * kMargin;
    m_hMessage = make(L"STATIC", SS_LEFT | SS_NOPREFIX, 0, IDC_INSPECT_MESSAGE);
    const DWORD dwRadio = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
    // WS_GROUP starts a group at the first button, so checking either one clears the other.
    m_wndLittle.Create("&Little-endian", dwRadio | WS_GROUP, CRect(0, 0, 0, 0), this, IDC_INSPECT_LITTLE_ENDIAN);
    m_wndBig.Create("&Big-endian", dwRadio, CRect(0, 0, 0, 0), this, IDC_INSPECT_BIG_ENDIAN);
    for (CButton* pButton : { &m_wndLittle, &m_wndBig })
        pButton->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(m_font)));
    m_wndLittle.SetCheck(BST_CHECKED);
    return 0;
}

// Holds only after OnCreate has measured the font. The one row beyond the types is the switch's,
// and the last term is the message's lines.
CSize CInspectorWnd::GetIdealSize() const
{
    return CSize(kMargin + m_cxLabel + m_cxValue + kMargin, kMargin + m_cyRow * (QIT_COUNT + 1) + m_cyRow * kMessageLines);
}

void CInspectorWnd::OnSize(UINT, int cx, int)
{
    Layout(cx);
}

// The label width already includes a gap before the box. At a width of 300 with labels of 100,
// each radio button gets (300 - 12) / 2 = 144 and each box 300 - 12 - 100 = 188. The floors at 0
// keep a very narrow pane from giving negative widths.
void CInspectorWnd::Layout(int cx)
{
    const int cxRadio = std::max(0, (cx - 2 * kMargin) / 2);
    int y = kMargin;
    m_wndLittle.MoveWindow(kMargin, y, cxRadio, m_cyRow - 2);
    m_wndBig.MoveWindow(kMargin + cxRadio, y, cxRadio, m_cyRow - 2);
    y += m_cyRow;
    const int cxBox = std::max(0, cx - 2 * kMargin - m_cxLabel);
    for (int nType = 0; nType < QIT_COUNT; ++nType, y += m_cyRow) {
        ::MoveWindow(m_hLabels[nType], kMargin, y, m_cxLabel, m_cyRow - 2, TRUE);
        ::MoveWindow(m_hBoxes[nType], kMargin + m_cxLabel, y, cxBox, m_cyRow - 2, TRUE);
    }
    ::MoveWindow(m_hMessage, kMargin, y, std::max(0, cx - 2 * kMargin), m_cyRow * kMessageLines, TRUE);
}

void CInspectorWnd::ShowValues(const std::uint8_t* pBytes, std::uint64_t nAvailable, const qcore::CharSet& set)
{
    // The copy is cut at kInspectorBytes while m_nAvailable keeps the whole count, so that count
    // can exceed the bytes held.
    m_bytes.assign(pBytes, pBytes + std::min<std::uint64_t>(nAvailable, qcore::kInspectorBytes));
    m_nAvailable = nAvailable;
    m_set = set;
    ShowAll();
}

// Rewriting the boxes also discards text typed but not yet committed, and with it the message
// about it.
void CInspectorWnd::ShowAll()
{
    for (int nType = 0; nType < QIT_COUNT; ++nType)
        ShowValue(nType);
    ShowMessage(std::string());
}

void CInspectorWnd::ShowValue(int nType)
{
    const qcore::Inspected value = qcore::Inspect(nType, m_bytes.data(), m_nAvailable, m_bBigEndian, m_set);
    ::SetWindowTextW(m_hBoxes[nType], Widened(value.strText).c_str());
}

// Serves both callers, the code that loads the order and the click. Setting a check from code
// sends no BN_CLICKED, so this does not come back through OnOrderClicked.
void CInspectorWnd::SetBigEndian(bool bBigEndian)
{
    m_bBigEndian = bBigEndian;
    m_wndLittle.SetCheck(bBigEndian ? BST_UNCHECKED : BST_CHECKED);
    m_wndBig.SetCheck(bBigEndian ? BST_CHECKED : BST_UNCHECKED);
    ShowAll();
}

void CInspectorWnd::OnOrderClicked()
{
    SetBigEndian(m_wndBig.GetCheck() == BST_CHECKED);
}

// Call this after the window is created, since the read-only state is sent to the boxes. An empty
// writer makes them read-only again.
void CInspectorWnd::SetWriter(Writer writer)
{
    m_writer = std::move(writer);
    for (HWND hBox : m_hBoxes)
        ::SendMessageW(hBox, EM_SETREADONLY, m_writer ? FALSE : TRUE, 0);
}

std::string CInspectorWnd::GetValueText(int nType) const
{
    return WindowTextUtf8(m_hBoxes[nType]);
}

std::string CInspectorWnd::GetMessageText() const
{
    return WindowTextUtf8(m_hMessage);
}

void CInspectorWnd::ShowMessage(const std::string& strMessage)
{
    ::SetWindowTextW(m_hMessage, Widened(strMessage).c_str());
}

int CInspectorWnd::TypeOfBox(HWND hWnd) const
{
    const auto it = std::find(std::begin(m_hBoxes), std::end(m_hBoxes), hWnd);
    return it == std::end(m_hBoxes) ? -1 : static_cast<int>(it - std::begin(m_hBoxes));
}

// Needs a writer, as calling an empty std::function throws; the Enter key's case tests for one.
// Text that does not parse never reaches the writer, and a refusal from either side ends the same
// way: the reason is shown and the text is selected for retyping.
void CInspectorWnd::Commit(int nType)
{
    const qcore::ParsedBytes parsed = qcore::ParseInspected(nType, GetValueText(nType), m_bBigEndian, m_set);
    const std::string strRefused = !parsed.Ok() ? parsed.strError : m_writer(parsed.bytes);
    if (strRefused.empty()) {
        ShowMessage(std::string());
        return;
    }
    ShowMessage(strRefused);
    ::SendMessageW(m_hBoxes[nType], EM_SETSEL, 0, -1);
}

// Takes the keys before they are dispatched, so the edit box never sees those handled here.
// Messages other than a key press in one of the boxes go to the base class.
BOOL CInspectorWnd::PreTranslateMessage(MSG* pMsg)
{
    const int nType = pMsg->message == WM_KEYDOWN ? TypeOfBox(pMsg->hwnd) : -1;
    if (nType < 0)
        return CWnd::PreTranslateMessage(pMsg);
    const bool bShift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    switch (pMsg->wParam) {
    case VK_RETURN:
        if (m_writer)
            Commit(nType);
        // Enter is used up even without a writer.
        return TRUE;
    case VK_ESCAPE:
        ShowValue(nType);
        ShowMessage(std::string());
        return TRUE;
    case VK_UP:
    case VK_DOWN:
    case VK_TAB: {
        // Stepping back adds QIT_COUNT - 1 so that the sum never goes negative: with 5 boxes, back
        // from box 0 is (0 + 4) % 5 = 4, the last one.
        const bool bBack = pMsg->wParam == VK_UP || (pMsg->wParam == VK_TAB && bShift);
        ::SetFocus(m_hBoxes[(nType + (bBack ? QIT_COUNT - 1 : 1)) % QIT_COUNT]);
        return TRUE;
    }
    default:
        return CWnd::PreTranslateMessage(pMsg);
    }
}
