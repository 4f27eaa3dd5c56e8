// The grid's printed pages: laid out for the stand-in printer (600 dots per inch) and drawn
// into an enhanced metafile, whose records say what text went where, in which colour.
#include "ControlHarness.h"
#include "GuardedBlock.h"
#include "QuadrillePages.h"

#include "fw/Print.h"

#include <climits>
#include <map>
#include <string>
#include <utility>

namespace control_tests {
namespace {

// One text record: its reference point, its bytes in the code page of the font, and the text
// colour in force when it was drawn.
struct PageText {
    int x, y;
    std::string text;
    COLORREF cr;
};

// One LineTo, starting wherever the pen stood before it.
struct PageLine {
    POINT from, to;
};

// What one page put on paper.
struct RecordedPage {
    std::vector<PageText> texts;
    std::vector<PageLine> lines;

    // Matches the whole text and returns the first hit, or null. The pointer goes into texts, so
    // it lasts only as long as the page.
    const PageText* Find(const std::string& text) const
    {
        for (const PageText& t : texts) {
            if (t.text == text)
                return &t;
        }
        return nullptr;
    }
    // The texts whose left edge is inside [nLeft, nRight), by place.
    std::map<std::pair<int, int>, std::string> TextsIn(int nLeft, int nRight, int nTop) const
    {
        // The key is y before x, so the map runs row by row from the top and left to right within
        // a row: begin() is the first cell of a field and rbegin() the last. Of two texts at the
        // same place the later one stays.
        std::map<std::pair<int, int>, std::string> found;
        for (const PageText& t : texts) {
            if (t.x >= nLeft && t.x < nRight && t.y >= nTop)
                found[{ t.y, t.x }] = t.text;
        }
        return found;
    }
    // The line must start exactly at nFromY and run downwards; one drawn from the bottom up to
    // nFromY does not count.
    bool HasVerticalLine(int x, int nFromY) const
    {
        for (const PageLine& l : lines) {
            if (l.from.x == x && l.to.x == x && l.from.y == nFromY && l.to.y > nFromY)
                return true;
        }
        return false;
    }
};

// A cell's text whole: a character cell may hold a code 0.
std::string Text(const CString& str)
{
    // The length is passed explicitly because building the string from the pointer alone would
    // stop at a code 0.
    return std::string(static_cast<LPCTSTR>(str), static_cast<size_t>(str.GetLength()));
}

// What the records so far have set: the text colour, the pen's place, and the code page of the
// selected font, in which GDI took the bytes drawn for the text it recorded (the font's
// character set's, whatever the process's code page).
struct RecordState {
    RecordedPage* pPage;
    COLORREF cr;
    POINT pt;
    UINT nCodePage;
    std::map<DWORD, UINT> fontCodePages;  // by handle index
};

// Replays the records in drawing order. Colour, font and pen records only update the state; text
// and line records are stored on the page with the state in force at that moment.
int CALLBACK OnRecord(HDC, HANDLETABLE*, const ENHMETARECORD* pRecord, int, LPARAM lParam)
{
    auto& state = *reinterpret_cast<RecordState*>(lParam);
    const auto* pBytes = reinterpret_cast<const char*>(pRecord);
    switch (pRecord->iType) {
    case EMR_SETTEXTCOLOR:
        state.cr = reinterpret_cast<const EMRSETTEXTCOLOR*>(pRecord)->crColor;
        break;
    case EMR_EXTCREATEFONTINDIRECTW: {
        // With TCI_SRCCHARSET the first argument of TranslateCharsetInfo is the character set
        // number itself, passed in the pointer's place, hence the casts.
        const auto* p = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(pRecord);
        CHARSETINFO info = {};
        const bool bKnown = ::TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<UINT_PTR>(p->elfw.elfLogFont.lfCharSet)),
                                                   &info, TCI_SRCCHARSET);
        state.fontCodePages[p->ihFont] = bKnown ? info.ciACP : CP_ACP;
        break;
    }
    case EMR_SELECTOBJECT: {
        // Pens and brushes are selected by the same record type. Their handles are not in the font
        // map, so they leave the code page alone.
        const auto found = state.fontCodePages.find(reinterpret_cast<const EMRSELECTOBJECT*>(pRecord)->ihObject);
        if (found != state.fontCodePages.end())
            state.nCodePage = found->second;
        break;
    }
    case EMR_EXTTEXTOUTA: {
        const auto* p = reinterpret_cast<const EMREXTTEXTOUTA*>(pRecord);
        // offString counts bytes from the start of the record, which is why it is added to pBytes.
        state.pPage->texts.push_back({ p->emrtext.ptlReference.x, p->emrtext.ptlReference.y,
                                       std::string(pBytes + p->emrtext.offString, p->emrtext.nChars), state.cr });
        break;
    }
    case EMR_EXTTEXTOUTW: {
        const auto* p = reinterpret_cast<const EMREXTTEXTOUTW*>(pRecord);
        const auto* pWide = reinterpret_cast<const WCHAR*>(pBytes + p->emrtext.offString);
        // Reserves four bytes for each UTF-16 unit and then cuts the string to what was written:
        // five characters get 20 bytes, of which 5 remain in a single-byte code page. Converting
        // back with the font's code page makes the text comparable with the bytes the grid gives.
        std::string text(p->emrtext.nChars * 4, '\0');
        const int n = ::WideCharToMultiByte(state.nCodePage, 0, pWide, static_cast<int>(p->emrtext.nChars), &text[0],
                                            static_cast<int>(text.size()), nullptr, nullptr);
        text.resize(static_cast<size_t>(n));
        state.pPage->texts.push_back({ p->emrtext.ptlReference.x, p->emrtext.ptlReference.y, text, state.cr });
        break;
    }
    case EMR_MOVETOEX: {
        const POINTL& pt = reinterpret_cast<const EMRMOVETOEX*>(pRecord)->ptl;
        state.pt = { pt.x, pt.y };
        break;
    }
    case EMR_LINETO: {
        const POINTL& pt = reinterpret_cast<const EMRLINETO*>(pRecord)->ptl;
        state.pPage->lines.push_back({ state.pt, { pt.x, pt.y } });
        // LineTo leaves the pen at its end, so a following LineTo without a MoveTo continues from
        // here.
        state.pt = { pt.x, pt.y };
        break;
    }
    default:
        break;
    }
    // A return of 0 would end the enumeration and lose the rest of the page.
    return 1;
}

// Draws one page into a metafile in memory and reads it back as texts and lines. Coordinates are
// compared with the layout as recorded, so nothing is scaled in between.
RecordedPage Record(const CQuadrillePages& pages, int nPage)
{
    HDC hMeta = ::CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    {
        CDC dc;
        dc.Attach(hMeta);
        pages.DrawPage(dc, nPage);
        // The handle must outlive dc, because CloseEnhMetaFile still needs it to finish the
        // metafile.
        dc.Detach();
    }
    HENHMETAFILE hEmf = ::CloseEnhMetaFile(hMeta);
    RecordedPage page;
    // Starts as a fresh device context does, with black text and the pen at the origin. CP_ACP
    // holds until the first font is selected.
    RecordState state = { &page, 0, {}, CP_ACP, {} };
    ::EnumEnhMetaFile(nullptr, hEmf, OnRecord, &state, nullptr);
    ::DeleteEnhMetaFile(hEmf);
    return page;
}

// Compares what a page draws with what the grid would show. Layout takes the value count from the
// control, so a test sets style and data first, then calls Layout, and only then uses L(), Cells
// or ExpectedCells.
class PagesTest : public ControlTest {
protected:
    // Lays the grid's values nFirst..nLast (all by default) out on the stand-in's pages.
    void Layout(int nFirst = 0, int nLast = INT_MAX)
    {
        // The default INT_MAX is cut down to the index of the last value, since the range includes
        // both ends.
        m_pages.Layout(*m_pCtrl, m_printer, "Dump.bin", nFirst, std::min(nLast, m_pCtrl->GetValueCount() - 1));
    }
    const qcore::PageLayout& L() const { return m_pages.GetLayout(); }
    // The cells of field nField on a page, by place.
    std::map<std::pair<int, int>, std::string> Cells(const RecordedPage& page, int nField) const
    {
        // Starting at nRowsTop keeps the header and the column names out, although names stand
        // within the same left and right edges.
        const qcore::Rect& rc = L().g.rcField[nField];
        return page.TextsIn(rc.left, rc.right, L().nRowsTop);
    }
    // The cells page nPage must hold: what the grid shows for its values, at their places.
    std::map<std::pair<int, int>, std::string> ExpectedCells(int nPage, int nField) const
    {
        // The texts come from the grid's own GetCellText and the places from the layout's
        // measures, so a wrong value, a wrong row and a shifted column each show up as a
        // difference between the maps.
        std::map<std::pair<int, int>, std::string> cells;
        const int vpr = L().g.nValuesPerRow, cw = L().g.nCharWidth, rh = L().g.nRowHeight;
        // Neighbouring cells share a blank: with two hexadecimal digits a cell such as " 14 " is
        // four characters long but the next one starts only three character widths on. Character
        // cells are one character width and one dot apart.
        const int nStep = nField == QCF_ASCII ? cw + 1 : (m_pCtrl->GridFormat().digits[nField] + 1) * cw;
        // PageEnd is one past the page's last value. Rows and columns count from PageFirst, so
        // each page starts again at the top left.
        for (int i = L().PageFirst(nPage); i < L().PageEnd(nPage); ++i) {
            const int nRow = (i - L().PageFirst(nPage)) / vpr, nColumn = (i - L().PageFirst(nPage)) % vpr;
            const int y = L().nRowsTop + nRow * rh;
            if (nField == QCF_ADDRESS) {
                // A row has one address, that of its first value; the other columns add nothing.
                if (nColumn == 0)
                    cells[{ y, L().g.rcField[QCF_ADDRESS].left }] =
                        Text(m_pCtrl->GetCellText(QCF_ADDRESS, m_pCtrl->GetOffsetAddress() + i));
                continue;
            }
            const std::string strCell = Text(m_pCtrl->GetCellText(nField, m_pCtrl->GetValue(i, TRUE)));
            // A character cell prints its character alone, one character width in.
            if (nField == QCF_ASCII)
                cells[{ y, L().g.rcField[nField].left + nColumn * nStep + cw }] = strCell.substr(1, 1);
            else
                cells[{ y, L().g.rcField[nField].left + nColumn * nStep }] = strCell;
        }
        return cells;
    }

    CStandInPrinterDC m_printer;
    CQuadrillePages m_pages;
};

constexpr DWORD kShownStyle = QCS_FIELD_ADDRESS | QCS_FIELD_HEX | QCS_FIELD_ASCII | QCS_FIELD_NAMES | QCS_SEPARATORS;

// Checks all six fields on each page against the grid, then the header, names and separators
// around them.
TEST_F(PagesTest, EveryPageHoldsItsRowsAsTheGridShowsThem)
{
    std::vector<BYTE> block(4096);
    // Since 5 is odd, the bytes run through all 256 codes before repeating (i = 52 gives 260,
    // stored as 4), so each code, 0 included, is printed somewhere.
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<BYTE>(i * 5);
    m_pCtrl->SetGridStyle(kShownStyle | QCS_FIELD_DEC | QCS_FIELD_BIN | QCS_FIELD_OCT, FALSE);
    m_pCtrl->SetData(4096, block.data(), nullptr, FALSE);
    Layout();
    // ExpectedCells divides by the values per row, so a layout with no room for a value has to
    // stop the test here.
    ASSERT_GT(L().g.nValuesPerRow, 0);
    const int nPages = m_pages.GetPageCount();
    ASSERT_GE(nPages, 2) << "five fields of 4 KiB take more than a page";
    for (int nPage = 1; nPage <= nPages; ++nPage) {
        const RecordedPage page = Record(m_pages, nPage);
        for (int f : { QCF_ADDRESS, QCF_HEX, QCF_DEC, QCF_BIN, QCF_OCT, QCF_ASCII })
            EXPECT_EQ(Cells(page, f), ExpectedCells(nPage, f)) << "page " << nPage << ", field " << f;
        // The header: the title at the left, the page number at the right, both on the top line.
        const PageText* pTitle = page.Find("Dump.bin");
        const std::string strNumber = "Page " + std::to_string(nPage) + " of " + std::to_string(nPages);
        const PageText* pNumber = page.Find(strNumber);
        // Both pointers are used right below, so a missing text must end the test rather than be
        // reported and passed over.
        ASSERT_TRUE(pTitle && pNumber) << "page " << nPage;
        EXPECT_EQ(pTitle->x, 0);
        EXPECT_EQ(pTitle->y, 0);
        EXPECT_EQ(pNumber->y, 0);
        EXPECT_GT(pNumber->x, m_printer.GetDeviceCaps(HORZRES) / 2);
        // Multiplying the length by one character width gives the right edge, as the font's
        // characters are taken to be equally wide: "Page 1 of 2" takes 11 widths, and all of it
        // must fit on the page.
        EXPECT_LE(pNumber->x + static_cast<int>(strNumber.size()) * L().g.nCharWidth, m_printer.GetDeviceCaps(HORZRES));
        // The names above each column, and the separators down the rows.
        for (int f : { QCF_ADDRESS, QCF_HEX, QCF_ASCII }) {
            const PageText* pName = page.Find(qcore::kFieldNames[f]);
            ASSERT_TRUE(pName) << f;
            EXPECT_GE(pName->y, L().nNamesTop) << f;
            EXPECT_LT(pName->y, L().nRowsTop) << f;
            EXPECT_TRUE(pName->x >= L().g.rcField[f].left && pName->x < L().g.rcField[f].right) << f;
            // A separator stands on the field's right edge, which is the first x no longer counted
            // as part of the field.
            EXPECT_TRUE(page.HasVerticalLine(L().g.rcField[f].right, L().nRowsTop)) << f;
        }
    }
    // The index of the last page's first value equals the number of values on the pages before it,
    // so adding the last page's cells must give the whole block.
    EXPECT_EQ(ExpectedCells(nPages, QCF_HEX).size() + static_cast<size_t>(L().PageFirst(nPages)), 4096u);
    // Pages outside the document draw nothing.
    EXPECT_TRUE(Record(m_pages, 0).texts.empty());
    EXPECT_TRUE(Record(m_pages, nPages + 1).texts.empty());
}

// Page counts just at and just past a full page, where rounding goes wrong first. If a page held
// 50 rows of 16, then 800 bytes would take one page, 816 a second page with 16 cells, and 801 a
// second page with a single cell.
TEST_F(PagesTest, BlocksThatFillPagesExactly)
{
    m_pCtrl->SetGridStyle(kShownStyle, FALSE);
    m_pCtrl->SetData(256, m_data, nullptr, FALSE);
    Layout();
    // The first layout is made only to learn how much a page holds; the cases derive their sizes
    // from it, so they do not depend on the font or the paper.
    const int vpr = L().g.nValuesPerRow, nPerPage = L().nRowsPerPage * vpr;
    struct Case {
        const char* name;
        int nBytes;
        int nPages;
        size_t nLastPageCells;
    };
    const Case cases[] = {
        { "exactly one page", nPerPage, 1, static_cast<size_t>(nPerPage) },
        { "one page and one row", nPerPage + vpr, 2, static_cast<size_t>(vpr) },
        { "one page and one value", nPerPage + 1, 2, 1 },
        { "one value", 1, 1, 1 },
    };
    // The last page is the one that may be partly filled. Its cell count is checked as well as its
    // content, because ExpectedCells follows the same layout and would agree with a wrong page
    // range.
    for (const Case& c : cases) {
        std::vector<BYTE> block(static_cast<size_t>(c.nBytes));
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<BYTE>(i * 3);
        m_pCtrl->SetData(c.nBytes, block.data(), nullptr, FALSE);
        Layout();
        ASSERT_EQ(m_pages.GetPageCount(), c.nPages) << c.name;
        const RecordedPage last = Record(m_pages, c.nPages);
        EXPECT_EQ(Cells(last, QCF_HEX), ExpectedCells(c.nPages, QCF_HEX)) << c.name;
        EXPECT_EQ(Cells(last, QCF_HEX).size(), c.nLastPageCells) << c.name;
        EXPECT_EQ(Cells(last, QCF_ASCII).size(), c.nLastPageCells) << c.name;
    }
}

TEST_F(PagesTest, WordsOfAnOddBlockInTheChosenOrderWithOffsetAndSymbol)
{
    // 257 bytes between guard pages: the last byte makes no word and is never read.
    CGuardedBlock block(257);
    for (int i = 0; i < 257; ++i)
        block.Bytes()[i] = static_cast<BYTE>(i);
    m_pCtrl->SetGridStyle(kShownStyle | QCS_WORD_DATA | QCS_LOW_TO_HIGH, FALSE);
    m_pCtrl->SetOffsetAddress(0x1000, FALSE);
    m_pCtrl->SetSpecialChar('.', FALSE);
    m_pCtrl->SetData(block.Size(), block.Bytes(), nullptr, FALSE);
    // 257 / 2 leaves 128 whole words; the byte over must not count as a value.
    ASSERT_EQ(m_pCtrl->GetValueCount(), 128);
    Layout();
    size_t nCells = 0;
    for (int nPage = 1; nPage <= m_pages.GetPageCount(); ++nPage) {
        const RecordedPage page = Record(m_pages, nPage);
        EXPECT_EQ(Cells(page, QCF_HEX), ExpectedCells(nPage, QCF_HEX)) << nPage;
        nCells += Cells(page, QCF_HEX).size();
    }
    // The sum over all pages shows that no word is dropped or printed twice where one page ends
    // and the next begins.
    EXPECT_EQ(nCells, 128u);
    const RecordedPage first = Record(m_pages, 1);
    const auto hex = Cells(first, QCF_HEX);
    ASSERT_FALSE(hex.empty());
    EXPECT_EQ(hex.begin()->second, " 0100 ");  // bytes 00 01, low byte first
    // The first address printed includes the offset: value 0 appears as 0x1000.
    EXPECT_EQ(Cells(first, QCF_ADDRESS).begin()->second, Text(m_pCtrl->GetCellText(QCF_ADDRESS, 0x1000)));
    EXPECT_EQ(Cells(first, QCF_ASCII).begin()->second, Text(m_pCtrl->GetCellText(QCF_ASCII, 0x0100)).substr(1, 1));
}

// Rows are counted from the selection's start, not from the grid's own row boundaries: the first
// row is labelled 0014, which is 20, and holds value 20 in its first column. Both ends are
// included, so 20 to 99 gives 80 cells.
TEST_F(PagesTest, ASelectedRangeStartsAtItsOwnAddress)
{
    m_pCtrl->SetGridStyle(kShownStyle, FALSE);
    m_pCtrl->SetData(256, m_data, nullptr, FALSE);
    Layout(20, 99);
    ASSERT_EQ(m_pages.GetPageCount(), 1);
    const RecordedPage page = Record(m_pages, 1);
    EXPECT_EQ(Cells(page, QCF_HEX), ExpectedCells(1, QCF_HEX));
    EXPECT_EQ(Cells(page, QCF_HEX).size(), 80u);
    EXPECT_EQ(Cells(page, QCF_HEX).begin()->second, " 14 ");
    EXPECT_EQ(Cells(page, QCF_ADDRESS).begin()->second, " 0014 ");
}

TEST_F(PagesTest, TheGridsFontAtThePrintersResolutionAndItsColours)
{
    LOGFONTA screen = {};
    m_pCtrl->GetGridFont().GetLogFont(&screen);
    BYTE reference[256];
    std::copy(m_data, m_data + 256, reference);
    // Only index 3 differs from the reference block, so its cells alone should take the colour for
    // changed values.
    reference[3] = 0x77;
    m_pCtrl->SetGridStyle(kShownStyle, FALSE);
    m_pCtrl->SetColor(QCC_CHANGED_FG, RGB(200, 0, 0), FALSE);
    m_pCtrl->SetColor(QCC_ADDRESS_FG, RGB(0, 120, 0), FALSE);
    m_pCtrl->SetData(256, m_data, reference, FALSE);
    Layout();

    HDC hScreen = ::GetDC(nullptr);
    const int nScreenDpi = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    ::ReleaseDC(nullptr, hScreen);
    // The height is scaled by the ratio of the resolutions: on a 96 dpi screen a height of -13
    // becomes -13 * 600 / 96, rounded to -81. The sign is kept, and with it the meaning of
    // lfHeight as character height.
    EXPECT_EQ(m_pages.GetLogFont().lfHeight, ::MulDiv(screen.lfHeight, CStandInPrinterDC::kDotsPerInch, nScreenDpi));
    EXPECT_STREQ(m_pages.GetLogFont().lfFaceName, screen.lfFaceName);
    // At 96 dpi the ratio is 6.25; asking for only five times the width leaves room for the
    // rounding of glyph widths.
    EXPECT_GE(L().g.nCharWidth, 5 * m_pCtrl->CharWidth());

    const RecordedPage page = Record(m_pages, 1);
    for (const PageText& t : page.texts) {
        // Title, page number and column names lie above the rows and are not held to the cell
        // colours.
        if (t.y < L().nRowsTop)
            continue;
        if (t.x < L().g.rcField[QCF_ADDRESS].right)
            EXPECT_EQ(t.cr, RGB(0, 120, 0)) << t.text;
        else if (t.text == " 03 " || t.text == Text(m_pCtrl->GetCellText(QCF_ASCII, 3)).substr(1, 1))
            EXPECT_EQ(t.cr, RGB(200, 0, 0)) << t.text;
        else
            EXPECT_EQ(t.cr, m_pCtrl->GetColor(QCC_CONST_FG)) << t.text;
    }
}

TEST_F(PagesTest, AHugeBlockIsCountedAtOnceAndDrawnAPageAtATime)
{
    // 512 MiB of zeros that the system hands out only where they are read.
    const int nBytes = 512 * 1024 * 1024;
    BYTE* pHuge = static_cast<BYTE*>(::VirtualAlloc(nullptr, nBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(pHuge, nullptr);
    // Marks the very last byte, so that the end of the block can be told from the zeros before it.
    pHuge[nBytes - 1] = 0x5A;
    m_pCtrl->SetGridStyle(kShownStyle, FALSE);
    m_pCtrl->SetData(nBytes, pHuge, nullptr, FALSE);
    Layout();
    // Widened before multiplying, so the product and the rounding sum below are worked out in 64
    // bits.
    const long long nPerPage = static_cast<long long>(L().nRowsPerPage) * L().g.nValuesPerRow;
    const int nPages = m_pages.GetPageCount();
    // Rounds up so that a started page counts: at 800 values a page, 536870912 bytes would fill
    // 671088 pages and begin one more, giving 671089.
    EXPECT_EQ(nPages, static_cast<int>((nBytes + nPerPage - 1) / nPerPage));
    const RecordedPage last = Record(m_pages, nPages);
    EXPECT_EQ(Cells(last, QCF_ADDRESS), ExpectedCells(nPages, QCF_ADDRESS));
    const auto hex = Cells(last, QCF_HEX);
    ASSERT_FALSE(hex.empty());
    // The map's last entry is the rightmost cell of the bottom row, here the marked byte.
    EXPECT_EQ(hex.rbegin()->second, " 5A ");
    // The control was given a pointer to this block, so it is handed an empty one before the
    // memory goes; a later paint would otherwise read released pages.
    m_pCtrl->SetData(0, nullptr, nullptr, FALSE);
    ::VirtualFree(pHuge, 0, MEM_RELEASE);
}

}  // namespace
}  // namespace control_tests
