// A file that another program cuts short or lengthens while Folio shows it: the tail that went
// shows as unreadable, never as the bytes it held, and when Folio is next activated it says so
// and offers to read the file again.
#include "FolioHarness.h"

#include "Pixels.h"

#include <algorithm>

namespace folio_tests {
namespace {

using testing_support::CPixels;

constexpr COLORREF kErrorBack = RGB(200, 0, 100);
constexpr LONGLONG kOldSize = 512, kCutSize = 470;

class ChangedFileTest : public FolioTest {
protected:
    // Folio activated with its question, if it asks one, answered nButton: the question's
    // text, or empty when none came.
    CString ActivateAnswering(UINT nButton)
    {
        const std::vector<CString> texts =
            Answering({ nButton }, [this] { m_pFrame->SendMessage(WM_ACTIVATEAPP, TRUE, 0); });
        return texts.empty() ? CString() : texts.front();
    }
    int ErrorPixels(const CPixels& pixels, LONGLONG nIndex) const
    {
        return pixels.Count(m_pGrid->GetPartRect64(nIndex, QCH_HEX), kErrorBack);
    }
};

// Another program's writer gives the file nNewSize bytes, those past the old end 0xA5.
void ResizeFromOutside(const CString& strPath, LONGLONG nNewSize)
{
    HANDLE hFile = ::CreateFileA(strPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    LARGE_INTEGER at = {};
    at.QuadPart = nNewSize;
    EXPECT_TRUE(::SetFilePointerEx(hFile, at, nullptr, FILE_BEGIN));
    EXPECT_TRUE(::SetEndOfFile(hFile));
    if (nNewSize > kOldSize) {
        const std::vector<BYTE> tail(static_cast<size_t>(nNewSize - kOldSize), 0xA5);
        at.QuadPart = kOldSize;
        DWORD nWritten = 0;
        EXPECT_TRUE(::SetFilePointerEx(hFile, at, nullptr, FILE_BEGIN));
        EXPECT_TRUE(::WriteFile(hFile, tail.data(), static_cast<DWORD>(tail.size()), &nWritten, nullptr));
    }
    ::CloseHandle(hFile);
}

TEST_F(ChangedFileTest, ACutOrLengthenedFileShowsNoStaleByteAndIsReadAgainWhenAsked)
{
    struct Case {
        const char* pszName;
        LONGLONG nNewSize;
        UINT nAnswer;
    };
    const Case cases[] = {
        { "folio-cut-reread.bin", kCutSize, IDYES },
        { "folio-cut-kept.bin", kCutSize, IDNO },
        { "folio-longer-reread.bin", 700, IDYES },
        { "folio-longer-kept.bin", 700, IDNO },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        std::vector<BYTE> bytes(kOldSize);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<BYTE>(i * 7 + 1);
        const CString strPath = WriteFile(c.pszName, bytes);
        OpenThroughDialog(strPath);
        m_pGrid->SetColor(QCC_ERROR_BG, kErrorBack, FALSE);
        ASSERT_EQ(m_pGrid->GetValueCount64(), kOldSize);
        m_pGrid->EnsureVisible64(kOldSize - 1);
        CRect rcClient;
        m_pGrid->GetClientRect(&rcClient);
        for (LONGLONG nIndex : { kCutSize - 1, kOldSize - 1 })
            ASSERT_TRUE(rcClient.PtInRect(m_pGrid->GetPartRect64(nIndex, QCH_HEX).CenterPoint())) << nIndex;

        ResizeFromOutside(strPath, c.nNewSize);
        // Until Folio reads the file again the grid shows its old size: what went is
        // unreadable, what came is not shown yet.
        CPixels pixels = CPixels::Paint(m_pGrid->m_hWnd);
        EXPECT_EQ(m_pGrid->GetValueCount64(), kOldSize);
        const LONGLONG nKept = std::min(kOldSize, c.nNewSize);
        EXPECT_EQ(ErrorPixels(pixels, nKept - 1), 0);
        if (c.nNewSize < kOldSize) {
            EXPECT_GT(ErrorPixels(pixels, c.nNewSize), 0);
            EXPECT_GT(ErrorPixels(pixels, kOldSize - 1), 0);
        } else {
            EXPECT_EQ(ErrorPixels(pixels, kOldSize - 1), 0);
        }

        const CString strQuestion = ActivateAnswering(c.nAnswer);
        EXPECT_NE(strQuestion.Find(strPath), -1) << static_cast<LPCTSTR>(strQuestion);
        EXPECT_NE(strQuestion.Find("was changed by another program"), -1) << static_cast<LPCTSTR>(strQuestion);
        if (c.nAnswer == IDYES) {
            EXPECT_EQ(m_pGrid->GetValueCount64(), c.nNewSize);
            EXPECT_EQ(Shown(), ReadFile(strPath));
            pixels = CPixels::Paint(m_pGrid->m_hWnd);
            EXPECT_EQ(ErrorPixels(pixels, c.nNewSize - 1), 0);
        } else {
            EXPECT_EQ(m_pGrid->GetValueCount64(), kOldSize);
        }
        // The change is asked about once.
        EXPECT_STREQ(ActivateAnswering(IDYES), "");
    }
}

}  // namespace
}  // namespace folio_tests
