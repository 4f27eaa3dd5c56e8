// The page cache against a plain model of a file anywhere in 64-bit positions: a file whose
// bytes change, that shrinks and grows, and whose reads fail at some bytes for good; a cache of
// any page size and count over it, read and invalidated in any order. Every read gives as many
// bytes as the file has from its position up to the first failed one, and each byte is the
// file's now, or one it had since the last drop of its page (the cache sees a change inside the
// size only once told; a change of size it sees itself, and drops the pages from the old end
// on); no more pages are held than allowed.
//
// Input: the page size (word), the page count (byte), the file's first position of interest
// (qword) and its size from there (word; all ones: up to the largest size), the failed bytes
// (a byte's count, then a word each), then steps: 0 a read (two words: where and how much),
// 1 new bytes (a word and a byte: where and how many, and a byte whose low bit says whether
// the cache is told), 2 drop every page, 3 drop the pages of a range (two qwords, any), 4 a new
// size (a word, from the first position; all ones: the largest) (a step byte counts modulo 5).
#include "FuzzInput.h"

#include "core/PageCache.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t kLargest = ~std::uint64_t(0);
// The largest page a run tries (every path of the cache is there at any size), the most bytes
// a read asks for (a few such pages) and a change of size renews (bytes past them keep their
// values, which the cache may show either way).
constexpr std::size_t kMostPageSize = 256;
constexpr std::size_t kMostRead = 4 * kMostPageSize + 64;
constexpr std::size_t kMostChanged = 256;

// The file: each byte a function of its position and of how often it was written.
class CModelFile : public IQuadrilleSource {
public:
    std::uint64_t m_nSize = 0;
    std::set<std::uint64_t> m_failed;
    std::map<std::uint64_t, std::uint32_t> m_writes;

    std::uint8_t ByteAt(std::uint64_t n) const
    {
        const auto it = m_writes.find(n);
        return Mix(n, it == m_writes.end() ? 0 : it->second);
    }
    // The bytes from nPosition on as they are now, walking the writes once.
    void Fill(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) const
    {
        auto it = m_writes.lower_bound(nPosition);
        for (std::size_t i = 0; i < nCount; ++i) {
            const bool bWritten = it != m_writes.end() && it->first == nPosition + i;
            pBuffer[i] = Mix(nPosition + i, bWritten ? it->second : 0);
            it = bWritten ? std::next(it) : it;
        }
    }
    // How many bytes from nPosition a read gives: up to the end or the first failed byte.
    std::size_t Readable(std::uint64_t nPosition, std::size_t nCount) const
    {
        std::size_t n = nPosition >= m_nSize ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(nCount, m_nSize - nPosition));
        const auto failed = m_failed.lower_bound(nPosition);
        if (failed != m_failed.end() && *failed - nPosition < n)
            n = static_cast<std::size_t>(*failed - nPosition);
        return n;
    }
    std::uint64_t GetSize() const override { return m_nSize; }
    std::size_t Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
    {
        const std::size_t n = Readable(nPosition, nCount);
        Fill(nPosition, pBuffer, n);
        return n;
    }

private:
    static std::uint8_t Mix(std::uint64_t n, std::uint32_t nWrites)
    {
        return static_cast<std::uint8_t>(((n + nWrites * 0x51ED27u) * 0x9E3779B97F4A7C15u) >> 56);
    }
};

class CModel {
public:
    CModel(std::shared_ptr<CModelFile> pFile, std::size_t nPageSize, std::size_t nPageCount)
        : m_pFile(std::move(pFile)), m_cache(m_pFile, nPageSize, nPageCount), m_nPageSize(std::max<std::size_t>(nPageSize, 1)),
          m_nMostPages(std::max<std::size_t>(nPageCount, 1))
    {
    }

    void Require(bool bHeld, const char* pszProperty, std::uint64_t nAt) const
    {
        if (!bHeld)
            qfuzz::Fail(std::string(pszProperty) + "\n  file of " + std::to_string(m_pFile->m_nSize) + " bytes, pages of " +
                        std::to_string(m_nPageSize) + ", " + std::to_string(m_cache.GetCachedPages()) + " held, at " +
                        std::to_string(nAt));
    }

    void Read(std::uint64_t nPosition, std::size_t nCount)
    {
        const CModelFile& file = *m_pFile;
        // A change of size drops the pages from the old end, or the new one, on.
        if (file.m_nSize != m_nSizeSeen) {
            Forget(std::min(file.m_nSize, m_nSizeSeen) / m_nPageSize, kLargest / m_nPageSize);
            m_nSizeSeen = file.m_nSize;
        }
        std::vector<std::uint8_t> buffer(nCount);
        const std::size_t nGot = m_cache.Read(nPosition, buffer.data(), nCount);
        Require(nGot == file.Readable(nPosition, nCount), "a read gives another count than the file has up to its first failed byte", nPosition);
        std::vector<std::uint8_t> now(nGot);
        file.Fill(nPosition, now.data(), nGot);
        for (std::size_t i = 0; i < nGot; ++i) {
            if (buffer[i] == now[i])
                continue;
            const auto old = m_older.find(nPosition + i);
            const bool bOlder = old != m_older.end() && std::count(old->second.begin(), old->second.end(), buffer[i]);
            Require(bOlder, "a byte read is neither the file's nor one it had since its page was dropped", nPosition + i);
        }
        Require(m_cache.GetCachedPages() <= m_nMostPages, "the cache holds more pages than allowed", nPosition);
        Require(m_cache.GetSize() == file.m_nSize, "the cache's size is not the file's", nPosition);
    }
    // Bytes that change under the cache: until their pages are dropped it may show the old ones.
    void Write(std::uint64_t nFirst, std::size_t nCount, bool bTell)
    {
        for (std::size_t i = 0; i < nCount && nFirst + i >= nFirst; ++i) {
            m_older[nFirst + i].push_back(m_pFile->ByteAt(nFirst + i));
            ++m_pFile->m_writes[nFirst + i];
        }
        if (bTell)
            Invalidate(nFirst, nCount);
    }
    void Invalidate()
    {
        m_cache.Invalidate();
        m_older.clear();
    }
    void Invalidate(std::uint64_t nFirst, std::uint64_t nCount)
    {
        m_cache.Invalidate(nFirst, nCount);
        if (nCount != 0)
            Forget(nFirst / m_nPageSize, (nFirst + std::min(nCount - 1, kLargest - nFirst)) / m_nPageSize);
    }
    // A new size: the bytes between the old end and the new are new when they come back.
    void Resize(std::uint64_t nSize)
    {
        const std::uint64_t nFrom = std::min(nSize, m_pFile->m_nSize), nTo = std::max(nSize, m_pFile->m_nSize);
        Write(nFrom, static_cast<std::size_t>(std::min<std::uint64_t>(nTo - nFrom, kMostChanged)), false);
        m_pFile->m_nSize = nSize;
    }

private:
    // The cache no longer holds pages nFirstPage to nLastPage: their bytes are the file's again.
    void Forget(std::uint64_t nFirstPage, std::uint64_t nLastPage)
    {
        for (auto it = m_older.lower_bound(nFirstPage * m_nPageSize); it != m_older.end() && it->first / m_nPageSize <= nLastPage;)
            it = m_older.erase(it);
    }

    std::shared_ptr<CModelFile> m_pFile;
    qcore::PageCache m_cache;
    std::size_t m_nPageSize;
    std::size_t m_nMostPages;
    std::uint64_t m_nSizeSeen = 0;  // the size at the last read
    std::map<std::uint64_t, std::vector<std::uint8_t>> m_older;  // bytes the file had since their page was dropped
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    qfuzz::CFuzzInput in(pData, nSize);
    const std::size_t nPageSize = in.Word() % (kMostPageSize + 1), nPageCount = in.Byte() % 9;
    const std::uint64_t nBase = in.Qword();
    // A position from the first one of interest, up to the largest.
    const auto at = [&](std::uint64_t nFrom) { return nFrom == 0xFFFF ? kLargest : nBase + std::min(nFrom, kLargest - nBase); };
    auto pFile = std::make_shared<CModelFile>();
    pFile->m_nSize = at(in.Word());
    for (int n = in.Byte() % 9; n > 0; --n)
        pFile->m_failed.insert(at(in.Word()));
    CModel model(pFile, nPageSize, nPageCount);

    while (!in.AtEnd()) {
        switch (in.Byte() % 5) {
        case 0: {
            const std::uint64_t nPosition = at(in.Word());
            model.Read(nPosition, in.Word() % (kMostRead + 1));
            break;
        }
        case 1: {
            const std::uint64_t nFirst = at(in.Word());
            const std::size_t nCount = in.Byte() % 65;
            model.Write(nFirst, nCount, in.Byte() & 1);
            break;
        }
        case 2: model.Invalidate(); break;
        case 3: {
            const std::uint64_t nFirst = in.Qword();
            model.Invalidate(nFirst, in.Qword());
            break;
        }
        default: model.Resize(at(in.Word())); break;
        }
    }
    return 0;
}
