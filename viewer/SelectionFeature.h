#pragma once
// The selection: Select All, Copy (hexadecimal text and the raw bytes) and Copy As (hexadecimal
// text, plain text in the grid's character set, a C array, Base64), the status bar's panes for
// the caret, the selection and the size, and the grid's context menu. The text of a large
// selection is made on a worker thread while the window answers; one too large for the
// clipboard is refused with a message.
#include "FolioFeature.h"
#include "FolioTask.h"

#include <memory>

class CSelectionFeature : public CFolioFeature {
public:
    explicit CSelectionFeature(CFolioView& view) : CFolioFeature(view) {}

    void OnSourceChanged() override;

protected:
    afx_msg void OnSelectAll();
    afx_msg void OnCopy();
    afx_msg void OnCopyAs(UINT nID);
    afx_msg void OnUpdateCopy(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOffset(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSelection(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSize(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // The forms of Copy As, in the order of their commands.
    enum class Form { Hex, Text, CArray, Base64 };
    // Puts the selection on the clipboard in form nForm, with the raw bytes beside it.
    void CopySelection(Form nForm);

    std::unique_ptr<CFolioTask> m_pTask;
    bool m_bMenuSet = false;
};
