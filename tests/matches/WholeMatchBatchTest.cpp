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
