// Where passes, crosses and shots go: the team-mate a pass is meant for and its point, the lead of a
// through ball, the aim of a cross and of a penalty, and the crossing-zone tests.
#include <cstdlib>
#include <string>
#include <vector>
#include "KickingFixture.h"
#include "game/ai/Input.h"
#include "game/ai/InputManager.h"
#include "game/ai/TeamManager.h"
#include "system/Keypad.h"

using kvtest::KickingTest;

namespace {

struct Spot {
    int x, z;
};

class PassChoice : public KickingTest {
protected:
    CInput* Human(CPlayer* p, int direction) {
        CInput* input = m.ai.m_pInputManager->GetInput(0);
        input->m_nTeam = p->GetTeamID();
        p->SetInputHandle(input);
        // The stick held that way, and its direction cached.
        input->GetKeypad()->m_nHeld = CInput::GetDirectionKey(direction);
        input->GetKeypad()->m_nDirection = direction;
        return input;
    }
    // Everybody off, then side's players at the spots from slot 1 on.
    void Mates(int side, const std::vector<Spot>& spots, int first = 1) {
        for (size_t k = 0; k < spots.size(); ++k)
            Place(side, first + static_cast<int>(k), spots[k].x, spots[k].z, side == 0 ? 4 : 12);
    }
    void Clear() {
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) m.side(s).GetPlayer(i)->SetAvailable(0);
    }
    struct Pass {
        int result;
        CPlayer* receiver;
        M3DXVector3 target;
    };
    Pass Select(CPlayer* p, int dir, int type, int power) {
        Pass r = {0, nullptr, M3DXVector3(-1, -1, -1)};
        r.result = p->SelectPassPoint(dir, type, power, &r.target, &r.receiver);
        return r;
    }
};

// Within tol of (x, z), on the ground unless y is given.
::testing::AssertionResult Near(const M3DXVector3& v, int x, int z, int tol, int y = 0) {
    if (std::abs(v.x - x) <= tol && std::abs(v.z - z) <= tol && v.y == y) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << v.x << ", " << v.y << ", " << v.z << ") is not within " << tol
                                         << " of (" << x << ", " << y << ", " << z << ")";
}

}  // namespace

TEST_F(PassChoice, AShortPassGoesToTheBestPlacedMateInTheConeOrIntoSpaceAhead) {
    struct Case {
        const char* what;
        std::vector<Spot> mates;  // slots 1.. of side 0; the passer is number 5 at the origin facing +x
        int winner;               // slot, -1 none
        M3DXVector3 target;
    };
    const Case cases[] = {
        {"nobody in the cone: 25,600 ahead", {{0, 30000}, {-30000, 0}}, -1, M3DXVector3(25600, 0, 0)},
        {"too near and too far", {{10751, 0}, {92161, 0}}, -1, M3DXVector3(25600, 0, 0)},
        {"the nearest limit counts", {{10752, 0}, {92160, 0}}, 1, M3DXVector3(10752, 0, 0)},
        {"the farthest limit counts", {{92160, 0}}, 1, M3DXVector3(92160, 0, 0)},
        // 40,000 straight on scores 10; 20,000 at about 22 degrees scores 3 + 9.
        {"nearer but wider loses", {{40000, 0}, {18500, 7600}}, 1, M3DXVector3(40000, 0, 0)},
        {"nearer and on the line wins", {{40000, 0}, {20000, 0}}, 2, M3DXVector3(20000, 0, 0)},
        {"just outside the cone", {{20000, 20100}}, -1, M3DXVector3(25600, 0, 0)},
    };
    for (const Case& c : cases) {
        kvtest::ScriptedRandom none;
        Clear();
        CPlayer* p = Place(0, 5, 0, 0, 4);
        Mates(0, c.mates);
        Pass r = Select(p, -1, SELECTPASSPOINT_SHORTPASS, 100);
        EXPECT_EQ(r.result, c.winner >= 0 ? 1 : 0) << c.what;
        EXPECT_EQ(r.receiver, c.winner >= 0 ? m.side(0).GetPlayer(c.winner) : nullptr) << c.what;
        EXPECT_EQ(r.target, c.target) << c.what;
    }
}

TEST_F(PassChoice, AKeepersShortPassLooksWiderAndTargetsStayOnThePitch) {
    kvtest::ScriptedRandom none;
    // At 60 degrees off his way: beyond an outfield player's cone, inside the keeper's.
    CPlayer* keeper = Place(0, 0, -120000, 0, 4);
    Place(0, 1, -120000 + 20000, 34641, 4);
    EXPECT_EQ(Select(keeper, 4, SELECTPASSPOINT_SHORTPASS2, 100).receiver, m.side(0).GetPlayer(1));
    Clear();
    CPlayer* p = Place(0, 5, -100000, 0, 4);
    Place(0, 1, -100000 + 20000, 34641, 4);
    EXPECT_EQ(Select(p, 4, SELECTPASSPOINT_SHORTPASS, 100).receiver, nullptr);
    // A mate standing over the line is aimed at on it.
    Clear();
    p = Place(0, 5, 110000, 70000, 4);
    Place(0, 1, 135500, 86500, 4);
    Pass r = Select(p, 4, SELECTPASSPOINT_SHORTPASS, 100);
    EXPECT_EQ(r.target, M3DXVector3(135068, 0, 85916));
}

TEST_F(PassChoice, EqualPassesAreDecidedByADrawAndOnlyThen) {
    struct Case {
        const char* what;
        int draw;    // -1 none expected
        int winner;  // slot
    };
    // Two mates on one spot: equal in score and angle, the later replaces the earlier when the draw
    // exceeds 5.
    const Case same[] = {{"a draw of 6 takes the later", 6, 2}, {"a draw of 5 keeps the earlier", 5, 1}};
    for (const Case& c : same) {
        kvtest::ScriptedRandom draws{{0, 10, c.draw}};
        Clear();
        CPlayer* p = Place(0, 5, 0, 0, 4);
        Mates(0, {{30000, 2000}, {30000, 2000}});
        EXPECT_EQ(Select(p, 4, SELECTPASSPOINT_SHORTPASS, 100).receiver, m.side(0).GetPlayer(c.winner)) << c.what;
    }
    // Equal scores, different angles: the smaller angle wins without a draw (slot 2 on the line).
    kvtest::ScriptedRandom none;
    Clear();
    CPlayer* p = Place(0, 5, 0, 0, 4);
    Mates(0, {{29000, 2400}, {33000, 0}});
    EXPECT_EQ(Select(p, 4, SELECTPASSPOINT_SHORTPASS, 100).receiver, m.side(0).GetPlayer(2));
}

TEST_F(PassChoice, ALongPassFlightLengthComesFromItsPower) {
    struct Case {
        const char* what;
        int power;
        std::vector<Spot> mates;
        int winner;  // -1 none
        M3DXVector3 target;
    };
    const int l250 = 46080 + 25 * 853 / 100;  // 46,293: a header's pass at power 250
    const int l50 = 46080 + 50 * 94720 / 100;
    CVectorHelper vh;
    M3DXVector3 toward = vh.Vec3FromDegreeAndLen(l250, CVectorHelper::DegreeFromCoordinate(46293, 3000));
    const Case cases[] = {
        {"power 250, a mate at that length", 250, {{46293, 3000}}, 1, M3DXVector3(toward.x, 0, toward.z)},
        // 106 either side is all the slack a header's pass has; the nearest to the ideal point gets it.
        {"power 250, a mate 200 too far", 250, {{46493, 0}, {20000, 20000}}, 1, M3DXVector3(l250, 0, 0)},
        {"power 250, the smaller angle of two",
         250,
         {{46200, 2000}, {46200, -900}},
         2,
         M3DXVector3(vh.Vec3FromDegreeAndLen(l250, CVectorHelper::DegreeFromCoordinate(46200, -900)).x, 0,
                     vh.Vec3FromDegreeAndLen(l250, CVectorHelper::DegreeFromCoordinate(46200, -900)).z)},
        {"power 50 with 11,840 of slack", 50, {{l50 - 11000, 0}}, 1, M3DXVector3(l50, 0, 0)},
        {"nobody at all: the point, no receiver", 250, {}, -1, M3DXVector3(l250, 0, 0)},
    };
    for (const Case& c : cases) {
        kvtest::ScriptedRandom none;
        Clear();
        CPlayer* p = Place(0, 5, 0, 0, 4);
        Mates(0, c.mates);
        Pass r = Select(p, 4, SELECTPASSPOINT_LONGPASS, c.power);
        EXPECT_EQ(r.result, 1) << c.what;
        EXPECT_EQ(r.receiver, c.winner >= 0 ? m.side(0).GetPlayer(c.winner) : nullptr) << c.what;
        EXPECT_EQ(r.target, c.target) << c.what;
    }
}

TEST_F(PassChoice, ACentrePassOrCornerGoesAFixedLengthIntoSpace) {
    kvtest::ScriptedRandom none;
    CPlayer* p = Place(0, 5, 0, 0, 4);
    Place(0, 6, 80000, 0, 4);
    struct Case {
        int power, length;
    };
    const Case cases[] = {{-1, 93440}, {0, 69120}, {30, 46080 + 30 * 2816 / 3}, {40, 83626}, {200, 140800}};
    for (const Case& c : cases) {
        for (int type : {SELECTPASSPOINT_CENTERPASS, SELECTPASSPOINT_CORNERKICK}) {
            Pass r = Select(p, 4, type, c.power);
            EXPECT_EQ(r.result, 1);
            EXPECT_EQ(r.receiver, nullptr);
            EXPECT_EQ(r.target, M3DXVector3(c.length, 0, 0)) << c.power;
        }
    }
}

TEST_F(PassChoice, AKickOffGoesToThePartner) {
    kvtest::ScriptedRandom none;
    CPlayer* taker = Place(0, 10, 0, 0, 4);
    CPlayer* partner = Place(0, 9, -3000, 4000, 4);
    Place(0, 6, 30000, 0, 4);
    m.ss().nMatchState = MATCH_STATE_KICKOFF_GOAL;
    Pass r = Select(taker, 4, SELECTPASSPOINT_SHORTPASS, 100);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.receiver, partner);
    EXPECT_EQ(r.target, M3DXVector3(-3000, 0, 4000));
    m.ss().nMatchState = MATCH_STATE_PLAY;
}

TEST_F(PassChoice, TheCrossAimMovesAcrossAndAwayFromTheBall) {
    // No team-mate: the aimed point is the target. Cells are 256 units; the depth 444 cells in.
    struct Case {
        const char* what;
        int side, crosserZ, draw;
        M3DXVector3 aim;
    };
    const Case cases[] = {
        {"far-post aim from the left", 0, 30000, 0, M3DXVector3(113664, 0, -33536)},
        {"near aim on his side moves across twice", 0, 30000, 8, M3DXVector3(113664, 0, -33536)},
        {"a central aim moves across", 0, -20000, 12, M3DXVector3(388 * 256, 0, 33536)},
        {"deeper along direction 4", 0, -70000, 4, M3DXVector3(480 * 256, 0, 0)},
        {"no direction counts as wide", 0, -70000, 16, M3DXVector3(113664, 0, -17664)},
        {"near the ball's line: toward the middle", 0, 60000, 8, M3DXVector3(113664, 0, 60000 - 22784)},
        {"the other side attacks -x", 1, 30000, 0, M3DXVector3(-113664, 0, -33536)},
    };
    for (const Case& c : cases) {
        kvtest::ScriptedRandom draws{{0, 16, c.draw}};
        Clear();
        CPlayer* p = Place(c.side, 7, c.side == 0 ? 100000 : -100000, c.crosserZ, 4);
        BallAt(p->m_Status.vPos.x, c.crosserZ);
        M3DXVector3 target;
        CPlayer* receiver = p;
        EXPECT_EQ(p->SelectPassPoint_Cross(&target, &receiver), 1) << c.what;
        EXPECT_EQ(receiver, nullptr) << c.what;
        EXPECT_EQ(target, c.aim) << c.what;
    }
}

TEST_F(PassChoice, TheCrossGoesOverTheHeadOfTheMateNearestItsAim) {
    struct Case {
        const char* what;
        Spot mate;
        M3DXVector3 target;
    };
    // From (100,000, 60,000), aim (113,664, 37,216) drawn by direction 8. Distance d to the ball:
    // height d / 1408, moved 4,000 + (d / 256) * 36,000 / 672 on, kept in 108,160 .. 132,668.
    const Case cases[] = {
        {"80,622 from the ball", {90000, -20000}, M3DXVector3(90000 + 4000 + 314 * 36000 / 672, 57, -20000)},
        {"short of the box", {40000, 20000}, M3DXVector3(108160, 51, 20000)},
        {"just far enough: no lower than 45", {100000, -1000}, M3DXVector3(116750, 45, -1000)},
        {"past the goal line", {125000, -10000}, M3DXVector3(132668, 52, -10000)},
    };
    for (const Case& c : cases) {
        kvtest::ScriptedRandom draws{{0, 16, 8}};
        Clear();
        CPlayer* p = Place(0, 7, 100000, 60000, 4);
        BallAt(100000, 60000);
        // The nearest to the aim, but within 59,999 of the ball: left out.
        Place(0, 9, 105000, 40000, 4);
        CPlayer* mate = Place(0, 10, c.mate.x, c.mate.z, 4);
        M3DXVector3 target;
        CPlayer* receiver = nullptr;
        p->SelectPassPoint_Cross(&target, &receiver);
        EXPECT_EQ(receiver, mate) << c.what;
        EXPECT_EQ(target, c.target) << c.what;
    }
}

TEST_F(PassChoice, AHumansCrossFollowsHisPad) {
    kvtest::ScriptedRandom none;
    CPlayer* p = Place(0, 7, 100000, 30000, 4);
    BallAt(100000, 30000);
    Human(p, 4);
    M3DXVector3 target;
    CPlayer* receiver = nullptr;
    p->SelectPassPoint_Cross(&target, &receiver);
    EXPECT_EQ(target, M3DXVector3(480 * 256, 0, -131 * 256));
    p->SetInputHandle(nullptr);
}

TEST_F(PassChoice, TheThroughBallLeadsTheRunnerPastTheDefenders) {
    // A computer passer at (0, 0) facing +x; the runner at (30,000, 12,000): the space is 16,384 ahead
    // of him, between his z - 8,192 and z + 4,096 (middle 9,952). a = 4,096, m = 16,384.
    struct Case {
        const char* what;
        Spot runner;
        std::vector<Spot> defenders;  // side 1, slots 1..
        int straight;
        M3DXVector3 want;
        int tol;
    };
    const Case cases[] = {
        {"nobody in the way: m straight on", {30000, 12000}, {}, 0, M3DXVector3(46384, 0, 12000), 0},
        {"a defender beyond the space", {30000, 12000}, {{30000 + 33000, 12000}}, 0, M3DXVector3(46384, 0, 12000), 0},
        // The bisector at the runner's z, the larger of his and the passer's.
        {"one defender below the middle", {30000, 12000}, {{40000, 6000}}, 0, M3DXVector3(36800, 0, 12000), 8},
        // The bisector at the box's lower bound, then the sideways part cut to half the forward one.
        {"one defender above the middle", {30000, 12000}, {{40000, 14000}}, 0, M3DXVector3(36838, 0, 8581), 12},
        {"the same, straight", {30000, 12000}, {{40000, 14000}}, 1, M3DXVector3(36838, 0, 12000), 12},
        {"two defenders: equally far from the three",
         {30000, 12000},
         {{40000, 6000}, {40000, 14000}},
         0,
         M3DXVector3(35600, 0, 10000),
         4},
        {"two defenders on one line with him",
         {30000, 12000},
         {{35000, 11000}, {45000, 9000}},
         0,
         M3DXVector3(46384, 0, 12000),
         0},
        {"two defenders putting the point behind him",
         {30000, 12000},
         {{30100, 9000}, {30100, 10000}},
         0,
         M3DXVector3(46000, 0, 12000),
         0},
        {"a runner behind the passer gets a at most", {-10000, 12000}, {}, 0, M3DXVector3(-5904, 0, 12000), 0},
        // The goal-line guard: a lead of a, or a third of the way to the line.
        {"near the goal: a", {100000, 12000}, {}, 0, M3DXVector3(104096, 0, 12000), 0},
        {"nearer the goal: a third of the way", {110000, 12000}, {}, 0, M3DXVector3(110869, 0, 12000), 0},
    };
    for (const Case& c : cases) {
        kvtest::ScriptedRandom none;
        Clear();
        CPlayer* p = Place(0, 5, 0, 0, 4);
        CPlayer* runner = Place(0, 9, c.runner.x, c.runner.z, 4);
        Mates(1, c.defenders);
        M3DXVector3 target;
        p->GetThroughPassDestination(runner, p, 100, &target, c.straight);
        EXPECT_TRUE(Near(target, c.want.x, c.want.z, c.tol)) << c.what;
    }
}

TEST_F(PassChoice, TheThroughBallStaysInsideTheTouchlineAndIsPlayedWideOfAStraightLine) {
    kvtest::ScriptedRandom none;
    // Passer out wide at (0, 84,000), runner at (30,000, 80,000), a defender at (40,000, 77,000) below
    // the middle: the bisector at z 84,000 cut to (6,650, 3,325), which crosses z 81,920 after 3,840.
    CPlayer* p = Place(0, 5, 0, 84000, 4);
    CPlayer* runner = Place(0, 9, 30000, 80000, 4);
    Place(1, 1, 40000, 77000, 12);
    M3DXVector3 target;
    p->GetThroughPassDestination(runner, p, 100, &target, 0);
    EXPECT_TRUE(Near(target, 33840, 81920, 16));
    EXPECT_EQ(target.z, 81920);
    // Straight along the attack the ball is turned by atan(2,400 / 30,000) = 832 about the passer,
    // to the side the point already lies on; level with him, to +z for a side attacking +x and to -z
    // for one attacking -x. The vector helper turns to 1/256, hence the tolerance.
    struct Case {
        int side, runnerZ;
        M3DXVector3 want;
    };
    const Case cases[] = {
        {0, 0, M3DXVector3(46236, 0, 3696)},
        {1, 0, M3DXVector3(-46236, 0, -3696)},
        {0, -100, M3DXVector3(46228, 0, -3796)},
    };
    for (const Case& c : cases) {
        Clear();
        int sign = c.side == 0 ? 1 : -1;
        p = Place(c.side, 5, 0, 0, c.side == 0 ? 4 : 12);
        runner = Place(c.side, 9, sign * 30000, c.runnerZ, c.side == 0 ? 4 : 12);
        p->GetThroughPassDestination(runner, p, 100, &target, 0);
        EXPECT_TRUE(Near(target, c.want.x, c.want.z, 150)) << c.side << " " << c.runnerZ;
    }
}

TEST_F(PassChoice, AHumansThroughBallGoesFurtherWithPowerOrAlongHisPad) {
    kvtest::ScriptedRandom none;
    // With an input a = 16,384 and m = 24,576, by power between 30 and 80.
    struct Case {
        const char* what;
        Spot runner;
        int held, power;
        M3DXVector3 want;
    };
    const Case cases[] = {
        {"power 29 gives a", {30000, 12000}, 4, 29, M3DXVector3(46384, 0, 12000)},
        {"power 55 halfway", {30000, 12000}, 4, 55, M3DXVector3(50480, 0, 12000)},
        {"power 81 gives m", {30000, 12000}, 4, 81, M3DXVector3(54576, 0, 12000)},
        // The pad points further across than the runner: the passer's line along it (turned from 0
        // to 1) meets the runner's z at 12,288, ahead of him.
        {"along the pad", {5000, -30000}, 0, 55, M3DXVector3(12288, 0, -30000)},
    };
    for (const Case& c : cases) {
        Clear();
        CPlayer* p = Place(0, 5, 0, 0, 4);
        CPlayer* runner = Place(0, 9, c.runner.x, c.runner.z, 4);
        Human(p, c.held);
        M3DXVector3 target;
        p->GetThroughPassDestination(runner, p, c.power, &target, 0);
        EXPECT_EQ(target, c.want) << c.what;
        p->SetInputHandle(nullptr);
    }
}

TEST_F(PassChoice, ThroughPassesFindTheirRunnerOrGoIntoSpace) {
    kvtest::ScriptedRandom none;
    CPlayer* p = Place(0, 5, 0, 0, 4);
    Pass r = Select(p, 4, SELECTPASSPOINT_THROUGHPASS, 100);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.target, M3DXVector3(25600, 0, 0));
    CPlayer* runner = Place(0, 9, 30000, 12000, 4);
    r = Select(p, 4, SELECTPASSPOINT_THROUGHPASS, 100);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.receiver, runner);
    EXPECT_EQ(r.target, M3DXVector3(46384, 0, 12000));
    // Played long, 5/4 of the lead, at most 27,000 of it.
    r = Select(p, 4, SELECTPASSPOINT_LONGTHROUGHPASS, 100);
    EXPECT_EQ(r.target, M3DXVector3(30000 + 20480, 0, 12000));
    Human(p, 4);
    r = Select(p, 4, SELECTPASSPOINT_LONGTHROUGHPASS, 100);
    EXPECT_EQ(r.target, M3DXVector3(30000 + 27000, 0, 12000));
    p->SetInputHandle(nullptr);
}

TEST_F(PassChoice, APotentialReceiverIsTheNearestMateAShortStepAlong) {
    kvtest::ScriptedRandom none;
    CPlayer* p = Place(0, 5, 0, 0, 4);
    M3DXVector3 target;
    CPlayer* receiver = p;
    EXPECT_EQ(p->SelectPassPoint_PotentialPlayer(4, 0, &target, &receiver), 0);
    EXPECT_EQ(receiver, nullptr);
    EXPECT_EQ(target, M3DXVector3(25600, 0, 0));
    Place(0, 1, 21000, 0, 4);
    CPlayer* nearer = Place(0, 2, 15000, 5000, 8);  // direction 5, within one step
    Place(0, 3, 12000, -12000, 4);                  // direction 2: too far round
    Place(0, 4, 9000, 0, 4);                        // too near
    EXPECT_EQ(p->SelectPassPoint_PotentialPlayer(4, 0, &target, &receiver), 1);
    EXPECT_EQ(receiver, nearer);
    EXPECT_EQ(target, M3DXVector3(15000, 0, 5600));  // 600 ahead of him, the way he runs
}

TEST_F(PassChoice, TheTeamManagerFindsTheBallOwnersReceiver) {
    kvtest::ScriptedRandom none;
    CPlayer* p = Place(0, 5, 0, 0, 12);
    CPlayer* mate = Place(0, 6, -30000, 0, 4);
    Place(0, 7, 30000, 0, 4);
    BallAt(600, 0);
    p->GetBall();
    CTeamManager& tm = *m.ai.m_pTeamManager;
    M3DXVector3 target;
    CPlayer* receiver = nullptr;
    // A computer player passes the way he looks.
    EXPECT_EQ(tm.FindPassPlayer(p, SELECTPASSPOINT_SHORTPASS2, &target, &receiver), 1);
    EXPECT_EQ(receiver, mate);
    tm.SetPotentialPlayer();
    EXPECT_EQ(m.ss().pPotentialReceiver, mate);
    // A human's pad decides.
    Human(p, 4);
    EXPECT_EQ(tm.FindPassPlayer(p, SELECTPASSPOINT_SHORTPASS2, &target, &receiver), 1);
    EXPECT_EQ(receiver, m.side(0).GetPlayer(7));
    Human(p, 8);
    EXPECT_EQ(tm.FindPassPlayer(p, SELECTPASSPOINT_SHORTPASS2, &target, &receiver), 0);
    EXPECT_EQ(receiver, nullptr);
    p->SetInputHandle(nullptr);
}

TEST_F(PassChoice, APenaltyIsAimedAtTheZoneItsDrawsGive) {
    struct Case {
        int r1, r2, zone, power, offsetDraw;  // no offset draw for zone -1
        int lo, hi, z;
    };
    const Case cases[] = {
        {8300, 6000, 6, 50, 800000, 600000, 1000000, 8000},
        {8300, 5999, 8, 50, 300, -500, 500, 300},
        {8300, 3999, 10, 50, 700000, 600000, 1000000, -7000},
        {8299, 6000, 4, 70, 900000, 850000, 1300000, 9000},
        {4700, 4000, -1, 70, -1, 0, 0, 0},
        {8299, 5999, -1, 70, -1, 0, 0, 0},
        {4700, 3999, 12, 70, 1300000, 850000, 1300000, -13000},
        {4699, 6000, 2, 50, 600000, 600000, 1000000, 6000},
        {0, 4000, 0, 50, -500, -500, 500, -500},
        {0, 0, 14, 50, 1000000, 600000, 1000000, -10000},
    };
    for (int side = 0; side < 2; ++side) {
        for (const Case& c : cases) {
            Clear();
            CPlayer* p = Place(side, 9, side == 0 ? 110000 : -110000, 0, side == 0 ? 4 : 12);
            m.ss().nMatchState = MATCH_STATE_PENALTY;
            kvtest::ScriptedRandom draws{{0, 13000, c.r1}, {0, 10000, c.r2}};
            if (c.zone != -1) draws.Plan(c.lo, c.hi, c.offsetDraw);
            M3DXVector3 target;
            EXPECT_EQ(p->SelectShootPoint(0, c.power, &target), 1);
            int sign = side == 0 ? 1 : -1;
            EXPECT_EQ(target, M3DXVector3(sign * 135168, 0, sign * c.z)) << c.r1 << " " << c.r2;
            EXPECT_EQ(m.ss().nPenaltyAimZone, c.zone) << c.r1 << " " << c.r2;
        }
    }
    m.ss().nMatchState = MATCH_STATE_PLAY;
}

TEST_F(PassChoice, TheComputersPenaltyHitsTheMiddleAsOftenAsItsDrawsGive) {
    // The middle is r1 in 4,700..8,299 of 0..13,000 and r2 in 4,000..5,999 of 0..10,000: 3,600 and
    // 2,000 values, 5.54 % of all pairs (not the 4 % a quick count gives).
    CPlayer* p = Place(0, 9, 110000, 0, 4);
    m.ss().nMatchState = MATCH_STATE_PENALTY;
    auto middle = [&](int r1, int r2) {
        kvtest::ScriptedRandom draws{{0, 13000, r1}, {0, 10000, r2}};
        draws.AllowMore();
        M3DXVector3 target;
        p->SelectShootPoint(0, 50, &target);
        return m.ss().nPenaltyAimZone == -1 && target.z == 0;
    };
    int rows = 0, columns = 0;
    for (int r1 = 0; r1 <= 13000; ++r1) rows += middle(r1, 5000);
    for (int r2 = 0; r2 <= 10000; ++r2) columns += middle(6000, r2);
    EXPECT_EQ(rows, 3600);
    EXPECT_EQ(columns, 2000);
    EXPECT_NEAR(double(rows) / 13001 * double(columns) / 10001, 0.0554, 0.0001);
    m.ss().nMatchState = MATCH_STATE_PLAY;
}

TEST_F(PassChoice, OpenPlayShotsAimAtTheGoal) {
    // The computer: the goal's middle, no draw.
    {
        kvtest::ScriptedRandom none;
        CPlayer* p = Place(1, 9, -100000, 20000, 12);
        M3DXVector3 target;
        p->SelectShootPoint(0, 80, &target);
        EXPECT_EQ(target, M3DXVector3(-135168, 0, 0));
    }
    // A human without a direction aims at the middle; the spread draw at its low end keeps it there.
    CPlayer* p = Place(0, 9, 100000, 0, 4);
    SetAbility(p, 14, 80);
    Human(p, -1);
    int t = 3300 - 30 * 80;
    // Sprint off (0), facing the goal (0), no flag 51 (+10), 35,168 of 135,168 away (+26), -10.
    int u = t * (10 + 35168 * 100 / 135168 - 10) / 100;
    int centre = CVectorHelper::DegreeFromCoordinate(35168, 0);
    kvtest::ScriptedRandom draws{{0, 6000, 5000}, {centre, centre + (u + t) / 2, centre}};
    M3DXVector3 target;
    p->SelectShootPoint(0, 80, &target);
    EXPECT_TRUE(Near(target, 135168, 0, 40));
    p->SetInputHandle(nullptr);
}

TEST_F(PassChoice, AShotDirectionMeetsTheGoalLine) {
    CPlayer* p = Place(0, 9, 100000, 10000, 4);
    M3DXVector3 d(4000, 0, -1000);
    p->CovertShootDirToDest(&d);
    EXPECT_EQ(d, M3DXVector3(135168, 0, 10000 - 35168 / 4));
    CPlayer* q = Place(1, 9, -100000, 10000, 12);
    d = M3DXVector3(-4000, 0, 2000);
    q->CovertShootDirToDest(&d);
    EXPECT_EQ(d, M3DXVector3(-135168, 0, 10000 + 35168 / 2));
}

TEST_F(PassChoice, TheCrossingZoneAndTheWings) {
    struct Case {
        int side, x, z;
        bool crossing, wing;
        int wingSide;
    };
    const Case cases[] = {
        {0, 74752, 45312, true, false, -1},  {0, 74751, 60000, false, true, 1}, {0, 80000, -45312, true, false, -1},
        {0, 80000, 45311, false, false, -1}, {0, 109569, 45313, true, true, 0}, {0, 109568, -45313, true, true, 1},
        {1, -74752, 50000, true, true, 1},   {1, 74752, 50000, false, true, 1}, {1, -109569, -50000, true, true, 0},
    };
    for (const Case& c : cases) {
        CPlayer* p = Place(c.side, 7, c.x, c.z, 4);
        int wingSide = -1;
        EXPECT_EQ(p->IsMyPosInCrossingZone(), c.crossing) << c.side << " " << c.x << " " << c.z;
        EXPECT_EQ(p->IsMyPosInSideWing(&wingSide), c.wing) << c.side << " " << c.x << " " << c.z;
        EXPECT_EQ(wingSide, c.wingSide) << c.side << " " << c.x << " " << c.z;
        p->SetAvailable(0);
    }
}

TEST_F(PassChoice, APlayerWithTheTouchChipsAKeeperOffHisLine) {
    // The keeper 15,168 off his line between the ball and the goal, 29,300 from the ball.
    Record(100, 3, 600);
    Record(101, 3, 600);
    struct Case {
        const char* what;
        int skill;        // flag byte 49
        int coin;         // -1 no draw
        int keeperZ;      // within 5,119 the lob goes over him
        int result;       // a plain shot finds no contact here
        M3DXVector3 aim;  // of the chip
    };
    const M3DXVector3 goal(135168, 0, 0);
    const Case cases[] = {
        {"no touch: no chip", 0, -1, 0, 0, goal},
        {"the coin says no", 1, 0, 0, 0, goal},
        // 10,000 from the ball along the keeper's angle to it turned by 31,768 + 1,000: at him.
        {"over the keeper", 1, 1, 0, 1, M3DXVector3(100700, 0, 0)},
        {"a keeper off the middle: at the goal", 1, 1, 5200, 1, goal},
    };
    for (const Case& c : cases) {
        kvtest::ScriptedRandom draws;
        if (c.coin >= 0) draws.Plan(0, 1, c.coin);
        if (c.coin == 1 && std::abs(c.keeperZ) <= 5119) draws.Plan(0, 2000, 1000);
        Clear();
        CPlayer* p = Place(0, 9, 90000, 0, 4);
        p->m_pDataBase->m_nSkills[0] = static_cast<uint8_t>(c.skill);
        CPlayer* keeper = Place(1, 0, 120000, c.keeperZ, 12);
        BallAt(90700, 0);
        // As the match update leaves it: his angle to the ball.
        keeper->m_Status.nBallAngle =
            static_cast<uint16_t>(CVectorHelper::DegreeFromCoordinate(90700 - 120000, -c.keeperZ));
        p->GetBall();
        M3DXVector3 at = goal;
        EXPECT_EQ(p->TestActionAvailable(4, 80, nullptr, &at, 0), c.result) << c.what;
        if (c.result) {
            EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_SHOOT) << c.what;
            EXPECT_EQ(p->m_StateShoot.m_Kick.vTarget, c.aim) << c.what;
        }
    }
}
