/*
 * Drives single players of a fully built match by hand and checks what their command, state and
 * animation switches leave behind. A test sets a command, state, behaviour or input, sometimes
 * runs one update, and then reads the player's status fields or the team data shared by both
 * sides. Commands choose what a player is doing and states carry it out, so several tests check
 * that a refused or finished one leaves the other as expected. The fixture is built anew for each
 * test, but rows of a table inside one test share the same player, so they reset whatever the
 * previous row changed.
 */
#include <gtest/gtest.h>
#include "MatchFixture.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Input.h"
#include "game/ai/InputManager.h"
#include "game/ai/VectorHelper.h"

namespace {

class PlayerSwitching : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so no test runs its checks on a match that is not
    // in play.
    void SetUp() override { ASSERT_EQ(m.teams()->GetMatchState(), MATCH_STATE_PLAY); }
    // Must stay declared before the two references below: members are initialised in declaration
    // order, and both are taken out of this object.
    kvtest::MatchMachinery m;
    CPlayer& outfield = *m.player(0, 5);
    CPlayer& keeper = *m.player(0, 0);
    CInput* input() { return m.ai.m_pInputManager->GetInput(0); }
};

}  // namespace

TEST_F(PlayerSwitching, EveryEmbeddedCommandAndStateIsInItsTable) {
    // Both loops start at 1, so id 0 is not looked up. Each object must report the id it is found
    // under, which catches two entries swapped in the lookup.
    for (int id = 1; id < PLAYER_COMMAND_COUNT; ++id) {
        ASSERT_NE(outfield.GetCommand(id), nullptr) << id;
        EXPECT_EQ(outfield.GetCommand(id)->GetType(), id);
    }
    for (int id = 1; id < PLAYER_STATE_COUNT; ++id) {
        // These two ids lie inside the range but have no state object, so callers of GetState must
        // expect null even for an id below the count.
        if (id == 3 || id == 12) {
            EXPECT_EQ(outfield.GetState(id), nullptr) << id;
            continue;
        }
        ASSERT_NE(outfield.GetState(id), nullptr) << id;
        EXPECT_EQ(outfield.GetState(id)->GetState(), id);
    }
    EXPECT_STREQ(outfield.GetState(PLAYER_STATE_WARMUP)->GetStateName(), "WARM UP");
    EXPECT_STREQ(outfield.GetState(PLAYER_STATE_GK_RUNWITHBALL)->GetStateName(), "GK_RUNWITHBALL");
    // Out-of-range ids are refused, not used as indices.
    EXPECT_EQ(outfield.GetCommand(21), nullptr);
    EXPECT_EQ(outfield.GetState(-1), nullptr);
    // Press is a known starting value: the two refused calls after it, an id out of range and a
    // state id with no object, must leave the command untouched.
    outfield.SetCommand(PLAYER_COMMAND_PRESS, nullptr);
    outfield.SetCommand(99, nullptr);
    outfield.SetState(3, nullptr);
    EXPECT_EQ(outfield.m_Status.nCommand, PLAYER_COMMAND_PRESS);
}

TEST_F(PlayerSwitching, CommandLockRefusesSevenCommandsButNeverWait) {
    outfield.SetCommand(PLAYER_COMMAND_PRESS, nullptr);
    // Each refusal takes one off the lock, and it refuses as long as it is not negative. From 6 it
    // passes 5, 4, 3, 2, 1 and 0 to -1, which makes seven refusals.
    outfield.m_nCommandLock = 6;
    for (int i = 0; i < 7; ++i) {
        // Read again on every pass, because the Wait let through at i == 3 changes the command
        // that later refusals must preserve.
        int before = outfield.m_Status.nCommand;
        outfield.SetCommand(PLAYER_COMMAND_RUNTO, nullptr);
        EXPECT_EQ(outfield.m_Status.nCommand, before) << i;
        if (i == 3) {
            // Wait goes through without using up a refusal, so the count after the loop is the
            // same as if it had not been given.
            int lock = outfield.m_nCommandLock;
            outfield.SetCommand(PLAYER_COMMAND_WAIT, nullptr);
            EXPECT_EQ(outfield.m_Status.nCommand, PLAYER_COMMAND_WAIT);
            EXPECT_EQ(outfield.m_nCommandLock, lock);
        }
    }
    EXPECT_EQ(outfield.m_nCommandLock, -1);
    outfield.SetCommand(PLAYER_COMMAND_RUNTO, nullptr);
    EXPECT_EQ(outfield.m_Status.nCommand, PLAYER_COMMAND_RUNTO);
    // The previous command is Wait, given halfway through the loop, and not one of the refused
    // run-to commands.
    EXPECT_EQ(outfield.m_Status.nPrevCommand, PLAYER_COMMAND_WAIT);
}

TEST_F(PlayerSwitching, NoCommandFallsBackToTheDefault) {
    outfield.SetCommand(PLAYER_COMMAND_PRESS, nullptr);
    outfield.SetCommand(PLAYER_COMMAND_NONE, nullptr);
    // With no current command the pointer is null, yet the player counts as finished. That is what
    // lets the next UpdateCommand pick the default.
    EXPECT_EQ(outfield.m_pCurCommand, nullptr);
    EXPECT_TRUE(outfield.IsCommandFinished());
    outfield.UpdateCommand();
    EXPECT_EQ(outfield.m_Status.nCommand, PLAYER_COMMAND_WAIT);

    // A completed command other than Wait also falls back.
    outfield.SetCommand(PLAYER_COMMAND_PRESS, nullptr);
    outfield.m_pCurCommand->SetComplete(true);
    outfield.UpdateCommand();
    EXPECT_EQ(outfield.m_Status.nCommand, PLAYER_COMMAND_WAIT);
}

TEST_F(PlayerSwitching, DefaultCommandByControlAndRole) {
    struct Case {
        bool keeper;
        bool human;
        bool opponentKeeperHolds;
        int expected;
    } cases[] = {
        {false, false, false, PLAYER_COMMAND_WAIT},      {false, true, false, PLAYER_COMMAND_INPUTHANDLE},
        {false, true, true, PLAYER_COMMAND_WAIT},        {true, false, false, PLAYER_COMMAND_GK_WAIT},
        {true, true, false, PLAYER_COMMAND_INPUTHANDLE},
    };
    for (const Case& c : cases) {
        CPlayer& p = c.keeper ? keeper : outfield;
        // The input is bound before the ball is captured, since a binding made while the opposing
        // goalkeeper holds it is refused. The row order matters too: the capture from the third
        // row is still set when the fourth begins, and that row clears it before the last one
        // binds an input.
        p.SetInputHandle(c.human ? input() : nullptr);
        m.ball()->m_pCapturePlayer = c.opponentKeeperHolds ? m.player(1, 0) : nullptr;
        // Dropping the command first makes sure that the value checked was chosen in this row and
        // is not left from the one before.
        p.SetCommand(PLAYER_COMMAND_NONE, nullptr);
        p.SwitchToDefaultCommand();
        EXPECT_EQ(p.m_Status.nCommand, c.expected)
            << "keeper " << c.keeper << " human " << c.human << " held " << c.opponentKeeperHolds;
        p.SetInputHandle(nullptr);
    }
    // Nothing changes during the entrance or for a player outside the slots.
    m.teams()->SetMatchState(MATCH_STATE_ENTRANCE, nullptr, 0, 0);
    outfield.SetCommand(PLAYER_COMMAND_PRESS, nullptr);
    outfield.SwitchToDefaultCommand();
    EXPECT_EQ(outfield.m_Status.nCommand, PLAYER_COMMAND_PRESS);
}

TEST_F(PlayerSwitching, InputHandleWithoutInputFallsBack) {
    // No input is bound here, so the command has nothing to read and gives way to Wait within a
    // single update.
    outfield.SetCommand(PLAYER_COMMAND_INPUTHANDLE, nullptr);
    outfield.UpdateCommand();
    EXPECT_EQ(outfield.m_Status.nCommand, PLAYER_COMMAND_WAIT);
}

TEST_F(PlayerSwitching, CompletedStateWaitsForAnUnfinishedCommand) {
    outfield.SetCommand(PLAYER_COMMAND_TACKLE, nullptr);
    outfield.SetState(PLAYER_STATE_RUNTO, nullptr);
    // Only the state is finished, not the tackle command. UpdateState must then leave both alone,
    // as the command still decides what comes next.
    outfield.m_pCurState->SetComplete(true);
    outfield.UpdateState();
    EXPECT_EQ(outfield.m_Status.nCommand, PLAYER_COMMAND_TACKLE);
    EXPECT_EQ(outfield.m_Status.nState, PLAYER_STATE_RUNTO);

    // A turn given twice in a row to a computer player in play is broken off.
    outfield.SetCommand(PLAYER_COMMAND_TURNON, nullptr);
    outfield.SetCommand(PLAYER_COMMAND_TURNON, nullptr);
    outfield.UpdateState();
    EXPECT_EQ(outfield.m_Status.nCommand, PLAYER_COMMAND_WAIT);
}

// Three outcomes are told apart by the seeds 3 and 9: the ball-carrying states keep them, Wait
// zeroes both but leaves the ball at the feet, and the states without the ball give step 0 and
// counter 32.
TEST_F(PlayerSwitching, StateSwitchKeepsOrClearsTheDribbleData) {
    struct Case {
        int state;
        bool keepsBallAtFeet;
        int step, counter;
    } cases[] = {
        {PLAYER_STATE_WAIT, true, 0, 0},          {PLAYER_STATE_INERTIA, true, 3, 9},
        {PLAYER_STATE_RUNTOWITHBALL, true, 3, 9}, {PLAYER_STATE_SPECIALDRIBBLE, true, 3, 9},
        {PLAYER_STATE_RUNTO, false, 0, 32},       {PLAYER_STATE_TACKLE, false, 0, 32},
    };
    for (const Case& c : cases) {
        // Seeded again for each row, because the row before may have cleared any of these.
        outfield.m_Status.bBallAtFeet = 1;
        outfield.m_Status.nSpecialDribbleStep = 3;
        outfield.m_Status.nSpecialDribbleCounter = 9;
        outfield.m_CoachSpecialDribble[0] = 5;
        outfield.SetState(c.state, nullptr);
        EXPECT_EQ(outfield.m_Status.nState, c.state);
        EXPECT_EQ(outfield.m_Status.bBallAtFeet != 0, c.keepsBallAtFeet) << c.state;
        EXPECT_EQ(outfield.m_Status.nSpecialDribbleStep, c.step) << c.state;
        EXPECT_EQ(outfield.m_Status.nSpecialDribbleCounter, c.counter) << c.state;
        if (!c.keepsBallAtFeet) {
            EXPECT_EQ(outfield.m_CoachSpecialDribble[0], 0) << c.state;
        }
    }
    // An unfinished slide tackle refuses every other state.
    outfield.SetState(PLAYER_STATE_SLIDETACKLE, nullptr);
    outfield.SetState(PLAYER_STATE_WAIT, nullptr);
    EXPECT_EQ(outfield.m_Status.nState, PLAYER_STATE_SLIDETACKLE);
    // Completion is what lifts the refusal: the same call that was ignored two lines up now goes
    // through.
    outfield.m_pCurState->SetComplete(true);
    outfield.SetState(PLAYER_STATE_WAIT, nullptr);
    EXPECT_EQ(outfield.m_Status.nState, PLAYER_STATE_WAIT);
    EXPECT_EQ(outfield.m_Status.nPrevState, PLAYER_STATE_SLIDETACKLE);
}

TEST_F(PlayerSwitching, InputBindingRules) {
    outfield.SetInputHandle(input());
    EXPECT_EQ(outfield.m_nControl, PLAYER_CONTROL_HUMAN);
    // The link runs both ways, so the input must point back at the player it steers.
    EXPECT_EQ(input()->m_pPlayer, &outfield);
    EXPECT_EQ(input()->m_nPowerGuageLastResult, -1);

    // Another user's input steers a remote player.
    input()->m_nIndex = 1;
    // Control follows the index held in the input at the moment of binding: 0 gave human, 1 gives
    // remote for the same object.
    outfield.SetInputHandle(input());
    EXPECT_EQ(outfield.m_nControl, PLAYER_CONTROL_REMOTE);
    input()->m_nIndex = 0;

    // While another player's goalkeeper holds the ball, nobody takes an input.
    m.ball()->m_pCapturePlayer = m.player(1, 0);
    // The player still has an input from the binding above. The refused call does not keep it, but
    // drops it and hands him to the computer.
    outfield.SetInputHandle(input());
    EXPECT_EQ(outfield.m_nControl, PLAYER_CONTROL_COMPUTER);
    EXPECT_EQ(outfield.m_pInput, nullptr);
    m.ball()->m_pCapturePlayer = nullptr;

    // The capture is cleared first, so only the lack of availability can cause this refusal.
    // Control then becomes off, not computer.
    outfield.SetAvailable(0);
    outfield.SetInputHandle(input());
    EXPECT_EQ(outfield.m_pInput, nullptr);
    EXPECT_EQ(outfield.m_nControl, PLAYER_CONTROL_OFF);
}

TEST_F(PlayerSwitching, TakingTheBallMovesPossession) {
    CPlayer& opponent = *m.player(1, 7);
    // The opponent must own the ball first: the later checks for the last kicker and the
    // interception need a previous owner from the other side.
    opponent.GetBall();
    EXPECT_TRUE(opponent.IsBallOwner());
    EXPECT_EQ(m.teams()->m_Team[1].m_nAttackFlag, 1);
    EXPECT_EQ(m.teams()->m_Team[0].m_nAttackFlag, -1);

    // Naming the player as the awaited receiver shows that taking the ball clears that entry.
    m.teams()->m_ShareStatus.pReceiver[0] = &outfield;
    outfield.GetBall();
    _TeamShareStatus& ss = m.teams()->m_ShareStatus;
    EXPECT_EQ(ss.pBallOwner, &outfield);
    EXPECT_EQ(ss.pLastKicker, &opponent);
    EXPECT_EQ(ss.pReceiver[0], nullptr);
    EXPECT_EQ(m.teams()->m_Team[0].m_nAttackFlag, 1);
    EXPECT_EQ(m.teams()->m_Team[0].m_nPlayerScore[5][1], 1);  // an interception

    // An offside candidate who receives the ball in play stops play for a free kick.
    CPlayer& striker = *m.player(0, 9);
    // The x of 200000 comes out as GOAL_LINE_X in the restart spot, while the z of 3000 is kept.
    striker.m_Status.vPos = M3DXVector3(200000, 0, 3000);
    ss.pOffsideCandidate[0] = &striker;
    striker.GetBall();
    EXPECT_EQ(m.teams()->GetMatchState(), MATCH_STATE_OFFSIDE);
    EXPECT_EQ(ss.pSetPieceSide, &m.teams()->m_Team[1]);  // the defenders restart play
    EXPECT_EQ(m.teams()->m_Team[0].m_nOffsideCount, 1);
    EXPECT_EQ(ss.nSpotX, CFootBall::GOAL_LINE_X);
    EXPECT_EQ(ss.nSpotZ, 3000);
    EXPECT_EQ(ss.pOffsidePlayer, &striker);
    EXPECT_EQ(ss.pOffsideCandidate[0], nullptr);
}

TEST_F(PlayerSwitching, AnimationClockLoopsHoldsAndFreezes) {
    CAnimationManager& anim = *m.ai.m_pAnimationManager;
    anim.m_AnimationSetInfo[0].nPeriod = 16 * 1024;
    // The clock length is half the period, here 8192, which is 16 key frames of 512. The last key
    // frame therefore starts at 7680, the value expected of the one-shot.
    int length = anim.GetAnimationSetInfo(0)->nPeriod / 2;
    int step = 33 * 512 / 33;  // one update at 33 ms
    struct Case {
        int behavior;
        int expectClock;  // after passing the end once
        int loops;
    } cases[] = {
        {1, 0, 1},              // loops: clock minus length
        {209, 0x3400, 1},       // loops back to key frame 26
        {223, 0xA400, 1},       // holds at key frame 82
        {40, length - 512, 1},  // one-shot: holds the last key frame
    };
    for (const Case& c : cases) {
        // The behaviour is written straight into the status, so that action 0, whose period was
        // set above, keeps playing while the behaviour alone decides what happens at the end.
        outfield.m_Status.nBehavior = static_cast<uint8_t>(c.behavior);
        outfield.SetCurrentAction(0, 0, 0);
        // One step of 512 from 7680 lands exactly on 8192, so reaching the length already counts
        // as passing the end: the looping row gives 0.
        outfield.m_Anim.nClock = static_cast<uint16_t>(length - step);
        outfield.AdvanceFrame();
        EXPECT_EQ(outfield.m_Anim.nClock, c.expectClock) << c.behavior;
        EXPECT_EQ(outfield.m_Anim.nLoopCount, c.loops) << c.behavior;
    }
}

TEST_F(PlayerSwitching, RunCyclesContinueWithoutRestarting) {
    outfield.SetBehavior(2);
    outfield.m_Anim.nClock = 4000;
    outfield.SetBehavior(2);
    EXPECT_EQ(outfield.m_Anim.nClock, 4000);
    // Going from one run behaviour to another carries the clock over, 4000 becoming 3000, instead
    // of starting the new action at 0.
    outfield.SetBehavior(3);
    EXPECT_EQ(outfield.m_Anim.nAction, 3);
    EXPECT_EQ(outfield.m_Anim.nClock, 3000);
    EXPECT_EQ(outfield.m_Anim.nActionParam, 0);
    // Mirrored behaviours and the out-of-range ones.
    outfield.SetBehavior(7);
    EXPECT_EQ(outfield.m_Anim.nActionParam, 1);
    // The refused id leaves the mirrored behaviour 7 in place.
    outfield.SetBehavior(225);
    EXPECT_EQ(outfield.GetBehavior(), 7);
    // Action numbers need not match behaviour numbers: 3 plays action 3, but 38 ends on action 28
    // with the mirror parameter set.
    outfield.SetBehavior(37);
    outfield.SetBehavior(38);
    EXPECT_EQ(outfield.m_Anim.nAction, 28);
    EXPECT_EQ(outfield.m_Anim.nActionParam, 1);
}

TEST_F(PlayerSwitching, OneTwoPassSendsThePasserOnAndPresetsTheWall) {
    CPlayer& wall = *m.player(0, 9);
    outfield.m_Status.vPos = M3DXVector3(0, 0, 20000);
    wall.m_Status.vPos = M3DXVector3(20000, 0, 20000);
    outfield.SetOneTwoPass(&wall);  // a computer player makes none
    EXPECT_FALSE(outfield.IsOneTwoPassPlayer());

    // Both are needed for the second try: the bound input makes the player human, and the command
    // is the one a human plays under.
    outfield.SetInputHandle(input());
    outfield.SetCommand(PLAYER_COMMAND_INPUTHANDLE, nullptr);
    outfield.SetOneTwoPass(&wall);
    EXPECT_TRUE(outfield.IsOneTwoPassPlayer());
    EXPECT_TRUE(wall.IsOneTwoPassWall());
    EXPECT_EQ(wall.m_nCoachAction, 0x8002);
    EXPECT_EQ(wall.m_nCoachValue, 100);
    EXPECT_EQ(wall.m_pCoachTarget, &outfield);
    EXPECT_EQ(outfield.m_Status.nCommand, PLAYER_COMMAND_RUNTO);
    // A sixth of a turn off the line back to the passer, on the side of the pitch's middle, as far
    // from the wall as the passer.
    const M3DXVector3& p = wall.m_vCoachTarget;
    // The wall is at (20000, 20000) and the passer 20000 away along -x. Turning that line by 60
    // degrees gives offsets of about -10000 and -17320, so the point is near (10000, 2680), toward
    // z = 0.
    EXPECT_LT(p.z, 20000);
    EXPECT_NEAR(CVectorHelper::Distance(p.x - 20000, p.z - 20000), 20000, 150);  // 8-bit turn factors
    EXPECT_NEAR(p.x, 10000, 150);
    // The point is also shared under the side's index and must equal the wall's own target
    // exactly, without the tolerance used above.
    EXPECT_EQ(m.teams()->m_ShareStatus.vOneTwoTarget[0], p);
}
