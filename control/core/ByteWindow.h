#pragma once
// The bytes one paint shows, read from the grid's source once for that paint: the data, the
// reference they are compared with, and which of them could be read at all. A read that comes
// back short inside the size the grid knows leaves its bytes unreadable; reading goes on at
// the next row, so one bad sector costs the rows it touches and no more.
#include "Digest.h"
#include "QuadrilleSource.h"
#include "ValueFormat.h"

#include <cstdint>
#include <vector>

namespace qcore {

class ByteWindow {
public:
    // Reads the nCount bytes from nFirst; nRowBytes is the bytes of a row, the rows starting at
    // multiples of it.
    void Load(IQuadrilleSource& source, std::int64_t nFirst, std::int64_t nCount, std::int64_t nRowBytes);

    // The bytes read; unreadable ones read as 0 there, and a value made of them is not shown.
    ByteSpan Data() const { return { m_data.data(), m_nFirst, static_cast<std::int64_t>(m_data.size()) }; }
    // Whether all nBytes bytes from nStart were read.
    bool IsReadable(std::int64_t nStart, int nBytes) const;
    // Whether any of the nBytes bytes from nStart differs from the reference, or has none there.
    bool IsChanged(std::int64_t nStart, int nBytes) const;
    // Folds into digest what the window holds of the nCount bytes from nStart (within it or
    // not): their data, their reference and which of them were read. Equal digests mean the
    // same bytes show the same way.
    void Fold(std::int64_t nStart, std::int64_t nCount, Digest& digest) const;

private:
    // Reads the window's bytes of the data or the reference with read, marking those it got.
    template <typename ReadFn>
    void ReadRows(ReadFn read, std::vector<std::uint8_t>& bytes, std::vector<bool>& bRead, std::int64_t nRowBytes);

    std::int64_t m_nFirst = 0;
    bool m_bReference = false;
    std::vector<std::uint8_t> m_data, m_reference;
    std::vector<bool> m_bDataRead, m_bReferenceRead;
};

}  // namespace qcore
