// How the computer's ball owner chooses: the draw of one option among scored ones, the score of
// keeping the ball, the shooting window and the through-pass rules that only reject.
#include <gtest/gtest.h>
#include <vector>
#include "DecisionsFixture.h"

namespace {

using kvtest::Decisions;
using kvtest::ScriptedRandom;

struct Entry {
    int kind, score;
};

TEST_F(Decisions, SelectOneDecisionDrawsByScoreAndRollsForAcceptanceUnlessForcedOrLast) {
    struct Case {
        const char* name;
        std::vector<Entry> list;  // entry 0 never takes part
        int minimum, forced;
        std::vector<ScriptedRandom::Planned> draws;
        int expected;
    } cases[] = {
        {"every score below the minimum", {{2, 900}, {2, 10}, {3, 20}, {5, 30}}, 50, 0, {}, -1},
        {"accepted by the roll", {{2, 900}, {2, 100}, {3, 200}, {5, 300}}, 50, 0, {{0, 600, 150}, {0, 200, 51}}, 2},
        {"refused by the roll", {{2, 900}, {2, 100}, {3, 200}, {5, 300}}, 50, 0, {{0, 600, 150}, {0, 200, 50}}, -1},
        {"forced: no roll", {{2, 900}, {2, 100}, {3, 200}, {5, 300}}, 50, 1, {{0, 600, 150}}, 2},
        {"the last entry: no roll", {{2, 900}, {2, 100}, {3, 200}, {5, 300}}, 50, 0, {{0, 600, 450}}, 3},
        {"an entry below the minimum is passed over",
         {{2, 900}, {2, 40}, {3, 200}, {5, 300}},
         50,
         0,
         {{0, 500, 150}, {0, 200, 60}},
         2},
        // A disabled entry counts in the total but is never chosen: a draw over its share finds nothing.
        {"a disabled entry's share", {{2, 900}, {0, 100}, {2, 100}}, 0, 0, {{0, 200, 150}}, -1},
        {"a disabled entry is skipped", {{2, 900}, {0, 100}, {2, 100}}, 0, 0, {{0, 200, 50}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<_CPUDecision> list(c.list.size());
        for (size_t i = 0; i < c.list.size(); ++i) {
            list[i].nKind = static_cast<int8_t>(c.list[i].kind);
            list[i].nScore = c.list[i].score;
        }
        ScriptedRandom draws;
        for (const auto& d : c.draws) draws.Plan(d.lo, d.hi, d.value);
        EXPECT_EQ(Pool(0).SelectOneDecision(list.data(), static_cast<int>(list.size()), c.minimum, c.forced),
                  c.expected);
    }
}

TEST_F(Decisions, KeepingTheBallIsWorthLessUnderPressureAndNothingToAKeeperOrInTheOwnBox) {
    struct Opp {
        int slot, x, z;
    };
    struct Case {
        const char* name;
        int slot, x, z;
        std::vector<Opp> opponents;
        bool skilled;  // the fifth special skill: keeps the ball among many
        int expected;
    } cases[] = {
        {"the keeper", 0, -30000, 0, {}, false, 0},
        {"in his own box", 9, -120000, 0, {}, false, 0},
        {"free in his own half", 9, -30000, 0, {}, false, 20},
        {"free in their half, short of the attack area", 9, 20000, 0, {}, false, 80},
        {"free in the attack area", 9, 60000, 0, {}, false, 40},
        {"free in their box", 9, 110000, 0, {}, false, 160},
        {"an opponent close in front", 9, 20000, 0, {{5, 28000, 0}}, false, 10},
        {"crowded", 9, 20000, 0, {{5, 28000, 0}, {6, 20000, 8000}}, false, 2},
        {"crowded, with the skill", 9, 20000, 0, {{5, 28000, 0}, {6, 20000, 8000}}, true, 5},
        {"two around him in his own half", 9, -30000, 0, {{5, -22000, 0}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ScriptedRandom none;
        CPlayer* me = Put(0, c.slot, c.x, c.z);
        me->m_pDataBase->m_nSkills[4] = c.skilled ? 1 : 0;
        for (const Opp& o : c.opponents) Put(1, o.slot, o.x, o.z);
        Own(me);
        EXPECT_EQ(Pool(0).GetBallOwnerScore(-1), c.expected);
    }
}

TEST_F(Decisions, AKeeperWhoseBodyCoversTheWholeMouthLeavesNoGapAndNothingIsDrawn) {
    CPlayer* me = Own(Put(0, 9, 100000, 0));
    // The keeper on the line from the ball to the goal's middle, close enough that his half-body's
    // angle is wider than half the mouth.
    CPlayer* keeper = Put(1, 0, 103000, 0);
    Refresh();
    ASSERT_TRUE(keeper->IsBlockDoor());
    ScriptedRandom none;
    int low = 1, high = 1;
    EXPECT_EQ(Pool(0).CheckShootAngle(me, &low, &high), 1);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 0);
}

TEST_F(Decisions, TheShootingWindowRunsBetweenThePostsOrBesideTheKeeper) {
    CPlayer* me = Own(Put(0, 9, 100000, 0));
    const int low = CVectorHelper::DegreeFromCoordinate(35168, -10240);
    const int high = CVectorHelper::DegreeFromCoordinate(35168, 10240);
    ScriptedRandom none;
    int lo = 0, hi = 0;
    Pool(0).CheckShootAngle(me, &lo, &hi);
    EXPECT_EQ(lo, low);
    EXPECT_EQ(hi, high);
    // A keeper towards the -z post and farther than 16,000 from the ball: the +z gap is more than twice
    // the other and starts where he stands, his body counting for nothing that far out.
    CPlayer* keeper = Put(1, 0, 120000, -3000);
    Refresh();
    ASSERT_TRUE(keeper->IsBlockDoor());
    Pool(0).CheckShootAngle(me, &lo, &hi);
    EXPECT_EQ(lo, (keeper->m_Status.nBallAngle + 0x8000) & 0xFFFF);
    EXPECT_EQ(hi, high);
    // Nearer, his half-body narrows the gap.
    keeper->m_Status.vPos = M3DXVector3(112000, 0, -1500);
    Refresh();
    ASSERT_LT(keeper->m_Status.nBallDist, 16000);
    ASSERT_TRUE(keeper->IsBlockDoor());
    Pool(0).CheckShootAngle(me, &lo, &hi);
    EXPECT_EQ(lo, ((keeper->m_Status.nBallAngle + 0x8000) & 0xFFFF) + FX_Atan2Idx(1200, keeper->m_Status.nBallDist));
    EXPECT_EQ(hi, high);
}

TEST_F(Decisions, AThroughPassIsRefusedOnTheGoalLineAndFarAcrossBeforeTheBox) {
    Own(Put(0, 9, 75000, 0));
    Put(1, 2, 125000, 60000);  // holds the offside line deep
    struct Case {
        const char* name;
        int x, z;
        bool rejected;  // by the grid alone, before anything else is asked
    } cases[] = {
        {"level with the goal line", 116000, 8000, true},
        {"far across before the box", 84000, 30000, true},
        {"a little across before the box", 84000, 20000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayer* mate = Put(0, 8, c.x, c.z);
        Refresh();
        ScriptedRandom none;
        M3DXVector3 dest;
        int score = Pool(0).GetThroughPassScore(mate, &dest);
        if (c.rejected) {
            EXPECT_EQ(score, 0);
            EXPECT_EQ(dest, M3DXVector3());  // never got as far as the destination
        } else {
            EXPECT_NE(dest, M3DXVector3());  // asked where the ball would lead him
        }
    }
}

}  // namespace

namespace {

TEST_F(Decisions, AShortPassScoresByDistanceLaneAndDirection) {
    struct Case {
        const char* name;
        int x, z;
        bool blocker;
        int bx, bz;
        bool lineHeld;  // a deep defender keeps the team-mate onside
        int expected;
    } cases[] = {
        {"24,300 ahead", 45000, 0, false, 0, 0, true, 500},
        {"beyond 32,768", 60000, 0, false, 0, 0, true, 420},
        {"too near", 25000, 0, false, 0, 0, true, 0},
        {"too far", 90000, 0, false, 0, 0, true, 0},
        {"an opponent in the lane", 45000, 0, true, 30000, 300, true, 0},
        // Off the lane by 3,207: one step of 1,820, plus two for the owner's two neighbours.
        {"an opponent beside the lane", 45000, 0, true, 27000, 2000, true, 340},
        {"too far round from his direction", 5000, 15000, false, 0, 0, true, 0},
        {"offside far beyond the line", 45000, 0, false, 0, 0, false, 0},
    };
    // A team-mate whose formation slot has no position rule of its own.
    int slot = 1;
    while (CTeamManager::GetPlayerDetailPos(slot, m.side(0).GetFormation()) & (8 | 0x4000 | 64)) ++slot;
    ASSERT_LT(slot, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Own(Put(0, 10, 20000, 0));
        if (c.lineHeld) Put(1, 2, 125000, 60000);
        if (c.blocker) Put(1, 5, c.bx, c.bz);
        CPlayer* mate = Put(0, slot, c.x, c.z);
        Refresh();
        ScriptedRandom none;
        EXPECT_EQ(Pool(0).GetShortPassScore(mate, -1), c.expected);
    }
}

}  // namespace

namespace {

TEST_F(Decisions, ALongBallGoesToAFreeManAheadOrFromTheCornerIntoTheBox) {
    struct Case {
        const char* name;
        int ownerX, ownerZ, x, z;
        bool marked;    // an opponent beside the team-mate
        bool coolDown;  // a long pass was played a moment ago
        int expected;
    } cases[] = {
        {"a free man ahead", -30000, 0, 60000, 0, false, false, 40},
        {"a free man in the box", -30000, 0, 100000, 0, false, false, 80},
        {"just after another long pass", -30000, 0, 60000, 0, false, true, 0},
        {"a marked man short of the box", -30000, 0, 60000, 0, true, false, 0},
        {"a man out to the side", -30000, 0, -20000, 60000, false, false, 0},
        // From the corner: two columns back from the owner, 6 more rows of room, 100 to start with.
        {"from the corner into the box", 115000, -75000, 100000, 0, false, false, 300},
        {"from the corner, short of the box", 115000, -75000, 60000, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Own(Put(0, 10, c.ownerX, c.ownerZ));
        Put(1, 2, 125000, 60000);  // holds the offside line deep
        if (c.marked) Put(1, 5, c.x, c.z + 3000);
        CPlayer* mate = Put(0, 8, c.x, c.z);
        Refresh();
        Pool(0).m_nLongPassCoolDown = c.coolDown ? 10 : -1;
        ScriptedRandom none;
        EXPECT_EQ(Pool(0).GetLongPassScore(mate, -1), c.expected);
    }
}

}  // namespace
