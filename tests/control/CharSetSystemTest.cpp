// Every byte of each single-byte character set against the system's own conversion of its
// code page: a character is the system's character, a control code shown by its symbol is
// the system's control code, and a byte the set has no character for is one the system gives
// none either (no conversion, one that does not convert back, or a C1 control code).
#include "core/CharSet.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

struct SystemPage {
    int nCharSet;
    UINT nCodePage;
    DWORD dwFlags;  // OEM 437 is read with the glyphs DOS showed for its control codes
};

const SystemPage kPages[] = {
    { QCCS_WINDOWS_1252, 1252, 0 },
    { QCCS_ISO_8859_1, 28591, 0 },
    { QCCS_OEM_437, 437, MB_USEGLYPHCHARS },
    { QCCS_ASCII, 20127, 0 },
    { QCCS_EBCDIC_037, 37, 0 },
};

TEST(CharSetSystem, EveryByteAgreesWithTheSystemsCodePage)
{
    for (const SystemPage& page : kPages) {
        CPINFO info = {};
        ASSERT_TRUE(::GetCPInfo(page.nCodePage, &info)) << "code page " << page.nCodePage;
        const qcore::CharSet set(page.nCharSet);
        for (int b = 0; b < 256; ++b) {
            const char ch = static_cast<char>(b);
            const auto byte = static_cast<std::uint8_t>(b);
            wchar_t wch = 0;
            const bool bConverted = ::MultiByteToWideChar(page.nCodePage, page.dwFlags | MB_ERR_INVALID_CHARS, &ch, 1, &wch, 1) == 1;
            qcore::CharCell cell;
            set.DecodeCells(&byte, 1, 0, 0, 1, &cell);
            const std::string strWhat = std::string(qcore::CharSetName(page.nCharSet)) + " byte " + std::to_string(b);
            if (cell.nKind == qcore::CharCell::character || cell.chCode != 0xFFFD) {
                EXPECT_TRUE(bConverted) << strWhat;
                EXPECT_EQ(static_cast<char32_t>(wch), cell.chCode) << strWhat;
                continue;
            }
            char chBack = 0;
            BOOL bDefaulted = FALSE;
            const bool bRoundTrip = bConverted &&
                                    ::WideCharToMultiByte(page.nCodePage, 0, &wch, 1, &chBack, 1, nullptr, &bDefaulted) == 1 &&
                                    !bDefaulted && chBack == ch;
            EXPECT_TRUE(!bRoundTrip || (wch >= 0x80 && wch <= 0x9F)) << strWhat << " is U+" << std::hex << unsigned(wch);
        }
    }
}

}  // namespace
