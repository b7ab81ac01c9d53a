#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <vector>
#include "MatchFixture.h"

namespace {

class FootBallFlight : public ::testing::Test {
protected:
    kvtest::MatchMachinery m;
    CFootBall& ball = *m.ball();

    void Launch(int kind, const M3DXVector3& start, const M3DXVector3& vel, int turn = 0) {
        ball.StartFreeFlight(kind, start, vel, turn);
    }
    void SetWeather(int weather) { m.device()->m_NewMatchInfo.nWeather = static_cast<uint8_t>(weather); }
    std::vector<M3DXVector3> Samples() const {
        return std::vector<M3DXVector3>(ball.m_FramePos, ball.m_FramePos + ball.m_nFrameCount);
    }
};

}  // namespace

// The first samples of a pass lofted along +x (velocity 1200 forward, 400 up), worked out by hand from
// each weather's physics. Clear: speed 1200 * 21 >> 5 = 787 a sample, rise -400 * 10 >> 4 = -250;
// gravity 201 a sample while rising and 102 while falling, the air takes 22 of the speed, the grass
// below speed 750 takes (speed - 1) * 51 / 749 + 2; at the ground the fall bounces back by 14/16.
// Rain: 600 and -225, friction 66, bounce 10/16. Snow: 712 and -225, friction 45, bounce 12/16.
TEST_F(FootBallFlight, ALoftedPassSampleBySampleInEachWeather) {
    struct Case {
        int weather;
        std::vector<std::pair<int, int>> samples;  // (x, height)
        int contact;                               // the first sample on the ground
    } cases[] = {
        // Clear: 787 -> 765 -> 743 in the air; 743 - 22 = 721, at the ground 721 - 51 = 670, then 648.
        // Heights: 250, 250 + 49 = 299, 299 - 152 = 147, 147 - 254 < 0 (bounce 254 * 14 / 16 = 222), 21.
        {0, {{0, 0}, {787, 250}, {1552, 299}, {2295, 147}, {3016, 0}, {3686, 21}, {4334, 0}}, 4},
        // Rain: speeds 600, 578, 556, 534, then 486 on the grass; heights 225, 249, 72, then the ground
        // (bounce 279 * 10 / 16 = 174, which 201 turns into a fall of 27: down again at once).
        {1, {{0, 0}, {600, 225}, {1178, 249}, {1734, 72}, {2268, 0}, {2754, 0}}, 4},
        // Snow: speeds 712, 690, 668, 646, then 606; bounce 279 * 12 / 16 = 209, 201 leaves it rising by 8.
        {2, {{0, 0}, {712, 225}, {1402, 249}, {2070, 72}, {2716, 0}, {3322, 8}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weather " << c.weather);
        SetWeather(c.weather);
        Launch(FOOTBALL_PASS, M3DXVector3(), M3DXVector3(1200, -400, 0));
        ASSERT_GE(ball.m_nFrameCount, static_cast<int>(c.samples.size()));
        for (size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_EQ(ball.m_FramePos[i], M3DXVector3(c.samples[i].first, c.samples[i].second, 0)) << i;
        EXPECT_EQ(ball.m_nTargetFrame, c.contact);
    }
}

// A long pass slower than 1731 a sample rises at a rate of its own: -((918 - 808) * 240 / 923 + 600)
// = -628 for a kick of 1400 (918 a sample in clear weather), whatever its own lift; while rising,
// 134 of it is lost a sample.
TEST_F(FootBallFlight, ASlowLongPassRisesAtItsOwnRate) {
    Launch(FOOTBALL_LONGPASS, M3DXVector3(), M3DXVector3(1400, -100, 0));
    EXPECT_EQ(ball.m_FramePos[1], M3DXVector3(918, 628, 0));
    EXPECT_EQ(ball.m_FramePos[2], M3DXVector3(1814, 1122, 0));
    EXPECT_EQ(ball.m_FramePos[3], M3DXVector3(2688, 1482, 0));
}

// What every free flight along +x does, whatever the weather and the kind: it starts at the kick, stays
// on its line, never speeds up, never goes below the ground, loses height at every bounce, first lands
// on the target sample and comes to rest on the ground.
TEST_F(FootBallFlight, EveryFlightSlowsBouncesLowerAndComesToRest) {
    struct Kick {
        int vx, vy, kind, startX, startY;
    } kicks[] = {
        {1200, -400, FOOTBALL_PASS, 0, 0},     {2500, -900, FOOTBALL_SHOOT, -50000, 0},
        {900, 0, FOOTBALL_PASS, 0, 0},         {1500, 300, FOOTBALL_REFLECT, 10000, 6000},
        {1400, -100, FOOTBALL_LONGPASS, 0, 0}, {3000, -100, FOOTBALL_LONGPASS, -120000, 2000},
        {0, -800, FOOTBALL_REFLECT, 0, 0},
    };
    for (int weather = 0; weather < 3; ++weather) {
        for (const Kick& k : kicks) {
            SCOPED_TRACE(testing::Message()
                         << "weather " << weather << " vx=" << k.vx << " vy=" << k.vy << " kind=" << k.kind);
            SetWeather(weather);
            Launch(k.kind, M3DXVector3(k.startX, k.startY, 0), M3DXVector3(k.vx, k.vy, 0));
            std::vector<M3DXVector3> s = Samples();
            ASSERT_GE(s.size(), 2u);
            EXPECT_EQ(s[0], M3DXVector3(k.startX, k.startY, 0));
            int lastStep = s[1].x - s[0].x, peak = 0, lastPeak = INT_MAX;
            for (size_t i = 1; i < s.size(); ++i) {
                EXPECT_EQ(s[i].z, 0) << i;
                EXPECT_GE(s[i].y, 0) << i;
                int step = s[i].x - s[i - 1].x;
                EXPECT_GE(step, 0) << i;
                EXPECT_LE(step, lastStep) << i;
                lastStep = step;
                peak = std::max(peak, s[i].y);
                if (s[i].y == 0 && s[i - 1].y > 0) {  // a landing: each flight after a bounce is lower
                    EXPECT_LT(peak, lastPeak) << i;
                    lastPeak = peak;
                    peak = 0;
                }
            }
            if (k.vy < 0 || k.startY > 0) {
                // The target is the first landing: in the air until then.
                ASSERT_GT(ball.m_nTargetFrame, 0);
                ASSERT_LT(ball.m_nTargetFrame, static_cast<int>(s.size()));
                EXPECT_EQ(s[ball.m_nTargetFrame].y, 0);
                for (int i = 1; i < ball.m_nTargetFrame; ++i) EXPECT_GT(s[i].y, 0) << i;
            }
            if (static_cast<int>(s.size()) < CFootBall::MAX_FRAME) {
                EXPECT_EQ(s.back().y, 0);
            }
        }
    }
}

// The grass of a rainy match holds the ball most: the same pass rolls less far than in clear weather
// or on snow.
TEST_F(FootBallFlight, ARainyPitchStopsTheBallSoonest) {
    int reach[3];
    for (int weather = 0; weather < 3; ++weather) {
        SetWeather(weather);
        Launch(FOOTBALL_PASS, M3DXVector3(), M3DXVector3(1500, 0, 0));
        reach[weather] = ball.m_FramePos[ball.m_nFrameCount - 1].x;
    }
    EXPECT_LT(reach[1], reach[0]);
    EXPECT_LT(reach[1], reach[2]);
}

TEST_F(FootBallFlight, FirstSamplesOfAGroundPassByHand) {
    Launch(FOOTBALL_PASS, M3DXVector3(0, 0, 0), M3DXVector3(1000, 0, 0));
    // s = 1000 * 21 >> 5 = 656; on the ground g = 655 * 51 / 749 + 2 = 46; the first sample below
    // height 0 is the first contact.
    EXPECT_EQ(ball.m_FramePos[1], M3DXVector3(656, 0, 0));
    EXPECT_EQ(ball.m_FramePos[2], M3DXVector3(1266, 0, 0));
    EXPECT_EQ(ball.m_nTargetFrame, 2);
    EXPECT_EQ(ball.m_vTargetPos, M3DXVector3(1266, 0, 0));
}

TEST_F(FootBallFlight, TurnRotatesTheFlightAboutTheVerticalAxis) {
    Launch(FOOTBALL_PASS, M3DXVector3(0, 0, 0), M3DXVector3(1500, -300, 0), 0);
    std::vector<M3DXVector3> straight(ball.m_FramePos, ball.m_FramePos + ball.m_nFrameCount);
    Launch(FOOTBALL_PASS, M3DXVector3(0, 0, 0), M3DXVector3(1500, -300, 0), 90);
    ASSERT_EQ(ball.m_nFrameCount, static_cast<int>(straight.size()));
    for (int i = 0; i < ball.m_nFrameCount; ++i) {
        EXPECT_EQ(ball.m_FramePos[i].x, 0) << i;
        EXPECT_EQ(ball.m_FramePos[i].z, -straight[i].x) << i;
        EXPECT_EQ(ball.m_FramePos[i].y, straight[i].y) << i;
    }
}

TEST_F(FootBallFlight, DestinationIsTheLastSampleInsideThePitch) {
    Launch(FOOTBALL_PASS, M3DXVector3(0, 0, 0), M3DXVector3(800, 0, 0));
    EXPECT_EQ(ball.m_nDestFrame, ball.m_nFrameCount - 1);
    EXPECT_EQ(ball.m_vDestPos, ball.m_FramePos[ball.m_nFrameCount - 1]);

    Launch(FOOTBALL_SHOOT, M3DXVector3(120000, 0, 0), M3DXVector3(3000, -200, 0));
    ASSERT_GT(ball.m_nDestFrame, 0);
    EXPECT_LE(ball.m_FramePos[ball.m_nDestFrame].x, CFootBall::GOAL_LINE_X);
    EXPECT_GT(ball.m_FramePos[ball.m_nDestFrame + 1].x, CFootBall::GOAL_LINE_X);
    EXPECT_EQ(ball.m_vDestPos, ball.m_FramePos[ball.m_nDestFrame]);
}

TEST_F(FootBallFlight, NothingIsWrittenPastThe300Samples) {
    // A ball that rolls on for ever is cut at 300 samples and stops on the last one.
    m.device()->m_NewMatchInfo.nWeather = 2;
    Launch(FOOTBALL_PASS, M3DXVector3(-130000, 0, 0), M3DXVector3(60000, 0, 0));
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
    Launch(FOOTBALL_PASS, M3DXVector3(0, 0, 0), M3DXVector3(1000, 0, 0));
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
        Launch(kind, M3DXVector3(0, 0, 0), M3DXVector3(1800, -600, 0));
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
    Launch(FOOTBALL_PASS, M3DXVector3(0, 0, 0), M3DXVector3(1500, -500, 0));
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
    Launch(FOOTBALL_PASS, M3DXVector3(0, 0, 0), M3DXVector3(1500, 0, 0));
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
