/*
 * Serves reads through a list of pages in order of use and an index of iterators into it. Read
 * first drops the pages a change of size made wrong, then walks the range piece by piece: whole
 * pages go straight to the caller's buffer, and partial ones are copied from the front page, which
 * Load fills or a splice brings there. Splicing keeps list iterators valid, so index entries
 * survive the reordering.
 */
#include "PageCache.h"

#include <algorithm>
#include <cstring>

namespace qcore {

PageCache::PageCache(std::shared_ptr<IQuadrilleSource> pRaw, std::size_t nPageSize, std::size_t nPageCount)
    : m_pRaw(std::move(pRaw)), m_nPageSize(std::max<std::size_t>(nPageSize, 1)),
      m_nPageCount(std::max<std::size_t>(nPageCount, 1)), m_nKnownSize(0)
{
}

std::uint64_t PageCache::GetSize() const
{
    return m_pRaw->GetSize();
}

std::size_t PageCache::Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount)
{
    const std::uint64_t nSize = m_pRaw->GetSize();
    if (nSize != m_nKnownSize) {
        // The page that held the old end, or holds the new one, is partly wrong either way.
        Invalidate(std::min(nSize, m_nKnownSize), ~std::uint64_t(0));
        m_nKnownSize = nSize;
    }
    // This also keeps the subtraction below from wrapping.
    if (nPosition >= nSize)
        return 0;
    nCount = static_cast<std::size_t>(std::min<std::uint64_t>(nCount, nSize - nPosition));

    std::size_t nDone = 0;
    while (nDone < nCount) {
        const std::uint64_t nAt = nPosition + nDone;
        const std::uint64_t nIndex = nAt / m_nPageSize;
        const std::size_t nOffset = static_cast<std::size_t>(nAt % m_nPageSize);
        // The last page may be short: a size of 10 in pages of 4 leaves 2 bytes for page 2.
        const std::size_t nPageBytes = static_cast<std::size_t>(std::min<std::uint64_t>(m_nPageSize, nSize - nIndex * m_nPageSize));
        const std::size_t nLeft = nCount - nDone;

        // With pages of 4 in a size of 100, a read of 10 bytes from 4 takes 8 directly; the last 2
        // go through a cached page on the next turn.
        if (nOffset == 0 && nLeft >= nPageBytes) {
            // Whole pages, up to the last one the read covers whole: straight into the buffer.
            const std::size_t nDirect = nAt + nLeft == nSize ? nLeft : nLeft - nLeft % m_nPageSize;
            const std::size_t nRead = m_pRaw->Read(nAt, pBuffer + nDone, nDirect);
            nDone += nRead;
            if (nRead < nDirect)
                break;
            continue;
        }

        // An indexed page is whole, so only Load can lower this.
        std::size_t nValid = nPageBytes;
        const auto found = m_index.find(nIndex);
        if (found == m_index.end())
            nValid = Load(nIndex, nPageBytes);
        else
            m_pages.splice(m_pages.begin(), m_pages, found->second);
        const std::size_t nWant = std::min(nLeft, nPageBytes - nOffset);
        std::size_t nGot;
        if (nValid > nOffset) {
            nGot = std::min(nWant, nValid - nOffset);
            std::memcpy(pBuffer + nDone, m_pages.front().pBytes.get() + nOffset, nGot);
        } else {
            // The page's read failed at or before this read's start: the bytes from here come
            // as the reader gives them, so that a failure costs no byte after it.
            nGot = std::min(m_pRaw->Read(nAt, pBuffer + nDone, nWant), nWant);
        }
        nDone += nGot;
        if (nValid < nPageBytes)
            m_pages.pop_front();  // a failed page is never kept as data
        if (nGot < nWant)
            break;
    }
    return nDone;
}

std::size_t PageCache::Load(std::uint64_t nIndex, std::size_t nPageBytes)
{
    if (m_pages.size() < m_nPageCount) {
        m_pages.push_front(Page{ nIndex, std::make_unique<std::uint8_t[]>(m_nPageSize) });
    } else {
        // The oldest page's buffer is reused; its index entry must go while nIndex still holds the
        // old number.
        m_pages.splice(m_pages.begin(), m_pages, std::prev(m_pages.end()));
        m_index.erase(m_pages.front().nIndex);
        m_pages.front().nIndex = nIndex;
    }
    const std::size_t nRead = m_pRaw->Read(nIndex * m_nPageSize, m_pages.front().pBytes.get(), nPageBytes);
    // A short page stays at the front without an entry, so Read can pop it and leave no dangling
    // iterator.
    if (nRead == nPageBytes)
        m_index[nIndex] = m_pages.begin();
    return nRead;
}

void PageCache::Invalidate()
{
    m_index.clear();
    m_pages.clear();
}

void PageCache::Invalidate(std::uint64_t nFirst, std::uint64_t nCount)
{
    if (nCount == 0)
        return;
    // The last byte is inclusive and clamped: Read passes the largest count, which added to nFirst
    // could wrap.
    const std::uint64_t nLast = nFirst + std::min(nCount - 1, ~std::uint64_t(0) - nFirst);
    const std::uint64_t nFirstIndex = nFirst / m_nPageSize;
    const std::uint64_t nLastIndex = nLast / m_nPageSize;
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        if (it->nIndex >= nFirstIndex && it->nIndex <= nLastIndex) {
            // The entry goes first, while the page still holds its key.
            m_index.erase(it->nIndex);
            it = m_pages.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace qcore
