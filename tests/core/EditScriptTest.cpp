/*
 * Replays byte scripts through RunEditScript and expects an empty strError from each. One script
 * is long and pseudo-random; the others are stored in a table with the fault they once showed,
 * which is printed when a script fails. A new finding is added as one more row.
 */
#include "EditScript.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

TEST(EditScript, ASeededRandomRunAgreesWithThePlainModel)
{
    // A fixed seed makes mt19937 give the same script in each run, so a failure can be repeated.
    std::mt19937 random(1234567);
    std::vector<std::uint8_t> script(48000);
    for (std::uint8_t& n : script)
        n = static_cast<std::uint8_t>(random());
    script[0] = 200;  // the base's size
    const core_tests::EditScriptResult result = core_tests::RunEditScript(script.data(), script.size());
    EXPECT_EQ(result.strError, "");
    // 48000 bytes must yield 10000 steps, at most 4.8 bytes a step on average.
    EXPECT_GE(result.nSteps, 10000u) << "the script is too short for the run it is meant to be";
}

// Scripts the fuzz target found, each once a fault.
TEST(EditScript, FoundScriptsAgreeWithThePlainModel)
{
    const struct {
        const char* pFault;
        std::vector<std::uint8_t> script;
    } cases[] = {
        { "a save inside a group: the group's later steps took out bytes of the new base",
          { 0x08, 0xd7, 0x00, 0x40, 0xf8, 0xfe, 0x61, 0x7a, 0x01, 0x02, 0x63, 0x64, 0xf5, 0xe9, 0x6e, 0x00, 0x00, 0x03,
            0xf3, 0x08, 0xd7, 0x04, 0x00, 0x04, 0x01, 0xf3, 0xf3, 0xf3, 0xf3, 0xf3, 0xeb, 0xf3, 0x00, 0x41, 0x08, 0xd7,
            0x04, 0x00, 0x04, 0x01, 0xf3, 0xf3, 0xf3, 0xf3, 0xf3, 0xeb, 0xf3, 0x96, 0x96, 0xb9, 0xb9 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(core_tests::RunEditScript(c.script.data(), c.script.size()).strError, "") << c.pFault;
}

}  // namespace
