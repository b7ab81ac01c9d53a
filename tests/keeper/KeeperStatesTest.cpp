/*
 * Drives the keeper's save, guard and ball-in-hand states over hand-made records and planned
 * draws, and checks what they decide. Some tests start a state and let the match update until it
 * acts; others set a state's fields and call one of its methods directly, to land on a moment that
 * is hard to reach by running. The guard tests follow one order: start the state, place the ball
 * or its flight, call See, then let the keeper decide. Flights are given in the keeper's own
 * frame, where a growing x runs toward his goal.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include "KeeperFixture.h"
#include "ScriptedRandom.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Input.h"
#include "game/ai/InputManager.h"
#include "game/ai/VectorHelper.h"
#include "system/Keypad.h"

using KeeperStates = kvtest::KeeperFixture;

namespace {
// The keeper's save state on a behaviour, without starting it.
CPlayerState_GK_Save& SaveOf(CPlayer* k, int behavior) {
    // Only the behaviour is written into the start parameter. No save is started, so the caller
    // can ask IsOutOfHandNeeded about one behaviour after another on the same keeper.
    k->m_StateGKSave.m_Param.Info.nBehavior = static_cast<uint8_t>(behavior);
    return k->m_StateGKSave;
}
}  // namespace

// Each row gives a ball speed outside the range where chance decides, so the draw script is left
// empty. The limits move with the ability: 1,900 + c is still held and 2,200 + c is a fumble,
// which gives 2,200 and 2,500 here. The last five behaviours hold a ball of 6,000, far over both
// limits, so for them the behaviour decides and not the speed.
TEST_F(KeeperStates, AnAbleKeeperFumblesOnlyTheFastestBallsAndTheExemptSavesHoldEverything) {
    CPlayer* k = Keeper(1, 133000, 0);
    SetAbility(k, 22, 99);  // c = 300: a fumble from 2,500, held up to 2,200
    struct Case {
        int behavior, speed;
        bool fumbles;
    };
    // clang-format off
    const Case cases[] = {
        {155, 2500, true}, {155, 4000, true}, {155, 2200, false}, {166, 2199, false}, {157, 799, false},
        {151, 6000, false}, {152, 6000, false}, {154, 6000, false}, {165, 6000, false}, {173, 6000, false},
    };
    // clang-format on
    kvtest::ScriptedRandom draws;
    for (const Case& c : cases) EXPECT_EQ(SaveOf(k, c.behavior).IsOutOfHandNeeded(c.speed), c.fumbles) << c.behavior;
}

// Inside the range the chance grows evenly from 0 at the lower limit to 100 at the upper one. The
// two draws, 49 and 50, sit on either side of the 50 worked out below and pin the comparison as
// strictly below.
TEST_F(KeeperStates, BetweenTheTwoLimitsAFumbleIsAChance) {
    CPlayer* k = Keeper(1, 133000, 0);
    SetAbility(k, 22, 99);
    // 2,350: a fumble when the draw is below (2,350 - 300 - 1,900) x 100 / 300 = 50.
    {
        kvtest::ScriptedRandom draws({{0, 100, 49}});
        EXPECT_TRUE(SaveOf(k, 157).IsOutOfHandNeeded(2350));
    }
    {
        kvtest::ScriptedRandom draws({{0, 100, 50}});
        EXPECT_FALSE(SaveOf(k, 157).IsOutOfHandNeeded(2350));
    }
    // A keeper of ability 60 or below (c = 0) holds up to 1,900 and fumbles from 2,200.
    SetAbility(k, 22, 30);
    // With c = 0 both speeds lie exactly on a limit, 0 and 100 in a hundred, so again no draw is
    // planned.
    kvtest::ScriptedRandom draws;
    EXPECT_FALSE(SaveOf(k, 157).IsOutOfHandNeeded(1900));
    EXPECT_TRUE(SaveOf(k, 157).IsOutOfHandNeeded(2200));
}

// A speed of 100 is far under the 2,200 this keeper holds in other saves, so a fumble here can
// come only from the behaviour number. The loop covers 176 to 185 with both ends included.
TEST_F(KeeperStates, LoseDivesAndTheBackHighSaveNeverHoldTheBall) {
    CPlayer* k = Keeper(1, 133000, 0);
    SetAbility(k, 22, 99);
    kvtest::ScriptedRandom draws;
    for (int b = 176; b <= 185; ++b) EXPECT_TRUE(SaveOf(k, b).IsOutOfHandNeeded(100)) << b;
}

// The ball starts 12,000 in front of him and covers 2,600 a sample, so it reaches him in about
// five samples, well inside the 20 updates allowed. It is then expected to be reflected and to
// count as one save for his side.
TEST_F(KeeperStates, ASaveDownPlaysTheBallOffHisBodyAndNeverHoldsIt) {
    // A ball rolling at his feet: the save down (178/179) meets it with the body.
    Record(179, 3, 0, 1200);
    CPlayer* k = Keeper(1, 133000, 0);
    Place(0, 9, 110000, 0, 4);
    Flight(1, FOOTBALL_PASS, M3DXVector3(121000, 0, 600), M3DXVector3(2600, 0, 0), 0);
    // The last kick is given to an opponent before the save starts, so the ball he meets comes
    // from the other side.
    m.ss().pLastKicker = m.ss().pLastBallOwner = m.side(0).GetPlayer(9);
    _GKSaveStartParam rec = {};
    CAnimationManager::GetPlayerKeyFrameInfo(179, &rec.Info);
    rec.Info.nBehavior = 179;
    k->SetState(PLAYER_STATE_GK_SAVE, &rec);
    bool touched = false;
    for (int i = 0; i < 20 && !touched; ++i) {
        Run(1);
        touched = k->m_StateGKSave.m_bTouched != 0;
        // Checked after each update and not just at the end, so that a hold of a single update
        // before the rebound would fail too.
        EXPECT_NE(m.ball()->GetCapture(), k);
    }
    EXPECT_TRUE(touched);
    EXPECT_EQ(m.ball()->m_nState, FOOTBALL_REFLECT);
    EXPECT_EQ(m.side(1).GetOnFieldPlyScoreInfo(0, PLY_SCORE_SAVE), 1);
}

// Runs the whole chain from the ball in his hands to the kick, first as the computer and then as a
// human who presses nothing. He starts facing 8, across the pitch, and has to turn to 4, which is
// upfield for side 0. The flags collect what was seen on the way, because each stage has passed by
// the time the ball is kicked.
TEST_F(KeeperStates, WithTheBallInHisHandsHeTurnsUpfieldGoesToTheLineAndDistributes) {
    for (int human = 0; human < 2; ++human) {
        CPlayer* k = Keeper(0, 130000, 8000);
        k->m_Status.nDirection = 8;
        k->m_Status.nFacing = 0x8000;
        CInput* in = m.ai.m_pInputManager->GetInput(0);
        if (human) {
            k->m_pInput = in;
            k->m_nControl = PLAYER_CONTROL_HUMAN;
        }
        m.ball()->PutDownFootball(k->m_Status.vPos.x, k->m_Status.vPos.z);
        m.ball()->SetCapture(k);
        k->SetBehavior(161);  // standing with the ball in his hands
        k->SetCommand(PLAYER_COMMAND_GK_WAIT, nullptr);
        k->SetState(PLAYER_STATE_GK_RUNWITHBALL, nullptr);
        bool turned = false, onLine = false;
        int kickedAt = -1, runFrames = 0;  // updates that end in the run with the ball
        for (int i = 0; i < 400 && kickedAt < 0; ++i) {
            Run(1);
            const _PlayerStatus& st = k->m_Status;
            turned = turned || (st.nDirection == 4 && st.nState == PLAYER_STATE_GK_RUNWITHBALL);
            int x = std::abs(st.vPos.x);
            int phase = k->m_StateGKRunWithBall.m_nPhase;
            // His x is negative on side 0, so the band is tested on the absolute value. It counts
            // only from phase 2 on, so that crossing the band earlier would not be taken for
            // reaching the line.
            if (st.nState == PLAYER_STATE_GK_RUNWITHBALL && phase >= 2) onLine = onLine || (x >= 102400 && x <= 114944);
            if (st.nState == PLAYER_STATE_GK_RUNWITHBALL && phase == 2) runFrames++;
            // Both conditions are needed: a ball that has left his hands but lies still has not
            // been kicked, and one that moves while he carries it has not been released.
            if (m.ball()->GetCapture() != k && m.ball()->IsBallMoving()) kickedAt = i;
        }
        EXPECT_TRUE(turned) << human;
        EXPECT_TRUE(onLine) << human;
        ASSERT_GE(kickedAt, 0) << human;
        // The computer goes on at once; a human without a gauge result after 100 frames.
        EXPECT_EQ(runFrames, human ? 100 : 0);
        EXPECT_EQ(m.ss().pLastKicker, k);
        k->m_pInput = nullptr;
        k->m_nControl = PLAYER_CONTROL_COMPUTER;
    }
}

// The direction cached in the keypad is limited to 3, 4 or 5, one step either side of straight
// upfield. 15 and 0 lie on the low side and become 3, 6 and 8 lie on the high side and become 5,
// while straight back (12) or no direction (-1) gives 4.
TEST_F(KeeperStates, AHumanPuntAtHisOwnGoalGoesUpfield) {
    struct Case {
        int cached, punt;
    };
    // Side 0 attacks +x: 12 points at his own goal.
    const Case cases[] = {{12, 4}, {-1, 4}, {0, 3}, {15, 3}, {8, 5}, {6, 5}, {4, 4}};
    for (const Case& c : cases) {
        CPlayer* k = Keeper(0, 110000, 0);
        CInput* in = m.ai.m_pInputManager->GetInput(0);
        in->GetKeypad()->m_nDirection = c.cached;
        in->ClearPowerGuage();
        k->m_pInput = in;
        k->m_nControl = PLAYER_CONTROL_HUMAN;
        m.ball()->PutDownFootball(k->m_Status.vPos.x, 0);
        m.ball()->SetCapture(k);
        k->SetState(PLAYER_STATE_GK_RUNWITHBALL, nullptr);
        // The phase is set by hand so that KickOutBall can be called at once, without the turn and
        // the run to the line that come before it.
        k->m_StateGKRunWithBall.m_nPhase = CPlayerState_GK_RunWithBall::PHASE_DISTRIBUTE;
        k->m_StateGKRunWithBall.KickOutBall();
        EXPECT_EQ(k->m_Status.nState, PLAYER_STATE_GK_KICKOUT) << c.cached;
        EXPECT_EQ(k->m_StateGKKickOut.m_Param.nKind, GK_KICKOUT_PUNT) << c.cached;
        EXPECT_EQ(k->m_Status.nDirection, c.punt) << c.cached;
        EXPECT_GT(k->m_StateGKKickOut.m_Param.vTarget.x, k->m_Status.vPos.x) << c.cached;
        k->m_pInput = nullptr;
        k->m_nControl = PLAYER_CONTROL_COMPUTER;
    }
}

// The first draw, 0 to 8, picks the kind of guess. 0 and 4 give no guess and need no second draw,
// which the -1 in r marks. 2 and 6 take a second draw from 0 to 30,000, and 8 takes one from 0 to
// 10.
TEST_F(KeeperStates, APenaltyGuessOfNoneMakesNoEarlyDive) {
    struct Case {
        int c, r;  // the guess draws
        int guess;
    };
    const Case cases[] = {{0, -1, -1}, {4, -1, -1}, {2, 15000, 10}, {6, 25000, 2}, {8, 5, 8}};
    for (const Case& c : cases) {
        CPlayer* k = Keeper(1, 133000, 0);
        k->SetState(PLAYER_STATE_GK_GUARDMOVE, nullptr);
        m.ss().nMatchState = MATCH_STATE_PENALTY;
        m.ss().nPlacementState = PLACEMENT_READY;
        m.ball()->PutDownFootball(At(1, 111000, 0, 0).x, 0);
        See(k);
        kvtest::ScriptedRandom draws({{0, 8, c.c}});
        if (c.r >= 0) draws.Plan(0, c.c == 8 ? 10 : 30000, c.r);
        for (int i = 0; i < 5; ++i) k->UpdateState();
        EXPECT_EQ(k->m_StateGKGuardMove.m_nGuess, c.guess) << c.c;
        // Set even when the guess is -1, so no guess is a finished decision and not one still to
        // be made. Five updates are covered by the draws for one guess.
        EXPECT_TRUE(k->m_StateGKGuardMove.m_bGuessMade);
        EXPECT_EQ(k->m_Status.nState, PLAYER_STATE_GK_GUARDMOVE) << c.c;
    }
}

// The dive needs 8 ticks to its contact. At sample 0 the ball has some 22,000 to go at 1,200 a
// sample, about 18 samples, so he waits. Three samples before its destination the ball is nearer
// than the dive is long, and he goes.
TEST_F(KeeperStates, AGuessedDiveWaitsUntilTheShotIsAsNearAsTheDiveIsLong) {
    Record(157, 8, 0, 3000, -900, 1600);
    Record(182, 8, 0, 3000, -900, 1600);
    CPlayer* k = Keeper(1, 133000, 0);
    k->SetState(PLAYER_STATE_GK_GUARDMOVE, nullptr);
    CPlayerState_GK_GuardMove& guard = k->m_StateGKGuardMove;
    m.ss().nMatchState = MATCH_STATE_PENALTY;
    m.ss().nPlacementState = PLACEMENT_DONE;
    guard.m_bGuessMade = 1;
    guard.m_nGuess = 4;
    Flight(1, FOOTBALL_SHOOT, M3DXVector3(111000, 0, 0), M3DXVector3(1200, -300, 600), 0);
    See(k);
    kvtest::ScriptedRandom draws;
    guard.CheckSaveBallAction();
    EXPECT_EQ(k->m_Status.nState, PLAYER_STATE_GK_GUARDMOVE);
    M3DXVector3 dest;
    int destFrame = 0;
    m.ball()->GetBallCurrentDest(&dest, &destFrame);
    AtSample(destFrame - 3);
    See(k);
    guard.CheckSaveBallAction();
    ASSERT_EQ(k->m_Status.nState, PLAYER_STATE_GK_SAVE);
    // Either result is accepted, since 182 belongs to the dives that never hold the ball and 157
    // to those that may. Both have the same record, so the timing does not depend on which is
    // taken.
    EXPECT_TRUE(k->m_Status.nBehavior == 157 || k->m_Status.nBehavior == 182);
    // Starting the dive uses up the guess, so it cannot start a second one.
    EXPECT_EQ(guard.m_nGuess, -1);
}

TEST_F(KeeperStates, AWardOnABallAlreadyOnHimCountsTheCrossingAsOneSampleAway) {
    // The ball's next sample is already behind the line across his view: the crossing sample is 0.
    for (int b : {167, 168}) Record(b, 3, 0, 3000, -600, 1600);
    // The four records share a contact of 3 ticks and the same reach, so the checks hold whichever
    // of these saves is picked.
    for (int b : {178, 179}) Record(b, 3, 0, 1200, -600, 1600);
    CPlayer* k = Keeper(1, 132500, 0);
    k->SetState(PLAYER_STATE_GK_GUARDMOVE, nullptr);
    Flight(1, FOOTBALL_PASS, M3DXVector3(127000, 0, 400), M3DXVector3(2500, 0, 0), 3);
    See(k);
    kvtest::ScriptedRandom draws;
    k->m_StateGKGuardMove.DoWard();
    ASSERT_EQ(k->m_Status.nState, PLAYER_STATE_GK_SAVE);
    const M3DXVector3& move = k->m_StateGKSave.m_Param.vMove;
    // The whole sideways way in one sample, within the reach: no cut to the window.
    int way = CVectorHelper::Distance(move.x, move.z);
    EXPECT_GT(way, 0);
    EXPECT_LE(way, 500);
    // The record came with 3 run frames, so this 0 was worked out when the ward began and not
    // copied from it.
    EXPECT_EQ(k->m_StateGKSave.m_Param.Info.nRunFrames, 0);
}

// A request for the animation already playing is answered with 0. For a new one the first six
// requests are refused and the seventh is granted. The three requests for 11 must not count toward
// 12, or 12 would be granted on its fourth request.
TEST_F(KeeperStates, TheBehaviourFilterChangesTheAnimationOnTheSeventhRequestInARow) {
    CPlayer* k = Keeper(1, 133000, 0);
    CPlayerState_GK_GuardMove& guard = k->m_StateGKGuardMove;
    k->SetBehavior(150);
    EXPECT_EQ(guard.CheckSetBehavior(150), 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(guard.CheckSetBehavior(13), 0) << i;
    EXPECT_EQ(guard.CheckSetBehavior(13), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(guard.CheckSetBehavior(11), 0);
    // Another behaviour starts the count again.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(guard.CheckSetBehavior(12), 0);
    EXPECT_EQ(guard.CheckSetBehavior(12), 1);
}

TEST_F(KeeperStates, AnAttackerHitByTheRushOutGrabFallsOverTheKeeper) {
    Record(152, 5, 0, 1000);
    CPlayer* k = Keeper(1, 120000, 0);
    CPlayer* a = Place(0, 9, 118500, 0, 4);
    m.ball()->PutDownFootball(119000, 0);
    // The owner has to be in place before the save starts, because the save is expected to have
    // its attacker as soon as SetState returns.
    m.ss().pBallOwner = a;
    See(k);
    _GKSaveStartParam rec = {};
    CAnimationManager::GetPlayerKeyFrameInfo(152, &rec.Info);
    k->SetState(PLAYER_STATE_GK_SAVE, &rec);
    ASSERT_EQ(k->m_StateGKSave.m_pAttacker, a);
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    k->m_StateGKSave.CheckCollideWithBallOwner();
    EXPECT_TRUE(k->m_StateGKSave.m_bAttackerHit);
    EXPECT_FALSE(a->IsBallOwner());
    EXPECT_EQ(a->m_Status.nCommand, PLAYER_COMMAND_FOOL);
    EXPECT_EQ(a->m_CmdFool.m_Param.pAttacker, k);
    EXPECT_EQ(a->m_CmdFool.m_Param.bSlide, 1);
    EXPECT_EQ(a->m_CmdFool.m_Param.nDirection, 4);  // from him toward the keeper
    // Only once a save.
    a->SetCommand(PLAYER_COMMAND_WAIT, nullptr);
    // He gets the ball back and his command is reset, so a second hit would show as another fall.
    m.ss().pBallOwner = a;
    k->m_StateGKSave.CheckCollideWithBallOwner();
    EXPECT_EQ(a->m_Status.nCommand, PLAYER_COMMAND_WAIT);
}

// The keeper stands at 130,000 and the ball starts at 131,000, moving away toward the goal, so it
// is behind him from the first sample.
TEST_F(KeeperStates, ABallFoundAlreadyThroughADiveIsPlayedFromWhereItIsNotWhereAnEarlierSaveMetOne) {
    // Mid-dive, between the move and the contact, a ball already behind his body has gone through it;
    // the save's last meeting point (here the other end of the pitch) must not bring it back.
    Record(160, 8, 0, 3000, 2000, 6000);
    CPlayer* k = Keeper(1, 130000, 0);
    Flight(1, FOOTBALL_SHOOT, M3DXVector3(131000, 600, -2500), M3DXVector3(600, 0, 0), 1);
    m.ss().pLastKicker = m.ss().pLastBallOwner = m.side(0).GetPlayer(9);
    _GKSaveStartParam rec = {};
    CAnimationManager::GetPlayerKeyFrameInfo(160, &rec.Info);
    rec.Info.nBehavior = 160;
    k->SetState(PLAYER_STATE_GK_SAVE, &rec);
    CPlayerState_GK_Save& save = k->m_StateGKSave;
    // Puts the save one tick past its move by hand. The assertion below makes sure that this is
    // still before the contact at tick 8.
    save.m_nTicks = save.m_nFrameCount + 1;
    ASSERT_LT(save.m_nTicks, rec.Info.nContactFrame);
    save.m_vMet = M3DXVector3(-120000, 600, 0);
    // A copy and not a reference, because the rebound writes a new flight and moves the ball.
    const M3DXVector3 was = m.ball()->m_vPos;
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    save.CheckReflectBall();
    ASSERT_TRUE(save.m_bTouched);
    const M3DXVector3& from = m.ball()->m_FramePos[0];
    // A rebound from the old meeting point would start about 250,000 away, so the limit of 1,000
    // clearly tells the two apart.
    EXPECT_LE(CVectorHelper::Distance(from.x - was.x, from.z - was.z), 1000) << from.x << "," << from.z;
}
