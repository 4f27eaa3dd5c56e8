#pragma once
// PageCache: a bounded cache of fixed-size pages over a raw positional reader (a file), so that
// a file is read only where it is shown and in constant memory, whatever its size.
//
// - At most nPageCount pages of nPageSize bytes are held; the least recently used goes first.
// - A read's pages that it covers whole go straight from the raw reader into the caller's
//   buffer, in one raw read, and are not cached: a save or a search reading megabytes in
//   order costs what the raw reader costs and does not push out the pages on the screen.
//   Only the pages a read covers in part are cached.
// - The size is the raw reader's, asked on every GetSize and Read: a file that grew or shrank
//   under the program is seen at once, and the pages at and after the old end are dropped, so
//   no byte past the file's end is ever shown. A change of the bytes within the old size is
//   not seen until the caller drops the pages concerned with Invalidate.
// - A raw read that comes back short inside the size is a failure: nothing of that page is
//   cached, and the read returns the bytes before the failure. A read that starts after the
//   failure, in the same page, gets what the raw reader gives from there: a bad sector costs
//   the bytes it holds, not the rest of its page.
//
// One cache belongs to one thread. The raw reader may be shared by caches on several threads;
// its Read must then be thread-safe (a positional read of a file handle is).
#include "QuadrilleSource.h"

#include <list>
#include <memory>
#include <unordered_map>

namespace qcore {

class PageCache : public IQuadrilleSource {
public:
    // A page size or count of 0 counts as 1.
    PageCache(std::shared_ptr<IQuadrilleSource> pRaw, std::size_t nPageSize, std::size_t nPageCount);

    std::uint64_t GetSize() const override;
    std::size_t Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override;

    // Drops every page, or the pages holding any of nCount bytes from nFirst.
    void Invalidate();
    void Invalidate(std::uint64_t nFirst, std::uint64_t nCount);

    std::size_t GetCachedPages() const { return m_pages.size(); }

private:
    struct Page {
        std::uint64_t nIndex;
        std::unique_ptr<std::uint8_t[]> pBytes;
    };
    using PageList = std::list<Page>;

    // Reads page nIndex (nPageBytes of it, up to the size) into the front page, reusing the
    // least recently used one when all are taken; returns how much the raw read gave. Only a
    // whole page is indexed; the caller drops a short one.
    std::size_t Load(std::uint64_t nIndex, std::size_t nPageBytes);

    std::shared_ptr<IQuadrilleSource> m_pRaw;
    std::size_t m_nPageSize;
    std::size_t m_nPageCount;
    std::uint64_t m_nKnownSize;
    PageList m_pages;  // the most recently used first
    std::unordered_map<std::uint64_t, PageList::iterator> m_index;
};

}  // namespace qcore
