// The sample database the content builder makes, as the game loads it on a first run.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "HeadlessGame.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"

using namespace DataBaseFormat;

// Runs the headless game for two frames on the sample database and checks, from inside the frame
// callback, that its teams and players are usable in a match. It walks the teams with their
// starting elevens first, then the players, and reads them through the same queries as the game.
// The checks ask for sensible ranges, not exact values, so the content may change within them.
TEST(SampleDataBase, TeamsAndPlayersAreCompleteAndSensible) {
    kvtest::RunOptions o;
    o.frames = 2;
    // Set once the checks begin. Without it the test would pass if the callback never found a
    // tournament.
    bool checked = false;
    o.onFrame = [&checked](int frame) {
        CTournament* t = CTournament::GetTournament();
        if (frame != 1 || !t) return;
        checked = true;
        // Sets drop duplicates, so a size equal to TEAM_COUNT after the loop proves that no two
        // teams share a name or an abbreviation.
        std::set<std::string> teamNames, abbrs;
        for (int id = 0; id < TEAM_COUNT; ++id) {
            std::string name = CDataBase::GetTeamName(static_cast<uint8_t>(id));
            std::string abbr = CDataBase::GetTeamAbbrName(static_cast<uint8_t>(id));
            EXPECT_FALSE(name.empty()) << id;
            EXPECT_LE(name.size(), size_t(NAME_MAX)) << name;
            EXPECT_EQ(abbr.size(), 3u) << id;
            teamNames.insert(name);
            abbrs.insert(abbr);
            int ability = CDataBase::GetTeamAbility(static_cast<uint16_t>(id));
            EXPECT_GE(ability, 55) << id;
            EXPECT_LE(ability, 95) << id;
            EXPECT_LT(t->m_Teams[id].m_Record.m_nFormation, 24) << id;
            // Formation order: a goalkeeper first, outfield players in the starting eleven.
            _PlayerDataBase keeper = {};
            CDataBase::LoadPlayerDataBase(t->GetTeamMemberIndex(id, 0), &keeper);
            // Bit 0 of the position flags is the goalkeeper. Squad slot 0 must have it, and slots
            // 1 to 10 must not.
            EXPECT_EQ(keeper.m_nPosFlags & 1, 1) << id;
            for (int slot = 1; slot < 11; ++slot) {
                _PlayerDataBase p = {};
                CDataBase::LoadPlayerDataBase(t->GetTeamMemberIndex(id, slot), &p);
                EXPECT_EQ(p.m_nPosFlags & 1, 0) << id << " slot " << slot;
            }
        }
        EXPECT_EQ(teamNames.size(), size_t(TEAM_COUNT)) << "team names are unique";
        EXPECT_EQ(abbrs.size(), size_t(TEAM_COUNT)) << "abbreviations are unique";
        for (int id = 0; id < PLAYER_COUNT; ++id) {
            _PlayerDataBase p = {};
            CDataBase::LoadPlayerDataBase(id, &p);
            // A failed ASSERT leaves just the callback, at the first bad player, which avoids
            // thousands of repeated messages. The run then goes on, and the failure still counts.
            ASSERT_GT(std::strlen(p.m_szName), 3u) << id;
            ASSERT_GE(p.m_nAbilities[12], 160) << "height of " << id;
            ASSERT_LE(p.m_nAbilities[12], 200) << "height of " << id;
            ASSERT_GE(p.m_nAbilities[13], 55) << "weight of " << id;
            ASSERT_LE(p.m_nAbilities[13], 105) << "weight of " << id;
            ASSERT_LE(p.m_nValue1, 2) << "foot of " << id;
            ASSERT_GE(p.m_nAge, 17) << id;
            ASSERT_LE(p.m_nAge, 35) << id;
            // A player without a position bit would fit nowhere in a formation.
            ASSERT_NE(p.m_nPosFlags, 0) << id;
            for (int a = 0; a < 9; ++a) ASSERT_GE(p.m_nAbilities[a], 35) << id;
            ASSERT_GT(t->GetPlayerInfo(static_cast<uint16_t>(id))->m_Record.GetMarketValue(), 0) << id;
        }
    };
    kvtest::RunGame(o);
    EXPECT_TRUE(checked);
}
