/*
 * Checks the goalkeeper's two commands, waiting on guard and rushing out. Each test stages a
 * keeper and a ball, updates the command or calls one of its steps, and reads the command,
 * approach and destination that result. The wait leads to the rush when a roll or a held key calls
 * for it, and the rush then picks what to run at. Keepers and flights are given in the keeper's
 * own frame, with his goal at positive x, while PutDownFootball takes pitch coordinates, where
 * side 0 has its goal at negative x. Random draws are scripted as low, high and result.
 */
#include <gtest/gtest.h>
#include "KeeperFixture.h"
#include "ScriptedRandom.h"
#include "game/ai/Input.h"
#include "game/ai/InputManager.h"
#include "system/Keypad.h"

using KeeperCommands = kvtest::KeeperFixture;

namespace {
// The keeper guarding under GK_Wait, past its first step.
CPlayer* Guarding(kvtest::KeeperFixture& f, CPlayer* k) {
    (void)f;
    k->SetCommand(PLAYER_COMMAND_GK_WAIT, nullptr);
    k->m_CmdGKWait.m_nStep = 1;
    // The state number and the state object have to name the same state, so both are set together.
    k->m_Status.nState = PLAYER_STATE_GK_GUARDMOVE;
    k->m_pCurState = k->GetState(PLAYER_STATE_GK_GUARDMOVE);
    k->m_pCurState->SetComplete(true);  // the guard is always complete
    return k;
}
}  // namespace

TEST_F(KeeperCommands, TheWaitStartsTheGuardOnceTheCurrentStateIsOver) {
    CPlayer* k = Keeper(0, 130000, 0);
    m.ball()->PutDownFootball(60000, 0);
    kvtest::ScriptedRandom draws;
    k->SetCommand(PLAYER_COMMAND_GK_WAIT, nullptr);
    EXPECT_EQ(k->m_CmdGKWait.m_nStep, 1);
    EXPECT_EQ(k->m_Status.nState, PLAYER_STATE_GK_GUARDMOVE);
    // -1 stands for no hold running, while a hold counts down from 6.
    EXPECT_EQ(k->m_CmdGKWait.m_nHold, -1);
    EXPECT_FALSE(k->m_CmdGKWait.IsComplete());
}

TEST_F(KeeperCommands, AForcedRushGoesStraightAtTheBallWithoutARoll) {
    CPlayer* k = Guarding(*this, Keeper(0, 130000, 0));
    CInput* in = m.ai.m_pInputManager->GetInput(0);
    // The input has to belong to the keeper's team for its held key to reach him.
    in->m_nTeam = 0;
    in->GetKeypad()->m_nHeld = CInput::KEY_KEEPER_RUSH;
    m.ball()->PutDownFootball(60000, 0);
    kvtest::ScriptedRandom draws;
    // Ten updates with the key held leave him waiting, and the eleventh sends him out.
    for (int i = 0; i < 10; ++i) k->UpdateCommand();
    EXPECT_EQ(k->m_Status.nCommand, PLAYER_COMMAND_GK_WAIT);
    k->UpdateCommand();
    EXPECT_EQ(k->m_Status.nCommand, PLAYER_COMMAND_GK_RUSHOUT);
    EXPECT_TRUE(k->m_CmdGKWait.IsComplete());
    // A rush forced by the key carries the at-once flag. One he decides on himself has 0 here.
    EXPECT_EQ(k->m_CmdGKRushOut.m_bAtOnce, 1);
    EXPECT_EQ(k->m_CmdGKRushOut.m_nType, CPlayerCmd_GK_RushOut::TOWARD_BALL);
}

TEST_F(KeeperCommands, DuringAShotARushKeepsHimInTheWaitFollowingTheGuardPosition) {
    CPlayer* k = Guarding(*this, Keeper(0, 131000, 0));
    // A slow low shot rolling at him: he would rush, but a shot keeps him guarding.
    Flight(0, FOOTBALL_SHOOT, M3DXVector3(110000, 0, 0), M3DXVector3(900, 0, 0), 3);
    See(k);
    // Cleared so that the last check proves this update wrote the guard position. The scripted 100
    // would pass the rush roll, so it is the shot that keeps him back.
    k->m_Status.vDest = M3DXVector3(0, 0, 0);
    kvtest::ScriptedRandom draws({{0, 100, 100}});
    k->UpdateCommand();
    EXPECT_EQ(k->m_Status.nCommand, PLAYER_COMMAND_GK_WAIT);
    EXPECT_EQ(k->m_CmdGKWait.m_nHold, -1);
    EXPECT_EQ(k->m_Status.vDest, k->GetGKNeedPosition());
}

TEST_F(KeeperCommands, HoldingHisLineIsAChanceOfHisQuicknessOffIt) {
    // Abilities below 60 count as 60, so 40 and 60 both give q = 0: a roll of 80 holds and 81
    // sends him out. At 99, q is 39 x 80 / 39 = 80 and just a roll of 0 holds.
    struct Case {
        int ability, roll;
        bool holds;
    };
    // q = (max(a, 60) - 60) x 80 / 39: he holds for r <= 80 - q.
    const Case cases[] = {{40, 80, true}, {60, 80, true}, {60, 81, false}, {99, 0, true}, {99, 1, false}};
    for (const Case& c : cases) {
        CPlayer* k = Guarding(*this, Keeper(0, 131000, 0));
        SetAbility(k, 5, c.ability);
        // With -1 no countdown is running, so the rush roll is made in this very update.
        k->m_nKeeperRushCountdown = -1;
        m.ball()->PutDownFootball(-118000, 2000);
        See(k);
        // The rush roll, then the hold roll.
        kvtest::ScriptedRandom draws({{0, 100, 100}, {0, 100, c.roll}});
        k->UpdateCommand();
        if (c.holds) {
            EXPECT_EQ(k->m_Status.nCommand, PLAYER_COMMAND_GK_WAIT) << c.ability << " " << c.roll;
            EXPECT_EQ(k->m_CmdGKWait.m_nHold, 6);
        } else {
            EXPECT_EQ(k->m_Status.nCommand, PLAYER_COMMAND_GK_RUSHOUT) << c.ability << " " << c.roll;
            EXPECT_EQ(k->m_CmdGKRushOut.m_bAtOnce, 0);
        }
    }
}

TEST_F(KeeperCommands, WhileHoldingHisLineHisDestinationIsTheGuardPosition) {
    CPlayer* k = Guarding(*this, Keeper(0, 131000, 0));
    k->m_CmdGKWait.m_nHold = 2;
    k->m_nKeeperRushCountdown = -1;
    m.ball()->PutDownFootball(-118000, 2000);
    See(k);
    // One draw is enough: a hold that is already running counts down without rolling again.
    kvtest::ScriptedRandom draws({{0, 100, 100}});
    k->UpdateCommand();
    EXPECT_EQ(k->m_CmdGKWait.m_nHold, 1);
    EXPECT_EQ(k->m_Status.vDest, k->GetGKNeedPosition());
}

TEST_F(KeeperCommands, TheApproachIsChosenByTheBall) {
    CPlayer* k = Keeper(0, 131000, 0);
    CPlayerCmd_GK_RushOut& rush = k->m_CmdGKRushOut;
    // The command is not started through SetCommand here, so its player and flag are filled in by
    // hand.
    rush.m_pPlayer = k;
    rush.m_bAtOnce = 0;
    // Still: at the ball.
    m.ball()->PutDownFootball(-118000, 2000);
    See(k);
    rush.CheckTowardType();
    EXPECT_EQ(rush.m_nType, CPlayerCmd_GK_RushOut::TOWARD_BALL);
    // An owner farther than 4,000: at him.
    CPlayer* o = Place(1, 9, -115000, 2000, 12);
    m.ss().pBallOwner = o;
    rush.CheckTowardType();
    EXPECT_EQ(rush.m_nType, CPlayerCmd_GK_RushOut::TOWARD_BALL_OWNER);
    EXPECT_EQ(rush.m_pBallOwner, o);
    // Without an owner, the cases below are decided by the ball's flight. In these flights a
    // negative y speed points upward.
    m.ss().pBallOwner = nullptr;
    // A ground pass across his front: where its path crosses his.
    Flight(0, FOOTBALL_PASS, M3DXVector3(110000, 0, -20000), M3DXVector3(0, 0, 3000));
    rush.CheckTowardType();
    EXPECT_EQ(rush.m_nType, CPlayerCmd_GK_RushOut::TOWARD_INTERSECT_POINT);
    // A high ball still rising: its fall point.
    Flight(0, FOOTBALL_LONGPASS, M3DXVector3(60000, 0, 0), M3DXVector3(2500, -2400, 0));
    rush.CheckTowardType();
    EXPECT_EQ(rush.m_nType, CPlayerCmd_GK_RushOut::TOWARD_FALL_POINT);
    EXPECT_LE(std::abs(rush.m_vTarget.x), 135068);
    // A long ball that never rises above 5,000 has no fall point: it goes for where the ball ends.
    Flight(0, FOOTBALL_LONGPASS, M3DXVector3(100000, 0, 0), M3DXVector3(1500, -600, 0));
    rush.CheckTowardType();
    M3DXVector3 end;
    m.ball()->GetBallCurrentDest(&end, nullptr);
    EXPECT_EQ(rush.m_vTarget.z, end.z);
    // The rush-at-once flag: straight at the ball.
    rush.m_bAtOnce = 1;
    // The long ball is still in flight, yet the flag overrides its approach.
    rush.CheckTowardType();
    EXPECT_EQ(rush.m_nType, CPlayerCmd_GK_RushOut::TOWARD_BALL);
}

TEST_F(KeeperCommands, AKeeperInTheAirDoesNotRetargetTowardTheBall) {
    CPlayer* k = Keeper(0, 131000, 0);
    CPlayerCmd_GK_RushOut& rush = k->m_CmdGKRushOut;
    rush.m_pPlayer = k;
    m.ball()->PutDownFootball(-118000, 2000);
    See(k);
    // A destination that no rush would choose, so any write to it shows.
    k->m_Status.vDest = M3DXVector3(-1, 0, -1);
    k->m_Status.vPos.y = 300;
    rush.UpdateGuardDest_TowardBall();
    EXPECT_EQ(k->m_Status.vDest, M3DXVector3(-1, 0, -1));
    k->m_Status.vPos.y = 0;
    // Back on the ground, the save state by itself must still block the new target. With both
    // obstacles gone, the last call takes the ball's place.
    k->m_Status.nState = PLAYER_STATE_GK_SAVE;
    rush.UpdateGuardDest_TowardBall();
    EXPECT_EQ(k->m_Status.vDest, M3DXVector3(-1, 0, -1));
    k->m_Status.nState = PLAYER_STATE_GK_GUARDMOVE;
    rush.UpdateGuardDest_TowardBall();
    EXPECT_EQ(k->m_Status.vDest, M3DXVector3(-118000, 0, 2000));
}

TEST_F(KeeperCommands, TheRushEndsWhenHeShouldNoLongerComeOut) {
    CPlayer* k = Keeper(0, 131000, 0);
    int once = 1;
    m.ball()->PutDownFootball(-118000, 2000);
    See(k);
    kvtest::ScriptedRandom draws;
    // The argument points to the at-once flag, which is why he goes straight at the ball.
    k->SetCommand(PLAYER_COMMAND_GK_RUSHOUT, &once);
    EXPECT_EQ(k->m_CmdGKRushOut.m_nType, CPlayerCmd_GK_RushOut::TOWARD_BALL);
    // Under the rush he keeps coming without a roll.
    k->UpdateCommand();
    EXPECT_FALSE(k->m_CmdGKRushOut.IsComplete());
    // The ball has not moved. The change of match state alone ends the rush on the next update.
    m.ss().nMatchState = MATCH_STATE_GOALKICK;
    k->UpdateCommand();
    EXPECT_TRUE(k->m_CmdGKRushOut.IsComplete());
}
