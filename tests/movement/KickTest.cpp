#include <gtest/gtest.h>
#include <cmath>
#include "../referee/RefereeFixture.h"
#include "game/ai/Player.h"
#include "game/ai/VectorHelper.h"

namespace {

class Kicks : public ::testing::Test {
protected:
    void SetUp() override {
        m.Play();
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) m.side(s).GetPlayer(i)->SetAvailable(0);
    }
    CFootBall& Ball() { return *m.ball(); }
    // The ball at (x, 0, z), owned by side 0's number 9.
    void From(int x, int z, int weather = 0) {
        m.device()->m_NewMatchInfo.nWeather = static_cast<uint8_t>(weather);
        Ball().PutDownFootball(x, z);
        m.side(0).GetPlayer(9)->GetBall();
        m.log.lines.clear();
    }
    const M3DXVector3& Last() { return Ball().m_FramePos[Ball().m_nFrameCount - 1]; }
    kvtest::RefereeMatch m;
};

}  // namespace

TEST_F(Kicks, PassSoundBySpanOfThePass) {
    struct Case {
        int kind, x, effect;
    };
    const Case cases[] = {{FOOTBALL_PASS, 35000, 2},        {FOOTBALL_PASS, 35001, 5}, {FOOTBALL_PASS2, 35000, 2},
                          {FOOTBALL_THROUGHPASS, 35001, 5}, {FOOTBALL_CROSS, 9000, 6}, {FOOTBALL_SHOOT, 9000, -1}};
    for (const Case& c : cases) {
        From(0, 0);
        Ball().SetBallOutTo(c.kind, c.x, 0, 0, 0, 0, 0);
        bool any = false;
        for (const std::string& l : m.log.lines) any = any || l.rfind("sound effect", 0) == 0;
        if (c.effect < 0)
            EXPECT_FALSE(any) << c.kind;
        else
            EXPECT_TRUE(m.log.Has("sound effect " + std::to_string(c.effect) + " 0")) << c.kind << " " << c.x;
    }
}

// A ground pass rolls to its point and rests there in every weather, whatever the passer's skill,
// braking on the ground at least min(friction, k) + 36 a sample (more where that would carry it past,
// never a slow roll tens of metres on); past 100,000 its power is capped and a plain passer's stops
// short.
TEST_F(Kicks, GroundPassBrakesHardAndComesToRestAtItsPointInEveryWeather) {
    const int friction[3] = {51, 73, 45};
    for (int weather = 0; weather < 3; ++weather)
        for (int skill : {60, 99})
            for (int len : {5000, 10000, 20000, 30000, 45000, 60000, 120000}) {
                SCOPED_TRACE("weather " + std::to_string(weather) + " skill " + std::to_string(skill) + " length " +
                             std::to_string(len));
                From(0, 0, weather);
                CPlayer* passer = m.side(0).GetPlayer(9);
                passer->m_pAbility[9] = static_cast<uint8_t>(skill);
                m.ss().pLastKicker = passer;
                Ball().SetBallOutTo(FOOTBALL_PASS, len, 0, 0, 0, 0, 0);
                CFootBall& b = Ball();
                ASSERT_LT(b.m_nFrameCount, CFootBall::MAX_FRAME);
                EXPECT_EQ(Last(), b.m_FramePos[b.m_nFrameCount - 2]);
                EXPECT_EQ(Last().z, 0);
                // Within a bounce's landing of it (the air does not brake); the capped one short of it.
                if (len <= 60000)
                    EXPECT_NEAR(Last().x, len, 600);
                else if (skill == 60)
                    EXPECT_LT(Last().x, len);
                else
                    EXPECT_LE(Last().x, len + 600);
                int l3 = std::min(len * 3 / 2, 100000);
                int s = CVectorHelper::Sqrt(l3 * 102) + skill * 8 - 584;
                int k = static_cast<int>(int64_t(s) * s / 2 / len);
                int g = std::min(friction[weather], k) + 36;
                bool first = true;
                for (int i = b.m_nTargetFrame + 2; i + 1 < b.m_nFrameCount; ++i) {
                    int a = b.m_FramePos[i].x - b.m_FramePos[i - 1].x, c = b.m_FramePos[i + 1].x - b.m_FramePos[i].x;
                    if (b.m_FramePos[i - 1].y != 0 || b.m_FramePos[i].y != 0 || b.m_FramePos[i + 1].y != 0 || c < 800)
                        continue;
                    EXPECT_GE(a - c, g - 1) << "sample " << i;
                    // A short pass's point lies beyond where the fast roll would end: the rule alone.
                    if (first && len == 20000 && skill == 60) {
                        EXPECT_NEAR(a - c, g, 1) << "sample " << i;
                    }
                    first = false;
                }
            }
}

TEST_F(Kicks, LongPassTooLongForItsCurveFliesFreelyFromTheStart) {
    From(0, 0);
    Ball().SetBallOutTo(FOOTBALL_LONGPASS, 60000, 0, 1000000, 0, 0, 0);
    CFootBall& b = Ball();
    EXPECT_GT(b.m_nFrameCount, 1);
    EXPECT_EQ(b.m_FramePos[0], M3DXVector3(0, 0, 0));
    EXPECT_LT(b.m_FramePos[1].y, b.m_FramePos[2].y);  // rising
    EXPECT_GT(b.m_FramePos[2].x, b.m_FramePos[1].x);  // toward the point
    // And one that fits lands near its point.
    From(-40000, 0);
    Ball().SetBallOutTo(FOOTBALL_LONGPASS, 20000, 0, 0, 0, 0, 0);
    EXPECT_NEAR(Ball().m_vTargetPos.x, 20000, 3000);
    EXPECT_EQ(Ball().m_vTargetPos.y, 0);
}

TEST_F(Kicks, AShotFromBehindTheLineAimsAtTheMirroredPoint) {
    From(140000, 0);
    Ball().SetBallOutTo(FOOTBALL_SHOOT, 10000, 30000, 50, 0, 0, 0);
    // The aim is 2 x 140,000 - 135,168 along x: further out, not back at the goal.
    int want = CVectorHelper::DegreeFromCoordinate(2 * 140000 - 135168 - 140000, 30000);
    EXPECT_EQ(Ball().m_nKickDir, want);
    EXPECT_GT(Ball().m_FramePos[3].x, 140000);
}

TEST_F(Kicks, ACurledComputerShotIsAimedAgainExactlyOnce) {
    // A human kicker does not aim again: his flight shows where the first computation goes off.
    CPlayer* kicker = m.side(0).GetPlayer(9);
    CInput input;
    kicker->m_pInput = &input;
    kicker->m_nControl = PLAYER_CONTROL_HUMAN;
    From(100000, 30000);
    Ball().SetBallOutTo(FOOTBALL_SHOOT, 135168, 20000, 60, 0, 20, 600);
    CFootBall& b = Ball();
    int cross = -1;
    for (int i = 2; i < b.m_nFrameCount && cross < 0; ++i)
        if (std::abs(b.m_FramePos[i - 1].x) > 135168 && std::abs(b.m_FramePos[i - 2].x) <= 135168) cross = i;
    ASSERT_GT(cross, 0);
    int zAgain = 20000 + (20000 - b.m_FramePos[cross - 1].z) * 3 / 5;
    // The re-aimed flight, built directly with the bonus taken once more.
    From(100000, 30000);
    Ball().SetBallOutTo_Shoot(135168, zAgain, 60, 0, 30, 600, 1);
    std::vector<M3DXVector3> again(b.m_FramePos, b.m_FramePos + b.m_nFrameCount);
    // The computer's shot is that flight, not a third one.
    kicker->m_pInput = nullptr;
    kicker->m_nControl = PLAYER_CONTROL_COMPUTER;
    From(100000, 30000);
    Ball().SetBallOutTo(FOOTBALL_SHOOT, 135168, 20000, 60, 0, 20, 600);
    ASSERT_EQ(b.m_nFrameCount, static_cast<int>(again.size()));
    for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(b.m_FramePos[i], again[i]) << i;
}

TEST_F(Kicks, ReboundBySpeedsAndSamples) {
    struct Case {
        const char* name;
        int c, d, e;
    };
    const Case cases[] = {{"worked out: stops about the point", 0, 0, 0},
                          {"samples, no speeds: steady without friction", 0, 0, 20},
                          {"samples and an end speed", 0, 300, 20},
                          {"a start speed alone", 1500, 0, 0},
                          {"start and end speed", 1500, 400, 0}};
    for (const Case& c : cases) {
        From(0, 0);
        Ball().SetBallOutTo(FOOTBALL_REFLECT, 20000, 0, c.c, c.d, c.e, 0);
        CFootBall& b = Ball();
        ASSERT_GT(b.m_nFrameCount, 2) << c.name;
        EXPECT_LE(b.m_nFrameCount, CFootBall::MAX_FRAME) << c.name;
        EXPECT_EQ(b.m_nTargetFrame, b.m_nFrameCount - 1) << c.name;
        if (c.e == 0 && c.c == 0) {
            EXPECT_NEAR(Last().x, 20000, 2500) << c.name;
        }
        if (c.e == 20 && c.d == 0) {
            for (int i = 2; i < 40; ++i) EXPECT_EQ(b.m_FramePos[i].x - b.m_FramePos[i - 1].x, 1000) << i;
            EXPECT_EQ(b.m_nFrameCount, 299);
        }
    }
}

TEST_F(Kicks, KindsWithoutAFlightLeaveTheBallStillAndCountTheKick) {
    for (int kind : {0, 9, 11, 42}) {
        From(1000, 2000);
        int kicks = Ball().m_nKickCount;
        Ball().SetBallOutTo(kind, 50000, 0, 0, 0, 0, 0);
        EXPECT_EQ(Ball().m_nKickCount, kicks + 1) << kind;
        EXPECT_EQ(Ball().m_nFrameCount, 0) << kind;
        EXPECT_EQ(Ball().m_nState, kind) << kind;
        Ball().UpdateBallInfo();
        EXPECT_EQ(Ball().m_nState, FOOTBALL_STILL) << kind;
        EXPECT_EQ(Ball().m_vPos, M3DXVector3(1000, 0, 2000)) << kind;
    }
}

TEST_F(Kicks, AHeldBallLeavesOnlyItsOwnersHands) {
    From(0, 0);
    CPlayer* keeper = m.side(1).GetPlayer(0);
    Ball().SetCapture(keeper);
    m.ss().pBallOwner = m.side(0).GetPlayer(9);
    int kicks = Ball().m_nKickCount;
    Ball().SetBallOutTo(FOOTBALL_PASS, 20000, 0, 0, 0, 0, 0);
    EXPECT_EQ(Ball().GetCapture(), keeper);
    EXPECT_EQ(Ball().m_nKickCount, kicks);
}

TEST_F(Kicks, EveryKindStaysWithinItsSamples) {
    // Extreme asks of every builder: none writes past the samples or stops without an end.
    const int kinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 13};
    for (int weather = 0; weather < 3; ++weather)
        for (int kind : kinds)
            for (int far : {0, 1, 400000}) {
                From(0, 0, weather);
                Ball().SetBallOutTo(kind, far, far / 3, 100, 90, 200, -900);
                EXPECT_GE(Ball().m_nFrameCount, 0);
                EXPECT_LE(Ball().m_nFrameCount, CFootBall::MAX_FRAME) << kind;
            }
}

TEST_F(Kicks, ADribbleTouchOfABallInTheAirEndsWithTheBallOnTheGround) {
    // Heights from the ground to a ball over the head; the touch's run ends before the hop of a high one.
    for (int height : {0, 300, 2094, 6000})
        for (int power : {0, 150, 700}) {
            From(0, 0);
            Ball().m_vPos.y = height;
            Ball().SetBallOutTo(FOOTBALL_DRIBBLE, 20000, 5000, 0, power, 0, 0);
            ASSERT_GT(Ball().m_nFrameCount, 0);
            EXPECT_EQ(Last().y, 0) << height << " " << power;
            EXPECT_GE(Ball().m_nTargetFrame, 0);
            EXPECT_EQ(Ball().m_vTargetPos.y, 0) << height << " " << power;
            for (int k = 1; k < Ball().m_nFrameCount; ++k) ASSERT_LE(Ball().m_FramePos[k].y, std::max(height, 0)) << k;
        }
}
