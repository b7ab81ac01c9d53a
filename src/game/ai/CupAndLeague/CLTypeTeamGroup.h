// Which team groups each competition type draws from, which league type each group plays, and the sets
// of team ids that follow (in the club career's grouping). Used by the rulers, the careers and the team
// pickers of the menus.
#pragma once
#include <cstdint>
#include <set>

#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/TeamGroup.h"

// The first group of a type and its number of groups; 0 groups for a type that draws from none.
int GetCLTypeTeamPageStart(CL_TYPE type);
int GetCLTypeTeamPageCount(CL_TYPE type);
int LeagueType2GroupIndex(CL_TYPE type);
// The league type a group plays (-1 for the national and special teams).
int TeamGroup2LeagueType(TEAMGROUP_INDEX group);
std::set<uint16_t> GetCLTypeTeamSet(CL_TYPE type);
std::set<uint16_t> GetTeamGroupSet(TEAMGROUP_INDEX group);
// The first of the league groups (5 to 12) of the club career that holds the team, else 13.
int GetTeamGroupFormId(uint16_t team);
int GetLeagueTypeFromeId(uint16_t team);
// By the plain id ranges: the national league of a club, 14 for every other team.
int GetOriginLeagueTypeFromeId(uint16_t team);
