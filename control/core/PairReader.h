#pragma once
// PairReader: the same chunk of two sources read together, at positions the caller names. The
// chunk the caller will want next is read on a thread of its own meanwhile, so that reading it
// and looking at the one before go on at once: a scan of two files costs what reading them
// costs. One thread reads the sources at a time (a read the caller asks for waits for the one
// ahead to end), so sources that belong to one thread, such as a page cache, may be read.
#include "QuadrilleSource.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace qcore {

class PairReader {
public:
    PairReader(IQuadrilleSource& first, IQuadrilleSource& second, std::size_t nChunk);
    ~PairReader();
    PairReader(const PairReader&) = delete;
    PairReader& operator=(const PairReader&) = delete;

    struct Chunk {
        std::uint64_t nAt;
        std::size_t nRead;  // the bytes both sources gave from nAt
        const std::uint8_t* pFirst;
        const std::uint8_t* pSecond;
    };
    // nCount bytes (up to the chunk size) at nAt: the chunk read last when it is that one, the
    // one read ahead when it is, else read now. Valid until the next Read.
    Chunk Read(std::uint64_t nAt, std::size_t nCount);
    // Starts reading nCount bytes at nAt ahead of the caller's asking for them.
    void ReadAhead(std::uint64_t nAt, std::size_t nCount);

private:
    struct Buffers {
        std::vector<std::uint8_t> first, second;
        std::uint64_t nAt = 0;
        std::size_t nCount = 0;
        std::size_t nRead = 0;
        bool bValid = false;
    };
    void Fill(Buffers& buffers, std::uint64_t nAt, std::size_t nCount);
    // Waits for the read ahead, if any, to end.
    void WaitAhead(std::unique_lock<std::mutex>& lock);
    void RunReader();

    IQuadrilleSource& m_first;
    IQuadrilleSource& m_second;
    std::size_t m_nChunk;
    Buffers m_buffers[2];
    int m_nCurrent = 0;  // the buffers of the last Read; the others are read ahead into
    std::thread m_reader;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_bAhead = false;    // a read ahead was asked for and is not yet taken
    bool m_bReading = false;  // the reader is at it now
    bool m_bStop = false;
    std::uint64_t m_nAheadAt = 0;
    std::size_t m_nAheadCount = 0;
};

}  // namespace qcore
