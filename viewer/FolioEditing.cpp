/*
 * Turns the grid's notices, plain keys and the Edit commands into edits of the document. A command
 * goes first to the grid's open in-place editor, where there is one; otherwise the selection is
 * translated from value indexes to byte positions and handed to the document with the carets for
 * undo. When the document accepts an erase or a paste, the caret is put where the edit left it.
 * The document and grid are looked up anew through Document() and Grid(), either of which may be
 * null, so the helpers that use them unchecked rely on their callers having tested first.
 */
#include "FolioEditing.h"

#include "FolioDoc.h"
#include "FolioView.h"
#include "Resource.h"

#include "core/CopyFormat.h"
#include "core/ValueFormat.h"
#include "fw/Frame.h"
#include "fw/MessageLoop.h"

#include <algorithm>
#include <cstring>
#include <string>

BEGIN_MESSAGE_MAP(CFolioEditing, CCmdTarget)
    ON_COMMAND(ID_EDIT_UNDO, &CFolioEditing::OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, &CFolioEditing::OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CFolioEditing::OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CFolioEditing::OnUpdateEditRedo)
    ON_COMMAND(ID_EDIT_CUT, &CFolioEditing::OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, &CFolioEditing::OnEditPaste)
    ON_COMMAND(ID_EDIT_CLEAR, &CFolioEditing::OnEditClear)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CFolioEditing::OnUpdateEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, &CFolioEditing::OnUpdateEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CFolioEditing::OnUpdateEditPaste)
    ON_COMMAND(ID_EDIT_INSERT_MODE, &CFolioEditing::OnInsertMode)
    ON_UPDATE_COMMAND_UI(ID_EDIT_INSERT_MODE, &CFolioEditing::OnUpdateInsertMode)
    ON_COMMAND(ID_FILE_READ_ONLY, &CFolioEditing::OnFileReadOnly)
    ON_UPDATE_COMMAND_UI(ID_FILE_READ_ONLY, &CFolioEditing::OnUpdateFileReadOnly)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_EDIT_MODE, &CFolioEditing::OnUpdateEditModeIndicator)
END_MESSAGE_MAP()

namespace {
// The clipboard, open while this lives.
class CClipboardOpen {
public:
    // OpenClipboard fails while another window has the clipboard open, so the result is kept: the
    // destructor must close only what was opened here.
    explicit CClipboardOpen(HWND hOwner) : m_bOpen(::OpenClipboard(hOwner) != FALSE) {}
    ~CClipboardOpen()
    {
        if (m_bOpen)
            ::CloseClipboard();
    }
    // A copy would close the clipboard a second time.
    CClipboardOpen(const CClipboardOpen&) = delete;
    CClipboardOpen& operator=(const CClipboardOpen&) = delete;
    bool IsOpen() const { return m_bOpen; }

    // The bytes of a format on the clipboard; false when it has none.
    bool Read(UINT nFormat, std::vector<std::uint8_t>& bytes) const
    {
        // The handle stays the clipboard's property: it is locked and unlocked here but never
        // freed, and the bytes are copied out because it is only good while the clipboard is open.
        HANDLE hData = ::GetClipboardData(nFormat);
        const void* pData = hData ? ::GlobalLock(hData) : nullptr;
        if (!pData)
            return false;
        const auto* pBytes = static_cast<const std::uint8_t*>(pData);
        bytes.assign(pBytes, pBytes + ::GlobalSize(hData));
        ::GlobalUnlock(hData);
        return true;
    }

private:
    bool m_bOpen;
};

// The bytes the clipboard holds: the grid's own raw bytes, or else its text, read as
// hexadecimal when it is that and as the characters themselves otherwise.
bool ReadClipboardBytes(HWND hOwner, std::vector<std::uint8_t>& bytes)
{
    CClipboardOpen clipboard(hOwner);
    if (!clipboard.IsOpen())
        return false;
    // Raw bytes come first because they need no interpretation; the text is only a fallback.
    if (clipboard.Read(CQuadrilleCtrl::GetBytesClipboardFormat(), bytes))
        return true;
    std::vector<std::uint8_t> text;
    if (!clipboard.Read(CF_TEXT, text))
        return false;
    // The memory block may be larger than the text in it, so everything from the first null on is
    // dropped.
    const std::string strText(text.begin(), std::find(text.begin(), text.end(), '\0'));
    // Text that does not parse as hexadecimal is taken literally: "Hello" gives the five bytes 48
    // 65 6C 6C 6F. Empty text leaves bytes empty and still returns true, which OnEditPaste checks
    // for.
    const qcore::PastedBytes pasted = qcore::ParsePastedHex(strText);
    if (pasted.strError.empty() && !pasted.bytes.empty())
        bytes = pasted.bytes;
    else
        bytes.assign(strText.begin(), strText.end());
    return true;
}

}  // namespace

CFolioDoc* CFolioEditing::Document() const
{
    return dynamic_cast<CFolioDoc*>(m_view.GetDocument());
}

CQuadrilleCtrl* CFolioEditing::Grid() const
{
    // A grid counts only once its window exists and it has a source, so a non-null result can be
    // asked for its selection and style.
    CQuadrilleCtrl* pGrid = m_view.GetGrid();
    return pGrid && pGrid->m_hWnd && pGrid->GetSource() ? pGrid : nullptr;
}

HWND CFolioEditing::OpenEditor() const
{
    // The editor is recognised as the child window of the grid that has the focus. Without the
    // focus there it does not count as open, and commands go to the document.
    CQuadrilleCtrl* pGrid = Grid();
    HWND hFocus = ::GetFocus();
    return pGrid && hFocus && ::GetParent(hFocus) == pGrid->m_hWnd ? hFocus : nullptr;
}

bool CFolioEditing::CanEdit() const
{
    // True also proves that Document() and Grid() are not null, which is what allows the selection
    // helpers to be called after it.
    const CFolioDoc* pDoc = Document();
    const CQuadrilleCtrl* pGrid = Grid();
    return pDoc && pGrid && !pDoc->IsReadOnly() && !pGrid->IsReadOnly();
}

ULONGLONG CFolioEditing::ValueStart(LONGLONG nIndex) const
{
    return static_cast<ULONGLONG>(qcore::ValueStart(Grid()->GetGridStyle(), nIndex));
}

qcore::CaretRecord CFolioEditing::CaretAt(const CQuadrilleCtrl& grid, LONGLONG nFirst, LONGLONG nLast)
{
    // Carets are recorded as byte positions, not value indexes, so an undo step still points to
    // the right bytes after the grid's value size changes; ShowCaret divides by the size then in
    // force.
    const auto start = [&grid](LONGLONG nIndex) {
        return static_cast<ULONGLONG>(qcore::ValueStart(grid.GetGridStyle(), nIndex));
    };
    return { start(nFirst), start(nLast), start(nFirst), 0 };
}

qcore::CaretRecord CFolioEditing::CurrentCaret(const CQuadrilleCtrl& grid)
{
    LONGLONG nFirst = 0, nLast = 0;
    grid.GetSelection64(nFirst, nLast);
    return CaretAt(grid, nFirst, nLast);
}

ULONGLONG CFolioEditing::SelectionStart() const
{
    LONGLONG nFirst = 0, nLast = 0;
    Grid()->GetSelection64(nFirst, nLast);
    // Limited to the document's size, so that the start never lies past the last byte.
    return std::min(ValueStart(nFirst), Document()->GetSource().GetSize());
}

ULONGLONG CFolioEditing::SelectionLength() const
{
    LONGLONG nFirst = 0, nLast = 0;
    Grid()->GetSelection64(nFirst, nLast);
    // The end place of insert mode holds no bytes.
    const ULONGLONG nEnd = std::min(ValueStart(nLast + 1), Document()->GetSource().GetSize());
    // With four-byte values over 10 bytes, selecting the value at index 2 gives a start of 8 and
    // an end of 12 cut to 10: a length of 2. On the end place both are the size, and the length is
    // 0.
    return nEnd - SelectionStart();
}

void CFolioEditing::ShowCaret(const qcore::CaretRecord& caret)
{
    // Within the places the grid has: after bytes put in at the end it stands on the last value,
    // or on the end place of insert mode.
    CQuadrilleCtrl* pGrid = Grid();
    const auto nSize = static_cast<ULONGLONG>(qcore::NaturalBytes(pGrid->GetGridStyle()));
    // For 10 one-byte values the last place is 9, or 10 in insert mode, so a caret at byte 10 is
    // shown on one or the other. An empty grid would give -1, which is raised to 0.
    const LONGLONG nLastPlace = std::max<LONGLONG>(pGrid->GetValueCount64() - (pGrid->IsInsertMode() ? 0 : 1), 0);
    pGrid->SetSelection64(std::min(static_cast<LONGLONG>(caret.nFirst / nSize), nLastPlace),
                          std::min(static_cast<LONGLONG>(caret.nLast / nSize), nLastPlace), TRUE);
}

void CFolioEditing::Tell(LPCTSTR lpszMessage) const
{
    if (CFrameWnd* pFrame = m_view.GetParentFrame())
        pFrame->SetMessageText(lpszMessage);
}

void CFolioEditing::ShowIdleMessage() const
{
    // Which says why while the document is read-only.
    if (CFrameWnd* pFrame = m_view.GetParentFrame())
        pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
}

void CFolioEditing::OnSourceChanged()
{
    ShowIdleMessage();  // a file opened may be one that cannot be written
}

bool CFolioEditing::OnGridNotify(const NMHDR& hdr)
{
    CFolioDoc* pDoc = Document();
    if (!pDoc)
        return false;
    // The header is the head of a larger structure; nIndex and nValue are read only under the two
    // value codes.
    const auto& notice = reinterpret_cast<const NMQUADRILLE64&>(hdr);
    switch (hdr.code) {
    case QCN_EDIT_BEGIN64:
        // Begin and end must come in pairs: the values stored between them form a single undo
        // step.
        pDoc->BeginEditGroup();
        return false;
    case QCN_EDIT_END64:
        pDoc->EndEditGroup();
        return false;
    case QCN_VALUE_CHANGED64:
    case QCN_VALUE_INSERTED64:
        // The notice counts as handled even when the document refuses the edit.
        StoreTyped(notice.nIndex, notice.nValue, hdr.code == QCN_VALUE_INSERTED64);
        return true;
    default:
        return false;
    }
}

bool CFolioEditing::OnGridKey(UINT nVirtKey)
{
    // Plain keys only: with Shift or Ctrl they are the accelerators' (Shift+Delete cuts).
    if (AfxIsKeyDown(VK_SHIFT) || AfxIsKeyDown(VK_CONTROL) || AfxIsKeyDown(VK_MENU))
        return false;
    switch (nVirtKey) {
    case VK_INSERT:
        OnInsertMode();
        return true;
    // The key is used up even when nothing can be erased, as in a read-only document.
    case VK_DELETE:
        OnEditClear();
        return true;
    case VK_BACK:
        EraseBack();
        return true;
    default:
        return false;
    }
}

void CFolioEditing::StoreTyped(LONGLONG nIndex, UINT nValue, bool bInsert)
{
    if (!Grid())
        return;
    // Room for two bytes: ValueBytesOf must not produce more for any grid style.
    std::uint8_t bytes[2] = {};
    const int nCount = qcore::ValueBytesOf(nValue, Grid()->GetGridStyle(), bytes);
    // The same caret serves before and after, so both undo and redo return to the value typed.
    const qcore::CaretRecord caret = CaretAt(*Grid(), nIndex, nIndex);
    if (bInsert)
        Document()->Insert(ValueStart(nIndex), bytes, static_cast<size_t>(nCount), caret, caret);
    else
        Document()->Overwrite(ValueStart(nIndex), bytes, static_cast<size_t>(nCount), caret, caret);
}

void CFolioEditing::EraseBytes(ULONGLONG nPosition, ULONGLONG nCount)
{
    // Taken before the erase, while the selection still describes the old bytes.
    const qcore::CaretRecord before = CurrentCaret(*Grid());
    const qcore::CaretRecord after = { nPosition, nPosition, nPosition, 0 };
    // A count of 0, as on the end place, is dropped here and makes no undo step.
    if (nCount && Document()->Erase(nPosition, nCount, before, after))
        ShowCaret(after);
}

void CFolioEditing::EraseBack()
{
    if (!CanEdit() || OpenEditor())
        return;
    LONGLONG nFirst = 0, nLast = 0;
    Grid()->GetSelection64(nFirst, nLast);
    // Several values selected: Backspace removes them just as Delete does.
    if (nLast > nFirst) {
        OnEditClear();
        return;
    }
    if (nFirst == 0)
        return;  // nothing before the first value
    const ULONGLONG nStart = ValueStart(nFirst - 1);
    // The value before the caret may be a short last one: with four-byte values over 10 bytes and
    // the caret at index 3, the start is 8 and the end 12 cut to 10, so 2 bytes go.
    EraseBytes(nStart, std::min(ValueStart(nFirst), Document()->GetSource().GetSize()) - nStart);
}

void CFolioEditing::PutBytes(const std::vector<std::uint8_t>& bytes)
{
    CFolioDoc* pDoc = Document();
    const qcore::CaretRecord before = CurrentCaret(*Grid());
    const ULONGLONG nStart = SelectionStart();
    const ULONGLONG nEnd = nStart + bytes.size();
    // The caret ends up just behind the new bytes, in either mode.
    const qcore::CaretRecord after = { nEnd, nEnd, nEnd, 0 };
    bool bDone;
    // In insert mode a selection no longer than one value counts as a mere caret: nothing is
    // replaced and the bytes go in before it. With one-byte values, a selection of 3 is erased
    // first, a selection of 1 is kept.
    if (Grid()->IsInsertMode()) {
        // The selection gives its place to the bytes: one step to undo.
        const ULONGLONG nReplaced = SelectionLength() > ULONGLONG(qcore::NaturalBytes(Grid()->GetGridStyle())) ? SelectionLength() : 0;
        pDoc->BeginEditGroup();
        // A refused erase skips the insert, yet the group is still closed below.
        bDone = (!nReplaced || pDoc->Erase(nStart, nReplaced, before, before)) &&
                pDoc->Insert(nStart, bytes.data(), bytes.size(), before, after);
        pDoc->EndEditGroup();
    } else {
        // Overwriting covers as many bytes as were pasted, whatever the length of the selection.
        bDone = pDoc->Overwrite(nStart, bytes.data(), bytes.size(), before, after);
    }
    if (bDone)
        ShowCaret(after);
}

void CFolioEditing::OnEditUndo()
{
    if (HWND hEditor = OpenEditor()) {
        ::SendMessageA(hEditor, EM_UNDO, 0, 0);
        return;
    }
    // No caret comes back when there was nothing to undo, and the selection then stays put.
    if (const std::optional<qcore::CaretRecord> caret = Document() ? Document()->Undo() : std::nullopt)
        ShowCaret(*caret);
}

void CFolioEditing::OnEditRedo()
{
    // A standard edit control has no redo message, so the command does nothing rather than change
    // the document behind the open editor.
    if (OpenEditor())
        return;
    if (const std::optional<qcore::CaretRecord> caret = Document() ? Document()->Redo() : std::nullopt)
        ShowCaret(*caret);
}

void CFolioEditing::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(OpenEditor() || (Grid() && Document() && Document()->CanUndo()));
}

void CFolioEditing::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!OpenEditor() && Grid() && Document() && Document()->CanRedo());
}

void CFolioEditing::OnEditCut()
{
    if (HWND hEditor = OpenEditor()) {
        ::SendMessageA(hEditor, WM_CUT, 0, 0);
        return;
    }
    if (!CanEdit())
        return;
    // Start and count are fixed before the copy, so the erase takes exactly the range that was
    // measured.
    const ULONGLONG nStart = SelectionStart(), nCount = SelectionLength();
    if (nCount > QC_MAX_COPY_BYTES) {
        Tell("The selection is too large for the clipboard: Delete removes it.");
        return;
    }
    // The grid's own copy: the same text and raw bytes as Copy puts there.
    if (!Grid()->Copy()) {
        Tell("The selection could not be put on the clipboard: nothing was cut.");
        return;
    }
    // Reached only once the copy has succeeded; erasing earlier could lose the bytes.
    EraseBytes(nStart, nCount);
}

void CFolioEditing::OnEditPaste()
{
    if (HWND hEditor = OpenEditor()) {
        ::SendMessageA(hEditor, WM_PASTE, 0, 0);
        return;
    }
    std::vector<std::uint8_t> bytes;
    // CanEdit comes first, so the clipboard is not opened for a paste that could not be made.
    if (!CanEdit() || !ReadClipboardBytes(m_view.m_hWnd, bytes) || bytes.empty())
        return;
    PutBytes(bytes);
}

void CFolioEditing::OnEditClear()
{
    if (HWND hEditor = OpenEditor()) {
        ::SendMessageA(hEditor, WM_CLEAR, 0, 0);
        return;
    }
    if (CanEdit())
        EraseBytes(SelectionStart(), SelectionLength());
}

void CFolioEditing::OnUpdateEditCut(CCmdUI* pCmdUI)
{
    // SelectionLength uses the grid unchecked, so it must stay behind CanEdit.
    pCmdUI->Enable(OpenEditor() || (CanEdit() && SelectionLength() > 0));
}

void CFolioEditing::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    // Only asks which formats are there, without opening the clipboard, as this runs whenever the
    // command's state is refreshed.
    const bool bBytes = ::IsClipboardFormatAvailable(CQuadrilleCtrl::GetBytesClipboardFormat()) ||
                        ::IsClipboardFormatAvailable(CF_TEXT);
    pCmdUI->Enable(OpenEditor() || (CanEdit() && bBytes));
}

void CFolioEditing::OnInsertMode()
{
    if (CQuadrilleCtrl* pGrid = Grid())
        pGrid->SetInsertMode(!pGrid->IsInsertMode());
}

void CFolioEditing::OnUpdateInsertMode(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Grid() != nullptr);
    pCmdUI->SetCheck(Grid() && Grid()->IsInsertMode());
}

void CFolioEditing::OnFileReadOnly()
{
    CFolioDoc* pDoc = Document();
    if (!pDoc)
        return;
    // Done before the mode changes, so that an open editor does not hand its value to a document
    // that has just become read-only.
    if (Grid())
        Grid()->CancelEdit();
    pDoc->SetReadOnly(!pDoc->IsReadOnly());
    ShowIdleMessage();
}

void CFolioEditing::OnUpdateFileReadOnly(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Document() != nullptr);
    pCmdUI->SetCheck(Document() && Document()->IsReadOnly());
}

void CFolioEditing::OnUpdateEditModeIndicator(CCmdUI* pCmdUI)
{
    const CFolioDoc* pDoc = Document();
    // Read-only wins over the insert mode, and without a grid the text is OVR.
    pCmdUI->SetText(pDoc && pDoc->IsReadOnly() ? "READ" : Grid() && Grid()->IsInsertMode() ? "INS" : "OVR");
}
