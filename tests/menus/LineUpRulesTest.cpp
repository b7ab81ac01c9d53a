// The line-up screens' rules that stand without a screen: the substitution check of a paused match,
// the 22 abilities worked out from a record and their colours, the court the formation preview maps
// onto, and the walking player's size by height.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include "game/Global.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "game/ai/Team.h"
#include "game/menu_iphone/lineup/FormationPreview.h"
#include "game/menu_iphone/lineup/LineUpRules.h"
#include "game/menu_iphone/lineup/PlayerAbilities.h"
#include "game/menu_iphone/lineup/PlayerPreview.h"

namespace {

// ---- the substitution check ----

// A squad table in its start order, `made` substitutions made and committed (pitch slot 1 + s took
// bench member 11 + s, whose bench entry now holds the one who left, marked), members banned, and an
// order of the pitch with one swap of line-up positions c and m made in it.
struct SubCase {
    const char* name;
    int c, m;
    int allowed;
    int made;
    std::vector<int> banned;
    std::vector<int> playedBench;  // further bench entries marked as left the pitch
    bool legal;
};

class Substitution : public ::testing::TestWithParam<SubCase> {};

TEST_P(Substitution, FollowsTheRulesOfTheMatch) {
    const SubCase& k = GetParam();
    std::unique_ptr<CTeam> team(new CTeam());
    for (int e = 0; e < CTeam::SQUAD_SIZE; ++e)
        team->m_Squad[e] = {0, static_cast<uint8_t>(e), static_cast<uint8_t>(e)};
    for (int s = 0; s < k.made; ++s) {
        team->m_Squad[1 + s].nCommitted = team->m_Squad[1 + s].nPending = static_cast<uint8_t>(11 + s);
        team->m_Squad[11 + s] = {1, static_cast<uint8_t>(1 + s), static_cast<uint8_t>(1 + s)};
    }
    for (int e : k.playedBench) team->m_Squad[e].bPlayed = 1;
    for (int member : k.banned) team->m_Cards[member].bRedCard = 1;
    int order[CTeam::SQUAD_SIZE];
    for (int e = 0; e < CTeam::SQUAD_SIZE; ++e) order[e] = team->m_Squad[e].nPending;
    std::swap(order[k.c], order[k.m]);
    EXPECT_EQ(LineUpRules::VerifySubstitution(*team, order, k.c, k.m, k.allowed), k.legal) << k.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Substitution,
    ::testing::Values(SubCase{"two starters", 2, 5, 3, 0, {}, {}, true},
                      SubCase{"two starters, one of them sent off", 2, 5, 3, 0, {5}, {}, true},
                      SubCase{"bench onto the pitch", 20, 6, 3, 0, {}, {}, true},
                      SubCase{"the same, marked the other way round", 6, 20, 3, 0, {}, {}, true},
                      SubCase{"bench for a pitch player sent off", 20, 6, 3, 0, {6}, {}, false},
                      SubCase{
                          "a pitch player sent off for the bench, marked on the pitch", 6, 20, 3, 0, {6}, {}, false},
                      SubCase{"a banned bench player onto the pitch", 6, 20, 3, 0, {20}, {}, false},
                      SubCase{"a banned bench player, marked on the bench", 20, 6, 3, 0, {20}, {}, false},
                      SubCase{"two bench players", 20, 21, 3, 0, {}, {}, true},
                      SubCase{"two bench players, one has left the pitch", 20, 21, 3, 0, {}, {21}, false},
                      SubCase{"the one who left comes back", 11, 6, 3, 1, {}, {}, false},
                      SubCase{"the one who came on goes off again", 1, 20, 3, 1, {}, {}, true},
                      SubCase{"the third of three", 20, 6, 3, 2, {}, {}, true},
                      SubCase{"the fourth of three", 20, 6, 3, 3, {}, {}, false},
                      SubCase{"the fourth of four", 20, 6, 4, 3, {}, {}, true},
                      SubCase{"the fifth of four", 20, 6, 4, 4, {}, {}, false},
                      SubCase{"the fifth of five", 20, 6, 5, 4, {}, {}, true},
                      SubCase{"starters still swap when none are left", 2, 7, 3, 3, {}, {}, true}),
    [](const ::testing::TestParamInfo<SubCase>& i) { return "case" + std::to_string(i.index); });

TEST(Substitution, ChangesWaitingForTheStoppageCountAgainstTheLimit) {
    std::unique_ptr<CTeam> team(new CTeam());
    for (int e = 0; e < CTeam::SQUAD_SIZE; ++e)
        team->m_Squad[e] = {0, static_cast<uint8_t>(e), static_cast<uint8_t>(e)};
    int order[CTeam::SQUAD_SIZE];
    for (int e = 0; e < CTeam::SQUAD_SIZE; ++e) order[e] = e;
    // Three changes asked before the next stoppage and none made yet: a fourth is one too many.
    for (int s = 0; s < 3; ++s) std::swap(order[1 + s], order[14 + s]);
    std::swap(order[6], order[20]);
    EXPECT_FALSE(LineUpRules::VerifySubstitution(*team, order, 20, 6, 3));
    std::swap(order[6], order[20]);
    std::swap(order[1], order[14]);  // one of them taken back
    std::swap(order[6], order[20]);
    EXPECT_TRUE(LineUpRules::VerifySubstitution(*team, order, 20, 6, 3));
}

TEST(Substitution, ACompetitionBanKeepsAPlayerOffThePitchAsASendingOffDoes) {
    std::unique_ptr<CTeam> team(new CTeam());
    for (int e = 0; e < CTeam::SQUAD_SIZE; ++e)
        team->m_Squad[e] = {0, static_cast<uint8_t>(e), static_cast<uint8_t>(e)};
    team->m_bBanned[20] = 1;
    EXPECT_TRUE(LineUpRules::IsBanned(*team, 20));
    EXPECT_FALSE(LineUpRules::IsBanned(*team, 21));
    EXPECT_FALSE(LineUpRules::IsBanned(*team, -1));
    EXPECT_FALSE(LineUpRules::IsBanned(*team, CTeam::SQUAD_SIZE));
    int order[CTeam::SQUAD_SIZE];
    for (int e = 0; e < CTeam::SQUAD_SIZE; ++e) order[e] = e;
    std::swap(order[6], order[20]);
    EXPECT_FALSE(LineUpRules::VerifySubstitution(*team, order, 20, 6, 3));
    std::swap(order[6], order[20]);
    std::swap(order[6], order[21]);
    EXPECT_TRUE(LineUpRules::VerifySubstitution(*team, order, 21, 6, 3));
}

// ---- the abilities ----

_PlayerDataBase Record(bool keeper) {
    _PlayerDataBase r = {};
    const uint8_t base[8] = {80, 70, 65, 75, 85, 60, 90, 55};
    std::copy(base, base + 8, r.m_nAbilities);
    r.m_nAbilities[12] = 182;  // cm
    r.m_nAbilities[13] = 76;   // kg
    r.m_nAge = 27;
    r.m_nPosFlags = keeper ? 1 : 0x40;
    r.m_nPlayerID = 17;
    return r;
}

struct AbilityCase {
    int k;
    int outfield, keeper;
};

TEST(PlayerAbilities, WorkedOutFromTheRecordByHand) {
    // R0..R7 = 80 70 65 75 85 60 90 55, height 182, weight 76, age 27; M = 80.
    const AbilityCase cases[] = {
        {0, 80, 80},  {1, 70, 70}, {2, 60, 60}, {3, 73, 73},  // 30 + 20 + 22.5 = 72.5
        {6, 75, 75},                                          // (70.4 + 80 + 75) / 3 = 75.13
        {8, 83, 83},                                          // (85 + 150 - 76 + 90) / 3
        {11, 78, 78},                                         // (182 + 225 - 76 - 20) / 4 = 77.75
        {14, 78, 78},                                         // (85 + 150) / 3 = 78.33
        {15, 58, 58},                                         // 44 + 13.5
        {16, 61, 61},                                         // 51.43 + 10
        {17, 78, 39},                                         // X = 78.33; the keeper's halved
        {18, 75, 38},                                         // K = 75.0 truncated; the keeper's 37.5 rounded
        {19, 39, 78},                                         // L = 78; the outfield player's halved
        {20, 35, 70},                                         // G = 70.33
        {21, 39, 77},                                         // V = 77: 38.5 rounds up
    };
    const _PlayerDataBase outfield = Record(false), keeper = Record(true);
    for (const AbilityCase& c : cases) {
        EXPECT_EQ(PlayerAbilities::Derived(outfield, c.k), c.outfield) << "k = " << c.k;
        EXPECT_EQ(PlayerAbilities::Derived(keeper, c.k), c.keeper) << "keeper, k = " << c.k;
    }
}

TEST(PlayerAbilities, TheCareersPlayerShowsHisCareersValues) {
    std::unique_ptr<CTournament> store(new CTournament());
    CBecomeLegend* career = new CBecomeLegend();
    store->m_pRuler = career;
    store->m_nType = CL_BECOME_LEGEND;
    for (int k = 0; k < CBecomeLegendPlayer::ABILITIES; ++k)
        career->GetHero().m_Abilities[k] = static_cast<uint8_t>(10 + k);
    _PlayerDataBase hero = Record(false);
    hero.m_nPlayerID = 5229;
    const int stored[] = {3, 4, 5, 6, 8, 11, 14, 15, 16, 17, 18, 19, 20, 21};
    for (int k = 0; k < PlayerAbilities::COUNT; ++k) {
        const bool fromCareer = std::find(std::begin(stored), std::end(stored), k) != std::end(stored);
        EXPECT_EQ(PlayerAbilities::Shown(hero, k), fromCareer ? 10 + k : PlayerAbilities::Derived(hero, k)) << k;
    }
    // Anybody else shows what his record works out to.
    const _PlayerDataBase other = Record(false);
    EXPECT_EQ(PlayerAbilities::Shown(other, 3), PlayerAbilities::Derived(other, 3));
}

TEST(PlayerAbilities, ValueColoursChangeAtTheirThresholds) {
    const struct {
        int value;
        unsigned colour;
    } cases[] = {{69, 0xFF000000u}, {70, 0xFF00A000u}, {79, 0xFF00A000u}, {80, 0xFFE76B11u},
                 {89, 0xFFE76B11u}, {90, 0xFFEB3434u}, {94, 0xFFEB3434u}, {95, 0xFFB10000u}};
    for (const auto& c : cases) EXPECT_EQ(PlayerAbilities::Colour(c.value), c.colour) << c.value;
}

// ---- the court ----

struct CourtFixture : ::testing::Test {
    std::unique_ptr<CGlobal> global{new CGlobal(nullptr)};
    CGlobal* previous = GetGlobal();
    CourtFixture() { SetGlobal(global.get()); }
    ~CourtFixture() override { SetGlobal(previous); }
};

TEST_F(CourtFixture, FormationPointsLandWhereTheyAreWorkedOutByHand) {
    convCourtpos(200, 123, 94, 118);  // the line-up editors' small pitch
    EXPECT_EQ(global->m_FarLine.x, 230);
    EXPECT_EQ(global->m_FarLine.y, 123);
    EXPECT_EQ(global->m_NearLine.y, 236);
    const struct {
        int depth, side, x, y;
    } cases[] = {
        {512, 0, 247, 232},     // the keeper's line: d = 512 x 113 x 2 / 1056 = 109
        {0, 320, 291, 123},     // the far line, to the right: o = 320 x 94 x 2 / 672 = 89, halved 44
        {256, -320, 202, 177},  // half way, to the left: o = -89, halved arithmetically to -45
    };
    for (const auto& c : cases) {
        convFormationPos(0, c.depth, c.side);
        EXPECT_EQ(global->m_nResultX, c.x) << c.depth << "," << c.side;
        EXPECT_EQ(global->m_nResultY, c.y) << c.depth << "," << c.side;
    }
}

TEST_F(CourtFixture, TheWidthRunsFromTheFarLineToTheNearOne) {
    global->m_nCourtX = 0;
    global->m_nCourtW = 200;
    global->m_FarLine = {0, 100, 60};
    global->m_NearLine = {0, 200, 100};
    convFormationPos(0, 264, 336);  // d = 50: a width of 80, o = 80
    EXPECT_EQ(global->m_nResultY, 150);
    EXPECT_EQ(global->m_nResultX, 100 + 40);
}

TEST_F(CourtFixture, ACourtWithoutDepthPutsEveryPointOnItsFarLine) {
    convCourtpos(10, 20, 100, 5);
    convFormationPos(0, 512, 336);
    EXPECT_EQ(global->m_nResultY, 20);
    EXPECT_EQ(global->m_nResultX, 10 + 50 + 50);
}

// ---- the walking player ----

TEST(PlayerPreview, HeightScalesBetweenTheShortestAndTheTallest) {
    const struct {
        int cm, scale;
    } cases[] = {{150, 3248}, {159, 3248}, {160, 3248}, {178, 3248 + 291}, {196, 3831}, {197, 3831}, {210, 3831}};
    for (const auto& c : cases) EXPECT_EQ(CPlayerPreview::HeightScale(c.cm), c.scale) << c.cm;
}

}  // namespace
