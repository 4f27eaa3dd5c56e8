/*
 * Finds handlers in chained message tables and runs commands through them. Both searches start at
 * the table of the object's own class and follow pfnGetBaseMap towards the root, so a derived
 * class's entry comes before its base's.
 */
#include "fw/CmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const MessageMap* CCmdTarget::GetThisMessageMap()
{
    // The root's table holds only the null handler that ends every scan, and its null base
    // function ends the walk.
    static const MessageEntry entries[] = { { 0, 0, 0, 0, nullptr } };
    static const MessageMap map = { nullptr, entries };
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

namespace {
bool Matches(const MessageEntry& entry, UINT nMessage, UINT nCode, UINT nID)
{
    if (entry.nMessage != nMessage)
        return false;
    const bool bCommand = nMessage == WM_COMMAND || nMessage == WM_NOTIFY;
    const bool bReflected = nMessage == WM_REFLECT_BASE + WM_COMMAND || nMessage == WM_REFLECT_BASE + WM_NOTIFY;
    if ((bCommand || bReflected) && entry.nCode != nCode)
        return false;
    // Only a direct command or notification compares identifiers, both ends included: an entry for
    // 100 to 110 takes 110 and refuses 111. A reflected one has matched on its code by now.
    return !bCommand || (nID >= entry.nID && nID <= entry.nLastID);
}
}  // namespace

const MessageEntry* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const
{
    for (const MessageMap* pMap = GetMessageMap(); pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const MessageEntry* pEntry = pMap->pEntries; pEntry->pfnHandler; ++pEntry) {
            if (Matches(*pEntry, nMessage, nCode, nID))
                return pEntry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Every matching entry in turn: an ON_COMMAND_EX handler that declines passes it on.
    for (const MessageMap* pMap = GetMessageMap(); pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const MessageEntry* pEntry = pMap->pEntries; pEntry->pfnHandler; ++pEntry) {
            if (!Matches(*pEntry, WM_COMMAND, static_cast<UINT>(nCode), nID))
                continue;
            // With pHandlerInfo the call is only a question: the first match is reported and no
            // handler runs.
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            LRESULT lResult = 0;
            if (pEntry->pfnHandler(this, nID, reinterpret_cast<LPARAM>(pExtra), &lResult))
                return TRUE;
        }
    }
    return FALSE;
}
