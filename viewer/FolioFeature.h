#pragma once
// CFolioFeature: one part of what Folio does with the bytes it shows (editing, finding,
// comparing, its panes), with a command table of its own. The view offers each command to its
// own table, then to its features in turn, then to the document; it passes its grid's notices
// and the arrival of new bytes to every feature.
#include "fw/CmdTarget.h"

#include <commctrl.h>

class CFolioView;

class CFolioFeature : public CCmdTarget {
public:
    explicit CFolioFeature(CFolioView& view) : m_view(view) {}

    // A notice the grid sent (one of the QCN_...64 codes); a feature that handles it for good
    // returns true, and the features after it do not see it.
    virtual bool OnGridNotify(const NMHDR& /*hdr*/) { return false; }
    // The grid shows new bytes: a file opened, read again or saved, or New.
    virtual void OnSourceChanged() {}
    // The bytes shown changed where they are (an edit stored, undone or redone): the source is
    // the same object, its bytes or its size are not.
    virtual void OnBytesChanged() {}

protected:
    CFolioView& m_view;
};
