// Bookmarks read from any saved text, then moved by insertions and erasures: the list stays in
// order with one bookmark a position, names on one line within the limit; what Save writes
// reads back the same; and the positions follow a plain model of the bytes moved.
// Input: 1 byte of how many operations, 10 bytes each (1 of kind, 4 of position, 4 of count,
// 1 unused), then the saved text (the rest).
#include "core/Bookmarks.h"

#include "FuzzInput.h"

#include <map>

namespace {

void CheckShape(const qcore::BookmarkList& list)
{
    const auto& items = list.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        FUZZ_CHECK(i == 0 || items[i - 1].nPosition < items[i].nPosition);
        FUZZ_CHECK(items[i].strName.size() <= qcore::BookmarkList::kMaxName);
        FUZZ_CHECK(items[i].strName.find_first_of("\r\n") == std::string::npos);
        FUZZ_CHECK(list.Find(items[i].nPosition) == i);
    }
}

bool SameItems(const qcore::BookmarkList& a, const qcore::BookmarkList& b)
{
    if (a.Items().size() != b.Items().size())
        return false;
    for (std::size_t i = 0; i < a.Items().size(); ++i) {
        if (a.Items()[i].nPosition != b.Items()[i].nPosition || a.Items()[i].strName != b.Items()[i].strName)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    qfuzz::CFuzzInput input(pData, nSize);
    const int nOperations = input.Byte() % 16;
    struct Operation {
        std::uint8_t nKind;
        std::uint64_t nPosition;
        std::uint64_t nCount;
    };
    std::vector<Operation> operations;
    for (int i = 0; i < nOperations; ++i) {
        Operation op{ input.Byte(), input.Dword(), input.Dword() };
        input.Byte();
        // Now and then a count near the end of the positions, where sums overflow.
        if (op.nKind & 0x80)
            op.nCount = ~std::uint64_t(0) - op.nCount;
        operations.push_back(op);
    }
    qcore::BookmarkList list = qcore::BookmarkList::Load(input.Rest());
    CheckShape(list);
    FUZZ_CHECK(SameItems(qcore::BookmarkList::Load(list.Save()), list));

    std::map<std::uint64_t, std::string> model;
    for (const qcore::Bookmark& b : list.Items())
        model[b.nPosition] = b.strName;
    for (const Operation& op : operations) {
        std::map<std::uint64_t, std::string> moved;
        const bool bToTheEnd = op.nPosition + op.nCount < op.nPosition;
        for (const auto& [nPosition, strName] : model) {
            if (op.nKind & 1) {  // insert: past the last position a bookmark is gone
                if (nPosition < op.nPosition)
                    moved[nPosition] = strName;
                else if (nPosition <= ~std::uint64_t(0) - op.nCount)
                    moved[nPosition + op.nCount] = strName;
            } else if (nPosition < op.nPosition) {
                moved[nPosition] = strName;
            } else if (!bToTheEnd && nPosition >= op.nPosition + op.nCount) {
                moved[nPosition - op.nCount] = strName;
            }
        }
        const bool bChanged = (op.nKind & 1) ? list.Insert(op.nPosition, op.nCount) : list.Erase(op.nPosition, op.nCount);
        FUZZ_CHECK(bChanged == (moved != model));
        model = moved;
        CheckShape(list);
        FUZZ_CHECK(list.Items().size() == model.size());
        std::size_t i = 0;
        for (const auto& [nPosition, strName] : model) {
            FUZZ_CHECK(list.Items()[i].nPosition == nPosition && list.Items()[i].strName == strName);
            ++i;
        }
    }
    return 0;
}
