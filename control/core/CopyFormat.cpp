#include "CopyFormat.h"

#include "HexText.h"

namespace qcore {

namespace {
const char kHexDigits[] = "0123456789ABCDEF";
const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const char kCArrayIndent[] = "    ";
const char kCArrayEnd[] = "\r\n};";

std::string CArrayHeader(std::uint64_t nBytes)
{
    return "unsigned char data[" + std::to_string(nBytes) + "] = {\r\n";
}

// nPerRow 0 is one row of everything.
std::uint64_t RowWidth(std::uint64_t nBytes, std::size_t nPerRow)
{
    return nPerRow == 0 ? (nBytes == 0 ? 1 : nBytes) : nPerRow;
}
}  // namespace

std::uint64_t CopyTextLength(CopyKind nKind, std::uint64_t nBytes, std::size_t nPerRow)
{
    if (nBytes == 0)
        return 0;
    const std::uint64_t nWidth = RowWidth(nBytes, nPerRow);
    const std::uint64_t nRows = nBytes / nWidth + (nBytes % nWidth != 0);
    // Sums and products stop at the largest count: a longer text (a hexadecimal copy of more
    // than 6 EiB) could not be held anyway, and a wrapped count would look small.
    constexpr std::uint64_t kMost = ~std::uint64_t(0);
    const auto add = [](std::uint64_t a, std::uint64_t b) { return a > kMost - b ? kMost : a + b; };
    const auto times = [](std::uint64_t k, std::uint64_t n) { return n > kMost / k ? kMost : k * n; };
    switch (nKind) {
    case CopyKind::Hex:
        // Two digits a byte, a blank between bytes of a row, CRLF between rows: three characters
        // a byte but the last's two, and one more a row but the first.
        return add(add(times(3, nBytes - 1), 2), nRows - 1);
    case CopyKind::CArray:
        // "0x00" a byte, ", " between items of a row, an indent a row, ",\r\n" between rows:
        // six characters a byte and five a row, less what the first row lacks, and the end.
        static_assert(sizeof(kCArrayIndent) - 1 == 4 && sizeof(kCArrayEnd) - 1 == 4, "the counts below");
        return add(add(add(CArrayHeader(nBytes).size(), times(6, nBytes)), times(5, nRows)), 1);
    default:
        return times(4, nBytes / 3 + (nBytes % 3 != 0));
    }
}

CopyWriter::CopyWriter(CopyKind nKind, std::uint64_t nBytes, std::size_t nPerRow)
    : m_nKind(nKind), m_nBytes(nBytes), m_nPerRow(RowWidth(nBytes, nPerRow))
{
}

void CopyWriter::Write(const std::uint8_t* pBytes, std::size_t nCount, std::string& strOut)
{
    for (std::size_t i = 0; i < nCount; ++i) {
        const std::uint8_t b = pBytes[i];
        const bool bFirst = m_bFirst;
        const bool bRowStart = m_nColumn == 0;
        m_bFirst = false;
        if (++m_nColumn == m_nPerRow)
            m_nColumn = 0;
        switch (m_nKind) {
        case CopyKind::Hex:
            if (!bFirst)
                strOut += bRowStart ? "\r\n" : " ";
            break;
        case CopyKind::CArray:
            if (bFirst)
                strOut += CArrayHeader(m_nBytes);
            else
                strOut += bRowStart ? ",\r\n" : ", ";
            if (bRowStart)
                strOut += kCArrayIndent;
            strOut += "0x";
            break;
        case CopyKind::Base64:
            m_anGroup[m_nGroup++] = b;
            if (m_nGroup == 3)
                WriteGroup(strOut);
            continue;
        }
        strOut += kHexDigits[b >> 4];
        strOut += kHexDigits[b & 0xF];
    }
}

void CopyWriter::Finish(std::string& strOut)
{
    if (m_nKind == CopyKind::CArray && m_nBytes != 0)
        strOut += kCArrayEnd;
    if (m_nKind == CopyKind::Base64 && m_nGroup != 0)
        WriteGroup(strOut);
}

// Four characters for the group's bytes, "=" for each one missing.
void CopyWriter::WriteGroup(std::string& strOut)
{
    const std::uint32_t nGroup = std::uint32_t(m_anGroup[0]) << 16 | std::uint32_t(m_nGroup > 1 ? m_anGroup[1] : 0) << 8 |
                                 (m_nGroup > 2 ? m_anGroup[2] : 0);
    for (int i = 0; i < 4; ++i)
        strOut += i <= m_nGroup ? kBase64[(nGroup >> (18 - 6 * i)) & 0x3F] : '=';
    m_nGroup = 0;
}

std::string CopyText(CopyKind nKind, const std::uint8_t* pBytes, std::size_t nCount, std::size_t nPerRow)
{
    std::string strText;
    CopyWriter writer(nKind, nCount, nPerRow);
    writer.Write(pBytes, nCount, strText);
    writer.Finish(strText);
    return strText;
}

PastedBytes ParsePastedHex(const std::string& strText)
{
    const HexRead read = ReadHexText(strText, false);
    PastedBytes pasted = { {}, read.strError };
    for (const HexByte& hb : read.bytes)
        pasted.bytes.push_back(hb.nValue);
    return pasted;
}

}  // namespace qcore
