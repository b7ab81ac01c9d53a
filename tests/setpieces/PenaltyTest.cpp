// Penalties: the shoot-out's rota, the layout and the computer's kick.
#include <gtest/gtest.h>
#include "../referee/RefereeFixture.h"
#include "GroundKicks.h"
#include "game/ai/FootBall.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/pools/PlacementPenaltyPool.h"

namespace {

class Penalties : public ::testing::Test {
protected:
    kvtest::RefereeMatch m;
    CTeamManager& tm = *m.teams();
};

// The cases fit 10 - (k / 2) % n: two kicks in a row share an offset, one for each side, and the
// rota starts over after n pairs. With 9 players kick 8 gives 10 - 4 = 6; with 7 players kick 14
// is back at 10. No players gives -1, which callers must not use as a slot.
TEST(ShootOutRota, TakerBySlotOffset) {
    struct Case {
        int n, k, offset;
    } cases[] = {{11, 0, 10},  {11, 1, 10}, {11, 2, 9}, {11, 3, 9},  {11, 20, 0},
                 {11, 22, 10}, {9, 0, 10},  {9, 8, 6},  {7, 14, 10}, {0, 3, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(CPlacementPenaltyPool::ShootOutOffset(c.n, c.k), c.offset) << "n " << c.n << " k " << c.k;
}

TEST_F(Penalties, ShootOutKickLaysOutAndKeepsTheKickRing) {
    // Period 5 is the shoot-out; the same match state in period 1 lays out an ordinary penalty.
    m.Play(5);
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    // The kick number must be in place before the layout, which picks the taker from it: 10 - 2 /
    // 2 = 9.
    m.ss().nShootOutKick = 2;
    // The results of the two kicks already taken. The layout may clear only the entry of the kick
    // to come.
    m.ss().nKickRing[0] = 1;
    m.ss().nKickRing[1] = -1;
    // The caller gives no real position; the layout puts the spot at 0x19600, which is 103,936.
    tm.SetMatchState(MATCH_STATE_PENALTY, &m.side(0), -1, -1);
    tm.SetPlacementState(PLACEMENT_READY);
    EXPECT_EQ(m.ss().pSetPieceTaker, m.side(0).GetPlayer(9)) << "kick 2 goes to slot offset 9";
    EXPECT_EQ(m.ss().nKickRing[0], 1);
    EXPECT_EQ(m.ss().nKickRing[1], -1);
    EXPECT_EQ(m.ss().nKickRing[2], 0) << "the kick to come holds no taker";
    EXPECT_EQ(m.ss().nSpotX, 0x19600);
    EXPECT_EQ(m.side(0).m_nAttackDirection, 1);
    EXPECT_EQ(m.side(1).m_nAttackDirection, -1);
    for (int s = 0; s < 2; ++s)
        for (int i = 1; i <= 10; ++i) {
            // Counting from 1 leaves out the goalkeepers, who don't stand in the line.
            const CPlayer* p = m.side(s).GetPlayer(i);
            if (p == m.ss().pSetPieceTaker) continue;
            EXPECT_EQ(p->m_Status.vPos.x, s == 0 ? -2560 : 2560) << s << " " << i;
            // The line runs in steps of 2,560 from -10,240 for player 1 to 12,800 for player 10,
            // with the sides facing each other across the halfway line.
            EXPECT_EQ(p->m_Status.vPos.z, i * 2560 - 12800) << s << " " << i;
        }
    EXPECT_EQ(m.side(1).GetPlayer(0)->m_Status.nCommand, PLAYER_COMMAND_GK_WAIT);
}

TEST_F(Penalties, PenaltyOthersStayOutsideTheBox) {
    m.Play();
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    tm.SetMatchState(MATCH_STATE_PENALTY, &m.side(0), -1, -1);
    tm.SetPlacementState(PLACEMENT_READY);
    EXPECT_EQ(m.ss().nSpotX, 0x19600);
    for (int s = 0; s < 2; ++s)
        for (int i = 1; i <= 10; ++i) {
            const CPlayer* p = m.side(s).GetPlayer(i);
            if (p == m.ss().pSetPieceTaker) continue;  // he walks to the ball
            // The limit holds for the defenders as well as the taker's team-mates; the goalkeepers
            // are left out by starting at 1.
            EXPECT_LE(p->m_Status.vPos.x, 76800) << s << " " << i;
        }
}

TEST_F(Penalties, BothKeepersStandStillOnTheirGoalLines) {
    m.Play();
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    // Both were on their way out toward their own goals when the foul came.
    for (int s = 0; s < 2; ++s) {
        _PlayerStatus& st = m.side(s).GetPlayer(0)->m_Status;
        // Each keeper's own goal lies against his side's attacking direction.
        int out = -m.side(s).m_nAttackDirection;
        st.vVelocity = M3DXVector3(300 * out, 0, 0);
        // Speed and target speed are both set, so that a layout which stopped only one of them
        // would still leave him running.
        st.nSpeed = st.nTargetSpeed = 300;
    }
    tm.SetMatchState(MATCH_STATE_PENALTY, &m.side(0), -1, -1);
    tm.SetPlacementState(PLACEMENT_READY);
    // Leftover speed would only show once the match runs on, so the positions are checked after 30
    // updates and not right after the layout.
    for (int i = 0; i < 30; ++i) m.ai.Update();
    for (int s = 0; s < 2; ++s) {
        const _PlayerStatus& st = m.side(s).GetPlayer(0)->m_Status;
        EXPECT_EQ(st.vPos, M3DXVector3(-CFootBall::GOAL_LINE_X * m.side(s).m_nAttackDirection, 0, 0)) << s;
        EXPECT_EQ(st.nSpeed, 0) << s;
    }
}

TEST_F(Penalties, ComputerPenaltyPowerIs40To80) {
    // Both ends of the range, 40 and 80 in hundredths.
    for (int drawn : {4000, 8000}) {
        m.Play();
        kvtest::ScriptedRandom draws;
        draws.AllowMore();
        tm.SetMatchState(MATCH_STATE_PENALTY, &m.side(0), -1, -1);
        tm.SetPlacementState(PLACEMENT_READY);
        // Made after the layout, so that the planned power is met by the draws of the kick and not
        // by those of the placing.
        kvtest::ScriptedRandom take;
        take.Plan(4000, 8000, drawn);  // the power, in hundredths
        take.AllowMore();
        // Set by hand, this skips the wait for the taker's tick, and he has his shoot command at
        // once.
        tm.SetPlacementState(PLACEMENT_DONE);
        EXPECT_EQ(m.ss().pSetPieceTaker->m_Status.nCommand, PLAYER_COMMAND_SHOOT);
    }
}

// The computer's kick comes from the taker's own placement state at its tick, with nothing else
// holding or hurrying it.
TEST_F(Penalties, ComputerTakerKicksAtHisPlacementStatesTick) {
    // He runs up from his stand point and meets the still ball.
    kvtest::GroundKicks kicks(m.ai);
    // A shoot-out taker waits 20 ticks longer than one in open play. Counting from 0, the kicks
    // start on updates 91 and 71.
    struct Case {
        const char* name;
        int period, ticks;
    } cases[] = {{"a penalty", 1, 70}, {"a shoot-out kick", 5, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.Play(c.period);
        kvtest::ScriptedRandom draws;
        draws.AllowMore();
        tm.SetMatchState(MATCH_STATE_PENALTY, &m.side(0), -1, -1);
        tm.SetPlacementState(PLACEMENT_READY);
        CPlayer* taker = m.ss().pSetPieceTaker;
        ASSERT_NE(taker, nullptr);
        ASSERT_EQ(taker->m_Status.nState, PLAYER_STATE_PLACEMENT);
        // Shared by both loops: the run-up has to end within 30 updates of the start, before
        // update 101 for the penalty and 121 for the shoot-out kick.
        int updates = 0;
        while (m.ss().nPlacementState == PLACEMENT_READY && updates < 200) m.ai.Update(), ++updates;
        EXPECT_EQ(updates, c.ticks + 1) << "the state counts from 0 and starts the kick at its tick";
        EXPECT_EQ(m.ss().nPlacementState, PLACEMENT_DONE);
        while (!m.ball()->IsBallMoving() && updates < 400) m.ai.Update(), ++updates;
        // The ball's own state shows that it was shot and not merely set moving by a touch or a
        // pass.
        EXPECT_EQ(m.ball()->m_nState, FOOTBALL_SHOOT);
        EXPECT_EQ(m.ss().pLastKicker, taker);
        EXPECT_LT(updates, c.ticks + 1 + 30) << "the run-up is short";
    }
}

}  // namespace
