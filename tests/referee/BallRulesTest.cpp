/*
 * Checks how the ball decides goals, credit for them, restarts and shoot-out kicks, and how it
 * rebounds from posts, bar, boards and nets. The tests start play with Play, set the last touch
 * and the ball's place by hand, then call the ball's methods directly instead of running whole
 * frames. Results are read back from the shared match state, the sides' tallies, the sound log and
 * the path in m_FramePos. Where a call draws random numbers, a ScriptedRandom with the planned
 * draws must be alive during it. Side 0 attacks +x and side 1 attacks -x; z runs across the pitch
 * and y is height.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include "RefereeFixture.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/KineticGoal.h"
#include "game/ai/VectorHelper.h"

namespace {

class BallRules : public ::testing::Test {
protected:
    // Must stay above tm and ball: members are initialised in the order of declaration, and both
    // references are taken from this match.
    kvtest::RefereeMatch m;
    CTeamManager& tm = *m.teams();
    CFootBall& ball = *m.ball();

    // The ball moving from prev to pos this frame.
    void Move(const M3DXVector3& prev, const M3DXVector3& pos) {
        // The velocity is set to the whole step from prev to pos, so position and speed agree.
        // Starting as a shot also lets a test see the change to FOOTBALL_REFLECT after a hit.
        ball.m_nState = FOOTBALL_SHOOT;
        ball.m_vPrevPos = prev;
        ball.m_vPos = pos;
        ball.m_vVelocity = pos - prev;
    }
    // Makes one player both last kicker and last owner, with the ball now free. A goal after this
    // has a scorer but no assist, because an assist needs two different players.
    void Touch(int side, int slot) {
        m.ss().pLastKicker = m.ss().pLastBallOwner = m.side(side).GetPlayer(slot);
        m.ss().pBallOwner = nullptr;
    }
};

}  // namespace

// Three frames inside are too few, the fourth scores, and the fifth and sixth must not score
// again.
TEST_F(BallRules, GoalAfterExactlyFourFramesInside) {
    const M3DXVector3 in(138000, 1000, 0), out(130000, 1000, 0);
    struct Case {
        int framesIn, goals;
    } cases[] = {{3, 0}, {4, 1}, {6, 1}};
    for (const Case& c : cases) {
        m.Play();
        Touch(0, 9);
        m.side(0).m_nGoals = 0;
        // The cases share one ball, so frames counted for the previous case would otherwise bring
        // the next goal too early.
        ball.m_nGoalHistory = 0;
        kvtest::ScriptedRandom draws;
        // The arguments are the lowest value, the highest value and the one to hand out. Only the
        // cases that score reach this draw.
        if (c.goals) draws.Plan(0, 5, 0);  // the goal commentary
        for (int f = 0; f < c.framesIn; ++f) {
            ball.m_vPos = in;
            ball.UpdateGoalInfo();
        }
        // Leaving the goal must neither award the three-frame case late nor undo or repeat a goal
        // already given.
        ball.m_vPos = out;
        ball.UpdateGoalInfo();
        EXPECT_EQ(m.side(0).m_nGoals, c.goals) << c.framesIn;
        EXPECT_EQ(tm.GetMatchState(), c.goals ? MATCH_STATE_KICKOFF_GOAL : MATCH_STATE_PLAY);
    }
}

TEST_F(BallRules, GoalRecordScorerAndAssist) {
    m.Play();
    // Side 1 attacks -x: a ball in the -x goal is side 0's loss.
    m.ss().pLastKicker = m.side(1).GetPlayer(6);
    // Owner and kicker differ here: the last owner, slot 9, gets the goal and the last kicker,
    // slot 6, gets the assist.
    m.ss().pLastBallOwner = m.side(1).GetPlayer(9);
    // Slot 9 now stands for squad member 14, as after a substitution. The goal must follow the
    // member and not the slot, hence ID 2014 and score row 14 below. The entry is written by hand,
    // so the update call has to come after it.
    m.side(1).m_Squad[9].nCommitted = 14;
    m.side(1).UpdatePlayerStatisticBySubstitutions();
    ball.m_vPos = M3DXVector3(-138000, 500, 3000);
    {
        kvtest::ScriptedRandom draws;
        draws.Plan(0, 5, 4);
        ball.Goal();
    }
    EXPECT_EQ(m.side(1).m_nGoals, 1);
    ASSERT_EQ(m.side(1).m_nGoalRecords, 1);
    const _TeamGoalRecord& r = m.side(1).m_GoalRecord[0];
    EXPECT_EQ(r.nScorerID, 2014);  // squad member 14 of side 1
    EXPECT_EQ(r.nScorerTeam, 1);
    EXPECT_EQ(r.nAssistID, 2006);
    EXPECT_EQ(m.side(1).m_nPlayerScore[14][PLY_SCORE_GOAL], 1);
    EXPECT_EQ(m.side(1).m_nPlayerScore[6][PLY_SCORE_ASSIST], 1);
    EXPECT_EQ(tm.GetMatchState(), MATCH_STATE_KICKOFF_GOAL);
    // The side that conceded takes the kick-off.
    EXPECT_EQ(m.ss().pSetPieceSide, &m.side(0));
    EXPECT_TRUE(m.log.Has("sound commentary 43 0"));
}

TEST_F(BallRules, OwnGoalAndAGoalWithNobodyToCredit) {
    m.Play();
    Touch(0, 3);  // side 0 puts it in its own goal at -x
    ball.m_vPos = M3DXVector3(-138000, 500, 0);
    {
        kvtest::ScriptedRandom draws;
        draws.Plan(0, 5, 0);
        ball.Goal();
    }
    // The goal counts for side 1, whose attacked goal the ball is in, although side 0 touched it
    // last.
    EXPECT_EQ(m.side(1).m_nGoals, 1);
    EXPECT_EQ(m.side(1).m_GoalRecord[0].nAssistID, 0xFFFF);
    EXPECT_EQ(m.side(1).m_GoalRecord[0].nScorerTeam, 0) << "the record names the scorer's own side";
    // An own goal must not raise the scorer's personal tally.
    EXPECT_EQ(m.side(0).m_nPlayerScore[3][PLY_SCORE_GOAL], 0);
    // Nobody ever touched the ball: the goal counts, no scorer, no player read.
    m.Play();
    m.ss().pLastKicker = m.ss().pLastBallOwner = m.ss().pBallOwner = nullptr;
    ball.m_vPos = M3DXVector3(138000, 500, 0);
    {
        kvtest::ScriptedRandom draws;
        draws.Plan(0, 5, 0);
        ball.Goal();
    }
    EXPECT_EQ(m.side(0).m_nGoals, 1);
    EXPECT_EQ(m.side(0).m_GoalRecord[0].nScorerID, 0xFFFF);
    EXPECT_EQ(m.side(0).m_GoalRecord[0].nScorerTeam, 0) << "without a scorer, the scoring side";
}

// The score and the list of goal records have separate limits: the list stops at GOAL_CAPACITY
// while the score goes on, here by three more.
TEST_F(BallRules, GoalsBeyondTheListStillCount) {
    m.Play();
    Touch(0, 9);
    for (int g = 0; g < CTeam::GOAL_CAPACITY + 3; ++g) {
        // Goal() leaves the match waiting for a kick-off, so play is restored before the next one.
        m.ss().nMatchState = MATCH_STATE_PLAY;
        ball.m_vPos = M3DXVector3(138000, 500, 0);
        kvtest::ScriptedRandom draws;
        draws.Plan(0, 5, 0);
        ball.Goal();
    }
    EXPECT_EQ(m.side(0).m_nGoals, CTeam::GOAL_CAPACITY + 3);
    EXPECT_EQ(m.side(0).m_nGoalRecords, CTeam::GOAL_CAPACITY);
}

// Normally the side that did not touch last restarts: a throw-in over a touchline, a goal kick
// over the line the toucher attacks, a corner over his own. In the lesson rows side 0 gets the
// restart whoever touched the ball, even with a corner at the other end.
TEST_F(BallRules, OutOfPlayTable) {
    struct Case {
        const char* name;
        int aiType, side, x, y, z;
        // The state is 1 for play, 4 for a throw-in, 5 for a goal kick and 6 for a corner; -1 as
        // side means no restart. In the first row side 0 sends the ball to z 90000, so side 1
        // throws in at the same x with z pulled back to 86016. The touchline has a margin of 512:
        // 86528 is still in, 86529 is out.
        int state, restartSide, spotX, spotZ;
    } cases[] = {
        {"touchline +z", AI_TYPE_NORMAL, 0, 50000, 0, 90000, 4, 1, 50000, 86016},
        {"touchline -z", AI_TYPE_NORMAL, 1, -40000, 0, -86529, 4, 0, -40000, -86016},
        {"on the touchline is in", AI_TYPE_NORMAL, 1, -40000, 0, -86528, 1, -1, 0, 0},
        {"attacked goal line", AI_TYPE_NORMAL, 0, 135425, 0, 30000, 5, 1, 120064, 30000},
        {"own goal line", AI_TYPE_NORMAL, 0, -137000, 0, -30000, 6, 1, -134656, -85504},
        {"attacked goal line of the -x side", AI_TYPE_NORMAL, 1, -137000, 0, 20000, 5, 0, -120064, 20000},
        {"own goal line of the -x side", AI_TYPE_NORMAL, 1, 137000, 0, -20000, 6, 0, 134656, -85504},
        {"in the air inside the line's margin", AI_TYPE_NORMAL, 0, 136000, 2000, 30000, 1, -1, 0, 0},
        {"in the air beyond it", AI_TYPE_NORMAL, 0, 136449, 2000, 30000, 5, 1, 120064, 30000},
        {"inside the goal", AI_TYPE_NORMAL, 0, 137000, 100, 0, 1, -1, 0, 0},
        {"lesson: a corner at +x for side 0", AI_TYPE_TRAINING, 1, -137000, 0, 20000, 6, 0, 134656, 85504},
        {"lesson: own line, side 0's corner", AI_TYPE_TRAINING, 0, 137000, 0, -20000, 6, 0, 134656, -85504},
        {"lesson: throw-in for side 0", AI_TYPE_BASIC_LESSONS, 0, 1000, 0, 90000, 4, 0, 1000, 86016},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.Play();
        m.device()->m_NewMatchInfo.nAIType = static_cast<uint8_t>(c.aiType);
        Touch(c.side, 5);
        ball.PutDownFootball(0, 0);
        ball.m_vPos = M3DXVector3(c.x, c.y, c.z);
        ball.UpdateMatchStateByBall();
        EXPECT_EQ(tm.GetMatchState(), c.state);
        // Rows that stay in play have no restart side, and their -1 must not be used as an index.
        if (c.state != MATCH_STATE_PLAY) {
            EXPECT_EQ(m.ss().pSetPieceSide, &m.side(c.restartSide));
            EXPECT_EQ(m.ss().nSpotX, c.spotX);
            EXPECT_EQ(m.ss().nSpotZ, c.spotZ);
        }
        // Puts the normal type back so that the next row's Play() does not start under a lesson's
        // rules.
        m.device()->m_NewMatchInfo.nAIType = AI_TYPE_NORMAL;
    }
}

TEST_F(BallRules, ABallOnTheNetRoof) {
    struct Case {
        // A ball that has nearly stopped on the roof gives a goal kick, since side 0 attacks this
        // goal; at 150 it may still roll off, so play goes on.
        int speed, state;
    } cases[] = {{0, MATCH_STATE_GOALKICK}, {99, MATCH_STATE_GOALKICK}, {150, MATCH_STATE_PLAY}};
    for (const Case& c : cases) {
        m.Play();
        Touch(0, 9);
        ball.m_vPos = M3DXVector3(136000, 6700, 2000);  // short of 136,448, where the air is out anyway
        ball.m_vVelocity = M3DXVector3(c.speed, 0, 0);
        ball.UpdateMatchStateByBall();
        EXPECT_EQ(tm.GetMatchState(), c.state) << c.speed;
    }
}

TEST_F(BallRules, ShootOutMissesAndLateGoals) {
    // Period 5 is the shoot-out, where a ball out of play marks the kick as missed instead of
    // giving a restart.
    m.Play(5);
    m.ss().nShootOutKick = 3;
    Touch(1, 9);
    ball.m_vPos = M3DXVector3(-20000, 0, 90000);  // over a touchline
    ball.UpdateMatchStateByBall();
    EXPECT_EQ(m.ss().nKickRing[3], -1);
    EXPECT_EQ(tm.GetMatchState(), MATCH_STATE_PLAY);
    // Clears the miss just recorded, so that the second way of missing has to set the mark itself.
    m.ss().nKickRing[3] = 0;
    ball.m_vPos = M3DXVector3(-137000, 0, 20000);  // wide of the goal
    ball.UpdateMatchStateByBall();
    EXPECT_EQ(m.ss().nKickRing[3], -1);
    EXPECT_EQ(tm.GetMatchState(), MATCH_STATE_PLAY);
    // A goal counts while fewer than 24 updates have passed since the kick.
    for (int updates : {23, 24}) {
        m.Play(5);
        m.ss().nShootOutKick = 4;
        m.ss().nKickRing[4] = 0;
        Touch(0, 9);
        m.side(0).m_nGoals = 0;
        // Set by hand to stand on either side of the limit. Both runs then give the ball the four
        // frames a goal needs, so only the age of the kick decides: 23 scores, 24 leaves goals and
        // ring at 0.
        m.ss().nMatchStateUpdates = updates;
        ball.m_nGoalHistory = 0;
        for (int f = 0; f < 4; ++f) {
            ball.m_vPos = M3DXVector3(138000, 500, 0);
            ball.UpdateGoalInfo();
        }
        EXPECT_EQ(m.side(0).m_nGoals, updates < 24 ? 1 : 0) << updates;
        EXPECT_EQ(m.ss().nKickRing[4], updates < 24 ? 1 : 0) << updates;
        EXPECT_EQ(tm.GetMatchState(), MATCH_STATE_PLAY);  // no kick-off in the shoot-out
    }
    EXPECT_EQ(m.side(0).m_nFirstShootOutGoal, 0);
}

// The four rows are one shot mirrored to both posts of both goals, to catch a wrong sign in either
// axis.
TEST_F(BallRules, ThePostsTurnTheBallInFromInside) {
    struct Case {
        M3DXVector3 prev, pos;
    } cases[] = {
        {M3DXVector3(135000, 1000, 10200), M3DXVector3(135800, 1000, 10300)},
        {M3DXVector3(-135000, 1000, -10200), M3DXVector3(-135800, 1000, -10300)},
        {M3DXVector3(135000, 1000, -10200), M3DXVector3(135800, 1000, -10300)},
        {M3DXVector3(-135000, 1000, 10200), M3DXVector3(-135800, 1000, 10300)},
    };
    for (const Case& c : cases) {
        m.Play();
        Touch(0, 9);
        Move(c.prev, c.pos);
        {
            kvtest::ScriptedRandom draws;
            draws.Plan(0, 1, 1);
            EXPECT_EQ(ball.JudgeEnvironmentReflect(), 1);
        }
        EXPECT_EQ(ball.m_nState, FOOTBALL_REFLECT);
        EXPECT_TRUE(m.log.Has("sound effect 3 0"));
        EXPECT_TRUE(m.log.Has("sound commentary 48 0"));
        // The first steps of the rebound run towards the goal's middle and deeper into it.
        const M3DXVector3& a = ball.m_FramePos[0];
        // Two samples are compared by absolute value, so the same checks serve both ends: a
        // smaller z is nearer the middle, a larger x is deeper in the goal.
        const M3DXVector3& b = ball.m_FramePos[2];
        EXPECT_LT(std::abs(b.z), std::abs(a.z)) << c.pos.x << "," << c.pos.z;
        EXPECT_GT(std::abs(b.x), std::abs(a.x)) << c.pos.x << "," << c.pos.z;
    }
}

TEST_F(BallRules, TheCrossbarKeepsThreeQuarters) {
    m.Play();
    Touch(1, 9);  // side 1 hits the bar of the goal side 0 defends: the crowd gasps too
    Move(M3DXVector3(-135000, 6139, 0), M3DXVector3(-135800, 6139, 0));
    {
        kvtest::ScriptedRandom draws;
        draws.Plan(0, 1, 0);
        EXPECT_EQ(ball.JudgeEnvironmentReflect(), 1);
    }
    EXPECT_TRUE(m.log.Has("sound crowd 141 0"));
    // Hit square (a = 565 * 64, 198.6 degrees): (-800, 0) turns to (758, -255), 414 more towards the
    // field makes (1172, -255), and three quarters of that is (879, -192): 576 a sample along the ground.
    EXPECT_EQ(ball.m_nState, FOOTBALL_REFLECT);
    int step = ball.m_FramePos[1].x - ball.m_FramePos[0].x;
    // Path samples are closer together than frames, so a speed per frame is scaled by 21/32: 879 *
    // 21 = 18459, and the shift by 5 leaves 576.
    EXPECT_EQ(step, (879 * 21) >> 5);
    // Over the bar there is no woodwork.
    m.Play();
    Move(M3DXVector3(135000, 7162, 0), M3DXVector3(135800, 7162, 0));
    EXPECT_EQ(ball.JudgeEnvironmentReflect(), 0);
}

TEST_F(BallRules, TheBoardsSendTheBallBack) {
    struct Case {
        M3DXVector3 prev, pos;
        int hit;
    } cases[] = {
        {M3DXVector3(0, 500, -96000), M3DXVector3(0, 500, -97000), 1},
        {M3DXVector3(0, 500, 96000), M3DXVector3(0, 500, 97000), 0},  // no board before the middle
        {M3DXVector3(70000, 500, 96000), M3DXVector3(70000, 500, 97000), 1},
        {M3DXVector3(0, 3072, -96000), M3DXVector3(0, 3072, -97000), 0},  // over the board
        {M3DXVector3(145000, 500, 30000), M3DXVector3(146000, 500, 30000), 1},
        {M3DXVector3(145000, 500, 10000), M3DXVector3(146000, 500, 10000), 0},  // behind the goal
        {M3DXVector3(-145000, 500, -60000), M3DXVector3(-146000, 500, -60000), 1},
    };
    for (const Case& c : cases) {
        m.Play();
        Move(c.prev, c.pos);
        EXPECT_EQ(ball.ImpactDetect_Adv(), c.hit) << c.pos.x << "," << c.pos.z;
        if (!c.hit) continue;
        // Half the speed, the component across the board reversed.
        M3DXVector3 step = ball.m_FramePos[1] - ball.m_FramePos[0];
        // Each shot runs along one axis only, so the coordinate that changed tells which board was
        // hit and which sign must turn.
        if (c.pos.z != c.prev.z)
            EXPECT_EQ(step.z<0, c.pos.z> 0);
        else
            EXPECT_EQ(step.x<0, c.pos.x> 0);
        // The other component is zero, so the sum is the length of the step. The ball came in at
        // 1000 and keeps 500; 500 * 21 = 10500, shifted by 5, is 328.
        EXPECT_EQ(std::abs(step.x + step.z), (500 * 21) >> 5);
    }
}

TEST_F(BallRules, TheNetsCatchTheBall) {
    struct Case {
        const char* name;
        M3DXVector3 prev, pos;
        int goal;
        // Names the net that must react. Left and right go by z and not by the goal: +z is right,
        // -z is left.
        const char* part;
    } cases[] = {
        {"back of the +x goal", M3DXVector3(141000, 2000, 0), M3DXVector3(142000, 2000, 0), 0, "back"},
        {"back of the -x goal", M3DXVector3(-141000, 2000, 0), M3DXVector3(-142000, 2000, 0), 1, "back"},
        {"+z side, from inside", M3DXVector3(138000, 2000, 10000), M3DXVector3(138500, 2000, 11000), 0, "right"},
        {"-z side, from outside", M3DXVector3(-138000, 2000, -12000), M3DXVector3(-138500, 2000, -10000), 1, "left"},
        {"roof from below", M3DXVector3(138000, 6000, 0), M3DXVector3(138500, 6700, 0), 0, "top"},
        {"roof from above", M3DXVector3(138000, 7000, 0), M3DXVector3(138500, 6600, 0), 0, "top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.Play();
        CKineticGoal* goal = m.ai.m_pAnimationManager->GetGoal(c.goal);
        Move(c.prev, c.pos);
        EXPECT_EQ(ball.ImpactDetect_GoalGate(c.goal), 1);
        EXPECT_EQ(ball.m_nState, FOOTBALL_REFLECT);
        EXPECT_EQ(ball.m_bHeader, 1);
        // The soft rebound: slower than the ball came in.
        M3DXVector3 step = ball.m_FramePos[1] - ball.m_FramePos[0];
        M3DXVector3 in = c.pos - c.prev;
        // Only speed along the ground is compared, so the height change in the roof rows plays no
        // part. The 1 leaves room for rounding.
        EXPECT_LT(CVectorHelper::Distance(step.x, step.z), CVectorHelper::Distance(in.x, in.z) + 1);
        if (goal) {
            // The casts give the branches one common type, which the conditional needs. A part
            // with any other name falls through to the right net.
            CKineticGoalNet* net = std::string(c.part) == "back"   ? static_cast<CKineticGoalNet*>(goal->m_pBack)
                                   : std::string(c.part) == "top"  ? static_cast<CKineticGoalNet*>(goal->m_pTop)
                                   : std::string(c.part) == "left" ? static_cast<CKineticGoalNet*>(goal->m_pLeft)
                                                                   : static_cast<CKineticGoalNet*>(goal->m_pRight);
            // The hit must also reach the net itself, which then asks to be updated.
            EXPECT_TRUE(net->NeedUpdate());
        }
    }
    // In front of the goal line the nets are not tested.
    Move(M3DXVector3(134000, 2000, 0), M3DXVector3(135100, 2000, 0));
    EXPECT_EQ(ball.ImpactDetect_GoalGate(0), 0);
}

TEST_F(BallRules, CaptureAndPlacing) {
    m.Play();
    CPlayer* keeper = m.side(1).GetPlayer(0);
    CInput* input = m.ai.m_pInputManager->GetInput(0);
    input->m_nTeam = 0;
    m.side(0).GetPlayer(7)->SetInputHandle(input);
    ball.SetCapture(keeper);
    EXPECT_EQ(m.ss().pBallOwner, keeper);
    EXPECT_EQ(ball.GetCapture(), keeper);
    EXPECT_EQ(m.side(0).GetPlayer(7)->m_pInput, nullptr);  // a keeper's catch takes the inputs away
    // The kick belongs to the opponents of the side that had the ball last, here side 0 against
    // side 1's keeper.
    EXPECT_EQ(ball.GetKickTeam(), &m.side(0));
    ball.ReleaseCapture();
    EXPECT_EQ(ball.GetCapture(), nullptr);
    // Earlier calls may have counted too, so only the increase by one is checked.
    int kicks = ball.m_nKickCount;
    ball.PutDownFootball(120064, -3000);
    EXPECT_EQ(ball.m_vPos, M3DXVector3(120064, 0, -3000));
    EXPECT_EQ(ball.m_nKickCount, kicks + 1);
    m.ss().pBallOwner = m.ss().pLastBallOwner = nullptr;
    EXPECT_EQ(ball.GetKickTeam(), &m.side(0));  // nobody touched it: side 0
}
