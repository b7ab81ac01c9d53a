// A tool asked for work it cannot do says what is wrong and fails, instead of succeeding with nothing
// done or with a file destroyed: pictures into a folder that takes none, animations without their
// pack, a record unpacked over its own pack, a career view of a competition that is no career's.
#include <gtest/gtest.h>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <string>
#include "HeadlessGame.h"
#include "ToolRun.h"

namespace {

// Binary mode keeps the bytes as they are on disk, so two reads can be compared exactly. A file
// that cannot be opened gives an empty string, not an error.
std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

TEST(ToolRefusedWork, EachIsNamedAndFails) {
    for (const char* tool : {"kvmatch", "kvanim", "kvpak", "kvcomp"}) ASSERT_FALSE(kvtest::ToolPath(tool).empty());
    const std::string dir = kvtest::FreshDir("tool-refusals");
    const std::string file = dir + "/plain", empty = dir + "/empty", pack = dir + "/p.pak", link = dir + "/l.pak";
    // The unnamed stream closes at the end of this statement, so the text is on disk before kvpak
    // packs it as record a.
    std::ofstream(file) << "not a folder\n";
    ASSERT_EQ(kvtest::RunCommand("mkdir '" + empty + "'").exitCode, 0);
    ASSERT_EQ(kvtest::RunTool("kvpak", "create '" + pack + "' a='" + file + "'").exitCode, 0);
    // A second path to the same pack: its text differs from the pack's, so comparing the two
    // strings alone would not reveal that they are one file.
    ASSERT_EQ(symlink(pack.c_str(), link.c_str()), 0);
    const std::string career = dir + "/career", cup = dir + "/cup", res = " --res " KAVRIN_TEST_RES_DIR;
    ASSERT_EQ(kvtest::RunTool("kvcomp", "new --type 16 --team 70 --home '" + career + "'" + res).exitCode, 0);
    ASSERT_EQ(kvtest::RunTool("kvcomp", "new --type 0 --team 0 --home '" + cup + "'" + res).exitCode, 0);
    // Taken before the cases run, as two of them try to extract record a onto the pack, once
    // directly and once through the link.
    const std::string packBytes = Read(pack);

    struct Case {
        const char* tool;
        std::string args;
        const char* named;
    } cases[] = {
        {"kvmatch", "--open-play --updates 1 --render-every 1 '" + file + "'" + res, "cannot write into"},
        {"kvmatch", "--open-play --updates 1 --render-every 1 '" + file + "/sub'" + res, "cannot write into"},
        {"kvanim", "list --res '" + empty + "'", "no readable res.pak"},
        {"kvanim", "check --res '" + empty + "'", "no readable res.pak"},
        {"kvpak", "extract '" + pack + "' a '" + pack + "'", "is the pack itself"},
        {"kvpak", "extract '" + pack + "' a '" + link + "'", "is the pack itself"},
        {"kvcomp", "show --competition frob --home '" + career + "'" + res, "no competition frob"},
        {"kvcomp", "show table --competition frob --home '" + career + "'" + res, "no competition frob"},
        {"kvcomp", "show --competition league --home '" + cup + "'" + res, "is for a career"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.args);
        kvtest::ToolResult r = kvtest::RunTool(c.tool, c.args);
        // Any non-zero exit code counts as a failure here; the text looked for below tells the
        // intended refusal from some other error.
        EXPECT_NE(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(c.named), std::string::npos) << r.output;
    }
    // Comparing inside EXPECT_TRUE makes a mismatch print the short message instead of both packs'
    // bytes.
    EXPECT_TRUE(Read(pack) == packBytes) << "the pack was written over";
    // The same record extracts to an ordinary path, so the refusals above came from the
    // destination, not from an unreadable pack or an unknown record.
    EXPECT_EQ(kvtest::RunTool("kvpak", "extract '" + pack + "' a '" + dir + "/a.txt'").exitCode, 0);
    EXPECT_EQ(Read(dir + "/a.txt"), "not a folder\n");
}

}  // namespace
