// A save file with two saved competitions, one of them damaged in its slot: the start drops only that
// one and keeps a copy of the file aside, each damaged file under a name of its own; kvsave check
// reads every competition the way the store does and names the one that fails.
#include <cstring>
#include <functional>
#include "StoreFixture.h"
#include "ToolRun.h"
#include "game/ai/CupAndLeague/LeagueRuler.h"
#include "system/MemoryStream.h"

using namespace SaveFileLayout;

namespace {

class DamagedCompetitionTest : public StoreTest {
protected:
    // An English league a round in and a world cup, both saved.
    void SaveTwoCompetitions() {
        CTournament& s = StartStore();
        for (CL_TYPE type : {CL_LEAGUE_ENGLAND, CL_WORLD_CUP}) {
            s.EnterTournament(type);
            ASSERT_TRUE(s.NewTournament());
            s.InitTournament(type == CL_WORLD_CUP ? 0 : 70);
            ASSERT_TRUE(s.SaveTournament());
            ASSERT_TRUE(s.ExitTournament());
        }
        m_store.reset();
    }
    std::string Check(const std::string& file) {
        kvtest::ToolResult r = kvtest::RunTool("kvsave", "check '" + file + "'");
        return r.output;
    }
};

const int kLeague = CL_LEAGUE_ENGLAND;

}  // namespace

TEST_F(DamagedCompetitionTest, ADamagedSlotCostsOnlyItsCompetition) {
    SaveTwoCompetitions();
    std::vector<unsigned char> bytes = SaveBytes();
    ASSERT_GT(bytes.size(), size_t(RulerSlotOffset(kLeague) + 10));
    bytes[RulerSlotOffset(kLeague)] = 99;  // the league's state names another competition
    WriteHostFile(SavePath(), bytes);
    int answer = -1;
    CTournament& s = StartStore(&answer);
    EXPECT_EQ(answer, 0);
    EXPECT_FALSE(s.HasSaved(CL_LEAGUE_ENGLAND));
    EXPECT_TRUE(s.HasSaved(CL_WORLD_CUP));
    EXPECT_EQ(s.LostCompetitions(), std::vector<int>({kLeague}));
    EXPECT_EQ(ReadHostFile(m_home + "/kvbsav.bad"), bytes) << "the damaged file is kept whole";
    s.EnterTournament(CL_WORLD_CUP);
    EXPECT_TRUE(s.LoadTournament());
    // The next start finds nothing more to drop.
    StartStore();
    EXPECT_TRUE(m_store->LostCompetitions().empty());
    EXPECT_TRUE(m_store->HasSaved(CL_WORLD_CUP));
}

TEST_F(DamagedCompetitionTest, DamagedFilesInARowAreEachKept) {
    SaveTwoCompetitions();
    std::vector<unsigned char> good = SaveBytes();
    std::vector<std::vector<unsigned char>> damaged;
    for (int round = 0; round < 6; ++round) {
        std::vector<unsigned char> bytes = good;
        bytes[0] = static_cast<unsigned char>(round);  // wrong magic: the whole file goes aside
        WriteHostFile(SavePath(), bytes);
        damaged.push_back(bytes);
        StartStore();
    }
    // The newest five, newest first; the oldest is gone.
    for (int age = 0; age < 5; ++age) {
        std::string name = m_home + "/kvbsav.bad" + (age ? "." + std::to_string(age) : "");
        EXPECT_EQ(ReadHostFile(name), damaged[damaged.size() - 1 - age]) << name;
    }
    EXPECT_FALSE(ExistsOnHost(m_home + "/kvbsav.bad.5"));
}

TEST_F(DamagedCompetitionTest, KvsaveCheckNamesTheCompetitionThatFails) {
    ASSERT_FALSE(kvtest::ToolPath("kvsave").empty());
    SaveTwoCompetitions();
    const std::vector<unsigned char> good = SaveBytes();
    const int slot = RulerSlotOffset(kLeague), copy = DataBaseCopyOffset(kLeague);
    struct Case {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> damage;
        const char* says;  // empty: sound
    } cases[] = {
        {"untouched", [](std::vector<unsigned char>&) {}, ""},
        {"another competition's type in the slot", [&](std::vector<unsigned char>& b) { b[slot] = 3; },
         "type 6: ruler slot at 7303409 is not sound"},
        {"a round past the rounds", [&](std::vector<unsigned char>& b) { b[slot + 1] = 0x7F; }, "type 6: ruler slot"},
        {"a team count of the database copy", [&](std::vector<unsigned char>& b) { b[copy + 3] = 7; },
         "type 6: database copy at 2678683"},
        {"a saved flag of 7", [&](std::vector<unsigned char>& b) { b[OFS_SAVED_FLAGS + 4 + 2] = 7; },
         "type 2: saved flag 7"},
        {"a flag for a competition never saved", [&](std::vector<unsigned char>& b) { b[OFS_SAVED_FLAGS + 4 + 4] = 1; },
         "type 4: database copy"},
        {"the file cut inside the database copies", [&](std::vector<unsigned char>& b) { b.resize(copy + 100); },
         "type 0: ruler slot at 7262419 is cut off"},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes = good;
        c.damage(bytes);
        const std::string file = m_home + "/case";
        WriteHostFile(file, bytes);
        std::string out = Check(file);
        if (!*c.says)
            EXPECT_EQ(out, "sound\n") << c.what;
        else
            EXPECT_NE(out.find(c.says), std::string::npos) << c.what << "\n" << out;
    }
}

// A table row whose figures contradict each other or the stored results is refused, as is any state
// whose row is out of its values.
TEST_F(DamagedCompetitionTest, ARulerRefusesATableThatContradictsItself) {
    CTournament& s = StartStore();
    (void)s;
    CLeagueRuler league;
    league.InitWithTrue(70, CL_LEAGUE_ENGLAND);
    for (int i = 0; i < 3; ++i) league.GotoNextRound();
    std::vector<unsigned char> sound(1 << 16);
    CMemoryStream out(sound.data(), static_cast<int>(sound.size()));
    league.Save(out);
    sound.resize(out.GetPosition());
    {
        CLeagueRuler again;
        CMemoryStream in(sound.data(), static_cast<int>(sound.size()));
        ASSERT_TRUE(again.Load(in));
    }
    // The first row's record lies right after the rounds; find it by the team that heads the table.
    const TeamSortItem first = league.GetTeamSorted()[0];
    ASSERT_EQ(first.Games(), 3);
    size_t at = 0;
    for (size_t i = 0; i + sizeof first <= sound.size(); ++i)
        if (!std::memcmp(&sound[i], &first, sizeof first)) at = i;
    ASSERT_NE(at, 0u);
    struct Case {
        const char* what;
        std::function<void(TeamSortItem&)> edit;
    } cases[] = {
        {"points that are not three a win and one a draw", [](TeamSortItem& r) { r.m_nPoints = -33013; }},
        {"more games than its results",
         [](TeamSortItem& r) {
             r.m_nWin = 255;
             r.m_nLose = 2;
             r.m_nPoints = 3 * 255 + r.m_nDraw;
         }},
        {"more goals than its results", [](TeamSortItem& r) { r.m_nGoals = 500; }},
        {"more goals let in than its results", [](TeamSortItem& r) { r.m_nLoseGoals = 500; }},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes = sound;
        TeamSortItem row = first;
        c.edit(row);
        std::memcpy(&bytes[at], &row, sizeof row);
        CLeagueRuler r;
        CMemoryStream in(bytes.data(), static_cast<int>(bytes.size()));
        EXPECT_FALSE(r.Load(in)) << c.what;
    }
}
