/*
 * Checks that GroupedNumber puts commas between groups of three digits counted from the right,
 * from a lone 0 up to the largest 64-bit value.
 */
#include "core/NumberText.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, CountsWithTheirThousandsApart)
{
    const std::pair<std::uint64_t, const char*> cases[] = {
        { 0, "0" },           { 7, "7" },
        { 999, "999" },       { 1000, "1,000" },
        { 12345, "12,345" },  { 123456, "123,456" },
        { 1234567, "1,234,567" },
        { ~std::uint64_t(0), "18,446,744,073,709,551,615" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(qcore::GroupedNumber(c.first), c.second) << c.first;
}

}  // namespace
