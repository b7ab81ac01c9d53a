// In-place block writes through a journal: only changed pages are written, and a write stopped at any
// point (the journal cut anywhere, or the file cut anywhere after a whole journal) comes back to the old
// bytes exactly at the next Recover. The lock of the user's folder keeps a second writer out.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include <functional>
#include "FilesFixture.h"
#include "system/BlockJournal.h"
#include "system/FolderLock.h"

namespace {

const int kMax = 64 * 1024;

class BlockJournalTest : public FilesTest {
protected:
    std::string Path(const char* name) const { return m_home + "/" + name; }
    // A 10000-byte file of a pattern.
    std::vector<unsigned char> Old() const {
        std::vector<unsigned char> b(10000);
        for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<unsigned char>(i * 7 + 3);
        return b;
    }
    // Two changed bytes on pages 0 and 2, and a block that grows the file.
    std::vector<CBlockJournal::Block> Blocks() const {
        return {{10, {0xAA}}, {8200, {0xBB}}, {9990, std::vector<unsigned char>(30, 0xCC)}};
    }
    static std::vector<unsigned char> Applied(std::vector<unsigned char> file,
                                              const std::vector<CBlockJournal::Block>& blocks) {
        for (const CBlockJournal::Block& b : blocks) {
            if (file.size() < b.offset + b.bytes.size()) file.resize(b.offset + b.bytes.size());
            std::memcpy(&file[b.offset], b.bytes.data(), b.bytes.size());
        }
        return file;
    }
};

}  // namespace

TEST_F(BlockJournalTest, WritesOnlyTheChangedPagesAndLeavesNoJournal) {
    WriteHostFile(Path("kvbsav"), Old());
    host::GetStats().bytesWritten = 0;
    ASSERT_TRUE(CBlockJournal::Write("kvbsav", Blocks(), kMax));
    EXPECT_EQ(ReadHostFile(Path("kvbsav")), Applied(Old(), Blocks()));
    EXPECT_FALSE(ExistsOnHost(Path("kvbsav.jnl")));
    // The 32 new bytes, the 22 old ones they cover with the journal's headers, the lock's holder name.
    EXPECT_GT(host::GetStats().bytesWritten, 32 + 22);
    EXPECT_LT(host::GetStats().bytesWritten, 200);
    // The same blocks again change nothing and flush nothing.
    host::GetStats().durableSteps.clear();
    ASSERT_TRUE(CBlockJournal::Write("kvbsav", Blocks(), kMax));
    EXPECT_TRUE(host::GetStats().durableSteps.empty());
    EXPECT_EQ(ReadHostFile(Path("kvbsav")), Applied(Old(), Blocks()));
}

// A kill at any byte: while the journal is cut short the file is untouched and the journal is dropped;
// once it is whole, any part of the new pages in the file is put back to the old bytes and length.
TEST_F(BlockJournalTest, AWriteStoppedAnywhereComesBackToTheOldFile) {
    const std::vector<unsigned char> old = Old(), full = Applied(old, Blocks());
    std::vector<CBlockJournal::Page> pages = {{10, {old.begin() + 10, old.begin() + 4096}},
                                              {8200, {old.begin() + 8200, old.end()}}};
    std::vector<unsigned char> journal = CBlockJournal::Build(static_cast<int>(old.size()), pages);
    for (size_t cut = 0; cut <= journal.size(); cut += cut < 40 ? 1 : 997) {
        WriteHostFile(Path("kvbsav"), old);
        WriteHostFile(Path("kvbsav.jnl"), {journal.begin(), journal.begin() + cut});
        EXPECT_EQ(CBlockJournal::Recover("kvbsav", kMax), CBlockJournal::DROPPED) << cut;
        EXPECT_EQ(ReadHostFile(Path("kvbsav")), old) << cut;
        EXPECT_FALSE(ExistsOnHost(Path("kvbsav.jnl"))) << cut;
    }
    for (size_t written : {size_t(0), size_t(1), size_t(5000), size_t(9999), full.size()}) {
        std::vector<unsigned char> torn = full;
        torn.resize(std::max(old.size(), written));
        for (size_t i = written; i < old.size(); ++i) torn[i] = old[i];
        WriteHostFile(Path("kvbsav"), torn);
        WriteHostFile(Path("kvbsav.jnl"), journal);
        EXPECT_EQ(CBlockJournal::Recover("kvbsav", kMax), CBlockJournal::ROLLED_BACK) << written;
        EXPECT_EQ(ReadHostFile(Path("kvbsav")), old) << written;
        EXPECT_FALSE(ExistsOnHost(Path("kvbsav.jnl"))) << written;
    }
    EXPECT_EQ(CBlockJournal::Recover("kvbsav", kMax), CBlockJournal::NOTHING);
}

TEST_F(BlockJournalTest, AJournalThatDoesNotDescribeTheFileIsRefused) {
    const std::vector<unsigned char> old = Old();
    struct Case {
        const char* what;
        int oldLength;
        std::vector<CBlockJournal::Page> pages;
    } cases[] = {
        {"old length past the limit", kMax + 1, {}},
        {"page past the old length", 100, {{90, std::vector<unsigned char>(20, 1)}}},
        {"page starting past the old length", 100, {{200, {1}}}},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> j = CBlockJournal::Build(c.oldLength, c.pages);
        int length = 0;
        std::vector<CBlockJournal::Page> pages;
        EXPECT_FALSE(CBlockJournal::Parse(j.data(), static_cast<int>(j.size()), kMax, length, pages)) << c.what;
    }
    std::vector<unsigned char> j = CBlockJournal::Build(100, {{10, {1, 2}}});
    j[17] ^= 1;
    int length = 0;
    std::vector<CBlockJournal::Page> pages;
    EXPECT_FALSE(CBlockJournal::Parse(j.data(), static_cast<int>(j.size()), kMax, length, pages)) << "checksum";
}

// A link, FIFO or folder planted at the journal's name: the write is refused at once and nothing is
// written through it.
TEST_F(BlockJournalTest, SomethingPlantedAtTheJournalsNameRefusesTheWrite) {
    const std::string outside = m_res + "/outside";
    WriteHostFile(outside, {1, 2, 3});
    struct Case {
        const char* what;
        std::function<int(const std::string&)> plant;
    } cases[] = {
        {"link", [&](const std::string& p) { return ::symlink(outside.c_str(), p.c_str()); }},
        {"dangling link", [&](const std::string& p) { return ::symlink((m_res + "/none").c_str(), p.c_str()); }},
        {"fifo", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644); }},
        {"folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0755); }},
    };
    for (const Case& c : cases) {
        WriteHostFile(Path("kvbsav"), Old());
        ASSERT_EQ(c.plant(Path("kvbsav.jnl")), 0) << c.what;
        EXPECT_FALSE(CBlockJournal::Write("kvbsav", Blocks(), kMax)) << c.what;
        EXPECT_EQ(ReadHostFile(Path("kvbsav")), Old()) << c.what;
        EXPECT_EQ(ReadHostFile(outside), std::vector<unsigned char>({1, 2, 3})) << c.what;
        EXPECT_FALSE(ExistsOnHost(m_res + "/none")) << c.what;
        ::unlink(Path("kvbsav.jnl").c_str());
        ::rmdir(Path("kvbsav.jnl").c_str());
    }
}

// Another program's hold (a lock on "kvblock" through an open of its own) keeps writers out for the
// wait and names its holder; once it lets go the write goes ahead.
TEST_F(BlockJournalTest, AFolderHeldByAnotherProgramIsNotWritten) {
    WriteHostFile(Path("kvbsav"), Old());
    WriteHostFile(Path("kvblock"), {'k', 'v', 'c', 'o', 'm', 'p'});
    int other = ::open(Path("kvblock").c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(CFolderLock::Acquire(60));
    EXPECT_STREQ(CFolderLock::LastHolder(), "kvcomp");
    ::close(other);
    ASSERT_TRUE(CFolderLock::Acquire(60));
    EXPECT_TRUE(CFolderLock::Acquire(0)) << "holds nest within one program";
    CFolderLock::Release();
    EXPECT_TRUE(CFolderLock::IsHeld());
    CFolderLock::Release();
    EXPECT_FALSE(CFolderLock::IsHeld());
    EXPECT_TRUE(CBlockJournal::Write("kvbsav", Blocks(), kMax));
}
