// What kvmatch reads from the user: a scenario, a key file or a host script that is a device, a folder
// or too large is refused unread; scenario values past the simulation's ranges fail their line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fstream>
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
