#include <gtest/gtest.h>
#include <cstring>
#include "../referee/RefereeFixture.h"
#include "ScriptedRandom.h"
#include "game/Global.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Player.h"
#include "game/ai/VectorHelper.h"

namespace {

// Hand-made key-frame records over a match with one player of side 0 at the origin facing +x.
class Interception : public ::testing::Test {
protected:
    void SetUp() override {
        SetGlobal(&global);
        std::memset(global.m_pKeyFrameInfo, 0, sizeof(_PlayerKeyFrameInfo) * 225);
        m.Play();
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) m.side(s).GetPlayer(i)->SetAvailable(0);
        p = m.side(0).GetPlayer(5);
        p->SetAvailable(1);
        p->m_Status.vPos = p->m_Status.vPrevPos = M3DXVector3();
        p->m_Status.nDirection = 4;
        p->m_Status.nFacing = 0x4000;
        p->m_Status.nCommand = PLAYER_COMMAND_WAIT;
        p->m_Status.nState = PLAYER_STATE_WAIT;
    }
    void TearDown() override { SetGlobal(nullptr); }
    // A foot record: contact after `contact` samples, reach 1000 ahead, heights lo..hi.
    void Record(int behavior, int contact, int lo = 0, int hi = 1000) {
        _PlayerKeyFrameInfo& r = global.m_pKeyFrameInfo[behavior];
        r.nContactFrame = static_cast<int16_t>(contact);
        r.nWindowEnd = static_cast<int16_t>(contact + 2);
        r.nReach = 1000;
        r.nNearBound = -600;
        r.nFarBound = 600;
        r.nLowHeight = static_cast<int16_t>(lo);
        r.nHighHeight = static_cast<int16_t>(hi);
        r.nBehavior = static_cast<uint8_t>(behavior);
    }
    // The ball lying at (x, y, z), seen by the player.
    void BallAt(int x, int y, int z) {
        CFootBall& b = *m.ball();
        b.PutDownFootball(x, z);
        b.m_vPos.y = y;
        See();
    }
    // A flight of kind along x from x0 by step a sample, the current sample `now`.
    void Flight(int kind, int x0, int step, int now) {
        CFootBall& b = *m.ball();
        b.PutDownFootball(x0, 0);
        for (int k = 0; k < CFootBall::MAX_FRAME; ++k) b.m_FramePos[k] = M3DXVector3(x0 + step * k, 0, 0);
        b.m_nFrameCount = CFootBall::MAX_FRAME;
        b.m_nState = static_cast<uint8_t>(kind);
        b.m_nCurFrame = now;
        b.m_nTimeInFrame = 0;
        b.m_vPos = b.m_FramePos[now];
        See();
    }
    void See() {
        const M3DXVector3& at = m.ball()->m_vPos;
        _PlayerStatus& st = p->m_Status;
        st.nBallDist = CVectorHelper::Distance(at.x - st.vPos.x, at.z - st.vPos.z);
        st.nBallDir = static_cast<int16_t>(CVectorHelper::DirFromCoordinate(at.x - st.vPos.x, at.z - st.vPos.z));
        st.nBallAngle = static_cast<uint16_t>(CVectorHelper::DegreeFromCoordinate(at.x - st.vPos.x, at.z - st.vPos.z));
    }
    int Ask(int kind, int dir, int sub = -1) {
        _PlayerGetBallParam answer;
        int* extra = sub >= 0 ? &sub : nullptr;
        return p->GetPlayerGetBallAction(kind, dir, extra, &answer) ? answer.nBehavior : -1;
    }
    CGlobal global{nullptr};
    kvtest::RefereeMatch m;
    CPlayer* p = nullptr;
};

}  // namespace

TEST_F(Interception, ABallAtHisFeetIsTakenByTheFirstRecordOfTheListThatFits) {
    kvtest::ScriptedRandom none;
    BallAt(1100, 0, 0);
    // Nothing fits: no answer.
    EXPECT_EQ(Ask(GETBALL_IN_PLACE, 4), -1);
    Record(30, 4);
    EXPECT_EQ(Ask(GETBALL_IN_PLACE, 4), 30);
    // 28 comes first for a ball in front, then 210.
    Record(210, 4);
    EXPECT_EQ(Ask(GETBALL_IN_PLACE, 4), 210);
    Record(28, 4);
    EXPECT_EQ(Ask(GETBALL_IN_PLACE, 4), 28);
    // Sub-kind 1 asks the stop first.
    Record(33, 4);
    EXPECT_EQ(Ask(GETBALL_IN_PLACE, 4, 1), 33);
}

TEST_F(Interception, OnlyTheReceiverLooksFarAhead) {
    Record(28, 10);
    // 37,000 away, coming at 3,600 a sample: at his foot at the contact.
    Flight(FOOTBALL_REFLECT, 37100, -3600, 0);
    EXPECT_EQ(Ask(GETBALL_IN_PLACE, 4), -1);  // beyond 9,600 for anybody else
    m.ss().pReceiver[0] = p;
    EXPECT_EQ(Ask(GETBALL_IN_PLACE, 4), 28);
    p->m_Status.nBallDist = 38401;
    EXPECT_EQ(Ask(GETBALL_IN_PLACE, 4), -1);
}

TEST_F(Interception, RightAfterAKickOnlyAPresserOrATacklerReacts) {
    Record(28, 2);
    Record(146, 2);
    Record(93, 2);
    // At his foot two samples on, three samples after the kick.
    Flight(FOOTBALL_PASS, 1100 + 3000 * 5, -3000, 3);
    EXPECT_FALSE(p->CanReactionByBallStateChange());
    EXPECT_EQ(Ask(GETBALL_IN_PLACE, 4), -1);
    p->m_Status.nCommand = PLAYER_COMMAND_PRESS;
    EXPECT_EQ(Ask(GETBALL_IN_PLACE, 4), 28);
    p->m_Status.nCommand = PLAYER_COMMAND_WAIT;
    EXPECT_NE(Ask(GETBALL_TACKLE, 4), -1);
    // One more sample and anybody may.
    Flight(FOOTBALL_PASS, 1100 + 3000 * 6, -3000, 4);
    EXPECT_TRUE(p->CanReactionByBallStateChange());
    EXPECT_EQ(Ask(GETBALL_IN_PLACE, 4), 28);
}

TEST_F(Interception, SlideTackleByTheSideOfTheBall) {
    for (int b : {147, 148, 149}) Record(b, 3);
    struct Case {
        int ballDir, behavior;
    };
    const Case cases[] = {{4, 147}, {3, 148}, {5, 149}};
    BallAt(1100, 0, 0);
    for (const Case& c : cases) {
        p->m_Status.nBallDir = static_cast<int16_t>(c.ballDir);
        EXPECT_EQ(Ask(GETBALL_SLIDE_TACKLE, -1), c.behavior) << c.ballDir;
    }
}

TEST_F(Interception, AHighRecordFitsAtOnceWhereALowOneIsTooFarAside) {
    // A sample from the touch and 1,150 aside at head height: too far aside for a foot, not for a
    // high record.
    BallAt(2150, 3000, 1150);
    Record(33, 1, 0, 4000);
    EXPECT_EQ(Ask(GETBALL_IN_PLACE, 4, 1), -1);
    Record(33, 1, 2600, 4000);
    _PlayerGetBallParam answer;
    int sub = 1;
    ASSERT_TRUE(p->GetPlayerGetBallAction(GETBALL_IN_PLACE, 4, &sub, &answer));
    EXPECT_EQ(answer.nBehavior, 33);
    EXPECT_EQ(answer.vOffset, M3DXVector3(1150, 0, 1150));
}

TEST_F(Interception, ZeroedRecordsNeverDivideByZero) {
    // Every record zero: contact 0, no window, no reach. Nothing traps, nothing fits by chance.
    for (int kind = 0; kind <= 7; ++kind)
        for (int dir = 0; dir < 16; ++dir) {
            BallAt(0, 0, 0);
            Ask(kind, dir);
            Flight(FOOTBALL_PASS, -3000, 700, 5);
            Ask(kind, dir);
        }
    _PlayerGetBallParam r;
    EXPECT_FALSE(p->CheckPlayerTackleTheShortPass(0, &r));
}

TEST_F(Interception, TheBallRunningIntoHimIsDeflected) {
    Flight(FOOTBALL_PASS, 300 - 6000, 600, 10);  // at his body
    m.ball()->m_vPrevPos = M3DXVector3(-300, 0, 0);
    m.ball()->m_vVelocity = M3DXVector3(600, 0, 0);
    EXPECT_TRUE(p->CheckAndReflectBall(300, -1));
    EXPECT_EQ(m.ball()->m_nState, FOOTBALL_REFLECT);
    EXPECT_EQ(m.ss().pLastDeflector, p);
    // Not twice within 30 updates, and never a ball lying still at a body standing there.
    Flight(FOOTBALL_PASS, 300 - 6000, 600, 10);
    EXPECT_FALSE(p->CheckAndReflectBall(300, -1));
    m.ss().nLastDeflectUpdate = -1;
    BallAt(300, 0, 0);
    EXPECT_FALSE(p->CheckAndReflectBall(300, -1));
}

// A ball that runs into him: its receiver keeps it whatever it was, anybody else only deflects it, and
// a shot or long ball in its first samples fells him unless it was meant for him.
TEST_F(Interception, ADeflectionKeepsTheBallForItsReceiverAndFellsOnlyOthersStruckByAStrike) {
    struct Case {
        const char* name;
        int kind;
        bool his, receiver, keeps, falls;
    } cases[] = {
        {"a pass, somebody else's", FOOTBALL_PASS, false, false, false, false},
        {"a pass meant for him", FOOTBALL_PASS, false, true, true, false},
        {"a shot, somebody else's", FOOTBALL_SHOOT, false, false, false, true},
        {"a long ball meant for him", FOOTBALL_LONGPASS, false, true, true, false},
        {"his own shot coming back", FOOTBALL_SHOOT, true, false, false, false},
    };
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    CPlayer* kicker = m.side(1).GetPlayer(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.ss().nLastDeflectUpdate = -1;
        m.ss().pBallOwner = nullptr;
        m.ss().pLastKicker = c.his ? p : kicker;
        m.ss().pReceiver[0] = c.receiver ? p : nullptr;
        p->SetCommand(PLAYER_COMMAND_WAIT, nullptr);
        p->SetState(PLAYER_STATE_WAIT, nullptr);
        Flight(c.kind, 300 - 6000, 600, 10);  // at his body in its first samples
        m.ball()->m_vVelocity = M3DXVector3(600, 0, 0);
        ASSERT_TRUE(p->CheckAndReflectBall(300, -1));
        EXPECT_EQ(m.ball()->m_nState, FOOTBALL_REFLECT);
        EXPECT_EQ(m.ss().pBallOwner, c.keeps ? p : nullptr);
        EXPECT_EQ(p->m_Status.nCommand == PLAYER_COMMAND_FOOL, c.falls);
    }
}

TEST_F(Interception, AStillBallIsMetOnlyByABodyRunningOntoItInPlay) {
    struct Case {
        const char* name;
        int matchState, speed;
        bool owner, meets;
    } cases[] = {
        {"running onto it in play", MATCH_STATE_PLAY, 900, false, true},
        {"standing at it", MATCH_STATE_PLAY, 0, false, false},
        {"running onto it at a throw-in", MATCH_STATE_THROWIN, 900, false, false},
        {"running onto his own ball", MATCH_STATE_PLAY, 900, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.ss().nLastDeflectUpdate = -1;
        m.ss().pBallOwner = c.owner ? p : nullptr;
        m.ss().nMatchState = static_cast<uint8_t>(c.matchState);
        p->m_Status.vVelocity = M3DXVector3(c.speed, 0, 0);
        BallAt(1300, 0, 0);  // 300 beyond his reach of 1,000
        EXPECT_EQ(p->CheckAndReflectBall(1000, -1), c.meets ? 1 : 0);
        EXPECT_EQ(m.ball()->IsBallMoving(), c.meets);
    }
}

// Two chasers for whom no reception fits (every record zero here; in a match, each leaving the ball to
// the other just ahead of him) ran onto a still ball, were put on top of it by their arrival and stood
// there for good. The defender now runs into it and plays it on.
TEST_F(Interception, TwoChasersWhomNoReceptionFitsDoNotStandOnAStillBall) {
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    CPlayer* q = m.side(1).GetPlayer(5);
    q->SetAvailable(1);
    q->m_Status.vPos = q->m_Status.vPrevPos = M3DXVector3(700, 0, 0);
    q->m_Status.nDirection = 4;
    q->m_Status.nFacing = 0x4000;
    m.side(0).m_nAttackFlag = 1;  // side 0 played it last
    m.side(1).m_nAttackFlag = -1;
    BallAt(30000, 0, 0);
    p->SetBallReceiver();
    q->SetBallReceiver();
    int updates = 0;
    while (!m.ball()->IsBallMoving() && updates < 150) m.ai.Update(), ++updates;
    EXPECT_TRUE(m.ball()->IsBallMoving());
    EXPECT_EQ(m.ss().pLastDeflector, q);
    M3DXVector3 to;
    m.ball()->GetBallCurrentDest(&to, nullptr);
    EXPECT_GT(to.x, 30000) << "played on the way he ran";
}

TEST_F(Interception, ABallFarFromTheContactIsRunIntoOnlyByABodyItsVelocityCarries) {
    // A pass coming straight at a receiver going for it, still 17,000 away at the contact.
    m.ss().pReceiver[0] = p;
    p->m_Status.nCommand = PLAYER_COMMAND_GETBALL;
    Flight(FOOTBALL_PASS, 21000, -500, 5);
    struct Case {
        int speed, runFrames;
        bool fits;
    } cases[] = {{0, 3, false}, {300, 0, false}, {300, 3, true}};
    for (const Case& c : cases) {
        Record(29, 4);
        global.m_pKeyFrameInfo[29].nRunFrames = static_cast<int16_t>(c.runFrames);
        p->m_Status.vVelocity = M3DXVector3(c.speed, 0, 0);
        _PlayerGetBallParam rec;
        CAnimationManager::GetPlayerKeyFrameInfo(29, &rec);
        rec.nBehavior = 29;
        EXPECT_EQ(p->CheckCanCollideBallInFuture(&rec), c.fits ? 1 : 0) << c.speed << " " << c.runFrames;
        if (c.fits) {
            EXPECT_EQ(rec.vOffset, M3DXVector3(900, 0, 0));
            EXPECT_EQ(rec.bAdjust, 1);
        }
    }
}
