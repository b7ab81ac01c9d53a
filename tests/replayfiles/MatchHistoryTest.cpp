// The match-history file through CMatchHistorySave, against the exact bytes after each operation.
#include <cstdint>
#include <vector>
#include "FolderFixture.h"
#include "game/MatchHistorySave.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The file opens with a four-byte bitmap, followed by places of 72 bytes each, so place 0 starts
// at byte 4 and place 2 at 148.
constexpr int RecordAt(int n) { return 4 + n * 72; }

// Overwrites the first four bytes, low byte first. It grows a shorter buffer but leaves later
// bytes alone, so a case can swap the bitmap of an image that History has already built.
void Put32(Bytes& b, uint32_t v) {
    if (b.size() < 4) b.resize(4, 0);
    for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Byte i depends on i and id alone, so a short record equals the start of the full one with the
// same id. Record(5) begins 16, 17, 18.
Bytes Record(int id, int length = 72) {
    Bytes r(length);
    for (int i = 0; i < length; ++i) r[i] = static_cast<unsigned char>(id * 3 + i + 1);
    return r;
}

// The file holding records newest first, with bits 0 to count - 1 set.
Bytes History(const std::vector<int>& ids) {
    Bytes b;
    // Twenty ids give 0xFFFFF. The unsigned shift is defined only for fewer than 32 ids.
    Put32(b, (1u << ids.size()) - 1);
    for (int id : ids) {
        Bytes r = Record(id);
        b.insert(b.end(), r.begin(), r.end());
    }
    return b;
}

class MatchHistoryTest : public kvtest::FolderFixture {
protected:
    std::string Path() const { return m_home + "/matchhistory"; }
    Bytes File() const { return ReadHostFile(Path()); }
};

}  // namespace

TEST_F(MatchHistoryTest, NewestFirstAndTwentyKept) {
    CMatchHistorySave save("matchhistory");
    EXPECT_EQ(save.SaveStartUpCheck(), 1);
    // The check has to create this empty bitmap before anything is saved: with no file,
    // SaveMatchHistory returns -1.
    EXPECT_EQ(File(), Bytes(4, 0));
    std::vector<int> newestFirst;
    for (int id = 0; id < 20; ++id) {
        SCOPED_TRACE(id);
        ASSERT_EQ(save.SaveMatchHistory(Record(id).data(), 72), 0);
        newestFirst.insert(newestFirst.begin(), id);
        // Comparing the whole file after each save also catches a wrong shift of the older
        // records, not just a wrong first place.
        ASSERT_EQ(File(), History(newestFirst));
    }
    EXPECT_EQ(save.GetMatchHistoryCount(), 20);
    EXPECT_EQ(save.GetSaveMap(), 0xFFFFFu);

    // The 21st: the former newest becomes record 1, the former record 19 (the first one) is lost.
    ASSERT_EQ(save.SaveMatchHistory(Record(20).data(), 72), 0);
    newestFirst.insert(newestFirst.begin(), 20);
    // The list now runs from 20 down to 1, so place 1 holds id 19 and place 19 holds id 1.
    newestFirst.pop_back();
    EXPECT_EQ(File(), History(newestFirst));
    EXPECT_EQ(save.GetMatchHistoryCount(), 20);
    Bytes read(72);
    ASSERT_EQ(save.GetMatchHistory(1, read.data(), 72), 1);
    EXPECT_EQ(read, Record(19));
    ASSERT_EQ(save.GetMatchHistory(19, read.data(), 72), 1);
    EXPECT_EQ(read, Record(1));

    // A short record: the rest of the first place keeps the bytes of the record that moved on.
    ASSERT_EQ(save.SaveMatchHistory(Record(30, 10).data(), 10), 0);
    // Id 20 appears twice because its bytes move to place 1 while place 0 still holds them. Only
    // bytes 4 to 13 are then replaced by the short record, and id 1 drops off the end.
    Bytes want = History({20, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    Bytes head = Record(30, 10);
    std::copy(head.begin(), head.end(), want.begin() + RecordAt(0));
    EXPECT_EQ(File(), want);
}

// Each case saves one record with id 5 through a new object, without the start-up check. A refused
// save must return -1 and leave the file as it was.
TEST_F(MatchHistoryTest, FirstRecordsAndRefusals) {
    struct Case {
        const char* what;
        Bytes before;  // the file; empty: none
        int length;    // of the record added
        int result;
        Bytes after;
    } cases[] = {
        {"a short first record ends the file where it ends", Bytes(4, 0), 10, 0,
         [] {
             Bytes b = {1, 0, 0, 0};
             Bytes r = Record(5, 10);
             b.insert(b.end(), r.begin(), r.end());
             return b;
         }()},
        {"a second record after a short first one",
         [] {
             Bytes b = {1, 0, 0, 0};
             Bytes r = Record(9, 10);
             b.insert(b.end(), r.begin(), r.end());
             return b;
         }(),
         72, 0,
         [] {
             // The old bitmap 1 moves up one bit and gains bit 0, giving 3.
             Bytes b = {3, 0, 0, 0};
             Bytes r = Record(5), old = Record(9, 10);
             b.insert(b.end(), r.begin(), r.end());
             b.insert(b.end(), old.begin(), old.end());
             b.resize(RecordAt(2), 0);  // the first place's unread rest moved along with it
             return b;
         }()},
        {"a bitmap with a gap: the new record shows and the one after the gap keeps its place",
         [] {
             Bytes b = History({7, 9});
             // Only place 1 is marked, although place 0 still has bytes. Saving moves the bitmap
             // along with the places: 0x2 becomes 0x4, and bit 0 makes it 0x5, so id 7 stays
             // unmarked in place 1.
             Put32(b, 0x2);
             return b;
         }(),
         72, 0,
         [] {
             Bytes b = History({5, 7, 9});
             Put32(b, 0x5);
             return b;
         }()},
        {"bits beyond the twentieth go",
         [] {
             Bytes b = History({1});
             // Bit 0 and bits 20 to 31 are set. After the save just bits 0 and 1 may remain.
             Put32(b, 0xFFF00001u);
             return b;
         }(),
         72, 0, History({5, 1})},
        {"a record longer than a place", History({1}), 73, -1, History({1})},
        {"an empty record", History({1}), 0, -1, History({1})},
        {"no file", Bytes(), 72, -1, Bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::remove(Path().c_str());
        if (!c.before.empty()) WriteHostFile(Path(), c.before);
        CMatchHistorySave save("matchhistory");
        // A length of 0 still gets a one-byte buffer, so the refusal is tested with a real pointer
        // and comes from the length.
        Bytes record = Record(5, c.length > 0 ? c.length : 1);
        EXPECT_EQ(save.SaveMatchHistory(record.data(), c.length), c.result);
        EXPECT_EQ(File(), c.after);
    }
}

TEST_F(MatchHistoryTest, ReadsAndTheStartUpCheck) {
    struct Case {
        const char* what;
        Bytes file;
        int check;
        int readable;  // records GetMatchHistory reads whole, as a bitmap
    } cases[] = {
        {"three whole records", History({1, 2, 3}), 1, 0x7},
        {"ends one byte into its last record",
         [] {
             Bytes b = History({1, 2, 3});
             // At 149 bytes the last marked record has merely begun. That satisfies the check, but
             // the record cannot be read whole.
             b.resize(RecordAt(2) + 1);
             return b;
         }(),
         1, 0x3},
        {"ends before its last record",
         [] {
             Bytes b = History({1, 2, 3});
             // At 147 bytes the file also lacks the final byte of place 1, which ends at 148, so
             // just record 0 is readable.
             b.resize(RecordAt(2) - 1);
             return b;
         }(),
         0, 0x1},
        {"bits beyond the twentieth are not records",
         [] {
             Bytes b = History({1});
             Put32(b, 0xFFF00001u);
             return b;
         }(),
         1, 0x1},
        {"empty bitmap", Bytes(4, 0), 1, 0x0},
    };
    Bytes read(72);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteHostFile(Path(), c.file);
        CMatchHistorySave save("matchhistory");
        EXPECT_EQ(save.SaveStartUpCheck(), c.check);
        int readable = 0;
        // Builds the bitmap from the return values, which works because a read gives 1 for success
        // and 0 for failure.
        for (int n = 0; n < 20; ++n) readable |= save.GetMatchHistory(n, read.data(), 72) << n;
        EXPECT_EQ(readable, c.readable);
        // The limits: a place number of 20, a length of 73 and a null buffer each give 0, whatever
        // the file holds.
        EXPECT_EQ(save.GetMatchHistory(20, read.data(), 72), 0);
        EXPECT_EQ(save.GetMatchHistory(0, read.data(), 73), 0);
        EXPECT_EQ(save.GetMatchHistory(0, nullptr, 72), 0);
        // Neither the check nor the reads may repair or trim the file, even when the check
        // returned 0.
        EXPECT_EQ(File(), c.file);
    }
    // Records shorter than a place are read from its start.
    WriteHostFile(Path(), History({4, 5}));
    CMatchHistorySave save("matchhistory");
    Bytes part(8);
    ASSERT_EQ(save.GetMatchHistory(1, part.data(), 8), 1);
    EXPECT_EQ(part, Record(5, 8));
}
