/*
 * Reads a span of source bytes into memory with a flag beside each for whether it was read, then
 * answers questions about it by source position. Load comes first and sends the data, then the
 * reference if there is one, through the same reader. Queries subtract m_nFirst to get an index
 * and consult the flags, since an unread byte is stored as 0.
 */
#include "ByteWindow.h"

#include <algorithm>

namespace qcore {

template <typename ReadFn>
void ByteWindow::ReadRows(ReadFn read, std::vector<std::uint8_t>& bytes, std::vector<bool>& bRead, std::int64_t nRowBytes)
{
    const std::int64_t nEnd = m_nFirst + static_cast<std::int64_t>(bytes.size());
    std::fill(bytes.begin(), bytes.end(), std::uint8_t(0));
    bRead.assign(bytes.size(), false);
    std::int64_t nAt = m_nFirst;
    // A short read gives up the rest of its row: with rows of 16 from position 0, a read that
    // stops at 20 goes on at 32, and 20 to 31 stay unmarked. Even an empty read moves on by at
    // least one byte, so the loop ends.
    while (nAt < nEnd) {
        const size_t nOffset = static_cast<size_t>(nAt - m_nFirst);
        const size_t nGot = std::min(read(static_cast<std::uint64_t>(nAt), bytes.data() + nOffset,
                                          static_cast<size_t>(nEnd - nAt)),
                                     static_cast<size_t>(nEnd - nAt));
        std::fill_n(bRead.begin() + static_cast<std::ptrdiff_t>(nOffset), nGot, true);
        nAt += static_cast<std::int64_t>(nGot);
        // On at the next row's start, measured from here: in the last row of the largest
        // source that start lies past INT64_MAX.
        const std::int64_t nToNextRow = nRowBytes > 0 ? nRowBytes - nAt % nRowBytes : nEnd - nAt;
        if (nAt < nEnd)
            nAt = nToNextRow < nEnd - nAt ? nAt + nToNextRow : nEnd;
    }
}

void ByteWindow::Load(IQuadrilleSource& source, std::int64_t nFirst, std::int64_t nCount, std::int64_t nRowBytes)
{
    m_nFirst = nFirst;
    const size_t nSize = static_cast<size_t>(std::max<std::int64_t>(nCount, 0));
    // ReadRows takes its range from m_nFirst and the vector's size, so both are set before it
    // runs.
    m_data.resize(nSize);
    ReadRows([&](std::uint64_t n, std::uint8_t* p, size_t c) { return source.Read(n, p, c); }, m_data, m_bDataRead,
             nRowBytes);
    m_bReference = source.HasReference();
    // An earlier reference may stay in its vectors; the flag keeps the queries away from it.
    if (!m_bReference)
        return;
    m_reference.resize(nSize);
    ReadRows([&](std::uint64_t n, std::uint8_t* p, size_t c) { return source.ReadReference(n, p, c); }, m_reference,
             m_bReferenceRead, nRowBytes);
}

bool ByteWindow::IsReadable(std::int64_t nStart, int nBytes) const
{
    const std::int64_t nOffset = nStart - m_nFirst;
    if (nOffset < 0 || nOffset + nBytes > static_cast<std::int64_t>(m_data.size()))
        return false;
    for (int n = 0; n < nBytes; ++n) {
        if (!m_bDataRead[static_cast<size_t>(nOffset + n)])
            return false;
    }
    return true;
}

bool ByteWindow::IsChanged(std::int64_t nStart, int nBytes) const
{
    if (!m_bReference)
        return false;
    const std::int64_t nOffset = nStart - m_nFirst;
    for (int n = 0; n < nBytes; ++n) {
        const std::int64_t nAt = nOffset + n;
        if (nAt < 0 || nAt >= static_cast<std::int64_t>(m_reference.size()))
            return true;
        const size_t i = static_cast<size_t>(nAt);
        if (!m_bReferenceRead[i] || m_reference[i] != m_data[i])
            return true;
    }
    return false;
}

void ByteWindow::Fold(std::int64_t nStart, std::int64_t nCount, Digest& digest) const
{
    // Each byte's data, its reference and whether each was read, after the range and how much
    // of it the window holds: bytes outside the window count as one value of their own.
    const std::int64_t nFrom = std::max<std::int64_t>(nStart - m_nFirst, 0);
    // For a window of 50 bytes from 100, a range of 20 from 90 gives indexes 0 to 10.
    const std::int64_t nTo = std::min<std::int64_t>(nStart + nCount - m_nFirst, static_cast<std::int64_t>(m_data.size()));
    digest.Fold(static_cast<std::uint64_t>(nStart));
    digest.Fold(static_cast<std::uint64_t>(nCount));
    digest.Fold(static_cast<std::uint64_t>(std::max<std::int64_t>(nTo - nFrom, 0)));
    for (std::int64_t n = nFrom; n < nTo; ++n) {
        const size_t i = static_cast<size_t>(n);
        // Bit 8 tells a zero that was read (0x100) from an unread byte (0). The reference takes
        // the nine bits above: data 0x41 and reference 0x42, both read, fold as 0x28541.
        std::uint64_t nByte = m_data[i] | (m_bDataRead[i] ? 0x100u : 0u);
        if (m_bReference)
            nByte |= static_cast<std::uint64_t>(m_reference[i] | (m_bReferenceRead[i] ? 0x100u : 0u)) << 9;
        digest.Fold(nByte);
    }
}

}  // namespace qcore
