// Checks of the sample database against what a match reads of it: every team has two keepers and
// enough players for each line of its formation, and the fields the referee and the players read
// (foot, special skills, free-kick and crossing ratings, heights, ages) take a sensible spread of
// values. A failed check stops the build with the team or field that fails.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "ContentBuilder.h"
#include "DataBaseWriter.h"
#include "game/ai/FormationFile.h"

namespace kvcontent {

using namespace DataBaseFormat;

namespace {

bool Fail(const std::string& why) {
    std::fprintf(stderr, "kvcontent: sample database: %s\n", why.c_str());
    return false;
}

// Share of n in total, in percent.
int Percent(int n, int total) { return total > 0 ? n * 100 / total : 0; }

// The lookups use operator[], so a record that was not built appears as an empty vector and the
// size tests below report it.
bool CheckDataBase(Context& ctx) {
    const std::vector<uint8_t>& teamBin = ctx.packs["res_db.pak"]["db_team.bin"];
    const std::vector<uint8_t>& playerBin = ctx.packs["res_db.pak"]["db_player.bin"];
    const std::vector<uint8_t>& form = ctx.packs["res.pak"]["form.bin"];
    if (playerBin.size() < static_cast<size_t>(PLAYER_COUNT) * PLAYER_RECORD_SIZE)
        return Fail("db_player.bin is missing or short");
    if (form.size() < static_cast<size_t>(FORM_FILE_SIZE)) return Fail("form.bin is missing or short");
    // db_team.bin: a word, a count n, n words, then the records.
    if (teamBin.size() < 8) return Fail("db_team.bin is missing or short");
    // The offset of the first team record: a count n of 3 gives 8 + 12 = 20. The size is tested
    // again with it because the first test covers only the two leading words.
    size_t skip = 8 + 4 * static_cast<size_t>(GetU32LE(teamBin.data() + 4));
    if (teamBin.size() < skip + static_cast<size_t>(TEAM_COUNT) * TEAM_RECORD_SIZE)
        return Fail("db_team.bin is missing or short");
    // Copies the record out with memcpy, since the byte vector promises no alignment for it. The
    // caller must keep i below PLAYER_COUNT; nothing is tested here.
    auto player = [&](int i) {
        SDbPlayerRecord r;
        std::memcpy(&r, playerBin.data() + static_cast<size_t>(i) * PLAYER_RECORD_SIZE, sizeof r);
        return r;
    };

    for (int t = 0; t < TEAM_COUNT; ++t) {
        SDbTeamRecord team;
        std::memcpy(&team, teamBin.data() + skip + static_cast<size_t>(t) * TEAM_RECORD_SIZE, sizeof team);
        // Must come before the lookup below, which uses the formation number as an index into
        // form.bin.
        if (team.m_nFormation >= FORM_COUNT) return Fail("team " + std::to_string(t) + " has no formation");
        const uint8_t* digits =
            form.data() + FORM_HEADER_SIZE + static_cast<size_t>(team.m_nFormation) * FORM_RECORD_SIZE;
        // The record starts with three ASCII digits, one per line of the team: 442 needs 4
        // defenders, 4 midfielders and 2 attackers.
        int need[3] = {digits[0] - '0', digits[1] - '0', digits[2] - '0'};
        int keepers = 0, have[3] = {0, 0, 0};
        for (int i = 0; i < DEFAULT_SQUAD; ++i) {
            // Squads lie one after another in team order, so with 21 places team 2 starts at
            // player 42.
            uint16_t pos = player(t * DEFAULT_SQUAD + i).GetPosFlags();
            keepers += pos & 1 ? 1 : 0;
            // Bits 1 to 5 and 14 count as defence, 6 to 9 as midfield, 10 to 13 as attack. A
            // player with flags in two lines counts in both: 0x60 adds one defender and one
            // midfielder.
            have[0] += pos & 0x403E ? 1 : 0;
            have[1] += pos & 0x03C0 ? 1 : 0;
            have[2] += pos & 0x3C00 ? 1 : 0;
        }
        if (keepers < 2) return Fail("team " + std::to_string(t) + " has fewer than two keepers");
        static const char* const kLine[3] = {"defenders", "midfielders", "attackers"};
        for (int l = 0; l < 3; ++l)
            if (have[l] < need[l])
                return Fail("team " + std::to_string(t) + " has " + std::to_string(have[l]) + " " + kLine[l] +
                            " for formation " + std::to_string(team.m_nFormation));
    }

    int feet[3] = {}, skills[8] = {}, freeKick[4] = {}, crossing[4] = {};
    int keeperHeight = 0, keepers = 0, outfieldHeight = 0, outfield = 0;
    int youngest = 99, oldest = 0;
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        SDbPlayerRecord r = player(i);
        int foot = r.m_nValues & 15;
        // Also keeps the index into feet within its three counters.
        if (foot > 2) return Fail("player " + std::to_string(i) + " has foot " + std::to_string(foot));
        feet[foot]++;
        for (int s = 0; s < 8; ++s) skills[s] += (r.m_nSkills >> s) & 1;
        // Two-bit fields: 0x90 is free kick 2 and crossing 1.
        freeKick[(r.m_nRatings3 >> 6) & 3]++;
        crossing[(r.m_nRatings3 >> 4) & 3]++;
        int height = r.m_Abilities2[0];
        if (height < 160 || height > 205)
            return Fail("player " + std::to_string(i) + " is " + std::to_string(height) + " cm");
        if (r.GetPosFlags() & 1)
            keeperHeight += height, keepers++;
        else
            outfieldHeight += height, outfield++;
        // The age at the end of September 2010: a birth in September 1992 gives 18, in October
        // 1992 gives 17.
        int age = 2010 - static_cast<int>(r.GetBirthYear()) - (r.GetBirthMonth() >= 10 ? 1 : 0);
        youngest = age < youngest ? age : youngest;
        oldest = age > oldest ? age : oldest;
    }
    // Percent rounds down, so a minimum of 5 among 5229 players takes 262 of them; 261 come out as
    // 4.
    if (Percent(feet[0], PLAYER_COUNT) < 50 || Percent(feet[1], PLAYER_COUNT) < 5 || Percent(feet[2], PLAYER_COUNT) < 2)
        return Fail("the feet do not spread (right, left, both)");
    for (int s = 0; s < 8; ++s)
        if (Percent(skills[s], PLAYER_COUNT) < 3 || Percent(skills[s], PLAYER_COUNT) > 30)
            return Fail("special skill " + std::to_string(s + 1) + " is too rare or too common");
    for (int v = 0; v < 4; ++v)
        if (Percent(freeKick[v], PLAYER_COUNT) < 5 || Percent(crossing[v], PLAYER_COUNT) < 5)
            return Fail("the free-kick or crossing ratings do not take every value");
    // The tests for zero come first and guard the divisions. The averages are whole centimetres,
    // so keepers at 185.9 against 185.1 fail.
    if (keepers == 0 || outfield == 0 || keeperHeight / keepers <= outfieldHeight / outfield)
        return Fail("the keepers are not taller than the outfield players");
    if (youngest < 16 || oldest > 40 || oldest - youngest < 10) return Fail("the ages do not spread");
    return true;
}

}  // namespace

// After the formations, whose lines each squad must fill.
KV_CONTENT_STEP("database checks", CheckDataBase);

}  // namespace kvcontent
