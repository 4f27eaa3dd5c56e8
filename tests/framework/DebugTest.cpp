// The layer's assertion: in a debug build a broken invariant stops the program at once and
// names itself; in a release build its expression is not even evaluated.
#include "fw/Debug.h"

#include <gtest/gtest.h>

#include <string>

namespace {

#ifdef _DEBUG
TEST(Assertion, ABrokenInvariantStopsTheProgramNamingTheExpressionFileAndLine)
{
    const std::string strWhere = "DebugTest\\.cpp\\(" + std::to_string(__LINE__ + 1) + "\\)";
    EXPECT_EXIT(ASSERT(1 + 1 == 3), ::testing::ExitedWithCode(3), strWhere + ": assertion failed: 1 \\+ 1 == 3");
    ASSERT(1 + 1 == 2);  // one that holds goes by
}
#else
TEST(Assertion, AReleaseBuildDoesNotEvaluateTheExpression)
{
    int nEvaluated = 0;
    ASSERT(++nEvaluated == 0);
    EXPECT_EQ(nEvaluated, 0);
}
#endif

}  // namespace
