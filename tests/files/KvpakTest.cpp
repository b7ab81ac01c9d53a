// kvpak over packs laid out by hand, as another tool that follows the format would write them: LZMA
// records from the .lzma encoder (end marker, stated or unknown size, filter flag 1), zlib from
// compress, records in hash order.
#include <lzma.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>
#include <climits>
#include <cstdlib>
#include <map>
#include "FilesFixture.h"
#include "ToolRun.h"
#include "system/ResFile.h"

namespace {

// Appends x low byte first, whatever the byte order of the machine: 24 goes in as 18 00 00 00 in
// hex.
void U32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

// Lays out a whole pack in memory: count, method, an index of hash and offset pairs with one
// closing entry, then the records, each a 4-byte unpacked size followed by its payload. For a
// single stored file "a" of three bytes the record starts at 8 + 8 * 2 = 24 and takes 4 + 3 = 7
// bytes, so the closing entry holds 31, the length of the pack. knownSize is looked at for LZMA
// alone.
std::vector<uint8_t> Foreign(int method, bool knownSize, const std::map<std::string, std::vector<uint8_t>>& files) {
    std::map<uint32_t, std::vector<uint8_t>> records;
    for (const auto& f : files) {
        const std::vector<uint8_t>& d = f.second;
        std::vector<uint8_t> rec;
        U32(rec, static_cast<uint32_t>(d.size()));
        if (method == 0) {
            rec.insert(rec.end(), d.begin(), d.end());
        } else if (method == 1) {
            // compressBound gives room for the worst case. compress then sets n to the length it
            // really wrote, which keeps the unused tail of z out of the record.
            uLongf n = compressBound(static_cast<uLong>(d.size()));
            std::vector<uint8_t> z(n);
            compress(z.data(), &n, d.data(), static_cast<uLong>(d.size()));
            rec.insert(rec.end(), z.begin(), z.begin() + static_cast<long>(n));
        } else {
            lzma_options_lzma opt;
            lzma_lzma_preset(&opt, 1);
            lzma_stream s = LZMA_STREAM_INIT;
            EXPECT_EQ(lzma_alone_encoder(&s, &opt), LZMA_OK);
            // A single lzma_code call has to finish the stream, since nothing here empties the
            // output and goes on. The fixed 1024 bytes leave room for the header and the end
            // marker when the data is tiny: five bytes get a buffer of 1034.
            std::vector<uint8_t> out(d.size() * 2 + 1024);
            s.next_in = d.data();
            s.avail_in = d.size();
            s.next_out = out.data();
            s.avail_out = out.size();
            EXPECT_EQ(lzma_code(&s, LZMA_FINISH), LZMA_STREAM_END);
            out.resize(s.total_out);
            lzma_end(&s);
            // The encoder's header is one properties byte, four bytes of dictionary size and eight
            // of unpacked size, the last set to all ones for "unknown". This writes the real size
            // over bytes 5 to 12, low byte first, so 4000 becomes A0 0F and six zeros. The end
            // marker stays in the stream, which gives a pack with both a stated size and a marker.
            if (knownSize)
                for (int i = 0; i < 8; ++i)
                    out[5 + i] = static_cast<uint8_t>(static_cast<uint64_t>(d.size()) >> (8 * i));
            rec.push_back(1);  // filter flag: read, never acted upon
            rec.insert(rec.end(), out.begin(), out.end());
        }
        // The map sorts by unsigned hash, and that gives the index its order. Two names with one
        // hash would leave one record, so the count is taken from this map and not from files.
        records[CResFile::ComputeHash(f.first.c_str())] = rec;
    }
    std::vector<uint8_t> pack;
    U32(pack, static_cast<uint32_t>(records.size()));
    U32(pack, static_cast<uint32_t>(method));
    // Offsets count from the start of the pack, so the first record lies behind the 8 header
    // bytes, one 8-byte entry per record and the closing entry. Adding the size body has so far
    // gives the place of the next one.
    uint32_t offset = 8 + 8 * static_cast<uint32_t>(records.size() + 1);
    std::vector<uint8_t> body;
    for (const auto& r : records) {
        U32(pack, r.first);
        U32(pack, offset + static_cast<uint32_t>(body.size()));
        body.insert(body.end(), r.second.begin(), r.second.end());
    }
    // A record ends where the next entry's offset points, so the last record needs this entry to
    // have an end. Its hash belongs to no file.
    U32(pack, 0xFFFFFFFFu);
    U32(pack, offset + static_cast<uint32_t>(body.size()));
    pack.insert(pack.end(), body.begin(), body.end());
    return pack;
}

}  // namespace

TEST_F(FilesTest, KvpakReadsForeignPacks) {
    std::map<std::string, std::vector<uint8_t>> files = {
        {"STADIUM\\Stadium_01A.gtx", std::vector<uint8_t>(4000, 7)},
        {"sound/x.bin", {1, 2, 3, 4, 5}},
    };
    const std::string kvpak = kvtest::ToolPath("kvpak");
    ASSERT_FALSE(kvpak.empty());
    struct Case {
        int method;
        bool known;
    } cases[] = {{0, true}, {1, true}, {2, true}, {2, false}};
    // Both files are written over in each round, and the listing below goes to the same out.bin as
    // the extracted data, so the data has to be compared before the listing is made.
    for (const Case& c : cases) {
        std::string pack = m_res + "/foreign.pak";
        WriteHostFile(pack, Foreign(c.method, c.known, files));
        std::string out = m_res + "/out.bin";
        // The name differs from the packed one in case and in separator, so it is found only if
        // both are folded before hashing. The single quotes matter for the later 'SOUND\X.BIN',
        // whose backslash the shell would otherwise take away.
        std::string cmd = "'" + kvpak + "' extract '" + pack + "' 'stadium/STADIUM_01a.GTX' '" + out + "' >/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << c.method;
        EXPECT_EQ(ReadHostFile(out), files["STADIUM\\Stadium_01A.gtx"]) << c.method << c.known;
        cmd = "'" + kvpak + "' extract '" + pack + "' 'SOUND\\X.BIN' '" + out + "' >/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << c.method;
        EXPECT_EQ(ReadHostFile(out), files["sound/x.bin"]) << c.method << c.known;
        cmd = "'" + kvpak + "' list '" + pack + "' > '" + out + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << c.method;
        std::vector<uint8_t> listing = ReadHostFile(out);
        EXPECT_NE(std::string(listing.begin(), listing.end()).find("2 records"), std::string::npos);
        // out.bin still holds the listing at this point, so the exit status is what tells that the
        // name was not found.
        cmd = "'" + kvpak + "' extract '" + pack + "' missing '" + out + "' 2>/dev/null";
        EXPECT_NE(std::system(cmd.c_str()), 0);
    }
}

// Pack names that the folder rule sends to the user's folder ("replay...", "mat...", "kvb...") are
// read from where they lie all the same.
TEST_F(FilesTest, KvpakReadsPacksWhateverTheirName) {
    const std::string kvpak = kvtest::ToolPath("kvpak");
    ASSERT_FALSE(kvpak.empty());
    const std::vector<uint8_t> data = {9, 8, 7};
    for (const char* name : {"replay.pak", "matches.pak", "kvbackup.pak", "Replay.pak"}) {
        std::string pack = m_res + "/" + name;
        WriteHostFile(pack, Foreign(0, true, {{"a", data}}));
        std::string out = m_res + "/out.bin";
        std::string cmd = "'" + kvpak + "' extract '" + pack + "' a '" + out + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << name;
        EXPECT_EQ(ReadHostFile(out), data) << name;
    }
}

// Inputs the format cannot hold are refused before they are read, with the reason, and nothing is
// written: an endless device, a sparse file past 2 GiB, a folder where a file belongs.
TEST_F(FilesTest, KvpakRefusesWhatThePackFormatCannotHold) {
    ASSERT_FALSE(kvtest::ToolPath("kvpak").empty());
    const std::string sparse = m_res + "/sparse.bin", folder = m_res + "/folder", out = m_res + "/out.pak";
    FILE* f = std::fopen(sparse.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // The LL makes the shift 64 bits wide, as 3 << 30 does not fit a 32-bit int. The result is the
    // 3221225472 that the reasons below quote.
    ASSERT_EQ(::truncate(sparse.c_str(), 3LL << 30), 0);  // 3 GiB of holes
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    WriteHostFile(m_res + "/small.bin", {1, 2, 3});
    struct Case {
        std::string args, reason;
    } cases[] = {
        {"create '" + out + "' a=/dev/zero", "not a plain file"},
        {"create '" + out + "' a='" + sparse + "'", "is 3221225472 bytes"},
        {"create '" + out + "' a='" + folder + "'", "is a folder"},
        {"create '" + folder + "' a='" + m_res + "/small.bin'", "not a plain file"},
        {"list /dev/zero", "not a plain file"},
        {"list '" + sparse + "'", "is 3221225472 bytes"},
        {"list '" + folder + "'", "is a folder"},
        {"extract '" + sparse + "' a '" + m_res + "/x.bin'", "is 3221225472 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        kvtest::ToolResult r = kvtest::RunTool("kvpak", c.args);
        // Exit code 1 together with the reason tells a deliberate refusal from a crash. The text
        // "bad_alloc" would mean that the tool had tried to hold the input in memory first.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("bad_alloc"), std::string::npos);
    }
    struct stat st;
    // stat fails when there is no such file. Three of the refused runs name this pack as their
    // output, so neither it nor a ".tmp" file beside it may be left by them.
    EXPECT_NE(::stat(out.c_str(), &st), 0) << "no pack is written";
    EXPECT_NE(::stat((out + ".tmp").c_str(), &st), 0);
    // What fits is written, read back by the game's reader first.
    kvtest::ToolResult r = kvtest::RunTool("kvpak", "create '" + out + "' a='" + m_res + "/small.bin'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(kvtest::RunTool("kvpak", "list '" + out + "'").exitCode, 0);
    EXPECT_NE(::stat((out + ".tmp").c_str(), &st), 0);
    ::remove(sparse.c_str());
}

// The index holds hashes alone: a listing names a record from the name list that create writes beside
// its pack, or from one given, and only the record of that name's own hash.
TEST_F(FilesTest, KvpakListNamesTheRecordsItKnows) {
    ASSERT_FALSE(kvtest::ToolPath("kvpak").empty());
    WriteHostFile(m_res + "/small.bin", {1, 2, 3});
    const std::string made = m_res + "/made.pak";
    ASSERT_EQ(kvtest::RunTool("kvpak", "create '" + made + "' 'Menu\\Title.gtx=" + m_res + "/small.bin'").exitCode, 0);
    kvtest::ToolResult r = kvtest::RunTool("kvpak", "list '" + made + "'");
    EXPECT_EQ(r.exitCode, 0);
    // The leading space and the newline make the match cover the whole name at the end of a line,
    // in the spelling that create was given.
    EXPECT_NE(r.output.find(" Menu\\Title.gtx\n"), std::string::npos) << r.output;

    const std::string foreign = m_res + "/foreign.pak", list = m_res + "/other.names";
    WriteHostFile(foreign, Foreign(0, true, {{"sound/kick.wav", {1}}, {"unnamed.bin", {2}}}));
    // Reads "x.bin" and "sound\KICK.wav", one name a line. The second hashes like the packed
    // "sound/kick.wav"; the first fits neither record.
    WriteHostFile(list, {'x',  '.', 'b', 'i', 'n', '\n', 's', 'o', 'u', 'n', 'd',
                         '\\', 'K', 'I', 'C', 'K', '.',  'w', 'a', 'v', '\n'});
    r = kvtest::RunTool("kvpak", "list '" + foreign + "'");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output.find("KICK"), std::string::npos) << r.output;
    // The same pack as before, so the name can come from the given list alone, and it is shown in
    // the list's spelling.
    r = kvtest::RunTool("kvpak", "list '" + foreign + "' --names '" + list + "'");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find(" sound\\KICK.wav\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(" ?\n"), std::string::npos) << "the record no list names";
    EXPECT_EQ(r.output.find("x.bin"), std::string::npos) << "a name of no record";
}
