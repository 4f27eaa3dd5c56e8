#pragma once
// ChunkReader: reads ranges of a source in order on a thread of its own, so that the next
// chunks of a long sequential pass come in while the caller works on the one it has, one read
// straight after the other.
#include "QuadrilleSource.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

namespace qcore {

class ChunkReader {
public:
    explicit ChunkReader(IQuadrilleSource& source);
    // Waits for the read under way; reads queued behind it are not made.
    ~ChunkReader();
    ChunkReader(const ChunkReader&) = delete;
    ChunkReader& operator=(const ChunkReader&) = delete;

    // Queues a read of nCount bytes from nPosition into pBuffer, which the caller leaves alone
    // until Wait has returned that read; the reads are made in the order they were started.
    void Start(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount);
    // Waits for the oldest read not yet waited for and returns what the source's Read returned;
    // 0 when there is none.
    std::size_t Wait();

private:
    struct Request {
        std::uint64_t nPosition;
        std::uint8_t* pBuffer;
        std::size_t nCount;
        std::size_t nRead;
    };

    void Run();

    IQuadrilleSource& m_source;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Request> m_requests;  // started and not yet waited for, the oldest first
    std::size_t m_nDone = 0;         // how many of them are read
    bool m_bQuit = false;
    std::thread m_thread;  // last: it starts once the members above are made
};

}  // namespace qcore
