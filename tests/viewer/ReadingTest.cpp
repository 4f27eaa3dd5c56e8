// View > Character Set and Values per Row: the grid takes the choice, the menu shows it, and
// it is kept across runs; a kept value that is malformed or out of range gives the default.
#include "FolioHarness.h"

namespace folio_tests {
namespace {

constexpr char kReadingKey[] = "Software\\Local AppWizard-Generated Applications\\Folio\\Reading";

void WriteSetting(LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    ::RegSetKeyValueA(HKEY_CURRENT_USER, kReadingKey, lpszEntry, REG_SZ, lpszValue, static_cast<DWORD>(lstrlenA(lpszValue) + 1));
}

using ReadingTest = FolioTest;

TEST_F(ReadingTest, TheCharacterSetIsChosenShownAndKept)
{
    EXPECT_EQ(m_pGrid->GetCharSet(), QCCS_SYSTEM);
    EXPECT_EQ(MenuState(ID_CHARSET_FIRST + QCCS_SYSTEM), static_cast<UINT>(MF_CHECKED));
    for (int nCharSet = 0; nCharSet < QCCS_COUNT; ++nCharSet) {
        Command(ID_CHARSET_FIRST + static_cast<UINT>(nCharSet));
        EXPECT_EQ(m_pGrid->GetCharSet(), nCharSet);
        EXPECT_EQ(MenuState(ID_CHARSET_FIRST + static_cast<UINT>(nCharSet)), static_cast<UINT>(MF_CHECKED)) << nCharSet;
    }
    EXPECT_EQ(MenuState(ID_CHARSET_FIRST + QCCS_SYSTEM), 0u);
    Command(ID_CHARSET_FIRST + QCCS_EBCDIC_037);
    StopApp();
    StartApp();
    EXPECT_EQ(m_pGrid->GetCharSet(), QCCS_EBCDIC_037);

    for (LPCTSTR lpszKept : { "klingon", "", "UTF-8 " }) {
        StopApp();
        WriteSetting("CharSet", lpszKept);
        StartApp();
        EXPECT_EQ(m_pGrid->GetCharSet(), QCCS_SYSTEM) << lpszKept;
    }
}

TEST_F(ReadingTest, AFixedNumberOfValuesARowIsChosenAndKept)
{
    // A file of 1 MiB: its wider address leaves room for 15 values a row in the start window;
    // 16 a row puts the second row at value 16 and its address at 00010.
    OpenThroughDialog(WriteFile("folio-row.bin", std::vector<BYTE>(1 << 20, 0x41)));
    EXPECT_EQ(MenuState(ID_VALUES_PER_ROW_FIT), static_cast<UINT>(MF_CHECKED));
    Command(ID_VALUES_PER_ROW_16);
    EXPECT_EQ(MenuState(ID_VALUES_PER_ROW_16), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(MenuState(ID_VALUES_PER_ROW_FIT), 0u);
    m_pGrid->UpdateWindow();
    EXPECT_EQ(m_pGrid->GetPartRect64(15, QCH_HEX).top, m_pGrid->GetPartRect64(0, QCH_HEX).top);
    EXPECT_GT(m_pGrid->GetPartRect64(16, QCH_HEX).top, m_pGrid->GetPartRect64(15, QCH_HEX).top);
    EXPECT_STREQ(m_pGrid->GetAddressText(16).Trim(), "00010");

    Command(ID_VALUES_PER_ROW_32);
    StopApp();
    StartApp();
    EXPECT_EQ(m_pGrid->GetValuesPerRow(), 32);
    EXPECT_EQ(MenuState(ID_VALUES_PER_ROW_32), static_cast<UINT>(MF_CHECKED));
    Command(ID_VALUES_PER_ROW_FIT);
    EXPECT_EQ(MenuState(ID_VALUES_PER_ROW_FIT), static_cast<UINT>(MF_CHECKED));

    for (LPCTSTR lpszKept : { "17", "-8", "16x", "" }) {
        StopApp();
        WriteSetting("ValuesPerRow", lpszKept);
        StartApp();
        EXPECT_EQ(MenuState(ID_VALUES_PER_ROW_FIT), static_cast<UINT>(MF_CHECKED)) << lpszKept;
    }
}

}  // namespace
}  // namespace folio_tests
