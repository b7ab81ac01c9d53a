// The player's animation clock on the manager's table (loops, holds, the struggle hand-over, steps
// at 33 and 50 ms), the keeper's hand lookups and save behaviours, and the landing moves.
#include <gtest/gtest.h>
#include "../match/MatchFixture.h"
#include "game/Game.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/FootBallCaptureInfo.h"
#include "game/ai/VectorHelper.h"

namespace {

class Clock : public ::testing::Test {
protected:
    void SetUp() override {
        for (int a = 0; a < CAnimationManager::ACTION_COUNT; ++a) anim().m_AnimationSetInfo[a].nPeriod = 40 * 1024;
    }
    CAnimationManager& anim() { return *m.ai.m_pAnimationManager; }
    kvtest::MatchMachinery m;
    CPlayer& p = *m.player(0, 5);
    CPlayer& keeper = *m.player(0, 0);
};

TEST_F(Clock, EndsOfTheAnimation) {
    const int length = 40 * 512;
    struct Case {
        int behavior, action, before, clock, loops, actionAfter;
    } cases[] = {
        {1, 1, length - 212, 300, 1, 1},                 // a loop overshooting by 300 goes on at 300
        {0, 0, length - 512, 0, 1, 0},                   // exactly at the end: 0
        {2, 5, length - 100, 0, 0, 2},                   // a struggle over a run hands over to the run at 0
        {3, 6, length - 100, 0, 0, 3},                   //
        {2, 2, length - 100, 412, 1, 2},                 // a plain run loops
        {209, 127, length - 100, 0x3400 + 412, 1, 127},  // back to key frame 26
        {223, 136, length - 100, 0xA400, 1, 136},        // held on key frame 82
        {224, 137, 0xA400 - 1, 0xA400, 1, 137},          // whatever the length
        {40, 29, length - 100, length - 512, 1, 29},     // one-shot: the last key frame
    };
    for (const Case& c : cases) {
        p.m_Status.nBehavior = static_cast<uint8_t>(c.behavior);
        p.SetCurrentAction(c.action, 0, 0);
        if (c.behavior == 224) p.m_Anim.nClockLength = 0xA400;
        p.m_Anim.nClock = static_cast<uint16_t>(c.before);
        p.AdvanceFrame();
        EXPECT_EQ(p.m_Anim.nClock, c.clock) << c.behavior;
        EXPECT_EQ(p.m_Anim.nLoopCount, c.loops) << c.behavior;
        EXPECT_EQ(p.m_Anim.nAction, c.actionAfter) << c.behavior;
    }
}

TEST_F(Clock, StepsAtThirtyThreeAndFiftyMilliseconds) {
    CGame game;
    for (int dt : {33, 50}) {
        game.m_nTickTimeOffset = dt;
        m.device()->m_pGame = &game;
        p.m_Status.nBehavior = 1;
        p.SetCurrentAction(1, 0, 0);
        p.AdvanceFrame();
        EXPECT_EQ(p.m_Anim.nClock, dt == 33 ? 512 : 775);
    }
    m.device()->m_pGame = nullptr;
}

TEST_F(Clock, StartsTakeThreeQuartersAndTheSetOfTheAction) {
    anim().m_AnimationSetInfo[53].nPeriod = 20 * 1024;
    p.SetCurrentAction(53, 1, 8 * 1024);
    EXPECT_EQ(p.m_Anim.nClock, 6 * 1024);
    EXPECT_EQ(p.m_Anim.nClockLength, 10 * 1024);
    EXPECT_EQ(p.m_Anim.nActionParam, 1);
    // A set shorter than a key frame holds at 0, never below it.
    anim().m_AnimationSetInfo[54].nPeriod = 0;
    p.m_Status.nBehavior = 84;
    p.SetCurrentAction(54, 0, 0);
    p.AdvanceFrame();
    EXPECT_EQ(p.m_Anim.nClock, 0);
}

TEST_F(Clock, KeeperHands) {
    const _FOOTBALL_CaptureInfo& run = k_starrCaptureInfo[162 - 150];
    ASSERT_EQ(run.nRows, 31);
    M3DXVector3 h;
    // Exact and three-halves lookups, and late key frames on the last row.
    struct Case {
        int behavior, key, exact, row;
    } cases[] = {{162, 0, 1, 0},   {162, 30, 1, 30}, {162, 10, 0, 15},
                 {162, 21, 0, 30}, {162, 40, 1, 30}, {162, -3, 1, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(keeper.GetGKHandPosByBehavior(&h, c.behavior, c.key, c.exact), 1);
        EXPECT_EQ(h.y, run.pFrames[c.row].y) << c.key;
        EXPECT_EQ(h.z, run.pFrames[c.row].z) << c.key;
    }
    // The given rows.
    keeper.GetGKHandPosByBehavior(&h, 162, 0, 1);
    EXPECT_EQ(h, M3DXVector3(0, 3344, -1078));
    keeper.GetGKHandPosByBehavior(&h, 162, 30, 1);
    EXPECT_EQ(h, M3DXVector3(0, 3324, -1056));
    for (int k = 0; k < 41; ++k) {
        keeper.GetGKHandPosByBehavior(&h, 174, k, 1);
        EXPECT_EQ(h, M3DXVector3(0, 5400, -260)) << k;
    }
    keeper.GetGKHandPosByBehavior(&h, 153, 50, 1);
    EXPECT_EQ(h, M3DXVector3(0, -512, 0));
    // 152 reads the rush table mirrored.
    for (int k = 0; k < 24; ++k) {
        M3DXVector3 a, b;
        keeper.GetGKHandPosByBehavior(&a, 151, k, 1);
        keeper.GetGKHandPosByBehavior(&b, 152, k, 1);
        EXPECT_EQ(b.x, -a.x);
        EXPECT_EQ(b.x, -k_starrCaptureInfo[1].pFrames[k].x);
    }
    // No hands: the origin and 0.
    for (int b : {150, 167, 178, 186, 2, -1}) {
        EXPECT_EQ(keeper.GetGKHandPosByBehavior(&h, b, 3, 1), 0) << b;
        EXPECT_EQ(h, M3DXVector3());
    }
}

TEST_F(Clock, SaveBehaviourOfAReplayedAction) {
    struct Case {
        int action, mirrored, behavior;
    } cases[] = {{93, 1, 151},  {93, 0, 152},  {94, 0, 153},  {94, 1, 150},  {96, 0, 156},
                 {96, 1, 155},  {104, 0, 166}, {105, 1, 167}, {108, 0, 173}, {109, 1, 176},
                 {113, 0, 185}, {113, 1, 184}, {92, 0, 150},  {114, 0, 150}};
    for (const Case& c : cases) EXPECT_EQ(keeper.GetGKSaveBehaviorFromAction(c.action, c.mirrored), c.behavior);
    EXPECT_EQ(p.GetGKSaveBehaviorFromAction(93, 0), 150);  // only the keeper
}

TEST_F(Clock, LandingMoves) {
    CVectorHelper vh;
    struct Case {
        int from, to, facing;
        M3DXVector3 move;  // facing 0 looks along -z; the direction follows the facing
    } cases[] = {
        {156, 138, 0x4000, M3DXVector3(4500, 0, -1000)}, {155, 138, 0xC000, M3DXVector3(-4500, 0, -1000)},
        {158, 164, 0x4000, M3DXVector3(4000, 0, -1000)}, {160, 164, 0x4000, M3DXVector3(3000, 0, 0)},
        {183, 138, 0x4000, M3DXVector3(3030, 0, -1400)}, {176, 138, 0x4000, M3DXVector3(3500, 0, 1000)},
        {177, 138, 0xC000, M3DXVector3(-3500, 0, 1000)}, {181, 164, 0x4000, M3DXVector3(3000, 0, 0)},
    };
    for (const Case& c : cases) {
        keeper.m_Status.vPos = M3DXVector3(100000, 700, 2000);
        keeper.m_Status.nBehavior = static_cast<uint8_t>(c.from);
        keeper.m_Status.nFacing = static_cast<uint16_t>(c.facing);
        keeper.m_Status.nDirection = static_cast<int16_t>(c.facing >> 12);
        keeper.SetBehavior(c.to);
        const M3DXVector3 d = keeper.m_Status.vPos - M3DXVector3(100000, 0, 2000);
        EXPECT_NEAR(d.x, c.move.x, 2) << c.from << "->" << c.to;
        EXPECT_NEAR(d.z, c.move.z, 2) << c.from << "->" << c.to;
        EXPECT_EQ(keeper.m_Status.vPos.y, 0);
        EXPECT_EQ(keeper.GetBehavior(), c.to);
    }
    // Only from a dive or catch, only to 138 and 164, only the keeper.
    for (int from : {153, 161, 2}) {
        keeper.m_Status.vPos = M3DXVector3(100000, 700, 2000);
        keeper.m_Status.nBehavior = static_cast<uint8_t>(from);
        keeper.SetBehavior(138);
        EXPECT_EQ(keeper.m_Status.vPos, M3DXVector3(100000, 700, 2000)) << from;
    }
    p.m_Status.vPos = M3DXVector3(1000, 0, 0);
    p.m_Status.nBehavior = 156;
    p.SetBehavior(138);
    EXPECT_EQ(p.m_Status.vPos, M3DXVector3(1000, 0, 0));
}

TEST_F(Clock, HeldBallFollowsTheHandsTowardTheFacing) {
    CFootBall& ball = *m.ball();
    keeper.m_Status.vPos = M3DXVector3(120000, 0, 0);
    keeper.m_Status.nFacing = 0x4000;  // toward +x
    keeper.SetBehavior(161);
    ball.m_nState = FOOTBALL_STILL;
    ball.m_pCapturePlayer = &keeper;
    ball.m_bCaptured = 1;
    ball.UpdateBallInfo();
    M3DXVector3 hand;
    keeper.GetGKHandPosByBehavior(&hand, 161, keeper.m_Anim.nClock >> 9, 1);
    EXPECT_GT(ball.m_vPos.x, 120000);  // in front of him
    EXPECT_NEAR(ball.m_vPos.x, 120000 - hand.z, 8);
    EXPECT_NEAR(ball.m_vPos.y, hand.y, 1);
    // Getting up from a catch with the ball keeps it between his hands.
    keeper.m_Status.nBehavior = 154;
    keeper.SetBehavior(164);
    ball.UpdateBallInfo();
    M3DXVector3 stand;
    keeper.GetGKHandPosByBehavior(&stand, 164, 0, 1);
    CVectorHelper vh;
    const M3DXVector3 expect = keeper.m_Status.vPos + vh.Vec3FromVecAndDegree(stand, keeper.m_Status.nFacing);
    EXPECT_NEAR(ball.m_vPos.x, expect.x, 8);
    EXPECT_NEAR(ball.m_vPos.z, expect.z, 8);
}

}  // namespace
