/*
 * Checks how abilities set a player's speeds, how each update moves him, and how fatigue and
 * stamina pull both down. The speed tests need just a CPlayer with his own ability table, taken
 * through ApplyPlayerStatistics and UpdatePosition. The fatigue and dribbling tests need a whole
 * match, because UpdateFatigue reads the play counted in the team's score table and the free
 * directions depend on where opponents stand. Many expected values come from integer division, so
 * a changed order of operations shows up here.
 */
#include <gtest/gtest.h>
#include "../referee/RefereeFixture.h"
#include "game/ai/Player.h"

namespace {

// A player with abilities of his own and no team: only the speed part of the statistics applies.
struct LonePlayer {
    LonePlayer() {
        for (uint8_t& a : ability) a = 70;
        // p keeps pointers to the arrays of this same object, so use it where it was built.
        p.m_pAbility = ability;
        p.m_pCondition = condition;
        p.SetAvailable(1);
    }
    CPlayer p;
    uint8_t ability[23] = {};
    uint8_t condition[28] = {};
};

class SpeedAndFatigue : public ::testing::Test {
protected:
    void SetUp() override {
        m.Play();
        m.device()->m_NewMatchInfo.nTimeType = 0;
        // Everyone starts on one far spot, so only the players a test places itself can get in
        // each other's way.
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < CTeam::PLAYER_COUNT; ++i)
                m.side(s).GetPlayer(i)->m_Status.vPos = M3DXVector3(-100000, 0, 80000);
    }
    CPlayer& Player(int side, int slot) { return *m.side(side).GetPlayer(slot); }
    void SetFatigue(CPlayer& p, float sprint, int played, int carried) {
        // The whole condition is read and written back, so stamina and nCondition keep their
        // values.
        _PlayerCondition c = p.GetCondition();
        c.fSprintFatigue = sprint;
        c.nPlayTimeFatigue = played;
        c.nCarriedFatigue = carried;
        p.SetCondition(c);
    }
    kvtest::RefereeMatch m;
};

}  // namespace

TEST(Speeds, LevelsFollowTheSpeedAbility) {
    struct Case {
        int s, walk, jog, run, sprint;
    };
    // Below 60 the speeds of 60; at 60 the sprint is the formula's 930.
    const Case cases[] = {
        {0, 164, 440, 660, 930}, {60, 164, 440, 660, 930}, {80, 185, 495, 720, 1080}, {100, 206, 550, 780, 1230}};
    // From 60 to 100 the sprint gains 7.5 a point: at 80 it is 930 + 20 * 7.5 = 1080.
    for (const Case& c : cases) {
        LonePlayer lp;
        lp.ability[2] = static_cast<uint8_t>(c.s);
        lp.p.ApplyPlayerStatistics();
        const _PlayerStatus& st = lp.p.m_Status;
        EXPECT_EQ(st.nWalkSpeed, c.walk) << c.s;
        EXPECT_EQ(st.nJogSpeed, c.jog) << c.s;
        EXPECT_EQ(st.nRunSpeed, c.run) << c.s;
        EXPECT_EQ(st.nSprintSpeed, c.sprint) << c.s;
    }
    EXPECT_EQ(CPlayer::MakeValuePercent(550, 100), 550);
    // At 0 percent half the value is left, and 275.5 is cut to 275.
    EXPECT_EQ(CPlayer::MakeValuePercent(551, 0), 275);
}

TEST(Speeds, SlowRampAddsItsStepThenSnaps) {
    LonePlayer lp;
    lp.ability[12] = 40;  // acceleration: a step of 10
    _PlayerStatus& st = lp.p.m_Status;
    st.nState = PLAYER_STATE_RUNTO;
    st.nCommand = PLAYER_COMMAND_WAIT;
    st.nTargetSpeed = 35;
    // A fourth full step would give 40, past the target of 35, so the speed stops there; the fifth
    // update shows that it stays.
    for (int want : {10, 20, 30, 35, 35}) {
        lp.p.UpdatePosition();
        EXPECT_EQ(st.nSpeed, want);
    }
    // A lower target is taken at once.
    st.nTargetSpeed = 5;
    lp.p.UpdatePosition();
    EXPECT_EQ(st.nSpeed, 5);
}

TEST(Speeds, LittleAccelerationStillReachesTheTarget) {
    for (int a : {1, 12, 30}) {
        LonePlayer lp;
        lp.ability[12] = static_cast<uint8_t>(a);
        _PlayerStatus& st = lp.p.m_Status;
        st.nState = PLAYER_STATE_RUNON;
        st.nTargetSpeed = 3;
        // Three updates for a target of 3 leave no slack: a step rounded down to 0 would never get
        // there.
        for (int i = 0; i < 3; ++i) lp.p.UpdatePosition();
        EXPECT_EQ(st.nSpeed, 3) << a;
    }
}

TEST(Speeds, OutsideTheRunningStatesTheSpeedJumpsAndTheVelocityMoves) {
    LonePlayer lp;
    _PlayerStatus& st = lp.p.m_Status;
    st.nState = PLAYER_STATE_WAIT;
    st.nTargetSpeed = 700;
    st.vVelocity = M3DXVector3(700, 0, -350);
    lp.p.UpdatePosition();  // 33 ms without a game: 2/3 of a 50-ms step
    EXPECT_EQ(st.nSpeed, 700);
    // 700 * 33 / 50 = 462 and -350 * 33 / 50 = -231.
    EXPECT_EQ(st.vPos, M3DXVector3(462, 0, -231));
    // The shift rounds down, so -231 becomes -15, not -14.
    EXPECT_EQ(lp.p.m_Anim.vRenderPos, M3DXVector3(462 >> 4, 0, -231 >> 4));
    // Body contact slows the move by the speed factor.
    st.nContactSpeed = 350;
    st.nSpeedFactor = 128;
    lp.p.UpdatePosition();
    // A factor of 128 halves the move: 231 and -115.5, cut toward zero to -115.
    EXPECT_EQ(st.vPos - st.vPrevPos, M3DXVector3(231, 0, -115));
}

TEST_F(SpeedAndFatigue, CrossingSeventyFiveLowersTheAbilitiesAndSeventySevenRestoresThem) {
    CPlayer& p = Player(0, 5);
    p.m_pDataBase->m_nSkills[7] = 0;
    _PlayerCondition c = p.GetCondition();
    c.nCondition = 2;
    p.SetCondition(c);
    p.ApplyPlayerStatistics();
    int fresh = p.Ability(1);
    // The score table goes by squad member, not by the slot on the field.
    int member = m.side(0).GetSquadMember(5);
    p.m_Status.nTargetSpeed = p.m_Status.nRunSpeed;
    int base = 30000 + (std::max(60, std::min(99, p.Ability(6))) - 60) * 850;
    // With ability 6 at 80 the base is 30000 + 20 * 850 = 47000, so one point takes 1880 updates.
    int perPoint = (base + 24) / 25;  // updates of play for one point of fatigue

    SetFatigue(p, 0, 0, 74);
    // One update short of a point: the call below counts the missing one, and 74 carried + 1
    // played makes 75.
    m.side(0).m_nPlayerScore[member][0] = perPoint - 1;
    EXPECT_EQ(p.UpdateFatigue(), 75);
    EXPECT_EQ(p.Ability(1), fresh - 12);
    EXPECT_EQ(p.m_nInjuryChance, 50);

    SetFatigue(p, 0, 1, 75);
    // Now the second point falls due: 75 carried + 2 played makes 77, stepping over 76.
    m.side(0).m_nPlayerScore[member][0] = 2 * perPoint - 1;
    EXPECT_EQ(p.UpdateFatigue(), 77);
    EXPECT_EQ(p.Ability(1), fresh);

    // The record's exemption keeps the abilities at 75.
    p.m_pDataBase->m_nSkills[7] = 1;
    SetFatigue(p, 0, 0, 74);
    m.side(0).m_nPlayerScore[member][0] = perPoint - 1;
    EXPECT_EQ(p.UpdateFatigue(), 75);
    // The abilities were already back at fresh, so they are worked out again here; otherwise the
    // check could pass without the exemption being used.
    p.ApplyPlayerStatistics();
    EXPECT_EQ(p.Ability(1), fresh);
}

TEST_F(SpeedAndFatigue, AbilitiesAreNumberedAsTheTeamStoresThem) {
    // 0..8 the base values, 9..22 the derived ones; nothing outside.
    CPlayer& p = Player(0, 5);
    const uint8_t* stored = m.side(0).GetAbility(m.side(0).GetSquadMember(5));
    ASSERT_NE(stored, nullptr);
    for (int k = 0; k < 23; ++k) EXPECT_EQ(p.Ability(k), stored[k]) << k;
    EXPECT_GT(p.Ability(0), 0);
    EXPECT_EQ(p.Ability(-1), 0);
    EXPECT_EQ(p.Ability(23), 0);
}

TEST_F(SpeedAndFatigue, IncreaseFatigueByMatchLength) {
    // The 6 points count in full, by a half, a third, a quarter and two and a half times.
    const float want[5] = {6, 3, 2, 1.5f, 15};
    CPlayer& p = Player(1, 3);
    for (int type = 0; type < 5; ++type) {
        m.device()->m_NewMatchInfo.nTimeType = static_cast<uint8_t>(type);
        SetFatigue(p, 0, 0, 0);
        p.IncreaseFatigue(6);
        EXPECT_FLOAT_EQ(p.GetCondition().fSprintFatigue, want[type]) << type;
    }
    // The lessons tire nobody.
    m.device()->m_NewMatchInfo.nAIType = AI_TYPE_BASIC_LESSONS;
    SetFatigue(p, 0, 0, 0);
    p.IncreaseFatigue(6);
    EXPECT_FLOAT_EQ(p.GetCondition().fSprintFatigue, 0);
}

TEST_F(SpeedAndFatigue, RestAtTheBreaksLowersTheCarriedFatigue) {
    CPlayer& p = Player(0, 2);
    // Of 20 points the breaks take 6, 3, 2 and none; a single starting value does not tell a fixed
    // amount from a share.
    const int want[4] = {14, 17, 18, 20};
    for (int period = 1; period <= 4; ++period) {
        SetFatigue(p, 0, 0, 20);
        p.RecoverFatigueAfterRest(period);
        EXPECT_EQ(p.GetCondition().nCarriedFatigue, want[period - 1]) << period;
    }
}

TEST_F(SpeedAndFatigue, AnOwnerWithoutStaminaIsHeldAtHisLimit) {
    CPlayer& p = Player(0, 9);
    p.GetBall();
    _PlayerCondition c = p.GetCondition();
    c.nStamina = 0;
    p.SetCondition(c);
    // A run speed of 660 with ability 11 at 80 gives 660 * 380 / 440 = 570.
    int limit = p.m_Status.nRunSpeed * (p.Ability(11) + 300) / 440;
    p.m_Status.nTargetSpeed = limit + 500;
    p.m_Status.vVelocity = M3DXVector3(0, 0, limit + 500);
    p.UpdateFatigue();
    EXPECT_EQ(p.m_Status.nTargetSpeed, limit);
    EXPECT_NEAR(p.m_Status.vVelocity.z, limit, 1);
    EXPECT_EQ(p.GetCondition().nStamina, 0);
    // Walking, he gets his breath back.
    p.m_Status.nTargetSpeed = 0;
    p.UpdateFatigue();
    EXPECT_EQ(p.GetCondition().nStamina, 200);
}

TEST_F(SpeedAndFatigue, FreeDribbleDirectionsNearTheLines) {
    struct Case {
        const char* name;
        int x, z;
        std::vector<int> blocked;
    };
    // Sixteen directions: 0 is -z, 4 is +x, 8 is +z, 12 is -x. A line blocks the direction
    // straight at it and three to each side, so running along it stays free.
    const Case cases[] = {
        {"open field", 0, 0, {}},
        {"near the goal line he attacks", 115000, 0, {1, 2, 3, 4, 5, 6, 7}},
        {"near the +z touchline", 0, 62000, {5, 6, 7, 8, 9, 10, 11}},
        {"near the -z touchline", 0, -62000, {13, 14, 15, 0, 1, 2, 3}},
        {"closer in, near the box", 100000, 51000, {5, 6, 7, 8, 9, 10, 11}},
    };
    CPlayer& p = Player(0, 7);
    for (const Case& c : cases) {
        p.m_Status.vPos = M3DXVector3(c.x, 0, c.z);
        // Left unset on purpose of the check: all 16 entries are read below, so the call has to
        // fill each one.
        int flags[16];
        EXPECT_EQ(p.CheckAvailDribbleDir(flags, 0), 1) << c.name;
        for (int d = 0; d < 16; ++d) {
            bool blocked = std::find(c.blocked.begin(), c.blocked.end(), d) != c.blocked.end();
            EXPECT_EQ(flags[d], blocked ? 0 : 1) << c.name << " direction " << d;
        }
    }
}

TEST_F(SpeedAndFatigue, ANearOpponentBlocksTheWayToHim) {
    CPlayer& p = Player(0, 7);
    p.m_Status.vPos = M3DXVector3(0, 0, 0);
    p.m_Status.nBallDir = 4;
    p.m_Status.nSpeed = 0;
    Player(1, 4).m_Status.vPos = M3DXVector3(5000, 0, 0);  // near, straight along +x, toward the ball
    int flags[16];
    p.CheckAvailDribbleDir(flags, 0);
    // Direction 4 points at the opponent, and three to each side of it are closed too.
    for (int d = 0; d < 16; ++d) EXPECT_EQ(flags[d], d >= 1 && d <= 7 ? 0 : 1) << d;
}
