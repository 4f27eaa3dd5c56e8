#pragma once
// CCmdTarget: an object with a message table that commands can be routed to, window or not.
// A command (menu item, accelerator, tool-bar button) is offered to OnCmdMsg of one target
// after another; targets that pass commands on (frames, views, documents) override OnCmdMsg.
#include "fw/MessageMap.h"
#include "fw/Object.h"

class CCmdTarget;

// Filled by a probe: which target has the handler.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // Runs the handler of command nID for nCode (CN_COMMAND, a control's notification code, or
    // CN_UPDATE_COMMAND_UI with pExtra the CCmdUI); TRUE when one handled it. With
    // pHandlerInfo it only asks whether a handler exists and runs nothing.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;

    // Finds the first entry for a message (with code and id for commands and notifications)
    // from this class up through its bases.
    const MessageEntry* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
};
