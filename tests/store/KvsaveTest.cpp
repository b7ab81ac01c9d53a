// kvsave on what a user may hand it: a save file, a file longer than any save, a device, a folder.
#include <sys/stat.h>
#include <unistd.h>
#include "StoreFixture.h"
#include "ToolRun.h"

using namespace SaveFileLayout;

TEST_F(StoreTest, KvsaveReadsNothingLongerThanASaveFile) {
    ASSERT_FALSE(kvtest::ToolPath("kvsave").empty());
    StartStore();
    const std::string sparse = m_home + "/sparse", folder = m_home + "/folder", longer = m_home + "/longer";
    WriteHostFile(sparse, {});
    ASSERT_EQ(::truncate(sparse.c_str(), 3LL << 30), 0);  // 3 GiB of holes
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    std::vector<unsigned char> bytes = SaveBytes();
    bytes.resize(SAVE_FILE_MAX + 1);
    WriteHostFile(longer, bytes);
    struct Case {
        std::string file, reason;
    } cases[] = {
        {"/dev/zero", "not a plain file"},
        {sparse, "is 3221225472 bytes; at most " + std::to_string(SAVE_FILE_MAX)},
        {longer, "at most " + std::to_string(SAVE_FILE_MAX)},
        {folder, "is a folder"},
        {m_home + "/missing", "cannot open"},
    };
    for (const Case& c : cases) {
        for (const char* command : {"check", "dump"}) {
            SCOPED_TRACE(std::string(command) + " " + c.file);
            kvtest::ToolResult r = kvtest::RunTool("kvsave", std::string(command) + " '" + c.file + "'");
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
        }
    }
    ::remove(sparse.c_str());

    // A save file at the layout's end is read; one setting out of range shows what the game takes.
    bytes.resize(SAVE_FILE_MAX);
    bytes[OFS_SETTINGS + SETTING_LANGUAGE] = 50;
    WriteHostFile(longer, bytes);
    kvtest::ToolResult r = kvtest::RunTool("kvsave", "check '" + longer + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    r = kvtest::RunTool("kvsave", "dump '" + longer + "'");
    EXPECT_NE(r.output.find("language                     50 (out of range: the game takes -1)"), std::string::npos)
        << r.output;
}
