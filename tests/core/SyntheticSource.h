#pragma once
// Sources for the core's tests: bytes of any size computed from their position, so that a
// 16 GiB source costs no memory, bytes placed over them, and a read that fails from a chosen
// position on.
#include "core/QuadrilleSource.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <vector>

namespace core_tests {

// Bytes computed by a function of the position (zeros without one), of any size. Reads may
// come from several threads at once, as a file's positional reads may.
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
        Fill(nPosition, pBuffer, nRead);
        for (const Placed& placed : m_placed) {
            for (std::size_t i = 0; i < placed.bytes.size(); ++i) {
                if (placed.nPosition + i >= nPosition && placed.nPosition + i < nPosition + nRead)
                    pBuffer[placed.nPosition + i - nPosition] = placed.bytes[i];
            }
        }
        return nRead;
    }

    // Bytes laid over the computed ones from nPosition on: a pattern in a sea of zeros.
    void Place(std::uint64_t nPosition, std::vector<std::uint8_t> bytes) { m_placed.push_back({ nPosition, std::move(bytes) }); }

    // Reads stop short at nPosition from now on, as at a bad sector.
    void FailFrom(std::uint64_t nPosition) { m_nFailAt = nPosition; }
    void Resize(std::uint64_t nSize) { m_nSize = nSize; }
    int ReadCount() const { return m_nReads; }
    // The bytes asked for, in all reads since the last reset.
    std::uint64_t BytesRead() const { return m_nBytesRead; }
    void ResetCounts() { m_nReads = 0; m_nBytesRead = 0; }

protected:
    // Writes the bytes of a range the source has.
    virtual void Fill(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) const
    {
        if (!m_byteAt)
            std::memset(pBuffer, 0, nCount);
        else
            for (std::size_t i = 0; i < nCount; ++i)
                pBuffer[i] = m_byteAt(nPosition + i);
    }

private:
    struct Placed {
        std::uint64_t nPosition;
        std::vector<std::uint8_t> bytes;
    };

    std::uint64_t m_nSize;
    ByteAt m_byteAt;
    std::vector<Placed> m_placed;
    std::uint64_t m_nFailAt = ~std::uint64_t(0);
    std::atomic<int> m_nReads{ 0 };
    std::atomic<std::uint64_t> m_nBytesRead{ 0 };
};

// A source over a vector the test owns (which may change under it, as a file may).
class CVectorSource : public CSyntheticSource {
public:
    explicit CVectorSource(const std::vector<std::uint8_t>& bytes) : CSyntheticSource(bytes.size()), m_bytes(bytes) {}

protected:
    void Fill(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) const override
    {
        std::memcpy(pBuffer, m_bytes.data() + nPosition, nCount);
    }

private:
    const std::vector<std::uint8_t>& m_bytes;
};

// Computed bytes that keep every read asked for, in the order they began, and count the reads
// that began while another was under way: a reader on a thread of its own reads one at a time.
class CLoggingSource : public CSyntheticSource {
public:
    struct Range {
        std::uint64_t nPosition;
        std::size_t nCount;
    };
    using CSyntheticSource::CSyntheticSource;

    std::size_t Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
    {
        if (m_nUnderWay++ != 0)
            ++m_nOverlapping;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_reads.push_back({ nPosition, nCount });
        }
        const std::size_t nRead = CSyntheticSource::Read(nPosition, pBuffer, nCount);
        --m_nUnderWay;
        return nRead;
    }

    std::vector<Range> Reads() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reads;
    }
    int Overlapping() const { return m_nOverlapping; }

private:
    mutable std::mutex m_mutex;
    std::vector<Range> m_reads;
    std::atomic<int> m_nUnderWay{ 0 };
    std::atomic<int> m_nOverlapping{ 0 };
};

}  // namespace core_tests
