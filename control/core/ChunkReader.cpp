#include "ChunkReader.h"

namespace qcore {

ChunkReader::ChunkReader(IQuadrilleSource& source) : m_source(source), m_thread([this] { Run(); }) {}

ChunkReader::~ChunkReader()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bQuit = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void ChunkReader::Start(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back({ nPosition, pBuffer, nCount, 0 });
    }
    m_changed.notify_all();
}

std::size_t ChunkReader::Wait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_requests.empty())
        return 0;
    m_changed.wait(lock, [this] { return m_nDone > 0; });
    const std::size_t nRead = m_requests.front().nRead;
    m_requests.pop_front();
    --m_nDone;
    return nRead;
}

// The requests before m_nDone are read; the one there is next. A deque keeps it in place while
// requests are added behind it and the read ones taken from before it.
void ChunkReader::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_nDone < m_requests.size() || m_bQuit; });
        if (m_bQuit)
            return;
        Request& request = m_requests[m_nDone];
        lock.unlock();
        const std::size_t nRead = m_source.Read(request.nPosition, request.pBuffer, request.nCount);
        lock.lock();
        request.nRead = nRead;
        ++m_nDone;
        m_changed.notify_all();
    }
}

}  // namespace qcore
