#pragma once
// How the grid reads its bytes, as View's menus choose and Folio keeps across runs: the
// character set of the character field, the bar, the tooltip, printing and copied text, and
// the values a row (as many as fit, or 8, 16 or 32; a fixed count that does not fit the
// window is cut off at its right).
#include "FolioFeature.h"

#include "fw/CmdUI.h"

class CReadingFeature : public CFolioFeature {
public:
    explicit CReadingFeature(CFolioView& view) : CFolioFeature(view) {}

    // The grid takes the kept choices once it exists.
    void OnSourceChanged() override;

protected:
    afx_msg void OnCharSet(UINT nID);
    afx_msg void OnUpdateCharSet(CCmdUI* pCmdUI);
    afx_msg void OnValuesPerRow(UINT nID);
    afx_msg void OnUpdateValuesPerRow(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    bool m_bApplied = false;
    int m_nValuesPerRow = 0;  // the choice, which the grid's own count may not show
};
