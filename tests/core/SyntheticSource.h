#pragma once
// Sources for the core's tests: bytes of any size computed from their position, so that a
// 16 GiB source costs no memory, and a read that fails from a chosen position on.
#include "core/QuadrilleSource.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace core_tests {

// Bytes computed by a function of the position (zeros without one), of any size.
class CSyntheticSource : public IQuadrilleSource {
public:
    using ByteAt = std::function<std::uint8_t(std::uint64_t)>;
    explicit CSyntheticSource(std::uint64_t nSize, ByteAt byteAt = nullptr) : m_nSize(nSize), m_byteAt(std::move(byteAt)) {}

    std::uint64_t GetSize() const override { return m_nSize; }
    std::size_t Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
    {
        ++m_nReads;
        m_nBytesRead += nCount;
        if (nPosition >= m_nSize)
            return 0;
        std::size_t nRead = static_cast<std::size_t>(std::min<std::uint64_t>(nCount, m_nSize - nPosition));
        if (nPosition < m_nFailAt)
            nRead = static_cast<std::size_t>(std::min<std::uint64_t>(nRead, m_nFailAt - nPosition));
        else
            nRead = 0;
        if (!m_byteAt)
            std::memset(pBuffer, 0, nRead);
        else
            for (std::size_t i = 0; i < nRead; ++i)
                pBuffer[i] = m_byteAt(nPosition + i);
        return nRead;
    }

    // Reads stop short at nPosition from now on, as at a bad sector.
    void FailFrom(std::uint64_t nPosition) { m_nFailAt = nPosition; }
    void Resize(std::uint64_t nSize) { m_nSize = nSize; }
    int ReadCount() const { return m_nReads; }
    // The bytes asked for, in all reads since the last reset.
    std::uint64_t BytesRead() const { return m_nBytesRead; }
    void ResetCounts() { m_nReads = 0; m_nBytesRead = 0; }

private:
    std::uint64_t m_nSize;
    ByteAt m_byteAt;
    std::uint64_t m_nFailAt = ~std::uint64_t(0);
    int m_nReads = 0;
    std::uint64_t m_nBytesRead = 0;
};

// A source over a vector the test owns.
class CVectorSource : public CSyntheticSource {
public:
    explicit CVectorSource(const std::vector<std::uint8_t>& bytes)
        : CSyntheticSource(bytes.size(), [&bytes](std::uint64_t n) { return bytes[static_cast<std::size_t>(n)]; })
    {
    }
};

}  // namespace core_tests
