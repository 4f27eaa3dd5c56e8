#include "fw/String.h"

#include <gtest/gtest.h>

TEST(StringPlaceholder, Builds) { EXPECT_EQ(CString("a").GetLength(), 1); }
