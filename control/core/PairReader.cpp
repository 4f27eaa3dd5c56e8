/*
 * Two sets of buffers take turns: one holds the chunk last handed to the caller while a background
 * thread may fill the other. ReadAhead posts a position and wakes the thread; Read then takes that
 * chunk by switching m_nCurrent, or fills the current buffers itself when another chunk is wanted.
 * The mutex guards the flags, and m_bReading marks the time when the sources and the spare buffers
 * belong to the thread.
 */
#include "PairReader.h"

#include <algorithm>

namespace qcore {

PairReader::PairReader(IQuadrilleSource& first, IQuadrilleSource& second, std::size_t nChunk)
    : m_first(first), m_second(second), m_nChunk(std::max<std::size_t>(nChunk, 1))
{
}

PairReader::~PairReader()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        WaitAhead(lock);
        m_bStop = true;
    }
    m_changed.notify_all();
    if (m_reader.joinable())
        m_reader.join();
}

void PairReader::Fill(Buffers& buffers, std::uint64_t nAt, std::size_t nCount)
{
    nCount = std::min(nCount, m_nChunk);
    buffers.first.resize(m_nChunk);
    buffers.second.resize(m_nChunk);
    const std::size_t nFirst = m_first.Read(nAt, buffers.first.data(), nCount);
    const std::size_t nSecond = m_second.Read(nAt, buffers.second.data(), nCount);
    buffers.nAt = nAt;
    buffers.nCount = nCount;
    // Only bytes present in both can be compared: 4096 from one source and 1000 from the other
    // give 1000.
    buffers.nRead = std::min(nFirst, nSecond);
    buffers.bValid = true;
}

void PairReader::WaitAhead(std::unique_lock<std::mutex>& lock)
{
    m_changed.wait(lock, [this] { return !m_bReading; });
}

PairReader::Chunk PairReader::Read(std::uint64_t nAt, std::size_t nCount)
{
    nCount = std::min(nCount, m_nChunk);
    auto matches = [&](const Buffers& b) { return b.bValid && b.nAt == nAt && b.nCount == nCount; };
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!matches(m_buffers[m_nCurrent])) {
        // Needed even when the chunk ahead turns out to be the wrong one, since Fill below uses
        // the same sources.
        WaitAhead(lock);
        Buffers& ahead = m_buffers[1 - m_nCurrent];
        if (m_bAhead && matches(ahead))
            m_nCurrent = 1 - m_nCurrent;
        else
            Fill(m_buffers[m_nCurrent], nAt, nCount);
        m_bAhead = false;
    }
    const Buffers& b = m_buffers[m_nCurrent];
    return { b.nAt, b.nRead, b.first.data(), b.second.data() };
}

void PairReader::ReadAhead(std::uint64_t nAt, std::size_t nCount)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        WaitAhead(lock);
        m_buffers[1 - m_nCurrent].bValid = false;
        m_nAheadAt = nAt;
        m_nAheadCount = nCount;
        m_bAhead = m_bReading = true;
        if (!m_reader.joinable())
            m_reader = std::thread([this] { RunReader(); });
    }
    m_changed.notify_all();
}

void PairReader::RunReader()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_bStop || m_bReading; });
        if (m_bStop)
            return;
        // The spare buffers are the reader's alone while it reads: Read waits for it.
        Buffers& ahead = m_buffers[1 - m_nCurrent];
        const std::uint64_t nAt = m_nAheadAt;
        const std::size_t nCount = m_nAheadCount;
        // Reading without the lock lets Read return the current chunk at once meanwhile.
        lock.unlock();
        Fill(ahead, nAt, nCount);
        lock.lock();
        m_bReading = false;
        m_changed.notify_all();
    }
}

}  // namespace qcore
