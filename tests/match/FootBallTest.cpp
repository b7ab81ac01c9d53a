#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "MatchFixture.h"

namespace {

// The free flight worked out by hand from the physics of each weather, for a kick along +x with no
// turn, so that the direction is exact: (x, height) of every sample, the first ground contact and
// the number of samples.
struct Flight {
    std::vector<std::pair<int, int>> samples;
    int firstContact = -1;
};

Flight ExpectedFlight(int startX, int startY, int vx, int vy, int weather, bool longPass) {
    const int vertMul[3] = {10, 9, 9}, horzMul[3] = {21, 16, 19}, friction[3] = {51, 66, 45}, bounce[3] = {14, 10, 12};
    Flight f;
    f.samples.push_back({startX, startY});
    int s = (vx * horzMul[weather]) >> 5;
    int v = (vy * vertMul[weather]) >> 4;
    if (longPass && s < 1731) v = -((s - 808) * 240 / 923 + 600);
    int h = startY, d = 0, g = friction[weather] + 40;
    while (f.samples.size() < 300) {
        h -= v;
        d += s;
        if (h < 0) {
            v = (v <= 1 || s == 0) ? 0 : -(v * bounce[weather] / 16);
            h = 0;
            if (f.firstContact < 0) f.firstContact = static_cast<int>(f.samples.size());
        }
        f.samples.push_back({startX + d, h});
        if (s < 1)
            g = 2;
        else if (s < 750)
            g = (s - 1) * friction[weather] / 749 + 2;
        s = std::max(0, s - (h > 0 ? 22 : g));
        if (s == 0 && v == 0 && h == 0) break;
        v += longPass ? (v < 0 ? 134 : 68) : (v < 0 ? 201 : 102);
    }
    return f;
}

// Starts a free flight the way the kick builders end theirs.
void Launch(CFootBall& ball, int kind, const M3DXVector3& start, const M3DXVector3& vel, int turn = 0) {
    ball.m_nState = static_cast<uint8_t>(kind);
    ball.m_nCurFrame = 0;
    ball.m_nTimeInFrame = 0;
    ball.m_nTargetFrame = CFootBall::MAX_FRAME;
    ball.m_nDestFrame = -1;
    ball.m_vPos = start;
    ball.CalFuturePhysicalInfo(start, vel, turn);
    ball.m_nCurFrame = 0;
}

class FootBallFlight : public ::testing::Test {
protected:
    kvtest::MatchMachinery m;
    CFootBall& ball = *m.ball();
};

}  // namespace

TEST_F(FootBallFlight, KicksFollowTheWeathersPhysics) {
    struct Kick {
        int vx, vy, weather, kind, startX, startY;
    } kicks[] = {
        {1200, -400, 0, FOOTBALL_PASS, 0, 0},     {1200, -400, 1, FOOTBALL_PASS, 0, 0},
        {1200, -400, 2, FOOTBALL_PASS, 0, 0},     {2500, -900, 0, FOOTBALL_SHOOT, -50000, 0},
        {900, 0, 0, FOOTBALL_PASS, 0, 0},         {1500, 300, 1, FOOTBALL_REFLECT, 10000, 6000},
        {1400, -100, 0, FOOTBALL_LONGPASS, 0, 0}, {3000, -100, 2, FOOTBALL_LONGPASS, -120000, 2000},
        {0, -800, 0, FOOTBALL_REFLECT, 0, 0},
    };
    for (const Kick& k : kicks) {
        SCOPED_TRACE(testing::Message() << "vx=" << k.vx << " vy=" << k.vy << " weather=" << k.weather
                                        << " kind=" << k.kind);
        m.device()->m_NewMatchInfo.nWeather = static_cast<uint8_t>(k.weather);
        Launch(ball, k.kind, M3DXVector3(k.startX, k.startY, 0), M3DXVector3(k.vx, k.vy, 0));
        Flight want = ExpectedFlight(k.startX, k.startY, k.vx, k.vy, k.weather, k.kind == FOOTBALL_LONGPASS);
        ASSERT_EQ(ball.m_nFrameCount, static_cast<int>(want.samples.size()));
        for (int i = 0; i < ball.m_nFrameCount; ++i) {
            EXPECT_EQ(ball.m_FramePos[i].x, want.samples[i].first) << i;
            EXPECT_EQ(ball.m_FramePos[i].y, want.samples[i].second) << i;
            EXPECT_EQ(ball.m_FramePos[i].z, 0) << i;
        }
        if (want.firstContact >= 0) {
            EXPECT_EQ(ball.m_nTargetFrame, want.firstContact);
        }
    }
}

TEST_F(FootBallFlight, FirstSamplesOfAGroundPassByHand) {
    Launch(ball, FOOTBALL_PASS, M3DXVector3(0, 0, 0), M3DXVector3(1000, 0, 0));
    // s = 1000 * 21 >> 5 = 656; on the ground g = 655 * 51 / 749 + 2 = 46; the first sample below
    // height 0 is the first contact.
    EXPECT_EQ(ball.m_FramePos[1], M3DXVector3(656, 0, 0));
    EXPECT_EQ(ball.m_FramePos[2], M3DXVector3(1266, 0, 0));
    EXPECT_EQ(ball.m_nTargetFrame, 2);
    EXPECT_EQ(ball.m_vTargetPos, M3DXVector3(1266, 0, 0));
}

TEST_F(FootBallFlight, TurnRotatesTheFlightAboutTheVerticalAxis) {
    Launch(ball, FOOTBALL_PASS, M3DXVector3(0, 0, 0), M3DXVector3(1500, -300, 0), 0);
    std::vector<M3DXVector3> straight(ball.m_FramePos, ball.m_FramePos + ball.m_nFrameCount);
    Launch(ball, FOOTBALL_PASS, M3DXVector3(0, 0, 0), M3DXVector3(1500, -300, 0), 90);
    ASSERT_EQ(ball.m_nFrameCount, static_cast<int>(straight.size()));
    for (int i = 0; i < ball.m_nFrameCount; ++i) {
        EXPECT_EQ(ball.m_FramePos[i].x, 0) << i;
        EXPECT_EQ(ball.m_FramePos[i].z, -straight[i].x) << i;
        EXPECT_EQ(ball.m_FramePos[i].y, straight[i].y) << i;
    }
}

TEST_F(FootBallFlight, DestinationIsTheLastSampleInsideThePitch) {
    Launch(ball, FOOTBALL_PASS, M3DXVector3(0, 0, 0), M3DXVector3(800, 0, 0));
    EXPECT_EQ(ball.m_nDestFrame, ball.m_nFrameCount - 1);
    EXPECT_EQ(ball.m_vDestPos, ball.m_FramePos[ball.m_nFrameCount - 1]);

    Launch(ball, FOOTBALL_SHOOT, M3DXVector3(120000, 0, 0), M3DXVector3(3000, -200, 0));
    ASSERT_GT(ball.m_nDestFrame, 0);
    EXPECT_LE(ball.m_FramePos[ball.m_nDestFrame].x, CFootBall::GOAL_LINE_X);
    EXPECT_GT(ball.m_FramePos[ball.m_nDestFrame + 1].x, CFootBall::GOAL_LINE_X);
    EXPECT_EQ(ball.m_vDestPos, ball.m_FramePos[ball.m_nDestFrame]);
}

TEST_F(FootBallFlight, NothingIsWrittenPastThe300Samples) {
    // A ball that rolls on for ever is cut at 300 samples and stops on the last one.
    m.device()->m_NewMatchInfo.nWeather = 2;
    Launch(ball, FOOTBALL_PASS, M3DXVector3(-130000, 0, 0), M3DXVector3(60000, 0, 0));
    EXPECT_EQ(ball.m_nFrameCount, CFootBall::MAX_FRAME);
    // Appending to a full list changes nothing.
    ball.m_nCurFrame = CFootBall::MAX_FRAME;
    ball.CalFuturePhysicalInfo(M3DXVector3(1, 2, 3), M3DXVector3(100, 0, 0), 0);
    EXPECT_EQ(ball.m_nFrameCount, CFootBall::MAX_FRAME);
    ball.m_nCurFrame = 0;
    for (int u = 0; u < 1000 && ball.IsBallMoving(); ++u) ball.UpdateBallInfo();
    EXPECT_FALSE(ball.IsBallMoving());
    EXPECT_EQ(ball.m_vPos, ball.m_FramePos[CFootBall::MAX_FRAME - 1]);
}

TEST_F(FootBallFlight, PlaybackInterpolatesByElapsedTime) {
    Launch(ball, FOOTBALL_PASS, M3DXVector3(0, 0, 0), M3DXVector3(1000, 0, 0));
    // 33 ms per update (no game object): sample 0 at 0 ms, then 33 ms into sample 0.
    ball.UpdateBallInfo();
    EXPECT_EQ(ball.m_vPos, ball.m_FramePos[0]);
    EXPECT_EQ(ball.m_nCurFrame, 0);
    EXPECT_EQ(ball.m_nTimeInFrame, 33);
    ball.UpdateBallInfo();
    EXPECT_EQ(ball.m_vPos.x, (ball.m_FramePos[0].x * 17 + ball.m_FramePos[1].x * 33) / 50);
    EXPECT_EQ(ball.m_vVelocity.x, ball.m_vPos.x - ball.m_vPrevPos.x);
    EXPECT_EQ(ball.m_nCurFrame, 1);
    EXPECT_EQ(ball.m_nTimeInFrame, 16);
}

TEST_F(FootBallFlight, KindsFiveAndTwoBecomeAGroundPassAtTheTarget) {
    for (int kind : {FOOTBALL_LONGPASS, FOOTBALL_SHOOT}) {
        Launch(ball, kind, M3DXVector3(0, 0, 0), M3DXVector3(1800, -600, 0));
        int target = ball.m_nTargetFrame;
        ASSERT_GT(target, 1);
        while (ball.m_nCurFrame < target) {
            ball.UpdateBallInfo();
            if (ball.m_nCurFrame < target) {
                EXPECT_EQ(ball.m_nState, kind);
            }
        }
        ball.UpdateBallInfo();
        EXPECT_EQ(ball.m_nState, FOOTBALL_PASS);
    }
}

TEST_F(FootBallFlight, QueriesOfAStillBallGiveItsPosition) {
    ball.PutDownFootball(1234, -567);
    ball.UpdateBallInfo();
    M3DXVector3 out(9, 9, 9), here(1234, 0, -567);
    int frame = 77;
    ball.GetBallTargetPosition(&out, &frame);
    EXPECT_EQ(out, here);
    EXPECT_EQ(frame, 77);
    ball.GetBallStartPosition(&out);
    EXPECT_EQ(out, here);
    EXPECT_EQ(ball.GetFutureFramePos(5, &out), 0);
    EXPECT_EQ(out, here);
    ball.GetBallMovingToward(&out);
    EXPECT_EQ(out, M3DXVector3());
    EXPECT_TRUE(ball.IsBallArriveTarget());
    EXPECT_TRUE(ball.IsBallArriveOutToParam());
    ball.GetBallCurrentDest(&out, &frame);
    EXPECT_EQ(out, here);
    EXPECT_EQ(frame, 0);
    EXPECT_EQ(ball.GetBallInfoByHeight(0, &out, &frame), 0);
}

TEST_F(FootBallFlight, LookAheadAtSampleBoundaries) {
    Launch(ball, FOOTBALL_PASS, M3DXVector3(0, 0, 0), M3DXVector3(1500, -500, 0));
    int last = ball.m_nFrameCount - 1;
    M3DXVector3 out;
    ball.m_nCurFrame = 3;
    ball.m_nTimeInFrame = 0;
    EXPECT_EQ(ball.GetFutureFramePos(0, &out), 3);
    EXPECT_EQ(out, ball.m_FramePos[3]);
    EXPECT_EQ(ball.GetFutureFramePos(2, &out), 5);
    EXPECT_EQ(out, ball.m_FramePos[5]);
    // 49 ms into the sample is still inside it; the fraction of a sample adds the frame's time.
    ball.m_nTimeInFrame = 49;
    EXPECT_EQ(ball.GetFutureFramePos(1, &out), 4);
    EXPECT_EQ(out.x, (ball.m_FramePos[4].x * 1 + ball.m_FramePos[5].x * 49) / 50);
    ball.m_nTimeInFrame = 20;
    EXPECT_EQ(ball.GetFutureFramePos(1.5f, &out), 4);  // 20 + 0.5 * 33 = 36 ms into sample 4
    EXPECT_EQ(out.x, (ball.m_FramePos[4].x * 14 + ball.m_FramePos[5].x * 36) / 50);
    // Far beyond the end: the last sample.
    EXPECT_EQ(ball.GetFutureFramePos(1000, &out), last);
    EXPECT_EQ(out, ball.m_FramePos[last]);
    EXPECT_EQ(ball.GetFutureFramePos(-1000, &out), 0);
}

TEST_F(FootBallFlight, ShadowPassageAndEdgeArrival) {
    Launch(ball, FOOTBALL_PASS, M3DXVector3(0, 0, 0), M3DXVector3(1500, 0, 0));
    int last = ball.m_nFrameCount - 1;
    int x5 = ball.m_FramePos[5].x, x6 = ball.m_FramePos[6].x;
    EXPECT_EQ(ball.GetBallFrameByPositionShadow((x5 + x6) / 2, 0), 6);
    EXPECT_EQ(ball.GetBallFrameByPositionShadow(ball.m_FramePos[last].x + 50000, 0), last);
    ball.m_nCurFrame = 10;  // already past sample 6
    EXPECT_EQ(ball.GetBallFrameByPositionShadow((x5 + x6) / 2, 0), 6);
    ball.m_nCurFrame = 0;

    _FOOTBALL_FramePosInfo info;
    ball.GetArriveEdgeInfo(0, x5, &info);
    EXPECT_EQ(info.nFrame, 6);
    EXPECT_EQ(info.vPos, ball.m_FramePos[6]);
    ball.GetArriveEdgeInfo(0, ball.m_FramePos[last].x + 1, &info);
    EXPECT_EQ(info.nFrame, -1);
}

TEST_F(FootBallFlight, PenaltyAreas) {
    struct Case {
        int x, z, side;
        bool in;
    } cases[] = {{100000, 0, 0, true}, {-100000, 0, 1, true}, {100000, 0, 1, false},     {92160, 50431, 0, true},
                 {92159, 0, 0, false}, {136192, 0, 0, false}, {100000, 50432, 0, false}, {-92160, -50432, 1, true}};
    for (const Case& c : cases) {
        ball.PutDownFootball(c.x, c.z);
        EXPECT_EQ(ball.IsBallInForbiddenZone(c.side), c.in) << c.x << "," << c.z << " side " << c.side;
    }
}

TEST(Bezier3D, EndsAtItsControlPointsAndStaysInsideTheirHull) {
    M3DXVector3 p[4] = {{0, 0, 0}, {10000, 20000, 0}, {30000, 20000, 4000}, {40000, 0, 8000}};
    CBezier3D b;
    b.InitializeBezier(p, 20);
    std::vector<M3DXVector3> samples(300);
    EXPECT_EQ(b.ComputeBezierPoints(samples.data(), 5, 300), 25);
    EXPECT_EQ(samples[5], p[0]);
    EXPECT_EQ(samples[25], p[3]);
    for (int i = 6; i < 25; ++i) {
        EXPECT_GT(samples[i].x, samples[i - 1].x) << i;
        EXPECT_GT(samples[i].y, 0) << i;
        EXPECT_LE(samples[i].y, 20000) << i;
    }
    // Symmetric in x about the middle, since the control points are.
    EXPECT_NEAR(samples[15].x, 20000, 100);  // 10-bit weights truncate a little
    // No room left: nothing is written.
    EXPECT_EQ(b.ComputeBezierPoints(samples.data(), 290, 300), 290);
}
