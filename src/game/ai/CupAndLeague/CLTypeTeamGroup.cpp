/*
 * Maps competition types to runs of team groups and groups back to league types, using two
 * constant tables, and builds team id sets from the career's grouping. Lookups by team search
 * those sets group by group, then turn the group found into a league type. Only
 * GetOriginLeagueTypeFromeId bypasses the grouping and asks CTeamGroup directly.
 */
#include "game/ai/CupAndLeague/CLTypeTeamGroup.h"

#include "game/ai/CupAndLeague/MLTeamGroup.h"

namespace {

// A run of consecutive groups: {5, 6} means groups 5 to 10.
struct TypeGroups {
    uint8_t m_nFirst, m_nCount;
};
// clang-format off
// CLTYPE2TEAMGROUPINDEX, by competition type 0 to 17.
const TypeGroups s_TypeGroups[CL_TYPE_COUNT] = {
    {0, 4}, {5, 6}, {0, 1}, {1, 1}, {2, 1}, {3, 1},          // the cups
    {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1},  // the national leagues
    {0, 5},                                                  // national and special teams
    {5, 8}, {5, 8},                                          // the game's own league, the club career
    {0, 14},                                                 // the single-player career
};
// TEAMGROUPINDEX2LEAGUETYPE
const int8_t s_GroupLeague[TEAMGROUP_COUNT] = {-1, -1, -1, -1, -1, 6, 7, 8, 9, 10, 11, 12, 13, 14};
// clang-format on

bool HasGroups(CL_TYPE type) { return type >= 0 && type < CL_TYPE_COUNT; }

}  // namespace

// 0 is also a real first group, so only the page count tells an unknown type such as CL_LEAGUE_CUP
// (22) apart.
int GetCLTypeTeamPageStart(CL_TYPE type) { return HasGroups(type) ? s_TypeGroups[type].m_nFirst : 0; }

int GetCLTypeTeamPageCount(CL_TYPE type) { return HasGroups(type) ? s_TypeGroups[type].m_nCount : 0; }

int LeagueType2GroupIndex(CL_TYPE type) { return GetCLTypeTeamPageStart(type); }

// Undoes LeagueType2GroupIndex for types 6 to 13 only: group 13 gives type 14, whose own run
// starts at group 0.
int TeamGroup2LeagueType(TEAMGROUP_INDEX group) {
    return group >= 0 && group < TEAMGROUP_COUNT ? s_GroupLeague[group] : -1;
}

// The set orders by id and drops duplicates, so positions within the group are lost.
std::set<uint16_t> GetTeamGroupSet(TEAMGROUP_INDEX group) {
    CMLTeamGroup groups;
    std::set<uint16_t> s;
    for (int i = 0; i < groups.GetGroupCount(group); ++i)
        s.insert(static_cast<uint16_t>(groups.GetFlagIndex(group, static_cast<uint8_t>(i))));
    return s;
}

std::set<uint16_t> GetCLTypeTeamSet(CL_TYPE type) {
    std::set<uint16_t> s;
    int first = GetCLTypeTeamPageStart(type);
    for (int g = first; g < first + GetCLTypeTeamPageCount(type); ++g) {
        std::set<uint16_t> group = GetTeamGroupSet(static_cast<TEAMGROUP_INDEX>(g));
        s.insert(group.begin(), group.end());
    }
    return s;
}

// Builds a fresh set for each group it tries, up to eight for a team found in none, so avoid
// calling it in tight loops.
int GetTeamGroupFormId(uint16_t team) {
    for (int g = TEAMGROUP_ENGLAND; g <= TEAMGROUP_BRAZIL; ++g)
        if (GetTeamGroupSet(static_cast<TEAMGROUP_INDEX>(g)).count(team)) return g;
    return TEAMGROUP_OTHER_CLUBS;
}

int GetLeagueTypeFromeId(uint16_t team) {
    return TeamGroup2LeagueType(static_cast<TEAMGROUP_INDEX>(GetTeamGroupFormId(team)));
}

// May differ from GetLeagueTypeFromeId when the career's grouping places a club elsewhere.
int GetOriginLeagueTypeFromeId(uint16_t team) {
    if (CTeamGroup::IsEnglish(team)) return CL_LEAGUE_ENGLAND;
    if (CTeamGroup::IsItaly(team)) return CL_LEAGUE_ITALY;
    if (CTeamGroup::IsFrench(team)) return CL_LEAGUE_FRANCE;
    if (CTeamGroup::IsSpanish(team)) return CL_LEAGUE_SPAIN;
    if (CTeamGroup::IsGerman(team)) return CL_LEAGUE_GERMANY;
    if (CTeamGroup::IsPortugal(team)) return CL_LEAGUE_PORTUGAL;
    if (CTeamGroup::IsArgentina(team)) return CL_LEAGUE_ARGENTINA;
    if (CTeamGroup::IsBrazil(team)) return CL_LEAGUE_BRAZIL;
    return CL_LEAGUE_MIXED;
}
