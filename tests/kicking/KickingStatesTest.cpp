/*
 * Strikes passes, shots, headers and fake shots from hand-made start records and checks when the
 * ball is touched, what the kick hands to the ball, and how the player comes out of it. The usual
 * path is Record, Place, BallAt, a start record, SetState, and then updates of the kick state
 * alone, so the rest of the match stands still. Random errors are ruled out by full accuracies or
 * planned draw by draw, which lets the ball's kick parameters be compared exactly. Steps of 33 ms
 * run against animation ticks of 50 ms, which is why update counts and tick numbers differ.
 */
#include "KickingFixture.h"
#include "game/ai/Input.h"
#include "game/ai/InputManager.h"
#include "game/ai/states/PlayerState_LongPass.h"
#include "game/ai/states/PlayerState_Shoot.h"
#include "game/ai/states/PlayerState_ShortPass.h"
#include "m3d/M3DXMath.h"

using kvtest::KickingTest;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class KickingStates : public KickingTest {};

}  // namespace

// The ball lies 900 ahead: the body is carried 300 and the record reaches the other 600. Contact
// frame 3 is at 150 ms. Before the sixth update five steps have passed, 165 ms, which is 15 off
// and within half a step of 16.5; one update earlier it is 132 ms and too soon.
TEST_F(KickingStates, APassIsStruckAtTheContactFrameAndTheKickEndsFacingItsWay) {
    kvtest::ScriptedRandom none;
    Record(82, 3, 600);
    CPlayer* p = Place(0, 5, 0, 0, 4);
    CPlayer* mate = Place(0, 6, 20000, 0, 12);
    Accurate(p);
    BallAt(900, 0);
    p->GetBall();
    // Kept because the kick moves the last kicker into the place of the previous one.
    CPlayer* before = m.ss().pLastKicker;
    auto rec = KickRecord<_ShortPassStartParam>(p, 82, M3DXVector3(20000, 0, 0), M3DXVector3(300, 0, 0));
    rec.pReceiver = mate;
    p->SetState(PLAYER_STATE_SHORTPASS, &rec);
    CPlayerState_ShortPass& s = p->m_StateShortPass;
    // The body covers the way to the contact point by the contact frame.
    EXPECT_EQ(p->m_Status.vVelocity, M3DXVector3(75, 0, 0));
    // The 300 is spread over four samples, the contact frame 3 and one more, which gives 75 a
    // sample.
    EXPECT_EQ(p->m_Status.nTargetSpeed, 75);
    // The state ends two ticks before its animation does, at 10 of 12.
    EXPECT_EQ(s.m_nEndTick, TICKS - 2);
    // 33 ms a step: the update whose elapsed time lies within half a step of 150 ms is the sixth.
    EXPECT_EQ(UpdateUntilTouched(s), 6);
    EXPECT_EQ(m.ball()->m_nState, FOOTBALL_PASS);
    EXPECT_EQ(m.ball()->m_nKickParam[0], 20000);
    EXPECT_EQ(m.ball()->m_nKickParam[1], 0);
    EXPECT_EQ(m.ss().pBallOwner, nullptr);
    EXPECT_EQ(m.ss().pLastKicker, p);
    EXPECT_EQ(m.ss().pPrevKicker, before);
    EXPECT_EQ(p->GetMyTeamReceiver(), mate);
    EXPECT_EQ(mate->m_Status.nCommand, PLAYER_COMMAND_GETBALL);
    // He runs on at half his run speed, then stops facing the way of the pass.
    EXPECT_EQ(p->m_Status.nTargetSpeed, p->m_Status.nRunSpeed / 2);
    // He is turned off his way on purpose. Without this he would face 4 from the start, and the
    // check below would pass even if the end of the kick set nothing.
    p->m_Status.nDirection = 3;
    EXPECT_GT(UpdateUntilComplete(s), 0);
    EXPECT_EQ(p->m_Status.nDirection, 4);
    EXPECT_EQ(p->m_Status.nFacing, 0x4000);
    EXPECT_EQ(p->m_Status.nTargetSpeed, 0);
    EXPECT_EQ(p->m_Status.vVelocity, M3DXVector3());
    EXPECT_EQ(s.m_nTicks, TICKS - 2);
}

// A turn is counted in sixteenths of 4,096 units, so 2 is 8,192: over four frames that is 2,048 a
// tick. With a contact frame of 0 or below there is nothing to divide by, and the whole turn comes
// in one go, as with -3 x 4,096 = -12,288.
TEST_F(KickingStates, AContactAtFrameZeroTurnsAtOnceAndStrikesInTheFirstUpdate) {
    EXPECT_EQ(CPlayerState_Kick::TurnPerTick(2, 4), 2048);
    EXPECT_EQ(CPlayerState_Kick::TurnPerTick(2, 0), 8192);
    EXPECT_EQ(CPlayerState_Kick::TurnPerTick(-3, -1), -12288);
    kvtest::ScriptedRandom none;
    Record(120, 0, 600);
    CPlayer* p = Place(0, 9, 60000, 0, 4);
    Accurate(p);
    BallAt(60600, 0);
    p->GetBall();
    auto rec = KickRecord<_ShootStartParam>(p, 120, M3DXVector3(135168, 0, 0), M3DXVector3(500, 0, 0));
    rec.nTurn = 2;
    rec.nPower = 50;
    p->SetState(PLAYER_STATE_SHOOT, &rec);
    // Facing 4 is 0x4000, and the turn of two sixteenths adds 0x2000 as soon as the state starts,
    // before any update.
    EXPECT_EQ(p->m_Status.nFacing, 0x6000);
    // The whole way at once.
    EXPECT_EQ(p->m_Status.vVelocity, M3DXVector3(500, 0, 0));
    EXPECT_EQ(UpdateUntilTouched(p->m_StateShoot), 1);
    EXPECT_EQ(m.ball()->m_nState, FOOTBALL_SHOOT);
}

// A kick that never meets the ball must still end, or the player would stay stuck in the state.
// Both pass states are tried, and the ball must keep its kick count and lie still.
TEST_F(KickingStates, AHeaderThatMissesItsWindowStillCompletes) {
    kvtest::ScriptedRandom none;
    struct Case {
        int state, behavior;
    };
    const Case cases[] = {{PLAYER_STATE_LONGPASS, 96}, {PLAYER_STATE_SHORTPASS, 97}, {PLAYER_STATE_LONGPASS, 98}};
    for (const Case& c : cases) {
        Record(c.behavior, 6, 1200, 3700, 5500);
        CPlayer* p = Place(0, 8, 0, 0, 4);
        // The ball lies on the ground, far below any head.
        BallAt(1200, 0);
        int kicks = m.ball()->m_nKickCount;
        if (c.state == PLAYER_STATE_LONGPASS) {
            auto rec = KickRecord<_LongPassStartParam>(p, c.behavior, M3DXVector3(60000, 0, 0));
            // KickRecord fills in heights of 0 to 1,000, which would let a ball on the ground be
            // struck. The header's own range has to replace them before the state starts.
            rec.nLowHeight = 3700, rec.nHighHeight = 5500;
            p->SetState(c.state, &rec);
        } else {
            auto rec = KickRecord<_ShortPassStartParam>(p, c.behavior, M3DXVector3(20000, 0, 0));
            rec.nLowHeight = 3700, rec.nHighHeight = 5500;
            p->SetState(c.state, &rec);
        }
        // Driven through the player's current state, so the same line serves the long and the
        // short pass. After 15 steps 495 ms have passed, just short of the end; the 16th goes over
        // it.
        int updates = UpdateUntilComplete(*p->m_pCurState);
        // The end tick at 33 ms a step: 10 ticks are 500 ms, the 16th update.
        EXPECT_EQ(updates, 16) << c.behavior;
        EXPECT_FALSE(static_cast<CPlayerState_Kick*>(p->m_pCurState)->m_bTouched) << c.behavior;
        EXPECT_EQ(m.ball()->m_nKickCount, kicks) << c.behavior;
        EXPECT_EQ(m.ball()->m_nState, FOOTBALL_STILL) << c.behavior;
    }
}

// With the contact at frame 6 the header may strike from tick 2 up to tick 9. The first half has
// the ball in reach from the start and expects the earliest strike: before the fourth update 99 ms
// have passed, just under 100, so it falls to the fifth. The second half brings the ball into
// reach only at tick 9. One lift is planned for each of the two strikes.
TEST_F(KickingStates, AHeaderTriesEveryUpdateOfItsWindow) {
    kvtest::ScriptedRandom lifts{{0, 15, 0}, {0, 15, 0}};
    Record(96, 6, 1200, 0, 1000);
    CPlayer* p = Place(0, 8, 0, 0, 4);
    Accurate(p);
    auto rec = KickRecord<_LongPassStartParam>(p, 96, M3DXVector3(60000, 0, 0));
    // Refers to the state inside the player, so it stays valid when he is placed again and the
    // same start record is used a second time.
    CPlayerState_LongPass& s = p->m_StateLongPass;
    // At his head from the start: the window opens four ticks before the contact frame, at 100 ms.
    BallAt(1200, 0);
    p->SetState(PLAYER_STATE_LONGPASS, &rec);
    EXPECT_EQ(UpdateUntilTouched(s), 5);
    EXPECT_EQ(m.ball()->m_nState, FOOTBALL_LONGPASS);
    // Out of reach until three ticks after the contact frame: still struck.
    p = Place(0, 8, 0, 0, 4);
    BallAt(9000, 0);
    p->SetState(PLAYER_STATE_LONGPASS, &rec);
    while (s.m_nTicks < 9) s.Update();
    EXPECT_FALSE(s.m_bTouched);
    BallAt(1200, 0);
    s.Update();
    EXPECT_TRUE(s.m_bTouched);
}

// What is left of the 4,000 becomes a draw in hundreds, to either side. At 80 the sum gives 2,051,
// so 1,949 is left, the draw runs from -19 to 19, and 19 puts the ball 1,900 off. An ability of 50
// counts as 60 and has the full range of -40 to 40.
TEST_F(KickingStates, ShotInaccuracyAcrossTheGoalByFinishing) {
    struct Case {
        int finishing, draw, z;
    };
    // (ability x 4000 - 240000) / 39 leaves 4000 at 60, nothing at 99.
    const Case cases[] = {{99, 0, 0}, {60, 40, 4000}, {60, -40, -4000}, {50, 17, 1700}, {80, 19, 1900}};
    for (const Case& c : cases) {
        Record(120, 3, 600);
        CPlayer* p = Place(0, 9, 60000, 0, 4);
        SetAbility(p, 14, c.finishing);
        BallAt(60600, 0);
        p->GetBall();
        kvtest::ScriptedRandom draws;
        int o = ((c.finishing > 60 ? c.finishing : 60) * 4000 - 240000) / 39;
        // At 99 nothing is left and no draw is planned, so the shot has to go exactly to its
        // target.
        if (4000 - o >= 1) draws.Plan((o - 4000) / 100, (4000 - o) / 100, c.draw);
        auto rec = KickRecord<_ShootStartParam>(p, 120, M3DXVector3(135168, 0, 0));
        rec.nPower = 60;
        p->SetState(PLAYER_STATE_SHOOT, &rec);
        ASSERT_GT(UpdateUntilTouched(p->m_StateShoot), 0) << c.finishing;
        EXPECT_EQ(m.ball()->m_nKickParam[1], c.z) << c.finishing;
        EXPECT_EQ(m.ball()->m_nKickParam[2], 60) << c.finishing;
    }
}

// The first draw picks the curl: 0 gives -13, 1 gives 13 and 2 none. The other three draws are the
// same in each case, so that only the curl changes the result.
TEST_F(KickingStates, TheComputersCornerIsCurledLeftRightOrNot) {
    struct Case {
        int draw, g, h;
    };
    const Case cases[] = {{0, -13, -5}, {1, 13, 5}, {2, 0, 0}};
    const M3DXVector3 target(110000, 0, 0);
    for (const Case& c : cases) {
        Record(108, 3, 600);
        CPlayer* p = Place(0, 7, 134000, 84000, 12);
        Accurate(p);
        SetAbility(p, 1, 99);
        BallAt(133400, 84000);
        m.ss().nMatchState = MATCH_STATE_CORNER;
        p->GetBall();
        // The draws are planned by range and value, in the form low, high, result.
        kvtest::ScriptedRandom draws{{0, 2, c.draw}, {0, 15, 3}, {-15, 0, -2}, {0, 1, 0}};
        auto rec = KickRecord<_LongPassStartParam>(p, 108, target);
        rec.nLongPassType = 2;  // a cross: power 100 when none is given
        p->SetState(PLAYER_STATE_LONGPASS, &rec);
        ASSERT_GT(UpdateUntilTouched(p->m_StateLongPass), 0) << c.draw;
        CFootBall& b = *m.ball();
        EXPECT_EQ(b.m_nState, FOOTBALL_CROSS) << c.draw;
        EXPECT_EQ(b.m_nKickParam[2], -200) << c.draw;  // the lift
        EXPECT_EQ(b.m_nKickParam[3], c.g) << c.draw;
        // A curled corner is aimed off by the curl, around the ball.
        CVectorHelper vh;
        M3DXVector3 way =
            vh.Vec3FromVecAndDegree(M3DXVector3(target.x - 133400, 0, target.z - 84000), c.g * 0xFFFF / 660);
        // The turned way starts at the ball and not at the player, so the ball's position is added
        // back. A curl of 13 turns it by 13 x 65,535 / 660 = 1,290 in whole numbers, and without
        // curl the aim is the target itself.
        EXPECT_EQ(b.m_nKickParam[0], 133400 + way.x) << c.draw;
        EXPECT_EQ(b.m_nKickParam[1], 84000 + way.z) << c.draw;
        // Put back to open play before the next case places its player.
        m.ss().nMatchState = MATCH_STATE_PLAY;
    }
}

// The draw runs from 0 to 1,000, and 500 is the last value that gives a pass. No ball owner is set
// here, as the header meets a ball that nobody has.
TEST_F(KickingStates, AHeaderAtGoalIsNoddedOnAsAPassHalfTheTime) {
    struct Case {
        int draw;
        int kind;
    };
    const Case cases[] = {{500, FOOTBALL_PASS}, {501, FOOTBALL_SHOOT}};
    for (const Case& c : cases) {
        Record(96, 3, 600, 0, 1000);
        CPlayer* p = Place(0, 9, 60000, 0, 4);
        Accurate(p);
        BallAt(60600, 0);
        std::vector<kvtest::ScriptedRandom::Planned> plan = {{0, 1000, c.draw}};
        // The pass needs a second draw for its length, so it is planned only in that case.
        if (c.kind == FOOTBALL_PASS) plan.push_back({0, 10, 2});
        kvtest::ScriptedRandom draws;
        for (auto& d : plan) draws.Plan(d.lo, d.hi, d.value);
        auto rec = KickRecord<_ShootStartParam>(p, 96, M3DXVector3(135168, 0, 0));
        rec.nPower = 90;
        p->SetState(PLAYER_STATE_SHOOT, &rec);
        ASSERT_GT(UpdateUntilTouched(p->m_StateShoot), 0);
        CFootBall& b = *m.ball();
        // Either way the ball counts as a shot.
        EXPECT_EQ(b.m_nState, FOOTBALL_SHOOT);
        if (c.kind == FOOTBALL_PASS) {
            // The ball goes 35,840 on from where it lies, plus 3,584 for each point of the second
            // draw: 60,600 + 35,840 + 7,168 = 103,608.
            EXPECT_EQ(b.m_nKickParam[0], 60600 + 35840 + 2 * 3584);
            EXPECT_EQ(b.m_nKickParam[2], 0);
        } else {
            // The record asked for 90, so the cap is what shows here.
            EXPECT_EQ(b.m_nKickParam[2], 40);   // a header's power is at most 40
            EXPECT_EQ(b.m_nKickParam[3], -20);  // and it is aimed down
        }
    }
}

// A shot 40,000 to the side is wide: it counts as a shot but not as a dangerous one. In period 5
// neither count of the side moves, while the shooter's own count goes up in all three cases.
TEST_F(KickingStates, AShotCountsForTheSideAndTheShooter) {
    kvtest::ScriptedRandom none;
    Record(120, 3, 600);
    CTeam& side = m.side(0);
    struct Case {
        int z, period, dangerous, shots;
    };
    // On target, wide, and on target in the shoot-out.
    const Case cases[] = {{0, 1, 1, 1}, {40000, 1, 0, 1}, {0, 5, 0, 0}};
    for (const Case& c : cases) {
        CPlayer* p = Place(0, 9, 60000, 0, 4);
        Accurate(p);
        BallAt(60600, 0);
        p->GetBall();
        m.ss().nPeriod = static_cast<uint8_t>(c.period);
        // The counts add up over the loop, so each case is measured as a difference from the
        // values taken before its shot.
        int dangerous = side.m_nDangerousShots, shots = side.m_nShots;
        int mine = side.GetOnFieldPlyScoreInfo(9, PLY_SCORE_SHOT);
        auto rec = KickRecord<_ShootStartParam>(p, 120, M3DXVector3(135168, 0, c.z));
        rec.nPower = 90;
        p->SetState(PLAYER_STATE_SHOOT, &rec);
        ASSERT_GT(UpdateUntilTouched(p->m_StateShoot), 0);
        EXPECT_EQ(side.m_nDangerousShots - dangerous, c.dangerous) << c.z << " " << c.period;
        EXPECT_EQ(side.m_nShots - shots, c.shots) << c.z << " " << c.period;
        EXPECT_EQ(side.GetOnFieldPlyScoreInfo(9, PLY_SCORE_SHOT) - mine, 1);
    }
    m.ss().nPeriod = 1;
}

// He faces 4 and shoots at 12, straight behind him. The kick is followed by a second phase with
// its own animation, and the state is complete only after that.
TEST_F(KickingStates, TheBicycleKickGetsUpBeforeItEnds) {
    kvtest::ScriptedRandom none;
    Record(124, 3, 600, 0, 1000);
    CPlayer* p = Place(0, 9, 60000, 0, 4);
    Accurate(p);
    BallAt(60600, 0);
    p->GetBall();
    auto rec = KickRecord<_ShootStartParam>(p, 124, M3DXVector3(-135168, 0, 0));
    rec.nPower = 50;
    p->SetState(PLAYER_STATE_SHOOT, &rec);
    CPlayerState_Shoot& s = p->m_StateShoot;
    while (s.m_nPhase == CPlayerState_Shoot::PHASE_KICK && !s.IsComplete()) s.Update();
    // The loop also stops on completion. If that had happened the kick would have ended without
    // the getting up, and this check would fail.
    EXPECT_FALSE(s.IsComplete());
    EXPECT_EQ(p->m_Status.nBehavior, 138);
    EXPECT_EQ(s.m_nTicks, 0);
    // The ticks began again at 0, so the second phase takes as long as a full 12-tick animation:
    // 10 ticks, 16 updates.
    EXPECT_EQ(UpdateUntilComplete(s), 16);
    // He ends facing the way he shot.
    EXPECT_EQ(p->m_Status.nDirection, 12);
}

// No record is made for 100 and 101, so their contact frame is 0 and the ball is touched in the
// first update. He stands at the origin with the ball, which lets the push be compared with the
// target as it is.
TEST_F(KickingStates, FakeShotsPushTheBallOnAndRunAfterIt) {
    kvtest::ScriptedRandom none;
    struct Case {
        int state, behavior, dir, length;
    };
    // 100 aims two steps left of him, 101 two right; the long pass pushes 25 samples of his run, the
    // shot 20.
    const Case cases[] = {{PLAYER_STATE_LONGPASS, 100, 2, 25}, {PLAYER_STATE_SHOOT, 101, 6, 20}};
    for (const Case& c : cases) {
        CPlayer* p = Place(0, 9, 0, 0, 4);
        BallAt(0, 0);
        p->GetBall();
        if (c.state == PLAYER_STATE_LONGPASS) {
            auto rec = KickRecord<_LongPassStartParam>(p, c.behavior, M3DXVector3(60000, 50, 0));
            p->SetState(c.state, &rec);
        } else {
            auto rec = KickRecord<_ShootStartParam>(p, c.behavior, M3DXVector3(135168, 0, 0));
            p->SetState(c.state, &rec);
        }
        CPlayerState_Kick& s = *static_cast<CPlayerState_Kick*>(p->m_pCurState);
        EXPECT_EQ(s.m_Kick.nFinalDir, c.dir);
        ASSERT_EQ(UpdateUntilTouched(s), 1);
        // Unlike after a real pass or shot, he is still the owner, because the ball is only pushed
        // ahead for himself.
        EXPECT_TRUE(s.m_bKeepBall);
        EXPECT_TRUE(p->IsBallOwner());
        CVectorHelper vh;
        M3DXVector3 to = vh.Vec3FromDirAndLen(p->m_Status.nRunSpeed * c.length, c.dir);
        EXPECT_EQ(m.ball()->m_nState, FOOTBALL_REFLECT);
        EXPECT_EQ(m.ball()->m_nKickParam[0], to.x);
        EXPECT_EQ(m.ball()->m_nKickParam[1], to.z);
        EXPECT_EQ(m.ball()->m_nKickParam[3], 20);
        UpdateUntilComplete(s);
        // The fake hands over to the run with the ball by itself, so the player's state is checked
        // and not the number of updates.
        EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_RUNTOWITHBALL);
    }
}

// No kick is started; the two methods are asked directly after the gait, the target and the
// contact are set by hand. Standing takes 25 from the 60 and a sprint adds 25, and four steps of
// turn take 50 and eight take 75. The divisions drop the rest toward zero, so (60 - 75) / 25 gives
// 0 and not -1. Body contact leaves the speed as it is and adds 3 to the angle.
TEST_F(KickingStates, ShootSpeedAndAngleAddsByRunTurnAndShoulder) {
    CPlayer* p = Place(0, 9, 0, 0, 4);
    CPlayer* rival = Place(1, 4, 500, 500, 12);
    _PlayerStatus& st = p->m_Status;
    CPlayerState_Shoot& s = p->m_StateShoot;
    struct Case {
        int speed;    // target speed, as a gait
        int toward;   // direction of the target
        int contact;  // body contact with the rival
        int speedAdd, angleAdd;
    };
    SetAbility(p, 1, 90);  // 6 x 90 - 480 = 60
    SetAbility(p, 3, 99);  // with 1: (99 + 90) / 3 = 63 against the rival's (40 + 40) / 2
    SetAbility(rival, 5, 40);
    SetAbility(rival, 1, 40);
    enum { STAND, JOG, SPRINT };
    const Case cases[] = {
        {STAND, 4, 0, (60 - 25) / 25, 1}, {JOG, 4, 0, 60 / 25, 0},         {SPRINT, 4, 0, (60 + 25) / 25, -1},
        {JOG, 8, 0, (60 - 50) / 25, 1},   {JOG, 12, 0, (60 - 75) / 25, 2}, {JOG, 4, 1, 60 / 25, 0 + 3},
    };
    for (const Case& c : cases) {
        st.nTargetSpeed = c.speed == STAND ? 0 : c.speed == JOG ? st.nJogSpeed : st.nSprintSpeed;
        CVectorHelper vh;
        // He stands at the origin, so the direction of this vector is also the way from him to the
        // target.
        s.m_Kick.vTarget = vh.Vec3FromDirAndLen(50000, c.toward);
        st.bContact = static_cast<uint8_t>(c.contact);
        st.pContactPlayer = c.contact ? rival : nullptr;
        EXPECT_EQ(s.GetShootSpeedAdd(), c.speedAdd) << c.speed << " " << c.toward;
        EXPECT_EQ(s.GetShootAngleAdd(), c.angleAdd) << c.speed << " " << c.toward << " " << c.contact;
    }
}
