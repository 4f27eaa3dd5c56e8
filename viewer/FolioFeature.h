#pragma once
// CFolioFeature: one part of what Folio does with the bytes it shows (editing, finding,
// comparing, its panes), with a command table of its own. The view offers each command to its
// own table, then to its features in turn, then to the document; it passes its grid's notices,
// its keys and the arrival and changes of bytes to every feature.
#include "core/EditLayer.h"
#include "fw/CmdTarget.h"

#include <commctrl.h>
#include <vector>

class CFolioView;

class CFolioFeature : public CCmdTarget {
public:
    explicit CFolioFeature(CFolioView& view) : m_view(view) {}

    // A notice the grid sent (one of the QCN_...64 codes); a feature that handles it for good
    // returns true, and the features after it do not see it.
    virtual bool OnGridNotify(const NMHDR& /*hdr*/) { return false; }
    // The grid shows new bytes: a file opened or read again, or New.
    virtual void OnSourceChanged() {}
    // The bytes shown changed where they are (an edit stored, undone or redone, a save that
    // changed their reference): the source is the same object, its bytes or its size are not;
    // the grid has been told.
    virtual void OnBytesChanged() {}
    // Before OnBytesChanged for an edit, its undo or its redo: the bytes it replaced, in order.
    virtual void OnBytesReplaced(const std::vector<qcore::Replacement>& /*replacements*/) {}
    // A key pressed while the grid itself has the focus (not its editor), before the grid sees
    // it; a feature that takes it returns true.
    virtual bool OnGridKey(UINT /*nVirtKey*/) { return false; }

protected:
    CFolioView& m_view;
};
