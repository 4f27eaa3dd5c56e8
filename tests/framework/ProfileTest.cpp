// The application's settings in the registry: strings of any length, numbers, what a missing
// or foreign value reads as, and removing an entry.
#include "fw/WinApp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kKey[] = "Software\\Quadrille Framework Tests\\Profile Tests";

class ProfileTest : public ::testing::Test {
protected:
    ProfileTest() : m_app("Profile Tests") { m_app.SetRegistryKey("Quadrille Framework Tests"); }
    void SetUp() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey); }
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey); }

    CWinApp m_app;
};

TEST_F(ProfileTest, StringsOfAnyLengthReadBack)
{
    for (size_t nLength : { size_t(0), size_t(1), size_t(519), size_t(520), size_t(70000) }) {
        std::string value;
        for (size_t i = 0; i < nLength; ++i)
            value += static_cast<char>('a' + i % 26);
        ASSERT_TRUE(m_app.WriteProfileString("Section", "Entry", value.c_str())) << nLength;
        EXPECT_EQ(m_app.GetProfileString("Section", "Entry", "default").str(), value) << nLength;
    }
}

TEST_F(ProfileTest, MissingForeignAndRemovedEntriesGiveTheDefault)
{
    EXPECT_STREQ(m_app.GetProfileString("Nowhere", "Entry", "default"), "default");
    EXPECT_EQ(m_app.GetProfileInt("Nowhere", "Entry", 7), 7u);
    EXPECT_TRUE(m_app.WriteProfileInt("Section", "Number", -12));
    EXPECT_EQ(static_cast<int>(m_app.GetProfileInt("Section", "Number", 7)), -12);

    // A value of another type than a string is not one of the program's.
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(kKey) + "\\Section").c_str(), 0, nullptr, 0, KEY_WRITE,
                                nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    const DWORD dwValue = 5;
    ::RegSetValueExA(hKey, "Binary", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof(dwValue));
    ::RegCloseKey(hKey);
    EXPECT_STREQ(m_app.GetProfileString("Section", "Binary", "default"), "default");

    EXPECT_TRUE(m_app.WriteProfileString("Section", "Number", nullptr));
    EXPECT_STREQ(m_app.GetProfileString("Section", "Number", "gone"), "gone");
}

}  // namespace
