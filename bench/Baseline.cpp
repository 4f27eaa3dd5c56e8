#include "Baseline.h"

namespace bench {

HFONT CreateGridFont()
{
    HDC hScreen = ::GetDC(nullptr);
    LOGFONTA lf = {};
    lf.lfHeight = -::MulDiv(8, ::GetDeviceCaps(hScreen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, hScreen);
    lstrcpyA(lf.lfFaceName, "Courier");
    return ::CreateFontIndirectA(&lf);
}

CBaseline::CBaseline(CBenchGrid& grid) : m_hFont(CreateGridFont())
{
    const int R = grid.ValuesPerRow(), P = grid.ValuesPerPage();
    const int nTop = grid.GetTopIndex();
    for (int nRow = 0; R > 0 && nRow < P / R; ++nRow) {
        const int nFirst = nTop + nRow * R;
        const CRect rcAddress = grid.GetPartRect(nFirst, QCH_ADDRESS);
        m_lines.push_back({ rcAddress.left - grid.GetPartRect(0, QCH_ADDRESS).left, rcAddress.top,
                            grid.GetCellText(QCF_ADDRESS, nFirst), {}, grid.GetColor(QCC_ADDRESS_FG) });
        // The number fields' cells share their framing blanks: one string a row.
        for (int f = QCF_HEX; f <= QCF_OCT; ++f) {
            CString strRow;
            for (int i = nFirst; i < nFirst + R; ++i) {
                const CString strCell = grid.GetCellText(f, grid.GetValue(i, TRUE));
                strRow += strRow.IsEmpty() ? strCell : strCell.Mid(1);
            }
            const CRect rcCell = grid.GetPartRect(nFirst, 0x11 + f);
            m_lines.push_back({ rcCell.left, rcCell.top, strRow, {}, grid.GetColor(QCC_CHANGED_FG) });
        }
        // The characters stand one pixel further apart than the font advances: each one placed,
        // with a blank before the first and after the last.
        const int cw = grid.CharWidth();
        std::vector<int> places;
        CString strChars = " ";
        for (int i = nFirst; i < nFirst + R; ++i) {
            const int x = grid.GetPartRect(i, QCH_ASCII).left + 1;
            if (places.empty())
                places.push_back(x - cw);
            places.push_back(x);
            strChars += grid.GetCellText(QCF_ASCII, grid.GetValue(i, TRUE)).Mid(1, 1);
        }
        places.push_back(places.back() + cw);
        strChars += " ";
        Line chars = { places.front(), grid.GetPartRect(nFirst, QCH_ASCII).top, strChars, {},
                       grid.GetColor(QCC_CHANGED_FG) };
        for (size_t n = 0; n + 1 < places.size(); ++n)
            chars.advances.push_back(places[n + 1] - places[n]);
        chars.advances.push_back(cw);
        m_lines.push_back(chars);
    }
}

CBaseline::~CBaseline()
{
    ::DeleteObject(m_hFont);
}

void CBaseline::Draw(HWND hWnd) const
{
    HDC hWindowDC = ::GetDC(hWnd);
    HDC hMemDC = ::CreateCompatibleDC(hWindowDC);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hWindowDC, CBenchHost::kWidth, CBenchHost::kHeight);
    HGDIOBJ hOldBitmap = ::SelectObject(hMemDC, hBitmap);
    HGDIOBJ hOldFont = ::SelectObject(hMemDC, m_hFont);
    const RECT rc = { 0, 0, CBenchHost::kWidth, CBenchHost::kHeight };
    ::SetBkColor(hMemDC, RGB(255, 255, 255));
    ::ExtTextOutA(hMemDC, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    ::SetBkMode(hMemDC, TRANSPARENT);
    for (const Line& line : m_lines) {
        ::SetTextColor(hMemDC, line.cr);
        ::ExtTextOutA(hMemDC, line.x, line.y, 0, nullptr, line.strText, line.strText.GetLength(),
                      line.advances.empty() ? nullptr : line.advances.data());
    }
    ::BitBlt(hWindowDC, 0, 0, CBenchHost::kWidth, CBenchHost::kHeight, hMemDC, 0, 0, SRCCOPY);
    ::SelectObject(hMemDC, hOldFont);
    ::SelectObject(hMemDC, hOldBitmap);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemDC);
    ::ReleaseDC(hWnd, hWindowDC);
}

}  // namespace bench
