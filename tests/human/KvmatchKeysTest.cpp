// kvmatch's human matches: the key script's errors, and the user's keys reaching the match.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fstream>
#include <string>
#include "ToolRun.h"

namespace {

// The file's path in a folder of this test's own.
std::string KeyFile(const std::string& name, const std::string& text) {
    const std::string dir = std::string(KAVRIN_TEST_OUT_DIR) + "/human-keys";
    // One mkdir call makes a single level, so the outer folder has to come first. The results are
    // ignored, which lets later calls find both folders already there.
    mkdir(KAVRIN_TEST_OUT_DIR, 0755);
    mkdir(dir.c_str(), 0755);
    const std::string path = dir + "/" + name;
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and
    // closed before the path goes to the tool.
    std::ofstream(path) << text;
    return path;
}

kvtest::ToolResult Kvmatch(const std::string& args) {
    return kvtest::RunTool("kvmatch", args + " --res " KAVRIN_TEST_RES_DIR);
}

}  // namespace

TEST(KvmatchKeys, BadScriptsAndOptionsAreRefusedWithTheReason) {
    ASSERT_FALSE(kvtest::ToolPath("kvmatch").empty());
    struct Case {
        std::string args;
        const char* reason;
    };
    const Case cases[] = {
        {"--keys " + KeyFile("missing-dir-none", "") + ".absent", "cannot open"},
        {"--keys " + KeyFile("bad-name.txt", "0 none\n10 right+jump\n"), "line 2"},
        {"--keys " + KeyFile("no-keys.txt", "# only the update\n5\n"), "line 2"},
        {"--keys " + KeyFile("backwards.txt", "10 up\n10 down\n"), "updates must increase"},
        {"--keys " + KeyFile("fine.txt", "0 none\n") + " --monkey 1", "choose one of --keys and --monkey"},
        {"--monkey 1 --lineups", "choose one of"},
    };
    for (const Case& c : cases) {
        kvtest::ToolResult r = Kvmatch(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST(KvmatchKeys, TheScriptsKeysReachTheUsersFootballer) {
    ASSERT_FALSE(kvtest::ToolPath("kvmatch").empty());
    // A line gives an update and the keys held from then on. It covers a trailing comment after
    // the keys and a key word given as a number: 0x4 must come back in the trace as "up".
    const std::string script = KeyFile("run.txt",
                                       "# hold right, sprint, let go\n"
                                       "0 none\n"
                                       "150 right\n"
                                       "200 right+sprint   # faster\n"
                                       "260 0x4\n"
                                       "300 none\n");
    kvtest::ToolResult r = Kvmatch("--keys " + script + " --trace");
    EXPECT_NE(r.output.find("user side 0"), std::string::npos);
    // The closing newline keeps " keys right" from being satisfied by the " keys right+sprint"
    // line.
    for (const char* line : {" keys right\n", " keys right+sprint\n", " keys up\n", " keys none\n"})
        EXPECT_NE(r.output.find(line), std::string::npos) << line;
    // Side 0's footballers carry the user's mark once he steers them; side 1's never.
    EXPECT_NE(r.output.find("user steers 0:"), std::string::npos);
    EXPECT_EQ(r.output.find("user steers 1:"), std::string::npos);
    EXPECT_EQ(r.output.find(" 1:10 user"), std::string::npos);
}

TEST(KvmatchKeys, TheMonkeyRepeatsWithTheSameSeed) {
    ASSERT_FALSE(kvtest::ToolPath("kvmatch").empty());
    kvtest::ToolResult a = Kvmatch("--monkey 7 --trace"), b = Kvmatch("--monkey 7 --trace");
    // Without this check two runs that both failed with the same message would pass as equal.
    ASSERT_NE(a.output.find("user steers"), std::string::npos) << a.output.substr(0, 2000);
    EXPECT_EQ(a.output, b.output);
    // A different seed must change the trace, or a tool that ignored the seed would pass.
    EXPECT_NE(a.output, Kvmatch("--monkey 8 --trace").output);
}

// Twenty short matches of random keys and gestures, every one to its final whistle.
TEST(KvmatchKeys, TwentyMonkeyMatchesAllEnd) {
    ASSERT_FALSE(kvtest::ToolPath("kvmatch").empty());
    kvtest::ToolResult r = Kvmatch("--monkey 1 --matches 20 --time-type 4");
    // On failure only the last 3000 characters are shown. The size is compared first because the
    // subtraction is unsigned and would wrap for shorter output: 5000 characters start at 2000,
    // 1200 start at 0.
    EXPECT_EQ(r.exitCode, 0) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
    EXPECT_NE(r.output.find("matches 20 ended 20 "), std::string::npos);
    EXPECT_EQ(r.output.find("(did not end)"), std::string::npos);
}
