/*
 * Presents the grid to screen readers and other accessibility clients as a table whose children
 * are the values on the current page. OnGetObject makes the accessible object at the first request
 * and hands it out; a call on a child passes through Check, is turned into a value index by the
 * control, and is answered from the grid's state, while window matters go to the system's standard
 * object. Child identifiers count from 1 at the top value, so the same identifier means another
 * value after a scroll. ReportCaret and ReportValueChange raise events with these identifiers, and
 * Disconnect cuts the object from the grid while clients may still hold it.
 */
#include "QuadrilleAccessible.h"

#include "QuadrilleCtrl.h"
#include "core/AccessibleText.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace {
// Measures first, then converts into a buffer of that size. For an empty text both conversions
// give 0 and the result is an empty BSTR, not a null one. Whoever receives the BSTR frees it.
BSTR Utf8ToBstr(const std::string& strText)
{
    const int nLength = ::MultiByteToWideChar(CP_UTF8, 0, strText.data(), static_cast<int>(strText.size()), nullptr, 0);
    std::wstring strWide(static_cast<size_t>(nLength), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, strText.data(), static_cast<int>(strText.size()), strWide.data(), nLength);
    return ::SysAllocStringLen(strWide.data(), static_cast<UINT>(strWide.size()));
}

// A null BSTR can mean but one thing here, that the allocation failed, since an empty text still
// gives a BSTR.
HRESULT ReturnText(const std::string& strText, BSTR* pszText)
{
    *pszText = Utf8ToBstr(strText);
    return *pszText ? S_OK : E_OUTOFMEMORY;
}

// Overwrites the variant without clearing it, so it must not hold anything that needs freeing.
void SetChild(VARIANT* pvar, LONG nChild)
{
    pvar->vt = VT_I4;
    pvar->lVal = nChild;
}

// The selected children when there are several: an enumeration of their identifiers.
class CChildEnum final : public IEnumVARIANT {
public:
    // Takes its own copy of the identifiers, so a later change of the selection does not alter an
    // enumeration under way.
    explicit CChildEnum(std::vector<LONG> children, size_t nNext = 0) : m_children(std::move(children)), m_nNext(nNext) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid != __uuidof(IUnknown) && riid != __uuidof(IEnumVARIANT)) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = static_cast<IEnumVARIANT*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG nRefs = ::InterlockedDecrement(&m_nRefs);
        if (nRefs == 0)
            delete this;
        return static_cast<ULONG>(nRefs);
    }
    // Hands out as many as are left and says S_FALSE when that is fewer than asked: with 3
    // children and 2 already read, a request for 2 fetches 1. The count may go unasked with a null
    // pointer.
    HRESULT STDMETHODCALLTYPE Next(ULONG celt, VARIANT* rgVar, ULONG* pCeltFetched) override
    {
        ULONG nFetched = 0;
        for (; nFetched < celt && m_nNext < m_children.size(); ++nFetched)
            SetChild(&rgVar[nFetched], m_children[m_nNext++]);
        if (pCeltFetched)
            *pCeltFetched = nFetched;
        return nFetched == celt ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG celt) override
    {
        // m_nNext does not pass the size, so this difference cannot wrap. Skipping 5 with 3 left
        // stops at the end and returns S_FALSE.
        const size_t nLeft = m_children.size() - m_nNext;
        m_nNext += std::min<size_t>(celt, nLeft);
        return celt <= nLeft ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override
    {
        m_nNext = 0;
        return S_OK;
    }
    // The copy goes on from the same position, then moves independently, and its first reference
    // belongs to the caller.
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** ppEnum) override
    {
        *ppEnum = new (std::nothrow) CChildEnum(m_children, m_nNext);
        return *ppEnum ? S_OK : E_OUTOFMEMORY;
    }

private:
    // Private, so that the object goes through Release and cannot be deleted or put on the stack
    // from outside.
    ~CChildEnum() = default;
    // Starts at the creator's own reference, which get_accSelection and Clone pass on to the
    // client without an AddRef.
    LONG m_nRefs = 1;
    std::vector<LONG> m_children;
    size_t m_nNext;
};
}  // namespace

CGridAccessible::CGridAccessible(CQuadrilleCtrl& grid) : m_pGrid(&grid)
{
    // Without the standard object the grid still answers for itself and its values.
    void* pStandard = nullptr;
    if (SUCCEEDED(::CreateStdAccessibleObject(grid.m_hWnd, OBJID_CLIENT, __uuidof(IAccessible), &pStandard)))
        m_pStandard.reset(static_cast<IAccessible*>(pStandard));
}

CGridAccessible::~CGridAccessible() = default;

// Clients can hold references for longer than the window lives. With m_pGrid null, the methods
// that need the grid answer CO_E_OBJNOTCONNECTED instead of reaching into it.
void CGridAccessible::Disconnect()
{
    m_pGrid = nullptr;
    m_pStandard.reset();
}

// Uses m_pGrid untested, as ValueOf and ValuePart do: callers go through Check or test the pointer
// first.
LONG CGridAccessible::ShownCount() const
{
    return m_pGrid->AccessibleChildCount();
}

LONGLONG CGridAccessible::ValueOf(LONG nChild) const
{
    return m_pGrid->AccessibleValueOf(nChild);
}

// The gate for calls that name a child. It tests the grid before ValueOf uses it, takes
// identifiers as VT_I4 alone, and sets nChild on success only. An identifier that was valid before
// a scroll to the last, shorter page can fail here.
HRESULT CGridAccessible::Check(const VARIANT& varChild, LONG& nChild) const
{
    if (!m_pGrid)
        return CO_E_OBJNOTCONNECTED;
    if (varChild.vt != VT_I4 || (varChild.lVal != CHILDID_SELF && ValueOf(varChild.lVal) < 0))
        return E_INVALIDARG;
    nChild = varChild.lVal;
    return S_OK;
}

// One field stands for the whole value when it is located or edited: the first one shown, from
// QCF_HEX to QCF_ASCII. The sum relies on the part codes following QCH_ADDRESS in the order of the
// fields. QCH_NONE means that none of them is shown.
int CGridAccessible::ValuePart() const
{
    for (int nField = QCF_HEX; nField <= QCF_ASCII; ++nField) {
        if (m_pGrid->GetGridStyle() & FieldBit(nField))
            return QCH_ADDRESS + nField;
    }
    return QCH_NONE;
}

HRESULT CGridAccessible::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    // The three interfaces form one line of inheritance, so a single pointer serves them all.
    if (riid != __uuidof(IUnknown) && riid != __uuidof(IDispatch) && riid != __uuidof(IAccessible)) {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    *ppv = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
}

ULONG CGridAccessible::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs));
}

ULONG CGridAccessible::Release()
{
    const LONG nRefs = ::InterlockedDecrement(&m_nRefs);
    if (nRefs == 0)
        delete this;
    return static_cast<ULONG>(nRefs);
}

// Reports no type information, in keeping with the E_NOTIMPL of the other IDispatch methods:
// clients have to call through IAccessible's own table.
HRESULT CGridAccessible::GetTypeInfoCount(UINT* pctinfo)
{
    *pctinfo = 0;
    return S_OK;
}

HRESULT CGridAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    *ppTInfo = nullptr;
    return E_NOTIMPL;
}

HRESULT CGridAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT CGridAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// The parent is the window's affair, so the standard object names it; without that object there is
// no answer to give, which S_FALSE says.
HRESULT CGridAccessible::get_accParent(IDispatch** ppdispParent)
{
    *ppdispParent = nullptr;
    if (!m_pGrid)
        return CO_E_OBJNOTCONNECTED;
    return m_pStandard ? m_pStandard->get_accParent(ppdispParent) : S_FALSE;
}

HRESULT CGridAccessible::get_accChildCount(long* pcountChildren)
{
    *pcountChildren = 0;
    if (!m_pGrid)
        return CO_E_OBJNOTCONNECTED;
    *pcountChildren = ShownCount();
    return S_OK;
}

HRESULT CGridAccessible::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    *ppdispChild = nullptr;
    LONG nChild;
    const HRESULT hr = Check(varChild, nChild);
    // The values are simple elements, which their parent answers for.
    return FAILED(hr) ? hr : nChild == CHILDID_SELF ? E_INVALIDARG : S_FALSE;
}

HRESULT CGridAccessible::get_accName(VARIANT varChild, BSTR* pszName)
{
    *pszName = nullptr;
    LONG nChild;
    if (const HRESULT hr = Check(varChild, nChild); FAILED(hr))
        return hr;
    // The grid's own name is the window's, from the standard object; a value's name is composed
    // from its SpokenValue.
    if (nChild == CHILDID_SELF)
        return m_pStandard ? m_pStandard->get_accName(varChild, pszName) : S_FALSE;
    return ReturnText(qcore::SpokenName(m_pGrid->SpokenValueOf(ValueOf(nChild))), pszName);
}

HRESULT CGridAccessible::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    *pszValue = nullptr;
    LONG nChild;
    if (const HRESULT hr = Check(varChild, nChild); FAILED(hr))
        return hr;
    if (nChild != CHILDID_SELF)
        return ReturnText(qcore::SpokenValueText(m_pGrid->SpokenValueOf(ValueOf(nChild))), pszValue);
    // An empty grid has no selection to describe, and no value for SpokenValueOf to look up.
    if (m_pGrid->GetValueCount64() == 0)
        return S_FALSE;
    LONGLONG nFirst, nLast;
    m_pGrid->GetSelection64(nFirst, nLast);
    const qcore::SpokenValue first = m_pGrid->SpokenValueOf(nFirst);
    // The grid's own value is its selection, as both end addresses and a count with both ends
    // included: values 4 to 9 make 9 - 4 + 1 = 6.
    return ReturnText(qcore::SpokenSelection(first.nAddress, m_pGrid->SpokenValueOf(nLast).nAddress, nLast - nFirst + 1,
                                             first.nAddressDigits),
                      pszValue);
}

// Shared by the texts that the window alone can have; the caller picks the IAccessible method to
// forward to. A valid child gets S_FALSE, an invalid one the error from Check.
HRESULT CGridAccessible::WindowText(const VARIANT& varChild, BSTR* pszText,
                                    HRESULT (STDMETHODCALLTYPE IAccessible::*pfnText)(VARIANT, BSTR*)) const
{
    *pszText = nullptr;
    LONG nChild;
    const HRESULT hr = Check(varChild, nChild);
    if (FAILED(hr) || nChild != CHILDID_SELF || !m_pStandard)
        return FAILED(hr) ? hr : S_FALSE;
    return (m_pStandard.get()->*pfnText)(varChild, pszText);
}

HRESULT CGridAccessible::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    return WindowText(varChild, pszDescription, &IAccessible::get_accDescription);
}

HRESULT CGridAccessible::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    ::VariantInit(pvarRole);
    LONG nChild;
    if (const HRESULT hr = Check(varChild, nChild); FAILED(hr))
        return hr;
    SetChild(pvarRole, nChild == CHILDID_SELF ? ROLE_SYSTEM_TABLE : ROLE_SYSTEM_CELL);
    return S_OK;
}

HRESULT CGridAccessible::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    ::VariantInit(pvarState);
    LONG nChild;
    if (const HRESULT hr = Check(varChild, nChild); FAILED(hr))
        return hr;
    // Being read-only holds for the grid and its values alike, so it is set before the two cases
    // part.
    LONG nState = m_pGrid->IsReadOnly() ? STATE_SYSTEM_READONLY : 0;
    if (nChild == CHILDID_SELF) {
        // Focused, focusable, unavailable and invisible are the window's.
        VARIANT varWindow;
        ::VariantInit(&varWindow);
        // The variant's type is tested before lVal is read, as the union could hold something
        // else. If the call fails, the state goes without the window's flags.
        if (m_pStandard && SUCCEEDED(m_pStandard->get_accState(varChild, &varWindow)) && varWindow.vt == VT_I4)
            nState |= varWindow.lVal;
        if (m_pGrid->IsSelecting())
            nState |= STATE_SYSTEM_MULTISELECTABLE | STATE_SYSTEM_EXTSELECTABLE;
    } else {
        const LONGLONG nIndex = ValueOf(nChild);
        nState |= STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
        if (m_pGrid->IsSelected64(nIndex))
            nState |= STATE_SYSTEM_SELECTED;
        // At most one value has the focus, the moving end of the selection: with 4 to 9 selected
        // and the end at 4, all six are selected and 4 is focused. ReportCaret's focus event names
        // the same value.
        if (nIndex == m_pGrid->m_caret.nSelEnd && ::GetFocus() == m_pGrid->m_hWnd)
            nState |= STATE_SYSTEM_FOCUSED;
    }
    SetChild(pvarState, nState);
    return S_OK;
}

HRESULT CGridAccessible::get_accHelp(VARIANT varChild, BSTR* pszHelp)
{
    *pszHelp = nullptr;
    LONG nChild;
    const HRESULT hr = Check(varChild, nChild);
    // There is no help text, but a bad identifier or a lost grid is still told apart from a valid
    // child without help.
    return FAILED(hr) ? hr : S_FALSE;
}

HRESULT CGridAccessible::get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic)
{
    *pszHelpFile = nullptr;
    *pidTopic = 0;
    LONG nChild;
    const HRESULT hr = Check(varChild, nChild);
    return FAILED(hr) ? hr : S_FALSE;
}

HRESULT CGridAccessible::get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    return WindowText(varChild, pszKeyboardShortcut, &IAccessible::get_accKeyboardShortcut);
}

HRESULT CGridAccessible::get_accFocus(VARIANT* pvarChild)
{
    ::VariantInit(pvarChild);
    if (!m_pGrid)
        return CO_E_OBJNOTCONNECTED;
    if (::GetFocus() != m_pGrid->m_hWnd)
        return S_FALSE;
    // When the moving end is scrolled off the page, AccessibleChildOf gives CHILDID_SELF, so the
    // focus is then reported on the grid itself.
    SetChild(pvarChild, m_pGrid->GetValueCount64() > 0 ? m_pGrid->AccessibleChildOf(m_pGrid->m_caret.nSelEnd) : CHILDID_SELF);
    return S_OK;
}

HRESULT CGridAccessible::get_accSelection(VARIANT* pvarChildren)
{
    ::VariantInit(pvarChildren);
    if (!m_pGrid)
        return CO_E_OBJNOTCONNECTED;
    std::vector<LONG> children;
    // Goes through the children on the page, so a selection that reaches beyond it is listed in
    // part, and one wholly outside gives S_FALSE.
    for (LONG nChild = 1; nChild <= ShownCount(); ++nChild) {
        if (m_pGrid->IsSelected64(ValueOf(nChild)))
            children.push_back(nChild);
    }
    if (children.empty())
        return S_FALSE;
    // A single child is returned as its plain identifier; an enumeration is made for two or more.
    if (children.size() == 1) {
        SetChild(pvarChildren, children.front());
        return S_OK;
    }
    auto* pEnum = new (std::nothrow) CChildEnum(std::move(children));
    if (!pEnum)
        return E_OUTOFMEMORY;
    pvarChildren->vt = VT_UNKNOWN;
    // The enumeration's first reference goes to the client with the variant, which is why there is
    // no Release here.
    pvarChildren->punkVal = pEnum;
    return S_OK;
}

HRESULT CGridAccessible::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    *pszDefaultAction = nullptr;
    LONG nChild;
    const HRESULT hr = Check(varChild, nChild);
    // An action is offered under the same conditions in which accDoDefaultAction carries it out: a
    // value, a writable grid and a field to edit. Keep the two tests alike.
    if (FAILED(hr) || nChild == CHILDID_SELF || m_pGrid->IsReadOnly() || ValuePart() == QCH_NONE)
        return FAILED(hr) ? hr : S_FALSE;
    return ReturnText("Edit", pszDefaultAction);
}

HRESULT CGridAccessible::accSelect(long flagsSelect, VARIANT varChild)
{
    LONG nChild;
    if (const HRESULT hr = Check(varChild, nChild); FAILED(hr))
        return hr;
    // The caret is the selection's one way of moving: to one value, with the focus or not.
    if (nChild == CHILDID_SELF || (flagsSelect & ~(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION)) != 0)
        return E_INVALIDARG;
    // Taken before SetFocus, whose messages are handled within the call: a scroll among them would
    // make nChild mean another value.
    const LONGLONG nIndex = ValueOf(nChild);
    if (flagsSelect & SELFLAG_TAKEFOCUS)
        m_pGrid->SetFocus();
    // m_pGrid is tested again because those handlers run before SetFocus returns, and the grid may
    // have been disconnected by then.
    if (m_pGrid && (flagsSelect & SELFLAG_TAKESELECTION))
        m_pGrid->SetSelection64(nIndex, -1, TRUE);
    return S_OK;
}

HRESULT CGridAccessible::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    LONG nChild;
    if (const HRESULT hr = Check(varChild, nChild); FAILED(hr))
        return hr;
    if (nChild == CHILDID_SELF)
        return m_pStandard ? m_pStandard->accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild) : S_FALSE;
    // The rectangle covers the one field ValuePart picks, not all the fields that show the value.
    // It is empty when there is nothing to locate, and the zeros set above then stand.
    CRect rc = m_pGrid->GetPartRect64(ValueOf(nChild), ValuePart());
    if (rc.IsRectEmpty())
        return S_FALSE;
    m_pGrid->ClientToScreen(&rc);
    *pxLeft = rc.left;
    *pyTop = rc.top;
    *pcxWidth = rc.Width();
    *pcyHeight = rc.Height();
    return S_OK;
}

HRESULT CGridAccessible::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    ::VariantInit(pvarEndUpAt);
    LONG nChild;
    if (const HRESULT hr = Check(varStart, nChild); FAILED(hr))
        return hr;
    const LONG nCount = ShownCount();
    // At least 1, so that a step up or down cannot end on the value it started from.
    const LONG nPerRow = std::max(m_pGrid->GetShownValuesPerRow(), 1);
    LONG nTarget = CHILDID_SELF;
    if (nChild == CHILDID_SELF) {
        if (navDir != NAVDIR_FIRSTCHILD && navDir != NAVDIR_LASTCHILD)
            return m_pStandard ? m_pStandard->accNavigate(navDir, varStart, pvarEndUpAt) : S_FALSE;
        // With no values shown these give 1 and 0, and both fail the range test below.
        nTarget = navDir == NAVDIR_FIRSTCHILD ? 1 : nCount;
    } else {
        // Identifiers run on from row to row, so moving right from the last value of a row reaches
        // the first of the next. With 16 in a row, child 18 has 2 above it and 34 below.
        switch (navDir) {
        case NAVDIR_NEXT:
        case NAVDIR_RIGHT: nTarget = nChild + 1; break;
        case NAVDIR_PREVIOUS:
        case NAVDIR_LEFT: nTarget = nChild - 1; break;
        case NAVDIR_DOWN: nTarget = nChild + nPerRow; break;
        case NAVDIR_UP: nTarget = nChild - nPerRow; break;
        default: return E_INVALIDARG;
        }
    }
    // Moves stay on the page: a step past its first or last value returns S_FALSE and does not
    // scroll.
    if (nTarget < 1 || nTarget > nCount)
        return S_FALSE;
    SetChild(pvarEndUpAt, nTarget);
    return S_OK;
}

HRESULT CGridAccessible::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    ::VariantInit(pvarChild);
    if (!m_pGrid)
        return CO_E_OBJNOTCONNECTED;
    CPoint pt(xLeft, yTop);
    m_pGrid->ScreenToClient(&pt);
    CRect rcClient;
    m_pGrid->GetClientRect(&rcClient);
    // A point on the window's frame or outside it is no part of this object.
    if (!rcClient.PtInRect(pt))
        return S_FALSE;
    LONGLONG nIndex = -1;
    const int nPart = m_pGrid->HitTest64(pt, nIndex);
    // Parts that are not value cells count as the grid itself, and so does a value that is not
    // among the children.
    SetChild(pvarChild, IsValueCellPart(nPart) ? m_pGrid->AccessibleChildOf(nIndex) : CHILDID_SELF);
    return S_OK;
}

HRESULT CGridAccessible::accDoDefaultAction(VARIANT varChild)
{
    LONG nChild;
    if (const HRESULT hr = Check(varChild, nChild); FAILED(hr))
        return hr;
    // Here a missing action is an error, whereas get_accDefaultAction answers S_FALSE for it.
    if (nChild == CHILDID_SELF || m_pGrid->IsReadOnly() || ValuePart() == QCH_NONE)
        return DISP_E_MEMBERNOTFOUND;
    m_pGrid->BeginEdit64(ValueOf(nChild), ValuePart());
    return S_OK;
}

// Names and values cannot be set through this interface; a client can start editing with
// accDoDefaultAction.
HRESULT CGridAccessible::put_accName(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

HRESULT CGridAccessible::put_accValue(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

// The control's side: the object handed out, the children's values and the events.

void CQuadrilleCtrl::AccessibleRelease::operator()(CGridAccessible* pAccessible) const
{
    // Disconnect has to come first: Release may destroy the object, or leave it alive in the hands
    // of a client, which must then find no grid.
    pAccessible->Disconnect();
    pAccessible->Release();
}

LRESULT CQuadrilleCtrl::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // The grid answers for its client area; the frame and the rest are the system's.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT)
        return Default();
    // Made on the first request and kept, so later requests get the same object. If there is no
    // memory for it, the system's default answer serves.
    if (!m_pAccessible)
        m_pAccessible.reset(new (std::nothrow) CGridAccessible(*this));
    if (!m_pAccessible)
        return Default();
    // LresultFromObject takes the references the client needs; the grid's own stays with
    // m_pAccessible.
    return ::LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(m_pAccessible.get()));
}

LONG CQuadrilleCtrl::AccessibleChildCount() const
{
    const std::int64_t nLeft = m_data.nValueCount - m_caret.nTopIndex;
    // Clamped before the cast, so a huge count of remaining values cannot overflow a LONG. With
    // 100 values, the top at 96 and 64 to a page, there are 4 children.
    return static_cast<LONG>(std::clamp<std::int64_t>(nLeft, 0, GetValuesPerPage()));
}

// The inverse of AccessibleValueOf: with the top at 32, value 35 is child 4, and child 4 is 32 + 4
// - 1 = 35. A value off the page maps to CHILDID_SELF.
LONG CQuadrilleCtrl::AccessibleChildOf(std::int64_t nIndex) const
{
    const std::int64_t nOffset = nIndex - m_caret.nTopIndex;
    return nOffset >= 0 && nOffset < AccessibleChildCount() ? static_cast<LONG>(nOffset + 1) : CHILDID_SELF;
}

// Gives -1 for an identifier off the page and for CHILDID_SELF; Check takes a negative result as
// invalid.
std::int64_t CQuadrilleCtrl::AccessibleValueOf(LONG nChild) const
{
    return nChild >= 1 && nChild <= AccessibleChildCount() ? m_caret.nTopIndex + nChild - 1 : -1;
}

// Gathers what the spoken texts need, so that composing them takes no access to the control.
// Readability travels with the value because the number alone does not tell it.
qcore::SpokenValue CQuadrilleCtrl::SpokenValueOf(std::int64_t nIndex) const
{
    qcore::SpokenValue value;
    value.nAddress = AddressOf(nIndex);
    value.nAddressDigits = m_look.nFieldDigits[QCF_ADDRESS];
    value.dwStyle = m_dwGridStyle;
    value.bReadable = IsValueReadable(nIndex) != FALSE;
    value.nValue = GetValue64(nIndex, TRUE, QCO_BY_STYLE, 0);
    value.character = CharCellOf(nIndex);
    return value;
}

// Compares the caret with the one last reported and raises events for the difference. Extending 4
// to 9 by one sends the focus to 10 and reports a changed range on the grid; a call with nothing
// changed is silent.
void CQuadrilleCtrl::ReportCaret()
{
    if (!m_hWnd || m_data.nValueCount == 0)
        return;
    const ReportedCaret now = { m_caret.nSelFirst, m_caret.nSelLast, m_caret.nSelEnd };
    const bool bFocusMoved = now.nEnd != m_reported.nEnd;
    const bool bSelectionChanged = now.nFirst != m_reported.nFirst || now.nLast != m_reported.nLast;
    // Recorded whether or not an event follows, so a move made without the focus is not announced
    // later as a new one.
    m_reported = now;
    // The focus is on the moving end: the one value, or the end a drag or Shift moves.
    if (bFocusMoved && ::GetFocus() == m_hWnd)
        ::NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, AccessibleChildOf(now.nEnd));
    // A selection of one value names it; a range changes too much at a time to list.
    if (!bSelectionChanged)
        return;
    if (now.nFirst == now.nLast)
        ::NotifyWinEvent(EVENT_OBJECT_SELECTION, m_hWnd, OBJID_CLIENT, AccessibleChildOf(now.nFirst));
    else
        ::NotifyWinEvent(EVENT_OBJECT_SELECTIONWITHIN, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
}

// A value that is not on the page has no child of its own, so its change is reported on the grid
// itself.
void CQuadrilleCtrl::ReportValueChange(std::int64_t nIndex)
{
    if (!m_hWnd)
        return;
    // The name says the value too.
    const LONG nChild = AccessibleChildOf(nIndex);
    ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hWnd, OBJID_CLIENT, nChild);
    ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, m_hWnd, OBJID_CLIENT, nChild);
}
