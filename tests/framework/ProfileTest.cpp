// The application's settings in the registry: values of any length and in any script, and
// numbers read safely from whatever a person or another program left there.
#include "fw/WinApp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The path must follow from the name given to SetRegistryKey and the application's name below,
// with the section "Values" as a subkey. The raw writes and the clean-up go straight to these
// paths, so a change in one place needs the same change in the others.
constexpr char kKey[] = "Software\\Quadrille Tests\\Profile Tests";
constexpr char kSection[] = "Software\\Quadrille Tests\\Profile Tests\\Values";

class ProfileTest : public ::testing::Test {
protected:
    // The key is deleted before each test as well as after it, so that values left by a run that
    // was cut short cannot satisfy or spoil a test.
    void SetUp() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
        m_app.SetRegistryKey("Quadrille Tests");
    }
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey); }

    // A value as another program writes it: any type, any bytes.
    static void SetRaw(LPCTSTR lpszEntry, DWORD dwType, const void* pData, DWORD cbData)
    {
        HKEY hKey = nullptr;
        // Creates the key if it is missing and opens it otherwise, so a test can write a raw value
        // before the application has written anything. The assertion returns from the function on
        // failure, which is why the helper returns void.
        ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, kSection, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr),
                  ERROR_SUCCESS);
        // The size is stored exactly as given and no terminator is added, which lets a case store
        // a string without one.
        EXPECT_EQ(::RegSetValueExA(hKey, lpszEntry, 0, dwType, static_cast<const BYTE*>(pData), cbData), ERROR_SUCCESS);
        ::RegCloseKey(hKey);
    }

    CWinApp m_app{ "Profile Tests" };
};

TEST_F(ProfileTest, StringsOfAnyLengthAndScriptComeBackAsWritten)
{
    // Each piece is 20 bytes (3 for the drive, 10 for five Cyrillic letters, 1 for the backslash,
    // 6 for two CJK characters), so the loop stops at exactly 5000 bytes and never cuts a
    // character in two.
    std::string strLong;
    while (strLong.size() < 5000)
        strLong += "C:\\\xD0\xB4\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\\\xE6\x96\x87\xE4\xBB\xB6";  // Cyrillic and CJK folders
    ASSERT_TRUE(m_app.WriteProfileString("Values", "Long", strLong.c_str()));
    EXPECT_EQ(m_app.GetProfileString("Values", "Long").str(), strLong);
    // Written through the wide calls, as another program would: the same text, in UTF-8.
    HKEY hKey = nullptr;
    // Opening does not create: the key is there because WriteProfileString above has made it.
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, kSection, 0, KEY_WRITE, &hKey), ERROR_SUCCESS);
    // The last character lies outside the 16-bit range and takes two wchar_t units here but four
    // bytes in UTF-8. The size passed below includes the terminator.
    const wchar_t szWide[] = L"\u6587\u4EF6\U0001F4C4";
    EXPECT_EQ(::RegSetValueExW(hKey, L"Wide", 0, REG_SZ, reinterpret_cast<const BYTE*>(szWide), sizeof(szWide)), ERROR_SUCCESS);
    ::RegCloseKey(hKey);
    EXPECT_STREQ(m_app.GetProfileString("Values", "Wide"), "\xE6\x96\x87\xE4\xBB\xB6\xF0\x9F\x93\x84");
    // Not a string, or not there: the default.
    const DWORD dwNumber = 5;
    SetRaw("Number", REG_DWORD, &dwNumber, sizeof(dwNumber));
    EXPECT_STREQ(m_app.GetProfileString("Values", "Number", "none"), "none");
    EXPECT_STREQ(m_app.GetProfileString("Values", "Missing", "none"), "none");
    EXPECT_STREQ(m_app.GetProfileString("Nowhere", "Missing", "none"), "none");
}

TEST_F(ProfileTest, StringsAroundTheOldBufferReadBackAndARemovedOneGivesTheDefault)
{
    // 519 and 520 sit either side of the fixed buffer a value once had to fit.
    for (size_t nLength : { size_t(0), size_t(1), size_t(519), size_t(520), size_t(70000) }) {
        // The running alphabet shows a lost or shifted part, which a single repeated letter would
        // hide. Length 0 must read back as an empty string and not as the default.
        std::string value;
        for (size_t i = 0; i < nLength; ++i)
            value += static_cast<char>('a' + i % 26);
        ASSERT_TRUE(m_app.WriteProfileString("Values", "Entry", value.c_str())) << nLength;
        EXPECT_EQ(m_app.GetProfileString("Values", "Entry", "default").str(), value) << nLength;
    }
    // A null value removes the entry, and that counts as success.
    EXPECT_TRUE(m_app.WriteProfileString("Values", "Entry", nullptr));
    EXPECT_STREQ(m_app.GetProfileString("Values", "Entry", "gone"), "gone");
}

TEST_F(ProfileTest, NumbersAreReadOnlyWhenTheyAreWhole)
{
    struct Case {
        const char* pszName;
        DWORD dwType;
        // The bytes as stored: std::string("12", 3) includes the terminator, while plain "42" is
        // two bytes without one.
        std::string data;
        int nWant;  // with -99 the default
    };
    // 0xFFFFFFF0 is 4294967280; read as a signed 32-bit number it is 4294967280 - 4294967296 =
    // -16.
    const DWORD dwSeven = 7, dwBig = 0xFFFFFFF0;
    const Case cases[] = {
        { "decimal", REG_SZ, std::string("12", 3), 12 },
        { "negative", REG_SZ, std::string("-5", 3), -5 },
        { "no terminator", REG_SZ, "42", 42 },
        { "a DWORD", REG_DWORD, std::string(reinterpret_cast<const char*>(&dwSeven), 4), 7 },
        { "a DWORD past INT_MAX", REG_DWORD, std::string(reinterpret_cast<const char*>(&dwBig), 4), -16 },
        { "words", REG_SZ, std::string("abc", 4), -99 },
        { "trailing text", REG_SZ, std::string("12abc", 6), -99 },
        { "leading space", REG_SZ, std::string(" 7", 3), -99 },
        { "empty", REG_SZ, std::string("", 1), -99 },
        { "past the range of an int", REG_SZ, std::string("99999999999", 12), -99 },
        { "binary", REG_BINARY, std::string("\x07\x00\x00\x00", 4), -99 },
        { "a short DWORD", REG_DWORD, std::string("\x07", 1), -99 },
    };
    for (const Case& c : cases) {
        // Every case overwrites the same entry, type included, so nothing of the case before
        // remains.
        SetRaw("Entry", c.dwType, c.data.data(), static_cast<DWORD>(c.data.size()));
        // No case stores -99, so that result can only mean that the value was refused.
        EXPECT_EQ(static_cast<int>(m_app.GetProfileInt("Values", "Entry", -99)), c.nWant) << c.pszName;
    }
    EXPECT_EQ(static_cast<int>(m_app.GetProfileInt("Values", "Missing", -99)), -99);
    ASSERT_TRUE(m_app.WriteProfileInt("Values", "Written", -1234));
    EXPECT_EQ(static_cast<int>(m_app.GetProfileInt("Values", "Written", 0)), -1234);
}

class CFailingApp : public CWinApp {
public:
    BOOL InitInstance() override { return FALSE; }
};

TEST(ProgramStart, AStartThatFailsEndsWithANonZeroCode)
{
    CFailingApp app;
    // AfxWinMain is not told which application to run; it has to find the object constructed just
    // above, which must therefore exist before the call and outlive it.
    EXPECT_NE(AfxWinMain(::GetModuleHandleA(nullptr), SW_HIDE), 0);
}

}  // namespace
