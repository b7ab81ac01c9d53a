// The tackles and the falls over hand-made key-frame records: when a defender may tackle, what the
// tackle does to ball and owner, and how long each fall lasts.
#include <gtest/gtest.h>
#include "TacklesFixture.h"
#include "game/ai/FootBall.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"

namespace {

class TackleStates : public kvtest::Tackles {
protected:
    void SetUp() override {
        Tackles::SetUp();
        // A standing tackle meets a ball 1000 ahead two ticks on; its window lasts to tick 4.
        Record(146, 2, 4, 1000);
        Record(216, 2, 4, 1000);
        Ticks(146, 8);
        defender = Put(1, 5, 0, 0, 4);
    }
    // The owner at (x, z) going dir with the ball at (bx, bz).
    CPlayer* Owner(int x, int z, int dir, int bx, int bz) {
        CPlayer* o = Put(0, 9, x, z, dir);
        m.ball()->PutDownFootball(bx, bz);
        o->GetBall();
        See(o), See(defender);
        return o;
    }
    CPlayer* defender = nullptr;
};

}  // namespace

// An owner running his way with the ball ahead is not tackled from behind; one standing over the ball to
// shield it is (else a presser at his back and he stand locked together for good).
TEST_F(TackleStates, NobodyTacklesFromBehindAnOwnerRunningHisWayWithTheBallAhead) {
    struct Case {
        int ownerDir;
        bool runs, tackles;
    } cases[] = {{4, true, false}, {5, true, false}, {12, true, true}, {0, true, true}, {4, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ownerDir) + (c.runs ? " running" : " standing"));
        kvtest::ScriptedRandom draws;
        draws.AllowMore();
        defender->SetState(PLAYER_STATE_WAIT, nullptr);
        CPlayer* o = Owner(1200, 300, c.ownerDir, 1800, 0);
        if (c.runs) {
            CVectorHelper vh;
            o->m_Status.vVelocity = vh.Vec3FromDirAndLen(400, c.ownerDir);
        }
        EXPECT_TRUE(defender->CanTackle());
        EXPECT_EQ(defender->CheckForTackleAction(), c.tackles);
        EXPECT_EQ(defender->m_Status.nState, c.tackles ? PLAYER_STATE_TACKLE : PLAYER_STATE_WAIT);
    }
}

TEST_F(TackleStates, ADefenderTacklesOnlyAnOpponentsBallAndNeverAKeepersHands) {
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    CPlayer* o = Owner(2000, 0, 12, 1500, 0);
    EXPECT_TRUE(defender->CanTackle());
    EXPECT_TRUE(defender->CanSlideTackle());
    CPlayer* mate = Put(1, 6, 2000, 2000, 12);
    mate->GetBall();
    EXPECT_FALSE(defender->CanTackle());
    EXPECT_FALSE(defender->CanSlideTackle());
    EXPECT_FALSE(defender->CheckForTackleAction());
    // A keeper with the ball in his hands: no standing tackle.
    CPlayer* keeper = Put(0, 0, 2000, 0, 12);
    keeper->GetBall();
    m.ball()->SetCapture(keeper);
    EXPECT_FALSE(defender->CanTackle());
    EXPECT_TRUE(defender->CanSlideTackle());
    m.ball()->ReleaseCapture();
    o->GetBall();
    m.teams()->SetMatchState(MATCH_STATE_THROWIN, &m.side(0), 0, 0);
    EXPECT_FALSE(defender->CanTackle());
    EXPECT_FALSE(defender->CanSlideTackle());
}

// Running on (RUNON) toward an owner he may not contest for the ball at his feet (not pressing, or
// farther from the ball than the owner), a defender still tackles him when the tackle fits.
TEST_F(TackleStates, ARunningDefenderTacklesAnOwnerHeMayNotContest) {
    for (int command : {PLAYER_COMMAND_WAIT, PLAYER_COMMAND_PRESS}) {
        SCOPED_TRACE(command);
        kvtest::ScriptedRandom draws;
        draws.AllowMore();
        defender->m_Status.vPos = defender->m_Status.vPrevPos = M3DXVector3();
        defender->m_Status.nCommand = static_cast<uint8_t>(command);
        _RunOnStartParam run = {4, M3DXVector3(), 0, 0, M3DXVector3(), M3DXVector3()};
        defender->SetState(PLAYER_STATE_RUNON, &run);
        // The owner nearer the ball than he is, coming at him.
        Owner(1200, 300, 12, 1800, 0);
        defender->m_pCurState->Update();
        EXPECT_EQ(defender->m_Status.nState, PLAYER_STATE_TACKLE);
    }
}

TEST_F(TackleStates, ATackleWithoutFramesTakesItsWholeWayAndTurnAtOnce) {
    EXPECT_EQ(TackleShared::TurnPerTick(2, 0), 8192);
    EXPECT_EQ(TackleShared::TurnPerTick(2, -1), 8192);
    EXPECT_EQ(TackleShared::TurnPerTick(2, 4), 2048);
    struct Case {
        int run;
        M3DXVector3 velocity;
    } cases[] = {{0, M3DXVector3(3000, 0, -900)}, {-1, M3DXVector3(3000, 0, -900)}, {3, M3DXVector3(1000, 0, -300)}};
    for (const Case& c : cases) {
        kvtest::ScriptedRandom draws;
        draws.AllowMore();
        Record(146, 0, 4, 1000).nRunFrames = static_cast<int16_t>(c.run);
        _TackleStartParam start = {146, 4, 2, M3DXVector3(3000, 0, -900), 0, 1000};
        defender->SetState(PLAYER_STATE_TACKLE, &start);
        EXPECT_EQ(defender->m_Status.vVelocity.x, c.velocity.x) << c.run;
        EXPECT_EQ(defender->m_Status.vVelocity.z, c.velocity.z) << c.run;
    }
}

TEST_F(TackleStates, ATackleThatReachesTheBallWinsItAndTheOwnerStumblesAfterIt) {
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    // He comes in from the owner's side: a ball won that way is never a foul.
    CPlayer* o = Owner(1000, -800, 8, 1000, 0);
    _TackleStartParam start = {146, 4, 0, M3DXVector3(), 0, 1000};
    defender->SetState(PLAYER_STATE_TACKLE, &start);
    for (int i = 0; i < 30 && defender->m_Status.nState == PLAYER_STATE_TACKLE; ++i) defender->m_pCurState->Update();
    EXPECT_TRUE(defender->m_StateTackle.m_bTouched);
    EXPECT_EQ(m.ss().nMatchState, MATCH_STATE_PLAY);
    EXPECT_EQ(defender->m_Status.nState, PLAYER_STATE_RUNTO);  // after the ball he pushed on
    EXPECT_EQ(m.ss().pBallOwner, nullptr);
    EXPECT_EQ(m.ball()->m_nState, FOOTBALL_REFLECT);
    EXPECT_EQ(m.ball()->m_nKickParam[0], 7200);  // pushed on ahead of him
    EXPECT_EQ(o->m_Status.nCommand, PLAYER_COMMAND_LOSEBALLINERTIA);
    EXPECT_EQ(o->m_CmdLoseBallInertia.m_Param.pOther, defender);
    EXPECT_EQ(o->m_CmdLoseBallInertia.m_Param.bTouched, 1);
    EXPECT_EQ(o->m_Status.nState, PLAYER_STATE_FOOL);
    EXPECT_TRUE(m.log.Has("sound commentary 28 0") || m.log.Has("sound commentary 29 0"));
}

TEST_F(TackleStates, ATackleThatMeetsNothingStandsForItsRecoveryThenGoesForTheBall) {
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    Owner(9000, 0, 12, 8000, 0);
    _TackleStartParam start = {146, 4, 0, M3DXVector3(), 0, 1000};
    defender->SetState(PLAYER_STATE_TACKLE, &start);
    int untilRecovery = 0;
    while (!defender->m_StateTackle.m_bRecovery && untilRecovery < 40) {
        defender->m_pCurState->Update();
        ++untilRecovery;
    }
    ASSERT_TRUE(defender->m_StateTackle.m_bRecovery);
    EXPECT_EQ(defender->m_Status.nBehavior, 0);
    EXPECT_TRUE(m.log.Has("sound commentary 111 0") || m.log.Has("sound commentary 112 0"));
    m.ss().pBallOwner->LoseBall();
    Update(defender, 40);
    EXPECT_EQ(defender->m_Status.nState, PLAYER_STATE_RUNTO);
}

namespace {

class Falls : public kvtest::Tackles {
protected:
    void SetUp() override {
        Tackles::SetUp();
        p = Put(0, 5, 0, 0, 4);
        // Behind him going his way: a fall after a ball touched first is never a foul from there.
        tackler = Put(1, 5, -2000, 0, 4);
        for (int b : {0, 17, 134, 135, 136, 137, 138, 187, 188, 189, 208, 209}) Ticks(b, 10);
    }
    void Fool(int reaction) {
        _FoolCmdParam rec = {0, tackler, 1, reaction, 1, 4, 0};  // the ball touched first
        p->SetCommand(PLAYER_COMMAND_FOOL, &rec);
    }
    CPlayer* p = nullptr;
    CPlayer* tackler = nullptr;
};

}  // namespace

TEST_F(Falls, EachReactionPlaysItsFallAtItsSpeedForItsTime) {
    p->m_pAbility[4] = 60;
    struct Case {
        int reaction, behavior, speed, ticks;
    } cases[] = {
        {FOOL_DODGE, 136, 150, 9},
        {FOOL_STAGGER_RUN, 137, 350, 9},
        {FOOL_STAGGER_SPRINT, 137, 490, 9},
        {FOOL_STAND, 0, 0, 30},
        {FOOL_SLOW_DOWN, 17, 300, 9},
        {FOOL_WALL_SHORT, 187, 0, 18},
        {FOOL_WALL_SHORT_MIRRORED, 188, 0, 18},
        {FOOL_WALL_JUMP, 189, 0, 9},
    };
    for (const Case& c : cases) {
        kvtest::ScriptedRandom draws;
        draws.AllowMore();
        p->m_Status.nTargetSpeed = 0;
        Fool(c.reaction);
        EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_FOOL) << c.reaction;
        EXPECT_EQ(p->m_Status.nBehavior, c.behavior) << c.reaction;
        EXPECT_EQ(p->m_Status.nTargetSpeed, c.speed) << c.reaction;
        EXPECT_EQ(p->m_StateFool.m_nDuration, c.ticks) << c.reaction;
    }
}

TEST_F(Falls, TheWallNeverEndsAndItsPlayersStartAtTheirOwnKeyFrame) {
    kvtest::ScriptedRandom draws{{0, 15, 7}};
    Fool(FOOL_WALL);
    EXPECT_EQ(p->m_Status.nBehavior, 187);
    EXPECT_EQ(p->m_Anim.nClock, 7 * 1024 * 3 / 4);
    for (int i = 0; i < 500; ++i) {
        p->UpdateState();
        p->UpdateCommand();
    }
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_FOOL);
    EXPECT_FALSE(p->m_StateFool.IsComplete());
    EXPECT_EQ(p->m_Status.nCommand, PLAYER_COMMAND_FOOL);
}

TEST_F(Falls, AStumbleEndsOnTheGroundAQuarterTurnedThenGetsUpOrLiesInjured) {
    Ticks(138, 12);
    for (int injured : {0, 1}) {
        kvtest::ScriptedRandom draws;
        draws.AllowMore();
        m.Play();
        p->m_bInjured = injured;
        p->m_Status.nDirection = 4, p->m_Status.nFacing = 0x4000;
        Fool(FOOL_STUMBLE);
        EXPECT_EQ(p->m_Status.nBehavior, 134);
        Update(p, 9 * 2);
        EXPECT_EQ(p->m_Status.nBehavior, injured ? 209 : 138) << injured;
        EXPECT_EQ(p->m_Status.nDirection, 0) << injured;
        EXPECT_EQ(p->m_StateFool.m_nDuration, 12 - 5);
        Update(p, 100);
        EXPECT_TRUE(p->m_StateFool.IsComplete());
        EXPECT_EQ(p->m_Status.nDirection, 0);
    }
}

TEST_F(Falls, OnlyAManStillOnHisFeetCanBeKnockedDownAgain) {
    struct Case {
        int reaction;
        bool anyFool, again;
    } cases[] = {
        {FOOL_STAND, true, true},        {FOOL_SLOW_DOWN, true, true}, {FOOL_STAGGER, true, false},
        {FOOL_STAGGER_RUN, true, false}, {FOOL_STAND, false, false},   {FOOL_SLOW_DOWN, false, false},
    };
    for (const Case& c : cases) {
        kvtest::ScriptedRandom draws;
        draws.AllowMore();
        m.Play();
        Fool(c.reaction);
        ASSERT_EQ(p->m_Status.nCommand, PLAYER_COMMAND_FOOL);
        TackleShared::KnockDown(*p, *tackler, 0, 0, 0, c.anyFool);
        // A knock-down the referee whistles is followed at once by the reaction to the stoppage.
        int given = p->m_Status.nCommand == PLAYER_COMMAND_EMOTION ? p->m_Status.nPrevCommand : p->m_Status.nCommand;
        EXPECT_EQ(given, c.again ? PLAYER_COMMAND_LOSEBALLINERTIA : PLAYER_COMMAND_FOOL)
            << c.reaction << " " << c.anyFool;
    }
}

TEST_F(Falls, AManTurningWithTheBallStaggersOnceTheTurnEnds) {
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    p->SetState(PLAYER_STATE_TURNONWITHBALL, nullptr);
    p->m_pCurState->SetComplete(false);
    _LoseBallInertiaCmdParam rec = {0, tackler, 1, 0};
    p->SetCommand(PLAYER_COMMAND_LOSEBALLINERTIA, &rec);
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_TURNONWITHBALL);
    p->UpdateCommand();
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_TURNONWITHBALL);
    p->m_pCurState->SetComplete(true);
    tackler->GetBall();
    p->UpdateCommand();
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_FOOL);
    EXPECT_EQ(p->m_StateFool.m_Param.nReaction, FOOL_STAGGER_FAST);
    EXPECT_EQ(p->m_StateFool.m_pOther, tackler);
    // The command gives up after its 40 frames, whatever the fall does.
    for (int i = 0; i < CPlayerCmd_LoseBallInertia::FRAMES; ++i) p->m_CmdLoseBallInertia.UpdateCommand();
    EXPECT_TRUE(p->m_CmdLoseBallInertia.IsComplete());
}
