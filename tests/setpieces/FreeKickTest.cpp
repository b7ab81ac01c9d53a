// Free kicks: the wall, the layout point ahead of the ball and the direct free kick's aim.
#include <gtest/gtest.h>
#include "../referee/RefereeFixture.h"
#include "GroundKicks.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/pools/PlacementFreekick.h"

namespace {

// Both sides have a free kick pool: the kicking side's places the taker and the other's builds the
// wall. The manager reference is bound to the match, so the match has to be declared first.
class FreeKicks : public ::testing::Test {
protected:
    kvtest::RefereeMatch m;
    CTeamManager& tm = *m.teams();
    CPlacementFreekick* FreeKick(int side) {
        return static_cast<CPlacementFreekick*>(m.side(side).GetPool(AI_POOL_FREEKICK));
    }
};

// Distance over the ground; height is left out.
int Dist(const M3DXVector3& a, const M3DXVector3& b) { return CVectorHelper::Distance(a.x - b.x, a.z - b.z); }

TEST_F(FreeKicks, WallOfFourStandsApartTowardTheNearPost) {
    m.Play();
    kvtest::ScriptedRandom draws;
    // Side 1 kicks toward -x, so that side 0 builds its wall before anyone else draws.
    for (int i = 0; i < 4; ++i) {
        // Draws are used up in order, two for each wall player. A 0 makes him jump kind 11 and a
        // 9000 kind 10, so the kinds alternate along the wall.
        draws.Plan(0, 10000, i % 2 ? 9000 : 0);  // jumper, then not, ...
        draws.Plan(0, 15, 0);                    // where the stance's animation starts
    }
    draws.AllowMore();
    const M3DXVector3 spot(-100000, 0, 30000);
    tm.SetMatchState(MATCH_STATE_FREEKICK, &m.side(1), spot.x, spot.z);
    tm.SetPlacementState(PLACEMENT_READY);
    // The loops below index members 0 to 3, so a shorter wall has to stop the test here.
    ASSERT_EQ(m.ss().nWallSize, 4);
    CPlacementFreekick* wall = FreeKick(0);
    // Member 0 is the wall's end on the post's line and not its middle, as the others all stand to
    // one side of him. Going 24,576 from the ball toward the post puts him near (-121,100,
    // 17,400).
    const M3DXVector3 centre = wall->GetMember(0)->m_Status.vPos;
    EXPECT_NEAR(Dist(centre, spot), 24576, 2);
    // Toward the post on the ball's side: (-133,120, 10,240).
    int toPost = CVectorHelper::DegreeFromCoordinate(-133120 - spot.x, 10240 - spot.z);
    int toCentre = CVectorHelper::DegreeFromCoordinate(centre.x - spot.x, centre.z - spot.z);
    EXPECT_LE(std::abs(CVectorHelper::DegreeDiff(toPost, toCentre)), 2);
    for (int i = 1; i < 4; ++i) {
        EXPECT_NEAR(Dist(wall->GetMember(i)->m_Status.vPos, wall->GetMember(i - 1)->m_Status.vPos), 1300, 2) << i;
        // The wall runs from the post's line toward the middle of the goal.
        EXPECT_LT(wall->GetMember(i)->m_Status.vPos.z, wall->GetMember(i - 1)->m_Status.vPos.z) << i;
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(wall->m_nJumpKind[i], i % 2 ? 10 : 11) << i;
        EXPECT_EQ(wall->GetMember(i)->m_Status.nCommand, PLAYER_COMMAND_FOOL) << i;
    }
}

// The lead over the ball varies: 25,600 from x 30,000 and 64,000 from -20,000. From 80,000 the
// point stops at 120,064. For the side attacking -x the sign is reversed.
TEST_F(FreeKicks, OthersLayOutAroundAPointAheadOfTheBall) {
    struct Case {
        const char* name;
        int side, spotX, refX;
    } cases[] = {
        {"30,000 into the attacking half", 0, 30000, 55600},
        {"in the own half", 0, -20000, 44000},
        {"deep in the attacking half, limited", 0, 80000, 120064},
        {"the side attacking -x", 1, -30000, -55600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.Play();
        kvtest::ScriptedRandom draws;
        draws.AllowMore();
        tm.SetMatchState(MATCH_STATE_FREEKICK, &m.side(c.side), c.spotX, 0);
        tm.SetPlacementState(PLACEMENT_READY);
        // Both sides' pools must give the same point, whichever of them takes the kick.
        for (int s = 0; s < 2; ++s) {
            M3DXVector3 ref = FreeKick(s)->GetReferencePoint();
            EXPECT_EQ(ref.x, c.refX) << "side " << s;
            EXPECT_EQ(ref.z, 0);
        }
    }
}

TEST_F(FreeKicks, ComputerTakerKicksAtHisPlacementStatesTick70) {
    // He runs up from his stand point and plays the still ball.
    kvtest::GroundKicks kicks(m.ai);
    m.Play();
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    tm.SetMatchState(MATCH_STATE_FREEKICK, &m.side(0), 30000, 10000);
    tm.SetPlacementState(PLACEMENT_READY);
    CPlayer* taker = m.ss().pSetPieceTaker;
    ASSERT_NE(taker, nullptr);
    ASSERT_EQ(taker->m_Status.nState, PLAYER_STATE_PLACEMENT);
    // The count runs on through both loops, so the final limit of 101 covers the wait and the
    // run-up together. The bounds of 200 and 400 make a kick that never comes fail instead of
    // hanging the test.
    int updates = 0;
    while (m.ss().nPlacementState == PLACEMENT_READY && updates < 200) m.ai.Update(), ++updates;
    EXPECT_EQ(updates, 71) << "the state counts from 0 and starts the kick at tick 70";
    while (!m.ball()->IsBallMoving() && updates < 400) m.ai.Update(), ++updates;
    EXPECT_TRUE(m.ball()->IsBallMoving());
    EXPECT_EQ(m.ss().pLastKicker, taker) << "kicked, not dribbled";
    EXPECT_LT(updates, 71 + 30) << "the run-up is short";
}

TEST_F(FreeKicks, DirectFreeKickAtAbility99StaysInsideThePosts) {
    m.Play();
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    tm.SetMatchState(MATCH_STATE_FREEKICK, &m.side(0), 100000, 30000);
    tm.SetPlacementState(PLACEMENT_READY);
    m.device()->m_NewMatchInfo.nDifficulty = 3;  // the computer aims by the taker's skill
    CPlacementFreekick* kick = FreeKick(0);
    ASSERT_NE(kick->m_pTaker, nullptr);
    // Between the two turns only the taker's place changes, so it is his side of the pitch that
    // picks the post.
    for (int z : {30000, -30000}) {
        M3DXVector3 at(100000, 0, z);
        kick->m_pTaker->SetPosition(&at);
        // The ability is reached through a pointer to const, hence the cast. It is set before the
        // target is asked for, since at this difficulty the aim depends on it.
        const_cast<uint8_t*>(kick->m_pTaker->m_pAbility)[17] = 99;
        M3DXVector3 target = kick->GetDirectShotTarget();
        EXPECT_EQ(target.x, CFootBall::GOAL_LINE_X);
        // 144 inside the post at 10,240, on the taker's own side.
        EXPECT_EQ(target.z, z > 0 ? 10096 : -10096);
        EXPECT_LT(std::abs(target.z), 10240);
    }
}

}  // namespace
