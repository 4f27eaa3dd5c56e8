// The grid draws the same pixels whatever the process's code page, and its tooltip tells the
// same character wherever that code page has it: a table of paints and tooltips made in this
// program, which runs in UTF-8 as the programs do, against the same table made by its twin
// built without the manifest, which runs in the system's legacy code page. The twin is this file too: started with QUADRILLE_PAINT_DIGESTS naming a file, it
// writes what it drew there instead of comparing.
#include "ControlHarness.h"
#include "Pixels.h"

#include "fw/File.h"
#include "fw/Module.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace control_tests {
namespace {

constexpr char kDigestsVariable[] = "QUADRILLE_PAINT_DIGESTS";
constexpr char kTooltipSuffix[] = " tooltip";

// Text between the code page nCodePage and UTF-16, as the system converts it.
std::wstring Widened(const std::string& str, UINT nCodePage)
{
    std::wstring strWide(str.size(), L'\0');
    strWide.resize(static_cast<size_t>(::MultiByteToWideChar(nCodePage, 0, str.data(), static_cast<int>(str.size()),
                                                             strWide.data(), static_cast<int>(strWide.size()))));
    return strWide;
}
std::string Narrowed(const std::wstring& strWide, UINT nCodePage)
{
    std::string str(4 * strWide.size(), '\0');
    str.resize(static_cast<size_t>(::WideCharToMultiByte(nCodePage, 0, strWide.data(), static_cast<int>(strWide.size()),
                                                         str.data(), static_cast<int>(str.size()), nullptr, nullptr)));
    return str;
}
// A tooltip's text as the tooltip control shows it (what its 8-bit text reads as in the
// process's code page), written as UTF-16 units in hexadecimal so that it survives the file.
std::string TooltipUnits(const CString& strTip)
{
    std::ostringstream out;
    for (const wchar_t ch : Widened(static_cast<LPCTSTR>(strTip), CP_ACP))
        out << std::hex << static_cast<unsigned>(ch) << " ";
    return out.str();
}
std::wstring FromUnits(const std::string& strUnits)
{
    std::istringstream in(strUnits);
    std::wstring strWide;
    for (unsigned nUnit = 0; in >> std::hex >> nUnit;)
        strWide += static_cast<wchar_t>(nUnit);
    return strWide;
}

class CodePageTest : public ControlTest {
protected:
    // What each case drew, as a digest of its pixels.
    std::map<std::string, std::string> Draw();
};

std::string Digest(const testing_support::CPixels& pixels)
{
    std::uint64_t nHash = 14695981039346656037ull;
    for (int y = 0; y < pixels.Height(); ++y) {
        for (int x = 0; x < pixels.Width(); ++x)
            nHash = (nHash ^ pixels.At(x, y)) * 1099511628211ull;
    }
    std::ostringstream out;
    out << pixels.Width() << "x" << pixels.Height() << ":" << std::hex << nHash;
    return out.str();
}

std::map<std::string, std::string> CodePageTest::Draw()
{
    const DWORD kAll = QCS_FIELD_MASK | QCS_BAR_MASK | QCS_FIELD_NAMES | QCS_SEPARATORS | QCS_SELECTING;
    struct Case {
        const char* pszName;
        int nCharSet;
        const char* pszFace;  // null: the default font
        char chSpecial;
        int nCaret;  // the bar shows its character
        bool bText;  // UTF-8 text instead of the bytes 0-255
        bool bDisabled;
    };
    const Case cases[] = {
        { "the system's set, every byte", QCCS_SYSTEM, nullptr, 0, 0xE9, false, false },
        { "the system's set with a symbol", QCCS_SYSTEM, nullptr, '.', 0x80, false, false },
        { "a symbol past ASCII", QCCS_SYSTEM, nullptr, '\xB7', 0x05, false, false },
        { "Windows-1252", QCCS_WINDOWS_1252, nullptr, '.', 0x9C, false, false },
        { "OEM 437", QCCS_OEM_437, nullptr, 0, 0xB0, false, false },
        { "UTF-8 text", QCCS_UTF8, nullptr, '.', 4, true, false },
        { "Courier", QCCS_SYSTEM, "Courier", '.', 0xFF, false, false },
        { "proportional", QCCS_SYSTEM, "Arial", '.', 0xC4, false, false },
        { "the OEM font", QCCS_SYSTEM, "Terminal", '.', 0xC4, false, false },
        { "disabled", QCCS_SYSTEM, nullptr, '.', 0xE9, false, true },
    };
    const char* const pszText = u8"Abc é € Ω Ж 中文 😀 end. ";
    BYTE textBytes[256] = {};
    for (size_t i = 0, n = std::strlen(pszText); i < 256; ++i)
        textBytes[i] = static_cast<BYTE>(pszText[i % n]);
    std::map<std::string, std::string> drawn;
    m_host.ShowWindow(SW_SHOWNOACTIVATE);
    m_pCtrl->SetTooltipFormat("%A", FALSE);
    for (const Case& c : cases) {
        m_pCtrl->SetData(256, c.bText ? textBytes : m_data, nullptr, FALSE);
        m_pCtrl->SetCharSet(c.nCharSet, FALSE);
        m_pCtrl->SetGridStyle(kAll, FALSE);
        if (c.pszFace)
            EXPECT_TRUE(m_pCtrl->SetGridFont(c.pszFace, 8, FALSE, FALSE, FALSE, FALSE, FALSE)) << c.pszFace;
        else
            EXPECT_TRUE(m_pCtrl->SetDefaultGridFont(FALSE));
        m_pCtrl->SetSpecialChar(c.chSpecial, FALSE);
        m_pCtrl->MoveWindow(0, 0, 900, 400);
        m_pCtrl->EnableWindow(!c.bDisabled);
        testing_support::CPixels::Paint(m_pCtrl->m_hWnd);  // the layout the caret is set in
        m_pCtrl->SetSelection(c.nCaret, c.nCaret, FALSE);
        drawn[c.pszName] = Digest(testing_support::CPixels::Paint(m_pCtrl->m_hWnd));
        drawn[std::string(c.pszName) + kTooltipSuffix] = TooltipUnits(m_pCtrl->BuildTooltipText(c.nCaret));
    }
    m_pCtrl->EnableWindow(TRUE);
    return drawn;
}

TEST_F(CodePageTest, TheSamePixelsInEitherCodePage)
{
    const std::map<std::string, std::string> mine = Draw();
    if (const char* pszOut = std::getenv(kDigestsVariable)) {
        // The twin's part: what it drew, and the code page it drew it in.
        std::ofstream out(pszOut);
        out << ::GetACP() << "\n";
        for (const auto& entry : mine)
            out << entry.first << "\t" << entry.second << "\n";
        return;
    }
    ASSERT_EQ(::GetACP(), static_cast<UINT>(CP_UTF8));

    const CString strProgram = AfxGetModuleFileName();
    const CString strTwin = strProgram.Left(strProgram.GetLength() - AfxGetFileName(strProgram).GetLength()) +
                            "control_codepage_legacy.exe";
    char szTemp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, szTemp);
    const CString strOut = CString(szTemp) + "quadrille-paint-digests.txt";
    ::DeleteFileA(strOut);
    ::SetEnvironmentVariableA(kDigestsVariable, strOut);
    CString strCommand = "\"" + strTwin + "\" --gtest_filter=CodePageTest.*";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    const BOOL bStarted = ::CreateProcessA(strTwin, const_cast<char*>(static_cast<LPCTSTR>(strCommand)), nullptr, nullptr,
                                           FALSE, 0, nullptr, nullptr, &si, &pi);
    ::SetEnvironmentVariableA(kDigestsVariable, nullptr);
    ASSERT_TRUE(bStarted) << strTwin;
    EXPECT_EQ(::WaitForSingleObject(pi.hProcess, 120000), WAIT_OBJECT_0);
    DWORD dwExit = 1;
    ::GetExitCodeProcess(pi.hProcess, &dwExit);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    EXPECT_EQ(dwExit, 0u);

    std::ifstream in(static_cast<LPCTSTR>(strOut));
    UINT nTwinCodePage = 0;
    in >> nTwinCodePage;
    in.ignore();
    EXPECT_NE(nTwinCodePage, static_cast<UINT>(CP_UTF8));  // the twin runs in a legacy code page
    std::map<std::string, std::string> theirs;
    for (std::string strLine; std::getline(in, strLine);) {
        const size_t nTab = strLine.find('\t');
        if (nTab != std::string::npos)
            theirs[strLine.substr(0, nTab)] = strLine.substr(nTab + 1);
    }
    in.close();
    ::DeleteFileA(strOut);
    ASSERT_EQ(theirs.size(), mine.size());
    const size_t nSuffix = std::strlen(kTooltipSuffix);
    for (const auto& entry : mine) {
        const std::string& strName = entry.first;
        const auto where = [&] { return strName + " (code page " + std::to_string(nTwinCodePage) + " against UTF-8)"; };
        if (strName.size() < nSuffix || strName.compare(strName.size() - nSuffix, nSuffix, kTooltipSuffix) != 0) {
            EXPECT_EQ(theirs[strName], entry.second) << where();
            continue;
        }
        // The twin's tooltip tells the character as its code page holds it: the same one where
        // the code page has it, never the UTF-8 bytes read as that code page's characters.
        const std::wstring strMine = FromUnits(entry.second);
        EXPECT_FALSE(strMine.empty()) << where();
        EXPECT_EQ(FromUnits(theirs[strName]), Widened(Narrowed(strMine, nTwinCodePage), nTwinCodePage)) << where();
    }
}

}  // namespace
}  // namespace control_tests
