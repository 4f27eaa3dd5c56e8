/*
 * Keeps bookmarks in a vector sorted by position and shifts them as bytes come and go. Find, Add
 * and Next use binary search, so whatever changes positions must keep the order; Insert and Erase
 * do so by moving all later entries by the same amount, and Replace is built on those two. Names
 * pass through CleanName on their way in, which keeps line breaks out, so Save can write one line
 * for each bookmark and Load can split the text at line ends.
 */
#include "Bookmarks.h"

#include <algorithm>
#include <cstdio>

namespace qcore {

namespace {
// A name on one line, no longer than the limit, not cut inside a UTF-8 sequence.
std::string CleanName(std::string strName)
{
    std::replace_if(strName.begin(), strName.end(), [](char ch) { return ch == '\r' || ch == '\n'; }, ' ');
    if (strName.size() > BookmarkList::kMaxName) {
        std::size_t nCut = BookmarkList::kMaxName;
        // strName[nCut] is the first byte to be dropped. While it is a continuation byte the cut
        // moves back, so a character in bytes 198 to 200 goes entirely and 198 bytes remain.
        while (nCut > 0 && (static_cast<unsigned char>(strName[nCut]) & 0xC0) == 0x80)
            --nCut;
        strName.resize(nCut);
    }
    return strName;
}

bool ParseHex(const std::string& strDigits, std::uint64_t& nValue)
{
    // Sixteen hexadecimal digits fill 64 bits, so the shift below cannot lose any. Longer text
    // fails even if it starts with zeros.
    if (strDigits.empty() || strDigits.size() > 16)
        return false;
    nValue = 0;
    for (char ch : strDigits) {
        int nDigit;
        if (ch >= '0' && ch <= '9')
            nDigit = ch - '0';
        else if (ch >= 'A' && ch <= 'F')
            nDigit = ch - 'A' + 10;
        else if (ch >= 'a' && ch <= 'f')
            nDigit = ch - 'a' + 10;
        else
            return false;
        nValue = nValue << 4 | static_cast<std::uint64_t>(nDigit);
    }
    return true;
}
}  // namespace

std::size_t BookmarkList::Find(std::uint64_t nPosition) const
{
    const auto it = std::lower_bound(m_items.begin(), m_items.end(), nPosition,
                                     [](const Bookmark& b, std::uint64_t n) { return b.nPosition < n; });
    // lower_bound stops at the first bookmark at or after nPosition, which is a match only if the
    // positions are equal.
    return it != m_items.end() && it->nPosition == nPosition ? static_cast<std::size_t>(it - m_items.begin()) : npos;
}

// Does not look for a bookmark already at nPosition: Toggle and Load both call Find first, which
// keeps positions unique.
void BookmarkList::Add(std::uint64_t nPosition, std::string strName)
{
    const auto it = std::lower_bound(m_items.begin(), m_items.end(), nPosition,
                                     [](const Bookmark& b, std::uint64_t n) { return b.nPosition < n; });
    m_items.insert(it, Bookmark{ nPosition, CleanName(std::move(strName)) });
}

bool BookmarkList::Toggle(std::uint64_t nPosition)
{
    const std::size_t nAt = Find(nPosition);
    if (nAt != npos) {
        Remove(nAt);
        return false;
    }
    // Ends at the latest one past the number of bookmarks, since they cannot hold more names than
    // that. With "Bookmark 1" and "Bookmark 3" taken, the new one is "Bookmark 2".
    for (std::size_t n = 1;; ++n) {
        const std::string strName = "Bookmark " + std::to_string(n);
        if (std::none_of(m_items.begin(), m_items.end(), [&](const Bookmark& b) { return b.strName == strName; })) {
            Add(nPosition, strName);
            return true;
        }
    }
}

void BookmarkList::Rename(std::size_t nIndex, const std::string& strName)
{
    // An index past the end, npos included, is ignored.
    if (nIndex < m_items.size())
        m_items[nIndex].strName = CleanName(strName);
}

void BookmarkList::Remove(std::size_t nIndex)
{
    if (nIndex < m_items.size())
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(nIndex));
}

// A bookmark at nPosition itself is passed over in both directions. With bookmarks at 10, 20 and
// 30, going from 20 gives index 2 forward and 0 backward; going forward from 30 wraps to index 0.
std::size_t BookmarkList::Next(std::uint64_t nPosition, bool bBackward, bool& bWrapped) const
{
    bWrapped = false;
    if (m_items.empty())
        return npos;
    if (bBackward) {
        const auto it = std::lower_bound(m_items.begin(), m_items.end(), nPosition,
                                         [](const Bookmark& b, std::uint64_t n) { return b.nPosition < n; });
        if (it != m_items.begin())
            return static_cast<std::size_t>(it - m_items.begin()) - 1;
        bWrapped = true;
        return m_items.size() - 1;
    }
    const auto it = std::upper_bound(m_items.begin(), m_items.end(), nPosition,
                                     [](std::uint64_t n, const Bookmark& b) { return n < b.nPosition; });
    if (it != m_items.end())
        return static_cast<std::size_t>(it - m_items.begin());
    bWrapped = true;
    return 0;
}

bool BookmarkList::Insert(std::uint64_t nPosition, std::uint64_t nCount)
{
    if (nCount == 0)
        return false;
    // A bookmark pushed past the last position a file may have is gone with it.
    const std::uint64_t nLimit = ~std::uint64_t(0) - nCount;
    const std::size_t nBefore = m_items.size();
    // Done before the shift, so the addition below cannot wrap round to a small position and break
    // the order.
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                 [&](const Bookmark& b) { return b.nPosition >= nPosition && b.nPosition > nLimit; }),
                  m_items.end());
    bool bChanged = m_items.size() != nBefore;
    for (Bookmark& b : m_items) {
        if (b.nPosition >= nPosition) {
            b.nPosition += nCount;
            bChanged = true;
        }
    }
    return bChanged;
}

// Erasing 4 bytes at 10 drops the bookmarks at 10 to 13 and moves the one at 14 to 10.
bool BookmarkList::Erase(std::uint64_t nPosition, std::uint64_t nCount)
{
    // A range whose end passes the last position takes every bookmark from its start.
    const std::size_t nBefore = m_items.size();
    // The unsigned sum wraps when the range passes the last position, and then comes out smaller
    // than its start.
    const bool bToTheEnd = nPosition + nCount < nPosition;
    const std::uint64_t nEnd = nPosition + nCount;
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                 [&](const Bookmark& b) { return b.nPosition >= nPosition && (bToTheEnd || b.nPosition < nEnd); }),
                  m_items.end());
    bool bChanged = m_items.size() != nBefore;
    for (Bookmark& b : m_items) {
        // Whatever is left at or after nPosition lies beyond the erased range, so the subtraction
        // cannot take it below nPosition. The count check keeps an empty range from being reported
        // as a change.
        if (b.nPosition >= nPosition && nCount > 0) {
            b.nPosition -= nCount;
            bChanged = true;
        }
    }
    return bChanged;
}

bool BookmarkList::Replace(std::uint64_t nPosition, std::uint64_t nRemoved, std::uint64_t nInserted)
{
    // The bytes common to both lengths keep their bookmarks. Replacing 4 bytes at 10 by 6 inserts
    // 2 at 14; replacing them by 1 erases 3 at 11. Equal lengths become an empty Erase, which
    // returns false.
    const std::uint64_t nEnd = nPosition + std::min(nRemoved, nInserted);
    return nInserted > nRemoved ? Insert(nEnd, nInserted - nRemoved) : Erase(nEnd, nRemoved - nInserted);
}

bool BookmarkList::Truncate(std::uint64_t nSize)
{
    const std::size_t nBefore = m_items.size();
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(), [&](const Bookmark& b) { return b.nPosition >= nSize; }),
                  m_items.end());
    return m_items.size() != nBefore;
}

std::string BookmarkList::Save() const
{
    std::string strText;
    for (const Bookmark& b : m_items) {
        // Room for 16 digits, the blank and the terminating zero.
        char szPosition[24];
        std::snprintf(szPosition, sizeof(szPosition), "%llX ", static_cast<unsigned long long>(b.nPosition));
        strText += szPosition + b.strName + "\n";
    }
    return strText;
}

BookmarkList BookmarkList::Load(const std::string& strText)
{
    BookmarkList list;
    std::size_t nLine = 0;
    while (nLine < strText.size()) {
        std::size_t nEnd = strText.find('\n', nLine);
        // The last line may lack its line break.
        if (nEnd == std::string::npos)
            nEnd = strText.size();
        std::string strLine = strText.substr(nLine, nEnd - nLine);
        nLine = nEnd + 1;
        if (!strLine.empty() && strLine.back() == '\r')
            strLine.pop_back();
        // Only the first blank separates, so a name may contain blanks or be empty.
        const std::size_t nBlank = strLine.find(' ');
        std::uint64_t nPosition = 0;
        // When a position is repeated, the line that came first wins.
        if (nBlank == std::string::npos || !ParseHex(strLine.substr(0, nBlank), nPosition) || list.Find(nPosition) != npos)
            continue;
        // Add puts each entry in its place, so the lines need not be in order.
        list.Add(nPosition, strLine.substr(nBlank + 1));
    }
    return list;
}

}  // namespace qcore
