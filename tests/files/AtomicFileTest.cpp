// Whole-file writes that survive a kill or a power cut: the temporary file is flushed before it is
// moved over the old one and the folder after; any failure leaves the old file and no temporary one.
#include <sys/stat.h>
#include "FilesFixture.h"
#include "system/AtomicFile.h"
#include "system/FileStream.h"

namespace {

class AtomicFileTest : public FilesTest {
protected:
    bool Exists(const std::string& path) {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0;
    }
    const std::vector<std::string>& Steps() { return host::GetStats().durableSteps; }
};

}  // namespace

TEST_F(AtomicFileTest, FlushesTheFileThenMovesItThenFlushesTheFolder) {
    struct Case {
        const char* name;
        std::string hostPath;  // where the file lands
        const char* folder;    // its platform folder
    } cases[] = {
        {"kvbsav", m_home + "/kvbsav", "/Home/"},
        {"replay", m_home + "/replay", "/Home/"},
        // A /Res/ name is written into the overlay, its temporary file beside it.
        {"res_new_db.pak", m_home + "/res-overlay/res_new_db.pak", "/Res/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::mkdir((m_home + "/res-overlay").c_str(), 0755);
        WriteHostFile(c.hostPath, {1, 2, 3});
        host::GetStats().durableSteps.clear();
        const unsigned char bytes[] = {7, 8, 9, 10};
        ASSERT_TRUE(CAtomicFile::Write(c.name, bytes, 4));
        EXPECT_EQ(ReadHostFile(c.hostPath), (std::vector<unsigned char>{7, 8, 9, 10}));
        EXPECT_FALSE(Exists(c.hostPath + ".tmp"));
        std::string path = std::string(c.folder) + c.name;
        std::vector<std::string> expected = {"flush " + path + ".tmp", "move " + path + ".tmp " + path,
                                             "flush-folder " + path};
        EXPECT_EQ(Steps(), expected);
    }
}

TEST_F(AtomicFileTest, AFailureKeepsTheOldFileAndLeavesNoTemporaryOne) {
    const std::string path = m_home + "/kvbsav";
    const std::vector<unsigned char> old = {1, 2, 3};
    WriteHostFile(path, old);
    host::GetStats().durableSteps.clear();
    // The writer gives up half way.
    EXPECT_FALSE(CAtomicFile::Write("kvbsav", [](CFileStream& f) { return f.Write("abc", 3) == 3 && false; }));
    EXPECT_EQ(ReadHostFile(path), old);
    EXPECT_FALSE(Exists(path + ".tmp"));
    EXPECT_TRUE(Steps().empty()) << "nothing flushed or moved";
    // The temporary file cannot be made: a folder stands in its place.
    ASSERT_EQ(::mkdir((path + ".tmp").c_str(), 0755), 0);
    EXPECT_FALSE(CAtomicFile::Write("kvbsav", "x", 1));
    EXPECT_EQ(ReadHostFile(path), old);
    ::rmdir((path + ".tmp").c_str());
    // A name the folder rule refuses is never written.
    EXPECT_FALSE(CAtomicFile::Write("../kvbsav", "x", 1));
}

TEST_F(AtomicFileTest, AnEmptyFileAndAFirstWrite) {
    ASSERT_TRUE(CAtomicFile::Write("matchhistory", nullptr, 0));
    EXPECT_TRUE(Exists(m_home + "/matchhistory"));
    EXPECT_TRUE(ReadHostFile(m_home + "/matchhistory").empty());
    EXPECT_FALSE(CAtomicFile::Write("matchhistory", nullptr, 3));
    char name[8];
    EXPECT_FALSE(CAtomicFile::TempName("kvbsav_long", name, sizeof name));
}
