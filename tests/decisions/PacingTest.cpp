// When the computer's ball owner decides: the rest after a kick, the gap between positional choices,
// the decision delay both sides share, the clearance that ignores it, the kick-off's first updates and
// what difficulty 0 takes away.
#include <gtest/gtest.h>
#include "DecisionsFixture.h"

namespace {

using kvtest::Decisions;
using kvtest::ScriptedRandom;

// An owner alone in his own half with a team-mate 25,000 ahead: the pass scores 500 and keeping the
// ball 20, so a positional choice draws over 520.
class Pacing : public Decisions {
protected:
    void SetUp() override {
        Decisions::SetUp();
        me = Put(0, 9, -30000, 0);
        mate = Put(0, 8, -5000, 0);
    }
    // The draws of a choice that falls on the pass; at difficulty 0 also the draw that lets it go.
    void PlanPass(ScriptedRandom& draws, int difficulty) {
        draws.Plan(0, 520, 0);
        draws.Plan(0, 500, 100);
        if (difficulty == 0) draws.Plan(0, 10000, 5000);
    }
    CPlayer* me = nullptr;
    CPlayer* mate = nullptr;
};

TEST_F(Pacing, AfterAKickThePoolRestsUntilItsWaitCounterPassesThirty) {
    Own(me);
    {
        ScriptedRandom draws;
        PlanPass(draws, 2);
        Pool(0).Update();
    }
    ASSERT_EQ(Pool(0).m_bActionTaken, 1);
    EXPECT_EQ(me->m_Status.nState, PLAYER_STATE_SHORTPASS);
    EXPECT_EQ(Pool(0).m_nUpdateMark, 1000);
    EXPECT_EQ(Pool(0).m_nLastDecisionKind, CPU_DECISION_SHORT_PASS);
    ScriptedRandom none;
    for (int i = 1; i <= 31; ++i) {
        Pool(0).Update();
        ASSERT_EQ(Pool(0).m_bActionTaken, 1) << i;
    }
    Pool(0).Update();
    EXPECT_EQ(Pool(0).m_bActionTaken, 0);
}

TEST_F(Pacing, PositionalChoicesComeSixtyUpdatesApartAndAgainRightAfterARestart) {
    Own(me);
    struct Case {
        int mark, updates;
        bool chooses;
    } cases[] = {
        {500, 559, false},
        {500, 560, true},
        {600, 559, true},  // a mark ahead: the state began again
        {30, 40, true},    // early in a state the mark is forgotten
    };
    for (const Case& c : cases) {
        Pool(0).m_nUpdateMark = c.mark;
        m.ss().nMatchStateUpdates = c.updates;
        ScriptedRandom draws;
        if (c.chooses) {
            draws.Plan(0, 520, 520);  // past every option: nothing chosen
        }
        EXPECT_EQ(Pool(0).CheckPosition(), 0) << c.mark << " " << c.updates;
        EXPECT_EQ(draws.Draws(), c.chooses ? 1 : 0) << c.mark << " " << c.updates;
    }
}

TEST_F(Pacing, AComputerPassAtLowDifficultyHoldsBackBothSidesUntilANewOwnerIsAdded) {
    struct Case {
        int difficulty, delay;
    } cases[] = {{0, 80}, {1, 60}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        SetUp();
        Difficulty(c.difficulty);
        // The other side's man is a member already when this side's owner passes.
        CPlayer* other = Put(1, 7, 60000, 40000);
        Pool(1).Add(other->m_nPosIndex);
        Own(me);
        {
            ScriptedRandom draws;
            PlanPass(draws, c.difficulty);
            Pool(0).Update();
        }
        ASSERT_EQ(Pool(0).m_bActionTaken, 1);
        EXPECT_EQ(CDribblePool::nDecisionDelayFrames, c.delay);
        // He wins the ball: while the delay runs he makes no positional choice.
        m.ss().pBallOwner = other;
        {
            ScriptedRandom draws;
            if (c.delay == 0) draws.Plan(0, 20, 20);
            Pool(1).Update();
        }
        EXPECT_EQ(CDribblePool::nDecisionDelayFrames, c.delay == 0 ? 0 : c.delay - 1);
        Pool(0).Add(mate->m_nPosIndex);
        EXPECT_EQ(CDribblePool::nDecisionDelayFrames, 0);
    }
}

TEST_F(Pacing, ADelayBelowZeroKeepsCountingDownAndBlocksEveryPositionalChoice) {
    Own(me);
    CDribblePool::nDecisionDelayFrames = -1;
    ScriptedRandom none;
    for (int i = 0; i < 100; ++i) Pool(0).Update();
    EXPECT_EQ(CDribblePool::nDecisionDelayFrames, -101);
    EXPECT_EQ(me->m_Status.nCommand, PLAYER_COMMAND_DRIBBLE);
}

TEST_F(Pacing, AnOwnerPinnedDeepInHisHalfClearsTheBallWhileTheDelayRuns) {
    CPlayer* deep = Put(0, 4, -100000, 55000);
    Put(1, 5, -105000, 55000);  // behind him: the way ahead stays open
    Own(deep);
    CDribblePool::nDecisionDelayFrames = 80;
    CDribblePool::nDribbleDirChangeDelayFrames = 40;
    ScriptedRandom none;
    Pool(0).Update();
    EXPECT_EQ(Pool(0).m_bActionTaken, 1);
    EXPECT_EQ(deep->m_Status.nState, PLAYER_STATE_LONGPASS);
    EXPECT_EQ(CVectorHelper::DirFromCoordinate(deep->m_StateLongPass.m_Kick.vTarget.x - deep->m_Status.vPos.x,
                                               deep->m_StateLongPass.m_Kick.vTarget.z - deep->m_Status.vPos.z),
              4);
    EXPECT_EQ(CDribblePool::nDecisionDelayFrames, 0);
    EXPECT_EQ(CDribblePool::nDribbleDirChangeDelayFrames, 0);
}

TEST_F(Decisions, InTheKickOffsFirstUpdatesTheOwnerStandsAndATeamMateBehindTheBallIsTheChoice) {
    CPlayer* me = Own(Put(0, 10, 0, 0));
    CPlayer* near = Put(0, 9, -20000, 5000);
    Put(0, 2, -70000, 0);
    Refresh();
    m.ss().nPrevMatchState = MATCH_STATE_KICKOFF;
    m.ss().nMatchStateUpdates = 10;
    {
        ScriptedRandom none;
        Pool(0).DoDribble();
        EXPECT_EQ(me->m_Status.nCommand, PLAYER_COMMAND_WAIT);
    }
    {
        // Both back passes score nothing of their own: 50 x 256 for the near one, 50 x 16 for the far
        // one, each quartered as a pass back from the attacking half (the far one halved again); the
        // owner keeps the ball at 80. The total tells the scores apart.
        ScriptedRandom draws;
        draws.Plan(0, 3200 + 100 + 80, 100);
        draws.Plan(0, 3200, 3000);
        ASSERT_EQ(Pool(0).CheckPosition(), 1);
    }
    EXPECT_EQ(Pool(0).m_CurDecision.nKind, CPU_DECISION_SHORT_PASS);
    EXPECT_EQ(Pool(0).m_CurDecision.pTarget, near);
    EXPECT_EQ(Pool(0).m_CurDecision.nScore, 3200);
    // From the thirtieth update he dribbles again.
    m.ss().nMatchStateUpdates = 30;
    ScriptedRandom none;
    Pool(0).DoDribble();
    EXPECT_EQ(me->m_Status.nCommand, PLAYER_COMMAND_DRIBBLE);
}

TEST_F(Pacing, AtDifficultyZeroHalfThePassesAreLetGoAndTheOwnerDribblesOn) {
    Difficulty(0);
    Own(me);
    ScriptedRandom draws;
    draws.Plan(0, 520, 0);
    draws.Plan(0, 500, 100);
    draws.Plan(0, 10000, 5001);
    Pool(0).Update();
    EXPECT_EQ(Pool(0).m_bActionTaken, 0);
    EXPECT_EQ(me->m_Status.nCommand, PLAYER_COMMAND_DRIBBLE);
    EXPECT_EQ(Pool(0).m_CurDecision.nKind, CPU_DECISION_DRIBBLE);
    EXPECT_EQ(Pool(0).m_CurDecision.nScore, 0);
    EXPECT_EQ(CDribblePool::nDecisionDelayFrames, 0);
}

TEST_F(Pacing, AtDifficultyZeroTheOwnerNeverSprintsNorPlaysAThroughPass) {
    for (int difficulty : {2, 0}) {
        SCOPED_TRACE(difficulty);
        SetUp();
        Difficulty(difficulty);
        Own(me);
        ScriptedRandom draws;
        draws.Plan(0, 520, 520);
        Pool(0).Update();
        EXPECT_EQ(Pool(0).m_bSprint, difficulty == 0 ? 0 : 1);
        EXPECT_EQ(me->m_CmdDribble.m_Param.bSprint, difficulty == 0 ? 0 : 1);
    }
    for (int difficulty : {2, 0}) {
        SCOPED_TRACE(difficulty);
        SetUp();
        Difficulty(difficulty);
        Own(Put(0, 9, 40000, 0));
        Put(1, 2, 125000, 60000);  // holds the offside line deep
        CPlayer* runner = Put(0, 8, 60000, 10000);
        Refresh();
        ScriptedRandom none;
        M3DXVector3 dest;
        int score = Pool(0).GetThroughPassScore(runner, &dest);
        if (difficulty == 0)
            EXPECT_EQ(score, 0);
        else
            EXPECT_GT(score, 0);
    }
}

}  // namespace

namespace {

TEST_F(Decisions, AnOwnerWithNoWayFreeGoesBackToHisDefaultCommandOnceHisDribbleHasEnded) {
    CPlayer* me = Own(Put(0, 9, 0, 0));
    Put(1, 5, 5000, 0);   // ahead: three directions either side
    Put(1, 6, -5000, 0);  // behind: five either side
    Refresh();
    ASSERT_EQ(Pool(0).CheckAvailDribbleDir(nullptr), 0);
    _DribbleCmdParam start = {0, M3DXVector3(20000, 0, 0)};
    me->SetCommand(PLAYER_COMMAND_DRIBBLE, &start);
    me->m_pCurCommand->SetComplete(true);
    // Still turning: he is left as he is.
    me->SetState(PLAYER_STATE_TURNON, nullptr);
    me->m_pCurState->SetComplete(false);
    ScriptedRandom none;
    Pool(0).DoDribble();
    EXPECT_EQ(me->m_Status.nCommand, PLAYER_COMMAND_DRIBBLE);
    me->m_pCurState->SetComplete(true);
    Pool(0).DoDribble();
    EXPECT_EQ(me->m_Status.nCommand, PLAYER_COMMAND_WAIT);
}

}  // namespace

namespace {

TEST_F(Decisions, AnOwnerInTheBoxWhoseShotFindsTheBallOutOfReachGoesOnToIt) {
    CPlayer* me = Own(Put(0, 9, 105000, 0));
    BallAt(110000, 0);
    Refresh();
    ScriptedRandom none;
    Pool(0).Update();
    EXPECT_EQ(Pool(0).m_bActionTaken, 0);
    EXPECT_GT(Pool(0).m_nShootHigh - Pool(0).m_nShootLow, 1800);
    EXPECT_EQ(me->m_Status.nCommand, PLAYER_COMMAND_DRIBBLE);
    EXPECT_EQ(me->m_CmdDribble.m_Param.vDest, M3DXVector3(110000, 0, 0));
}

}  // namespace

namespace {

TEST_F(Decisions, AnOwnerInTheBoxOutOfShootingRangePlaysOn) {
    CPlayer* me = Own(Put(0, 9, 95000, 40000));
    ASSERT_TRUE(me->IsInForbiddenZone(0));
    ScriptedRandom draws;
    draws.Plan(0, 160, 160);  // keeping the ball is all there is: nothing chosen, he dribbles on
    Pool(0).Update();
    EXPECT_GT(Pool(0).m_nShootHigh - Pool(0).m_nShootLow, 1800);
    EXPECT_EQ(me->m_Status.nCommand, PLAYER_COMMAND_DRIBBLE);
    EXPECT_GT(me->m_CmdDribble.m_Param.vDest.x, 95000);
}

}  // namespace

namespace {

// An owner dribbling freely with nobody near keeps his way, but not over a line: heading for a
// touchline or the goal line he attacks, he turns along it, and his next touch stays in play.
TEST_F(Decisions, AnUnpressedDribblerNearALineTurnsAlongItInsteadOfOverIt) {
    struct Case {
        const char* name;
        int x, z, dir;
        bool keepsWay;
    } cases[] = {
        {"in midfield, heading upfield", 0, 0, 4, true},
        {"by the minus touchline, heading over it", -27000, -83000, 0, false},
        {"by the plus touchline, heading over it", 30000, 80000, 8, false},
        {"by the goal line he attacks, heading over it", 125000, 30000, 4, false},
        {"by the touchline, heading along it", -27000, -83000, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayer* me = Own(Put(0, 9, c.x, c.z, c.dir));
        Pool(0).m_nDribbleMode = CDribblePool::DRIBBLE_FREE;
        kvtest::ScriptedRandom draws;
        draws.AllowMore();
        Pool(0).DoDribble();
        const M3DXVector3 to = Pool(0).m_vDribbleTarget - me->m_Status.vPos;
        const int way = to.x == 0 && to.z == 0 ? -1 : CVectorHelper::DirFromCoordinate(to.x, to.z);
        if (c.keepsWay) {
            EXPECT_EQ(way, c.dir);
        } else {
            EXPECT_NE(way, c.dir);
            // Not toward the line he was heading for.
            CVectorHelper vh;
            const M3DXVector3 out = vh.Vec3FromDirAndLen(4096, c.dir);
            EXPECT_LE(int64_t(out.x) * to.x + int64_t(out.z) * to.z, 0);
        }
    }
}

}  // namespace

namespace {

// An owner standing over the ball by the touchline with an opponent at his back has no way free of
// every mark; shielding it there he and the opponent (who cannot reach the ball round him) would stand
// locked together for good. He takes it on along the line instead.
TEST_F(Decisions, AnOwnerHemmedInByTheTouchlineAndAManAtHisBackTakesTheBallAlongTheLine) {
    CPlayer* me = Own(Put(0, 2, -77500, -83400, 0));
    BallAt(-77690, -84010);
    Put(1, 10, -77150, -82065, 0);
    Refresh();
    ASSERT_EQ(Pool(0).CheckAvailDribbleDir(nullptr), 0);
    me->SetCommand(PLAYER_COMMAND_WAIT, nullptr);
    me->SetState(PLAYER_STATE_WAIT, nullptr);
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    Pool(0).DoDribble();
    EXPECT_EQ(me->m_Status.nCommand, PLAYER_COMMAND_DRIBBLE);
    const M3DXVector3 to = Pool(0).m_vDribbleTarget - me->m_Status.vPos;
    EXPECT_NE(to.x, 0) << "along the line";
    EXPECT_GE(to.z, 0) << "not over it";
}

}  // namespace
