// The printing pieces of the layer that need no printer: the stand-in page and the page range
// a job prints.
#include "fw/Print.h"

#include <gtest/gtest.h>

namespace {

TEST(StandInPrinter, APageOfTheLocalesPaperAt600Dpi)
{
    CStandInPrinterDC dc;
    ASSERT_NE(dc.m_hDC, nullptr);
    EXPECT_TRUE(dc.IsPrinting());
    char szMeasure[4] = {};
    ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, szMeasure, sizeof(szMeasure));
    const bool bLetter = szMeasure[0] == '1';
    EXPECT_STREQ(dc.GetPaperName(), bLetter ? "Letter" : "A4");
    // 8.5 x 11 inches, or 210 x 297 millimetres, in 600ths of an inch.
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), bLetter ? 5100 : 4960);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), bLetter ? 6600 : 7015);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 600);
    // A quarter of an inch all round cannot be printed on.
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 150);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(PHYSICALWIDTH) - 300);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), dc.GetDeviceCaps(PHYSICALHEIGHT) - 300);
    const CPrintPage page = AfxGetPrintPage(dc);
    EXPECT_EQ(page.sizePrintable.cx, dc.GetDeviceCaps(HORZRES));
    EXPECT_EQ(page.ptOffset.y, 150);
    // What the page does not answer for is the memory DC's own.
    EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), ::GetDeviceCaps(dc.m_hDC, BITSPIXEL));
}

TEST(PrintInfo, ThePagesToPrintStayWithinTheDocument)
{
    struct Case {
        const char* name;
        DWORD dwFlags;
        WORD nFrom, nTo;
        UINT nMax;
        UINT nWantFrom, nWantTo;
    };
    const Case cases[] = {
        { "all pages", PD_ALLPAGES, 0, 0, 7, 1, 7 },
        { "a range", PD_PAGENUMS, 2, 4, 7, 2, 4 },
        { "a range past the end", PD_PAGENUMS, 5, 40, 7, 5, 7 },
        { "a selection prints its pages", PD_SELECTION, 3, 3, 2, 1, 2 },
        { "more pages than the dialog counts", PD_ALLPAGES, 0, 0, 100000, 1, 100000 },
    };
    for (const Case& c : cases) {
        CPrintInfo info;
        info.SetMaxPage(c.nMax);
        info.m_pPD->m_pd.Flags = c.dwFlags;
        info.m_pPD->m_pd.nFromPage = c.nFrom;
        info.m_pPD->m_pd.nToPage = c.nTo;
        EXPECT_EQ(info.GetFromPage(), c.nWantFrom) << c.name;
        EXPECT_EQ(info.GetToPage(), c.nWantTo) << c.name;
    }
}

}  // namespace
