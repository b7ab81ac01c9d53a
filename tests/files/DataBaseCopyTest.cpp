// The user's copy of the database pack, on the sample content: a copy that a kill or damage left short
// or without a readable index is made again at the next start, and a copy whose records do not fit
// their files gives way to the content folder's pack. Either way the game loads the whole database.
#include <sys/stat.h>
#include "FilesFixture.h"
#include "FixtureDataBase.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "system/ResFile.h"

namespace {

using namespace DataBaseFormat;

class DataBaseCopyTest : public FilesTest {
protected:
    struct Loaded {
        int teams = -1, players = -1;  // teams with an ability, players with a name
        std::string player0;
    };
    void SetUp() override {
        FilesTest::SetUp();
        m_overlay = m_home + "/res-overlay";
        ::mkdir(m_overlay.c_str(), 0755);
        m_pack = ReadHostFile(std::string(KAVRIN_TEST_RES_DIR) + "/res_db.pak");
        ASSERT_GT(m_pack.size(), 131072u);
    }
    // Starts the game on the sample content and reads the database the store loaded.
    Loaded Start(std::string* out = nullptr) {
        kvtest::RunOptions o;
        o.frames = 2;
        o.home = m_home;
        Loaded loaded;
        o.onFrame = [&](int frame) {
            CTournament* t = CTournament::GetTournament();
            if (frame != 2 || !t) return;
            loaded.teams = loaded.players = 0;
            for (const STeamExDatabase& team : t->m_Teams) loaded.teams += team.GetAbility() > 0;
            for (const CPlayerInfo& p : t->m_Players) loaded.players += p.GetName()[0] != 0;
            loaded.player0 = CDataBase::GetPlayerName(0);
        };
        kvtest::RunGame(o);
        if (out) *out = kvtest::LoggedText();
        return loaded;
    }
    std::string Copy() const { return m_overlay + "/res_new_db.pak"; }
    std::vector<unsigned char> FixturePack(const std::function<void(std::vector<kvtools::PackRecord>&)>& change) {
        std::vector<kvtools::PackRecord> records = kvtest::FixtureDataBaseRecords();
        change(records);
        std::vector<unsigned char> pack;
        std::string error;
        EXPECT_TRUE(kvtools::BuildPack(records, CResFile::METHOD_ZLIB, pack, error)) << error;
        return pack;
    }

    std::string m_overlay;
    std::vector<unsigned char> m_pack;
};

}  // namespace

TEST_F(DataBaseCopyTest, ACutOrDamagedCopyIsMadeAgainAndTheWholeDatabaseLoads) {
    struct Case {
        const char* what;
        std::function<void()> leave;  // what an earlier start left in the user's folder
    } cases[] = {
        {"first run", [] {}},
        {"cut at 0", [this] { WriteHostFile(Copy(), {}); }},
        {"cut at 4 KiB",
         [this] {
             WriteHostFile(Copy(), {m_pack.begin(), m_pack.begin() + 4096});
         }},
        {"cut at 128 KiB",
         [this] {
             WriteHostFile(Copy(), {m_pack.begin(), m_pack.begin() + 131072});
         }},
        {"one byte short",
         [this] {
             WriteHostFile(Copy(), {m_pack.begin(), m_pack.end() - 1});
         }},
        {"garbage index",
         [this] {
             std::vector<unsigned char> bad = m_pack;
             for (int i = 8; i < 72; ++i) bad[i] = 0xA5;
             WriteHostFile(Copy(), bad);
         }},
        {"a copy killed half way",
         [this] {
             WriteHostFile(Copy() + ".tmp", {m_pack.begin(), m_pack.begin() + 4096});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::remove(Copy().c_str());
        ::remove((Copy() + ".tmp").c_str());
        ::remove((m_home + "/kvbsav").c_str());
        c.leave();
        Loaded loaded = Start();
        EXPECT_EQ(ReadHostFile(Copy()), m_pack);
        struct stat st;
        EXPECT_NE(::stat((Copy() + ".tmp").c_str(), &st), 0) << "no temporary file is left";
        EXPECT_EQ(loaded.teams, TEAM_COUNT);
        EXPECT_EQ(loaded.players, PLAYER_COUNT);
    }
}

TEST_F(DataBaseCopyTest, ACopyWhoseRecordsDoNotFitGivesWayToTheContentPack) {
    struct Case {
        const char* what;
        const char* file;  // named in the log
        std::function<void(std::vector<kvtools::PackRecord>&)> damage;
    } cases[] = {
        {"a cut player file", "db_player.bin",
         [](std::vector<kvtools::PackRecord>& r) { r[1].data.resize(r[1].data.size() - 30); }},
        {"a garbage name file", "db_name.bin",
         [](std::vector<kvtools::PackRecord>& r) { r[2].data.assign(100, 0xA5); }},
        {"no team file", "db_team.bin", [](std::vector<kvtools::PackRecord>& r) { r.erase(r.begin()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::remove((m_home + "/kvbsav").c_str());
        std::vector<unsigned char> update = FixturePack(c.damage);
        WriteHostFile(Copy(), update);
        std::string log;
        Loaded loaded = Start(&log);
        EXPECT_NE(log.find(std::string("res_new_db.pak refused: ") + c.file), std::string::npos) << log;
        EXPECT_EQ(loaded.teams, TEAM_COUNT);
        EXPECT_EQ(loaded.players, PLAYER_COUNT);
        EXPECT_NE(loaded.player0, "P0") << "the content folder's database, not the copy's";
        EXPECT_EQ(ReadHostFile(Copy()), update) << "the copy is left as it is";
    }
    // A whole copy, as the database update leaves it, is the one the game reads.
    ::remove((m_home + "/kvbsav").c_str());
    WriteHostFile(Copy(), FixturePack([](std::vector<kvtools::PackRecord>&) {}));
    EXPECT_EQ(Start().player0, "P0");
}
