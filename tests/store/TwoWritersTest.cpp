// Two programs saving one user folder at once, a few rounds of scripts/two-writers.sh with the
// programs of this build: two kvcomps playing a career's days, the game saving its language choice
// while kvcomp plays. Every round leaves a sound save file that holds what each of them saved.
#include <gtest/gtest.h>
#include <string>
#include "ToolRun.h"

TEST(TwoWriters, EveryRoundLeavesASoundFileWithBothResults) {
    const std::string kvcomp = kvtest::ToolPath("kvcomp");
    ASSERT_FALSE(kvcomp.empty());
    const std::string bin = kvcomp.substr(0, kvcomp.rfind('/'));
    kvtest::ToolResult r = kvtest::RunCommand(
        "BIN='" + bin + "' RES='" KAVRIN_TEST_RES_DIR "' '" KAVRIN_TEST_SOURCE_DIR "/scripts/two-writers.sh' 6 2>&1");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("6 rounds: 0 corrupt saves, 0 lost competitions"), std::string::npos) << r.output;
}
