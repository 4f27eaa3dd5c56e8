#pragma once
// Bookmarks: named byte positions of one file, in order, at most one a position. They follow
// the bytes they mark when bytes are inserted or erased before them, and they are kept as one
// line of text a bookmark in the user's settings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qcore {

struct Bookmark {
    std::uint64_t nPosition;
    std::string strName;
};

class BookmarkList {
public:
    static constexpr std::size_t npos = ~std::size_t(0);
    // The longest name kept; longer ones are cut there.
    static constexpr std::size_t kMaxName = 200;

    const std::vector<Bookmark>& Items() const { return m_items; }
    bool IsEmpty() const { return m_items.empty(); }
    // The index of the bookmark at nPosition, or npos.
    std::size_t Find(std::uint64_t nPosition) const;

    // Adds a bookmark at nPosition named "Bookmark N" (the least N no other name has), or
    // removes the one there; true when one was added.
    bool Toggle(std::uint64_t nPosition);
    void Rename(std::size_t nIndex, const std::string& strName);
    void Remove(std::size_t nIndex);

    // The first bookmark after nPosition, else the first of all (wrapped); backward, the last
    // before it, else the last of all. npos when there are none.
    std::size_t Next(std::uint64_t nPosition, bool bBackward, bool& bWrapped) const;

    // nCount bytes inserted at nPosition move the bookmarks at or after it; nCount bytes
    // erased at nPosition drop the bookmarks on them and move those after them back. False
    // when no bookmark changed.
    bool Insert(std::uint64_t nPosition, std::uint64_t nCount);
    bool Erase(std::uint64_t nPosition, std::uint64_t nCount);
    // nRemoved bytes at nPosition replaced by nInserted others (an edit, its undo or its
    // redo): the bytes written over keep their bookmarks, and what the replacement adds or
    // takes away is inserted or erased after them.
    bool Replace(std::uint64_t nPosition, std::uint64_t nRemoved, std::uint64_t nInserted);
    // Drops the bookmarks at or past nSize: the file is shorter than when they were set.
    bool Truncate(std::uint64_t nSize);

    // One line a bookmark: the position in hexadecimal, a blank and the name. Load takes
    // what Save wrote and passes over any line that is not a bookmark or repeats a position.
    std::string Save() const;
    static BookmarkList Load(const std::string& strText);

private:
    void Add(std::uint64_t nPosition, std::string strName);

    std::vector<Bookmark> m_items;  // by position
};

}  // namespace qcore
