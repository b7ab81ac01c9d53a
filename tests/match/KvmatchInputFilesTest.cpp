// What kvmatch reads from the user: a scenario, a key file or a host script that is a device, a folder
// or too large is refused unread; scenario values past the simulation's ranges fail their line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fstream>
#include <sstream>
#include <string>
#include "ToolRun.h"

namespace {

std::string Folder() {
    const std::string dir = std::string(KAVRIN_TEST_OUT_DIR) + "/kvmatch-inputs";
    mkdir(KAVRIN_TEST_OUT_DIR, 0755);
    mkdir(dir.c_str(), 0755);
    return dir;
}

std::string File(const std::string& name, const std::string& text) {
    const std::string path = Folder() + "/" + name;
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(KvmatchInputFiles, DevicesFoldersAndHugeFilesAreRefusedUnread) {
    ASSERT_FALSE(kvtest::ToolPath("kvmatch").empty());
    const std::string huge = File("huge.kvs", std::string((1 << 20) + 1, '#'));
    for (const char* option : {"--scenario", "--keys"}) {
        struct Case {
            std::string file;
            const char* reason;
        } cases[] = {{"/dev/zero", "not a plain file"}, {Folder(), "is a folder"}, {huge, "at most"}};
        for (const Case& c : cases) {
            kvtest::ToolResult r =
                kvtest::RunTool("kvmatch", std::string(option) + " '" + c.file + "' --res " KAVRIN_TEST_RES_DIR);
            EXPECT_EQ(r.exitCode, 2) << option << " " << c.file << "\n" << r.output;
            EXPECT_NE(r.output.find(c.reason), std::string::npos) << option << " " << c.file << "\n" << r.output;
        }
    }
}

TEST(KvmatchInputFiles, ScenarioValuesPastTheirRangesFailTheirLine) {
    ASSERT_FALSE(kvtest::ToolPath("kvmatch").empty());
    const char* lines[] = {
        "fly 2147483647 0 0 0 0 0", "fly 0 0 0 0 0 2147483647",
        "fly 0 0 0 40000 0 0",      "command 0 5 2 2147483647 2147483647",
        "ask 0 6 5 10 0",  // a first-time shot's contact would read a kick record from the SUB
    };
    for (const char* line : lines) {
        std::string path = File("range.kvs", std::string(line) + "\nrun 5\n");
        kvtest::ToolResult r = kvtest::RunTool("kvmatch", "--scenario '" + path + "' --res " KAVRIN_TEST_RES_DIR);
        EXPECT_NE(r.exitCode, 0) << line << "\n" << r.output;
        EXPECT_NE(r.output.find("FAIL line 1: cannot read"), std::string::npos) << line << "\n" << r.output;
        EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << line << "\n" << r.output;
    }
}

// One "abilities" line sets what its "ability" lines set, in their order (the speed levels follow
// ability 2 at once); a line with a pair it cannot read fails.
TEST(KvmatchInputFiles, AnAbilitiesLineIsItsAbilityLines) {
    ASSERT_FALSE(kvtest::ToolPath("kvmatch").empty());
    const std::string start = "off all\nput 0 -60000\nplace 0 5 -20000 0 4\n";
    const std::string run = "command 0 5 5 0 0 1 0 0 0\ntrace 20\n";
    // The trace of the run, without the lines that set the abilities or name the file.
    auto trace = [&](const std::string& name, const std::string& abilities) {
        const std::string path = File(name, start + abilities + run);
        kvtest::ToolResult r = kvtest::RunTool("kvmatch", "--scenario '" + path + "' --res " KAVRIN_TEST_RES_DIR);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::string kept;
        std::istringstream lines(r.output);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("abilit", 0) != 0 && line.find(path) == std::string::npos) kept += line + "\n";
        return kept;
    };
    const std::string lines = trace("ability.kvs", "ability 0 5 2 95\nability 0 5 1 30\nability 0 5 17 70\n");
    EXPECT_EQ(trace("abilities.kvs", "abilities 0 5 2=95 1=30 17=70\n"), lines);
    EXPECT_NE(trace("no-abilities.kvs", ""), lines) << "the abilities move the run";
    for (const char* bad : {"abilities 0 5", "abilities 0 5 2=95 x", "abilities 0 5 2=95 17=256", "abilities 0 5 23=1",
                            "abilities 0 5 2=9a", "abilities 0 11 2=95"}) {
        const std::string path = File("bad-abilities.kvs", std::string(bad) + "\n");
        kvtest::ToolResult r = kvtest::RunTool("kvmatch", "--scenario '" + path + "' --res " KAVRIN_TEST_RES_DIR);
        EXPECT_EQ(r.exitCode, 1) << bad;
        EXPECT_NE(r.output.find("FAIL line 1: cannot read"), std::string::npos) << bad << "\n" << r.output;
    }
}

// A scenario's expectations take a behaviour by number or by its name in the game's enum, with or
// without the prefix; any other word fails the line as unreadable.
TEST(KvmatchInputFiles, ExpectationsNameBehaviours) {
    ASSERT_FALSE(kvtest::ToolPath("kvmatch").empty());
    struct Case {
        const char* behaviour;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"0", 0, "0 failed"},
        {"WAIT", 0, "0 failed"},
        {"BEHAVIOR_WAIT", 0, "0 failed"},
        {"RUN", 1, "FAIL line 5: behaviour is 0, expected 2"},
        {"wait", 1, "FAIL line 5: cannot read"},
        {"NO_SUCH", 1, "FAIL line 6: cannot read"},
        {"0x", 1, "FAIL line 5: cannot read"},
    };
    for (const Case& c : cases) {
        const std::string b = c.behaviour;
        const std::string path = File("named.kvs",
                                      "off all\nput 0 -60000\nplace 0 5 -20000 0 4\ntrace 2\n"
                                      "expect player 0 5 behaviour " +
                                          b + "\nexpect played 0 5 " + b + "\n");
        kvtest::ToolResult r = kvtest::RunTool("kvmatch", "--scenario '" + path + "' --res " KAVRIN_TEST_RES_DIR);
        EXPECT_EQ(r.exitCode, c.exitCode) << b << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << b << "\n" << r.output;
    }
}
