// Two game processes of this build play one match over loopback, headless with scripted input
// (scripts/mp-match.sh): one hosts, the other joins; both reach the final whistle and end with the
// same result.
#include <gtest/gtest.h>
#include <unistd.h>
#include <string>
#include "ToolRun.h"

TEST(TwoProcesses, HostAndClientEndTheirMatchWithTheSameResult) {
    const std::string kavrin = kvtest::ToolPath("kavrin");
    ASSERT_FALSE(kavrin.empty());
    // A port of its own, so that a game left running on the default one does not answer.
    const std::string port = std::to_string(20000 + getpid() % 20000);
    kvtest::ToolResult r =
        kvtest::RunCommand("'" KAVRIN_TEST_SOURCE_DIR "/scripts/mp-match.sh' '" + kavrin + "' " + port + " 900 2>&1");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("host:   multiplayer: final result"), std::string::npos);
}
