/*
 * Runs the kvmatch tool as a separate process and judges it by its exit code and the text it
 * prints. The tests expect 0 for a good run, 1 for a broken invariant and 2 for refused options.
 * Most of them look for fragments of the output, while the seed test compares whole outputs. The
 * last test hands the tool to a shell script that runs a batch.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <cstdio>
#include <string>
#include "ToolRun.h"

namespace {

// Puts --open-play before the caller's options and the resource directory after them, so callers
// pass only what differs.
kvtest::ToolResult OpenPlay(const std::string& args) {
    return kvtest::RunTool("kvmatch", "--open-play " + args + " --res " KAVRIN_TEST_RES_DIR);
}

class KvmatchOpenPlay : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a missing tool is reported
    // once and not as a string of failed expectations.
    void SetUp() override { ASSERT_FALSE(kvtest::ToolPath("kvmatch").empty()); }
};

}  // namespace

TEST_F(KvmatchOpenPlay, PrintsTheStatisticsAndTheSameSeedGivesTheSameOutput) {
    kvtest::ToolResult run = OpenPlay("--updates 600 --seed 4");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, OpenPlay("--updates 600 --seed 4").output);
    // A different seed must change the output, otherwise the equality above would also hold for a
    // tool that ignored its seed.
    EXPECT_NE(run.output, OpenPlay("--updates 600 --seed 5").output);
    // The run starts at the kick-off and ends with the statistics and the trace's counts of both sides.
    const std::string& log = run.output;
    EXPECT_NE(log.find("state 3 placement 3 period 1 side 0"), std::string::npos) << log;
    // Each fragment is looked for on its own, so neither the order of the lines nor the numbers in
    // them are fixed.
    for (const char* line :
         {"statistics updates 600 ", "side 0 team 0 goals ", "side 1 team 1 goals ", "trace side 0 kicks",
          "trace side 1 kicks", " passes-received ", " shots-on ", " tackles ", " possession "})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

TEST_F(KvmatchOpenPlay, CheckNamesTheFirstBrokenInvariantAndFails) {
    // Without any team AI nobody takes the kick-off: play never resumes, and the run says so.
    kvtest::ToolResult run = OpenPlay("--check --updates 3000 --seed 2 --ai-type 1");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("check failed at update 1001: play resumes: match state 3"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("statistics updates"), std::string::npos) << "a broken run stops where it broke";
}

TEST_F(KvmatchOpenPlay, RefusesBadOptions) {
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"--check --updates 10", "--check goes with --open-play"},
        {"--open-play --difficulty 4", "--difficulty 4 is out of range"},
        {"--open-play --updates -5", "--updates -5 is out of range"},
    };
    // The tool is called directly here, because the first case depends on --open-play being absent
    // and the helper would add it.
    for (const Case& c : cases) {
        kvtest::ToolResult run = kvtest::RunTool("kvmatch", c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
    }
}

TEST_F(KvmatchOpenPlay, ABatchOfSeedsKeepsTheInvariantsAndBothSidesShootScoreAndPass) {
    // The script's whole batch: seed 25 slides a defender at the corner flag toward the boards.
    std::string cmd = std::string(KAVRIN_TEST_SOURCE_DIR) + "/scripts/check-open-play.sh " +
                      kvtest::ToolPath("kvmatch") + " 50 3000 --res " KAVRIN_TEST_RES_DIR " 2>&1";
    kvtest::ToolResult run = kvtest::RunCommand(cmd);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("every run kept the invariants"), std::string::npos) << run.output;
}
