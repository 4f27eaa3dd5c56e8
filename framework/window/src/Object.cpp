/*
 * Gives classes a run-time record with name, base and factory, so that objects can be tested for
 * kinship and created by name. Each AFX_CLASSINIT constructed from a record adds it to one shared
 * list, which FromName searches.
 */
#include "fw/Object.h"

#include <vector>

namespace {
// A function-local list, so that records registering during static initialisation find it made.
std::vector<const CRuntimeClass*>& Registry()
{
    static std::vector<const CRuntimeClass*> classes;
    return classes;
}
}  // namespace

const CRuntimeClass CObject::classCObject = { "CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr };

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

static const AFX_CLASSINIT s_initCObject(&CObject::classCObject);

AFX_CLASSINIT::AFX_CLASSINIT(const CRuntimeClass* pClass)
{
    // Just the pointer is stored, so the record must outlive the list's use.
    Registry().push_back(pClass);
}

CObject* CRuntimeClass::CreateObject() const
{
    // Null for a class without a factory, as CObject is.
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // The walk starts at this class, which therefore counts as derived from itself.
    for (const CRuntimeClass* pClass = this; pClass; pClass = pClass->m_pBaseClass) {
        if (pClass == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

const CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (!lpszClassName)
        return nullptr;
    for (const CRuntimeClass* pClass : Registry()) {
        if (lstrcmpA(pClass->m_lpszClassName, lpszClassName) == 0)
            return pClass;
    }
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    const CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass ? pClass->CreateObject() : nullptr;
}
