/*
 * Runs kvmatch as a separate process and judges it by its printed text and, for refusals, its exit
 * code. One test compares the full output of several runs to show that a seed fixes the match; the
 * other passes arguments just outside the limits, then a pair on the limit. Each test first
 * asserts that the tool has a path, since the commands are built from it.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdio>
#include <string>
#include "ToolRun.h"

namespace {

std::string RunKvmatch(const std::string& args) {
    // Dropping stderr leaves only stdout to compare, so a run that prints nothing there gives an
    // empty string, as "--updates x" must.
    std::string cmd = kvtest::ToolPath("kvmatch") + " " + args + " --res " KAVRIN_TEST_RES_DIR " 2>/dev/null";
    return kvtest::RunCommand(cmd).output;
}

}  // namespace

TEST(Kvmatch, ThousandUpdatesRepeatWithTheSameSeed) {
    ASSERT_FALSE(kvtest::ToolPath("kvmatch").empty());
    std::string a = RunKvmatch("--updates 1000 --seed 4"), b = RunKvmatch("--updates 1000 --seed 4");
    // Two failed runs would both be empty and so compare equal.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    // Updates count from 0, so 1000 of them end at 999; the leading newline keeps a longer number
    // such as 1999 from matching.
    EXPECT_NE(a.find("\n999 ball "), std::string::npos);
    EXPECT_NE(a.find("kick "), std::string::npos);
    EXPECT_NE(a, RunKvmatch("--updates 1000 --seed 5"));
    EXPECT_EQ(RunKvmatch("--updates x"), "");
}

// Team ids outside the database, one team twice and runs longer than the cap are refused with the
// reason; the cap is in the usage.
TEST(Kvmatch, RefusesTeamsOutsideTheDatabaseAndEndlessRuns) {
    ASSERT_FALSE(kvtest::ToolPath("kvmatch").empty());
    // "--away 0" alone collides because home is 0 when not given.
    struct Case {
        const char* args;
        const char* reason;
    } cases[] = {
        {"--home 249", "--home 249 is out of range"},
        {"--away 9999", "--away 9999 is out of range"},
        {"--home -1", "--home -1 is out of range"},
        {"--home 0 --away 0", "home and away are the same team (0)"},
        {"--home 7 --away 7", "home and away are the same team (7)"},
        {"--away 0", "home and away are the same team (0)"},
        {"--updates 192001", "--updates 192001 is out of range"},
    };
    for (const Case& c : cases) {
        kvtest::ToolResult r = kvtest::RunTool("kvmatch", std::string(c.args) + " --res " KAVRIN_TEST_RES_DIR);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_EQ(r.output.find("\n0 ball "), std::string::npos) << "no update runs";
    }
    kvtest::ToolResult help = kvtest::RunTool("kvmatch", "--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("0 to 192000 updates"), std::string::npos) << help.output;
    // 248 is the highest id accepted, one below the refused 249.
    kvtest::ToolResult edge =
        kvtest::RunTool("kvmatch", "--home 248 --away 247 --updates 1 --res " KAVRIN_TEST_RES_DIR);
    EXPECT_EQ(edge.exitCode, 0) << edge.output;
    EXPECT_NE(edge.output.find("match home=248 away=247 teams=database"), std::string::npos) << edge.output;
}
