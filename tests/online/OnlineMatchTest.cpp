// Two game processes of this build meet in the local service's lobby and play their match over
// loopback (scripts/online-match.sh, with its own servers and sample world): both end with the same
// result, both online histories hold the match, and the service settled it from both reports.
#include <gtest/gtest.h>
#include <unistd.h>
#include <string>
#include "ToolRun.h"

TEST(OnlineMatch, TwoGamesMeetInTheLobbyPlayAndBothResultsAreSettled) {
    const std::string kavrin = kvtest::ToolPath("kavrin");
    ASSERT_FALSE(kavrin.empty());
    // A link port of its own, so that a game left running on the default one does not answer.
    const std::string port = std::to_string(20000 + (getpid() + 13) % 20000);
    const kvtest::ToolResult r = kvtest::RunCommand("'" KAVRIN_TEST_SOURCE_DIR "/scripts/online-match.sh' '" + kavrin +
                                                    "' " + port + " 900 2>&1");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("both histories and the service's ratings hold the match"), std::string::npos) << r.output;
}
