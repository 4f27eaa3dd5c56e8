#pragma once
// CFolioEditing: the bytes edited in the grid and stored in the document. Values typed in any
// notation, bytes or words in either byte order, overwrite or (in insert mode, switched with the
// Insert key) go in before the caret; Delete and Backspace remove the selection or one value;
// Cut and Paste move bytes through the clipboard (the grid's own raw bytes, hexadecimal text or
// plain text); Undo and Redo, unlimited, take back the values typed in one run of the editor
// together and give back the caret and selection. File > Read Only stops all of it. While the
// grid's editor is open, the editing commands are the editor's, as its keys are.
//
// Caret records hold byte positions, so that Undo finds its place again whether the grid then
// shows bytes or words.
#include "FolioFeature.h"

#include "core/EditLayer.h"
#include "fw/CmdUI.h"

#include <cstdint>
#include <vector>

class CFolioDoc;
class CQuadrilleCtrl;

class CFolioEditing : public CFolioFeature {
public:
    explicit CFolioEditing(CFolioView& view) : CFolioFeature(view) {}

    bool OnGridNotify(const NMHDR& hdr) override;
    bool OnGridKey(UINT nVirtKey) override;
    void OnSourceChanged() override;

    // The grid's values nFirst to nLast, or its caret and selection, in byte positions, as an
    // edit's record keeps them.
    static qcore::CaretRecord CaretAt(const CQuadrilleCtrl& grid, LONGLONG nFirst, LONGLONG nLast);
    static qcore::CaretRecord CurrentCaret(const CQuadrilleCtrl& grid);

protected:
    afx_msg void OnEditUndo();
    afx_msg void OnEditRedo();
    afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditRedo(CCmdUI* pCmdUI);
    afx_msg void OnEditCut();
    afx_msg void OnEditPaste();
    afx_msg void OnEditClear();
    afx_msg void OnUpdateEditCut(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    afx_msg void OnInsertMode();
    afx_msg void OnUpdateInsertMode(CCmdUI* pCmdUI);
    afx_msg void OnFileReadOnly();
    afx_msg void OnUpdateFileReadOnly(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditModeIndicator(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CFolioDoc* Document() const;
    CQuadrilleCtrl* Grid() const;
    // The grid's editor while it is open (and so has the focus), or null.
    HWND OpenEditor() const;
    // Whether the document takes edits and the grid shows a source.
    bool CanEdit() const;

    // Byte positions of the grid's caret and selection, and of value nIndex.
    ULONGLONG ValueStart(LONGLONG nIndex) const;
    // The selected bytes, within the document: their first position and count.
    ULONGLONG SelectionStart() const;
    ULONGLONG SelectionLength() const;
    // Puts the grid's caret and selection where a caret record says.
    void ShowCaret(const qcore::CaretRecord& caret);

    // A value typed into the grid at value nIndex, over the value there or before it.
    void StoreTyped(LONGLONG nIndex, UINT nValue, bool bInsert);
    // Removes nCount bytes from nPosition, the caret then on the value that follows.
    void EraseBytes(ULONGLONG nPosition, ULONGLONG nCount);
    // Backspace: the selection, or the value before the caret.
    void EraseBack();
    // Puts bytes in at the caret: over the selection's place in insert mode (the selection
    // goes), over the bytes from the selection's start on in overwrite mode; the caret after them.
    void PutBytes(const std::vector<std::uint8_t>& bytes);
    // Says why nothing happened in the status bar.
    void Tell(LPCTSTR lpszMessage) const;
    // The status bar's message when nothing else is said: "Ready", or why edits are not taken.
    void ShowIdleMessage() const;
};
