#pragma once
// The blocks the benchmarks show: a pattern in whole committed pages, every one touched, with
// a reference block that differs in every third byte, as a host that read a file and its older
// version would hold them. Each size is made once per process, when first asked for.
#include <windows.h>

#include <cstddef>
#include <map>
#include <memory>

namespace bench {

class CBenchBlock {
public:
    // A block the process cannot have the memory for ends it (status 4), said on the error
    // stream: a figure is measured as described or not at all.
    explicit CBenchBlock(size_t nBytes);
    ~CBenchBlock();
    CBenchBlock(const CBenchBlock&) = delete;
    CBenchBlock& operator=(const CBenchBlock&) = delete;

    BYTE* Data() const { return m_pData; }
    BYTE* Reference() const { return m_pReference; }
    size_t Size() const { return m_nBytes; }

private:
    BYTE* m_pData = nullptr;
    BYTE* m_pReference = nullptr;
    size_t m_nBytes = 0;
};

// What the groups share: the large block's size (1 GiB, or 512 MiB where the address space is
// 32 bits) and the blocks made so far.
class CBenchData {
public:
    explicit CBenchData(size_t nLargeBytes) : m_nLargeBytes(nLargeBytes) {}
    size_t LargeBytes() const { return m_nLargeBytes; }
    const CBenchBlock& Block(size_t nBytes);
    const CBenchBlock& Large() { return Block(m_nLargeBytes); }

private:
    size_t m_nLargeBytes;
    std::map<size_t, std::unique_ptr<CBenchBlock>> m_blocks;
};

}  // namespace bench
