#pragma once
// CObject and run-time class records: a class that declares itself dynamic can be asked what
// it is (IsKindOf), and a dynamically creatable one can be made from its record or its name.
//
//   class CMyView : public CView { DECLARE_DYNCREATE(CMyView) ... };
//   IMPLEMENT_DYNCREATE(CMyView, CView)
//   CObject* p = CRuntimeClass::CreateObject("CMyView");
#include <windows.h>

class CObject;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                       // serialization schema; 0xFFFF for none
    CObject* (*m_pfnCreateObject)();      // null for a class that cannot be created by name
    const CRuntimeClass* m_pBaseClass;    // null for CObject

    // A new object of this class, or null when the class is not creatable.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // The record of a class linked into the program, by its name; null when there is none.
    static const CRuntimeClass* FromName(LPCSTR lpszClassName);
    static CObject* CreateObject(LPCSTR lpszClassName);
};

// Adds a record to the list FromName searches; one static object per implemented class.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(const CRuntimeClass* pClass);
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
};

#define RUNTIME_CLASS(theClass) (&theClass::class##theClass)

#define DECLARE_DYNAMIC(theClass)                         \
public:                                                   \
    static const CRuntimeClass class##theClass;           \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(theClass) \
    DECLARE_DYNAMIC(theClass)       \
    static CObject* CreateObject();

#define AFX_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, wSchema, pfnNew)                               \
    const CRuntimeClass theClass::class##theClass = { #theClass, static_cast<int>(sizeof(theClass)),    \
                                                      wSchema, pfnNew, RUNTIME_CLASS(baseClass) };      \
    const CRuntimeClass* theClass::GetRuntimeClass() const { return RUNTIME_CLASS(theClass); }          \
    static const AFX_CLASSINIT _afx_init_##theClass(RUNTIME_CLASS(theClass));

#define IMPLEMENT_DYNAMIC(theClass, baseClass) AFX_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(theClass, baseClass)                            \
    CObject* theClass::CreateObject() { return new theClass; }              \
    AFX_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, 0xFFFF, &theClass::CreateObject)

#define IMPLEMENT_SERIAL(theClass, baseClass, wSchema)                      \
    CObject* theClass::CreateObject() { return new theClass; }              \
    AFX_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, wSchema, &theClass::CreateObject)
