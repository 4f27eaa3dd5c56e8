/*
 * Gives the grid the kept character set and row width once, then lets each menu command change the
 * grid and store the new choice in the same step. A command becomes a character set code or a
 * table index by subtracting the first identifier of its range, so both ranges must stay unbroken
 * and in order.
 */
#include "ReadingFeature.h"

#include "FolioView.h"
#include "ReadingSettings.h"
#include "Resource.h"

BEGIN_MESSAGE_MAP(CReadingFeature, CFolioFeature)
    ON_COMMAND_RANGE(ID_CHARSET_FIRST, ID_CHARSET_LAST, &CReadingFeature::OnCharSet)
    ON_UPDATE_COMMAND_UI_RANGE(ID_CHARSET_FIRST, ID_CHARSET_LAST, &CReadingFeature::OnUpdateCharSet)
    ON_COMMAND_RANGE(ID_VALUES_PER_ROW_FIT, ID_VALUES_PER_ROW_32, &CReadingFeature::OnValuesPerRow)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VALUES_PER_ROW_FIT, ID_VALUES_PER_ROW_32, &CReadingFeature::OnUpdateValuesPerRow)
END_MESSAGE_MAP()

static_assert(ID_CHARSET_LAST - ID_CHARSET_FIRST + 1 == QCCS_COUNT, "one command a character set");

namespace {
// The values a row each command of the menu chooses, in its order.
constexpr int kValuesPerRow[] = { 0, 8, 16, 32 };
static_assert(ID_VALUES_PER_ROW_32 - ID_VALUES_PER_ROW_FIT + 1 == sizeof(kValuesPerRow) / sizeof(kValuesPerRow[0]),
              "one command a choice");
}  // namespace

void CReadingFeature::OnSourceChanged()
{
    CQuadrilleCtrl* pGrid = m_view.GetGrid();
    // Without a grid the flag stays clear, so a later source change tries again; once set, further
    // sources do not reload the settings.
    if (m_bApplied || !pGrid)
        return;
    m_bApplied = true;
    pGrid->SetCharSet(CReadingSettings::LoadCharSet(), TRUE);
    m_nValuesPerRow = CReadingSettings::LoadValuesPerRow();
    pGrid->SetValuesPerRow(m_nValuesPerRow, TRUE);
}

void CReadingFeature::OnCharSet(UINT nID)
{
    const int nCharSet = static_cast<int>(nID - ID_CHARSET_FIRST);
    m_view.GetGrid()->SetCharSet(nCharSet, TRUE);
    CReadingSettings::SaveCharSet(nCharSet);
}

void CReadingFeature::OnUpdateCharSet(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_view.GetGrid() && m_view.GetGrid()->GetCharSet() == static_cast<int>(pCmdUI->m_nID - ID_CHARSET_FIRST));
}

void CReadingFeature::OnValuesPerRow(UINT nID)
{
    // ID_VALUES_PER_ROW_16 is 33242, two past the first, so index 2 gives 16.
    m_nValuesPerRow = kValuesPerRow[nID - ID_VALUES_PER_ROW_FIT];
    m_view.GetGrid()->SetValuesPerRow(m_nValuesPerRow, TRUE);
    CReadingSettings::SaveValuesPerRow(m_nValuesPerRow);
}

void CReadingFeature::OnUpdateValuesPerRow(CCmdUI* pCmdUI)
{
    // With 0 chosen the mark stays on the first command, whatever width the grid works out.
    pCmdUI->SetCheck(m_nValuesPerRow == kValuesPerRow[pCmdUI->m_nID - ID_VALUES_PER_ROW_FIT]);
}
