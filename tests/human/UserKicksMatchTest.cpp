// A whole human match from a key script: the user's passes and shots come from his keys, and the
// match still reaches its final whistle (every restart he is given waits for a key, and gets one).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include "ToolRun.h"

namespace {

// Every 100 updates: run at the attacked goal, charge and release a shot, then tap a pass.
std::string ScriptFile() {
    const std::string dir = std::string(KAVRIN_TEST_OUT_DIR) + "/human-user-kicks";
    mkdir(KAVRIN_TEST_OUT_DIR, 0755);
    mkdir(dir.c_str(), 0755);
    std::ostringstream s;
    s << "0 none\n";
    for (int t = 100; t < 48000; t += 100)
        s << t << " right\n"
          << t + 60 << " right+shoot\n"
          << t + 72 << " none\n"
          << t + 80 << " pass\n"
          << t + 84 << " none\n";
    const std::string path = dir + "/kicks.keys";
    std::ofstream(path) << s.str();
    return path;
}

// Trace lines "... kick SIDE:SLOT user WHAT": the kicks of the footballer the user steers on that side.
int CountUserKicks(const std::string& text, int side, const std::string& what) {
    const std::string kick = " kick " + std::to_string(side) + ":";
    std::istringstream lines(text);
    int n = 0;
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(kick);
        if (at == std::string::npos) continue;
        size_t end = at + kick.size();
        while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
        n += line.compare(end, 6 + what.size(), " user " + what) == 0;
    }
    return n;
}

}  // namespace

TEST(UserKicksMatch, TheScriptsPassesAndShotsAreTheUsersAndTheMatchEnds) {
    ASSERT_FALSE(kvtest::ToolPath("kvmatch").empty());
    kvtest::ToolResult r = kvtest::RunTool(
        "kvmatch", "--keys " + ScriptFile() + " --trace --seed 3 --time-type 0 --res " KAVRIN_TEST_RES_DIR);
    ASSERT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
    EXPECT_NE(r.output.find("\nresult home 0 away 1 "), std::string::npos);
    EXPECT_EQ(r.output.find("(did not end)"), std::string::npos);
    // Kicks of the footballer the user steers carry his mark; some are passes, some shots.
    EXPECT_GT(CountUserKicks(r.output, 0, "pass to "), 0);
    EXPECT_GT(CountUserKicks(r.output, 0, "shot to "), 0);
    EXPECT_EQ(CountUserKicks(r.output, 1, ""), 0);
    // A shot follows the script's shot key: charged, then let go.
    const size_t shot = r.output.find(" user shot to ");
    ASSERT_NE(shot, std::string::npos);
    const size_t keys = r.output.rfind(" keys right+shoot\n", shot);
    EXPECT_NE(keys, std::string::npos);
}
