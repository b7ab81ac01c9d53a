#include <gtest/gtest.h>
#include "RefereeFixture.h"

namespace {

class Clock : public ::testing::Test {
protected:
    kvtest::RefereeMatch m;
    CTeamManager& tm = *m.teams();

    // Updates of the clock until the period ends, at most limit.
    int RunToPeriodEnd(int limit) {
        int n = 0;
        while (tm.GetMatchState() == MATCH_STATE_PLAY && n < limit) {
            tm.UpdateMatchTime();
            n++;
        }
        return n;
    }
};

}  // namespace

TEST_F(Clock, TimeTypeFourHalfIs1800UpdatesPlusAddedTime) {
    for (int minutes : {1, 3}) {
        m.device()->m_nClockStep = 300;
        m.Play(1);
        m.ss().nMatchClock = 0;
        m.ss().bAddedTimeRunning = 0;
        m.ball()->PutDownFootball(0, 0);
        kvtest::ScriptedRandom draws;
        draws.Plan(1, 3, minutes);
        int n = RunToPeriodEnd(5000);
        EXPECT_EQ(n, 1800 + minutes * 40);
        EXPECT_EQ(m.ss().nMatchClock, 540000);  // the clock stands still in added time
        EXPECT_EQ(tm.GetMatchState(), MATCH_STATE_PERIOD_END);
        EXPECT_EQ(m.ss().nCommentNo, 0);
    }
    // The second half draws 1 to 5 minutes; extra time adds none.
    m.Play(2);
    m.ss().nMatchClock = 540000;
    kvtest::ScriptedRandom draws;
    draws.Plan(1, 5, 5);
    EXPECT_EQ(RunToPeriodEnd(5000), 1800 + 5 * 40);
    m.Play(3);
    m.ss().nMatchClock = 1080000;
    EXPECT_EQ(RunToPeriodEnd(5000), 600 + 1);
}

TEST_F(Clock, NoClockOutsidePlayOrOutsideAMatch) {
    m.Play(1);
    m.ss().nMatchClock = 0;
    tm.SetMatchState(MATCH_STATE_THROWIN, &m.side(0), 0, 86016);
    tm.UpdateMatchTime();
    EXPECT_EQ(m.ss().nMatchClock, 0);
    m.Play(5);
    tm.UpdateMatchTime();
    EXPECT_EQ(m.ss().nMatchClock, 0);  // nor in the shoot-out
    m.Play(1);
    m.device()->m_NewMatchInfo.nAIType = AI_TYPE_TRAINING;
    tm.UpdateMatchTime();
    EXPECT_EQ(m.ss().nMatchClock, 0);
}

TEST_F(Clock, TheEndWaitsWhileTheAttackersHoldTheBallDeep) {
    m.Play(1);
    m.ss().nMatchClock = 540000;
    m.ss().bAddedTimeRunning = 1;
    m.ss().nAddedTime = 12000;
    m.ss().nAddedTimeElapsed = 12000;
    // Deep in side 1's half, held by side 0 (attacking +x): the whistle waits, past the added time.
    m.ball()->PutDownFootball(100000, 0);
    m.ss().pBallOwner = m.ss().pLastKicker = m.side(0).GetPlayer(9);
    for (int i = 0; i < 10; ++i) tm.UpdateMatchTime();
    EXPECT_EQ(tm.GetMatchState(), MATCH_STATE_PLAY);
    EXPECT_GT(m.ss().nAddedTimeElapsed, m.ss().nAddedTime);
    // Side 1 holds it but side 0 kicked last: still waiting.
    m.ss().pBallOwner = m.side(1).GetPlayer(2);
    tm.UpdateMatchTime();
    EXPECT_EQ(tm.GetMatchState(), MATCH_STATE_PLAY);
    // Owner and last kicker of the defending side: the period ends at once.
    m.ss().pLastKicker = m.side(1).GetPlayer(2);
    tm.UpdateMatchTime();
    EXPECT_EQ(tm.GetMatchState(), MATCH_STATE_PERIOD_END);
    EXPECT_EQ(m.ss().bAddedTimeRunning, 0);
    EXPECT_EQ(m.ss().nAddedTimeElapsed, 0);
    // Back between the deep lines the period ends whoever has the ball.
    m.Play(1);
    m.ss().bAddedTimeRunning = 1;
    m.ss().nAddedTime = 0;
    m.ball()->PutDownFootball(-67584, 0);
    m.ss().pBallOwner = m.ss().pLastKicker = m.side(1).GetPlayer(9);
    tm.UpdateMatchTime();
    EXPECT_EQ(tm.GetMatchState(), MATCH_STATE_PERIOD_END);
}

TEST_F(Clock, EndOrContinueByPeriodMatchTypeAndResult) {
    struct Case {
        int period, type, option, home, away;
        int canEnd, next, nextPeriod;
    } cases[] = {
        {1, 0, 0, 0, 0, 0, MATCH_STATE_HIGHLIGHTS, 1},
        {2, 0, 0, 1, 1, 1, MATCH_STATE_HIGHLIGHTS, 2},  // a drawn league match ends
        {2, 0, 1, 1, 1, 0, MATCH_STATE_PENALTY, 5},     // a drawn friendly with the option: penalties
        {2, 1, 0, 1, 1, 0, MATCH_STATE_HIGHLIGHTS, 2},  // extra time follows the break
        {2, 1, 0, 2, 1, 1, MATCH_STATE_HIGHLIGHTS, 2},
        {3, 1, 0, 2, 1, 0, MATCH_STATE_HIGHLIGHTS, 3},  // type 1 plays both extra halves
        {3, 2, 0, 2, 1, 1, MATCH_STATE_HIGHLIGHTS, 3},
        {3, 3, 0, 1, 1, 0, MATCH_STATE_HIGHLIGHTS, 3},
        {4, 1, 0, 1, 1, 1, MATCH_STATE_HIGHLIGHTS, 4},  // drawn after 120 minutes without the option
        {4, 1, 1, 1, 1, 0, MATCH_STATE_PENALTY, 5},
        {4, 1, 1, 0, 1, 1, MATCH_STATE_HIGHLIGHTS, 4},
        {5, 0, 0, 4, 4, 1, MATCH_STATE_HIGHLIGHTS, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "period " << c.period << " type " << c.type << " option " << c.option << " "
                                        << c.home << "-" << c.away);
        m.Play(c.period);
        m.device()->m_NewMatchInfo.nMatchType = static_cast<uint8_t>(c.type);
        m.ss().bShootOutOption = static_cast<uint8_t>(c.option);
        m.side(0).m_nGoals = c.home;
        m.side(1).m_nGoals = c.away;
        EXPECT_EQ(tm.CanEndMatch(), c.canEnd);
        m.ss().nShootOutKick = 7;
        tm.ContinueMatch();
        EXPECT_EQ(tm.GetMatchState(), c.next);
        EXPECT_EQ(m.ss().nPeriod, c.nextPeriod);
        if (c.next == MATCH_STATE_PENALTY) {
            EXPECT_EQ(m.ss().nShootOutKick, 0);
            EXPECT_EQ(m.ss().pSetPieceSide, &m.side(0));
        }
    }
}

TEST_F(Clock, TheBreakSwapsDirectionsAndTheOtherSideKicksOff) {
    m.Play(1);
    tm.SetMatchState(MATCH_STATE_PERIOD_OVER, &m.side(0), 0, 0);
    {
        kvtest::ScriptedRandom draws;
        draws.Plan(0, 2, 0);  // the kick-off commentary of the second half
        tm.StartNextPeriod();
    }
    EXPECT_EQ(m.ss().nPeriod, 2);
    EXPECT_EQ(m.side(0).m_nAttackDirection, -1);
    EXPECT_EQ(m.side(1).m_nAttackDirection, 1);
    EXPECT_EQ(tm.GetMatchState(), MATCH_STATE_KICKOFF);
    EXPECT_EQ(m.ss().pSetPieceSide, &m.side(1));
    for (int i = 0; i <= 10; ++i) EXPECT_NE(m.side(0).GetPlayer(i)->m_nControl, PLAYER_CONTROL_OFF) << i;
}

TEST_F(Clock, ShootOutDecisions) {
    struct Case {
        int kick, t0, t1;
        int decided;
    } cases[] = {
        {0, 1, 0, 0},  {4, 3, 0, 0},  // 3-0 after side 0's third kick: side 1 still has three
        {5, 3, 0, 1},                 // side 1 misses its third: side 0 wins
        {5, 0, 3, 1},  {6, 1, 3, 1},  {6, 2, 3, 0},  {7, 1, 4, 1},
        {8, 4, 2, 1},  {8, 3, 2, 0},  {9, 4, 4, 0},  {9, 4, 5, 1},  // after five kicks each
        {10, 6, 5, 0},                                              // sudden death: side 0 scores, nothing decided
        {11, 6, 5, 1}, {11, 6, 6, 0}, {13, 7, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kick " << c.kick << " " << c.t0 << "-" << c.t1);
        m.Play(5);
        m.ss().nShootOutKick = c.kick;
        for (int& k : m.ss().nKickRing) k = 0;
        m.side(0).m_nGoals = c.t0;
        m.side(1).m_nGoals = c.t1;
        tm.JudgeShootOut();
        EXPECT_EQ(m.ss().nKickRing[c.kick % 10], -1);  // not marked scored: a miss
        if (c.decided) {
            EXPECT_EQ(tm.GetMatchState(), MATCH_STATE_PERIOD_END);
            EXPECT_EQ(m.ss().nCommentNo, 4);
        } else {
            EXPECT_EQ(tm.GetMatchState(), MATCH_STATE_PENALTY);
            EXPECT_EQ(m.ss().nShootOutKick, c.kick + 1);
            EXPECT_EQ(m.ss().pSetPieceSide, &m.side(c.kick % 2 == 0 ? 1 : 0));
        }
    }
    // A kick marked scored stays scored.
    m.Play(5);
    m.ss().nShootOutKick = 2;
    m.ss().nKickRing[2] = 1;
    tm.JudgeShootOut();
    EXPECT_EQ(m.ss().nKickRing[2], 1);
}

TEST_F(Clock, ShootOutIsJudgedSixtyUpdatesAfterTheKick) {
    m.Play(5);
    m.ss().nShootOutKick = 0;
    for (int i = 0; i < CTeamManager::SHOOTOUT_JUDGE_UPDATES; ++i) tm.UpdatePlacement();
    EXPECT_EQ(tm.GetMatchState(), MATCH_STATE_PLAY);
    tm.UpdatePlacement();
    EXPECT_EQ(tm.GetMatchState(), MATCH_STATE_PENALTY);
}

TEST_F(Clock, Offside) {
    m.Play(1);
    CTeam& attackers = m.side(0);
    CTeam& defenders = m.side(1);
    auto place = [](CPlayer* p, int x) {
        M3DXVector3 pos(x, 0, 0);
        p->SetPosition(&pos);
    };
    for (int i = 0; i <= 10; ++i) place(defenders.GetPlayer(i), -50000);
    place(defenders.GetPlayer(0), 130000);  // the keeper does not count
    place(defenders.GetPlayer(4), 50000);
    place(attackers.GetPlayer(5), 0);
    m.ss().pBallOwner = attackers.GetPlayer(5);
    CPlayer* striker = attackers.GetPlayer(10);
    place(striker, 50000 + 1280);
    EXPECT_EQ(tm.IsPlayerOffside(striker, 1), 0);  // level plus the margin is onside
    EXPECT_EQ(m.ss().nOffsideLineX, 50000);
    place(striker, 50000 + 1281);
    EXPECT_EQ(tm.IsPlayerOffside(striker, 0), 1);
    // Not at a throw-in or a corner, and not behind the ball.
    tm.SetMatchState(MATCH_STATE_THROWIN, &attackers, 0, 86016);
    EXPECT_EQ(tm.IsPlayerOffside(striker, 0), 0);
    m.Play(1);
    m.ss().pBallOwner = attackers.GetPlayer(5);
    place(attackers.GetPlayer(5), 60000);
    EXPECT_EQ(tm.IsPlayerOffside(striker, 0), 0);
    // In his own half never: the deepest defender counts at least at the halfway line.
    for (int i = 1; i <= 10; ++i) place(defenders.GetPlayer(i), -60000);
    place(attackers.GetPlayer(5), -70000);
    place(striker, -1000);
    EXPECT_EQ(tm.IsPlayerOffside(striker, 0), 0);
    place(striker, 1281);
    EXPECT_EQ(tm.IsPlayerOffside(striker, 0), 1);
    // The side attacking -x reads it mirrored.
    for (int i = 1; i <= 10; ++i) place(attackers.GetPlayer(i), -20000);
    CPlayer* away = defenders.GetPlayer(9);
    m.ss().pBallOwner = defenders.GetPlayer(2);
    place(defenders.GetPlayer(2), 0);
    place(away, -21281);
    EXPECT_EQ(tm.IsPlayerOffside(away, 0), 1);
    place(away, -21280);
    EXPECT_EQ(tm.IsPlayerOffside(away, 0), 0);
}

TEST_F(Clock, OffsideCandidatesAtTheMomentOfAPass) {
    m.Play(1);
    CTeam& attackers = m.side(0);
    for (int i = 1; i <= 10; ++i) {
        M3DXVector3 pos(i == 10 ? 60000 : -10000, 0, 0);
        attackers.GetPlayer(i)->SetPosition(&pos);
        M3DXVector3 d(-40000, 0, 0);
        m.side(1).GetPlayer(i)->SetPosition(&d);
    }
    m.ss().pLastKicker = attackers.GetPlayer(6);
    tm.FindAllOffsidePlayer(&attackers);
    EXPECT_TRUE(tm.IsInOffsidePlayerList(attackers.GetPlayer(10)));
    EXPECT_FALSE(tm.IsInOffsidePlayerList(attackers.GetPlayer(6)));
    EXPECT_EQ(m.ss().nLastOffsideResult, 0);
    // The throw-in itself puts nobody offside.
    m.ss().nPlacementMatchState = MATCH_STATE_THROWIN;
    tm.FindAllOffsidePlayer(&attackers);
    EXPECT_FALSE(tm.IsInOffsidePlayerList(attackers.GetPlayer(10)));
    EXPECT_EQ(m.ss().nLastOffsideResult, 0);  // untouched when nothing is judged
}

TEST_F(Clock, ResultStatisticsAndCards) {
    m.side(0).m_nTeamID = 12;
    m.side(1).m_nTeamID = 40;
    m.side(0).m_nGoals = 2;
    m.side(1).m_nGoals = 1;
    m.side(0).AddGoalRecord({24000, 1003, 0, 0, 0xFFFF, {0, 0}});
    m.side(0).AddGoalRecord({600000, 1007, 0, 0, 1003, {0, 0}});
    m.side(1).AddGoalRecord({700000, 2004, 1, 0, 0xFFFF, {0, 0}});
    MatchResult r;
    tm.GetMatchResult(r);
    EXPECT_EQ(r.m_nHomeTeam, 12);
    EXPECT_EQ(r.m_nAwayScore, 1);
    MatchStatisticsInfo info;
    tm.GetMatchStatisticsInfo(info);
    EXPECT_EQ(info.m_nAwayTeam, 40);
    ASSERT_EQ(info.m_HomeGoals.size(), 2u);
    ASSERT_EQ(info.m_AwayGoals.size(), 1u);
    EXPECT_EQ(info.m_HomeGoals[1].m_nAssister, 1003);
    EXPECT_EQ(info.m_AwayGoals[0].m_nScorer, 2004);
    EXPECT_EQ(
        info.m_AwayGoals[0].m_Detail[0] | info.m_AwayGoals[0].m_Detail[1] << 8 | info.m_AwayGoals[0].m_Detail[2] << 16,
        700000);                             // the clock
    EXPECT_EQ(m.side(0).m_nGoalRecords, 2);  // unchanged
    m.side(1).m_Cards[25].bRedCard = 1;
    m.side(1).m_Cards[25].nYellowCards = 1;
    m.side(0).m_nInjury[3] = 1;
    std::vector<PlayerCardsInjuryInfo> cards(3);
    tm.GetPlayerCardsInjuryInfo(cards);
    ASSERT_EQ(cards.size(), 52u);
    EXPECT_EQ(cards[51].m_nRed, 1);
    EXPECT_EQ(cards[51].m_nYellow, 1);
    EXPECT_EQ(cards[3].m_nInjury, 1);
    EXPECT_EQ(cards[0].m_nPlayerID, 0xFFFF);
    std::vector<unsigned short> scores;
    tm.GetPlayerScore(scores);
    ASSERT_EQ(scores.size(), 52u);
    EXPECT_EQ(scores[0], 570);   // a winner's member
    EXPECT_EQ(scores[26], 550);  // a loser's, clamped
}
