#pragma once
// The grid as an accessible object (Microsoft Active Accessibility), which WM_GETOBJECT hands
// to clients such as screen readers: a table whose children are the values shown, child 1 the
// first value of the top row. A child's name says its address and its value in each value
// field shown ("0x0075, hex 65, decimal 101, 'e'"), its state whether it is selected, focused
// or read-only; the grid's value is the selection, and its focus the selection's moving end
// (the caret when one value is selected). What the window
// itself has (its place, parent, name and keyboard state) comes from the system's standard
// object for the window.
//
// Clients may keep the object after the window is gone: the control disconnects it then, and
// every call fails from that moment on.
#include <oleacc.h>

#include <memory>

class CQuadrilleCtrl;

// Holds one reference to a COM object.
struct ReleaseInterface {
    void operator()(IUnknown* pUnknown) const { pUnknown->Release(); }
};
template <class TInterface>
using InterfaceRef = std::unique_ptr<TInterface, ReleaseInterface>;

class CGridAccessible final : public IAccessible {
public:
    // One reference, the control's.
    explicit CGridAccessible(CQuadrilleCtrl& grid);
    CGridAccessible(const CGridAccessible&) = delete;
    CGridAccessible& operator=(const CGridAccessible&) = delete;

    void Disconnect();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDispatch: the object is reached through its interface only.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;
    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** ppdispParent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* pcountChildren) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT varChild, BSTR* pszHelp) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* pvarChild) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* pvarChildren) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flagsSelect, VARIANT varChild) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT varChild) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT varChild, BSTR szName) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT varChild, BSTR szValue) override;

private:
    ~CGridAccessible();
    LONG ShownCount() const;
    LONGLONG ValueOf(LONG nChild) const;
    // What varChild names: CHILDID_SELF, a shown value's child, or nothing this object has
    // (E_INVALIDARG). Fails with CO_E_OBJNOTCONNECTED once the control has let go.
    HRESULT Check(const VARIANT& varChild, LONG& nChild) const;
    // A text of the window itself (CHILDID_SELF) from the standard object; a value has none.
    HRESULT WindowText(const VARIANT& varChild, BSTR* pszText,
                       HRESULT (STDMETHODCALLTYPE IAccessible::*pfnText)(VARIANT, BSTR*)) const;
    // The part whose cell stands for a value: the first value field shown.
    int ValuePart() const;

    LONG m_nRefs = 1;
    CQuadrilleCtrl* m_pGrid;
    InterfaceRef<IAccessible> m_pStandard;  // the window's standard object, until disconnected
};
