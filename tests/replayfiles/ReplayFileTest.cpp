// The replay file and its upload copy, driven through CReplaySave in a folder of the test's own and
// checked against the exact bytes the file must hold after each operation.
#include <sys/resource.h>
#include <zlib.h>
#include <csignal>
#include <cstdint>
#include <functional>
#include <vector>
#include "FolderFixture.h"
#include "game/ReplaySave.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kSlot = 236520;
constexpr int SlotAt(int n) { return 36 + n * kSlot; }

void Put32(Bytes& b, int at, uint32_t v) {
    if (b.size() < static_cast<size_t>(at + 4)) b.resize(at + 4, 0);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// A whole image whose bytes tell its slot and place apart.
Bytes Image(int seed, int length = kSlot) {
    Bytes b(length);
    for (int i = 0; i < length; ++i) b[i] = static_cast<unsigned char>(seed * 37 + i * 11 + (i >> 9));
    return b;
}

// Bytes that do not compress: a fixed linear congruential sequence.
Bytes Noise(int length) {
    Bytes b(length);
    uint32_t x = 12345;
    for (unsigned char& c : b) {
        x = x * 1103515245u + 12345u;
        c = static_cast<unsigned char>(x >> 24);
    }
    return b;
}

void PutSlot(Bytes& file, int n, const Bytes& image) {
    if (file.size() < static_cast<size_t>(SlotAt(n)) + image.size()) file.resize(SlotAt(n) + image.size(), 0);
    std::copy(image.begin(), image.end(), file.begin() + SlotAt(n));
}

class ReplayFileTest : public kvtest::FolderFixture {
protected:
    std::string Path() const { return m_home + "/replay"; }
    Bytes File() const { return ReadHostFile(Path()); }
};

}  // namespace

TEST_F(ReplayFileTest, StartUpCreatesBothFilesAsFourZeroBytes) {
    CReplaySave save("replay");
    EXPECT_EQ(save.SaveStartUpCheck(), 1);
    EXPECT_EQ(File(), Bytes(4, 0));
    EXPECT_EQ(ReadHostFile(m_home + "/replay_upload"), Bytes(4, 0));
    EXPECT_EQ(save.GetSaveMap(), 0u);
    EXPECT_EQ(save.GetReplayCount(), 0);
    EXPECT_EQ(save.GetReplayLevel(0), 0) << "a level byte past the file's end";

    // Existing files are left as they are, whatever they hold.
    WriteHostFile(m_home + "/replay_upload", {9, 9});
    Bytes file;
    Put32(file, 0, 1);
    file.resize(SlotAt(1), 5);
    WriteHostFile(Path(), file);
    EXPECT_EQ(save.SaveStartUpCheck(), 1);
    EXPECT_EQ(File(), file);
    EXPECT_EQ(ReadHostFile(m_home + "/replay_upload"), (Bytes{9, 9}));
}

// Each step runs one operation, compares its result and then the whole file with the bytes built here.
TEST_F(ReplayFileTest, OperationsAgainstTheFileBytes) {
    CReplaySave save("replay");
    ASSERT_EQ(save.SaveStartUpCheck(), 1);
    Bytes want(4, 0), read(kSlot);
    struct Step {
        const char* what;
        std::function<int()> run;
        int result;
        std::function<void()> change;  // what the step does to the file's bytes
    } steps[] = {
        {"first free slot of an empty file", [&] { return save.SaveReplay(Image(0).data(), kSlot); }, 0,
         [&] { Put32(want, 0, 0x1), PutSlot(want, 0, Image(0)); }},
        {"next free", [&] { return save.SaveReplay(Image(1).data(), kSlot); }, 1,
         [&] { Put32(want, 0, 0x3), PutSlot(want, 1, Image(1)); }},
        {"a slot by number beyond a gap", [&] { return save.SaveReplay(3, Image(3).data(), kSlot); }, 3,
         [&] { Put32(want, 0, 0xB), PutSlot(want, 3, Image(3)); }},
        {"slots 0, 1 and 3 used: 2 is next", [&] { return save.SaveReplay(Image(2).data(), kSlot); }, 2,
         [&] { Put32(want, 0, 0xF), PutSlot(want, 2, Image(2)); }},
        {"level of slot 3", [&] { return save.SetReplayLevel(3, 0x107); }, 1, [&] { want[4 + 3] = 7; }},
        {"level read back", [&] { return save.GetReplayLevel(3); }, 7, [] {}},
        {"delete clears the bit only", [&] { return save.DeleteReplay(1); }, 1, [&] { Put32(want, 0, 0xD); }},
        {"a deleted slot reads as empty", [&] { return save.GetReplay(1, read.data(), kSlot); }, 0, [] {}},
        {"count", [&] { return save.GetReplayCount(); }, 3, [] {}},
        {"the highest used slot above 0", [&] { return save.GetNextReplay(0, read.data(), kSlot); }, 3, [] {}},
        {"none above 3", [&] { return save.GetNextReplay(3, read.data(), kSlot); }, -1, [] {}},
        {"a shorter image over a used slot", [&] { return save.SaveReplay(2, Image(9, 100).data(), 100); }, 2,
         [&] {
             Bytes head = Image(9, 100);
             std::copy(head.begin(), head.end(), want.begin() + SlotAt(2));
         }},
        {"slot 32 is refused", [&] { return save.SaveReplay(32, Image(4).data(), kSlot); }, -1, [] {}},
        {"slot -1 is refused", [&] { return save.SaveReplay(-1, Image(4).data(), kSlot); }, -1, [] {}},
        {"more than a slot is refused", [&] { return save.SaveReplay(5, Image(4, kSlot + 1).data(), kSlot + 1); }, -1,
         [] {}},
        {"no image is refused", [&] { return save.SaveReplay(nullptr, kSlot); }, -1, [] {}},
        {"reading more than a slot", [&] { return save.GetReplay(0, Image(0, kSlot + 1).data(), kSlot + 1); }, 0,
         [] {}},
        {"reading into no buffer", [&] { return save.GetReplay(0, nullptr, kSlot); }, 0, [] {}},
        {"level of slot 32", [&] { return save.SetReplayLevel(32, 1); }, 0, [] {}},
        {"delete of slot 32", [&] { return save.DeleteReplay(32); }, 0, [] {}},
        {"no information beside the images", [&] { return save.GetReplayInfo(0, read.data(), kSlot); }, 0, [] {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.run(), s.result);
        s.change();
        ASSERT_EQ(File(), want);
    }
    ASSERT_EQ(save.GetReplay(3, read.data(), kSlot), 1);
    EXPECT_EQ(read, Image(3));
    ASSERT_EQ(save.GetReplay(0, read.data(), kSlot), 1);
    EXPECT_EQ(read, Image(0));
    // A new store on the same file (as after a restart) reads what was written.
    CReplaySave again("replay");
    EXPECT_EQ(again.GetSaveMap(), 0xDu);
    ASSERT_EQ(again.GetNextReplay(-1, read.data(), kSlot), 3);
    EXPECT_EQ(read, Image(3));
}

TEST_F(ReplayFileTest, AllSlotsUsedWritesNothing) {
    Bytes file;
    Put32(file, 0, 0xFFFFFFFFu);
    file.resize(36, 0);
    WriteHostFile(Path(), file);
    CReplaySave save("replay");
    EXPECT_EQ(save.GetReplayCount(), 32);
    EXPECT_EQ(save.SaveReplay(Image(0).data(), kSlot), -1);
    EXPECT_EQ(File(), file);
}

// What the start-up check and the reads make of files cut short or damaged.
TEST_F(ReplayFileTest, FilesCutShort) {
    struct Case {
        const char* what;
        uint32_t map;
        int length;
        int check;          // SaveStartUpCheck
        uint32_t readable;  // the slots GetReplay reads whole, as a bitmap
    } cases[] = {
        {"ends one byte into its highest slot", 0x5, SlotAt(2) + 1, 1, 0x1},
        {"ends where its highest slot starts", 0x5, SlotAt(2), 1, 0x1},
        {"ends before its highest slot", 0x5, SlotAt(2) - 1, 0, 0x1},
        {"ends inside a lower slot", 0x5, SlotAt(0) + 10, 0, 0x0},
        {"whole", 0x5, SlotAt(3), 1, 0x5},
        {"no slot used, any length", 0x0, 7, 1, 0x0},
        {"only half a bitmap", 0x1, 2, 0, 0x0},
        {"slot 31 used in a file of its header", 0x80000000u, 36, 0, 0x0},
    };
    Bytes read(kSlot);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file;
        Put32(file, 0, c.map);
        file.resize(c.length, 0x2A);
        WriteHostFile(Path(), file);
        CReplaySave save("replay");
        EXPECT_EQ(save.SaveStartUpCheck(), c.check);
        uint32_t readable = 0;
        for (int n = 0; n < 32; ++n) readable |= static_cast<uint32_t>(save.GetReplay(n, read.data(), kSlot)) << n;
        EXPECT_EQ(readable, c.readable);
        EXPECT_EQ(save.GetReplayLevel(31), c.length > 35 ? 0x2A : 0) << "a level past the end reads 0";
        EXPECT_EQ(File(), file) << "reads change nothing";
    }
    // The highest used slot above 0 is cut short: nothing is read.
    Bytes file;
    Put32(file, 0, 0x5);
    file.resize(SlotAt(2) + 1, 0);
    WriteHostFile(Path(), file);
    CReplaySave save("replay");
    EXPECT_EQ(save.GetNextReplay(0, read.data(), kSlot), -1);
    // A missing file: nothing to read, nothing written.
    ::remove(Path().c_str());
    EXPECT_EQ(save.GetSaveMap(), 0u);
    EXPECT_EQ(save.GetReplay(0, read.data(), kSlot), 0);
    EXPECT_EQ(save.SaveReplay(0, Image(0).data(), kSlot), -1);
    EXPECT_EQ(save.SetReplayLevel(0, 1), 0);
    EXPECT_TRUE(File().empty());
}

// A write that storage cuts short (here the file-size limit of the process, as a full disk would)
// leaves the slot free and says so.
TEST_F(ReplayFileTest, AFailedWriteLeavesTheSlotFree) {
    Bytes want;
    Put32(want, 0, 0x3);
    PutSlot(want, 0, Image(0));
    PutSlot(want, 1, Image(1));
    WriteHostFile(Path(), want);
    CReplaySave save("replay");

    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit cut = old;
    cut.rlim_cur = static_cast<rlim_t>(SlotAt(1) + 1000);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &cut), 0);
    int overwrite = save.SaveReplay(1, Image(7).data(), kSlot);  // over a used slot, past the limit
    int beyond = save.SaveReplay(3, Image(8).data(), kSlot);     // a new slot, wholly past the limit
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(overwrite, -1);
    EXPECT_EQ(beyond, -1);
    EXPECT_EQ(save.GetSaveMap(), 0x1u) << "slot 1 is free, slot 3 never marked";
    Bytes read(kSlot);
    EXPECT_EQ(save.GetReplay(0, read.data(), kSlot), 1);
    EXPECT_EQ(read, Image(0));
    EXPECT_EQ(save.GetReplay(1, read.data(), kSlot), 0);
    // With room again the same write succeeds.
    EXPECT_EQ(save.SaveReplay(1, Image(7).data(), kSlot), 1);
    EXPECT_EQ(save.GetSaveMap(), 0x3u);
}

TEST_F(ReplayFileTest, UploadCopy) {
    CReplaySave save("replay");
    ASSERT_EQ(save.SaveStartUpCheck(), 1);
    const std::string upload = m_home + "/replay_upload";
    auto packed = [](const Bytes& image) {
        uLongf n = compressBound(image.size());
        Bytes out(n);
        EXPECT_EQ(compress(out.data(), &n, image.data(), image.size()), Z_OK);
        out.resize(n);
        return out;
    };
    // A long copy, then a short one over it: the file ends where the short one does.
    Bytes half = Noise(40000);
    half.resize(80000, 0);
    Bytes whole = Image(3);
    struct Case {
        const char* what;
        Bytes image;
        int result;
        Bytes file;  // the upload copy afterwards
    } cases[] = {
        {"a long copy", half, 1, packed(half)},
        {"a shorter copy over it", whole, 1, packed(whole)},
        {"an image that grows when compressed", Noise(1000), 0, packed(whole)},
        {"an image that needs more than 100,000 bytes", Noise(kSlot), 0, packed(whole)},
        {"an empty image", Bytes(), 0, packed(whole)},
    };
    ASSERT_GT(packed(half).size(), packed(whole).size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(save.SaveUploadReplay(c.image.empty() ? nullptr : c.image.data(), static_cast<int>(c.image.size())),
                  c.result);
        EXPECT_EQ(ReadHostFile(upload), c.file);
    }
    Bytes back(kSlot);
    uLongf n = kSlot;
    Bytes file = ReadHostFile(upload);
    ASSERT_EQ(uncompress(back.data(), &n, file.data(), file.size()), Z_OK);
    EXPECT_EQ(back, whole);
}
