/*
 * Runs the kvmatch program as a separate process and checks the text it prints. Whole runs go
 * through one helper that keeps standard output only, and the tests then search that text or split
 * it into lines. Matches are picked by seed, and the same seed must give the same text, which is
 * why runs can be compared as whole strings. The refusals use another helper with standard error
 * merged in, because they look for the message and the exit code.
 */
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
#include "ToolRun.h"

namespace {

// Standard output alone: a batch in JSON puts its summary on standard error.
kvtest::ToolResult Kvmatch(const std::string& args) {
    // The macro has to expand to a string literal, as it is joined to its neighbours at compile
    // time. The shell that runs the command handles the quotes and the redirection.
    return kvtest::RunCommand("'" + kvtest::ToolPath("kvmatch") + "' " + args +
                              " --res " KAVRIN_TEST_RES_DIR " 2>/dev/null");
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // The line break is dropped, and one at the very end adds no empty line, so the number of
    // lines equals the number of matches in a JSON batch.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class KvmatchMatch : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so an empty path is reported once and not as a
    // series of missing lines.
    void SetUp() override { ASSERT_FALSE(kvtest::ToolPath("kvmatch").empty()); }
};

}  // namespace

TEST_F(KvmatchMatch, PrintsTheResultAndStatisticsAndTheSameSeedGivesTheSameOutput) {
    kvtest::ToolResult run = Kvmatch("--match --seed 3");
    EXPECT_EQ(run.output, Kvmatch("--match --seed 3").output);
    EXPECT_NE(run.output, Kvmatch("--match --seed 4").output);
    const std::string& log = run.output;
    // A leading line break ties a text to the start of a line. The first entry has none, since
    // nothing comes before it in the output.
    for (const char* line :
         {"match seed 3 home 0 away 1 time-type 4 match-type 0", "\nresult home 0 away 1 ", "\nside 0 team 0 goals ",
          "\nside 1 team 1 goals ", " possession ", " corners ", " free-kicks ", " penalties ", "\ntrace side 0 kicks ",
          "\ntrace side 1 kicks ", " passes-received ", " shots-on ", " throw-ins ", " goal-kicks ", " saves ",
          "\nratings side 0 ", "\nratings side 1 "})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    // Without --trace nothing is printed as the match goes on.
    EXPECT_EQ(log.find(" state "), std::string::npos) << log;
}

TEST_F(KvmatchMatch, TheChosenElevensWalkOutAndASideMakesAtMostItsThreeSubstitutions) {
    // The line-ups the sides choose are on the pitch from the walk-on: were they left for the first
    // stoppage, every slot would change there at once.
    for (const char* seed : {"1", "2", "3"}) {
        int made[2] = {};
        for (const std::string& line : Lines(Kvmatch(std::string("--match --seed ") + seed).output))
            for (int side = 0; side < 2; ++side)
                if (line.rfind("substitution side " + std::to_string(side) + " ", 0) == 0) ++made[side];
        EXPECT_LE(made[0], 3) << seed;
        EXPECT_LE(made[1], 3) << seed;
    }
}

TEST_F(KvmatchMatch, TheTraceShowsTheEntranceAndTheFrameTimeMeasuredOnTheVirtualClock) {
    std::string log = Kvmatch("--match --seed 2 --trace").output;
    // The match starts with the walk-on, and its first kick-off follows.
    std::string first;
    for (const std::string& line : Lines(log))
        if (first.empty() && line.find(" state ") != std::string::npos) first = line;
    EXPECT_EQ(first.rfind("0 0 state 15 ", 0), 0u) << first;
    EXPECT_NE(log.find(" state 3 placement "), std::string::npos);
    // 33 ms until the first second has been counted (frames 0 to 30 at the game's 30 a second), then
    // 45 ms, all during the loading screen; at 15 frames a second, 66 ms.
    EXPECT_NE(log.find("0 0 frame 0 frame-time 33\n"), std::string::npos) << log.substr(0, 2000);
    EXPECT_NE(log.find("0 0 frame 31 frame-time 45\n"), std::string::npos) << log.substr(0, 4000);
    EXPECT_NE(Kvmatch("--match --seed 2 --trace --fps 15").output.find("0 0 frame 16 frame-time 66\n"),
              std::string::npos);
}

TEST_F(KvmatchMatch, AMatchOfABatchPlaysAsItsSeedAloneAndEachIsOneJsonLine) {
    std::vector<std::string> batch = Lines(Kvmatch("--matches 3 --seed 5 --json").output);
    // Fatal, because the loop below indexes three lines.
    ASSERT_EQ(batch.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const std::string& m = batch[k];
        // Match k of the batch has seed 5 + k and must equal a run of that seed alone, so nothing
        // may carry over from one match to the next. With no output, at(0) throws instead of
        // reading past the end.
        EXPECT_EQ(m, Lines(Kvmatch("--match --json --seed " + std::to_string(5 + k)).output).at(0)) << k;
        // Found at position 0, so the key order and the spacing at the start of the line are fixed
        // as well.
        EXPECT_EQ(m.find("{\"seed\": " + std::to_string(5 + k) + ", \"home\": 0, \"away\": 1, \"score\": ["), 0u) << m;
        for (const char* key :
             {"\"shootout\": ", "\"updates\": ", "\"ended\": ", "\"goals\": [",
              "\"restarts\": {\"kick_off\": ", "\"throw_in\": ", "\"goal_kick\": ", "\"corner\": ", "\"free_kick\": ",
              "\"penalty\": ", "\"offside\": ", "\"shots\": [", "\"passes_completed\": ["})
            EXPECT_NE(m.find(key), std::string::npos) << key << "\n" << m;
        EXPECT_EQ(m.back(), '}') << m;
    }
}

TEST_F(KvmatchMatch, ABatchEndsWithItsSummary) {
    std::string log = Kvmatch("--matches 2 --seed 1").output;
    // The matches of a batch count up from the given seed, here 1 and 2, each printed ahead of the
    // summary.
    EXPECT_NE(log.find("match seed 1 "), std::string::npos);
    EXPECT_NE(log.find("match seed 2 "), std::string::npos);
    for (const char* word :
         {"\nmatches 2 ended ", " goals ", " updates-a-second ", " matches-a-second ", " peak-memory "})
        EXPECT_NE(log.find(word), std::string::npos) << word << "\n" << log;
}

TEST_F(KvmatchMatch, RefusesBadOptions) {
    // The rows cover options given without the mode they belong to, two modes at once, and values
    // outside their range or set. A message may be just a part of the full text.
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"--json --open-play", "--json, --trace and --digest go with --match or --matches"},
        {"--trace --referee", "--json, --trace and --digest go with --match or --matches"},
        {"--matches 0", "--matches 0 is out of range"},
        {"--match --matches 3", "choose one of"},
        {"--match --open-play", "choose one of"},
        {"--matches 2 --render-every 5 pics", "--render-every draws the trace, --match"},
        {"--match --step 45", "--step goes with the trace"},
        {"--referee --fps 15", "--fps goes with --match or --matches"},
        {"--match --fps 0", "--fps 0 is out of range"},
        {"--match --pairs fixed", "--pairs takes random, not fixed"},
        {"--open-play --pairs random", "--pairs goes with --match or --matches"},
        {"--match --time-type 5", "--time-type 5 is out of range"},
    };
    for (const Case& c : cases) {
        // The message may come on either stream, so both are merged. These checks are not fatal,
        // so one bad row does not hide the rest.
        kvtest::ToolResult run = kvtest::RunTool("kvmatch", std::string(c.args) + " 2>&1");
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
    }
}
