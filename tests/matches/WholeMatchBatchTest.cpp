#include <gtest/gtest.h>
#include <string>
#include "ToolRun.h"

namespace {

// scripts/check-matches.sh over the built kvmatch: short matches at time type 4, long ones at time type 0.
kvtest::ToolResult CheckMatches(int seed, int shortMatches, int longMatches, const std::string& restarts = "") {
    std::string env = restarts.empty() ? "" : "RESTARTS='" + restarts + "' ";
    return kvtest::RunCommand(env + std::string(KAVRIN_TEST_SOURCE_DIR) + "/scripts/check-matches.sh " +
                              kvtest::ToolPath("kvmatch") + " " + std::to_string(seed) + " " +
                              std::to_string(shortMatches) + " " + std::to_string(longMatches) +
                              " --res " KAVRIN_TEST_RES_DIR " 2>&1");
}

class WholeMatches : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(kvtest::ToolPath("kvmatch").empty()); }
};

}  // namespace

// The whole batch runs in the sanitizer build, about half a minute.
TEST_F(WholeMatches, AHundredShortMatchesAllEndAndEveryRestartIsTaken) {
    kvtest::ToolResult run = CheckMatches(1, 100, 0);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("time type 4: matches 100 ended 100 "), std::string::npos) << run.output;
}

TEST_F(WholeMatches, FiftyFullLengthMatchesEndWithGoalsAndPassesOnBothSides) {
    kvtest::ToolResult run = CheckMatches(1, 0, 50);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("time type 0: matches 50 ended 50 "), std::string::npos) << run.output;
}

// Whole matches in which an owner shielding a still ball and one presser once stood locked together
// until the period ended, everybody else still too: at time type 3 and at 0, seed and teams. In none
// may the ball and everybody on the pitch stand still in open play for more than 150 updates.
TEST_F(WholeMatches, PlayNeverFreezesWhereAShielderAndAPresserOnceLocked) {
    struct Case {
        int seed, home, away, timeType;
    } cases[] = {{17, 233, 231, 3}, {63, 206, 226, 3}, {121, 248, 52, 3},
                 {290, 55, 114, 3}, {452, 37, 13, 0},  {592, 177, 119, 0}};
    for (const Case& c : cases) {
        const std::string what = "--match --json --seed " + std::to_string(c.seed) + " --home " +
                                 std::to_string(c.home) + " --away " + std::to_string(c.away) + " --time-type " +
                                 std::to_string(c.timeType);
        SCOPED_TRACE(what);
        kvtest::ToolResult run = kvtest::RunCommand("'" + kvtest::ToolPath("kvmatch") + "' " + what +
                                                    " --res " KAVRIN_TEST_RES_DIR " 2>/dev/null");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("\"ended\": true"), std::string::npos) << run.output;
        const size_t at = run.output.find("\"longest_still\": ");
        ASSERT_NE(at, std::string::npos) << run.output;
        EXPECT_LE(std::stoi(run.output.substr(at + 17)), 150) << run.output;
    }
}

// The realism check over a small batch: its table, and no match frozen or unfinished.
TEST_F(WholeMatches, TheRealismCheckPrintsItsTable) {
    kvtest::ToolResult run =
        kvtest::RunCommand(std::string(KAVRIN_TEST_SOURCE_DIR) + "/scripts/check-realism.sh " +
                           kvtest::ToolPath("kvmatch") + " 4 1 --res " KAVRIN_TEST_RES_DIR " 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* row : {"4 matches at time type 3", "goals a shot on target", "penalties", "home wins",
                            "every match ended; none froze"})
        EXPECT_NE(run.output.find(row), std::string::npos) << row << "\n" << run.output;
}
