// The competition types: cups, leagues, the game's own league and the two careers.
#pragma once

enum CL_TYPE {
    CL_WORLD_CUP = 0,
    CL_CHAMPIONS_CUP = 1,
    CL_EUROPE_CUP = 2,
    CL_ASIA_CUP = 3,
    CL_AMERICA_CUP = 4,
    CL_AFRICA_CUP = 5,
    CL_LEAGUE_ENGLAND = 6,
    CL_LEAGUE_ITALY = 7,
    CL_LEAGUE_FRANCE = 8,
    CL_LEAGUE_SPAIN = 9,
    CL_LEAGUE_GERMANY = 10,
    CL_LEAGUE_PORTUGAL = 11,
    CL_LEAGUE_ARGENTINA = 12,
    CL_LEAGUE_BRAZIL = 13,
    CL_LEAGUE_MIXED = 14,
    CL_KV_LEAGUE = 15,
    CL_MASTER_LEAGUE = 16,
    CL_BECOME_LEGEND = 17,
    CL_TYPE_COUNT = 18,  // types with a saved flag, a database copy and a ruler slot
    CL_LEAGUE_CUP = 22,
    CL_NONE = 255,
};
