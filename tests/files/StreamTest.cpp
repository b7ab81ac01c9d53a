/*
 * Tests the game's byte streams from the bottom up: first the functions that turn a file name into
 * a path and open bits into a mode string, then streams over memory, then streams on real files.
 * The plain tests need no set-up, while the FilesTest ones read and write in the fixture's
 * folders, m_home and m_res. The position moves with each successful read or write, so the order
 * of lines within a test matters.
 */
#include <cstring>
#include "FilesFixture.h"
#include "system/FileStream.h"
#include "system/MemoryStream.h"

// The beginning of the name picks the folder. The short names probe the edge: "mat" alone is
// enough for "/Home/", "kv" is not, and the capital in "Replay" sends it to "/Res/", so case
// counts.
TEST(RawFilePath, FolderRule) {
    struct Case {
        const char* name;
        const char* path;
    } cases[] = {
        {"kvbsav", "/Home/kvbsav"},
        {"replay", "/Home/replay"},
        {"replay_upload", "/Home/replay_upload"},
        {"matchhistory", "/Home/matchhistory"},
        {"res.pak", "/Res/res.pak"},
        {"res_new_db.pak", "/Res/res_new_db.pak"},
        {"text\\iPhone_euro_en.lang", "/Res/text\\iPhone_euro_en.lang"},
        {"Replay", "/Res/Replay"},
        {"kv", "/Res/kv"},
        {"mat", "/Home/mat"},
    };
    for (const Case& c : cases) {
        char path[CRawFile::PATH_SIZE];
        ASSERT_TRUE(CRawFile::BuildPath(c.name, path)) << c.name;
        EXPECT_STREQ(path, c.path) << c.name;
    }
}

TEST(RawFilePath, RefusesEscapesAndOverlongNames) {
    std::string longest(CRawFile::PATH_SIZE - 1 - 5, 'x');  // "/Res/" + name + NUL fills the buffer
    std::string tooLong = longest + "x";
    // A ".." is refused as a whole step of the path, at the start, middle or end and after either
    // kind of slash. The last entry is one character too long.
    const char* refused[] = {"", "..", "../kvbsav", "text\\..\\..\\etc", "a/../b", "kvb/..", tooLong.c_str()};
    for (const char* name : refused) {
        // The junk shows that a refusal also empties the buffer, so a caller that ignores the
        // result holds no stale path.
        char path[CRawFile::PATH_SIZE] = "junk";
        EXPECT_FALSE(CRawFile::BuildPath(name, path)) << name;
        EXPECT_STREQ(path, "");
    }
    char path[CRawFile::PATH_SIZE];
    EXPECT_TRUE(CRawFile::BuildPath(longest.c_str(), path));
    // Two dots inside a longer step are ordinary characters.
    EXPECT_TRUE(CRawFile::BuildPath("a..b\\..c", path));
    EXPECT_FALSE(CRawFile::BuildPath(nullptr, path));
}

TEST(RawFilePath, OpenModes) {
    EXPECT_STREQ(CRawFile::ModeOf(4 | 2), "wb");  // bit 4 is tested first
    EXPECT_STREQ(CRawFile::ModeOf(4), "wb");
    EXPECT_STREQ(CRawFile::ModeOf(2), "rb+");
    // Bit 2 wins over bit 8, and without 2, 4 or 8 the mode falls back to reading, even for 0.
    EXPECT_STREQ(CRawFile::ModeOf(2 | 8), "rb+");
    EXPECT_STREQ(CRawFile::ModeOf(8), "ab");
    EXPECT_STREQ(CRawFile::ModeOf(1), "rb");
    EXPECT_STREQ(CRawFile::ModeOf(0), "rb");
}

TEST(MemoryStreamEndian, Readers) {
    unsigned char bytes[] = {0x00, 0x72, 0xA8, 0xF9};
    CMemoryStream s(bytes, 4);
    EXPECT_EQ(s.ReadUIntBE(), 0x0072A8F9u);
    s.SetPosition(0);
    EXPECT_EQ(s.ReadUIntLE(), 0xF9A87200u);
    s.SetPosition(0);
    EXPECT_EQ(s.ReadInt(), 0x0072A8F9);
    s.SetPosition(2);
    EXPECT_EQ(s.ReadUShortBE(), 0xA8F9);
    s.SetPosition(2);
    // The bytes A8 F9, low byte first, make 0xF9A8, which is -1624 as a short.
    EXPECT_EQ(s.ReadShortLE(), static_cast<short>(0xF9A8));
    EXPECT_EQ(s.GetPosition(), 4);
    s.SetPosition(0);
    EXPECT_EQ(s.ReadShort(), 0x0072);  // ReadShort, like ReadInt, is big-endian
    EXPECT_EQ(s.ReadShort(), static_cast<short>(0xA8F9));
    // This zero looks just like stored data, so a caller has to use the position or length to
    // notice the end.
    EXPECT_EQ(s.ReadShort(), 0);  // past the end

    // The top bits are set so that signed and unsigned readers must differ: 0x80 is -128 in one
    // and 128 in the other.
    unsigned char ones[] = {0xFF, 0xFF, 0x80};
    CMemoryStream m(ones, 3);
    EXPECT_EQ(m.ReadShortLE(), -1);
    m.SetPosition(0);
    EXPECT_EQ(m.ReadUShortLE(), 65535);
    m.SetPosition(2);
    EXPECT_EQ(m.ReadByte(), -128);
    m.SetPosition(2);
    EXPECT_EQ(m.ReadUByte(), 128);
}

TEST(MemoryStreamEndian, WritersRoundTrip) {
    CMemoryStream s(16);
    s.WriteIntBE(0x0072A8F9);
    s.WriteIntLE(0x0072A8F9);
    s.WriteShortBE(0x1234);
    s.WriteShortLE(0x1234);
    s.WriteShort(-2);
    // Only the low byte, FF, is kept.
    s.WriteByte(0x1FF);
    // The bytes would be FF FF FF FE; the first fills place 15, and the stream does not grow for
    // the rest.
    s.WriteInt(-2);  // only 1 byte left: a short write
    const unsigned char want[] = {0x00, 0x72, 0xA8, 0xF9, 0xF9, 0xA8, 0x72, 0x00,
                                  0x12, 0x34, 0x34, 0x12, 0xFF, 0xFE, 0xFF, 0xFF};
    ASSERT_EQ(s.GetLength(), 16);
    EXPECT_EQ(0, std::memcmp(s.GetBuffer(), want, sizeof want));
    s.SetPosition(12);
    EXPECT_EQ(s.ReadShort(), -2);
}

TEST(MemoryStreamBounds, ShortReadGivesZerosAndShortCount) {
    unsigned char bytes[] = {1, 2, 3};
    CMemoryStream s(bytes, 3);
    s.SetPosition(1);
    unsigned char out[6];
    // The filler proves that Read itself zeroes what it could not supply: two bytes are left, so
    // four of the six become 0.
    std::memset(out, 0xAA, sizeof out);
    EXPECT_EQ(s.Read(out, 6), 2);
    const unsigned char want[] = {2, 3, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(out, want, 6));
    EXPECT_EQ(s.Read(out, 1), 0);
    EXPECT_EQ(s.ReadIntLE(), 0);  // at the end: zero, nothing read
    s.SetPosition(2);
    // The missing bytes count as zeros: 03 00 00 00, low byte first, is 3.
    EXPECT_EQ(s.ReadUIntLE(), 3u);  // one byte left
}

TEST(MemoryStreamBounds, WritesAndMovesStayInside) {
    // The stream is told of four bytes, so bytes[4] shows a write that runs over.
    unsigned char bytes[5] = {0, 0, 0, 0, 0};
    unsigned char guard = 0x55;
    CMemoryStream s(bytes, 4);
    s.SetPosition(2);
    const unsigned char in[] = {9, 9, 9};
    EXPECT_EQ(s.Write(in, 3), 2);
    EXPECT_EQ(bytes[4], 0);
    EXPECT_EQ(guard, 0x55);
    // A move outside is not ignored: it returns 0 but still goes to the nearest end, here 4, and
    // to 0 for -1.
    EXPECT_EQ(s.SetPosition(10), 0);
    EXPECT_EQ(s.GetPosition(), 4);
    EXPECT_EQ(s.SetPosition(-1), 0);
    EXPECT_EQ(s.GetPosition(), 0);
    EXPECT_EQ(s.Skip(3), 1);
    EXPECT_EQ(s.Skip(-4), 0);
    EXPECT_EQ(s.GetPosition(), 0);
    EXPECT_EQ(s.Skip(0x7FFFFFFF), 0);
    EXPECT_EQ(s.GetPosition(), 4);
    EXPECT_EQ(s.Read(nullptr, 4), 0);
    EXPECT_EQ(s.Read(bytes, -1), 0);
}

TEST(MemoryStreamBounds, OwnedAndEmpty) {
    CMemoryStream owned(8);
    EXPECT_EQ(owned.GetLength(), 8);
    EXPECT_EQ(owned.ReadIntLE(), 0);  // zeroed
    EXPECT_FALSE(owned.IsReadOnly());
    owned.Close();
    EXPECT_EQ(owned.GetLength(), 0);
    EXPECT_EQ(owned.ReadIntLE(), 0);

    // A null buffer makes an empty stream whatever length is given, and so does a negative size.
    CMemoryStream none(nullptr, 16);
    EXPECT_EQ(none.GetLength(), 0);
    CMemoryStream negative(-3);
    EXPECT_EQ(negative.GetLength(), 0);
    unsigned char b = 7;
    EXPECT_EQ(negative.Write(&b, 1), 0);
}

TEST_F(FilesTest, FileStreamModesAndFolders) {
    CFileStream w;
    ASSERT_EQ(w.Open("kvbsav", CRawFile::OPEN_WRITE), 1);
    EXPECT_FALSE(w.IsReadOnly());
    EXPECT_EQ(w.WriteInt(0x0072A8F9), 4);
    EXPECT_EQ(w.WriteShortLE(-1), 2);
    w.Close();
    EXPECT_EQ(ReadHostFile(m_home + "/kvbsav"), (std::vector<unsigned char>{0x00, 0x72, 0xA8, 0xF9, 0xFF, 0xFF}));

    CFileStream u;  // update in place: overwrite, no truncation
    ASSERT_EQ(u.Open("kvbsav", CRawFile::OPEN_UPDATE), 1);
    // The 0x11 replaces the 0x72 at place 1, and the appended 0x22 becomes the seventh byte: 00 11
    // A8 F9 FF FF 22.
    EXPECT_EQ(u.SetPosition(1), 1);
    u.WriteByte(0x11);
    u.Close();
    CFileStream a;
    ASSERT_EQ(a.Open("kvbsav", CRawFile::OPEN_APPEND), 1);
    a.WriteByte(0x22);
    a.Close();

    CFileStream r;
    ASSERT_EQ(r.Open("kvbsav", CRawFile::OPEN_READ), 1);
    EXPECT_TRUE(r.IsReadOnly());
    EXPECT_EQ(r.GetLength(), 7);
    EXPECT_EQ(r.GetPosition(), 0);
    EXPECT_EQ(r.ReadUIntBE(), 0x0011A8F9u);
    EXPECT_EQ(r.ReadShortLE(), -1);
    EXPECT_EQ(r.ReadUByte(), 0x22);
    EXPECT_EQ(r.ReadUByte(), 0);  // past the end
    // The failed read left the position at 7, so this lands on 4, where FF FF begins.
    EXPECT_EQ(r.Skip(-3), 1);
    EXPECT_EQ(r.ReadUShortBE(), 0xFFFF);
    r.Close();
    EXPECT_EQ(r.GetLength(), 0);
}

TEST_F(FilesTest, FileStreamFailures) {
    CFileStream s;
    EXPECT_EQ(s.Open("missing.bin", CRawFile::OPEN_READ), 0);
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_EQ(s.ReadIntLE(), 0);
    EXPECT_EQ(s.WriteIntLE(1), 0);
    EXPECT_EQ(s.Open("../escape", CRawFile::OPEN_WRITE), 0);
    EXPECT_EQ(s.Open("missing.bin", CRawFile::OPEN_UPDATE), 0);  // update needs the file

    // A resource written from the game goes to the overlay, the content folder stays untouched.
    PutRes("data.bin", {1, 2, 3});
    CFileStream w;
    // Opening for update must bring the old content along, as this mode does not create a file
    // from nothing.
    ASSERT_EQ(w.Open("data.bin", CRawFile::OPEN_UPDATE), 1);
    w.WriteByte(9);
    w.Close();
    EXPECT_EQ(ReadHostFile(m_res + "/data.bin"), (std::vector<unsigned char>{1, 2, 3}));
    CFileStream r;
    ASSERT_EQ(r.Open("data.bin", CRawFile::OPEN_READ), 1);
    // Reading must prefer the overlay to the content folder, or this would give 1.
    EXPECT_EQ(r.ReadUByte(), 9);
}

TEST_F(FilesTest, NamedMemoryStreamFromPlainFile) {
    PutRes("plain.bin", {5, 6, 7, 8});
    CMemoryStream s("plain.bin");
    ASSERT_EQ(s.GetLength(), 4);
    EXPECT_EQ(s.ReadUIntLE(), 0x08070605u);

    // A missing file and an empty one both give length 0, so the length cannot tell them apart.
    CMemoryStream missing("nowhere.bin");
    EXPECT_EQ(missing.GetLength(), 0);
    EXPECT_EQ(missing.ReadIntLE(), 0);

    PutRes("empty.bin", {});
    CMemoryStream empty("empty.bin");
    EXPECT_EQ(empty.GetLength(), 0);
}
