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
#include "host/Host.h"
#include "system/SoundManager.h"

using kvtest::LineUpWorld;
using F = CMenuFactory;

namespace {

TEST(Statistics, RatingsSplitIntoWholeMarksAndTenths) {
    struct Case {
        int score, whole, tenths;
    };
    for (const Case& c : {Case{655, 6, 6}, Case{650, 6, 5}, Case{695, 7, 0}, Case{596, 6, 0}, Case{0, 0, 0}}) {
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
    uint8_t want[CStatisticsMenu::HISTORY_RECORD_SIZE] = {0x04, 0x03, 0x02, 0x01};
    std::memcpy(want + 4, "Abcdefghijklmno", 15);  // 15 bytes and the terminator
    std::memcpy(want + 20, "Zed", 3);
    const int ints[] = {12, 200, 3, 40, 985, 1007, 2, 1};
    for (int i = 0; i < 8; ++i) want[36 + 4 * i] = static_cast<uint8_t>(ints[i] & 0xFF);
    want[53] = 985 >> 8;  // the ratings, 1000 added, need a second byte
    want[57] = 1007 >> 8;
    EXPECT_EQ(0, std::memcmp(got, want, sizeof want));
    EXPECT_EQ(got[19], 0) << "the own name is zero-terminated";
}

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
    w.setUp().nInjury[0][3] = 1;
    w.setUp().Discipline[1][4].nYellowCards = 1;
    CStatisticsMenu* m = Enter(2);
    ASSERT_EQ(w.factory->m_nCurMenu, F::MENU_STATISTICS);
    EXPECT_EQ(m->m_nPage, CStatisticsMenu::PAGE_FIGURES);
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
    for (int e = CTeam::PLAYER_COUNT; e < CTeam::SQUAD_SIZE; ++e) w.team(0).m_Squad[e].bPlayed = 0;
    w.team(0).m_Squad[13].bPlayed = 1;
    w.team(0).m_Squad[15].bPlayed = 1;
    CStatisticsMenu* m = Enter(2);
    ASSERT_EQ(m->m_nPlayedCount[0], 13);
    EXPECT_EQ(m->m_nPlayed[0][11], 13);
    EXPECT_EQ(m->m_nPlayed[0][12], 15);
    m->UpScoreIndex(0);
    EXPECT_EQ(m->m_nTop[0], 0) << "no player lies above the first";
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
    std::unique_ptr<CTournament> m_pStore;
    std::unique_ptr<LineUpWorld> w;
};

TEST_F(CompetitionFullTime, TheResultGoesToTheRulerAndTheResultsFollow) {
    kvtest::ScriptedRandom random;
    random.AllowMore();
    m_pStore->EnterTournament(CL_WORLD_CUP);
    ASSERT_TRUE(m_pStore->NewTournament());
    m_pStore->InitTournament(5);
    IMatchRuler* r = CTournament::GetCurTournament();
    ASSERT_TRUE(r);
    const int fixture = r->GetCurMatch();
    ASSERT_GE(fixture, 0);
    const int round = r->GetCurRound();
    CTeamManager* tm = w->match->teams();
    tm->m_Team[0].m_nTeamID = fixture & 0xFFFF;
    tm->m_Team[1].m_nTeamID = fixture >> 16;
    tm->m_Team[0].m_nGoals = 3;
    tm->m_Team[1].m_nGoals = 0;
    tm->m_ShareStatus.nPeriod = 2;
    w->factory->m_nPurpose = F::PURPOSE_NONE;
    w->factory->ChangeMenu(F::MENU_STATISTICS, 0, 0);
    auto* m = static_cast<CStatisticsMenu*>(w->factory->GetCurrentMenu());
    m->GoNext();
    m->GoNext();
    EXPECT_EQ(w->factory->m_nCurMenu, F::MENU_ALL_MATCH_RESULT);
    EXPECT_EQ(w->game.m_nRequestedState, CGameState::GS_MENU);
    const MatchResult stored = r->GetMyMatchResult(round);
    EXPECT_EQ(stored.m_nHomeTeam, fixture & 0xFFFF);
    EXPECT_EQ(stored.m_nHomeScore, 3);
    EXPECT_EQ(stored.m_nAwayScore, 0);
    EXPECT_EQ(r->GetCurRound(), round) << "the results menu closes the round";
}

}  // namespace
