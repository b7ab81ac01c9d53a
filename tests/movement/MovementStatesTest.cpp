/*
 * Checks how the players' commands and states hand over to one another on a pitch cleared of
 * everybody but the players a test places. A command such as run, turn or wait leads to a state,
 * and the state moves the man, turns him and picks his behaviour; a run is paused while a turn
 * takes its place and goes on when the turn ends. Some tests set a state directly and read the
 * result at once, others give a command and run whole match updates until it changes.
 */
#include <gtest/gtest.h>
#include "PlacedPlayers.h"
#include "ScriptedRandom.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Player.h"
#include "game/ai/VectorHelper.h"

using MovementStates = kvtest::PlacedPlayers;

// Place has already turned him to direction 4, so the turn has nothing to cover and completes
// inside SetState itself. No update is run: all that the expectations see happened within that one
// call.
TEST_F(MovementStates, ATurnToTheCurrentDirectionEndsInItsStartAndResumesTheRun) {
    CPlayer* p = Place(0, 5, 0, 0, 4);
    _RunToStartParam run = {RUNTO_BY_GAIT, 0, 1, M3DXVector3(30000, 0, 0), 1};
    p->SetState(PLAYER_STATE_RUNTO, &run);
    ASSERT_EQ(p->m_Status.nState, PLAYER_STATE_RUNTO);
    // The run is paused by hand, as no command is driving it here; the last expectation can then
    // show that the end of the turn lifts the pause.
    p->m_StateRunTo.PauseState();
    _TurnOnStartParam turn = {4, PLAYER_STATE_RUNTO, 0};
    p->SetState(PLAYER_STATE_TURNON, &turn);
    EXPECT_TRUE(p->m_StateTurnOn.IsComplete());
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_RUNTO);
    EXPECT_EQ(p->m_Status.nPrevState, PLAYER_STATE_TURNON);
    EXPECT_FALSE(p->m_StateRunTo.m_bPaused);
}

TEST_F(MovementStates, ARunToHisOwnSpotIsDoneAtOnce) {
    CPlayer* p = Place(0, 5, 1234, -567, 4);
    // The 900 in y does not count as distance: he already stands at this x and z, and the stored
    // destination has its y set to 0.
    _RunToStartParam run = {RUNTO_BY_GAIT, 0, 1, M3DXVector3(1234, 900, -567), 1};
    p->SetState(PLAYER_STATE_RUNTO, &run);
    EXPECT_TRUE(p->m_StateRunTo.IsComplete());
    EXPECT_EQ(p->m_Status.vDest, M3DXVector3(1234, 0, -567));
}

TEST_F(MovementStates, ARunBehindHimTurnsFirstThenRunsAndStopsOnThePoint) {
    // Direction 4 faces +x and the point lies toward -x, direction 12, so he starts with his back
    // to it.
    CPlayer* p = Place(0, 5, 0, 0, 4);
    _RunToCmdParam run = {0, 0, 1, M3DXVector3(-20000, 0, 0)};
    p->SetCommand(PLAYER_COMMAND_RUNTO, &run);
    Run(1);
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_TURNON);
    EXPECT_TRUE(p->m_StateRunTo.m_bPaused);
    bool ran = false;
    // The 120 updates are only a bound: a run that never finishes fails the expectations below
    // instead of hanging the test.
    for (int i = 0; i < 120 && p->m_Status.nCommand == PLAYER_COMMAND_RUNTO; ++i) {
        Run(1);
        ran = ran || p->m_Status.nState == PLAYER_STATE_RUNTO;
    }
    EXPECT_TRUE(ran);
    EXPECT_EQ(p->m_Status.vPos, M3DXVector3(-20000, 0, 0));
    EXPECT_EQ(p->m_Status.nDirection, 12);
    EXPECT_EQ(p->m_Status.nTargetSpeed, 0);
    EXPECT_EQ(p->m_Status.nCommand, PLAYER_COMMAND_WAIT);
}

TEST_F(MovementStates, TurningStandingAndRunning) {
    // Standing, a quarter turn is animated: TURN90 to the right, mirrored.
    CPlayer* p = Place(0, 5, 0, 0, 0);
    int right = 4;
    p->SetCommand(PLAYER_COMMAND_TURNON, &right);
    Run(1);
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_TURNON);
    EXPECT_EQ(p->m_Status.nBehavior, 19);
    for (int i = 0; i < 60 && p->m_Status.nCommand == PLAYER_COMMAND_TURNON; ++i) Run(1);
    EXPECT_EQ(p->m_Status.nDirection, 4);
    // A facing is the direction shifted left by 12 bits: 4 x 4096 = 0x4000.
    EXPECT_EQ(p->m_Status.nFacing, 0x4000);
    // The animation itself turned him the quarter: while its last key is still on, the renderer and
    // the replay draw him with the facing he turned from, not the one he snapped to.
    const _PlayerAnimBlock& anim = p->m_Anim;
    ASSERT_TRUE(anim.FacingOverride.bPending);
    EXPECT_EQ(anim.FacingOverride.nFacing, 0);
    EXPECT_EQ(anim.FacingOverride.nAction, CAnimationManager::GetPlayerActionFromBehavior(19));
    // 0x1234 is a marker: the recorded frame can show 0 only if the pending override replaces it.
    // The action is set to the override's own so that the two match.
    p->m_Anim.nRenderFacing = 0x1234;
    p->m_Anim.nAction = anim.FacingOverride.nAction;
    _ReplayInfo_OneFrame frame;
    m.ai.m_pAnimationManager->StorageReplayInfo_OneFrame(&frame);
    EXPECT_EQ(frame.Player[5].nFacing, 0);
    // Running, two steps is a running turn in the run cycle, four ticks long.
    CPlayer* q = Place(0, 6, 0, 20000, 4);
    _RunToCmdParam run = {0, 0, 1, M3DXVector3(60000, 0, 20000)};
    q->SetCommand(PLAYER_COMMAND_RUNTO, &run);
    // He has to be in his run before the turn is asked for; from standing, the turn would be
    // animated as above.
    Run(10);
    ASSERT_EQ(q->m_Status.nState, PLAYER_STATE_RUNTO);
    int two = 6;
    q->SetCommand(PLAYER_COMMAND_TURNON, &two);
    Run(1);
    EXPECT_EQ(q->m_Status.nState, PLAYER_STATE_TURNON);
    EXPECT_EQ(q->m_Status.nBehavior, 2);
    EXPECT_EQ(q->m_StateTurnOn.m_nLength, 4);
    EXPECT_FALSE(q->m_StateTurnOn.m_bAnimated);
    for (int i = 0; i < 10 && q->m_Status.nCommand == PLAYER_COMMAND_TURNON; ++i) Run(1);
    EXPECT_EQ(q->m_Status.nDirection, 6);
}

TEST_F(MovementStates, SetPieceOpponentsKeepTheirDistanceAndEverybodyStaysOnThePitch) {
    CPlayer* taker = Place(0, 9, 0, 0, 4);
    CPlayer* rival = Place(1, 4, 10000, 0, 12);
    m.ball()->PutDownFootball(0, 0);
    m.ss().nMatchState = MATCH_STATE_FREEKICK;
    m.ss().nPlacementState = PLACEMENT_PREPARE;
    m.ss().pSetPieceTaker = taker;
    rival->CheckRunOnRange();
    // He is moved out along the line from the ball through his own spot, from 10000 to 22400.
    EXPECT_EQ(rival->m_Status.vPos, M3DXVector3(22400, 0, 0));
    // A team-mate of the taker is not moved.
    CPlayer* mate = Place(0, 8, 5000, 0, 4);
    mate->CheckRunOnRange();
    EXPECT_EQ(mate->m_Status.vPos, M3DXVector3(5000, 0, 0));
    // The pitch's bounds.
    rival->m_Status.vPos = M3DXVector3(200000, 0, -100000);
    // x and z are limited separately and keep their signs: 200000 comes back to 137728 and -100000
    // to -88576.
    rival->CheckRunOnRange();
    EXPECT_EQ(rival->m_Status.vPos, M3DXVector3(137728, 0, -88576));
}

TEST_F(MovementStates, NobodyCrossesThePenaltyLineTowardTheBallsGoal) {
    CPlayer* p = Place(0, 7, 85000, 0, 4);
    m.ball()->PutDownFootball(104960, 0);
    m.ss().nMatchState = MATCH_STATE_PENALTY;
    m.ss().nPrevPlacementState = PLACEMENT_READY;
    _RunOnStartParam run = {4, M3DXVector3(), 0, 0, M3DXVector3(), M3DXVector3()};
    p->SetState(PLAYER_STATE_RUNON, &run);
    for (int i = 0; i < 40; ++i) {
        p->UpdateState();
        p->UpdatePosition();
        // The step is taken before the check, so a little ground past the line is allowed here;
        // the check that follows must bring him back to 92160.
        EXPECT_LE(p->m_Status.vPos.x, 92160 + 2000);
        p->m_StateRunOn.CheckOutOfForbiddenWhenPenalty();
        EXPECT_LE(p->m_Status.vPos.x, 92160);
        // The run is started again whenever it ends, so that he keeps pressing against the line
        // for all 40 rounds.
        if (p->m_Status.nState != PLAYER_STATE_RUNON) p->SetState(PLAYER_STATE_RUNON, &run);
    }
    // The upper limits alone would also hold for a man who never moved; this shows that he covered
    // the 7160 from 85000 and was held there.
    EXPECT_EQ(p->m_Status.vPos.x, 92160);
}

// The behaviour is 217 plus the number drawn, so 2 gives 219 and 4 gives 221. One player must
// start before the other, or there would be no partner's exercise to avoid.
TEST_F(MovementStates, TheWarmUpPairNeverShowsTheSameExercise) {
    CPlayer* a = Place(0, 10, 0, 0, 4);
    CPlayer* b = Place(0, 9, 3000, 0, 12);
    {
        kvtest::ScriptedRandom draws({{0, 5, 2}});
        a->SetState(PLAYER_STATE_WARMUP, nullptr);
    }
    EXPECT_EQ(a->m_Status.nBehavior, 219);
    {
        // The same as his partner's is drawn again.
        kvtest::ScriptedRandom draws({{0, 5, 2}, {0, 5, 4}});
        b->SetState(PLAYER_STATE_WARMUP, nullptr);
    }
    EXPECT_EQ(b->m_Status.nBehavior, 221);
    EXPECT_NE(a->m_Anim.nAction, b->m_Anim.nAction);
    {
        // At the end of his exercise: neither his own again nor his partner's.
        kvtest::ScriptedRandom draws({{0, 5, 4}, {0, 5, 2}, {0, 5, 0}});
        // A draw of 4 would repeat his own 221 and 2 his partner's 219, so both are passed over
        // and 0 gives 217.
        for (int i = 0; i < b->m_StateWarmUp.m_nLimit; ++i) b->m_StateWarmUp.Update();
    }
    EXPECT_EQ(b->m_Status.nBehavior, 217);
    // Reaching the limit begins another exercise within the same state; it does not complete the
    // warm-up.
    EXPECT_FALSE(b->m_StateWarmUp.IsComplete());
}

TEST_F(MovementStates, AWaitWithoutFramesIsCompleteAtOnceYetStillWaits) {
    CPlayer* p = Place(0, 5, 0, 0, 4);
    _RunToStartParam run = {RUNTO_BY_GAIT, 0, 1, M3DXVector3(40000, 0, 0), 1};
    p->SetState(PLAYER_STATE_RUNTO, &run);
    p->SetCommand(PLAYER_COMMAND_WAIT, nullptr);
    EXPECT_TRUE(p->m_CmdWait.IsComplete());
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_RUNTO);  // the run goes on until it ends
    int frames = 3;
    p->SetCommand(PLAYER_COMMAND_WAIT, &frames);
    EXPECT_FALSE(p->m_CmdWait.IsComplete());
    // With the run marked complete, the next update of the wait command can put him into the wait
    // state.
    p->m_StateRunTo.SetComplete(true);
    p->m_CmdWait.UpdateCommand();
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_WAIT);
    // Three frames counted down past zero, then the wait ends.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(p->m_CmdWait.IsComplete()) << i;
        p->m_CmdWait.UpdateCommand();
    }
    EXPECT_TRUE(p->m_CmdWait.IsComplete());
}
