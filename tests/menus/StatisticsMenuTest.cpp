// The statistics after a match: the ratings as shown, the history record's bytes, the two confirmations
// at full time, the ratings' window over the players who took part, and a competition match handed to
// its ruler.
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include "HeadlessGame.h"
#include "LineUpWorld.h"
#include "SampleContent.h"
#include "ScriptedRandom.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/StatisticsMenu.h"
#include "game/menu_iphone/cup/KVLeagueMenus.h"
#include "host/Host.h"
#include "system/SoundManager.h"

using kvtest::LineUpWorld;
using F = CMenuFactory;

namespace {

TEST(Statistics, RatingsSplitIntoWholeMarksAndTenths) {
    struct Case {
        int score, whole, tenths;
    };
    // Scores are in hundredths and are rounded to tenths, halves upwards: 655 becomes 6.6. The
    // rounding has to carry into the whole mark, so 695 becomes 7.0 and not 6 with ten tenths.
    for (const Case& c : {Case{655, 6, 6}, Case{650, 6, 5}, Case{695, 7, 0}, Case{596, 6, 0}, Case{0, 0, 0}}) {
        // Starting at -1 shows that both outputs are written, also for a score of 0.
        int whole = -1, tenths = -1;
        splitPlayerScore(c.score, whole, tenths);
        EXPECT_EQ(whole, c.whole) << c.score;
        EXPECT_EQ(tenths, c.tenths) << c.score;
    }
}

TEST(Statistics, TheHistoryRecordCutsLongNames) {
    const CStatisticsMenu::HistoryEntry e = {0x01020304u, "Abcdefghijklmnopqrst", "Zed", 12, 200, 3, 40, -15, 7, 2, 1};
    uint8_t got[CStatisticsMenu::HISTORY_RECORD_SIZE];
    CStatisticsMenu::BuildHistoryRecord(e, got);
    // The first number is stored with its lowest byte first, so 0x01020304 begins with 0x04. The
    // rest of the array is zero from this initializer, which supplies the padding expected below.
    uint8_t want[CStatisticsMenu::HISTORY_RECORD_SIZE] = {0x04, 0x03, 0x02, 0x01};
    std::memcpy(want + 4, "Abcdefghijklmno", 15);  // 15 bytes and the terminator
    std::memcpy(want + 20, "Zed", 3);
    // The two ratings are stored with 1000 added, so -15 becomes 985 and 7 becomes 1007, keeping
    // small negative ratings positive in the record.
    const int ints[] = {12, 200, 3, 40, 985, 1007, 2, 1};
    // Eight four-byte numbers start at offset 36, after two name fields of 16 bytes each. The low
    // byte is enough for all but the two ratings.
    for (int i = 0; i < 8; ++i) want[36 + 4 * i] = static_cast<uint8_t>(ints[i] & 0xFF);
    // The rating 985 is the fifth number, at 36 + 4 * 4 = 52, so its second byte is at 53. The
    // other one starts at 56 and has its second byte at 57.
    want[53] = 985 >> 8;  // the ratings, 1000 added, need a second byte
    want[57] = 1007 >> 8;
    // The whole record is compared and got was never initialized, so the builder has to write the
    // padding too.
    EXPECT_EQ(0, std::memcmp(got, want, sizeof want));
    EXPECT_EQ(got[19], 0) << "the own name is zero-terminated";
}

// A world without a competition. Enter sets the period and the purpose before changing the menu,
// because the screen decides from them what it is shown for.
struct FullTime : ::testing::Test {
    LineUpWorld w{true};
    CStatisticsMenu* Enter(int period) {
        w.match->teams()->m_ShareStatus.nPeriod = period;
        w.factory->m_nPurpose = F::PURPOSE_NONE;
        w.factory->ChangeMenu(F::MENU_STATISTICS, 0, 0);
        return static_cast<CStatisticsMenu*>(w.factory->GetCurrentMenu());
    }
};

TEST_F(FullTime, AFriendlyNeedsTheFiguresThenTheRatingsBeforeTheRematch) {
    w.team(0).m_nGoals = 2;
    w.team(1).m_nGoals = 1;
    // An injury on one side and a booking on the other are planted so that their clearing can be
    // followed through both confirmations.
    w.setUp().nInjury[0][3] = 1;
    w.setUp().Discipline[1][4].nYellowCards = 1;
    CStatisticsMenu* m = Enter(2);
    ASSERT_EQ(w.factory->m_nCurMenu, F::MENU_STATISTICS);
    EXPECT_EQ(m->m_nPage, CStatisticsMenu::PAGE_FIGURES);
    // The first confirmation just turns from the figures to the ratings; the second leaves the
    // match and clears its injuries and cards.
    m->GoNext();
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_STATISTICS);
    EXPECT_EQ(m->m_nPage, CStatisticsMenu::PAGE_RATINGS);
    EXPECT_EQ(m->m_nTouchPage, 1);
    EXPECT_EQ(w.setUp().nInjury[0][3], 1) << "nothing is cleared before the match is left";
    m->GoNext();
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_REMATCH);
    EXPECT_EQ(w.setUp().nInjury[0][3], 0);
    EXPECT_EQ(w.setUp().Discipline[1][4].nYellowCards, 0);
}

TEST_F(FullTime, TheRatingsShowThePitchAndThoseWhoCameOffInAWindowOfSeven) {
    // Marks all substitutes as not having played before two are picked, so the count does not
    // depend on how the world fills its squads.
    for (int e = CTeam::PLAYER_COUNT; e < CTeam::SQUAD_SIZE; ++e) w.team(0).m_Squad[e].bPlayed = 0;
    w.team(0).m_Squad[13].bPlayed = 1;
    w.team(0).m_Squad[15].bPlayed = 1;
    CStatisticsMenu* m = Enter(2);
    ASSERT_EQ(m->m_nPlayedCount[0], 13);
    // The eleven on the pitch take entries 0 to 10; the others who played follow in squad order,
    // so 13 and 15 land at 11 and 12.
    EXPECT_EQ(m->m_nPlayed[0][11], 13);
    EXPECT_EQ(m->m_nPlayed[0][12], 15);
    m->UpScoreIndex(0);
    EXPECT_EQ(m->m_nTop[0], 0) << "no player lies above the first";
    // Ten steps are more than the list allows. With 13 players and seven rows the top stops at 6,
    // which shows players 6 to 12; one step up then gives 5.
    for (int i = 0; i < 10; ++i) m->DownScoreIndex(0);
    EXPECT_EQ(m->m_nTop[0], 13 - CStatisticsMenu::WINDOW_ROWS) << "the last player ends the window";
    EXPECT_EQ(m->m_nTop[1], 0) << "each side scrolls alone";
    m->UpScoreIndex(0);
    EXPECT_EQ(m->m_nTop[0], 12 - CStatisticsMenu::WINDOW_ROWS);
}

// A world cup match at full time, handed to the ruler by the ratings' confirmation.
class CompetitionFullTime : public kvtest::SampleContent {
protected:
    void SetUp() override {
        SampleContent::SetUp();
        host::GetConfig().homeDir = kvtest::FreshHome();
        // The store needs the home folder set first. It is created before the world and released
        // after it, so the world's menus have it for as long as they exist.
        m_pStore.reset(new CTournament());
        m_pStore->SaveStartUpCheck();
        w.reset(new LineUpWorld(true));
        // Leaving the match for the menus stops its music.
        w->game.m_pSoundManager = new CSoundManager();
    }
    void TearDown() override {
        w.reset();
        m_pStore.reset();
        SampleContent::TearDown();
    }
    // The user's team in a new competition of the type: its first fixture, -1 without one.
    int Start(CL_TYPE type, int team) {
        // The random source is scripted for the length of this function, so it covers the creation
        // and the draw of the competition. HandOver sets up its own.
        kvtest::ScriptedRandom random;
        random.AllowMore();
        // The type has to be entered before a competition can be created, and the user's team is
        // given once it exists.
        m_pStore->EnterTournament(type);
        if (!m_pStore->NewTournament()) return -1;
        m_pStore->InitTournament(team);
        IMatchRuler* r = CTournament::GetCurTournament();
        // Both a failed creation and a missing ruler end as -1. Callers assert that the fixture is
        // not negative before taking it apart.
        return r ? r->GetCurMatch() : -1;
    }
    // The fixture at full time with its score, handed over by the screen's two confirmations.
    void HandOver(int fixture, int homeGoals, int awayGoals) {
        kvtest::ScriptedRandom random;
        random.AllowMore();
        CTeamManager* tm = w->match->teams();
        // A fixture holds the home team in its low 16 bits and the away team in the high ones:
        // 0x00070005 is team 5 at home to team 7.
        tm->m_Team[0].m_nTeamID = fixture & 0xFFFF;
        tm->m_Team[1].m_nTeamID = fixture >> 16;
        tm->m_Team[0].m_nGoals = homeGoals;
        tm->m_Team[1].m_nGoals = awayGoals;
        tm->m_ShareStatus.nPeriod = 2;
        w->factory->m_nPurpose = F::PURPOSE_NONE;
        w->factory->ChangeMenu(F::MENU_STATISTICS, 0, 0);
        auto* m = static_cast<CStatisticsMenu*>(w->factory->GetCurrentMenu());
        // Two calls are needed: the first turns to the ratings, the second hands the result to the
        // ruler.
        m->GoNext();
        m->GoNext();
    }
    std::unique_ptr<CTournament> m_pStore;
    std::unique_ptr<LineUpWorld> w;
};

TEST_F(CompetitionFullTime, TheResultGoesToTheRulerAndTheResultsFollow) {
    const int fixture = Start(CL_WORLD_CUP, 5);
    ASSERT_GE(fixture, 0);
    IMatchRuler* r = CTournament::GetCurTournament();
    // Taken before the match is handed over, because the stored result is looked up by its round
    // and the round must be shown not to have moved on.
    const int round = r->GetCurRound();
    HandOver(fixture, 3, 0);
    EXPECT_EQ(w->factory->m_nCurMenu, F::MENU_ALL_MATCH_RESULT);
    EXPECT_EQ(w->game.m_nRequestedState, CGameState::GS_MENU);
    const MatchResult stored = r->GetMyMatchResult(round);
    EXPECT_EQ(stored.m_nHomeTeam, fixture & 0xFFFF);
    EXPECT_EQ(stored.m_nHomeScore, 3);
    EXPECT_EQ(stored.m_nAwayScore, 0);
    // If the round were already closed here, the results menu that follows would be looking at the
    // next one.
    EXPECT_EQ(r->GetCurRound(), round) << "the results menu closes the round";
}

// The game's own league keeps the figures of its last match, and its hub shows them again after a
// restart, on the sides they were played by.
TEST_F(CompetitionFullTime, TheOwnLeagueShowsTheFiguresOfItsLastMatchAfterARestart) {
    const int fixture = Start(CL_KV_LEAGUE, 150);
    ASSERT_GE(fixture, 0);
    CTeamManager* tm = w->match->teams();
    // The texts are what the eight rows should show: shots with those on target and free kicks
    // with penalties share a row. Possession is a share of both totals, so 5400 of 9000 is 60% and
    // 3600 is 40%.
    const struct {
        int shots, onTarget, corners, fouls, offsides, freeKicks, penalties, yellow, red, possession;
        const char* rows[8];
    } played[2] = {{9, 4, 6, 11, 2, 13, 1, 2, 0, 5400, {"9 (4)", "6", "11", "2", "13 (1)", "2", "0", "60%"}},
                   {3, 1, 2, 15, 5, 9, 0, 3, 1, 3600, {"3 (1)", "2", "15", "5", "9 (0)", "3", "1", "40%"}}};
    auto put = [&](int side) {
        CTeam& t = tm->m_Team[side];
        const auto& p = played[side];
        t.m_nShots = p.shots;
        t.m_nDangerousShots = p.onTarget;
        t.m_nCorners = static_cast<int16_t>(p.corners);
        t.m_nFouls = static_cast<int16_t>(p.fouls);
        t.m_nOffsideCount = p.offsides;
        t.m_nFreeKicks = static_cast<int16_t>(p.freeKicks);
        t.m_nPenalties = static_cast<int16_t>(p.penalties);
        t.m_nYellowCards = static_cast<int16_t>(p.yellow);
        t.m_nRedCards = static_cast<int16_t>(p.red);
        t.m_nPossessionTotal = p.possession;
    };
    put(0);
    put(1);
    HandOver(fixture, 2, 1);
    ASSERT_TRUE(m_pStore->SaveTournament());
    // Stays in place to the end of the test, so it covers the loading and the menus opened
    // afterwards.
    kvtest::ScriptedRandom random;
    random.AllowMore();
    // A restart: a new store reads the league back, and the sides hold nothing of the match.
    m_pStore.reset(new CTournament());
    m_pStore->SaveStartUpCheck();
    m_pStore->EnterTournament(CL_KV_LEAGUE);
    ASSERT_TRUE(m_pStore->LoadTournament());
    // The team objects survive from the first part, so their figures are wiped. What the screen
    // shows afterwards has to come from the loaded league.
    for (int side = 0; side < 2; ++side) tm->m_Team[side].ResetMatchStatistics();
    w->factory->ChangeMenu(F::MENU_KVLEAGUE_MAIN, 0, 0);
    auto* hub = static_cast<CKVLeagueMainMenu*>(w->factory->GetCurrentMenu());
    // The row is searched by its item, since the place of the statistics in the hub is not fixed
    // by this test.
    for (int row = 0; row < hub->m_nItemCount; ++row)
        if (hub->ItemOfRow(row) == CKVLeagueMainMenu::ITEM_STATISTICS) hub->m_nCurItem = row;
    hub->GoNext();
    ASSERT_EQ(w->factory->m_nCurMenu, F::MENU_STATISTICS);
    for (int row = 0; row < CStatisticsMenu::ROW_COUNT; ++row) {
        // The rows are computed from the team objects, so this passes only if opening the screen
        // from the hub has put the stored figures back into them, each on its own side.
        const CStatisticsMenu::Row shown = CStatisticsMenu::GetRow(*tm, row);
        for (int side = 0; side < 2; ++side) EXPECT_STREQ(shown.value[side], played[side].rows[row]) << row << side;
    }
}

}  // namespace
