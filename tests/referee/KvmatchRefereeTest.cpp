#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "ToolRun.h"

namespace {

std::string Here() {
    std::string f = __FILE__;
    return f.substr(0, f.rfind('/'));
}

// Output and exit status of kvmatch with args.
std::string RunKvmatch(const std::string& args, int* status = nullptr) {
    // The shell drops stderr, so messages sent there can't reach the text that is searched or
    // compared. KAVRIN_TEST_RES_DIR is joined to its neighbours at compile time and must be a
    // string literal.
    std::string cmd = kvtest::ToolPath("kvmatch") + " " + args + " --res " KAVRIN_TEST_RES_DIR " 2>/dev/null";
    kvtest::ToolResult run = kvtest::RunCommand(cmd);
    if (status) *status = run.exitCode;
    return run.output;
}

// The lines of the log that report the match state.
std::string StateLines(const std::string& log) {
    std::istringstream in(log);
    std::string line, out;
    while (std::getline(in, line))
        if (line.find(" state ") != std::string::npos || line.find(" period ") != std::string::npos ||
            line.find("full time") != std::string::npos)
            out += line + "\n";
    return out;
}

class KvmatchReferee : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body.
        ASSERT_FALSE(kvtest::ToolPath("kvmatch").empty());
        ::mkdir(KAVRIN_TEST_OUT_DIR, 0755);  // run alone, no other suite has made it
    }
};

}  // namespace

TEST_F(KvmatchReferee, ScenarioFilesHoldTheirExpectations) {
    std::string dir = Here() + "/../scenarios";
    DIR* d = opendir(dir.c_str());
    ASSERT_NE(d, nullptr) << dir;
    std::vector<std::string> files;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name.size() > 4 && name.substr(name.size() - 4) == ".kvs") files.push_back(name);
    }
    closedir(d);
    EXPECT_GE(files.size(), 5u);
    for (const std::string& f : files) {
        int status = -1;
        std::string out = RunKvmatch("--scenario " + dir + "/" + f, &status);
        EXPECT_EQ(status, 0) << f << "\n" << out;
        // The file's last line; a file with weathers says before it how each weather's run went.
        EXPECT_NE(out.find("/" + f + ": 0 failed"), std::string::npos) << f;
    }
    // A failed expectation fails the run.
    std::string bad = std::string(KAVRIN_TEST_OUT_DIR) + "/kvmatch-referee-bad.kvs";
    std::ofstream(bad) << "put 0 0\nexpect state 9\nbogus line\n"
                          "place 0 1 0 0 99999999999\nstate 1 2147483648 0 0\nlongpass 0 9 0 0 x\n";
    int status = 0;
    std::string out = RunKvmatch("--scenario " + bad, &status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("FAIL line 2: state is 1, expected 9"), std::string::npos) << out;
    EXPECT_NE(out.find("FAIL line 3"), std::string::npos) << out;
    // A last number that does not read whole is no number left out.
    for (const char* line : {"FAIL line 4", "FAIL line 5", "FAIL line 6"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

TEST_F(KvmatchReferee, AWholeMatchMatchesItsGoldenLog) {
    int status = -1;
    std::string log = RunKvmatch("--referee --seed 3 --time-type 4", &status);
    EXPECT_EQ(status, 0);
    std::ifstream golden(Here() + "/golden/referee-seed3-time4.txt");
    ASSERT_TRUE(golden.good());
    std::stringstream want;
    want << golden.rdbuf();
    // Only the state lines are held to the golden file, so other log lines may change without a
    // new one; the next check compares the whole log of two runs.
    EXPECT_EQ(StateLines(log), want.str());
    EXPECT_EQ(log, RunKvmatch("--referee --seed 3 --time-type 4"));
    // The second half is kicked off by side 1 with the directions swapped.
    EXPECT_NE(log.find("period 2 directions -1,1"), std::string::npos);
    EXPECT_NE(log.find("state 3 placement 3 period 2 side 1"), std::string::npos);
    EXPECT_NE(log.find("full time"), std::string::npos);
}

TEST_F(KvmatchReferee, ADrawnCupTieGoesToExtraTimeAndPenalties) {
    // Every cup tie ends; the first that is still drawn after extra time is decided by a shoot-out.
    std::string shootOut;
    for (int seed = 1; seed <= 4; ++seed) {
        const std::string args = "--referee --time-type 4 --match-type 1 --seed " + std::to_string(seed);
        int status = -1;
        std::string log = RunKvmatch(args, &status);
        EXPECT_EQ(status, 0) << seed;
        EXPECT_NE(log.find("full time"), std::string::npos) << seed;
        // Seeds without a shoot-out, and those after the first one found, get only the checks
        // above.
        if (!shootOut.empty() || log.find("state 9 placement 0 period 5") == std::string::npos) continue;
        shootOut = log;
        for (const char* step : {"period 3 directions", "period 4 directions"})
            EXPECT_NE(log.find(step), std::string::npos) << step;
        EXPECT_NE(log.find(" kicks "), std::string::npos);
        EXPECT_EQ(log, RunKvmatch(args));
    }
    EXPECT_FALSE(shootOut.empty()) << "no cup tie of seeds 1 to 4 went to a shoot-out";
}

TEST_F(KvmatchReferee, LineUpsOfBothSides) {
    std::string out = RunKvmatch("--lineups --home 3 --away 7");
    EXPECT_NE(out.find("side 0 team 3"), std::string::npos);
    EXPECT_NE(out.find("side 1 team 7"), std::string::npos);
    EXPECT_NE(out.find("slot   0"), std::string::npos);
    EXPECT_NE(out.find("keeper"), std::string::npos);
    EXPECT_NE(out.find("derived"), std::string::npos);
}
