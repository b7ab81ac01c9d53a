// Every tool's command line: --help prints the usage on standard output and succeeds; an option or a
// command it does not know is named in the error, which goes with the usage to standard error (exit 2).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include "ToolRun.h"

namespace {

const char* const kTools[] = {"kvmatch", "kvcomp", "kvreplay", "kvanim", "kvpak", "kvsave", "kvcontent"};

TEST(ToolCommandLine, HelpPrintsTheUsageAndSucceeds) {
    for (const char* tool : kTools) {
        SCOPED_TRACE(tool);
        const std::string path = kvtest::ToolPath(tool);
        ASSERT_FALSE(path.empty());
        kvtest::ToolResult r = kvtest::RunCommand("'" + path + "' --help 2>/dev/null");
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.output.rfind("usage: ", 0), 0u) << r.output;
        // After a command too, where the other arguments would be wrong.
        EXPECT_EQ(kvtest::RunCommand("'" + path + "' list --help 2>/dev/null").exitCode, 0);
    }
}

TEST(ToolCommandLine, AnUnknownArgumentIsNamed) {
    struct Case {
        const char* tool;
        const char* args;
        const char* named;
    } cases[] = {
        {"kvmatch", "--bogus", "unknown option --bogus"},
        {"kvmatch", "--bogus 3", "unknown option --bogus"},
        {"kvmatch", "--updates", "--updates needs a value"},
        {"kvcomp", "show --bogus", "unknown option --bogus"},
        {"kvcomp", "fly", "unknown command fly"},
        {"kvreplay", "list --bogus", "unknown option --bogus"},
        {"kvreplay", "lis x", "unknown command lis"},
        {"kvreplay", "list", "list needs a FILE"},
        {"kvanim", "list --bogus", "unknown option --bogus"},
        {"kvanim", "draw", "unknown command draw"},
        {"kvpak", "create out.pak --bogus", "unknown option --bogus"},
        {"kvpak", "create out.pak", "create needs at least one NAME=FILE"},
        {"kvpak", "list --bogus", "unknown option --bogus"},
        {"kvpak", "pack x", "unknown command pack"},
        {"kvsave", "dump a b", "unexpected argument b"},
        {"kvcontent", "--content content --bogus x", "unknown option --bogus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.args);
        const std::string path = kvtest::ToolPath(c.tool);
        if (path.empty()) continue;
        kvtest::ToolResult err = kvtest::RunCommand("'" + path + "' " + c.args + " 2>&1 >/dev/null");
        EXPECT_EQ(err.exitCode, 2);
        EXPECT_NE(err.output.find(std::string(c.tool) + ": " + c.named), std::string::npos) << err.output;
        EXPECT_NE(err.output.find("usage: "), std::string::npos) << err.output;
    }
}

// The suites depend on the tools they run: one that is missing is a broken build, which fails.
TEST(ToolCommandLine, AMissingToolFailsTheTestThatAsksForIt) {
    EXPECT_NONFATAL_FAILURE(kvtest::ToolPath("kvnosuchtool"), "kvnosuchtool is not built");
}

}  // namespace
