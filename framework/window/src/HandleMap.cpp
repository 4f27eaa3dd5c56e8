/*
 * Keeps two per-thread tables from window handles to objects: bound objects, which are merely
 * pointed to, and temporary ones, which the table owns and frees in one go.
 */
#include "HandleMap.h"

#include "fw/Menu.h"
#include "fw/Wnd.h"

#include <memory>
#include <unordered_map>

namespace {
thread_local std::unordered_map<HWND, CWnd*> t_permanent;
thread_local std::unordered_map<HWND, std::unique_ptr<CWnd>> t_temporary;
thread_local CurrentMessage* t_pCurrent;
}  // namespace

namespace handle_map {

CWnd* Lookup(HWND hWnd)
{
    const auto it = t_permanent.find(hWnd);
    return it == t_permanent.end() ? nullptr : it->second;
}

void Add(HWND hWnd, CWnd* pWnd)
{
    t_permanent[hWnd] = pWnd;
}

void Remove(HWND hWnd)
{
    t_permanent.erase(hWnd);
}

CWnd* Temporary(HWND hWnd)
{
    std::unique_ptr<CWnd>& slot = t_temporary[hWnd];
    if (!slot) {
        // The handle is set directly rather than through Attach, so the object does not enter the
        // permanent table.
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = hWnd;
    }
    return slot.get();
}

void DeleteTemporaries()
{
    // A temporary object never owns its window: detach before the object goes.
    for (auto& entry : t_temporary)
        entry.second->m_hWnd = nullptr;
    t_temporary.clear();
}

}  // namespace handle_map

CurrentMessage*& AfxCurrentMessage()
{
    return t_pCurrent;
}

// Pointers to temporary objects are dead after this, so none may be kept across it.
void AfxDeleteTempMap()
{
    handle_map::DeleteTemporaries();
    AfxDeleteTempDCs();
    AfxDeleteTempMenus();
}
