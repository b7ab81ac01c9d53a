// What kvmatch reads from the user: a scenario, a key file or a host script that is a device, a folder
// or too large is refused unread; scenario values past the simulation's ranges fail their line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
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

namespace {

// The lines of a run between its first line that starts with `after` and the next that starts with
// `until`, both left out.
std::string Between(const std::string& output, const std::string& after, const std::string& until) {
    std::istringstream lines(output);
    std::string line, kept;
    bool in = false;
    while (std::getline(lines, line)) {
        if (in && line.rfind(until, 0) == 0) return kept;
        if (in) kept += line + "\n";
        if (!in && line.rfind(after, 0) == 0) in = true;
    }
    return "(no " + after + " ... " + until + ")";
}

kvtest::ToolResult RunScenarioText(const std::string& name, const std::string& text) {
    const std::string path = File(name, text);
    return kvtest::RunTool("kvmatch", "--scenario '" + path + "' --res " KAVRIN_TEST_RES_DIR);
}

}  // namespace

// A file with a weathers line runs once in each of them, in its order, a line of one weather in that
// weather's run only; a file that breaks the rules of these lines fails with their numbers and plays
// nothing.
TEST(KvmatchInputFiles, WeathersAndTheLinesOfOneWeather) {
    ASSERT_FALSE(kvtest::ToolPath("kvmatch").empty());
    struct Case {
        const char* text;
        int exitCode;
        std::vector<std::string> says;  // in this order
    };
    const Case cases[] = {
        {"weathers clear rain snow\nput 0 0\nrain: expect state 9\nsnow:  print\n",
         1,
         {".kvs in clear\n", "in clear: 0 failed", ".kvs in rain\n", "FAIL line 3: state is 1, expected 9",
          "in rain: 1 failed", ".kvs in snow\n", "\nprint\nstate 1 ", "in snow: 0 failed", ".kvs: 1 failed"}},
        {"weathers snow clear\nclear: expect state 1  # the order is the line's\n",
         0,
         {".kvs in snow\n", "in snow: 0 failed", ".kvs in clear\n", "\nexpect state 1  \n", "in clear: 0 failed",
          ".kvs: 0 failed"}},
        {"put 0 0\nrain: run 1\n", 1, {"FAIL line 2: a line for rain needs a weathers line in the file"}},
        {"weathers clear fog\n", 1, {"FAIL line 1: unknown weather \"fog\" (clear, rain or snow)"}},
        {"weathers clear\nput 0 0\nfog: run 1\n", 1, {"FAIL line 3: unknown weather \"fog\""}},
        {"weathers clear rain clear\n", 1, {"FAIL line 1: clear twice in the weathers line"}},
        {"weathers clear\nrain: run 1\n", 1, {"FAIL line 2: rain is not one of the weathers of line 1"}},
        {"weathers clear\nweathers rain\n", 1, {"FAIL line 2: a second weathers line (the first is line 1)"}},
        {"weathers\n", 1, {"FAIL line 1: the weathers line names no weather"}},
        {"weather 1\nweathers rain\n", 1, {"FAIL line 1: a file with a weathers line sets no weather of its own"}},
        {"weathers rain\nrain:   # a comment\n", 1, {"FAIL line 2: nothing after \"rain:\""}},
        {"rain: weathers rain\n", 1, {"FAIL line 1: the weathers line holds in every weather"}},
        {"snow: run 1\nweathers clear rain\nfog: run 1\n",
         1,
         {"FAIL line 1: snow is not one of the weathers of line 2", "FAIL line 3: unknown weather", ".kvs: 2 failed"}},
    };
    for (const Case& c : cases) {
        const kvtest::ToolResult r = RunScenarioText("weathers.kvs", c.text);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.text << "\n" << r.output;
        size_t at = 0;
        for (const std::string& says : c.says) {
            at = r.output.find(says, at);
            EXPECT_NE(at, std::string::npos) << c.text << "\nsays no \"" << says << "\" in order:\n" << r.output;
            if (at == std::string::npos) break;
        }
        // A file that breaks the rules begins no run.
        if (c.says[0].rfind("FAIL line", 0) == 0) {
            EXPECT_EQ(r.output.find(".kvs in "), std::string::npos) << c.text << "\n" << r.output;
        }
    }
}

// Each weather's run is the run of a file of that weather alone: it starts from the same match,
// whatever the runs before it changed (here the step, at the end), and plays in its weather, as a
// "weather" line would have it.
TEST(KvmatchInputFiles, EachWeatherRunsAsAFileOfItsOwn) {
    ASSERT_FALSE(kvtest::ToolPath("kvmatch").empty());
    const std::string play = "off all\nput 0 0\ntouch 0 9\nkick 4 30000 0\ntrace 12\nstep 33\n";
    // The lines of the file's run in weather after its weathers line.
    auto run = [&play](const std::string& name, const std::string& weathers, const std::string& weather) {
        const kvtest::ToolResult r = RunScenarioText(name, "weathers " + weathers + "\n" + play);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        const std::string path = Folder() + "/" + name;
        const std::string lines = Between(r.output, path + " in " + weather, path + " in " + weather + ": ");
        return lines.substr(lines.find('\n') + 1);
    };
    const std::string rain = run("all.kvs", "clear rain snow", "rain");
    EXPECT_EQ(rain, run("rain.kvs", "rain", "rain"));
    EXPECT_EQ(run("all.kvs", "clear rain snow", "snow"), run("snow.kvs", "snow", "snow"));
    EXPECT_NE(run("all.kvs", "clear rain snow", "clear"), rain) << "the rain slows the pass";
    const kvtest::ToolResult numbered = RunScenarioText("numbered.kvs", "weather 1\n" + play);
    EXPECT_EQ(Between(numbered.output, "weather 1", Folder() + "/numbered.kvs: "), rain);
}
