#include "ChunkReader.h"

namespace qcore {

ChunkReader::ChunkReader(IQuadrilleSource& source) : m_source(source), m_thread([this] { Run(); }) {}

ChunkReader::~ChunkReader()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_bPending; });
        m_bQuit = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void ChunkReader::Start(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_nPosition = nPosition;
        m_pBuffer = pBuffer;
        m_nCount = nCount;
        m_nRead = 0;
        m_bPending = true;
    }
    m_changed.notify_all();
}

std::size_t ChunkReader::Wait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_bPending; });
    const std::size_t nRead = m_nRead;
    m_nRead = 0;
    return nRead;
}

void ChunkReader::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_bPending || m_bQuit; });
        if (!m_bPending)
            return;
        const std::uint64_t nPosition = m_nPosition;
        std::uint8_t* const pBuffer = m_pBuffer;
        const std::size_t nCount = m_nCount;
        lock.unlock();
        const std::size_t nRead = m_source.Read(nPosition, pBuffer, nCount);
        lock.lock();
        m_nRead = nRead;
        m_bPending = false;
        m_changed.notify_all();
    }
}

}  // namespace qcore
