#include "KickingFixture.h"
#include "game/ai/ActionPowerGuage.h"
#include "game/ai/Input.h"
#include "game/ai/InputManager.h"
#include "game/ai/states/PlayerState_LongPass.h"
#include "game/ai/states/PlayerState_Shoot.h"
#include "game/ai/states/PlayerState_ShortPass.h"
#include "m3d/M3DXMath.h"
#include "system/Keypad.h"

using kvtest::KickingTest;

namespace {

class PassAndShot : public KickingTest {
protected:
    // A human-controlled player on input 0.
    CInput* Human(CPlayer* p) {
        CInput* input = m.ai.m_pInputManager->GetInput(0);
        input->m_nTeam = p->GetTeamID();
        p->SetInputHandle(input);
        return input;
    }
};

// The pass from the ball at the origin to (40000, 0) turned by the angle from the ball to an opponent
// 3600 off the line at `distance`.
M3DXVector3 Turned(int distance, int sign) {
    CVectorHelper vh;
    return vh.Vec3FromVecAndDegree(M3DXVector3(40000, 0, 0), sign * FX_Atan2Idx(3600, distance));
}

}  // namespace

TEST_F(PassAndShot, APassIsBentAwayFromTheOpponentsNearItsLine) {
    kvtest::ScriptedRandom none;
    CPlayer* p = Place(0, 5, -600, 0, 4);
    CPlayer* mate = Place(0, 6, 40000, 0, 4);
    BallAt(0, 0);
    struct Opponent {
        int x, z;
    };
    struct Case {
        const char* what;
        std::vector<Opponent> opponents;
        M3DXVector3 aim;
    };
    auto dist = [](int x, int z) { return CVectorHelper::Distance(x, z); };
    const Case cases[] = {
        {"nobody", {}, M3DXVector3(40000, 0, 0)},
        // Angles below the pass's (toward -z here) lie on the minus side: turned away, toward +z.
        {"one below the line", {{20000, -2000}}, Turned(dist(20000, -2000), 1)},
        {"one above the line", {{20000, 2000}}, Turned(dist(20000, 2000), -1)},
        {"the nearer of two below", {{20000, -4000}, {24000, -1000}}, Turned(dist(24000, -1000), 1)},
        {"one on each side", {{20000, -2000}, {30000, 2500}}, M3DXVector3(40000, 0, 0)},
        {"too far off the line", {{20000, 4800}}, M3DXVector3(40000, 0, 0)},
        {"still at the ball", {{8000, 100}}, M3DXVector3(40000, 0, 0)},
        {"beyond the aim", {{41000, 100}}, M3DXVector3(40000, 0, 0)},
        // In the way: around him on the side the receiver runs to (+z, he runs at direction 5).
        {"in the way", {{20000, 100}}, Turned(dist(20000, 100), 1)},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) m.side(1).GetPlayer(i)->SetAvailable(0);
        for (size_t k = 0; k < c.opponents.size(); ++k)
            Place(1, static_cast<int>(k + 1), c.opponents[k].x, c.opponents[k].z, 12);
        mate->m_Status.nDirection = 5;
        M3DXVector3 aim(40000, 0, 0);
        p->m_StateShortPass.BendAroundOpponents(&aim, mate);
        EXPECT_EQ(aim, M3DXVector3(c.aim.x, 0, c.aim.z)) << c.what;
    }
}

TEST_F(PassAndShot, APassAroundAnOpponentInTheWay) {
    CPlayer* p = Place(0, 5, -600, 0, 4);
    CPlayer* mate = Place(0, 6, 40000, 0, 4);
    BallAt(0, 0);
    struct Case {
        const char* what;
        int aimX, aimZ;   // the opponent stands in the way halfway, 100 off the line
        int receiverDir;  // -1 no receiver
        int draw;         // -1 none
        int sign;         // of the turn
        bool keptOnPlus;  // an opponent near the line on the plus side, found first
    };
    const Case cases[] = {
        {"the receiver runs to the minus side", 40000, 0, 3, -1, -1, false},
        {"the receiver runs to the plus side", 40000, 0, 5, -1, 1, false},
        {"along the pass, the attack decides", 0, 40000, 8, -1, -1, false},
        {"along the pass and the attack: an odd draw", 40000, 0, 4, 7, 1, false},
        {"along the pass and the attack: an even draw", 40000, 0, 4, 8, -1, false},
        {"no receiver", 40000, 0, -1, -1, 1, false},
        {"no receiver, somebody on the plus side", 40000, 0, -1, -1, 0, true},
    };
    for (const Case& c : cases) {
        kvtest::ScriptedRandom draws;
        if (c.draw >= 0) draws.Plan(0, 100, c.draw);
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) m.side(1).GetPlayer(i)->SetAvailable(0);
        // Halfway, 100 to the minus side (to smaller angles) of the pass.
        int ox = c.aimX / 2 + (c.aimZ ? 100 : 0), oz = c.aimZ / 2 - (c.aimX ? 100 : 0);
        if (c.keptOnPlus) Place(1, 1, c.aimX / 4, 2000, 12);
        Place(1, 2, ox, oz, 12);
        mate->m_Status.nDirection = static_cast<int16_t>(c.receiverDir);
        M3DXVector3 aim(c.aimX, 0, c.aimZ);
        p->m_StateShortPass.BendAroundOpponents(&aim, c.receiverDir >= 0 ? mate : nullptr);
        CVectorHelper vh;
        int t = FX_Atan2Idx(3600, CVectorHelper::Distance(ox, oz));
        M3DXVector3 way = vh.Vec3FromVecAndDegree(M3DXVector3(c.aimX, 0, c.aimZ), c.sign * t);
        EXPECT_EQ(aim, M3DXVector3(way.x, 0, way.z)) << c.what;
    }
}

TEST_F(PassAndShot, AKickOffGoesToThePartnerBesideTheTaker) {
    Record(82, 3, 600);
    CPlayer* taker = Place(0, 10, 0, 0, 4);
    CPlayer* partner = Place(0, 9, -3000, 4000, 4);
    CPlayer* far = Place(0, 6, 30000, 0, 4);
    m.ss().nMatchState = MATCH_STATE_KICKOFF;
    _PlayerGetBallParam answer;
    answer.nBehavior = 82;
    taker->ShortPass(&answer, 100, &far->m_Status.vPos, far, 1);
    const CPlayerState_ShortPass& s = taker->m_StateShortPass;
    EXPECT_EQ(taker->m_Status.nState, PLAYER_STATE_SHORTPASS);
    EXPECT_EQ(s.m_Kick.vTarget, M3DXVector3(-3000, 0, 4000));
    EXPECT_EQ(s.m_pReceiver, nullptr);
    EXPECT_EQ(s.m_bOneTwo, 0);
    EXPECT_EQ(s.m_Kick.nFinalDir, CVectorHelper::DirFromCoordinate(-3000, 4000));
    (void)partner;
    m.ss().nMatchState = MATCH_STATE_PLAY;
}

TEST_F(PassAndShot, AFreeKickIsCurled) {
    CPlayer* p = Place(0, 9, 100000, 20000, 4);
    BallAt(100000, 20000);
    _PlayerGetBallParam answer;
    answer.nBehavior = 120;
    M3DXVector3 goal(135168, 0, 0);
    struct Case {
        bool human;
        int dir;
        bool curler;
        int curl;
    };
    // A computer bends it toward the goal's middle (-z from z > 0, shooting at +x), 50 for a curler.
    const Case cases[] = {{true, 4, true, 45}, {true, 4, false, 30},   {true, 12, true, -45},
                          {true, 8, true, 0},  {false, -1, true, -50}, {false, -1, false, -20}};
    for (const Case& c : cases) {
        p->m_pDataBase->m_nSkills[1] = c.curler ? 1 : 0;
        if (c.human) {
            Human(p)->GetKeypad()->m_nDirection = c.dir;
        } else {
            p->SetInputHandle(nullptr);
        }
        m.ss().nMatchState = MATCH_STATE_FREEKICK;
        p->Shoot(&answer, 70, &goal);
        EXPECT_EQ(p->m_StateShoot.m_nCurl, c.curl) << c.human << " " << c.dir << " " << c.curler;
        EXPECT_EQ(p->m_StateShoot.m_nPower, 70);
        // Out of a free kick there is no curl.
        m.ss().nMatchState = MATCH_STATE_PLAY;
        p->Shoot(&answer, 70, &goal);
        EXPECT_EQ(p->m_StateShoot.m_nCurl, 0);
    }
}

TEST_F(PassAndShot, TheComputerKicksOnlyFromStatesThatMayKickAndWithAContactThatFits) {
    kvtest::ScriptedRandom none;
    // The ball a little beyond the contact point of both records.
    Record(88, 3, 600);
    Record(108, 3, 600);
    CPlayer* p = Place(0, 5, 0, 0, 4);
    CPlayer* mate = Place(0, 6, 20000, 0, 4);
    BallAt(700, 0);
    p->GetBall();
    M3DXVector3 to = mate->m_Status.vPos;
    // A short pass needs its receiver.
    EXPECT_EQ(p->TestActionAvailable(2, 100, nullptr, &to, 0), 0);
    // No contact fits a ball out of reach.
    BallAt(5000, 0);
    EXPECT_EQ(p->TestActionAvailable(2, 100, mate, &to, 0), 0);
    BallAt(700, 0);
    // Not while trapping the ball.
    p->m_Status.nState = PLAYER_STATE_TRAP;
    EXPECT_EQ(p->TestActionAvailable(2, 100, mate, &to, 0), 0);
    p->m_Status.nState = PLAYER_STATE_WAIT;
    ASSERT_EQ(p->TestActionAvailable(0x8002, 100, mate, &to, 0), 1);
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_SHORTPASS);
    EXPECT_EQ(p->m_StateShortPass.m_bOneTwo, 1);  // a through pass goes straight to its point
    EXPECT_EQ(p->m_StateShortPass.m_nPassType, SELECTPASSPOINT_THROUGHPASS);
    // A long pass carries its power in the target's height into the state.
    Place(0, 5, 0, 0, 4);
    p->GetBall();
    M3DXVector3 far(60000, 0, 0);
    ASSERT_EQ(p->TestActionAvailable(0x8001, 64, nullptr, &far, 0), 1);
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_LONGPASS);
    EXPECT_EQ(p->m_StateLongPass.m_nPower, 64);
    EXPECT_EQ(p->m_StateLongPass.m_nLongPassType, 1);
    EXPECT_EQ(p->m_StateLongPass.m_Kick.vTarget, far);
    EXPECT_EQ(p->m_StateLongPass.m_Kick.nBehavior, 108);
}

TEST_F(PassAndShot, APassOrShotCommandOfAPlayerWithoutTheBallGivesUpAtOnce) {
    kvtest::ScriptedRandom none;
    CPlayer* p = Place(0, 5, 0, 0, 4);
    CPlayer* mate = Place(0, 6, 20000, 0, 4);
    BallAt(600, 0);
    _ShortPassCmdParam pass = {mate, mate->m_Status.vPos};
    _LongPassCmdParam cross = {mate, mate->m_Status.vPos, 1};
    _ShootCmdParam shot = {0, M3DXVector3(135168, 0, 0), 80};
    struct Case {
        int command;
        void* record;
    };
    const Case cases[] = {{PLAYER_COMMAND_SHORTPASS, &pass},
                          {PLAYER_COMMAND_LONGPASS, &cross},
                          {PLAYER_COMMAND_SHOOT, &shot},
                          {PLAYER_COMMAND_SHORTPASS, nullptr}};
    for (const Case& c : cases) {
        p->SetCommand(c.command, c.record);
        p->m_pCurCommand->UpdateCommand();
        EXPECT_TRUE(p->IsCommandFinished()) << c.command;
        EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_WAIT) << c.command;
    }
}

TEST_F(PassAndShot, APassCommandKicksWhenTheContactFitsAndEndsWithItsPass) {
    kvtest::ScriptedRandom none;
    Record(88, 3, 600);
    CPlayer* p = Place(0, 5, 0, 0, 4);
    CPlayer* mate = Place(0, 6, 20000, 0, 4);
    Accurate(p);
    // Out of reach: he dribbles after it with the pass pending.
    BallAt(5000, 0);
    p->GetBall();
    _ShortPassCmdParam pass = {mate, mate->m_Status.vPos};
    p->SetCommand(PLAYER_COMMAND_SHORTPASS, &pass);
    CPlayerCmd_ShortPass& cmd = p->m_CmdShortPass;
    cmd.UpdateCommand();
    EXPECT_EQ(cmd.m_nStep, CPlayerCmd_Kick::STEP_DRIBBLE);
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_RUNTOWITHBALL);
    // The dribble ends without the pass: a short pass waits for its own kick, and he keeps after the
    // ball (its last velocity alone would carry him on past it).
    p->m_pCurState->SetComplete(true);
    cmd.UpdateCommand();
    EXPECT_EQ(cmd.m_nStep, CPlayerCmd_Kick::STEP_DRIBBLE);
    EXPECT_FALSE(cmd.IsComplete());
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_RUNTOWITHBALL);
    EXPECT_FALSE(p->IsStateFinished());
    // The ball at his foot: struck.
    BallAt(600, 0);
    cmd.UpdateCommand();
    EXPECT_EQ(cmd.m_nStep, CPlayerCmd_Kick::STEP_KICKING);
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_SHORTPASS);
    EXPECT_GT(UpdateUntilComplete(p->m_StateShortPass), 0);
    cmd.UpdateCommand();
    EXPECT_TRUE(cmd.IsComplete());
    EXPECT_EQ(m.ball()->m_nState, FOOTBALL_PASS);
}

TEST_F(PassAndShot, AShortPassWhoseDribbleEndsAfterTheBallWasLostGivesUp) {
    kvtest::ScriptedRandom none;
    Record(88, 3, 600);
    CPlayer* p = Place(0, 5, 0, 0, 4);
    CPlayer* mate = Place(0, 6, 20000, 0, 4);
    CPlayer* rival = Place(1, 6, 5600, 0, 12);
    BallAt(5000, 0);
    p->GetBall();
    _ShortPassCmdParam pass = {mate, mate->m_Status.vPos};
    p->SetCommand(PLAYER_COMMAND_SHORTPASS, &pass);
    CPlayerCmd_ShortPass& cmd = p->m_CmdShortPass;
    cmd.UpdateCommand();
    ASSERT_EQ(p->m_Status.nState, PLAYER_STATE_RUNTOWITHBALL);
    rival->GetBall();
    p->m_pCurState->Update();
    ASSERT_TRUE(p->IsStateFinished());
    cmd.UpdateCommand();
    EXPECT_TRUE(cmd.IsComplete());
}

TEST_F(PassAndShot, TheWallOfAOneTwoReturnsTheBallAsAThroughPass) {
    Record(88, 3, 600);
    CPlayer* passer = Place(0, 5, 0, 0, 4);
    CPlayer* wall = Place(0, 6, 20000, 0, 12);
    Accurate(wall);
    Human(passer);
    // The return is struck first time: the ball is nobody's when it reaches the wall.
    BallAt(19300, 0);
    m.ss().pOneTwoWall[0] = wall;
    m.ss().pOneTwoPasser[0] = passer;
    kvtest::ScriptedRandom draws{{0, 1, 1}};
    _PlayerGetBallParam answer;
    answer.nBehavior = 88;
    M3DXVector3 back(15000, 0, 8000);
    wall->ShortPass(&answer, 100, &back, passer, 0);
    ASSERT_GT(UpdateUntilTouched(wall->m_StateShortPass), 0);
    CFootBall& b = *m.ball();
    EXPECT_EQ(b.m_nState, FOOTBALL_THROUGHPASS);
    EXPECT_EQ(b.m_nKickParam[0], 15000);
    EXPECT_EQ(b.m_nKickParam[1], 8000);
    EXPECT_EQ(b.m_nKickParam[2], 0);  // side 0's
    EXPECT_EQ(b.m_nKickParam[3], 5);  // number 5
    EXPECT_TRUE(m.log.Has("sound commentary 91 0"));
    EXPECT_EQ(passer->GetMyTeamReceiver(), passer);
}

TEST_F(PassAndShot, AHumansRequestTurnsAPassIntoAOneTwo) {
    Record(88, 3, 600);
    CPlayer* p = Place(0, 5, 0, 0, 4);
    CPlayer* mate = Place(0, 6, 20000, 0, 12);
    Accurate(p);
    CInput* input = Human(p);
    input->GetPowerGuage()->DoOneTwoPass();
    BallAt(600, 0);
    p->GetBall();
    kvtest::ScriptedRandom none;
    _PlayerGetBallParam answer;
    answer.nBehavior = 88;
    p->ShortPass(&answer, 100, &mate->m_Status.vPos, mate, 0);
    ASSERT_GT(UpdateUntilTouched(p->m_StateShortPass), 0);
    EXPECT_EQ(m.ball()->m_nState, FOOTBALL_PASS);
    // The receiver is asked to play it straight back.
    EXPECT_EQ(m.ss().pOneTwoWall[0], mate);
    EXPECT_EQ(m.ss().pOneTwoPasser[0], p);
    EXPECT_EQ(mate->m_nCoachAction, 0x8002);
    EXPECT_EQ(mate->m_pCoachTarget, p);
}

TEST_F(PassAndShot, TheBallOnItsWayIntoTheGoal) {
    // Side 1 defends the goal at +x: a flight toward it between the posts under the bar is dangerous.
    CFootBall& b = *m.ball();
    struct Case {
        int z, y;
        bool danger;
    };
    const Case cases[] = {{0, 2000, true}, {10751, 0, true}, {10752, 0, false}, {0, 10240, false}, {0, 10239, true}};
    for (const Case& c : cases) {
        b.PutDownFootball(120000, 0);
        for (int k = 0; k < 20; ++k) b.m_FramePos[k] = M3DXVector3(120000 + k * 2000, c.y, c.z);
        b.m_nFrameCount = 20;
        b.m_nCurFrame = 0;
        EXPECT_EQ(m.side(1).IsShootDanger(), c.danger) << c.z << " " << c.y;
        EXPECT_FALSE(m.side(0).IsShootDanger());
    }
    m.ss().nPeriod = 5;
    EXPECT_FALSE(m.side(1).IsShootDanger());
    m.ss().nPeriod = 1;
}
