/*
 * Builds packs with the tools' writer, stores them in the test's "/Res/" folder and reads them
 * back through the game's reader, intact or with chosen bytes changed. Some damage has to stop a
 * pack from opening, while other damage shows up only when a record is read. Further tests put
 * packs into the resource manager's slots and look names up through streams, which reach the
 * manager by way of the global game pointer. A test that sets this pointer to a local game has to
 * clear it, and the borrowed manager pointers, before its locals go.
 */
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include "FilesFixture.h"
#include "PackWriter.h"
#include "QuillmarLive/QMLive.h"
#include "game/Game.h"
#include "system/MemoryStream.h"
#include "system/ResFile.h"
#include "system/ResourceManager.h"

// Named streams take nothing but a name, so the tests that create them point this at their own
// game first.
extern CGame* g_pGameApp;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// The seed is fixed and the standard defines the output of mt19937, so a given size and seed yield
// the same bytes in every run.
std::vector<uint8_t> Noise(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (uint8_t& b : v) b = static_cast<uint8_t>(rng());
    return v;
}

// Overwrites four bytes in place, low byte first. The vector must already reach past at + 3, since
// indexing does not grow it.
void PutU32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

// A pack in "/Res/" built with the writer, and the reader over it.
class PackTest : public FilesTest {
protected:
    // Returns void because ASSERT_TRUE leaves the function with a plain return.
    void MakePack(const std::string& name, const std::vector<kvtools::PackRecord>& records, int method) {
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(kvtools::BuildPack(records, method, bytes, error)) << error;
        PutRes(name, bytes);
    }
    // Lets a caller tell a missing record from an empty one: both give an empty vector, but ok is
    // true only after a successful read. The spare byte keeps the buffer pointer non-null for a
    // record of size 0; it is not counted in the capacity and is dropped before returning. The
    // 0xCD fill makes bytes the reader left unwritten show up in a comparison.
    std::vector<uint8_t> ReadAll(CResFile& pack, const char* name, bool& ok) {
        ok = false;
        const _ResIndexEntry* e = pack.FindRecord(name);
        if (!e) return {};
        std::vector<uint8_t> out(pack.GetRecordSize(e) + 1u, 0xCD);
        ok = pack.ReadRecord(e, out.data(), static_cast<int>(out.size() - 1)) == 1;
        out.pop_back();
        return out;
    }
};

}  // namespace

// The expected values fit h = h * 31 + c over lower-case characters with '/' turned into '\' (92).
// For "a/b": 97 * 31 + 92 = 3099, then 3099 * 31 + 98 = 96167. Pack lookups depend on these exact
// numbers, since the index stores hashes and no names.
TEST(PackHash, Table) {
    // clang-format off
    struct Case {
        const char* name;
        unsigned int hash;
    } cases[] = {
        {"a", 97},
        {"A", 97},
        {"a/b", 96167},
        {"a\\b", 96167},
        {"A/B", 96167},
        {"", 0},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(CResFile::ComputeHash(c.name), c.hash) << c.name;
    // Bytes above 127 count as negative values.
    EXPECT_EQ(CResFile::ComputeHash("\xE9"), static_cast<unsigned int>(-23));
    // Only the first 127 characters take part.
    std::string a(127, 'x'), b = a;
    // The tails differ in more than case, so equal hashes show that characters from the 128th on
    // are ignored. Longer names that share their first 127 characters cannot be told apart by
    // hash.
    a += "tail1";
    b += "TAIL2";
    EXPECT_EQ(CResFile::ComputeHash(a.c_str()), CResFile::ComputeHash(b.c_str()));
    // An array and not a literal, because strlwr changes the text in place. The backslash has to
    // stay as it is.
    char text[] = "STADIUM\\Stadium_01A.GTX";
    EXPECT_STREQ(strlwr(text), "stadium\\stadium_01a.gtx");
}

class PackRoundTrip : public PackTest, public ::testing::WithParamInterface<int> {};

// Runs once for each method listed below, with the method number as the parameter, so the writer
// and the reader must agree on all three.
TEST_P(PackRoundTrip, NamesInAnyCaseAndSeparator) {
    std::vector<kvtools::PackRecord> records = {
        {"STADIUM\\Stadium_01A.gtx", Noise(3000, 1)},  // incompressible: LZMA payload longer than the data
        {"text\\iPhone_euro_en.lang", Bytes(std::string(5000, 'e'))},
        {"form.bin", Bytes("formation")},
        {"empty.bin", {}},
        {"Sub/Dir/One.bin", Bytes("one")},
    };
    MakePack("rt.pak", records, GetParam());
    CResFile pack;
    ASSERT_EQ(pack.Open("rt.pak"), 1);
    EXPECT_EQ(pack.GetRecordCount(), 5);
    EXPECT_EQ(pack.GetMethod(), GetParam());
    const char* lookups[][2] = {
        {"stadium/stadium_01a.GTX", "STADIUM\\Stadium_01A.gtx"},
        {"TEXT/IPHONE_EURO_EN.LANG", "text\\iPhone_euro_en.lang"},
        {"FORM.BIN", "form.bin"},
        {"sub\\dir\\one.BIN", "Sub/Dir/One.bin"},
    };
    for (auto& l : lookups) {
        bool ok;
        std::vector<uint8_t> got = ReadAll(pack, l[0], ok);
        EXPECT_TRUE(ok) << l[0];
        // The second name of the pair is the exact spelling used for packing, which leads back to
        // the original bytes to compare with.
        for (const auto& r : records)
            if (r.name == l[1]) {
                EXPECT_EQ(got, r.data) << l[0];
            }
    }
    // An empty record is still a record: it has an entry and size 0, whereas a name that is not in
    // the pack gives null.
    const _ResIndexEntry* empty = pack.FindRecord("EMPTY.BIN");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(pack.GetRecordSize(empty), 0u);
    EXPECT_EQ(pack.FindRecord("missing.bin"), nullptr);
    if (GetParam() == CResFile::METHOD_LZMA) {
        const _ResIndexEntry* e = pack.FindRecord("stadium\\stadium_01a.gtx");
        // The packed size includes the 4-byte size field, which is taken off here. Random bytes do
        // not shrink and the LZMA header comes on top, so the payload exceeds 3000 bytes, and a
        // reader that assumed packed data to be shorter would fail on this record.
        EXPECT_GT(pack.GetRecordPackedSize(e) - 4, 3000);
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, PackRoundTrip,
                         ::testing::Values(CResFile::METHOD_STORED, CResFile::METHOD_ZLIB, CResFile::METHOD_LZMA),
                         [](const ::testing::TestParamInfo<int>& i) {
                             // Names the runs after their method, so a failure shows which one
                             // broke instead of an index.
                             return std::string(kvtools::MethodName(i.param));
                         });

TEST_F(PackTest, SmallPacksAndCapacity) {
    MakePack("one.pak", {{"only", Bytes("12345")}}, CResFile::METHOD_STORED);
    MakePack("none.pak", {}, CResFile::METHOD_STORED);
    CResFile one, none;
    ASSERT_EQ(one.Open("one.pak"), 1);
    ASSERT_EQ(none.OpenNewDB("none.pak"), 1);
    EXPECT_EQ(none.GetRecordCount(), 0);
    EXPECT_EQ(none.FindRecord("only"), nullptr);
    EXPECT_EQ(none.FindRecord(""), nullptr);  // the sentinel's hash is 0, like the empty name's
    const _ResIndexEntry* e = one.FindRecord("ONLY");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(one.FindRecord("other"), nullptr);
    EXPECT_EQ(one.GetRecordSize(e), 5u);
    // Five bytes of stored data plus the 4-byte size field.
    EXPECT_EQ(one.GetRecordPackedSize(e), 9);
    unsigned char out[5] = {0, 0, 0, 0, 0};
    EXPECT_EQ(one.ReadRecord(e, out, 4), 0);  // one byte too small: not read
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(one.ReadRecord(e, out, 5), 1);
    EXPECT_EQ(0, std::memcmp(out, "12345", 5));

    MakePack("z.pak", {{"z", Bytes(std::string(100, 'z'))}}, CResFile::METHOD_ZLIB);
    MakePack("l.pak", {{"l", Bytes(std::string(100, 'l'))}}, CResFile::METHOD_LZMA);
    for (const char* name : {"z.pak", "l.pak"}) {
        CResFile p;
        ASSERT_EQ(p.Open(name), 1);
        std::vector<uint8_t> small(99);
        // The record unpacks to 100 bytes and the buffer holds 99, so a compressed read must be
        // refused as a whole, like the stored one above. Entry 0 is the pack's only record.
        EXPECT_EQ(p.ReadRecord(p.GetEntry(0), small.data(), 99), 0) << name;  // never written past
    }
    // Closing drops the index, so the object answers like an empty pack. Entry pointers obtained
    // earlier, such as e, are not used after this.
    one.Close();
    EXPECT_EQ(one.GetRecordCount(), 0);
    EXPECT_EQ(one.FindRecord("only"), nullptr);
}

// Damaged packs: the database pack is replaced by a download, so its header is outside input.
TEST_F(PackTest, RejectsInconsistentHeaders) {
    // Both records take 4 + 4 = 8 bytes, so the offsets are 32, 40 and 48, and 48 is also the
    // length of the file. The damage below breaks one of these relations at a time.
    std::vector<uint8_t> good;
    std::string error;
    ASSERT_TRUE(kvtools::BuildPack({{"a", Bytes("aaaa")}, {"b", Bytes("bbbb")}}, 0, good, error));
    // Layout: count, method, 3 entries (hash, offset) at 8, 16, 24; records from 32.
    struct Case {
        const char* what;
        // Some of the numbers: a count of 4 asks for an index of 8 + 8 * 5 = 48 bytes, the whole
        // file. Writing 32 at 20 starts the second record where the first one starts, and 16 at 12
        // puts the first inside the index, which ends at 32. The sentinel set to 49 points past
        // byte 48, and cutting one byte leaves it pointing past 47.
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"negative count", [](std::vector<uint8_t>& v) { PutU32(v, 0, 0xFFFFFFFFu); }},
        {"oversized count", [](std::vector<uint8_t>& v) { PutU32(v, 0, 0x7FFFFFFFu); }},
        {"count past the file", [](std::vector<uint8_t>& v) { PutU32(v, 0, 4); }},
        {"offsets backwards", [](std::vector<uint8_t>& v) { PutU32(v, 20, 32); }},
        {"offset inside the index", [](std::vector<uint8_t>& v) { PutU32(v, 12, 16); }},
        {"sentinel past the end", [](std::vector<uint8_t>& v) { PutU32(v, 28, static_cast<uint32_t>(v.size() + 1)); }},
        {"truncated", [](std::vector<uint8_t>& v) { v.resize(v.size() - 1); }},
        {"header only", [](std::vector<uint8_t>& v) { v.resize(6); }},
    };
    // The damage goes into a fresh copy, so cases do not add up. A refused pack must also look
    // empty to callers that go on without checking the result of Open.
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        c.damage(bad);
        PutRes("bad.pak", bad);
        CResFile pack;
        EXPECT_EQ(pack.Open("bad.pak"), 0) << c.what;
        EXPECT_EQ(pack.GetRecordCount(), 0) << c.what;
        EXPECT_EQ(pack.FindRecord("a"), nullptr) << c.what;
    }
    CResFile missing;
    EXPECT_EQ(missing.Open("nowhere.pak"), 0);
}

TEST_F(PackTest, DamagedPayloadsAreReportedAndNotUsed) {
    std::vector<uint8_t> lz, z;
    std::string error;
    ASSERT_TRUE(kvtools::BuildPack({{"r", Bytes(std::string(64, 'r'))}}, CResFile::METHOD_LZMA, lz, error));
    ASSERT_TRUE(kvtools::BuildPack({{"r", Bytes(std::string(64, 'r'))}}, CResFile::METHOD_ZLIB, z, error));
    // This is 28. In the LZMA pack byte 28 is the filter flag, 29 the properties, 30 to 33 the
    // dictionary size and 34 to 41 the stated size, which is why payload + 6 changes the size in
    // the stream. payload - 4 is the low byte of the record's own size field. The properties byte
    // packs three settings as (pb * 5 + lp) * 9 + lc, at most (4 * 5 + 4) * 9 + 8 = 224, so 225 is
    // invalid.
    const size_t payload = 8 + 2 * 8 + 4;  // header, two entries, the size field
    struct Case {
        const char* what;
        std::vector<uint8_t> base;
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"lzma filter flag 2", lz, [&](std::vector<uint8_t>& v) { v[payload] = 2; }},
        {"lzma properties 225", lz, [&](std::vector<uint8_t>& v) { v[payload + 1] = 225; }},
        {"lzma stated size differs", lz, [&](std::vector<uint8_t>& v) { v[payload + 6] = 65; }},
        {"lzma record size larger", lz, [&](std::vector<uint8_t>& v) { v[payload - 4] = 65; }},
        {"lzma stream cut", lz,
         [&](std::vector<uint8_t>& v) {
             v.resize(v.size() - 3);
             // With one record the sentinel's offset is at 20. It is moved to the new end of the
             // file, because otherwise Open would refuse the pack and the payload check would not
             // be reached.
             PutU32(v, 20, static_cast<uint32_t>(v.size()));
         }},
        {"lzma shorter than its header", lz,
         [&](std::vector<uint8_t>& v) {
             // The filter flag and the .lzma header need 1 + 13 = 14 bytes, and this leaves 10.
             v.resize(payload + 10);
             PutU32(v, 20, static_cast<uint32_t>(v.size()));
         }},
        {"zlib corrupt", z, [&](std::vector<uint8_t>& v) { v[payload + 3] ^= 0xFF; }},
        {"zlib record size larger", z, [&](std::vector<uint8_t>& v) { v[payload - 4] = 65; }},
        {"zlib record size smaller", z, [&](std::vector<uint8_t>& v) { v[payload - 4] = 63; }},
        {"unknown method", z, [&](std::vector<uint8_t>& v) { v[4] = 3; }},
    };
    CGame game;
    CResourceManager manager;
    game.m_pResourceManager = &manager;
    g_pGameApp = &game;
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = c.base;
        c.damage(bad);
        PutRes("bad.pak", bad);
        CResFile pack;
        // The index is intact in these cases, so opening and finding have to succeed, and the
        // damage must come out in ReadRecord.
        ASSERT_EQ(pack.Open("bad.pak"), 1) << c.what;
        const _ResIndexEntry* e = pack.FindRecord("r");
        ASSERT_NE(e, nullptr);
        std::vector<uint8_t> out(pack.GetRecordSize(e) + 1u);
        EXPECT_EQ(pack.ReadRecord(e, out.data(), static_cast<int>(out.size() - 1)), 0) << c.what;
        manager.AddResFile(&pack, 2);
        CMemoryStream s("r");
        EXPECT_EQ(s.GetLength(), 0) << c.what;  // read as missing, never half-filled
        EXPECT_EQ(manager.GetResourceAsStream("r"), nullptr) << c.what;
        // pack ends with this round of the loop, so the manager must let go of its pointer first.
        // This also frees the slot for the next case.
        manager.RemoveResFile(&pack);
    }
    g_pGameApp = nullptr;
    // manager was declared after game and is destroyed before it, so game must not keep the
    // pointer.
    game.m_pResourceManager = nullptr;
}

// A record whose size field promises more than its payload can give is refused before anything of
// that size is allocated: stored data is exactly its payload, deflate unpacks at most 1032 to one.
TEST_F(PackTest, RecordSizesThePayloadCannotGiveAreRefused) {
    std::vector<uint8_t> stored, z;
    std::string error;
    const std::vector<uint8_t> data = Bytes(std::string(64, 'r'));
    ASSERT_TRUE(kvtools::BuildPack({{"r", data}}, CResFile::METHOD_STORED, stored, error));
    ASSERT_TRUE(kvtools::BuildPack({{"r", data}}, CResFile::METHOD_ZLIB, z, error));
    // The record's size field, at 24: behind the 8 header bytes and two index entries.
    const size_t sizeField = 8 + 2 * 8;
    struct Case {
        const char* what;
        std::vector<uint8_t> base;
        // 65 is one more than the 64 stored bytes. 0x7FFFFFF0 would need about 2 MB of deflate
        // data at 1032 to one, far more than 64 equal bytes pack to. A zlib size of 65 would stay
        // within that ratio, so the test above can find it only by unpacking.
        uint32_t size;
    } cases[] = {
        {"stored, one byte more", stored, 65},
        {"stored, far more", stored, 0x7FFFFFF0u},
        {"zlib, beyond any deflate ratio", z, 0x7FFFFFF0u},
    };
    CGame game;
    CResourceManager manager;
    game.m_pResourceManager = &manager;
    g_pGameApp = &game;
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = c.base;
        PutU32(bad, sizeField, c.size);
        PutRes("bad.pak", bad);
        CResFile pack;
        ASSERT_EQ(pack.Open("bad.pak"), 1) << c.what;
        const _ResIndexEntry* e = pack.FindRecord("r");
        ASSERT_NE(e, nullptr);
        // A size that cannot be true is reported as 0, so a caller that allocates by this value
        // gets nothing large.
        EXPECT_EQ(pack.GetRecordSize(e), 0u) << c.what;
        std::vector<uint8_t> out(128);
        EXPECT_EQ(pack.ReadRecord(e, out.data(), static_cast<int>(out.size())), 0) << c.what;
        manager.AddResFile(&pack, 2);
        CMemoryStream s("r");
        EXPECT_EQ(s.GetLength(), 0) << c.what;
        manager.RemoveResFile(&pack);
    }
    g_pGameApp = nullptr;
    game.m_pResourceManager = nullptr;
}

// The number given to AddResFile is how many slots, counted from slot 0, it may use. The pack goes
// into the first empty one of them, unless one of them already holds it.
TEST(ResourceManagerSlots, AddAndRemove) {
    CResFile p, q, r;
    CResourceManager m;
    m.AddResFile(&p, 1);
    EXPECT_EQ(m.m_pResFile[0], &p);
    m.AddResFile(&q, 1);  // slot 0 taken: nothing
    EXPECT_EQ(m.m_pResFile[1], nullptr);
    m.AddResFile(&q, 2);
    EXPECT_EQ(m.m_pResFile[1], &q);
    m.AddResFile(&q, 3);  // already there
    EXPECT_EQ(m.m_pResFile[2], nullptr);
    m.AddResFile(&r, 2);  // both taken
    EXPECT_EQ(m.m_pResFile[2], nullptr);
    m.AddResFile(&r, 3);
    EXPECT_EQ(m.m_pResFile[2], &r);
    m.RemoveResFile(&r);  // only slots 0 and 1 are searched
    EXPECT_EQ(m.m_pResFile[2], &r);
    m.RemoveResFile(&p);
    EXPECT_EQ(m.m_pResFile[0], nullptr);
    // r is still in slot 2, but the two slots allowed here do not include that one, so it goes
    // into slot 0 as well.
    m.AddResFile(&r, 2);  // the first empty slot
    EXPECT_EQ(m.m_pResFile[0], &r);
    m.AddResFile(nullptr, 3);
    m.AddResFile(&p, 99);  // more slots than there are: all three
}

// The name "shared" exists in three packs and as a plain file, each with its own content, so the
// text that comes back tells which source won. The other names exist in one place each and show
// whether that place is searched at all.
TEST_F(PackTest, LookupOrderAcrossSlotsAndFiles) {
    MakePack("main.pak", {{"shared", Bytes("main")}, {"mainonly", Bytes("m")}}, CResFile::METHOD_ZLIB);
    MakePack("db.pak", {{"shared", Bytes("db")}, {"dbonly", Bytes("d")}}, CResFile::METHOD_LZMA);
    MakePack("online.pak", {{"shared", Bytes("online")}, {"onlineonly", Bytes("o")}}, CResFile::METHOD_STORED);
    MakePack("third.pak", {{"thirdonly", Bytes("t")}}, CResFile::METHOD_STORED);
    PutRes("shared", Bytes("file"));
    PutRes("fileonly", Bytes("f"));
    CResFile main, db, online, third;
    ASSERT_EQ(main.Open("main.pak"), 1);
    ASSERT_EQ(db.OpenNewDB("db.pak"), 1);
    ASSERT_EQ(online.Open("online.pak"), 1);
    ASSERT_EQ(third.Open("third.pak"), 1);
    CResourceManager game, service;
    game.AddResFile(&main, 1);
    game.AddResFile(&db, 2);
    game.m_pResFile[2] = &third;  // never consulted by named streams
    // The service's manager is empty, so the pack lands in its slot 0 although three are allowed.
    service.AddResFile(&online, 3);
    CGame app;
    CQMLive live(nullptr, nullptr, nullptr, 0, nullptr, false);
    live.m_pResourceManager = &service;
    app.m_pResourceManager = &game;
    app.m_pQMLive = &live;
    g_pGameApp = &app;

    // Opens a new stream for each call, so a change to the slots takes effect at once. A name
    // found nowhere gives an empty text.
    auto text = [](const char* name) {
        CMemoryStream s(name);
        return std::string(reinterpret_cast<const char*>(s.GetBuffer() ? s.GetBuffer() : (const unsigned char*)""),
                           static_cast<size_t>(s.GetLength()));
    };
    EXPECT_EQ(text("SHARED"), "main");
    EXPECT_EQ(text("dbonly"), "d");
    EXPECT_EQ(text("onlineonly"), "o");
    EXPECT_EQ(text("fileonly"), "f");
    EXPECT_EQ(text("thirdonly"), "");
    EXPECT_EQ(text("nowhere"), "");
    // Takes the sources away one by one, and "shared" falls through from slot 0 to slot 1, to the
    // service's pack and at last to the plain file.
    game.RemoveResFile(&main);
    EXPECT_EQ(text("shared"), "db");
    game.RemoveResFile(&db);
    EXPECT_EQ(text("shared"), "online");
    app.m_pQMLive = nullptr;
    EXPECT_EQ(text("shared"), "file");

    const _ResIndexEntry* entry = nullptr;
    CResFile* pack = nullptr;
    int size = -1;
    game.AddResFile(&main, 1);
    // The last argument is how many slots to search. With 2, slot 2 stays out of reach and size
    // changes from -1 to 0; with 3 the record is found there.
    game.FindRecord("thirdonly", entry, pack, size, 2);
    EXPECT_EQ(entry, nullptr);
    EXPECT_EQ(size, 0);
    game.FindRecord("thirdonly", entry, pack, size, 3);
    EXPECT_EQ(pack, &third);
    EXPECT_EQ(size, 1);

    // GetResourceAsStream: slot 0, then the plain file, else null.
    std::unique_ptr<CMemoryStream> s(game.GetResourceAsStream("mainonly"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ReadUByte(), 'm');
    s.reset(game.GetResourceAsStream("fileonly"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetLength(), 1);
    EXPECT_EQ(game.GetResourceAsStream("dbonly"), nullptr);
    g_pGameApp = nullptr;
    app.m_pResourceManager = nullptr;
    live.m_pResourceManager = nullptr;  // the test's own, not the service's to delete
}

TEST(PackWriter, RefusesCollisionsAndUnknownMethods) {
    std::vector<uint8_t> out;
    std::string error;
    // Both names fold to "a\b" and so to hash 96167. The index could not tell the two records
    // apart, so the writer refuses the pack.
    EXPECT_FALSE(kvtools::BuildPack({{"A\\b", {}}, {"a/B", {}}}, 0, out, error));
    EXPECT_NE(error.find("share hash"), std::string::npos);
    EXPECT_FALSE(kvtools::BuildPack({{"a", {}}}, 7, out, error));
    // The method is checked even when there is no record to pack.
    EXPECT_FALSE(kvtools::BuildPack({}, 7, out, error));
    EXPECT_EQ(kvtools::MethodFromName("lzma"), 2);
    // Method names are matched by exact case, and an unknown one gives -1.
    EXPECT_EQ(kvtools::MethodFromName("LZMA"), -1);
}
