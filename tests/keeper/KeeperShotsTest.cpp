#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <string>
#include "ToolRun.h"

// The seeded random shots at a keeper, checked by their script: every one is over within its bound
// with the keeper on his feet, and the count of catches, parries and goals is printed.
TEST(KeeperShots, EverySeededRandomShotIsOverWithTheKeeperOnHisFeet) {
    const std::string kvmatch = kvtest::ToolPath("kvmatch");
    ASSERT_FALSE(kvmatch.empty());
    for (int seed : {1, 7}) {
        std::string cmd = std::string(KAVRIN_TEST_SOURCE_DIR) + "/scripts/check-keeper-shots.sh " + kvmatch + " " +
                          std::to_string(seed) + " --res " KAVRIN_TEST_RES_DIR " 2>&1";
        kvtest::ToolResult run = kvtest::RunCommand(cmd);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("shots 200 caught "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("every shot is over"), std::string::npos) << run.output;
    }
}
