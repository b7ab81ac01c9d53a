// The ball-winning command over a match with everybody off the pitch but the players a test places,
// and flights laid sample by sample so that every frame count is exact.
#include <gtest/gtest.h>
#include "../movement/PlacedPlayers.h"
#include "../referee/RefereeFixture.h"
#include "ScriptedRandom.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/VectorHelper.h"
#include "system/Keypad.h"

namespace {

class GetBallCommand : public kvtest::PlacedPlayers {
protected:
    // Speeds of 300, 500 and 700 a sample at a jog, run and sprint.
    static void Speeds(CPlayer* p) {
        _PlayerStatus& st = p->m_Status;
        st.nWalkSpeed = 150, st.nJogSpeed = 300, st.nRunSpeed = 500, st.nSprintSpeed = 700;
    }
    // A ground pass along +x from the origin, 1000 a sample for 100 samples, at sample `now`.
    void GroundPass(int now = 0) {
        CFootBall& b = *m.ball();
        b.PutDownFootball(0, 0);
        for (int k = 0; k < 100; ++k) b.m_FramePos[k] = M3DXVector3(1000 * k, 0, 0);
        b.m_nFrameCount = 100;
        b.m_nState = FOOTBALL_PASS;
        b.m_nCurFrame = now;
        b.m_nTimeInFrame = 0;
        b.m_vPos = b.m_vPrevPos = b.m_FramePos[now];
        b.m_vVelocity = M3DXVector3(1000, 0, 0);
        b.m_vDestPos = b.m_vTargetPos = b.m_FramePos[99];
        b.m_nDestFrame = b.m_nTargetFrame = 99;
    }
};

}  // namespace

TEST_F(GetBallCommand, EndsAtOnceWhenATeamMateOrANearerOpponentHoldsTheBall) {
    CPlayer* p = Place(0, 5, 20000, 0, 12);
    CPlayer* mate = Place(0, 6, 1000, 0, 4);
    CPlayer* rival = Place(1, 6, -1000, 0, 4);
    m.ball()->PutDownFootball(0, 0);
    See(p), See(mate), See(rival);
    mate->GetBall();
    p->SetCommand(PLAYER_COMMAND_GETBALL, nullptr);
    EXPECT_TRUE(p->m_CmdGetBall.IsComplete());
    EXPECT_EQ(p->m_CmdGetBall.m_nStep, CPlayerCmd_GetBall::STEP_DONE);

    // An opponent nearer the ball than he is: nothing to win.
    rival->GetBall();
    p->SetCommand(PLAYER_COMMAND_GETBALL, nullptr);
    EXPECT_TRUE(p->m_CmdGetBall.IsComplete());

    // An opponent farther away than he is: he goes for it.
    rival->m_Status.vPos = M3DXVector3(-30000, 0, 0);
    See(rival);
    p->SetCommand(PLAYER_COMMAND_GETBALL, nullptr);
    EXPECT_FALSE(p->m_CmdGetBall.IsComplete());
    EXPECT_EQ(p->m_CmdGetBall.m_nStep, CPlayerCmd_GetBall::STEP_CHOOSE);
}

TEST_F(GetBallCommand, PointsOutsideThePitchBelongToTheirRegion) {
    struct Case {
        int x, z, region;
    } cases[] = {
        {0, 0, -1},          {135424, 86528, -1}, {-135424, -86528, -1}, {0, -86529, 0},
        {135425, -86529, 1}, {135425, 0, 2},      {135425, 86529, 3},    {0, 86529, 4},
        {-135425, 86529, 5}, {-135425, 0, 6},     {-135425, -86529, 7},
    };
    for (const Case& c : cases) {
        int region = 99;
        bool out = CPlayerCmd_GetBall::IsPointOutOfBound(M3DXVector3(c.x, 0, c.z), &region);
        EXPECT_EQ(region, c.region) << c.x << " " << c.z;
        EXPECT_EQ(out, c.region >= 0) << c.x << " " << c.z;
    }
}

TEST_F(GetBallCommand, APointOutsideIsMovedToTheNearerBoundaryCrossingOnTheLineFromA) {
    CPlayer* p = Place(0, 5, 0, 0, 4);
    CPlayerCmd_GetBall& cmd = p->m_CmdGetBall;
    struct Case {
        M3DXVector3 a, point, want;
    } cases[] = {
        // Beyond a corner: the goal line is crossed first ...
        {M3DXVector3(100000, 0, 0), M3DXVector3(200000, 0, 100000), M3DXVector3(135424, 0, 35424)},
        // ... or the touchline.
        {M3DXVector3(100000, 0, 80000), M3DXVector3(200000, 0, 100000), M3DXVector3(132640, 0, 86528)},
        // The other corners, mirrored.
        {M3DXVector3(-100000, 0, 0), M3DXVector3(-200000, 0, -100000), M3DXVector3(-135424, 0, -35424)},
        {M3DXVector3(-100000, 0, -80000), M3DXVector3(-200000, 0, -100000), M3DXVector3(-132640, 0, -86528)},
        // Beyond one line only.
        {M3DXVector3(0, 0, 0), M3DXVector3(40000, 0, -120000), M3DXVector3(28842, 0, -86528)},
        {M3DXVector3(100000, 0, 10000), M3DXVector3(150000, 0, 20000), M3DXVector3(135424, 0, 17084)},
    };
    for (const Case& c : cases) {
        cmd.m_BallTrack.A = c.a;
        cmd.m_BallTrack.B = M3DXVector3(50000, 0, 50000);
        cmd.m_vPoint = c.point;
        EXPECT_EQ(cmd.CaliberateGoDestination(), 1);
        // The line helpers work in 256-unit steps, rounded down.
        EXPECT_NEAR(cmd.m_vPoint.x, c.want.x, 1024) << c.point.x << " " << c.point.z;
        EXPECT_NEAR(cmd.m_vPoint.z, c.want.z, 1024) << c.point.x << " " << c.point.z;
    }
    // Inside, or with no line at all, the point stays.
    cmd.m_BallTrack.A = M3DXVector3(1000, 0, 0);
    cmd.m_vPoint = M3DXVector3(135424, 0, -86528);
    EXPECT_EQ(cmd.CaliberateGoDestination(), 0);
    cmd.m_BallTrack.B = cmd.m_BallTrack.A;
    cmd.m_vPoint = M3DXVector3(200000, 0, 0);
    EXPECT_EQ(cmd.CaliberateGoDestination(), 0);
    EXPECT_EQ(cmd.m_vPoint, M3DXVector3(200000, 0, 0));
    // Beyond a goal line straight ahead of A: the line from B is used.
    cmd.m_BallTrack.A = M3DXVector3(150000, 0, 0);
    cmd.m_BallTrack.B = M3DXVector3(100000, 0, 20000);
    cmd.m_vPoint = M3DXVector3(150000, 0, 10000);
    EXPECT_EQ(cmd.CaliberateGoDestination(), 1);
    EXPECT_NEAR(cmd.m_vPoint.x, 135424, 1024);
    EXPECT_NEAR(cmd.m_vPoint.z, 12915, 1024);
}

TEST_F(GetBallCommand, AGroundPassOutOfReachIsMetAnEighthThenAQuarterTowardItsEndOrAtItsEnd) {
    // The pass runs along +x and ends at 99,000; the shadow point is (20000, 0) at sample 20.
    struct Case {
        int z;  // the player stands at (20000, z), facing the ball
        M3DXVector3 want;
        int style;
    } cases[] = {
        {14000, M3DXVector3(29875, 0, 0), CPlayerCmd_GetBall::STYLE_RUN},  // 7/8: a sprint is in time
        {30000, M3DXVector3(47156, 0, 0), CPlayerCmd_GetBall::STYLE_RUN},  // 3/4: the run's line is near the ball's
        {80000, M3DXVector3(99000, 0, 0), CPlayerCmd_GetBall::STYLE_RUN},  // neither: the end of the pass
    };
    for (const Case& c : cases) {
        GroundPass();
        CPlayer* p = Place(0, 5, 20000, c.z, 0);
        Speeds(p);
        See(p);
        p->m_Status.nDirection = p->m_Status.nBallDir;
        CPlayerCmd_GetBall& cmd = p->m_CmdGetBall;
        cmd.GetBallTrack(&cmd.m_BallTrack);
        ASSERT_EQ(cmd.m_BallTrack.nKind, 0);
        ASSERT_EQ(cmd.m_BallTrack.S, M3DXVector3(20000, 0, 0));
        ASSERT_EQ(cmd.CheckPossiblityOfShortPassDestination(cmd.m_BallTrack.S, 20), CPlayerCmd_GetBall::STYLE_NONE);
        M3DXVector3 point;
        int style = -1, n = -1;
        cmd.FindBallTrack0Dest(&point, &style, &n);
        EXPECT_EQ(point, c.want) << c.z;
        EXPECT_EQ(style, c.style) << c.z;
        EXPECT_EQ(cmd.m_vPoint, c.want) << c.z;
    }
    // Near enough for the shadow point itself: he jogs there.
    GroundPass();
    CPlayer* p = Place(0, 5, 20000, 3000, 0);
    Speeds(p);
    See(p);
    p->m_Status.nDirection = p->m_Status.nBallDir;
    CPlayerCmd_GetBall& cmd = p->m_CmdGetBall;
    cmd.GetBallTrack(&cmd.m_BallTrack);
    M3DXVector3 point;
    int style = -1, n = -1;
    cmd.FindBallTrack0Dest(&point, &style, &n);
    EXPECT_EQ(point, M3DXVector3(20000, 0, 0));
    EXPECT_EQ(style, CPlayerCmd_GetBall::STYLE_JOG);
    EXPECT_EQ(n, 20);
}

TEST_F(GetBallCommand, AComputerOnAShortBallLineWaitsAndOnALongOneRacesTheOpponentToA) {
    struct Case {
        int length;      // of the ball line A-B
        int rivalSpeed;  // the opponent receiver's target speed (his jog is 300)
        int state;
    } cases[] = {
        {33023, 400, PLAYER_STATE_WAIT},
        {33024, 400, PLAYER_STATE_RUNTO},
        {60000, 300, PLAYER_STATE_WAIT},  // the opponent does not race for it
    };
    for (const Case& c : cases) {
        // The ball is on its way from its first sample, off the line from there to him.
        GroundPass(10);
        CPlayer* p = Place(0, 5, 20000, 20000, 0);
        CPlayer* r = Place(1, 5, 5000, 3000, 4);
        Speeds(p), Speeds(r);
        See(p), See(r);
        r->m_Status.nTargetSpeed = c.rivalSpeed;
        m.ss().pReceiver[1] = r;
        CPlayerCmd_GetBall& cmd = p->m_CmdGetBall;
        cmd.m_BallTrack.A = M3DXVector3(30000, 0, 0);
        cmd.m_BallTrack.B = M3DXVector3(30000 + c.length, 0, 0);
        cmd.UpdateOnBallLine();
        EXPECT_EQ(p->m_Status.nState, c.state) << c.length;
        if (c.state == PLAYER_STATE_RUNTO) {
            EXPECT_EQ(p->m_StateRunTo.GetDestination(), M3DXVector3(30000, 0, 0));
        }
    }
}

TEST_F(GetBallCommand, AHumanWithNoDirectionHeldWaitsOnTheLine) {
    GroundPass(10);
    CPlayer* p = Place(0, 5, 40000, 2000, 12);
    See(p);
    CInput input;
    p->m_nControl = PLAYER_CONTROL_HUMAN;
    p->m_pInput = &input;
    CPlayerCmd_GetBall& cmd = p->m_CmdGetBall;
    cmd.GetBallTrack(&cmd.m_BallTrack);
    cmd.UpdateOnBallLine();
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_WAIT);
    // Holding toward the ball, against its travel: he runs at it along the line.
    input.GetKeypad()->m_nHeld = CInput::GetDirectionKey(p->m_Status.nBallDir);
    cmd.UpdateOnBallLine();
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_RUNON);
    p->m_pInput = nullptr;
    p->m_nControl = PLAYER_CONTROL_COMPUTER;
}

TEST_F(GetBallCommand, WithNoTimeForTheWholeTurnHeMakesHalfOfItAcrossNorth) {
    // The ball runs along +z past him, two samples from drawing level; his turn to it from 15 to 1
    // is two steps, half of it one, across direction 0.
    CFootBall& b = *m.ball();
    b.PutDownFootball(1000, 0);
    for (int k = 0; k < 100; ++k) b.m_FramePos[k] = M3DXVector3(1000, 0, 1000 * k);
    b.m_nFrameCount = 100;
    b.m_nState = FOOTBALL_PASS;
    b.m_nCurFrame = 0;
    b.m_vPos = b.m_FramePos[0];
    CPlayer* p = Place(0, 5, 0, 5000, 15);
    See(p);
    ASSERT_EQ(p->m_Status.nBallDir, 1);
    CPlayerCmd_GetBall& cmd = p->m_CmdGetBall;
    EXPECT_FALSE(cmd.CheckWhetherCanTurnToBall(2));
    EXPECT_TRUE(cmd.CheckWhetherCanTurnToBall(1));
    cmd.TurnToBall_AfterRun();
    EXPECT_EQ(cmd.m_nStep, CPlayerCmd_GetBall::STEP_TURN_AFTER);
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_TURNON);
    EXPECT_EQ(p->m_StateTurnOn.m_Param.nDirection, 0);
}

TEST_F(GetBallCommand, AReceptionThatMissesEndsTheRunAtTheBallAndTheWaitForIt) {
    // Running at the ball or waiting for it, the movement states may hand over to a reception of
    // their own. One that missed leaves nobody owning the ball; unless the command then ends, nothing
    // moves him again, and a turn with the ball carries him on at its run-on speed.
    struct Case {
        int step, state;
        bool finished, ends;
    } cases[] = {
        {CPlayerCmd_GetBall::STEP_TRACE, PLAYER_STATE_RUNTO, false, false},
        {CPlayerCmd_GetBall::STEP_TRACE, PLAYER_STATE_RUNTO, true, true},
        {CPlayerCmd_GetBall::STEP_TRACE, PLAYER_STATE_TRAP, true, true},
        {CPlayerCmd_GetBall::STEP_TRACE, PLAYER_STATE_TURNONWITHBALL, true, true},
        {CPlayerCmd_GetBall::STEP_NO_TIME_TURN, PLAYER_STATE_WAIT, true, false},  // the ball is not past him yet
        {CPlayerCmd_GetBall::STEP_NO_TIME_TURN, PLAYER_STATE_TRAP, true, true},
        {CPlayerCmd_GetBall::STEP_NO_TIME_TURN, PLAYER_STATE_TURNONWITHBALL, true, true},
    };
    for (const Case& c : cases) {
        // The ball runs along +x toward him, 40,000 off.
        GroundPass(10);
        CPlayer* p = Place(0, 5, 50000, 3000, 12);
        See(p);
        p->SetCommand(PLAYER_COMMAND_GETBALL, nullptr);
        CPlayerCmd_GetBall& cmd = p->m_CmdGetBall;
        cmd.m_nStep = static_cast<uint8_t>(c.step);
        p->SetState(c.state, nullptr);
        p->m_pCurState->SetComplete(c.finished);
        cmd.UpdateCommand();
        EXPECT_EQ(cmd.IsComplete(), c.ends) << c.step << " " << c.state;
    }
}

TEST(OneTwo, TheReturnBallIsTurnedTowardTheAttackedGoal) {
    kvtest::RefereeMatch m;
    struct Case {
        int attack;  // +1 toward +x
        int passerZ;
        int wantSign;  // of the return point's x from the wall
    } cases[] = {{1, 10000, 1}, {1, -10000, 1}, {-1, 10000, -1}, {-1, -10000, -1}};
    for (const Case& c : cases) {
        m.side(0).m_nAttackDirection = c.attack;
        CPlayer* wall = m.side(0).GetPlayer(7);
        CPlayer* passer = m.side(0).GetPlayer(6);
        wall->m_Status.vPos = M3DXVector3(0, 0, 0);
        // Beside the wall, a little behind him.
        passer->m_Status.vPos = M3DXVector3(-2000 * c.attack, 0, c.passerZ);
        M3DXVector3 back = passer->m_Status.vPos;
        M3DXVector3 point = passer->GetOneTwoReturnPoint(wall);
        EXPECT_GT(point.x * c.wantSign, 0) << c.attack << " " << c.passerZ;
        // On the passer's side of the wall, as far from him as the passer.
        EXPECT_GT(int64_t(point.z) * c.passerZ, 0);
        // The turn's sine and cosine have 8 bits: within one percent.
        EXPECT_NEAR(CVectorHelper::Distance(point.x, point.z), CVectorHelper::Distance(back.x, back.z), 100);
    }
}
