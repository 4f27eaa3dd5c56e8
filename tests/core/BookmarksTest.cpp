#include "core/Bookmarks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qcore::BookmarkList;

// The bookmarks as "position:name" items.
std::string ListText(const BookmarkList& list)
{
    std::string str;
    for (const qcore::Bookmark& b : list.Items())
        str += (str.empty() ? "" : " ") + std::to_string(b.nPosition) + ":" + b.strName;
    return str;
}

BookmarkList MarksAt(std::initializer_list<std::uint64_t> positions)
{
    BookmarkList list;
    for (std::uint64_t n : positions)
        list.Toggle(n);
    return list;
}

TEST(Bookmarks, ToggleKeepsThemInOrderAndNamesTheNewOnes)
{
    BookmarkList list;
    EXPECT_TRUE(list.Toggle(20));
    EXPECT_TRUE(list.Toggle(5));
    EXPECT_TRUE(list.Toggle(10));
    EXPECT_EQ(ListText(list), "5:Bookmark 2 10:Bookmark 3 20:Bookmark 1");
    EXPECT_EQ(list.Find(10), 1u);
    EXPECT_EQ(list.Find(11), BookmarkList::npos);
    EXPECT_FALSE(list.Toggle(20));  // the one there goes
    list.Rename(0, "header\r\nstart");
    EXPECT_TRUE(list.Toggle(0));  // the first free number
    EXPECT_EQ(ListText(list), "0:Bookmark 1 5:header  start 10:Bookmark 3");
    list.Remove(1);
    list.Remove(7);  // no such bookmark: nothing happens
    EXPECT_EQ(ListText(list), "0:Bookmark 1 10:Bookmark 3");
}

TEST(Bookmarks, NextAndPreviousWrapRound)
{
    const BookmarkList list = MarksAt({ 5, 10, 20 });
    struct Case {
        std::uint64_t nFrom;
        bool bBackward;
        std::size_t nWant;
        bool bWrapped;
    };
    const Case cases[] = {
        { 0, false, 0, false }, { 5, false, 1, false }, { 19, false, 2, false }, { 20, false, 0, true }, { 99, false, 0, true },
        { 99, true, 2, false }, { 20, true, 1, false }, { 6, true, 0, false }, { 5, true, 2, true }, { 0, true, 2, true },
    };
    for (const Case& c : cases) {
        bool bWrapped = false;
        EXPECT_EQ(list.Next(c.nFrom, c.bBackward, bWrapped), c.nWant) << c.nFrom << (c.bBackward ? " back" : "");
        EXPECT_EQ(bWrapped, c.bWrapped) << c.nFrom << (c.bBackward ? " back" : "");
    }
    bool bWrapped = true;
    EXPECT_EQ(BookmarkList().Next(3, false, bWrapped), BookmarkList::npos);
}

TEST(Bookmarks, TheyFollowInsertionsAndErasures)
{
    struct Case {
        bool bInsert;
        std::uint64_t nPosition;
        std::uint64_t nCount;
        const char* pszWant;  // the positions after it, of bookmarks at 0, 5, 10 and 20
        bool bChanged;
    };
    const Case cases[] = {
        { true, 5, 3, "0 8 13 23", true },     // before a bookmark's byte: it moves on
        { true, 6, 3, "0 5 13 23", true },
        { true, 21, 3, "0 5 10 20", false },   // after them all
        { true, 0, 0, "0 5 10 20", false },
        { false, 5, 1, "0 9 19", true },       // the bookmarked byte erased: its bookmark goes
        { false, 6, 4, "0 5 6 16", true },     // the bytes before one: it moves back
        { false, 1, 20, "0", true },
        { false, 21, 5, "0 5 10 20", false },
        { false, 0, ~std::uint64_t(0), "", true },
        { false, 6, ~std::uint64_t(0) - 2, "0 5", true },  // its end past the last position
    };
    for (const Case& c : cases) {
        BookmarkList list = MarksAt({ 0, 5, 10, 20 });
        const bool bChanged = c.bInsert ? list.Insert(c.nPosition, c.nCount) : list.Erase(c.nPosition, c.nCount);
        std::string strPositions;
        for (const qcore::Bookmark& b : list.Items())
            strPositions += (strPositions.empty() ? "" : " ") + std::to_string(b.nPosition);
        EXPECT_EQ(strPositions, c.pszWant) << (c.bInsert ? "insert " : "erase ") << c.nCount << " at " << c.nPosition;
        EXPECT_EQ(bChanged, c.bChanged) << (c.bInsert ? "insert " : "erase ") << c.nCount << " at " << c.nPosition;
    }
    // The names go with the bytes; a bookmark that would pass the last position is dropped,
    // one before the insertion stays where it is.
    BookmarkList list = MarksAt({ 3, ~std::uint64_t(0) - 1 });
    EXPECT_TRUE(list.Insert(0, 2));
    EXPECT_EQ(ListText(list), "5:Bookmark 1");
    BookmarkList far = MarksAt({ 0x1AC4 });
    EXPECT_FALSE(far.Insert(0x3700, ~std::uint64_t(0) - 0x200));
    EXPECT_EQ(ListText(far), "6852:Bookmark 1");
    EXPECT_TRUE(list.Truncate(5));
    EXPECT_TRUE(list.IsEmpty());
}

TEST(Bookmarks, AReplacementKeepsTheBookmarksOfTheBytesWrittenOver)
{
    struct Case {
        std::uint64_t nPosition, nRemoved, nInserted;
        const char* pszWant;  // the positions after it, of bookmarks at 0, 5, 10 and 20
    };
    const Case cases[] = {
        { 4, 3, 3, "0 5 10 20" },   // written over: nothing moves
        { 4, 3, 5, "0 5 12 22" },   // two more: inserted after the bytes written over
        { 4, 1, 3, "0 7 12 22" },   // the byte at 5 is past the one written over: it moves on
        { 4, 3, 1, "0 8 18" },      // two fewer: the bookmark at 5 went with them
        { 5, 1, 0, "0 9 19" },      // an undone insert takes its bookmark with it
        { 5, 0, 2, "0 7 12 22" },   // a redone one moves them on
    };
    for (const Case& c : cases) {
        BookmarkList list = MarksAt({ 0, 5, 10, 20 });
        list.Replace(c.nPosition, c.nRemoved, c.nInserted);
        std::string strPositions;
        for (const qcore::Bookmark& b : list.Items())
            strPositions += (strPositions.empty() ? "" : " ") + std::to_string(b.nPosition);
        EXPECT_EQ(strPositions, c.pszWant) << c.nRemoved << " replaced by " << c.nInserted << " at " << c.nPosition;
    }
}

TEST(Bookmarks, SavedTextReadsBackAndBadLinesArePassedOver)
{
    BookmarkList list = MarksAt({ 0x10, 0x123456789A });
    list.Rename(0, "table of contents");
    list.Rename(1, "Ünïcode name");
    const std::string strSaved = list.Save();
    EXPECT_EQ(strSaved, "10 table of contents\n123456789A Ünïcode name\n");
    EXPECT_EQ(ListText(BookmarkList::Load(strSaved)), ListText(list));

    // What settings may hold instead: other line ends, stray lines, too many digits, repeats.
    const BookmarkList loaded = BookmarkList::Load(
        "ff end\r\n\nzz no position\n20\n 30 leading blank\n12345678901234567 too far\n"
        "FFFFFFFFFFFFFFFF last\nff again\n7 \n");
    EXPECT_EQ(ListText(loaded), "7: 255:end 18446744073709551615:last");
    EXPECT_TRUE(BookmarkList::Load("").IsEmpty());

    // A long name is cut at the limit, never inside a character.
    BookmarkList named = MarksAt({ 1 });
    named.Rename(0, std::string(BookmarkList::kMaxName - 1, 'a') + "é" + "tail");
    EXPECT_EQ(named.Items()[0].strName, std::string(BookmarkList::kMaxName - 1, 'a'));
    named.Rename(0, std::string(BookmarkList::kMaxName + 5, 'b'));
    EXPECT_EQ(named.Items()[0].strName.size(), BookmarkList::kMaxName);
}

}  // namespace
