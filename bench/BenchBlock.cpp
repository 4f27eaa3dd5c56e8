/*
 * Allocates and fills the pattern blocks and keeps one per size, so that groups asking for the
 * same size share it.
 */
#include "BenchBlock.h"

#include <cstdio>
#include <cstdlib>

namespace bench {

CBenchBlock::CBenchBlock(size_t nBytes)
{
    auto allocate = [nBytes] {
        return static_cast<BYTE*>(::VirtualAlloc(nullptr, nBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    };
    m_pData = allocate();
    m_pReference = m_pData ? allocate() : nullptr;
    // Null here means that either allocation failed, as the second is tried only after the first
    // succeeds.
    if (!m_pReference) {
        std::fprintf(stderr, "cannot allocate two blocks of %zu bytes\n", nBytes);
        std::exit(4);
    }
    m_nBytes = nBytes;
    for (size_t i = 0; i < nBytes; ++i) {
        m_pData[i] = static_cast<BYTE>(i * 7);
        // Indexes divisible by 3 get the inverted byte: at 3 the data is 21 and the reference 234.
        m_pReference[i] = i % 3 ? m_pData[i] : static_cast<BYTE>(~m_pData[i]);
    }
}

CBenchBlock::~CBenchBlock()
{
    if (m_pData)
        ::VirtualFree(m_pData, 0, MEM_RELEASE);
    if (m_pReference)
        ::VirtualFree(m_pReference, 0, MEM_RELEASE);
}

const CBenchBlock& CBenchData::Block(size_t nBytes)
{
    std::unique_ptr<CBenchBlock>& pBlock = m_blocks[nBytes];
    if (!pBlock)
        pBlock = std::make_unique<CBenchBlock>(nBytes);
    return *pBlock;
}

}  // namespace bench
