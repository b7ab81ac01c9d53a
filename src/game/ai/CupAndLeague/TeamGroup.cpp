/*
 * Answers which team ids belong to a group, from one table of contiguous id ranges. The plain
 * grouping reads the ranges directly. The club career's grouping moves some of the other clubs
 * into Germany and Portugal, so its ids there are no longer one run and must be fetched one by one
 * through GetFlagIndex.
 */
#include "game/ai/CupAndLeague/TeamGroup.h"

#include "game/ai/CupAndLeague/MLTeamGroup.h"

// clang-format off
const ITeamGroup::GroupEntry ITeamGroup::s_Groups[TEAMGROUP_COUNT] = {
    {0,   1, 32},  // European national teams 0-31
    {0,  33,  8},  // Asian 32-39
    {0,  41, 10},  // American 40-49
    {0,  51, 10},  // African 50-59
    {0,  61,  9},  // special teams 60-68
    {0,  70, 20},  // England 69-88
    {0,  90, 20},  // Italy 89-108
    {0, 110, 20},  // France 109-128
    {0, 130, 20},  // Spain 129-148
    {0, 150, 18},  // Germany 149-166
    {0, 168, 16},  // Portugal 167-182
    {0, 184, 20},  // Argentina 183-202
    {0, 204, 20},  // Brazil 203-222
    {0, 224, 23},  // other clubs 223-245
};
// Together these three lists share out ids 223 to 245, each id in exactly one list, so a club
// moved between them must leave its old list.
const uint16_t CMLTeamGroup::s_GermanyAdded[GERMANY_ADDED] = {229, 234};
const uint16_t CMLTeamGroup::s_PortugalAdded[PORTUGAL_ADDED] = {224, 231, 235, 236};
const uint16_t CMLTeamGroup::s_GradeB[GRADE_B_COUNT] = {223, 225, 226, 227, 228, 230, 232, 233, 237,
                                                        238, 239, 240, 241, 242, 243, 244, 245};
// clang-format on

std::set<uint16_t> ITeamGroup::GetChampionEuroSet() {
    std::set<uint16_t> s;
    for (uint16_t t = 223; t <= 245; ++t)
        if (t < 240 || t > 243) s.insert(t);
    return s;
}

// The table holds flag numbers, one above the team id: England's 70 gives 69.
int CTeamGroup::GetGroupStart(TEAMGROUP_INDEX g) { return Valid(g) ? s_Groups[g].m_nFirstFlag - 1 : 0; }

int CTeamGroup::GetGroupCount(TEAMGROUP_INDEX g) { return Valid(g) ? s_Groups[g].m_nCount : 0; }

int CTeamGroup::GetFlagIndex(TEAMGROUP_INDEX g, uint8_t i) { return GetGroupStart(g) + i; }

int CMLTeamGroup::GetGroupStart(TEAMGROUP_INDEX g) {
    // Only the first id of a list with gaps: place 1 is 225, not 224.
    if (g == TEAMGROUP_OTHER_CLUBS) return s_GradeB[0];
    return Valid(g) ? s_Groups[g].m_nFirstFlag - 1 : 0;
}

int CMLTeamGroup::GetGroupCount(TEAMGROUP_INDEX g) {
    switch (g) {
        case TEAMGROUP_GERMANY: return s_Groups[g].m_nCount + GERMANY_ADDED;
        case TEAMGROUP_PORTUGAL: return s_Groups[g].m_nCount + PORTUGAL_ADDED;
        case TEAMGROUP_OTHER_CLUBS: return GRADE_B_COUNT;
        default: return Valid(g) ? s_Groups[g].m_nCount : 0;
    }
}

int CMLTeamGroup::GetFlagIndex(TEAMGROUP_INDEX g, uint8_t i) {
    // The bound includes the added clubs and protects the list lookups below.
    if (!Valid(g) || i >= GetGroupCount(g)) return 0xFFFF;
    int plain = s_Groups[g].m_nCount;
    if (g == TEAMGROUP_OTHER_CLUBS) return s_GradeB[i];
    // Places past the plain range continue in the added list: Germany has 18 plain teams, so place
    // 18 reads entry 0, team 229.
    if (g == TEAMGROUP_GERMANY && i >= plain) return s_GermanyAdded[i - plain];
    if (g == TEAMGROUP_PORTUGAL && i >= plain) return s_PortugalAdded[i - plain];
    return GetGroupStart(g) + i;
}
