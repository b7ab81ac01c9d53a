// The replay ring over a built match machinery without content: what is stored and skipped, the
// instant replay's cursor with the offside pause, the goal net's record, and a host's frames.
#include <gtest/gtest.h>
#include <vector>
#include "../match/MatchFixture.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/KineticGoal.h"

namespace {

class ReplayRing : public ::testing::Test {
protected:
    CAnimationManager& anim() { return *m.ai.m_pAnimationManager; }
    _TeamShareStatus& ss() { return m.teams()->m_ShareStatus; }
    void State(int state, int placement = 0, int frames = 0, int prev = 0) {
        ss().nMatchState = uint8_t(state), ss().nPlacementState = uint8_t(placement);
        ss().nMatchStateUpdates = frames, ss().nPrevMatchState = uint8_t(prev);
    }
    // One simulation frame whose ball stands at x = mark.
    void Store(int mark) {
        m.ball()->m_vRenderPos.x = mark;
        anim().StorageReplayInfo();
    }
    // The marks of the frames a whole replay shows, from StartReplay to its end.
    std::vector<int> Play() {
        std::vector<int> shown;
        anim().StartReplay();
        for (int guard = 0; guard < 1000; ++guard) {
            anim().RenderReplayAll();
            shown.push_back(m.ball()->m_vRenderPos.x);
            if (anim().ForwardReplayCursor()) break;
        }
        anim().EndReplay();
        return shown;
    }

    kvtest::MatchMachinery m;
};

TEST_F(ReplayRing, KeepsTheLast150Frames) {
    State(MATCH_STATE_PLAY);
    anim().StartNewReplayRecord();
    for (int i = 0; i < 200; ++i) Store(i);
    EXPECT_EQ(anim().ReplayFrameCount(), 150);
    std::vector<int> shown = Play();
    ASSERT_EQ(shown.size(), 150u);
    EXPECT_EQ(shown.front(), 50);  // stored 150 frames before the newest's successor
    EXPECT_EQ(shown.back(), 199);
}

TEST_F(ReplayRing, ATenFrameReplayEndsAfterNineSteps) {
    State(MATCH_STATE_PLAY);
    anim().StartNewReplayRecord();
    for (int i = 0; i < 10; ++i) Store(100 + i);
    anim().StartReplay();
    int steps = 0;
    while (!anim().ForwardReplayCursor()) ++steps;
    EXPECT_EQ(steps, 9);
    EXPECT_TRUE(anim().IsReplayCursorReachEnd());
    EXPECT_EQ(anim().ReplayCursorSteps(), 9);
    std::vector<int> want;
    for (int i = 0; i < 10; ++i) want.push_back(100 + i);
    EXPECT_EQ(Play(), want);
}

TEST_F(ReplayRing, AnEmptyRingEndsAtOnceAndLeavesTheSceneAlone) {
    State(MATCH_STATE_PLAY);
    anim().StartNewReplayRecord();
    m.ball()->m_vRenderPos.x = 777;
    anim().StartReplay();
    anim().RenderReplayAll();
    EXPECT_EQ(m.ball()->m_vRenderPos.x, 777);
    EXPECT_TRUE(anim().ForwardReplayCursor());
    anim().BackwardReplayCursor();
    EXPECT_EQ(anim().ReplayCursorSteps(), 0);
}

TEST_F(ReplayRing, StepsBackToTheOldestFrameAndNoFurther) {
    State(MATCH_STATE_PLAY);
    anim().StartNewReplayRecord();
    for (int i = 0; i < 160; ++i) Store(i);  // the oldest frame sits at ring index 10
    anim().StartReplay();
    for (int i = 0; i < 3; ++i) anim().ForwardReplayCursor();
    for (int i = 0; i < 5; ++i) anim().BackwardReplayCursor();
    EXPECT_EQ(anim().ReplayCursorSteps(), 0);
    anim().RenderReplayAll();
    EXPECT_EQ(m.ball()->m_vRenderPos.x, 10);
}

TEST_F(ReplayRing, RewindGoesBackToTheOldestFrame) {
    State(MATCH_STATE_PLAY);
    anim().StartNewReplayRecord();
    for (int i = 0; i < 170; ++i) Store(i);
    anim().StartReplay();
    for (int i = 0; i < 37; ++i) anim().ForwardReplayCursor();
    anim().RewindReplayCursor();
    EXPECT_EQ(anim().ReplayCursorSteps(), 0);
    anim().RenderReplayAll();
    EXPECT_EQ(m.ball()->m_vRenderPos.x, 20);
    anim().RewindReplayCursor();  // at the oldest frame already
    anim().RenderReplayAll();
    EXPECT_EQ(m.ball()->m_vRenderPos.x, 20);
}

TEST_F(ReplayRing, EndingTheReplayPutsTheLiveSceneBack) {
    State(MATCH_STATE_PLAY);
    anim().StartNewReplayRecord();
    for (int i = 0; i < 5; ++i) Store(i);
    CPlayer* p = m.player(1, 4);
    p->m_Anim.vRenderPos = M3DXVector3(-321, 0, 654);
    p->m_Anim.nAction = 17, p->m_Anim.nClock = 2048, p->m_Anim.nActionParam = 1;
    m.ball()->m_vRenderPos = M3DXVector3(40, 50, 60);
    anim().StartReplay();
    anim().ForwardReplayCursor();
    anim().RenderReplayAll();
    EXPECT_EQ(m.ball()->m_vRenderPos.x, 1);
    anim().EndReplay();
    EXPECT_EQ(m.ball()->m_vRenderPos, M3DXVector3(40, 50, 60));
    EXPECT_EQ(p->m_Anim.vRenderPos, M3DXVector3(-321, 0, 654));
    EXPECT_EQ(p->m_Anim.nAction, 17);
    EXPECT_EQ(p->m_Anim.nClock, 2048);
    EXPECT_EQ(p->m_Anim.nActionParam, 1);
}

TEST_F(ReplayRing, MatchStatesThatKeepAFrameOut) {
    struct Case {
        int state, placement, frames, prev;
        bool skipped;
    };
    // clang-format off
    const Case cases[] = {
        {MATCH_STATE_PLAY,         0, 0,  0,  false},
        {MATCH_STATE_ENTRANCE,     0, 0,  0,  true},
        {MATCH_STATE_KICKOFF_GOAL, 3, 0,  0,  true},
        {MATCH_STATE_KICKOFF_GOAL, 0, 30, 0,  false},
        {MATCH_STATE_KICKOFF_GOAL, 0, 31, 0,  true},
        {MATCH_STATE_KICKOFF_GOAL, 1, 99, 0,  false},
        {MATCH_STATE_OFFSIDE,      0, 0,  0,  false},
        {MATCH_STATE_OFFSIDE,      1, 0,  0,  true},
        {MATCH_STATE_FREEKICK,     3, 0,  0,  true},
        {MATCH_STATE_FREEKICK,     5, 0,  0,  false},
        {MATCH_STATE_CARD,         0, 0,  0,  false},
        {MATCH_STATE_CARD,         2, 0,  0,  true},
        {MATCH_STATE_INJURY,       2, 0,  1,  true},
        {MATCH_STATE_INJURY,       2, 0,  11, false},
        {MATCH_STATE_INJURY,       0, 0,  1,  false},
        {MATCH_STATE_CORNER,       3, 0,  0,  false},
    };
    // clang-format on
    for (const Case& c : cases) {
        anim().StartNewReplayRecord();
        State(c.state, c.placement, c.frames, c.prev);
        anim().StorageReplayInfo();
        EXPECT_EQ(anim().ReplayFrameCount(), c.skipped ? 0 : 1)
            << "state " << c.state << " placement " << c.placement << " frames " << c.frames << " prev " << c.prev;
    }
}

TEST_F(ReplayRing, AnOffsideReplayHoldsOneFrameAfterTheOffsideWhileTheLineBlinks) {
    State(MATCH_STATE_PLAY);
    anim().StartNewReplayRecord();
    for (int i = 0; i < 20; ++i) {
        if (i == 7) ss().nLastOffsideResult = anim().GetCurrentReplayFrame();  // called before frame 7 is stored
        Store(i);
    }
    State(MATCH_STATE_OFFSIDE, PLACEMENT_SCENE_END);
    anim().StartReplay();
    std::vector<int> cursor, line;
    while (!anim().ForwardReplayCursor()) {
        anim().RenderReplayAll();
        cursor.push_back(m.ball()->m_vRenderPos.x);
        line.push_back(ss().nOffsideLineShown);
    }
    // Steps to frames 1..8, then 51 calls held on frame 8, then on to 19.
    ASSERT_EQ(cursor.size(), 19u + 51u);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(cursor[k], k + 1);
    std::vector<int> held(cursor.begin() + 8, cursor.begin() + 59);
    EXPECT_EQ(held, std::vector<int>(51, 8));
    std::vector<int> want(51, 1);
    for (int k = 4; k < 9; ++k) want[k] = 0;
    EXPECT_EQ(std::vector<int>(line.begin() + 8, line.begin() + 59), want);
    EXPECT_EQ(cursor[59], 9);
    EXPECT_EQ(cursor.back(), 19);
    EXPECT_EQ(line[59], 0);
}

TEST_F(ReplayRing, TheGoalNetMovingIsRecordedAndPutBack) {
    const M3DXVector3 at(8668, 50, 0);
    for (int g = 0; g < 2; ++g) anim().m_pGoal[g] = new CKineticGoal(g, &at);
    CKineticGoal* goal = anim().m_pGoal[1];
    for (CKineticGoal* g : anim().m_pGoal) {
        g->m_bNeedUpdate = 0;
        g->m_pTop->m_bNeedUpdate = g->m_pBack->m_bNeedUpdate = 0;
        g->m_pLeft->m_bNeedUpdate = g->m_pRight->m_bNeedUpdate = 0;
    }
    _ReplayInfo_OneFrame frame{};
    anim().StorageReplayInfo_OneFrame(&frame);
    EXPECT_EQ(frame.Net.nSubNet, REPLAY_NET_NONE);

    goal->m_bNeedUpdate = 1;
    goal->m_pLeft->m_bNeedUpdate = goal->m_pRight->m_bNeedUpdate = 1;  // the first moving one is recorded
    for (int i = 0; i < 14 * 14; ++i) goal->m_pLeft->m_pNodes[i].fDisp = float(i) - 0.75f;
    anim().StorageReplayInfo_OneFrame(&frame);
    EXPECT_EQ(frame.Net.nSubNet, REPLAY_NET_SIDE_NEG_Z);
    EXPECT_EQ(frame.Net.nGoal, 1);
    EXPECT_EQ(frame.Net.nRows, 14);
    EXPECT_EQ(frame.Net.nColumns, 14);
    EXPECT_EQ(frame.Net.nNode[0], 0);  // truncated toward zero
    EXPECT_EQ(frame.Net.nNode[195], 194);

    for (int i = 0; i < 14 * 14; ++i) goal->m_pLeft->m_pNodes[i].fDisp = 0;
    goal->m_pLeft->m_bNeedUpdate = 0;
    goal->m_pTop->m_bNeedUpdate = 1;
    anim().RecoverReplayInfo_OneFrame(&frame);
    EXPECT_FLOAT_EQ(goal->m_pLeft->m_pNodes[195].fDisp, 194);
    EXPECT_TRUE(goal->m_pLeft->NeedUpdate());
    EXPECT_FALSE(goal->m_pTop->NeedUpdate());
    EXPECT_FALSE(goal->m_pRight->NeedUpdate());
    EXPECT_TRUE(anim().m_pGoal[0]->m_pTop->m_bNeedUpdate == 0);  // the other goal is left alone
    anim().ReleaseAnimationInfo();
}

TEST_F(ReplayRing, AHostFrameIsAppliedAndRecorded) {
    struct Case {
        uint32_t word;
        int period;
        int frame;
    };
    const Case cases[] = {{70000, 0, 4464}, {70000, 8192, 368}, {4095, 8192, 4095}, {4096, 8192, 0}};
    State(MATCH_STATE_PLAY);
    for (const Case& c : cases) {
        anim().StartNewReplayRecord();
        anim().m_AnimationSetInfo[9].nPeriod = c.period;
        CPlayer* p = m.player(1, 2);  // entry 13
        p->m_Status.vPos = M3DXVector3(1600, 0, 160);
        _ReplayInfo_Remote r{};
        r.Player[13] = {200, 0, 30, 0x4000, 1, 9, c.word};
        r.nBallX = -5, r.nBallY = 7, r.nBallZ = 9, r.nBallRotX = 100, r.nBallSpinY = 200;
        anim().RecoverRemoteInfo_OneFrame(&r);
        EXPECT_EQ(p->m_Anim.nClock, c.frame) << c.word << " " << c.period;
        EXPECT_EQ(p->m_Anim.nAction, 9);
        EXPECT_EQ(p->m_Anim.nActionParam, 1);
        EXPECT_EQ(p->m_Status.vPos, M3DXVector3(3200, 0, 480));
        EXPECT_EQ(p->m_Status.vVelocity, M3DXVector3(1600, 0, 320));
        EXPECT_EQ(p->m_Status.nFacing, 0x4000);
        EXPECT_EQ(p->m_Status.nDirection, 4);
        EXPECT_EQ(m.ball()->m_vPos, M3DXVector3(-80, 112, 144));
        EXPECT_EQ(anim().ReplayFrameCount(), 1);  // the guest records the host's frames
    }
    anim().m_AnimationSetInfo[9].nPeriod = 0;
}

}  // namespace

namespace {

// In a replay the keeper's shadow follows the dive the frame shows (its behaviour rebuilt from the
// recorded action and mirror flag, his way from the recorded facing), not what he does live.
TEST_F(ReplayRing, AReplayedKeepersShadowFollowsTheRecordedDive) {
    CPlayer& keeper = *m.player(1, 0);
    _PlayerAnimBlock& a = keeper.m_Anim;
    auto dive = [&] {
        keeper.m_Status.nBehavior = 155;
        keeper.m_Status.nFacing = 0x4000;
        keeper.m_Status.nDirection = 4;
        a.nAction = uint8_t(CAnimationManager::GetPlayerActionFromBehavior(155));
        a.nActionParam = 1;  // 155 plays its animation mirrored
        a.nRenderFacing = 0x4000;
        a.nClock = 20 << 9;  // well past the contact
    };
    dive();
    const M3DXVector3 live = anim().GetShadowOffset(keeper);
    ASSERT_NE(live, M3DXVector3());
    // Live he now guards his goal facing elsewhere; the replayed frame still shows the dive.
    keeper.m_Status.nBehavior = 150;
    keeper.m_Status.nFacing = 0xC000;
    keeper.m_Status.nDirection = 12;
    m.ai.StartReplay(0);
    EXPECT_EQ(anim().GetShadowOffset(keeper), live);
    m.ai.EndReplay();
    EXPECT_NE(anim().GetShadowOffset(keeper), live);
}

}  // namespace

namespace {

// A frame put back on a player (the replay's frames, the live scene after it) plays its action to that
// action's own length: run on with the length of the action before, the clock ran past the end of
// its set and the next highlight stored was judged damaged.
TEST_F(ReplayRing, AFramePutBackRunsToTheLengthOfItsOwnAction) {
    anim().m_AnimationSetInfo[2].nPeriod = 11264;
    anim().m_AnimationSetInfo[40].nPeriod = 30000;
    CPlayer& p = *m.player(0, 5);
    _ReplayInfo_OneFrame frame;
    p.m_Anim.nAction = 2, p.m_Anim.nClock = 4000;
    anim().StorageReplayInfo_OneFrame(&frame);
    // Meanwhile he plays the longer action.
    p.m_Anim.nAction = 40, p.m_Anim.nClock = 14000, p.m_Anim.nClockLength = 15000;
    anim().RecoverReplayInfo_OneFrame(&frame);
    EXPECT_EQ(p.m_Anim.nAction, 2);
    EXPECT_EQ(p.m_Anim.nClock, 4000);
    EXPECT_EQ(p.m_Anim.nClockLength, 5632);
}

}  // namespace
