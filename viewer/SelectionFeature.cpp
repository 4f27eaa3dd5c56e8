/*
 * Turns the grid's selected values into a range of bytes, which the copy commands and the offset
 * and selection panes use. The copy commands meet in CopySelection, which checks the size and then
 * splits the job in two: work reads the bytes and makes the text, and done puts the result on the
 * clipboard or tells why there is none. The two share the clip and the outcome through shared
 * pointers. The update handlers keep nothing and ask the grid afresh at each call.
 */
#include "SelectionFeature.h"

#include "FeatureTask.h"
#include "FolioDoc.h"
#include "FolioView.h"
#include "GridBytes.h"
#include "Resource.h"

#include "QuadrilleClipboard.h"
#include "fw/CmdUI.h"
#include "fw/WinApp.h"

#include <algorithm>
#include <memory>

namespace {
// Selections larger than this are copied on a worker thread.
constexpr std::uint64_t kQuickCopyBytes = 1 << 20;
}  // namespace

BEGIN_MESSAGE_MAP(CSelectionFeature, CFolioFeature)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CSelectionFeature::OnSelectAll)
    ON_COMMAND(ID_EDIT_COPY, &CSelectionFeature::OnCopy)
    ON_COMMAND_RANGE(ID_COPY_AS_HEX, ID_COPY_AS_BASE64, &CSelectionFeature::OnCopyAs)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CSelectionFeature::OnUpdateCopy)
    ON_UPDATE_COMMAND_UI_RANGE(ID_COPY_AS_HEX, ID_COPY_AS_BASE64, &CSelectionFeature::OnUpdateCopy)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_OFFSET, &CSelectionFeature::OnUpdateOffset)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SELECTION, &CSelectionFeature::OnUpdateSelection)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SIZE, &CSelectionFeature::OnUpdateSize)
END_MESSAGE_MAP()

void CSelectionFeature::OnSourceChanged()
{
    CQuadrilleCtrl* pGrid = m_view.GetGrid();
    // The flag takes the call's own result, so a missing grid or a failed call is tried again at
    // the next source change.
    if (pGrid && !m_bMenuSet)
        m_bMenuSet = pGrid->SetContextMenu(IDR_GRID_MENU, FALSE) != FALSE;
}

void CSelectionFeature::OnSelectAll()
{
    if (CQuadrilleCtrl* pGrid = m_view.GetGrid())
        pGrid->SelectAll();
}

void CSelectionFeature::OnCopy()
{
    CopySelection(Form::Hex);
}

void CSelectionFeature::OnCopyAs(UINT nID)
{
    // ID_COPY_AS_C_ARRAY is 33105, two past ID_COPY_AS_HEX, and so gives Form::CArray; the
    // identifiers and the enum must keep the same order.
    CopySelection(static_cast<Form>(nID - ID_COPY_AS_HEX));
}

void CSelectionFeature::OnUpdateCopy(CCmdUI* pCmdUI)
{
    CQuadrilleCtrl* pGrid = m_view.GetGrid();
    pCmdUI->Enable(pGrid && pGrid->GetValueCount64() > 0);
}

void CSelectionFeature::CopySelection(Form nForm)
{
    CQuadrilleCtrl* pGrid = m_view.GetGrid();
    auto* pDoc = dynamic_cast<CFolioDoc*>(m_view.GetDocument());
    if (!pGrid || !pDoc || pGrid->GetValueCount64() == 0)
        return;
    const ByteRange sel = SelectedBytes(*pGrid);
    // Checked before a source is opened or a byte is read; a selection of exactly the limit still
    // passes.
    if (sel.nCount > QC_MAX_COPY_BYTES) {
        CString strText;
        strText.Format("The selection is %llu bytes long: too large for the clipboard, which takes up to %llu bytes "
                       "(%llu MiB) from Folio.\n\nSelect less, or save the bytes to a file.",
                       static_cast<unsigned long long>(sel.nCount), static_cast<unsigned long long>(QC_MAX_COPY_BYTES),
                       static_cast<unsigned long long>(QC_MAX_COPY_BYTES >> 20));
        AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Hexadecimal text and C arrays in rows of the width shown.
    const std::size_t nPerRow = static_cast<std::size_t>(std::max(pGrid->GetShownValuesPerRow(), 0) * ValueSize(*pGrid));
    const qcore::CharSet charSet = ShownCharSet(*pGrid);  // the worker's own: the grid's may change meanwhile
    std::shared_ptr<IQuadrilleSource> pSource = pDoc->OpenWorkerSource();
    auto pClip = std::make_shared<CQuadrilleClip>();
    // Starts as Cancelled, so that done stays silent if work never stored a result.
    auto pOutcome = std::make_shared<CQuadrilleClip::Outcome>(CQuadrilleClip::Outcome::Cancelled);
    // Captured by value, because the work may still run after CopySelection has returned; the
    // shared pointers keep the source, the clip and the outcome alive until then.
    const auto work = [pSource, pClip, pOutcome, sel, nForm, nPerRow, charSet](ITaskProgress& progress) {
        using Outcome = CQuadrilleClip::Outcome;
        *pOutcome = pClip->ReadBytes(*pSource, sel.nFirst, static_cast<std::size_t>(sel.nCount), &progress);
        // The text is made from the bytes just read, so a failed or cancelled read ends here and
        // its outcome reaches done unchanged.
        if (*pOutcome != Outcome::Done)
            return;
        switch (nForm) {
        case Form::Hex: *pOutcome = pClip->MakeText(qcore::CopyKind::Hex, nPerRow); break;
        case Form::Text: *pOutcome = pClip->MakePlainText(charSet, sel.nFirst); break;
        case Form::CArray: *pOutcome = pClip->MakeText(qcore::CopyKind::CArray, nPerRow); break;
        case Form::Base64: *pOutcome = pClip->MakeText(qcore::CopyKind::Base64, nPerRow); break;
        }
    };
    HWND hOwner = m_view.m_hWnd;
    // The completion flag is ignored, because the outcome says more: it tells a lack of memory
    // from a failed read.
    const auto done = [pClip, pOutcome, hOwner, sel](bool) {
        using Outcome = CQuadrilleClip::Outcome;
        CString strText;
        switch (*pOutcome) {
        case Outcome::Done:
            // Reached only when both the reading and the making of the text gave Done.
            if (!pClip->Put(hOwner))
                AfxMessageBox("The clipboard is in use by another program: nothing was copied.", MB_OK | MB_ICONEXCLAMATION);
            break;
        case Outcome::NoMemory:
            strText.Format("There is not enough memory to copy %llu bytes.", static_cast<unsigned long long>(sel.nCount));
            AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
            break;
        case Outcome::ReadFailed:
            AfxMessageBox("The selection could not be read from the file: nothing was copied.", MB_OK | MB_ICONEXCLAMATION);
            break;
        case Outcome::Cancelled:
            break;
        }
    };
    // Made at the first copy and used again by later ones.
    if (!m_pTask)
        m_pTask = std::make_unique<CFolioTask>(m_view.GetParentFrame());
    // A selection of exactly 1,048,576 bytes still counts as quick; one byte more asks for the
    // worker.
    if (!RunFeatureWork(*m_pTask, sel.nCount > kQuickCopyBytes, "Copying...", work, done))
        AfxMessageBox("Folio is busy with another task: try again when it is done.", MB_OK | MB_ICONINFORMATION);
}

void CSelectionFeature::OnUpdateOffset(CCmdUI* pCmdUI)
{
    CQuadrilleCtrl* pGrid = m_view.GetGrid();
    CString strText;
    // With no grid or no values the text stays empty, which clears the pane.
    if (pGrid && pGrid->GetValueCount64() > 0)
        strText.Format("Offset %llX", static_cast<unsigned long long>(SelectedBytes(*pGrid).nFirst));
    pCmdUI->SetText(strText);
}

void CSelectionFeature::OnUpdateSelection(CCmdUI* pCmdUI)
{
    CQuadrilleCtrl* pGrid = m_view.GetGrid();
    CString strText;
    if (pGrid && pGrid->GetValueCount64() > 0) {
        const ByteRange sel = SelectedBytes(*pGrid);
        // The end shown is the last byte selected, hence the - 1: 16 bytes from offset 10
        // hexadecimal read "10-1F (16)".
        strText.Format("%llX-%llX (%llu)", static_cast<unsigned long long>(sel.nFirst),
                       static_cast<unsigned long long>(sel.nFirst + sel.nCount - 1), static_cast<unsigned long long>(sel.nCount));
    }
    pCmdUI->SetText(strText);
}

void CSelectionFeature::OnUpdateSize(CCmdUI* pCmdUI)
{
    CQuadrilleCtrl* pGrid = m_view.GetGrid();
    IQuadrilleSource* pSource = pGrid ? pGrid->GetSource() : nullptr;
    CString strText;
    // This asks for a source, not for values, so an empty one still shows "0 bytes".
    if (pSource)
        strText.Format("%llu bytes", static_cast<unsigned long long>(pSource->GetSize()));
    pCmdUI->SetText(strText);
}
