#pragma once
// A host's block in memory as a source: the bytes and their reference block, both the host's.
// The block can change at any time without notice; every read takes what is there then.
#include "QuadrilleSource.h"

#include <algorithm>
#include <cstring>

namespace qcore {

class BlockSource : public IQuadrilleSource {
public:
    // A null reference makes the data its own reference; a null data block reads as zeros.
    void Reset(const std::uint8_t* pData, const std::uint8_t* pReference, std::uint64_t nSize)
    {
        m_pData = pData;
        m_pReference = pReference;
        m_nSize = nSize;
    }
    const std::uint8_t* Data() const { return m_pData; }
    const std::uint8_t* Reference() const { return m_pReference; }
    std::uint64_t GetSize() const override { return m_nSize; }
    std::size_t Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
    {
        return Copy(m_pData, nPosition, pBuffer, nCount);
    }
    bool HasReference() const override { return m_pReference && m_pReference != m_pData; }
    std::size_t ReadReference(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
    {
        return Copy(m_pReference, nPosition, pBuffer, nCount);
    }

private:
    std::size_t Copy(const std::uint8_t* pBlock, std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) const
    {
        if (nPosition >= m_nSize)
            return 0;
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(nCount, m_nSize - nPosition));
        if (pBlock)
            std::memcpy(pBuffer, pBlock + nPosition, n);
        else
            std::memset(pBuffer, 0, n);
        return n;
    }

    const std::uint8_t* m_pData = nullptr;
    const std::uint8_t* m_pReference = nullptr;
    std::uint64_t m_nSize = 0;
};

}  // namespace qcore
