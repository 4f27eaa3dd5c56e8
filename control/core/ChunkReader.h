#pragma once
// ChunkReader: reads one range of a source at a time on a thread of its own, so that the next
// chunk of a long sequential pass comes in while the caller works on the one it has.
#include "QuadrilleSource.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

namespace qcore {

class ChunkReader {
public:
    explicit ChunkReader(IQuadrilleSource& source);
    // Waits for a read under way.
    ~ChunkReader();
    ChunkReader(const ChunkReader&) = delete;
    ChunkReader& operator=(const ChunkReader&) = delete;

    // Starts reading nCount bytes from nPosition into pBuffer, which the caller leaves alone
    // until Wait; one read at a time.
    void Start(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount);
    // Waits for the read started last and returns what the source's Read returned; 0 when none
    // was started.
    std::size_t Wait();

private:
    void Run();

    IQuadrilleSource& m_source;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_bPending = false;  // a read started and not yet done
    bool m_bQuit = false;
    std::uint64_t m_nPosition = 0;
    std::uint8_t* m_pBuffer = nullptr;
    std::size_t m_nCount = 0;
    std::size_t m_nRead = 0;
    std::thread m_thread;  // last: it starts once the members above are made
};

}  // namespace qcore
