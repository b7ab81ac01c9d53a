// Where the waving flags stand in each of the thirteen stadiums (render units): each flag is placed
// 500 below its stored height, on the seats of the stadium's model. The table is made from the stadium
// models by the content builder; the match renderer places the stand flags with it.
#pragma once

enum { TEAM_FLAG_STADIUMS = 13, TEAM_FLAG_COUNT = 16, TEAM_FLAG_DROP = 500 };

extern const int nTeamFlagPos[TEAM_FLAG_STADIUMS][TEAM_FLAG_COUNT][3];
