/*
 * Checks how many digits an address needs, from an offset and a count or from the highest address
 * itself, and how many digits each display field takes for bytes and for words.
 */
#include "core/Digits.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

struct AddressCase {
    int nOffset;
    int nCount;
    int nDigits;
};

TEST(AddressDigits, FollowTheHighestAddress)
{
    // The highest address is offset + count - 1, shown with at least 4 digits. A negative one
    // takes 12, not the 16 that the same bits would take as an unsigned 64-bit address.
    const AddressCase cases[] = {
        { 0, 0, 12 },            // empty block: the highest address counts as -1
        { 0, 1, 4 },
        { 0, 65536, 4 },         // highest 0xFFFF
        { 0, 65537, 5 },         // highest 0x10000
        { 0xFFFF0, 16, 5 },      // highest 0xFFFFF
        { 0xFFFF0, 17, 6 },      // highest 0x100000
        { 0, 0x7FFFFFFF, 8 },    // highest 0x7FFFFFFE
        { 0x7FFFFFFF, 1, 8 },    // highest 0x7FFFFFFF
        { 0x7FFFFFFF, 2, 12 },   // past 0x7FFFFFFF the sum is negative
        { 0x40000000, 0x40000001, 12 },
        { 5, 0, 4 },             // empty block at an offset: highest 4
    };
    for (const AddressCase& c : cases)
        EXPECT_EQ(qcore::AddressDigits(c.nOffset, c.nCount), c.nDigits) << "offset " << c.nOffset << " count " << c.nCount;
}

TEST(AddressDigits, AnyHighestAddress)
{
    const std::pair<std::uint64_t, int> cases[] = {
        { 0, 4 }, { 0xFFFF, 4 }, { 0x10000, 5 }, { 0xFFFFFFFF, 8 }, { 0x100000000, 9 },
        { (std::uint64_t(16) << 30) - 1, 9 }, { 0xFFFFFFFFFFFFFFFFull, 16 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(qcore::AddressDigits(c.first), c.second) << c.first;
}

TEST(FieldDigits, BytesAndWords)
{
    // Left unset, so the call has to fill every entry. Field 0 takes the address digits passed in.
    std::uint8_t digits[QCF_COUNT];
    qcore::FieldDigits(false, 7, digits);
    const std::uint8_t bytes[QCF_COUNT] = { 7, 2, 3, 8, 3, 1 };
    for (int f = 0; f < QCF_COUNT; ++f)
        EXPECT_EQ(digits[f], bytes[f]) << "field " << f;
    // The same array is used again; all fields but the last must change, so a value left over from
    // the byte call would show.
    qcore::FieldDigits(true, 12, digits);
    const std::uint8_t words[QCF_COUNT] = { 12, 4, 5, 17, 6, 1 };
    for (int f = 0; f < QCF_COUNT; ++f)
        EXPECT_EQ(digits[f], words[f]) << "field " << f;
}

}  // namespace
